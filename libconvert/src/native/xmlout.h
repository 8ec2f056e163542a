#pragma once
// Where a section writer puts its elements: under an element of a document
// tree, or straight into the printer that writes the file. The big sections
// (activities, relationships) are written once against XmlOut and streamed
// while the file is printed, so a large schedule never becomes a tree of
// hundreds of thousands of elements that is built, printed and freed again.
//
//   writeSection(storepointElement, "relationships", [&](XmlOut& out) {
//     out.open("relationship");
//     out.attribute("lag", "0 days");
//     out.close();
//   });
//
// A document printed by a SectionPrinter gets the section's children as the
// printer reaches its element; any other document gets them at once, in the
// tree. Both give the same text.

#include <tinyxml2.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace prj_convert {

class XmlOut {
 public:
  virtual ~XmlOut() = default;
  // Starts a child of the element opened last (or of the place the output
  // starts at); attributes follow, then its own children, then close().
  virtual void open(const char* name) = 0;
  virtual void attribute(const char* name, const char* value) = 0;
  virtual void close() = 0;
};

// Elements appended under `parent` in the tree.
class TreeOut final : public XmlOut {
 public:
  explicit TreeOut(tinyxml2::XMLElement* parent) : current_(parent) {}
  void open(const char* name) override { current_ = current_->InsertNewChildElement(name); }
  void attribute(const char* name, const char* value) override { current_->SetAttribute(name, value); }
  void close() override { current_ = current_->Parent()->ToElement(); }

 private:
  tinyxml2::XMLElement* current_;
};

using SectionContents = std::function<void(XmlOut&)>;

// Appends the element `name` to `parent` and has `contents` write its
// children, now or when the document is printed (see above). `contents`
// must stay valid until then: it may keep references to what it writes.
tinyxml2::XMLElement* writeSection(tinyxml2::XMLElement* parent, const char* name, SectionContents contents);

// A compact printer for one document whose deferred sections it writes as it
// reaches them. Attach it before the sections are written, print the
// document with it, and keep both alive together. The text collects in a
// string of its own (CStr() stays empty), so that it can be sized ahead and
// handed on without a copy. Attribute values are printed with line feed,
// carriage return and tab as character references ("&#10;", "&#13;",
// "&#9;"), so that the text holds no line break and every value reads back
// byte for byte: a reader turns a raw break into a line feed or a blank.
// Given a sink, it hands the text on in pieces instead, each once it has
// grown to the piece size, so that a large file never sits whole in memory.
class SectionPrinter : public tinyxml2::XMLPrinter {
 public:
  // Takes the next piece of the text; false when it could not (the printer
  // then hands it nothing more).
  using TextSink = std::function<bool(std::string_view)>;

  explicit SectionPrinter(tinyxml2::XMLDocument& document, std::size_t expectedSize = 0);
  SectionPrinter(tinyxml2::XMLDocument& document, TextSink sink, std::size_t pieceSize);
  ~SectionPrinter() override;
  SectionPrinter(const SectionPrinter&) = delete;
  SectionPrinter& operator=(const SectionPrinter&) = delete;

  void defer(const tinyxml2::XMLElement* element, SectionContents contents);
  using tinyxml2::XMLPrinter::VisitEnter;
  bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* attribute) override;
  // One attribute of the element opened last.
  void pushAttribute(const char* name, const char* value);

  // What was printed, followed by one zero byte; the printer holds nothing after.
  std::string takeText();
  // With a sink: hands it the text once a piece's worth has collected.
  void handOverIfFull();
  // With a sink: hands it the rest of the text and one zero byte. False when
  // the sink refused any piece.
  bool finish();

 protected:
  void Print(const char* format, ...) override;
  void Write(const char* data, std::size_t size) override { text_.append(data, size); }
  void Putc(char ch) override { text_.push_back(ch); }

 private:
  tinyxml2::XMLDocument& document_;
  std::unordered_map<const tinyxml2::XMLElement*, SectionContents> deferred_;
  std::string text_;
  TextSink sink_;
  std::size_t pieceSize_ = 0;
  bool refused_ = false;
};

}  // namespace prj_convert
