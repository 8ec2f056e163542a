#pragma once
// The working-time calendar an activity is scheduled on: its own, or the
// schedule's default, which the cell marks as such.
//
//   CalendarColumn calendar;
//   calendar.getCell(activity, context).text;   // "6 Day", or "Default (5 Day)"
//   calendar.setValue(activity, context, toColumnValue(sixDay));
//
// Calendars are assigned by the schedule, not stored in the activity: an edit
// assigns the calendar to the schedule's own activity of the same uuid, so it
// takes effect at once, also when `activity` is an editing copy. Cells and sort
// keys look the assignment up by the activity object, so rows are the
// schedule's own activities.
//
// There is no summary or comparison: those cells are empty.

#include "columns/column.h"

namespace schedule {

class CalendarColumn : public EasyDeserializedColumn<std::shared_ptr<Calendar>, CalendarColumn> {
 public:
  CalendarColumn();
  const char* name() const override { return "Calendar"; }
  // The calendar's name, as "Default (" name ")" when the activity has none of
  // its own. Empty when the schedule has no calendar for it at all.
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  // Assigns the calendar to the schedule's activity with `activity`'s uuid.
  // True only when that assignment changed: the calendar the activity already
  // has of its own gives false, and so do (logged) a null calendar, one that is
  // not among the schedule's calendars and an activity the schedule lacks.
  // Choosing the default calendar explicitly is a change.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  // By calendar name, byte-wise (a prefix first; the "Default" marking plays no
  // part); no calendar sorts as the empty name.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // Absent when the schedule has no calendar for the activity.
  std::optional<std::shared_ptr<Calendar>> getValue(const Activity& activity, Storepoint* storepoint) const override;
};

}  // namespace schedule
