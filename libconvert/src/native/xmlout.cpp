#include "native/xmlout.h"

#include "largepages.h"

#include <array>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <utility>

namespace prj_convert {

namespace {

// Elements printed as the printer's own, with the printer's compact layout.
class PrinterOut final : public XmlOut {
 public:
  explicit PrinterOut(SectionPrinter& printer) : printer_(printer) {}
  void open(const char* name) override { printer_.OpenElement(name, true); }
  void attribute(const char* name, const char* value) override { printer_.pushAttribute(name, value); }
  void close() override {
    printer_.CloseElement(true);
    printer_.handOverIfFull();
  }

 private:
  SectionPrinter& printer_;
};

// What a byte of an attribute value is printed as when not as itself: the
// entities the XML library uses, and references for the white space that a
// reader would not hand back as it was written.
constexpr std::array<std::string_view, 9> kEscapes = {"",     "&quot;", "&amp;", "&apos;", "&lt;",
                                                      "&gt;", "&#10;",  "&#13;", "&#9;"};

// Per byte, its index in kEscapes: one look-up a byte, 0 for the bytes
// printed as they are.
constexpr std::array<std::uint8_t, 256> kEscapeOfByte = [] {
  std::array<std::uint8_t, 256> table{};
  const std::string_view escaped = "\"&'<>\n\r\t";
  for (std::size_t i = 0; i < escaped.size(); ++i)
    table[static_cast<unsigned char>(escaped[i])] = static_cast<std::uint8_t>(i + 1);
  return table;
}();

void appendAttributeValue(std::string& text, const char* value) {
  const char* run = value;
  const char* at = value;
  for (; *at != '\0'; ++at) {
    const std::uint8_t escape = kEscapeOfByte[static_cast<unsigned char>(*at)];
    if (escape == 0) continue;
    text.append(run, static_cast<std::size_t>(at - run));
    text.append(kEscapes[escape]);
    run = at + 1;
  }
  text.append(run, static_cast<std::size_t>(at - run));
}

}  // namespace

tinyxml2::XMLElement* writeSection(tinyxml2::XMLElement* parent, const char* name, SectionContents contents) {
  tinyxml2::XMLElement* section = parent->InsertNewChildElement(name);
  if (auto* printer = static_cast<SectionPrinter*>(section->GetDocument()->GetUserData())) {
    printer->defer(section, std::move(contents));
  } else {
    TreeOut out(section);
    contents(out);
  }
  return section;
}

SectionPrinter::SectionPrinter(tinyxml2::XMLDocument& document, std::size_t expectedSize)
    : tinyxml2::XMLPrinter(nullptr, true), document_(document) {
  text_.reserve(expectedSize);
  base::adviseLargePages(text_.data(), text_.capacity());
  document_.SetUserData(this);
}

SectionPrinter::SectionPrinter(tinyxml2::XMLDocument& document, TextSink sink, std::size_t pieceSize)
    : SectionPrinter(document, pieceSize + pieceSize / 4) {
  sink_ = std::move(sink);
  pieceSize_ = pieceSize;
}

SectionPrinter::~SectionPrinter() { document_.SetUserData(nullptr); }

void SectionPrinter::handOverIfFull() {
  if (!sink_ || text_.size() < pieceSize_) return;
  if (!refused_ && !sink_(text_)) refused_ = true;
  // The room stays for the next piece.
  text_.clear();
}

bool SectionPrinter::finish() {
  text_.push_back('\0');
  if (!refused_ && !sink_(text_)) refused_ = true;
  text_.clear();
  return !refused_;
}

std::string SectionPrinter::takeText() {
  text_.push_back('\0');
  return std::move(text_);
}

void SectionPrinter::Print(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  va_list measuring;
  va_copy(measuring, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  if (length > 0) {
    const std::size_t at = text_.size();
    text_.resize(at + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text_.data() + at, static_cast<std::size_t>(length) + 1, format, arguments);
    text_.pop_back();
  }
  va_end(arguments);
}

void SectionPrinter::defer(const tinyxml2::XMLElement* element, SectionContents contents) {
  deferred_[element] = std::move(contents);
}

void SectionPrinter::pushAttribute(const char* name, const char* value) {
  text_.push_back(' ');
  text_.append(name);
  text_.append("=\"");
  appendAttributeValue(text_, value);
  text_.push_back('"');
}

bool SectionPrinter::VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) {
  const tinyxml2::XMLNode* parent = element.Parent();
  const tinyxml2::XMLElement* parentElement = parent != nullptr ? parent->ToElement() : nullptr;
  OpenElement(element.Name(), CompactMode(parentElement != nullptr ? *parentElement : element));
  for (; attribute != nullptr; attribute = attribute->Next()) pushAttribute(attribute->Name(), attribute->Value());
  const auto found = deferred_.find(&element);
  if (found == deferred_.end()) return true;
  PrinterOut out(*this);
  found->second(out);
  // The section's element holds nothing in the tree: its children were just printed.
  return false;
}

}  // namespace prj_convert
