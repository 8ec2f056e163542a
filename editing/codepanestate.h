#pragma once
// What the activity code pane shows and writes, on plain data: the one value
// the selected activities share for each code (or that they differ), what the
// pane's boxes ask for, and whether that asks anything of the schedule.
//
//   SelectedCodeValues shown = selectedCodeValues(schedule, selection.getActivities());
//   WantedCodeState wanted = wantedCodeState(schedule, {{phase, "Build"}, {area, ""}});
//   if (needsCodeAssignment(schedule, selection.getActivities(), wanted)) submit(...);
//
// An activity without a value of a code counts as holding the nil value, so an
// activity with no value beside one with a value differ.

#include "activitymanager.h"
#include "uuid.h"

#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schedule {
class Activity;
}

namespace editing {

// For one code: the value every selected activity holds (nil for none), or
// `mixed` when they differ (the value then means nothing).
struct SelectedCodeValue {
  schedule::Uuid value{};
  bool mixed = false;
  friend bool operator==(const SelectedCodeValue&, const SelectedCodeValue&) = default;
};
using SelectedCodeValues = std::unordered_map<schedule::Uuid, SelectedCodeValue, schedule::UuidHash>;

// One entry per code of the schedule's library; none for an empty selection.
// Reads the values in place and stops once every code is mixed.
SelectedCodeValues selectedCodeValues(const schedule::ActivityManager& schedule,
                                      std::span<const schedule::Activity* const> selection);

// The text of one code's box, as UTF-8.
struct CodeBoxText {
  schedule::Uuid code;
  std::string text;
};

struct WantedCodeState {
  // Names the planner typed that the code has no value of, in the boxes' order.
  std::vector<std::pair<schedule::Uuid, std::string>> newValues;
  // The nil value unassigns the code.
  schedule::CodeAssignmentMap assignments;
};

// An empty box leaves its code out (the activities keep their values);
// "<unassigned>" is the nil value, "<none>" the code's own "<none>" value, a
// value's exact name that value, any other text a new value. A code the
// schedule lacks is logged at ERROR and left out.
WantedCodeState wantedCodeState(const schedule::ActivityManager& schedule, std::span<const CodeBoxText> boxes);

// Whether the boxes differ from what the pane last showed: `shown` holds each
// code whose box was set from one value.
bool codeBoxesChanged(const WantedCodeState& wanted, const schedule::CodeAssignmentMap& shown);

// Whether giving the selection the wanted values changes anything: a new
// value, or a selected activity whose value (nil for none) of a wanted code
// differs from the wanted one.
bool needsCodeAssignment(const schedule::ActivityManager& schedule,
                         std::span<const schedule::Activity* const> selection, const WantedCodeState& wanted);

}  // namespace editing
