/*
 * Implements the two kinds of graph element, histogram and line, and their XML form. Both hold a
 * start, a finish and a quantity column plus a colour; the line adds an accumulate flag. For
 * writing, the base class checks and fills an unlinked element, and the derived class completes it
 * and links it into the parent. Reading goes the other way: the columns are looked up by name in a
 * list the caller supplies, and an element is built only when every part was found.
 */
#include "layout/timescaledgraphelements.h"

#include "asciicase.h"
#include "columns/columncatalogue.h"

#include <glog/logging.h>
#include <tinyxml2.h>

#include <optional>
#include <string>

namespace schedule {

namespace {

constexpr const char* kHistogramElement = "histogram_element";
constexpr const char* kLineElement = "line_element";

// The list's own column of that exact name, when it holds instants.
std::shared_ptr<DateValuedColumn> findDateColumn(const char* name,
                                                 const std::vector<std::shared_ptr<Column>>& available) {
  // The cast gives null for a column of that name that is not date valued, so the caller needs
  // only one null test.
  return std::dynamic_pointer_cast<DateValuedColumn>(findAvailableColumn(name, available));
}

}  // namespace

// Null columns are accepted here; the check comes in newElement, which refuses to write an element
// that lacks one.
TimescaledGraphElement::TimescaledGraphElement(std::shared_ptr<DateValuedColumn> start,
                                               std::shared_ptr<DateValuedColumn> finish,
                                               std::shared_ptr<Column> quantity, const rgb_t& color)
    : start_(std::move(start)), finish_(std::move(finish)), quantity_(std::move(quantity)), color_(color) {}

// Makes all its checks before it allocates, so a refusal leaves nothing behind in the document.
// The element it returns is not yet linked, and the caller has to insert it under `parent`.
tinyxml2::XMLElement* TimescaledGraphElement::newElement(tinyxml2::XMLNode* parent, const char* elementName) const {
  tinyxml2::XMLDocument* document = parent != nullptr ? parent->GetDocument() : nullptr;
  if (document == nullptr) {
    LOG(ERROR) << "Cannot write a " << elementName << " without a parent node in a document";
    return nullptr;
  }
  if (!start_ || !finish_ || !quantity_) {
    LOG(ERROR) << "Cannot write a " << elementName << " that lacks its start, finish or quantity column";
    return nullptr;
  }
  const std::optional<std::string> color = formatRgb(color_);
  if (!color) {
    LOG(ERROR) << "Cannot write a " << elementName << " whose colour has no text form";
    return nullptr;
  }
  tinyxml2::XMLElement* element = document->NewElement(elementName);
  // Columns are stored by name only, so reading them back depends on a list that holds columns of
  // the same names.
  element->SetAttribute("start_column", start_->name());
  element->SetAttribute("finish_column", finish_->name());
  element->SetAttribute("quantity_column", quantity_->name());
  element->SetAttribute("color", color->c_str());
  return element;
}

TimescaledHistogramGraphElement::TimescaledHistogramGraphElement(std::shared_ptr<DateValuedColumn> start,
                                                                 std::shared_ptr<DateValuedColumn> finish,
                                                                 std::shared_ptr<Column> quantity, const rgb_t& color)
    : TimescaledGraphElement(std::move(start), std::move(finish), std::move(quantity), color) {}

std::unique_ptr<GraphElement> TimescaledHistogramGraphElement::clone() const {
  // The copy constructor copies the shared pointers, so the clone refers to the same column
  // objects.
  return std::make_unique<TimescaledHistogramGraphElement>(*this);
}

tinyxml2::XMLElement* TimescaledHistogramGraphElement::serialize(tinyxml2::XMLNode* parent) const {
  tinyxml2::XMLElement* element = newElement(parent, kHistogramElement);
  // Null means that newElement has already logged the reason and `parent` is unchanged.
  if (element == nullptr) return nullptr;
  parent->InsertEndChild(element);
  return element;
}

TimescaledLineGraphElement::TimescaledLineGraphElement(std::shared_ptr<DateValuedColumn> start,
                                                       std::shared_ptr<DateValuedColumn> finish,
                                                       std::shared_ptr<Column> quantity, const rgb_t& color,
                                                       bool accumulate)
    : TimescaledGraphElement(std::move(start), std::move(finish), std::move(quantity), color),
      accumulate_(accumulate) {}

std::unique_ptr<GraphElement> TimescaledLineGraphElement::clone() const {
  return std::make_unique<TimescaledLineGraphElement>(*this);
}

tinyxml2::XMLElement* TimescaledLineGraphElement::serialize(tinyxml2::XMLNode* parent) const {
  tinyxml2::XMLElement* element = newElement(parent, kLineElement);
  if (element == nullptr) return nullptr;
  // Set before the element is linked, so the parent receives it complete.
  element->SetAttribute("accumulate", accumulate_ ? "true" : "false");
  parent->InsertEndChild(element);
  return element;
}

// Returns null, without logging here, for a null element, another element name, a missing
// attribute, an unknown column or a colour that does not parse. No partly filled element is ever
// returned.
std::unique_ptr<GraphElement> readGraphElement(const tinyxml2::XMLElement* element,
                                               const std::vector<std::shared_ptr<Column>>& available) {
  if (element == nullptr) return nullptr;
  const std::string_view elementName = element->Name();
  const bool histogram = elementName == kHistogramElement;
  if (!histogram && elementName != kLineElement) return nullptr;

  const char* startName = element->Attribute("start_column");
  const char* finishName = element->Attribute("finish_column");
  const char* quantityName = element->Attribute("quantity_column");
  const char* colorText = element->Attribute("color");
  // A histogram has no such attribute and gets a non-null text, so the test below demands
  // "accumulate" of line elements only.
  const char* accumulateText = histogram ? "" : element->Attribute("accumulate");
  if (!startName || !finishName || !quantityName || !colorText || !accumulateText) return nullptr;

  std::shared_ptr<DateValuedColumn> start = findDateColumn(startName, available);
  std::shared_ptr<DateValuedColumn> finish = findDateColumn(finishName, available);
  // The quantity may be a column of any kind, whereas start and finish must be date valued.
  std::shared_ptr<Column> quantity = findAvailableColumn(quantityName, available);
  const std::optional<rgb_t> color = parseRgb(colorText);
  if (!start || !finish || !quantity || !color) return nullptr;

  if (histogram) {
    return std::make_unique<TimescaledHistogramGraphElement>(std::move(start), std::move(finish), std::move(quantity),
                                                             *color);
  }
  // Only "false", in any letter case, turns accumulation off. Other text such as "0" or "no"
  // counts as true.
  const bool accumulate = !base::equalsIgnoringAsciiCase(accumulateText, "false");
  return std::make_unique<TimescaledLineGraphElement>(std::move(start), std::move(finish), std::move(quantity), *color,
                                                      accumulate);
}

}  // namespace schedule
