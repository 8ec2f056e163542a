/*
 * Shows an activity's dates as ordinals, counts from the project start, either in calendar time or
 * in the working time of the activity's calendar. Two class templates, parameterised by the date
 * they show, share the helpers of the unnamed namespace: showing decides between a count and a
 * placeholder, the ordinal functions fetch the count, and ordinalCell joins the two. Edits run the
 * other way, turning an ordinal back into an instant that applyDate puts on the activity. Finish
 * cells count to the last instant of work, whereas comparisons and sorts use the exclusive end, so
 * code moving between them must allow for that difference.
 */
#include "columns/ordinalcolumns.h"

#include "activitydateeditor.h"
#include "activitymanager.h"
#include "calendar.h"
#include "columns/cellformat.h"
#include "fields/datedurationfields.h"
#include "schedulingsupport.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace schedule {

namespace fields = data::activity;

namespace {

// ---- What each date is ----

bool isStartDate(OrdinalDate date) {
  // Whatever is not listed here is treated as a finish. Group rows rely on this to pick the
  // earliest or the latest member, and edits to decide how an ordinal becomes an instant.
  return date == OrdinalDate::CurrentStart || date == OrdinalDate::ActualStart || date == OrdinalDate::EarlyStart ||
         date == OrdinalDate::LateStart;
}

// Early and late dates are left out, which makes their columns read-only: flagsOf withholds
// Editable and both setValue methods return false before touching the activity.
bool takesValues(OrdinalDate date) {
  return date == OrdinalDate::CurrentStart || date == OrdinalDate::CurrentFinish || date == OrdinalDate::ActualStart ||
         date == OrdinalDate::ActualFinish;
}

bool isCurrentDate(OrdinalDate date) { return date == OrdinalDate::CurrentStart || date == OrdinalDate::CurrentFinish; }

std::uint8_t flagsOf(OrdinalDate date) {
  const std::uint8_t shared = Column::Variance | Column::Sortable;
  // The cast is needed because the bitwise or promotes its operands to int.
  return takesValues(date) ? std::uint8_t(shared | Column::Editable) : shared;
}

using engine::sameInstant;

// The date comparisons and sorts use. Cells count to a finish's last instant
// (the day the work ends on), these to its exclusive end.
Instant comparedDate(OrdinalDate date, const Activity& a) {
  switch (date) {
    case OrdinalDate::CurrentStart:
      return a.getCurrentStart();
    case OrdinalDate::CurrentFinish:
      return a.getCurrentFinish();
    case OrdinalDate::ActualStart:
      return a.getActualStart();
    case OrdinalDate::ActualFinish:
      return a.getActualFinish();
    case OrdinalDate::EarlyStart:
      return a.getEarlyStart();
    case OrdinalDate::EarlyFinish:
      return a.getEarlyFinish();
    case OrdinalDate::LateStart:
      return a.getLateStart();
    case OrdinalDate::LateFinish:
      return a.getLateFinish();
  }
  // Reached only for a value outside the enumeration; the switch has no default, so a compiler can
  // warn when a new date lacks a case.
  return Instant();
}

// ---- Which cell an activity gets ----

// In order of precedence: a comparison takes the strongest of its two sides.
enum class Showing { Value, Unscheduled, Empty, NotApplicable };

// Decides from the activity's type, progress and date whether a count makes sense, before anybody
// looks at the count itself. The type and progress tests come first: a cell that does not apply
// stays empty even when its date is unset, and "Unscheduled" is kept for dates the activity ought
// to have.
Showing showing(OrdinalDate date, const Activity& a) {
  const auto unscheduledUnless = [](const Instant& t) {
    return isProperDate(t) ? Showing::Value : Showing::Unscheduled;
  };
  const Activity::Type type = a.getType();
  switch (date) {
    case OrdinalDate::CurrentStart:
      if (Activity::isFinishPoint(type)) return Showing::Empty;
      // A count from an unset date would read as a real one.
      return unscheduledUnless(a.getCurrentStart());
    case OrdinalDate::CurrentFinish:
      if (Activity::isStartPoint(type)) return Showing::Empty;
      return unscheduledUnless(a.getCurrentFinish());
    case OrdinalDate::ActualStart:
      // An actual date that is missing gives an empty cell, not "Unscheduled", since actual dates
      // record progress and are not produced by scheduling.
      if (!a.isStarted() || Activity::isFinishPoint(type) || !isProperDate(a.getActualStart())) return Showing::Empty;
      return Showing::Value;
    case OrdinalDate::ActualFinish:
      if (!a.isFinished() || Activity::isStartPoint(type) || !isProperDate(a.getActualFinish())) return Showing::Empty;
      return Showing::Value;
    case OrdinalDate::EarlyStart:
      // Start and finish drop out at different moments: an activity that is started but not
      // finished loses its early start cell and keeps its early finish cell.
      if (Activity::isFinishPoint(type) || a.isStarted()) return Showing::Empty;
      return unscheduledUnless(a.getEarlyStart());
    case OrdinalDate::EarlyFinish:
      if (Activity::isStartPoint(type) || a.isFinished()) return Showing::Empty;
      return unscheduledUnless(a.getEarlyFinish());
    case OrdinalDate::LateStart:
      // Tested ahead of progress, so a flag or hammock reads "N/A" even after it has started.
      if (Activity::isFlagOrHammock(type)) return Showing::NotApplicable;
      if (a.isStarted() || Activity::isFinishPoint(type)) return Showing::Empty;
      return unscheduledUnless(a.getLateStart());
    case OrdinalDate::LateFinish:
      if (Activity::isFlagOrHammock(type)) return Showing::NotApplicable;
      if (a.isFinished() || Activity::isStartPoint(type)) return Showing::Empty;
      return unscheduledUnless(a.getLateFinish());
  }
  return Showing::Empty;
}

// Value has no placeholder of its own and falls through to the empty cell, so callers test for it
// first.
ColumnCell placeholderCell(Showing what) {
  switch (what) {
    case Showing::NotApplicable:
      return ColumnCell::placeholder("N/A", HAlign::Right);
    case Showing::Unscheduled:
      return ColumnCell::placeholder("Unscheduled", HAlign::Right);
    case Showing::Empty:
    case Showing::Value:
      break;
  }
  return ColumnCell::empty();
}

// The current columns mark a date the activity actually started or finished on.
bool isMarkedActual(OrdinalDate date, const Activity& a) {
  if (date == OrdinalDate::CurrentStart) return currentStartIsActual(a);
  if (date == OrdinalDate::CurrentFinish) return currentFinishIsActual(a);
  return false;
}

// Sixteen characters are enough: the longest 32-bit count, -2147483648, takes 11. std::to_chars
// writes no terminating null, which is why the string is built from the pointer range. A count of
// 12 gives "12", or "12A" when marked as actual.
std::string countText(std::int32_t count, bool actual) {
  char text[16];
  const auto result = std::to_chars(text, text + sizeof text, count);
  std::string shown(text, result.ptr);
  if (actual) shown += 'A';
  return shown;
}

// Serves both kinds of ordinal, as each value type has a count and a toColumnValue overload. The
// text may carry the "A" mark, but the column value is made from the ordinal alone, so the mark
// never reaches it.
template <class T>
ColumnCell ordinalCell(OrdinalDate date, const Activity& a, const std::optional<T>& value) {
  const Showing what = showing(date, a);
  if (what != Showing::Value) return placeholderCell(what);
  // The date can be proper while the count is still missing, for instance without a project start
  // or, for working ordinals, without a calendar.
  if (!value) return ColumnCell::empty();
  return makeCell(countText(value->count, isMarkedActual(date, a)), toColumnValue(*value), HAlign::Right);
}

// ---- The schedule at hand ----

// The schedule keeps calendar assignments per stored activity, while edits
// work on copies: a copy takes the calendar of the stored activity with its
// uuid, not the default calendar.
std::optional<RealBasePeriod> calendarOrdinal(OrdinalDate date, const Activity& a, const Storepoint* storepoint) {
  // An ordinal is counted from the project start, so without one there is no value, however well
  // the activity itself is dated.
  if (!projectStartOf(storepoint)) return std::nullopt;
  switch (date) {
    case OrdinalDate::CurrentStart:
      return fields::getCurrentStartCalendarOrdinal(a, storepoint);
    case OrdinalDate::CurrentFinish:
      return fields::getCurrentFinishCalendarOrdinal(a, storepoint);
    case OrdinalDate::ActualStart:
      return fields::getActualStartCalendarOrdinal(a, storepoint);
    case OrdinalDate::ActualFinish:
      return fields::getActualFinishCalendarOrdinal(a, storepoint);
    case OrdinalDate::EarlyStart:
      return fields::getEarlyStartCalendarOrdinal(a, storepoint);
    case OrdinalDate::EarlyFinish:
      return fields::getEarlyFinishCalendarOrdinal(a, storepoint);
    case OrdinalDate::LateStart:
      return fields::getLateStartCalendarOrdinal(a, storepoint);
    case OrdinalDate::LateFinish:
      return fields::getLateFinishCalendarOrdinal(a, storepoint);
  }
  return std::nullopt;
}

// Needs a calendar besides the project start, because only the calendar knows which time counts as
// working. It is looked up once here and handed to the field function; if either is missing the
// result is nullopt and the cell stays empty.
std::optional<BaseSpan> workingOrdinal(OrdinalDate date, const Activity& a, const Storepoint* storepoint) {
  if (!projectStartOf(storepoint)) return std::nullopt;
  const std::shared_ptr<Calendar> calendar = calendarOf(a, storepoint);
  if (!calendar) return std::nullopt;
  switch (date) {
    case OrdinalDate::CurrentStart:
      return fields::getCurrentStartWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::CurrentFinish:
      return fields::getCurrentFinishWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::ActualStart:
      return fields::getActualStartWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::ActualFinish:
      return fields::getActualFinishWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::EarlyStart:
      return fields::getEarlyStartWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::EarlyFinish:
      return fields::getEarlyFinishWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::LateStart:
      return fields::getLateStartWorkingOrdinal(a, storepoint, calendar);
    case OrdinalDate::LateFinish:
      return fields::getLateFinishWorkingOrdinal(a, storepoint, calendar);
  }
  return std::nullopt;
}

// ---- Group rows ----

// A member's date in a group row, if the column applies to the member.
struct SummaryEntry {
  // False leaves the member out of the group's answer altogether; its date is then not looked at.
  bool takesPart = false;
  Instant date;
  bool actual = false;
};

// Gives the date a member contributes to its group. Finishes contribute their last instant, not
// the exclusive end, so a group row counts to the same day as the members' own cells. Only the
// current columns ever report an actual date, as they are the only ones that show the mark.
SummaryEntry summaryEntry(OrdinalDate date, const Activity& a) {
  switch (date) {
    case OrdinalDate::CurrentStart:
      // A finish-only type has no start of its own: it reaches the group's start with its finish.
      if (Activity::isFinishPoint(a.getType())) return {true, a.getCurrentLast(), currentFinishIsActual(a)};
      return {true, a.getCurrentStart(), currentStartIsActual(a)};
    case OrdinalDate::CurrentFinish:
      // The mirror case of the start column: a start-only type has no finish, so its start stands
      // in and brings its own actual mark along.
      if (Activity::isStartPoint(a.getType())) return {true, a.getCurrentStart(), currentStartIsActual(a)};
      return {true, a.getCurrentLast(), currentFinishIsActual(a)};
    case OrdinalDate::ActualStart:
      return {a.isStarted(), a.getActualStart(), false};
    case OrdinalDate::ActualFinish:
      return {a.isFinished(), a.getActualLast(), false};
    case OrdinalDate::EarlyStart:
      return {!a.isStarted(), a.getEarlyStart(), false};
    case OrdinalDate::EarlyFinish:
      return {!a.isFinished(), a.getEarlyLast(), false};
    case OrdinalDate::LateStart:
      return {!a.isComplete(), a.getLateStart(), false};
    case OrdinalDate::LateFinish:
      return {!a.isComplete(), a.getLateLast(), false};
  }
  return {};
}

// Finds the earliest member date for a start column, or the latest for a finish column, and counts
// it from the project start. With members starting on 3 and 7 March, a start column counts to 3
// March; with last instants on those days, a finish column counts to 7 March.
ColumnCell calendarOrdinalSummary(OrdinalDate date, const std::vector<Activity*>& activities,
                                  const ColumnContext& context) {
  const std::optional<Instant> projectStart = projectStartOf(context.storepoint);
  if (activities.empty() || !projectStart) return ColumnCell::empty();

  // Unset dates never take part: "the latest" of a set and an unset date would
  // otherwise be the unset one, and the answer would depend on the row order.
  const bool earliest = isStartDate(date);
  // Stays empty until the first member with a set date arrives, which is then taken without a
  // comparison.
  std::optional<Instant> pick;
  bool actual = false;
  for (const Activity* member : activities) {
    const SummaryEntry entry = summaryEntry(date, *member);
    if (!entry.takesPart || entry.date.is_not_a_date_time()) continue;
    const bool replaces =
        !pick || (earliest ? engine::isEarlier(entry.date, *pick) : engine::isEarlier(*pick, entry.date));
    if (replaces) {
      pick = entry.date;
      actual = entry.actual;
    } else if (sameInstant(entry.date, *pick)) {
      // On a tie the mark survives only if every member at that date is actual. If two members
      // share the earliest start and just one has really started, the group shows the count
      // without "A". The order of the rows does not matter.
      actual = actual && entry.actual;
    }
  }
  // No member had a usable date. A current column says so with "Unscheduled"; for the others it is
  // normal that nobody takes part, for example when no member has started, so the cell is empty.
  if (!pick) return isCurrentDate(date) ? placeholderCell(Showing::Unscheduled) : ColumnCell::empty();
  // The loop skips only not-a-date-time values, so a special value such as an infinity can still
  // be picked and must not be counted.
  if (!isProperDate(*pick)) return placeholderCell(Showing::Unscheduled);
  // Members may have different base units; the first one's unit decides for the whole group. The
  // check for an empty vector above is what makes front() valid.
  const RealBasePeriod ordinal(*projectStart, *pick, activities.front()->getBaseUnit());
  return makeCell(countText(ordinal.count, actual), toColumnValue(ordinal), HAlign::Right);
}

// ---- Comparisons ----

// The cell both sides allow, or nullopt when both show a value.
std::optional<ColumnCell> comparisonPlaceholder(OrdinalDate date, const Activity& a, const Activity& counterpart) {
  // Works because the enumerators are declared from weakest to strongest: Unscheduled against
  // Empty gives Empty, anything against NotApplicable gives "N/A", and only Value against Value
  // gives Value. Reordering the enumeration would change the comparison cells.
  const Showing what = std::max(showing(date, a), showing(date, counterpart));
  if (what == Showing::Value) return std::nullopt;
  return placeholderCell(what);
}

// ---- Edits ----

// What a date edit can change, directly or through the date editor.
struct DateState {
  // Instants are held as integer tick keys, so two snapshots are compared exactly, tick by tick.
  std::int64_t currentBegin, currentLast, actualBegin, actualLast;
  BaseSpan original, remaining, atCompletion;
  currency_t billed;

