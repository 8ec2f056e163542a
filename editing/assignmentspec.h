#pragma once
// A resource assignment as the commands keep it in their history: the
// activity by uuid, never by pointer, since an activity deleted and brought
// back by other commands in between is another object. It is found again at
// each use.
//
//   AssignmentSpec saved(assignment);
//   if (auto again = saved.resolve(schedule, "activity delete command Undo")) library.addAssignment(*again);

#include "resources.h"
#include "uuid.h"

#include <memory>
#include <optional>

namespace schedule {
class ActivityManager;
}  // namespace schedule

namespace editing {

struct AssignmentSpec {
  schedule::Uuid activity;
  std::shared_ptr<schedule::Resource> resource;
  schedule::ResourceAssignment::FixedType fixedType = schedule::ResourceAssignment::Total;
  double allocation = 0;
  schedule::ResourceAssignment::AccrueAt accrueAt = schedule::ResourceAssignment::Prorated;

  explicit AssignmentSpec(const schedule::ResourceAssignment& assignment);
  // The assignment on the schedule's activity of that uuid; none when it is
  // gone (logged ERROR, naming `command`).
  std::optional<schedule::ResourceAssignment> resolve(const schedule::ActivityManager& schedule,
                                                      const char* command) const;
};

}  // namespace editing
