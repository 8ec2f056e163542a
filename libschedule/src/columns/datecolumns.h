#pragma once
// The date columns of the activity table: current, actual, early and late starts
// and finishes, how far the finished work reaches (Completed Finish) and where
// the unfinished work starts in the current, early and late schedules.
//
//   EarlyFinishColumn finish;
//   finish.getCell(activity, context).text;      // "01/24/24", right aligned
//   finish.getSummaryCell(group, context);        // the latest early finish of the group
//   finish.getComparisonCell(a, &current, b, &baseline, layout);   // "3": working days to b's finish
//   finish.sort(rows, /*ascending=*/true, context);                 // by the early finish (end)
//
// Words used below:
// - finish-only types: Finish Milestone and Finish Flag (no start of their own);
//   start-only types: Start Milestone and Start Flag; no-late-date types: Start
//   Flag, Finish Flag and Hammock;
// - a date is unusable when it is not-a-date-time or an infinity;
// - instants order by their ticks: -infinity, proper dates, not-a-date-time,
//   +infinity (so an unset date sorts after every set one).
//
// Cells are right aligned. Placeholders are dimmed and carry no value: "N/A" (the
// date cannot exist for the type) and "Unscheduled" (the scheduler has not
// placed it). Cell values are what getValue answers; finishes are LAST instants
// (end - 1 microsecond), while comparisons and sorting use the period ENDS.
//
// Summaries pick the earliest start or the latest finish of the members: the
// first member date that is set, then only strictly earlier (later) set dates.
// Current Start and Current Finish append "A" to a date that is an actual date,
// in a summary only when every member reaching the pick is actual there.
//
// Comparison cells hold the working span (a BaseSpan, not an Instant) from the
// activity's date to its counterpart's, on the activity's calendar in its own
// storepoint, in the activity's base unit: a later counterpart is positive.
// They are empty when a date is unusable or the activity has no calendar.
//
// Calendars are those of the storepoint at hand (ActivityManager::getCalendar).
// Without one, the computed values (Completed Finish, the Remaining starts) are
// absent and the Current Start and Current Finish edits are refused.

#include "columns/column.h"

#include <optional>
#include <vector>

namespace schedule {

// Which date a date column stands for.
enum class DateColumnKind {
  CurrentStart,
  CurrentFinish,
  ActualStart,
  ActualFinish,
  CompletedFinish,
  EarlyStart,
  EarlyFinish,
  LateStart,
  LateFinish,
  RemainingCurrentStart,
  RemainingEarlyStart,
  RemainingLateStart,
};

// The rules of every date column, by kind; the column classes below forward to
// them.
namespace datecolumn {
std::optional<Instant> value(DateColumnKind kind, const Activity& activity, const Storepoint* storepoint);
ColumnCell cell(DateColumnKind kind, const Activity& activity, const ColumnContext& context);
ColumnCell summaryCell(DateColumnKind kind, const std::vector<Activity*>& activities, const ColumnContext& context);
ColumnCell comparisonCell(DateColumnKind kind, const Activity& activity, const Storepoint* storepoint,
                          const Activity& counterpart, const Storepoint* comparedStorepoint);
bool setValue(DateColumnKind kind, Activity& activity, const ColumnContext& context,
              const std::optional<ColumnValue>& value);
void sort(DateColumnKind kind, std::vector<Activity*>& activities, bool ascending, const ColumnContext& context);
}  // namespace datecolumn

// What the twelve date columns share; each concrete class adds its name and flags.
template <class Self, DateColumnKind Kind>
class DateColumn : public EasyDeserializedColumn<Instant, Self> {
 public:
  ColumnCell getCell(const Activity& activity, const ColumnContext& context) const override {
    return datecolumn::cell(Kind, activity, context);
  }
  // The empty cell for an empty group.
  ColumnCell getSummaryCell(const std::vector<Activity*>& activities, const ColumnContext& context) const override {
    return datecolumn::summaryCell(Kind, activities, context);
  }
  ColumnCell getComparisonCell(const Activity& activity, Storepoint* storepoint, const Activity& counterpart,
                               Storepoint* comparedStorepoint, const Layout&) const override {
    return datecolumn::comparisonCell(Kind, activity, storepoint, counterpart, comparedStorepoint);
  }
  // Only Current Start, Current Finish, Actual Start and Actual Finish take
  // values (an Instant); true only when the activity changed.
  bool setValue(Activity& activity, const ColumnContext& context,
                const std::optional<ColumnValue>& value) const override {
    return datecolumn::setValue(Kind, activity, context, value);
  }
  // Stable; descending reverses the ascending order, ties included.
  void sort(std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) const override {
    datecolumn::sort(Kind, activities, ascending, context);
  }
  std::optional<Instant> getValue(const Activity& activity, Storepoint* storepoint) const override {
    return datecolumn::value(Kind, activity, storepoint);
  }

