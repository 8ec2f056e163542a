#pragma once
// What kind of activity a row is: "Task", "Start Milestone", "Finish Milestone",
// "Start Flag", "Finish Flag" or "Hammock".
//
//   ActivityTypeColumn type;
//   type.getCell(activity, context).text;                         // "Start Milestone"
//   type.setValue(copy, context, toColumnValue(Activity::Task));  // the copy becomes a task
//
// There is no summary or comparison: those cells are empty.

#include "columns/column.h"

namespace schedule {

class ActivityTypeColumn : public EasyDeserializedColumn<Activity::Type, ActivityTypeColumn> {
 public:
  ActivityTypeColumn();
  const char* name() const override { return "Activity Type"; }
  // A type outside the enumeration cannot come from the model's setters: it is
  // logged and throws std::runtime_error("invalid activity type").
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Activity::setType, which also reshapes durations and actual dates for the
  // new type. The type the activity already has and a number outside the
  // enumeration (logged) change nothing: false.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By type number: Task, Start Milestone, Finish Milestone, Start Flag, Finish Flag, Hammock.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Always present.
  std::optional<Activity::Type> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