  // Copies the values out of the activity, so a snapshot taken before an edit is unaffected by it.
  explicit DateState(const Activity& a)
      : currentBegin(engine::tickKey(a.getCurrentPeriod().begin())),
        currentLast(engine::tickKey(a.getCurrentPeriod().last())),
        actualBegin(engine::tickKey(a.getActualPeriod().begin())),
        actualLast(engine::tickKey(a.getActualPeriod().last())),
        original(a.getOriginalDuration()),
        remaining(a.getRemainingDuration()),
        atCompletion(a.getDurationAtCompletion()),
        billed(a.getBilled()) {}

  bool operator==(const DateState& other) const {
    return std::tie(currentBegin, currentLast, actualBegin, actualLast, original, remaining, atCompletion) ==
               std::tie(other.currentBegin, other.currentLast, other.actualBegin, other.actualLast, other.original,
                        other.remaining, other.atCompletion) &&
           billed == other.billed;
  }
};

// Moves the column's date of `a` to t; true when the activity changed.
bool applyDate(OrdinalDate date, const char* columnName, Activity& a, const ColumnContext& context, const Instant& t) {
  // Refused before anything is touched, so a failed edit leaves the activity as it was.
  if (!isProperDate(t)) {
    LOG(ERROR) << "Column '" << columnName << "': activity " << a.getId() << " refused an ordinal without a date.";
    return false;
  }
  const DateState before(a);
  switch (date) {
    case OrdinalDate::CurrentStart:
      // Current dates go through the date editor, which gets the activity's calendar and is told
      // to keep the duration. Actual dates are set directly on the activity below.
      ActivityDateEditor(&a, calendarOf(a, context.storepoint)).setCurrentStart(t, ActivityDateEditor::KeepDuration);
      break;
    case OrdinalDate::CurrentFinish:
      ActivityDateEditor(&a, calendarOf(a, context.storepoint)).setCurrentFinish(t, ActivityDateEditor::KeepDuration);
      break;
    case OrdinalDate::ActualStart:
      a.setActualStart(t);
      break;
    case OrdinalDate::ActualFinish:
      a.setActualFinish(t);
      break;
    default:
      return false;
  }
  // The setters' own outcome is not consulted; only a real difference between the snapshots
  // counts. Entering the date an activity already has therefore reports false, unless the setter
  // altered one of the other recorded values.
  return !(DateState(a) == before);
}

// The instant a working ordinal stands for: the start of the working unit it
// reaches for a start, that unit's end for a finish.
std::optional<Instant> workingOrdinalInstant(OrdinalDate date, const char* columnName, const Activity& a,
                                             const ColumnContext& context, const BaseSpan& ordinal) {
  // Both are needed to turn a count back into an instant: the project start as the origin, the
  // calendar to step over non-working time. If one is missing the edit is refused with a log
  // entry.
  const std::optional<Instant> projectStart = projectStartOf(context.storepoint);
  const std::shared_ptr<Calendar> calendar = calendarOf(a, context.storepoint);
  if (!projectStart || !calendar) {
    LOG(ERROR) << "Column '" << columnName << "': activity " << a.getId()
               << " has no project start or calendar to place a working ordinal on.";
    return std::nullopt;
  }
  // These two exception types share no base below std::exception, hence two handlers with the same
  // message. Either one becomes a refused edit; any other exception passes on to the caller.
  try {
    return isStartDate(date) ? calendar->addWorkingUnits(*projectStart, ordinal.count, ordinal.unit)
                             : calendar->nextWorkingInstant(*projectStart, ordinal);
  } catch (const std::range_error& e) {
    LOG(ERROR) << "Column '" << columnName << "': activity " << a.getId() << " refused a working ordinal: " << e.what();
  } catch (const std::out_of_range& e) {
    LOG(ERROR) << "Column '" << columnName << "': activity " << a.getId() << " refused a working ordinal: " << e.what();
  }
  return std::nullopt;
}

// ---- Sort keys ----

// Orders like instants by ticks: -infinity, set counts, unset, +infinity.
using WorkingSortKey = std::pair<int, std::int32_t>;

// Pairs compare by their first member, so the category decides and the count matters only among
// counted dates: counts 3 and 10 and an unset date give {1, 3}, {1, 10} and {2, 0}, in that order.
WorkingSortKey workingSortKey(OrdinalDate date, const Activity& a, const std::optional<Instant>& projectStart,
                              const Storepoint* storepoint) {
  constexpr int negativeInfinity = 0, counted = 1, unset = 2, positiveInfinity = 3;
  const Instant t = comparedDate(date, a);
  // Infinities are sorted out first because they need neither a project start nor a calendar, and
  // they must not reach the working span calculation.
  if (t.is_neg_infinity()) return {negativeInfinity, 0};
  if (t.is_pos_infinity()) return {positiveInfinity, 0};
  if (t.is_not_a_date_time() || !projectStart) return {unset, 0};
  const std::shared_ptr<Calendar> calendar = calendarOf(a, storepoint);
  if (!calendar) return {unset, 0};
  // Each activity is counted with its own calendar and base unit, so the order follows the counts
  // and may differ from the order of the dates themselves.
  return {counted, calendar->getWorkingSpan(RealBasePeriod(*projectStart, t, a.getBaseUnit())).count};
}

}  // namespace