 protected:
  explicit DateColumn(std::uint8_t columnFlags) : EasyDeserializedColumn<Instant, Self>(columnFlags) {}
  DateColumn(const DateColumn&) = default;
};

// The current start, always present. "A" follows the date when the activity is
// started at its current start. Empty for finish-only types.
// setValue moves the start and keeps the original duration (the finish follows).
class CurrentStartColumn : public DateColumn<CurrentStartColumn, DateColumnKind::CurrentStart> {
 public:
  CurrentStartColumn() : DateColumn(Editable | Variance | Sortable) {}
  const char* name() const override { return "Current Start"; }
};

// The last instant of the current dates, always present. "A" follows the date
// when the activity is finished at its current finish. Empty for start-only types.
// setValue takes a last instant (the finish becomes t + 1 microsecond, so a cell
// value given back changes nothing) and keeps the original duration: an
// unstarted activity's start moves back with it.
class CurrentFinishColumn : public DateColumn<CurrentFinishColumn, DateColumnKind::CurrentFinish> {
 public:
  CurrentFinishColumn() : DateColumn(Editable | Variance | Sortable) {}
  const char* name() const override { return "Current Finish"; }
};

// The actual start; absent when unset. Empty unless started, and for
// finish-only types. setValue stores the actual start as given.
class ActualStartColumn : public DateColumn<ActualStartColumn, DateColumnKind::ActualStart> {
 public:
  ActualStartColumn() : DateColumn(Editable | Variance | Sortable) {}
  const char* name() const override { return "Actual Start"; }
};

// The last instant of the actual dates; absent when unset. Empty unless
// finished, and for start-only types. setValue takes a last instant (the actual
// finish becomes t + 1 microsecond).
class ActualFinishColumn : public DateColumn<ActualFinishColumn, DateColumnKind::ActualFinish> {
 public:
  ActualFinishColumn() : DateColumn(Editable | Variance | Sortable) {}
  const char* name() const override { return "Actual Finish"; }
};

// The last instant of the work done: absent before the start, the actual finish
// once finished, the actual duration worked from the actual start in between.
class CompletedFinishColumn : public DateColumn<CompletedFinishColumn, DateColumnKind::CompletedFinish> {
 public:
  CompletedFinishColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Completed Finish"; }
};

// The early start; absent when unset. "Unscheduled" until placed.
class EarlyStartColumn : public DateColumn<EarlyStartColumn, DateColumnKind::EarlyStart> {
 public:
  EarlyStartColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Early Start"; }
};

// The last instant of the early dates; absent when unset. The text shows the
// later of the early start and that last instant, so a finish milestone shows
// its own date.
class EarlyFinishColumn : public DateColumn<EarlyFinishColumn, DateColumnKind::EarlyFinish> {
 public:
  EarlyFinishColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Early Finish"; }
};

// The late start; absent when unset. "N/A" for flags and hammocks, empty for a
// finish milestone.
class LateStartColumn : public DateColumn<LateStartColumn, DateColumnKind::LateStart> {
 public:
  LateStartColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Late Start"; }
};

// The last instant of the late dates, shown like Early Finish. "N/A" for flags
// and hammocks, empty for a start milestone.
class LateFinishColumn : public DateColumn<LateFinishColumn, DateColumnKind::LateFinish> {
 public:
  LateFinishColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Late Finish"; }
};

// Where the unfinished work starts: the current start until started, the current
// finish moved back by the remaining duration in working time while in
// progress, absent once finished. Editable in the catalogue, but takes no value.
class RemainingCurrentStartColumn
    : public DateColumn<RemainingCurrentStartColumn, DateColumnKind::RemainingCurrentStart> {
 public:
  RemainingCurrentStartColumn() : DateColumn(Editable | Variance | Sortable) {}
  const char* name() const override { return "Remaining Current Start"; }
};

// As Remaining Current Start on the early dates; "Unscheduled" while the early
// finish is unusable.
class RemainingEarlyStartColumn : public DateColumn<RemainingEarlyStartColumn, DateColumnKind::RemainingEarlyStart> {
 public:
  RemainingEarlyStartColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Remaining Early Start"; }
};

// As Remaining Current Start on the late dates; "Unscheduled" while the late
// finish is unusable.
class RemainingLateStartColumn : public DateColumn<RemainingLateStartColumn, DateColumnKind::RemainingLateStart> {
 public:
  RemainingLateStartColumn() : DateColumn(Variance | Sortable) {}
  const char* name() const override { return "Remaining Late Start"; }
};

}  // namespace schedule
