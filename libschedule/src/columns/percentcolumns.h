#pragma once
// How far an activity has progressed: measured on its duration at completion,
// on its original duration, or as the physical percent the planner enters.
//
//   AtCompletionPercentCompleteColumn done;
//   done.getCell(task, context).text;                        // "40%", right aligned
//   done.getSummaryCell({&a, &b}, context).text;             // weighted by duration, not a mean
//   done.setValue(copy, context, ColumnValue(percent_t(0.5)));  // the remaining duration follows
//
// The columns read only the activities: the context, storepoints and layout
// play no part. Cells are never empty.
//
// Summaries of the two duration-based columns weigh by duration: with D the
// members' durations and R their remaining durations (counts added whatever
// their units), the group is 1 - R / D done. Without any duration the group's
// milestones and flags decide (the share of them complete, a milestone counting
// as complete at 100 % within 0.1 %), and without those it is 0 %. The result is
// not limited to 0..100 %: remaining durations beyond the durations give a
// negative percent. The Physical summary is the members' mean.

#include "columns/column.h"

#include <optional>
#include <vector>

namespace schedule {

namespace detail {

// Which percent a column of this family shows and edits.
enum class PercentField {
  AtCompletion,
  OriginalDuration,
  Physical,
};

percent_t percentOf(PercentField field, const Activity& activity);
ColumnCell percentCell(percent_t percent);
ColumnCell percentSummaryCell(PercentField field, const std::vector<Activity*>& activities);
bool setPercent(PercentField field, Activity& activity, const std::optional<ColumnValue>& value);
void sortByPercent(PercentField field, std::vector<Activity*>& activities, bool ascending);

}  // namespace detail

// The behaviour the three percent columns share.
template <class Self, detail::PercentField field>
class PercentColumn : public EasyDeserializedColumn<percent_t, Self> {
 public:
  ColumnCell getCell(const Activity& activity, const ColumnContext&) const override {
    return detail::percentCell(detail::percentOf(field, activity));
  }
  // Empty for an empty group; otherwise the group's progress (see above).
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext&) const override {
    return detail::percentSummaryCell(field, activities);
  }
  // The activity's percent minus the counterpart's: negative when the
  // counterpart is further along.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint*, const Activity& counterpart, Storepoint*,
                               const Layout&) const override {
    return detail::percentCell(detail::percentOf(field, activity) - detail::percentOf(field, counterpart));
  }
  // Hands the percent to the activity. True only when the activity changed:
  // a finished activity, a percent the activity refuses (the duration-based
  // ones outside 0..100 %, logged by the activity) or the same progress give
  // false.
  bool setValue(Activity& activity, const ColumnContext&, const std::optional<ColumnValue>& value) const override {
    return detail::setPercent(field, activity, value);
  }
  // By percent; a percent that is not a number sorts after every other.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext&) const override {
    detail::sortByPercent(field, activities, ascending);
  }
  // Always present.
  std::optional<percent_t> getValue(const Activity& activity, Storepoint*) const override {
    return detail::percentOf(field, activity);
  }

 protected:
  PercentColumn() : EasyDeserializedColumn<percent_t, Self>(Column::Editable | Column::Variance | Column::Sortable) {}
  PercentColumn(const PercentColumn&) = default;
};

// 100 % once finished, whatever the durations; 0 % for an unfinished activity
// without a duration at completion.
class AtCompletionPercentCompleteColumn
    : public PercentColumn<AtCompletionPercentCompleteColumn, detail::PercentField::AtCompletion> {
 public:
  AtCompletionPercentCompleteColumn() = default;
  const char* name() const override { return "At Completion Percent Complete"; }
};

class OriginalPercentCompleteColumn
    : public PercentColumn<OriginalPercentCompleteColumn, detail::PercentField::OriginalDuration> {
 public:
  OriginalPercentCompleteColumn() = default;
  const char* name() const override { return "Original Duration Percent Complete"; }
};

// Stores any percent that is a number, within 0..100 % or not; a NaN is
// logged and refused.
class PhysicalPercentCompleteColumn
    : public PercentColumn<PhysicalPercentCompleteColumn, detail::PercentField::Physical> {
 public:
  PhysicalPercentCompleteColumn() = default;
  const char* name() const override { return "Physical Percent Complete"; }
};

}  // namespace schedule