// ---- Calendar ordinals ----

template <OrdinalDate date, class Self>
CalendarOrdinalColumn<date, Self>::CalendarOrdinalColumn()
    : EasyDeserializedColumn<RealBasePeriod, Self>(flagsOf(date)) {}

template <OrdinalDate date, class Self>
ColumnCell CalendarOrdinalColumn<date, Self>::getCell(const Activity& activity, const ColumnContext& context) const {
  return ordinalCell(date, activity, getValue(activity, context.storepoint));
}

template <OrdinalDate date, class Self>
ColumnCell CalendarOrdinalColumn<date, Self>::getSummaryCell(const std::vector<Activity*>& activities,
                                                             const ColumnContext& context) const {
  return calendarOrdinalSummary(date, activities, context);
}

template <OrdinalDate date, class Self>
ColumnCell CalendarOrdinalColumn<date, Self>::getComparisonCell(const Activity& activity, Storepoint*,
                                                                const Activity& counterpart, Storepoint*,
                                                                const Layout&) const {
  if (auto placeholder = comparisonPlaceholder(date, activity, counterpart)) return *placeholder;
  // The period runs from the activity's date to the counterpart's, so swapping the two sides swaps
  // its ends. It is measured in the activity's base unit, and the project start plays no part.
  const RealBasePeriod difference(comparedDate(date, activity), comparedDate(date, counterpart),
                                  activity.getBaseUnit());
  return makeCell(countText(difference.count, false), toColumnValue(difference), HAlign::Right);
}

