/*
 * Holds the activities in a running order and uses it to tell whether a new relationship would
 * close a loop. The constructor numbers the existing network, and wouldCloseLoop compares the
 * numbers of the two ends. Only when these run backward does collect search from both ends and
 * reorder hand out the numbers anew. The numbers stay true only if no relationship gets into the
 * model without being asked about here first.
 */
#include "p3_import/p3loopcheck.h"

#include "activitymanager.h"

#include <algorithm>

namespace prj_convert {

using schedule::Activity;

IncrementalLoopCheck::IncrementalLoopCheck(const schedule::ActivityManager& manager) {
  order_.reserve(manager.getActivityCount());
  std::vector<Activity*> activities;
  manager.getActivities(activities);
  // Ancestors first, otherwise the store order: files list their activities
  // much as their relationships run, and the more relationships already run
  // forward, the less the checks have to search.
  std::vector<const Activity*> ready;
  std::unordered_map<const Activity*, std::size_t> waitingFor;
  for (const Activity* activity : activities) {
    // Counted per relationship, not per activity: two links between the same pair count twice here
    // and are taken off twice below.
    const std::size_t predecessors = activity->getPredecessors().size();
    waitingFor[activity] = predecessors;
    if (predecessors == 0) ready.push_back(activity);
  }
  // The list grows while it is walked, hence the index instead of iterators. An activity joins
  // once its last predecessor has its number, so it gets a higher one.
  for (std::size_t next = 0; next < ready.size(); ++next) {
    order_[ready[next]] = next_++;
    for (const schedule::Relationship& r : ready[next]->getSuccessors())
      if (--waitingFor[r.getSuccessor()] == 0) ready.push_back(r.getSuccessor());
  }
}

std::int64_t IncrementalLoopCheck::orderOf(const Activity* activity) {
  const auto [at, added] = order_.try_emplace(activity, next_);
  if (added) ++next_;
  return at->second;
}

bool IncrementalLoopCheck::collect(const Activity* from, const Activity* target, bool forward, std::int64_t low,
                                   std::int64_t high, std::vector<const Activity*>& reached) {
  stack_.clear();
  stack_.push_back(from);
  visited_[from] = generation_;
  reached.push_back(from);
  while (!stack_.empty()) {
    const Activity* activity = stack_.back();
    stack_.pop_back();
    const auto& links = forward ? activity->getSuccessors() : activity->getPredecessors();
    for (const schedule::Relationship& r : links) {
      const Activity* next = forward ? r.getSuccessor() : r.getPredecessor();
      if (next == nullptr) continue;
      // Tested before the bounds, because the target itself sits on an excluded bound and would
      // otherwise be passed over.
      if (next == target) return true;
      const std::int64_t order = orderOf(next);
      if (order <= low || order >= high) continue;
      std::uint64_t& seen = visited_[next];
      if (seen == generation_) continue;
      seen = generation_;
      reached.push_back(next);
      stack_.push_back(next);
    }
  }
  return false;
}

void IncrementalLoopCheck::reorder(std::vector<const Activity*>& backward, std::vector<const Activity*>& forward) {
  const auto byOrder = [this](const Activity* a, const Activity* b) { return order_[a] < order_[b]; };
  std::sort(backward.begin(), backward.end(), byOrder);
  std::sort(forward.begin(), forward.end(), byOrder);
  // The two groups share out the numbers they already hold, so no other activity moves. With
  // successor S at 2, its follower A at 4, B at 3 and the predecessor P after B at 5, the result
  // is B 2, P 3, S 4, A 5.
  std::vector<std::int64_t> places;
  places.reserve(backward.size() + forward.size());
  for (const Activity* a : backward) places.push_back(order_[a]);
  for (const Activity* a : forward) places.push_back(order_[a]);
  std::sort(places.begin(), places.end());
  // What reaches the predecessor goes before what the successor reaches, each
  // keeping its own order.
  std::size_t i = 0;
  for (const Activity* a : backward) order_[a] = places[i++];
  for (const Activity* a : forward) order_[a] = places[i++];
}

bool IncrementalLoopCheck::wouldCloseLoop(const Activity* predecessor, const Activity* successor) {
  if (predecessor == successor) return true;
  const std::int64_t upper = orderOf(predecessor);
  const std::int64_t lower = orderOf(successor);
  if (upper < lower) return false;
  // A new generation makes all earlier marks stale without clearing the map. It starts at 1, so a
  // fresh entry's 0 never counts as visited.
  ++generation_;
  std::vector<const Activity*> forward;
  // With the predecessor at 7 and the successor at 3, this search keeps to orders 3 to 6 and the
  // backward one to 4 to 7. Both can share one generation: an activity met by both would lie on a
  // loop, and this search would have found it.
  if (collect(successor, predecessor, true, lower - 1, upper, forward)) return true;
  std::vector<const Activity*> backward;
  collect(predecessor, successor, false, lower, upper + 1, backward);
  reorder(backward, forward);
  return false;
}

}  // namespace prj_convert
