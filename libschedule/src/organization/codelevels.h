#pragma once
// The grouping levels that a layout's shown activity codes make in one
// schedule, and the placement of an activity under the headings of its values.
// The bar chart and the groupings outside the views place activities alike.
//
//   CodeLevels levels(layout.getShownCodeOptions(), schedule, headingTextHeights);
//   OrganizedActivityCodeValue root({}, {}, 0.0, levels.firstChildCode(), nullptr);
//   levels.headingFor(root, CodeLevels::assignmentsOf(schedule, *activity)).addActivity(std::move(row));
//
// Within a code the activities with no value and those with a value the code
// does not list share one heading, whose value is nil, whichever came first.
// An activity with the code's "<none>" value stays at the level above.

#include "activitymanager.h"
#include "organization/valuepositions.h"
#include "uuid.h"

#include <unordered_map>
#include <vector>

namespace schedule {

class ActivityCode;
class OrganizedActivityCodeValue;
struct CodeOption;

class CodeLevels {
 public:
  using TextHeights = std::unordered_map<Uuid, double, UuidHash>;

  // One level per shown code that the schedule knows, in the options' order.
  // A heading's text height is that of its code in textHeights (0 when absent).
  // The codes are the schedule's own and must outlive the headings.
  CodeLevels(const std::vector<CodeOption>& shown, const ActivityManager& schedule,
             const TextHeights& textHeights = {});

  // The code that orders the root's children: the first level's, or the
  // placeholder without levels.
  const ActivityCode* firstChildCode() const;
  // The shown codes the schedule does not know, in the options' order.
  const std::vector<Uuid>& unknownCodes() const { return unknown_; }
  // One ERROR line per unknown shown code.
  void logUnknownCodes() const;

  // The heading that the values lead to from root, making the missing
  // headings on the way.
  OrganizedActivityCodeValue& headingFor(OrganizedActivityCodeValue& root, HeldCodes assignments) const;

  // The activity's code assignments in the schedule, read in place.
  static HeldCodes assignmentsOf(const ActivityManager& schedule, const Activity& activity);
  // Orders the children of the last level's headings: no name, the nil uuid.
  static const ActivityCode& placeholder();

 private:
  struct Level {
    const ActivityCode* code;
    ValuePositions positions;
    double textHeight;
  };

  std::vector<Level> levels_;
  std::vector<Uuid> unknown_;
};

}  // namespace schedule