// Only the end of the given period is used; its count and its beginning are ignored. A value of
// another type, or none at all, is refused like an edit to a read-only date.
template <OrdinalDate date, class Self>
bool CalendarOrdinalColumn<date, Self>::setValue(Activity& activity, const ColumnContext& context,
                                                 const std::optional<ColumnValue>& value) const {
  const RealBasePeriod* ordinal = columnValueAs<RealBasePeriod>(value);
  if (!takesValues(date) || ordinal == nullptr) return false;
  Instant t = ordinal->end;
  // The cells of finishes count to last instants: given back, the finish must not move.
  if (!isStartDate(date) && isProperDate(t)) t += boost::posix_time::microseconds(1);
  return applyDate(date, this->name(), activity, context, t);
}

template <OrdinalDate date, class Self>
void CalendarOrdinalColumn<date, Self>::sort(std::vector<Activity*>& activities, bool ascending,
                                             const ColumnContext&) const {
  // The tick keys order the dates themselves, so no project start is needed, unlike in the sort of
  // the working ordinals.
  stableSortActivitiesByKey(activities, ascending,
                            [](const Activity& a) { return engine::tickKey(comparedDate(date, a)); });
}

template <OrdinalDate date, class Self>
std::optional<RealBasePeriod> CalendarOrdinalColumn<date, Self>::getValue(const Activity& activity,
                                                                          Storepoint* storepoint) const {
  // Applies none of the rules of showing, so a value may exist where the cell displays a
  // placeholder.
  return calendarOrdinal(date, activity, storepoint);
}

