/*
 * Turns the dates of an activity into table cells, group summaries, comparison spans, edits and
 * sort keys, with one switch over the date kind for each of these jobs. Stored dates are read
 * straight from the activity in most switches, while the computed kinds go through value() and
 * withCalendar, which need a calendar found through the storepoint. A changed rule for a stored
 * date therefore has to be carried into each switch that reads it. No state is kept between calls:
 * setValue alone alters an activity, and sort alone reorders the caller's list.
 */
#include "columns/datecolumns.h"

#include "activitydateeditor.h"
#include "calendar.h"
#include "columns/cellformat.h"
#include "fields/datedurationfields.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <cstdint>
#include <tuple>
#include <utility>

namespace schedule::datecolumn {

namespace {

namespace fields = data::activity;
using Kind = DateColumnKind;
using engine::isEarlier;
using engine::sameInstant;
using engine::tickKey;

// These three are plain functions because comparisonCell passes them as function pointers to its
// test of both activities.
bool isNotStarted(const Activity& a) { return !a.isStarted(); }
bool isNotFinished(const Activity& a) { return !a.isFinished(); }
bool isFinished(const Activity& a) { return a.isFinished(); }

bool isUnusable(const Instant& t) { return t.is_special(); }
// Ticks give special instants the one order the columns use everywhere.

using CalendarComputation = std::optional<Instant> (*)(const Activity&, const std::shared_ptr<Calendar>&);

// Runs a computation that needs a calendar. The computation is never called with a null calendar:
// a missing one ends here as an absent value, which later becomes an empty cell or an absent sort
// key.
std::optional<Instant> withCalendar(const Activity& a, const Storepoint* storepoint, CalendarComputation compute) {
  const std::shared_ptr<Calendar> calendar = calendarOf(a, storepoint);
  if (!calendar) return std::nullopt;
  return compute(a, calendar);
}

// The text comes from `shown` and the cell's value from `value`. They differ only for planned
// finishes, where a zero-length period needs another text than its last instant. With `actual`
// set, a text such as 01/24/24 becomes 01/24/24A; the value is not affected.
ColumnCell dateCell(const Layout* layout, BaseUnit unit, const Instant& shown, const Instant& value,
                    bool actual = false) {
  std::string text = dateText(layout, shown, unit);
  if (actual) text += 'A';
  return makeCell(std::move(text), toColumnValue(value), HAlign::Right);
}

ColumnCell notApplicable() { return ColumnCell::placeholder("N/A", HAlign::Right); }
ColumnCell unscheduled() { return ColumnCell::placeholder("Unscheduled", HAlign::Right); }

// Early and late dates: "Unscheduled" until the scheduler placed them. A
// zero-length period shows its begin as its finish.
ColumnCell plannedStartCell(const ColumnContext& context, const Activity& a, const Period& dates) {
  if (isUnusable(dates.begin())) return unscheduled();
  return dateCell(context.layout, a.getBaseUnit(), dates.begin(), dates.begin());
}
ColumnCell plannedFinishCell(const ColumnContext& context, const Activity& a, const Period& dates) {
  if (isUnusable(dates.end())) return unscheduled();
  // A period's last instant lies one microsecond before its end, so for a zero-length period it
  // falls before the begin. A milestone at 00:00 on the 24th has its last instant at
  // 23:59:59.999999 on the 23rd and would show the wrong day; taking the later of the two shows
  // the 24th. The value stays the last instant, in line with the other finish cells.
  return dateCell(context.layout, a.getBaseUnit(), engine::laterOf(dates.begin(), dates.last()), dates.last());
}

ColumnCell computedCell(Kind kind, const ColumnContext& context, const Activity& a) {
  // An absent value gives an empty cell here, so a caller that wants "Unscheduled" has to test for
  // it first.
  const std::optional<Instant> v = value(kind, a, context.storepoint);
  if (!v) return ColumnCell::empty();
  return dateCell(context.layout, a.getBaseUnit(), *v, *v);
}

// ---- Summaries ----

struct MemberDate {
  Instant date;
  bool actual = false;
};

// A member's date for the group's pick; none for a member the column leaves out.
std::optional<MemberDate> memberDate(Kind kind, const Activity& a, const Storepoint* storepoint) {
  // The type rules differ from those of cell(). For the current dates a point without the wanted
  // side hands over its other one, so a finish milestone whose own Current Start cell is empty
  // still counts in the group's earliest start. The remaining starts leave such points out
  // instead.
  switch (kind) {
    case Kind::CurrentStart:
      if (Activity::isFinishPoint(a.getType())) return MemberDate{a.getCurrentLast(), currentFinishIsActual(a)};
      return MemberDate{a.getCurrentStart(), currentStartIsActual(a)};
    case Kind::CurrentFinish:
      if (Activity::isStartPoint(a.getType())) return MemberDate{a.getCurrentStart(), currentStartIsActual(a)};
      return MemberDate{a.getCurrentLast(), currentFinishIsActual(a)};
    case Kind::ActualStart:
      if (!a.isStarted()) return std::nullopt;
      // The actual flag stays false here and for the other kinds below, so only Current Start and
      // Current Finish summaries can carry the "A".
      return MemberDate{a.getActualStart()};
    case Kind::ActualFinish:
      if (!a.isFinished()) return std::nullopt;
      return MemberDate{a.getActualLast()};
    case Kind::EarlyStart:
      return MemberDate{a.getEarlyStart()};
    case Kind::EarlyFinish:
      return MemberDate{a.getEarlyLast()};
    case Kind::LateStart:
      return MemberDate{a.getLateStart()};
    case Kind::LateFinish:
      return MemberDate{a.getLateLast()};
    case Kind::RemainingCurrentStart:
    case Kind::RemainingEarlyStart:
    case Kind::RemainingLateStart:
      if (Activity::isFinishPoint(a.getType())) return std::nullopt;
      [[fallthrough]];
    case Kind::CompletedFinish:
      // The remaining starts join Completed Finish here after their type test; Completed Finish
      // itself has no type test in a summary.
      if (const std::optional<Instant> v = value(kind, a, storepoint)) return MemberDate{*v};
      return std::nullopt;
  }
  // Each enumerator returns inside the switch, so this line only serves a value outside the enum.
  // The same holds for the last return of the other switches without a default.
  return std::nullopt;
}

bool picksLatest(Kind kind) {
  // Kinds not listed are starts, and their summaries pick the earliest date. A new finish kind has
  // to be added here, or its groups would show the earliest finish.
  return kind == Kind::CurrentFinish || kind == Kind::ActualFinish || kind == Kind::CompletedFinish ||
         kind == Kind::EarlyFinish || kind == Kind::LateFinish;
}

// ---- Comparisons ----

// The working span from `from` to `to` on the activity's calendar in its unit.
ColumnCell spanCell(const Activity& a, const Storepoint* storepoint, const Instant& from, const Instant& to) {
  // Special instants are turned away before the calendar is asked, since no working time can be
  // counted to or from them.
  if (isUnusable(from) || isUnusable(to)) return ColumnCell::empty();
  const std::shared_ptr<Calendar> calendar = calendarOf(a, storepoint);
  if (!calendar) return ColumnCell::empty();
  // The two dates are passed on in the order given, and `from` may be the later one. Swapping them
  // into order would lose the sign of the comparison.
  const BaseSpan span = calendar->getWorkingSpan(RealBasePeriod(from, to, a.getBaseUnit()));
  return makeCell(spanText(span), toColumnValue(span), HAlign::Right);
}

// ---- Edits ----

// Everything a date edit can change: an edit that leaves it as it was did nothing.
auto datesAndDurations(const Activity& a) {
  // Dates go in as ticks, so a date that was unset and stays unset compares as unchanged. An edit
  // that touches anything outside this list would be reported as no change.
  return std::tuple(tickKey(a.getCurrentStart()), tickKey(a.getCurrentFinish()), tickKey(a.getActualStart()),
                    tickKey(a.getActualFinish()), a.getOriginalDuration(), a.getRemainingDuration(),
                    a.getActualDuration(), a.getDurationAtCompletion());
}

template <class Edit>
bool changes(Activity& a, Edit edit) {
  // The snapshot has to be taken before the edit runs. A refused edit returns false at once, and
  // only an accepted one is compared with the snapshot.
  const auto before = datesAndDurations(a);
  return edit() && datesAndDurations(a) != before;
}

// Finish cells show last instants; the edit takes one too, so that a cell value
// given back lands on the very finish it was read from.
Instant endAfterLast(const Instant& last) { return last + boost::posix_time::microseconds(1); }

// ---- Sorting ----

// Absent after present; present dates by their ticks.
using SortKey = std::pair<bool, std::int64_t>;
// False sorts before true, so a present date comes before an absent one whatever its ticks. An
// unset date that is passed in here still counts as present and is placed by its ticks.
SortKey present(const Instant& t) { return {false, tickKey(t)}; }

// The stored dates are read directly and not through value(), which keeps unset ones in the tick
// order and gives finishes as period ends. Types are not checked, so a row whose cell is empty for
// its type is still placed by its date.
SortKey sortKey(Kind kind, const Activity& a, const Storepoint* storepoint) {
  switch (kind) {
    case Kind::CurrentStart:
      return present(a.getCurrentStart());
    case Kind::CurrentFinish:
      return present(a.getCurrentFinish());
    case Kind::ActualStart:
      return present(a.getActualStart());
    case Kind::ActualFinish:
      return present(a.getActualFinish());
    case Kind::EarlyStart:
      return present(a.getEarlyStart());
    case Kind::EarlyFinish:
      return present(a.getEarlyFinish());
    case Kind::LateStart:
      return present(a.getLateStart());
    case Kind::LateFinish:
      return present(a.getLateFinish());
    case Kind::CompletedFinish:
    case Kind::RemainingCurrentStart:
    case Kind::RemainingEarlyStart:
    case Kind::RemainingLateStart:
      if (const std::optional<Instant> v = value(kind, a, storepoint)) return present(*v);
      // Absent keys are all equal, so a stable sort leaves such rows in their given order among
      // themselves.
      return {true, 0};
  }
  return {true, 0};
}

}  // namespace

// Answers without looking at the type; which types show a date is decided in cell(). Only
// Completed Finish and the three remaining starts use the storepoint.
std::optional<Instant> value(Kind kind, const Activity& a, const Storepoint* storepoint) {
  switch (kind) {
    case Kind::CurrentStart:
      return fields::getCurrentStart(a);
    case Kind::CurrentFinish:
      return fields::getCurrentFinish(a);
    case Kind::ActualStart:
      return fields::getActualStart(a);
    case Kind::ActualFinish:
      return fields::getActualFinish(a);
    case Kind::CompletedFinish:
      return withCalendar(a, storepoint, fields::getCompletedFinish);
    case Kind::EarlyStart:
      return fields::getEarlyStart(a);
    case Kind::EarlyFinish:
      return fields::getEarlyFinish(a);
    case Kind::LateStart:
      return fields::getLateStart(a);
    case Kind::LateFinish:
      return fields::getLateFinish(a);
    case Kind::RemainingCurrentStart:
      return withCalendar(a, storepoint, fields::getRemainingCurrentStart);
    case Kind::RemainingEarlyStart:
      return withCalendar(a, storepoint, fields::getRemainingEarlyStart);
    case Kind::RemainingLateStart:
      return withCalendar(a, storepoint, fields::getRemainingLateStart);
  }
  return std::nullopt;
}

// The type is tested before the date, so a point without the wanted side gets an empty cell and
// not "Unscheduled".
ColumnCell cell(Kind kind, const Activity& a, const ColumnContext& context) {
  const Layout* layout = context.layout;
  const BaseUnit unit = a.getBaseUnit();
  const Activity::Type type = a.getType();
  switch (kind) {
    case Kind::CurrentStart:
      if (Activity::isFinishPoint(type)) return ColumnCell::empty();
      // There is no test for an unset date here: the current dates are shown as the date format
      // renders them.
      return dateCell(layout, unit, a.getCurrentStart(), a.getCurrentStart(), currentStartIsActual(a));
    case Kind::CurrentFinish:
      if (Activity::isStartPoint(type)) return ColumnCell::empty();
      return dateCell(layout, unit, a.getCurrentLast(), a.getCurrentLast(), currentFinishIsActual(a));
    case Kind::ActualStart:
      if (!a.isStarted() || Activity::isFinishPoint(type) || isUnusable(a.getActualStart())) return ColumnCell::empty();
      return dateCell(layout, unit, a.getActualStart(), a.getActualStart());
    case Kind::ActualFinish:
      // The test is on the period's end, while the cell shows the last instant before it.
      if (!a.isFinished() || Activity::isStartPoint(type) || isUnusable(a.getActualFinish()))
        return ColumnCell::empty();
      return dateCell(layout, unit, a.getActualLast(), a.getActualLast());
    case Kind::CompletedFinish:
      if (Activity::isStartPoint(type)) return ColumnCell::empty();
      return computedCell(kind, context, a);
    case Kind::EarlyStart:
      if (Activity::isFinishPoint(type)) return ColumnCell::empty();
      return plannedStartCell(context, a, a.getEarlyPeriod());
    case Kind::EarlyFinish:
      if (Activity::isStartPoint(type)) return ColumnCell::empty();
      return plannedFinishCell(context, a, a.getEarlyPeriod());
    case Kind::LateStart:
      // This test has to come before the one for finish points: a Finish Flag is both and must
      // read "N/A", while a Finish Milestone passes it and gets the empty cell.
      if (Activity::isFlagOrHammock(type)) return notApplicable();
      if (Activity::isFinishPoint(type)) return ColumnCell::empty();
      return plannedStartCell(context, a, a.getLatePeriod());
    case Kind::LateFinish:
      if (Activity::isFlagOrHammock(type)) return notApplicable();
      if (Activity::isStartPoint(type)) return ColumnCell::empty();
      return plannedFinishCell(context, a, a.getLatePeriod());
    case Kind::RemainingCurrentStart:
      if (Activity::isFinishPoint(type)) return ColumnCell::empty();
      return computedCell(kind, context, a);
    case Kind::RemainingEarlyStart:
    case Kind::RemainingLateStart: {
      if (Activity::isFinishPoint(type)) return ColumnCell::empty();
      // The finish is tested although a start is shown, because the remaining work is measured
      // back from that finish. Without this test an unplaced activity could not be told apart from
      // one that has no remaining start.
      const Instant end = kind == Kind::RemainingEarlyStart ? a.getEarlyFinish() : a.getLateFinish();
      if (isUnusable(end)) return unscheduled();
      return computedCell(kind, context, a);
    }
  }
  return ColumnCell::empty();
}

ColumnCell summaryCell(Kind kind, const std::vector<Activity*>& activities, const ColumnContext& context) {
  // This also guards the front() call below, which needs at least one member.
  if (activities.empty()) return ColumnCell::empty();
  const bool latest = picksLatest(kind);
  // An unset date never takes or keeps the pick: otherwise a "latest" pick
  // (unset sorts after every date) would depend on the order of the members.
  std::optional<MemberDate> pick;
  for (const Activity* member : activities) {
    const std::optional<MemberDate> m = memberDate(kind, *member, context.storepoint);
    // Only not-a-date-time is skipped; an infinite date still takes part in the pick.
    if (!m || m->date.is_not_a_date_time()) continue;
    // The comparison is strict, so an equal date never replaces the pick and goes to the branch
    // below, where the flags are merged.
    if (!pick || (latest ? isEarlier(pick->date, m->date) : isEarlier(m->date, pick->date))) {
      pick = m;
    } else if (sameInstant(m->date, pick->date)) {
      // For a latest pick over the 10th (actual), the 12th (not actual) and the 12th (actual), the
      // second member replaces the first along with its flag, and the third leaves the flag false.
      // The summary shows the 12th without "A".
      pick->actual = pick->actual && m->actual;
    }
  }
  // The first member's unit sets the date format for the whole group, even when the picked date
  // belongs to another member.
  const BaseUnit unit = activities.front()->getBaseUnit();
  if (pick) return dateCell(context.layout, unit, pick->date, pick->date, pick->actual);
  // The current dates always exist: a group never scheduled shows the date
  // format's text for an unset date.
  if (kind != Kind::CurrentStart && kind != Kind::CurrentFinish) return ColumnCell::empty();
  // A default-constructed instant is not-a-date-time.
  const Instant unset;
  return dateCell(context.layout, unit, unset, unset);
}

// The span is counted on the calendar of `a` throughout; the compared storepoint is used only to
// compute the counterpart's own value. In each case the type and state tests come first, then the
// unusable dates, then the span.
ColumnCell comparisonCell(Kind kind, const Activity& a, const Storepoint* storepoint, const Activity& b,
                          const Storepoint* comparedStorepoint) {
  const auto either = [&a, &b](bool (*test)(const Activity&)) { return test(a) || test(b); };
  const auto eitherType = [&a, &b](bool (*test)(std::int32_t)) { return test(a.getType()) || test(b.getType()); };
  const auto eitherUnusable = [&a, &b](Instant (Activity::*date)() const) {
    return isUnusable((a.*date)()) || isUnusable((b.*date)());
  };
  // Each side is computed with its own storepoint, so the two values may rest on different
  // calendars even though the span between them uses that of `a`.
  const auto compareValues = [&]() {
    const std::optional<Instant> mine = value(kind, a, storepoint);
    const std::optional<Instant> theirs = value(kind, b, comparedStorepoint);
    if (!mine || !theirs) return ColumnCell::empty();
    return spanCell(a, storepoint, *mine, *theirs);
  };
  switch (kind) {
    case Kind::CurrentStart:
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      return spanCell(a, storepoint, a.getCurrentStart(), b.getCurrentStart());
    case Kind::CurrentFinish:
      if (eitherType(Activity::isStartPoint)) return ColumnCell::empty();
      return spanCell(a, storepoint, a.getCurrentFinish(), b.getCurrentFinish());
    case Kind::ActualStart:
      if (either(isNotStarted) || eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      return spanCell(a, storepoint, a.getActualStart(), b.getActualStart());
    case Kind::ActualFinish:
      if (either(isNotFinished) || eitherType(Activity::isStartPoint)) return ColumnCell::empty();
      return spanCell(a, storepoint, a.getActualFinish(), b.getActualFinish());
    case Kind::CompletedFinish:
      // Stricter than cell(), which leaves out only start points: here a milestone or flag on
      // either side empties the cell.
      if (eitherType(Activity::isMilestoneOrFlag)) return ColumnCell::empty();
      return compareValues();
    case Kind::EarlyStart:
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      if (eitherUnusable(&Activity::getEarlyStart)) return unscheduled();
      return spanCell(a, storepoint, a.getEarlyStart(), b.getEarlyStart());
    case Kind::EarlyFinish:
      if (eitherType(Activity::isStartPoint)) return ColumnCell::empty();
      if (eitherUnusable(&Activity::getEarlyFinish)) return unscheduled();
      return spanCell(a, storepoint, a.getEarlyFinish(), b.getEarlyFinish());
    case Kind::LateStart:
      if (eitherType(Activity::isFlagOrHammock)) return notApplicable();
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      if (eitherUnusable(&Activity::getLateStart)) return unscheduled();
      return spanCell(a, storepoint, a.getLateStart(), b.getLateStart());
    case Kind::LateFinish:
      if (eitherType(Activity::isFlagOrHammock)) return notApplicable();
      // Late Finish is the one kind that a finished activity on either side empties. The "N/A"
      // test above comes first, so a finished hammock still reads "N/A".
      if (either(isFinished) || eitherType(Activity::isStartPoint)) return ColumnCell::empty();
      if (eitherUnusable(&Activity::getLateFinish)) return unscheduled();
      return spanCell(a, storepoint, a.getLateFinish(), b.getLateFinish());
    case Kind::RemainingCurrentStart:
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      return compareValues();
    case Kind::RemainingEarlyStart:
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      // As in cell(), the finish is tested and not the remaining start; compareValues alone would
      // give an empty cell in place of "Unscheduled".
      if (eitherUnusable(&Activity::getEarlyFinish)) return unscheduled();
      return compareValues();
    case Kind::RemainingLateStart:
      if (eitherType(Activity::isFinishPoint)) return ColumnCell::empty();
      if (eitherUnusable(&Activity::getLateFinish)) return unscheduled();
      return compareValues();
  }
  return ColumnCell::empty();
}

bool setValue(Kind kind, Activity& a, const ColumnContext& context, const std::optional<ColumnValue>& value) {
  const Instant* t = columnValueAs<Instant>(value);
  // A null pointer means there is no Instant to apply, and the edit is refused before the activity
  // is touched.
  if (t == nullptr) return false;
  switch (kind) {
    case Kind::CurrentStart:
      return changes(a, [&] {
        // The editor's own answer is returned, so a refusal reaches the caller as false without a
        // comparison of states.
        return ActivityDateEditor(&a, calendarOf(a, context.storepoint))
            .setCurrentStart(*t, ActivityDateEditor::KeepDuration);
      });
    case Kind::CurrentFinish:
      return changes(a, [&] {
        // A cell value of 16:59:59.999999 becomes a finish of 17:00:00 here.
        return ActivityDateEditor(&a, calendarOf(a, context.storepoint))
            .setCurrentFinish(endAfterLast(*t), ActivityDateEditor::KeepDuration);
      });
    case Kind::ActualStart:
      return changes(a, [&] {
        a.setActualStart(*t);
        // The setter's outcome is not consulted: returning true leaves the decision to the
        // comparison of states in changes().
        return true;
      });
    case Kind::ActualFinish:
      return changes(a, [&] {
        a.setActualFinish(endAfterLast(*t));
        return true;
      });
    // The other eight kinds take no value, Remaining Current Start among them in spite of its
    // Editable flag. A kind added to the enum is refused here until it gets a case of its own.
    default:
      return false;
  }
}

// If no calendar is found for any row, the computed kinds give each the same absent key, and an
// ascending sort leaves the list as it was.
void sort(Kind kind, std::vector<Activity*>& activities, bool ascending, const ColumnContext& context) {
  stableSortActivitiesByKey(activities, ascending,
                            [kind, &context](const Activity& a) { return sortKey(kind, a, context.storepoint); });
}

}  // namespace schedule::datecolumn
