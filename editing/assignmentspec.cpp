/*
 * Copies an assignment's values out with its activity reduced to a uuid, and rebuilds the
 * assignment on whichever activity object carries that uuid at the time of the call.
 */
#include "assignmentspec.h"

#include "activitymanager.h"

#include <glog/logging.h>

namespace editing {

using schedule::ActivityManager;
using schedule::ResourceAssignment;

AssignmentSpec::AssignmentSpec(const ResourceAssignment& assignment)
    : activity(assignment.getActivity() != nullptr ? assignment.getActivity()->getUuid() : schedule::nilUuid()),
      resource(assignment.getResource()),
      fixedType(assignment.getFixedType()),
      allocation(assignment.getAllocation()),
      accrueAt(assignment.getAccrueAt()) {}

std::optional<ResourceAssignment> AssignmentSpec::resolve(const ActivityManager& schedule, const char* command) const {
  schedule::Activity* found = schedule.findActivityByUuid(activity);
  if (found == nullptr) {
    LOG(ERROR) << "Activity " << schedule::uuidToString(activity) << " of a resource assignment not found in "
               << command << "; the assignment is skipped";
    return std::nullopt;
  }
  // The resource is passed on as held, without a lookup in the schedule; only the activity is
  // checked here.
  return ResourceAssignment(found, resource, fixedType, allocation, accrueAt);
}

}  // namespace editing
