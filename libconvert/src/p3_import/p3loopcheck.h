#pragma once
// The loop check of an import that adds many relationships one by one, in
// whatever order its file holds them. It keeps the activities in an order in
// which every relationship runs forward (a topological order), so a new
// relationship that runs forward cannot close a loop and costs nothing; one
// that runs backward searches only the activities ordered between its two
// ends, and reorders them when it closes no loop. It answers exactly what a
// full search downstream would.
//
//   IncrementalLoopCheck loops(manager);
//   if (loops.wouldCloseLoop(predecessor, successor)) manager.addRelationship(r, true);   // refused, logged
//   else manager.addRelationship(r, false);

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace prj_convert {

class IncrementalLoopCheck {
 public:
  // Orders the manager's activities as they stand; their relationships must
  // be loop-free. Activities added later join at the end.
  explicit IncrementalLoopCheck(const schedule::ActivityManager& manager);

  // Whether the successor already reaches the predecessor (or is it). When it
  // does not, the order is made ready for the relationship, which may then be
  // added without a check of its own.
  bool wouldCloseLoop(const schedule::Activity* predecessor, const schedule::Activity* successor);

 private:
  std::int64_t orderOf(const schedule::Activity* activity);
  // Activities reached from `from` along successors (forward) or predecessors,
  // whose order lies strictly between the bounds; true when `target` is met.
  bool collect(const schedule::Activity* from, const schedule::Activity* target, bool forward, std::int64_t low,
               std::int64_t high, std::vector<const schedule::Activity*>& reached);
  void reorder(std::vector<const schedule::Activity*>& backward, std::vector<const schedule::Activity*>& forward);

  std::unordered_map<const schedule::Activity*, std::int64_t> order_;
  std::int64_t next_ = 0;
  std::unordered_map<const schedule::Activity*, std::uint64_t> visited_;
  std::uint64_t generation_ = 0;
  std::vector<const schedule::Activity*> stack_;
};

}  // namespace prj_convert
