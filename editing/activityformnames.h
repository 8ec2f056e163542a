#pragma once
// The names the activity editor shows for activity types, constraint kinds
// and percent kinds, and the lists its choices offer. Lookups by name answer
// nothing for a text that is not one of the names.
//
//   activityTypeNamed("Finish Milestone");                      // Activity::FinishMilestone
//   constraintChoiceItems(true, Activity::FinishMilestone);     // no start constraints

#include "activity.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editing {

// "Task", "Start Milestone", "Finish Milestone", "Start Flag", "Finish Flag",
// "Hammock", in the types' value order.
const std::vector<std::string>& activityTypeNames();
const std::string& activityTypeName(schedule::Activity::Type type);
std::optional<schedule::Activity::Type> activityTypeNamed(std::string_view name);

// "None", "As late as possible", "Finish no earlier", "Finish no later",
// "Must start on", "Must finish on", "Start no earlier", "Start no later", in
// the kinds' value order.
const std::string& constraintKindName(schedule::ConstraintType kind);
std::optional<schedule::ConstraintType> constraintKindNamed(std::string_view name);

// What the Constraint choice offers. For one activity of a type that marks
// one end of the work, the constraints on the other end are left out; with
// any other selection every kind is offered.
std::vector<std::string> constraintChoiceItems(bool oneSelected, schedule::Activity::Type type);

// The percent kinds, in the order the choice offers them.
enum class PercentKind { Original, Physical, AtCompletion };
const std::vector<std::string>& percentKindNames();
std::optional<PercentKind> percentKindNamed(std::string_view name);
// The activity's percent complete of that kind.
schedule::percent_t percentOfKind(const schedule::Activity& activity, PercentKind kind);

}  // namespace editing
