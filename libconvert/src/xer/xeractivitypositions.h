#pragma once
// The places of a schedule's activities in its storage order, found again
// from their addresses without hashing, so that a pass can keep what it
// works out for each activity in arrays and read them in any order.
//
//   ActivityPositions positions(schedule);
//   positions.at(0);                      // the first activity in storage order
//   positions.positionOf(activity);       // its place, or ActivityPositions::npos
//
// Activities made one after another lie side by side in memory, so the
// addresses form a few runs of equal steps; a look-up finds the run by binary
// search and the place by the step. Activities elsewhere form runs of one,
// so the layout decides the speed, never the answer.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace prj_convert::xer {

class ActivityPositions {
 public:
  static constexpr std::size_t npos = std::numeric_limits<std::size_t>::max();

  // The schedule's activities as they are now; it must keep them while the
  // positions are used.
  explicit ActivityPositions(const schedule::ActivityManager& schedule);

  std::size_t size() const { return activities_.size(); }
  const schedule::Activity* at(std::size_t position) const { return activities_[position]; }
  // npos for null and for an activity that is not one of the schedule's.
  std::size_t positionOf(const schedule::Activity* activity) const;

 private:
  struct Run {
    std::uintptr_t begin;
    std::size_t count;
    std::size_t first;  // the position of the activity at `begin`
  };

  std::vector<const schedule::Activity*> activities_;
  std::vector<Run> runs_;  // by address
};

}  // namespace prj_convert::xer
