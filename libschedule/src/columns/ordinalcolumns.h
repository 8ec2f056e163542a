#pragma once
// Activity dates shown as ordinals: the number of units from the schedule's
// project start to the date, in the activity's base unit. Calendar ordinals
// count every unit; working ordinals count the working units of the
// activity's calendar.
//
//   // Project start Monday 1 January, days, five-day calendar.
//   CurrentStartCalendarOrdinalColumn calendarOrdinal;
//   CurrentStartWorkingOrdinalColumn workingOrdinal;
//   calendarOrdinal.getCell(startsNextMonday, context).text;   // "7"
//   workingOrdinal.getCell(startsNextMonday, context).text;    // "5"
//   workingOrdinal.setValue(copy, context, BaseSpan(5, BaseUnit::Days));  // starts next Monday
//
// Each family has one column per date: current, actual, early and late start
// and finish. Finish columns count to the last instant of the period (the day
// the work ends on) and compare and sort by its end. Which activities show a
// value follows the date columns of the same dates, except that the early and
// late ordinals are empty once the activity has started (starts) or finished
// (finishes).
//
// Ordinals count from the project start of the storepoint at hand: the
// context's storepoint for cells, summaries, edits and sorts, the given one for
// getValue and for each side of a comparison. Without a storepoint, a proper
// project start or (working family) a calendar there is no ordinal: the value
// is absent, the cell empty and edits are refused.

#include "columns/column.h"

#include <cstdint>

namespace schedule {

// The date of an activity an ordinal column counts to.
enum class OrdinalDate : std::uint8_t {
  CurrentStart,
  CurrentFinish,
  ActualStart,
  ActualFinish,
  EarlyStart,
  EarlyFinish,
  LateStart,
  LateFinish,
};

// Cells and summaries:
// - a value cell shows the count, right aligned; the current columns append "A"
//   when the date is the actual one (started at the current start, finished at
//   the current finish);
// - "N/A" for late dates of flags and hammocks, "Unscheduled" for a date the
//   schedule has not set, and the empty cell where the date does not apply
//   (a milestone's other end, an unstarted activity's actual start, the early
//   start of a started activity ...);
// - a group shows the earliest start or latest finish of the members the
//   column applies to, with the first member's unit and "A" only when every
//   member reaching that date is actual there.
// Comparisons give the units from the activity's date to its counterpart's
// (positive when the counterpart is later), whenever both show a value.
// Edits (current and actual columns only) take the value a cell holds: the
// period's end as the date, which for the finish columns is the last instant,
// so a value read from a cell and given back changes nothing. Current dates
// move through ActivityDateEditor keeping the duration; actual dates are set
// as given. setValue answers true only when the activity changed.
// Sorting orders by the start or the period's end, an unset date after every
// set one.
template <OrdinalDate date, class Self>
class CalendarOrdinalColumn : public EasyDeserializedColumn<RealBasePeriod, Self> {
 public:
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  // The value is the period from the activity's date to the counterpart's.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // The period from the project start to the shown date (the last instant for
  // finishes). The current ones are present whenever there is a project start;
  // the actual ones need the activity started (finished); the early and late
  // ones a date that is set and finite.
  std::optional<RealBasePeriod> getValue(const Activity& activity, Storepoint* storepoint) const override;

 protected:
  CalendarOrdinalColumn();
  CalendarOrdinalColumn(const CalendarOrdinalColumn&) = default;
};

// As the calendar ordinals, counted in working units of the activity's
// calendar (negative before the project start), with these differences:
// - group rows are always empty: members on different calendars have no
//   common count;
// - an edited span is placed on the calendar from the project start: a start
//   at the beginning of the working unit reached, a finish at its end;
// - sorting compares the counts of each activity on its own calendar, whatever
//   the units; unset dates sort after every set one.
template <OrdinalDate date, class Self>
class WorkingOrdinalColumn : public EasyDeserializedColumn<BaseSpan, Self> {
 public:
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override;
  // Always the empty cell.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override;
  // The working span, on the activity's calendar, from its date to the counterpart's.
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout& layout) const override;
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override;
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override;
  // The working span from the project start to the shown date; absent as for
  // the calendar ordinals, and when the activity has no calendar.
  std::optional<BaseSpan> getValue(const Activity& activity, Storepoint* storepoint) const override;

 protected:
  WorkingOrdinalColumn();
  WorkingOrdinalColumn(const WorkingOrdinalColumn&) = default;
};

// Editable: the current and actual dates.

class CurrentStartCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Current Start Calendar Ordinal"; }
};

class CurrentFinishCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Current Finish Calendar Ordinal"; }
};

class ActualStartCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::ActualStart, ActualStartCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Actual Start Calendar Ordinal"; }
};

class ActualFinishCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Actual Finish Calendar Ordinal"; }
};

class CurrentStartWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Current Start Working Ordinal"; }
};

class CurrentFinishWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Current Finish Working Ordinal"; }
};

class ActualStartWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::ActualStart, ActualStartWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Actual Start Working Ordinal"; }
};

class ActualFinishWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Actual Finish Working Ordinal"; }
};

// Read only: the scheduled dates.

class EarlyStartCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Early Start Calendar Ordinal"; }
};

class EarlyFinishCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Early Finish Calendar Ordinal"; }
};

class LateStartCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::LateStart, LateStartCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Late Start Calendar Ordinal"; }
};

class LateFinishCalendarOrdinalColumn final
    : public CalendarOrdinalColumn<OrdinalDate::LateFinish, LateFinishCalendarOrdinalColumn> {
 public:
  const char* name() const override { return "Late Finish Calendar Ordinal"; }
};

class EarlyStartWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Early Start Working Ordinal"; }
};

class EarlyFinishWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Early Finish Working Ordinal"; }
};

class LateStartWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::LateStart, LateStartWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Late Start Working Ordinal"; }
};

class LateFinishWorkingOrdinalColumn final
    : public WorkingOrdinalColumn<OrdinalDate::LateFinish, LateFinishWorkingOrdinalColumn> {
 public:
  const char* name() const override { return "Late Finish Working Ordinal"; }
};

// Instantiated once, with the rules, in ordinalcolumns.cpp.
extern template class CalendarOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::ActualStart, ActualStartCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishCalendarOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::ActualStart, ActualStartWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishWorkingOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::LateStart, LateStartCalendarOrdinalColumn>;
extern template class CalendarOrdinalColumn<OrdinalDate::LateFinish, LateFinishCalendarOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::LateStart, LateStartWorkingOrdinalColumn>;
extern template class WorkingOrdinalColumn<OrdinalDate::LateFinish, LateFinishWorkingOrdinalColumn>;

}  // namespace schedule
