/*
 * Owns an ordered list of graph elements together with the settings for drawing them as one graph.
 * Elements come in through a unique pointer and are afterwards addressed by their raw pointer,
 * which the private search compares by identity, so a clone with equal contents is not found.
 * Copying clones the elements, and a pointer into one graph therefore means nothing to its copy.
 */
#include "layout/timescaledgraph.h"

#include "layout/colorgenerator.h"

#include <glog/logging.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace schedule {

TimescaledGraph::TimescaledGraph(const std::string& name, const Uuid& uuid)
    : uuid_(uuid), name_(name), combinedCurveColor_(ColorGenerator::defaultColor().fill) {}

TimescaledGraph::TimescaledGraph(const TimescaledGraph& other)
    : uuid_(other.uuid_),
      name_(other.name_),
      curvesShown_(other.curvesShown_),
      combinedCurveColor_(other.combinedCurveColor_),
      histogramsStyle_(other.histogramsStyle_),
      curvesBaseUnit_(other.curvesBaseUnit_),
      histogramsBaseUnit_(other.histogramsBaseUnit_) {
  elements_.reserve(other.elements_.size());
  for (const auto& element : other.elements_) elements_.push_back(element->clone());
}

TimescaledGraph& TimescaledGraph::operator=(const TimescaledGraph& other) {
  // The copy is finished before it is moved in, so an exception while cloning leaves this graph
  // unchanged. The self test keeps pointers to its elements valid, which cloning would replace.
  if (this != &other) *this = TimescaledGraph(other);
  return *this;
}

TimescaledGraph::~TimescaledGraph() = default;

bool TimescaledGraph::addElement(std::unique_ptr<GraphElement> element) {
  if (!element) {
    LOG(ERROR) << "Attempting to add a null element to timescaled graph '" << name_ << "' (" << uuidToString(uuid_)
               << ")";
    return false;
  }
  elements_.push_back(std::move(element));
  return true;
}

TimescaledGraph::Elements::iterator TimescaledGraph::find(const GraphElement* element) {
  return std::find_if(elements_.begin(), elements_.end(),
                      [element](const auto& owned) { return owned.get() == element; });
}

GraphElement* TimescaledGraph::removeElement(const GraphElement* element) {
  const auto found = find(element);
  if (found == elements_.end()) return nullptr;
  // This destroys the element, so the caller's pointer dangles from here on. Removing B from A, B,
  // C returns C; removing C from A, B, C returns B.
  const auto next = elements_.erase(found);
  if (elements_.empty()) return nullptr;
  return next == elements_.end() ? elements_.back().get() : next->get();
}

bool TimescaledGraph::moveElementUp(const GraphElement* element) {
  const auto found = find(element);
  if (found == elements_.end() || found == elements_.begin()) return false;
  std::iter_swap(found, std::prev(found));
  return true;
}

bool TimescaledGraph::moveElementDown(const GraphElement* element) {
  const auto found = find(element);
  if (found == elements_.end() || std::next(found) == elements_.end()) return false;
  std::iter_swap(found, std::next(found));
  return true;
}

std::optional<std::string> graphBaseUnitToText(BaseUnit unit) {
  if (!isValidBaseUnit(unit)) return std::nullopt;
  // The count of 2 asks for the plural form.
  return baseUnitToString(unit, /*lowerCase=*/false, /*count=*/2);
}

}  // namespace schedule
