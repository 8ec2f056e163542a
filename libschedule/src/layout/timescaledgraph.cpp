#include "layout/timescaledgraph.h"

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace schedule {

TimescaledGraph::TimescaledGraph(const std::string& name, const Uuid& uuid) : uuid_(uuid), name_(name) {}

bool TimescaledGraph::addElement(std::unique_ptr<TimescaledGraphElement> element) {
  if (!element) {
    LOG(ERROR) << "Attempting to add a null element to timescaled graph '" << name_ << "' (" << uuidToString(uuid_)
               << ")";
    return false;
  }
  elements_.push_back(std::move(element));
  return true;
}

TimescaledGraphElement* TimescaledGraph::removeElement(const TimescaledGraphElement* element) {
  const auto found =
      std::find_if(elements_.begin(), elements_.end(), [element](const auto& owned) { return owned.get() == element; });
  if (found == elements_.end()) return nullptr;
  const auto next = elements_.erase(found);
  if (elements_.empty()) return nullptr;
  return next == elements_.end() ? elements_.back().get() : next->get();
}

}  // namespace schedule
