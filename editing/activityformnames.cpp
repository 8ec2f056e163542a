/*
 * Holds the texts the form shows for activity types, constraint kinds and percent kinds, and
 * converts between them and the enum values. A text's position in its list is taken as the numeric
 * value of its enumerator, so one direction is an index and the other a search followed by a cast.
 * The constraint texts are also filtered by activity type to make up the list the form offers.
 */
#include "activityformnames.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace editing {

namespace {

using schedule::Activity;
using schedule::ConstraintType;

// Kept in enumerator order, which is not the order offered to the user; moving an entry would give
// kinds each other's texts.
const std::array<std::string, 8>& constraintKindNames() {
  static const std::array<std::string, 8> names{
      "None",          "As late as possible", "Finish no earlier", "Finish no later",
      "Must start on", "Must finish on",      "Start no earlier",  "Start no later"};
  return names;
}

// The whole text must match exactly, case included; otherwise the result is empty.
template <class Names>
std::optional<std::size_t> indexOf(const Names& names, std::string_view name) {
  const auto found = std::find(std::begin(names), std::end(names), name);
  if (found == std::end(names)) return std::nullopt;
  return static_cast<std::size_t>(found - std::begin(names));
}

}  // namespace

const std::vector<std::string>& activityTypeNames() {
  static const std::vector<std::string> names{"Task",       "Start Milestone", "Finish Milestone",
                                              "Start Flag", "Finish Flag",     "Hammock"};
  return names;
}

const std::string& activityTypeName(Activity::Type type) {
  static const std::string none;
  // An invalid value gives an empty text instead of reading past the list. Both results are
  // references to statics, so they outlive the call.
  if (!Activity::isValidType(type)) return none;
  return activityTypeNames()[static_cast<std::size_t>(type)];
}

std::optional<Activity::Type> activityTypeNamed(std::string_view name) {
  const std::optional<std::size_t> index = indexOf(activityTypeNames(), name);
  if (!index) return std::nullopt;
  return static_cast<Activity::Type>(*index);
}

const std::string& constraintKindName(ConstraintType kind) {
  static const std::string none;
  if (!schedule::isValidConstraintType(static_cast<std::int32_t>(kind))) return none;
  return constraintKindNames()[static_cast<std::size_t>(kind)];
}

std::optional<ConstraintType> constraintKindNamed(std::string_view name) {
  const std::optional<std::size_t> index = indexOf(constraintKindNames(), name);
  if (!index) return std::nullopt;
  return static_cast<ConstraintType>(*index);
}

// The type counts only when one activity is selected. A start point loses the finish constraints
// and a finish point the start ones, leaving 5 of the 8; with several selected, all 8 are offered.
// The order differs from that of constraintKindNames(), so a choice must be read back by its text,
// not its position.
std::vector<std::string> constraintChoiceItems(bool oneSelected, Activity::Type type) {
  const bool startOffered = !(oneSelected && Activity::isFinishPoint(type));
  const bool finishOffered = !(oneSelected && Activity::isStartPoint(type));
  std::vector<std::string> items{constraintKindName(ConstraintType::AsSoonAsPossible),
                                 constraintKindName(ConstraintType::AsLateAsPossible)};
  if (startOffered) {
    items.push_back(constraintKindName(ConstraintType::StartNoEarlier));
    items.push_back(constraintKindName(ConstraintType::StartNoLater));
  }
  if (finishOffered) {
    items.push_back(constraintKindName(ConstraintType::FinishNoEarlier));
    items.push_back(constraintKindName(ConstraintType::FinishNoLater));
  }
  if (startOffered) items.push_back(constraintKindName(ConstraintType::MustStartOn));
  if (finishOffered) items.push_back(constraintKindName(ConstraintType::MustFinishOn));
  return items;
}

const std::vector<std::string>& percentKindNames() {
  static const std::vector<std::string> names{"Original", "Physical", "At Completion"};
  return names;
}

std::optional<PercentKind> percentKindNamed(std::string_view name) {
  const std::optional<std::size_t> index = indexOf(percentKindNames(), name);
  if (!index) return std::nullopt;
  return static_cast<PercentKind>(*index);
}

schedule::percent_t percentOfKind(const schedule::Activity& activity, PercentKind kind) {
  switch (kind) {
    case PercentKind::Original:
      return activity.getOriginalDurationPercentComplete();
    case PercentKind::Physical:
      return activity.getPhysicalPercentComplete();
    case PercentKind::AtCompletion:
      break;
  }
  // Also the answer for a value that matches no enumerator.
  return activity.getAtCompletionPercentComplete();
}

}  // namespace editing
