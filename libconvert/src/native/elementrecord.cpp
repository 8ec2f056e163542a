/*
 * Keeps one element tree as flat arrays: all text in one string, attributes as pairs of positions
 * in it, elements in the order they were begun and linked by index. begin adds an element and
 * hooks it under the innermost open one, open and recordInside fill in its attributes, and close
 * ends it. The lookups on a RecordedElement go back through owner_ to those arrays. Pointers they
 * return hold only until the recorder next adds to or clears its arrays, since growth may move
 * them.
 */
#include "native/elementrecord.h"

#include <cstring>

namespace prj_convert {

const char* RecordedElement::name() const { return owner_->text(name_); }

const char* RecordedElement::attribute(std::string_view attributeName) const {
  for (std::uint32_t a = firstAttribute_; a < attributeEnd_; a += 2) {
    if (attributeName == owner_->text(owner_->attributes_[a])) return owner_->text(owner_->attributes_[a + 1]);
  }
  return nullptr;
}

const char* RecordedElement::attributeOr(std::string_view attributeName, std::string_view olderName) const {
  const char* value = attribute(attributeName);
  return value != nullptr ? value : attribute(olderName);
}

const RecordedElement* RecordedElement::following(std::uint32_t index, const char* wanted) const {
  for (; index != kNone; index = owner_->elements_[index].nextSibling_) {
    const RecordedElement& element = owner_->elements_[index];
    if (wanted == nullptr || std::strcmp(element.name(), wanted) == 0) return &element;
  }
  return nullptr;
}

const RecordedElement* RecordedElement::firstChild(const char* childName) const {
  return following(firstChild_, childName);
}

const RecordedElement* RecordedElement::nextSibling(const char* siblingName) const {
  return following(nextSibling_, siblingName);
}

void ElementRecorder::clear() {
  text_.clear();
  attributes_.clear();
  elements_.clear();
  open_.clear();
}

// Returns a position, not a pointer, because text_ may move as it grows. On an empty text_,
// keeping "ab" returns 0 and the next text starts at 3, after the zero.
std::uint32_t ElementRecorder::keep(const char* text) {
  const auto at = static_cast<std::uint32_t>(text_.size());
  text_.append(text).push_back('\0');
  return at;
}

std::uint32_t ElementRecorder::begin(const char* name) {
  const auto index = static_cast<std::uint32_t>(elements_.size());
  RecordedElement& element = elements_.emplace_back();
  element.owner_ = this;
  element.name_ = keep(name);
  element.firstAttribute_ = element.attributeEnd_ = static_cast<std::uint32_t>(attributes_.size());
  if (!open_.empty()) {
    RecordedElement& parent = elements_[open_.back()];
    // lastChild_ lets a new sibling be linked without walking the chain, and keeps children in
    // file order.
    if (parent.lastChild_ == RecordedElement::kNone) {
      parent.firstChild_ = index;
    } else {
      elements_[parent.lastChild_].nextSibling_ = index;
    }
    parent.lastChild_ = index;
  }
  open_.push_back(index);
  return index;
}

void ElementRecorder::open(const char* name, const char* const* attributes) {
  const std::uint32_t index = begin(name);
  for (const char* const* a = attributes; a[0] != nullptr; a += 2) {
    attributes_.push_back(keep(a[0]));
    attributes_.push_back(keep(a[1]));
  }
  elements_[index].attributeEnd_ = static_cast<std::uint32_t>(attributes_.size());
}

void ElementRecorder::close() { open_.pop_back(); }

void ElementRecorder::record(const tinyxml2::XMLElement& element) {
  clear();
  recordInside(element);
}

void ElementRecorder::recordInside(const tinyxml2::XMLElement& element) {
  const std::uint32_t index = begin(element.Name());
  for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
    attributes_.push_back(keep(a->Name()));
    attributes_.push_back(keep(a->Value()));
  }
  // Must be set before the children are recorded: their attributes go into the same array and
  // would otherwise count as this element's. The index is used because adding elements may move
  // them.
  elements_[index].attributeEnd_ = static_cast<std::uint32_t>(attributes_.size());
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
       child = child->NextSiblingElement())
    recordInside(*child);
  close();
}

}  // namespace prj_convert