// ---- Working ordinals ----

template <OrdinalDate date, class Self>
WorkingOrdinalColumn<date, Self>::WorkingOrdinalColumn() : EasyDeserializedColumn<BaseSpan, Self>(flagsOf(date)) {}

template <OrdinalDate date, class Self>
ColumnCell WorkingOrdinalColumn<date, Self>::getCell(const Activity& activity, const ColumnContext& context) const {
  return ordinalCell(date, activity, getValue(activity, context.storepoint));
}

template <OrdinalDate date, class Self>
ColumnCell WorkingOrdinalColumn<date, Self>::getSummaryCell(const std::vector<Activity*>&, const ColumnContext&) const {
  return ColumnCell::empty();
}

template <OrdinalDate date, class Self>
ColumnCell WorkingOrdinalColumn<date, Self>::getComparisonCell(const Activity& activity, Storepoint* storepoint,
                                                               const Activity& counterpart, Storepoint*,
                                                               const Layout&) const {
  if (auto placeholder = comparisonPlaceholder(date, activity, counterpart)) return *placeholder;
  // The activity's calendar, taken from its own storepoint, measures the difference; the
  // counterpart's calendar is not consulted, even if it differs.
  const std::shared_ptr<Calendar> calendar = calendarOf(activity, storepoint);
  if (!calendar) return ColumnCell::empty();
  const BaseSpan difference = calendar->getWorkingSpan(
      RealBasePeriod(comparedDate(date, activity), comparedDate(date, counterpart), activity.getBaseUnit()));
  return makeCell(countText(difference.count, false), toColumnValue(difference), HAlign::Right);
}

