#include "native/xmlout.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace prj_convert {

namespace {

// Elements printed as the printer's own, with the printer's compact layout.
class PrinterOut final : public XmlOut {
 public:
  explicit PrinterOut(tinyxml2::XMLPrinter& printer) : printer_(printer) {}
  void open(const char* name) override { printer_.OpenElement(name, true); }
  void attribute(const char* name, const char* value) override { printer_.PushAttribute(name, value); }
  void close() override { printer_.CloseElement(true); }

 private:
  tinyxml2::XMLPrinter& printer_;
};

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
  document_.SetUserData(this);
}

SectionPrinter::~SectionPrinter() { document_.SetUserData(nullptr); }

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

bool SectionPrinter::VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) {
  tinyxml2::XMLPrinter::VisitEnter(element, attribute);
  const auto found = deferred_.find(&element);
  if (found == deferred_.end()) return true;
  PrinterOut out(*this);
  found->second(out);
  // The section's element holds nothing in the tree: its children were just printed.
  return false;
}

}  // namespace prj_convert
