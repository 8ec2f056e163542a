#pragma once
// One element of the native file with everything inside it, copied out of the
// parser that read it. The activity reader reads an activity from a record,
// whether expat streamed it out of a carved piece of the file or tinyxml2
// parsed the whole document, so both give the same activity.
//
//   ElementRecorder recorder;
//   recorder.record(*activityElement);           // from a parsed document
//   // or, as expat reports them: recorder.open(name, attributes) ... recorder.close()
//   const RecordedElement& activity = recorder.root();
//   for (const RecordedElement* c = activity.firstChild("constraint"); c; c = c->nextSibling("constraint")) ...
//
// A recorder keeps its room from one element to the next: reading many
// elements one after another allocates only for the largest.

#include <tinyxml2.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

class ElementRecorder;

class RecordedElement {
 public:
  const char* name() const;
  // The value of the attribute named `attributeName`; null without one.
  const char* attribute(std::string_view attributeName) const;
  // The first name's value, else the older name's.
  const char* attributeOr(std::string_view attributeName, std::string_view olderName) const;
  // Calls visit(name, value) for each attribute in file order.
  template <class Visit>
  void forEachAttribute(Visit&& visit) const;
  // The first child element named `childName` (null: any name); null when none.
  const RecordedElement* firstChild(const char* childName = nullptr) const;
  // The next element after this one under the same parent named `siblingName` (null: any name).
  const RecordedElement* nextSibling(const char* siblingName = nullptr) const;

 private:
  friend class ElementRecorder;
  static constexpr std::uint32_t kNone = UINT32_MAX;

  const RecordedElement* following(std::uint32_t index, const char* wanted) const;

  const ElementRecorder* owner_ = nullptr;
  std::uint32_t name_ = 0;
  std::uint32_t firstAttribute_ = 0;
  std::uint32_t attributeEnd_ = 0;
  std::uint32_t firstChild_ = kNone;
  std::uint32_t lastChild_ = kNone;
  std::uint32_t nextSibling_ = kNone;
};

class ElementRecorder {
 public:
  // Forgets the element recorded, keeping the room it took.
  void clear();
  // Starts an element inside the one open, or the root when none is;
  // `attributes` as expat gives them: name, value, ..., null.
  void open(const char* name, const char* const* attributes);
  // Ends the element open last.
  void close();
  // The elements open: 0 once the root is closed.
  std::size_t depth() const { return open_.size(); }
  // Records `element` and everything inside it, after clearing.
  void record(const tinyxml2::XMLElement& element);
  // The first element opened since clearing; only once it is closed.
  const RecordedElement& root() const { return elements_.front(); }

 private:
  friend class RecordedElement;

  std::uint32_t keep(const char* text);
  std::uint32_t begin(const char* name);
  void recordInside(const tinyxml2::XMLElement& element);
  const char* text(std::uint32_t at) const { return text_.data() + at; }

  // Every name and value, each ending in a zero.
  std::string text_;
  // Name and value positions in text_, in pairs.
  std::vector<std::uint32_t> attributes_;
  std::vector<RecordedElement> elements_;
  std::vector<std::uint32_t> open_;
};

template <class Visit>
void RecordedElement::forEachAttribute(Visit&& visit) const {
  for (std::uint32_t a = firstAttribute_; a < attributeEnd_; a += 2)
    visit(owner_->text(owner_->attributes_[a]), owner_->text(owner_->attributes_[a + 1]));
}

}  // namespace prj_convert