template <OrdinalDate date, class Self>
bool WorkingOrdinalColumn<date, Self>::setValue(Activity& activity, const ColumnContext& context,
                                                const std::optional<ColumnValue>& value) const {
  const BaseSpan* ordinal = columnValueAs<BaseSpan>(value);
  if (!takesValues(date) || ordinal == nullptr) return false;
  const std::optional<Instant> t = workingOrdinalInstant(date, this->name(), activity, context, *ordinal);
  // The instant is dereferenced only if there is one; workingOrdinalInstant has already logged why
  // it is missing.
  return t && applyDate(date, this->name(), activity, context, *t);
}

template <OrdinalDate date, class Self>
void WorkingOrdinalColumn<date, Self>::sort(std::vector<Activity*>& activities, bool ascending,
                                            const ColumnContext& context) const {
  // Fetched once for the whole sort, while each activity's calendar is looked up as its key is
  // made.
  const std::optional<Instant> projectStart = projectStartOf(context.storepoint);
  stableSortActivitiesByKey(activities, ascending, [&](const Activity& a) {
    return workingSortKey(date, a, projectStart, context.storepoint);
  });
}

template <OrdinalDate date, class Self>
std::optional<BaseSpan> WorkingOrdinalColumn<date, Self>::getValue(const Activity& activity,
                                                                   Storepoint* storepoint) const {
  return workingOrdinal(date, activity, storepoint);
}

// The member functions are defined in this source file, so other files can link only to the
// instantiations listed here. A new date needs its line here and a case in the switches above.
template class CalendarOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::ActualStart, ActualStartCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::LateStart, LateStartCalendarOrdinalColumn>;
template class CalendarOrdinalColumn<OrdinalDate::LateFinish, LateFinishCalendarOrdinalColumn>;
// The same pairing for the working ordinals: the date given here must be the one the named class
// passes to its base, or that class finds no definitions to link to.
template class WorkingOrdinalColumn<OrdinalDate::CurrentStart, CurrentStartWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::CurrentFinish, CurrentFinishWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::ActualStart, ActualStartWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::ActualFinish, ActualFinishWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::EarlyStart, EarlyStartWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::EarlyFinish, EarlyFinishWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::LateStart, LateStartWorkingOrdinalColumn>;
template class WorkingOrdinalColumn<OrdinalDate::LateFinish, LateFinishWorkingOrdinalColumn>;

}  // namespace schedule
