/*
 * Checks the date columns of a schedule table against a small test project: cell text and value,
 * group summaries, comparisons, edits, copying and sorting. A finish is stored as the exclusive
 * end of its period, but a cell offers the last instant before that end, so a period ending at
 * midnight on the 6th shows the 5th. Edits turn such an instant back into the end. Most tests are
 * tables of cases run through the common Column interface, with activities copied before they are
 * changed. Working-time results also need a calendar, which comes from the storepoint passed in.
 */
#include "columns/datecolumns.h"

#include "activitymanager.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using columntest::ColumnTestProject;
using scheduletest::at;
using scheduletest::days;
using scheduletest::lastInstantBefore;

using ColumnPtr = std::shared_ptr<Column>;

// The tests share one instance of each column. The const covers the pointer and not the column, so
// state that a column kept from one call would be seen by later tests.
const ColumnPtr currentStart = std::make_shared<schedule::CurrentStartColumn>();
const ColumnPtr currentFinish = std::make_shared<schedule::CurrentFinishColumn>();
const ColumnPtr actualStart = std::make_shared<schedule::ActualStartColumn>();
const ColumnPtr actualFinish = std::make_shared<schedule::ActualFinishColumn>();
const ColumnPtr completedFinish = std::make_shared<schedule::CompletedFinishColumn>();
const ColumnPtr earlyStart = std::make_shared<schedule::EarlyStartColumn>();
const ColumnPtr earlyFinish = std::make_shared<schedule::EarlyFinishColumn>();
const ColumnPtr lateStart = std::make_shared<schedule::LateStartColumn>();
const ColumnPtr lateFinish = std::make_shared<schedule::LateFinishColumn>();
const ColumnPtr remainingCurrentStart = std::make_shared<schedule::RemainingCurrentStartColumn>();
const ColumnPtr remainingEarlyStart = std::make_shared<schedule::RemainingEarlyStartColumn>();
const ColumnPtr remainingLateStart = std::make_shared<schedule::RemainingLateStartColumn>();

// The list is kept by hand. A new date column has to be added here to take part in the empty sort
// check.
std::vector<ColumnPtr> allDateColumns() {
  return {currentStart, currentFinish, actualStart, actualFinish,          completedFinish,     earlyStart,
          earlyFinish,  lateStart,     lateFinish,  remainingCurrentStart, remainingEarlyStart, remainingLateStart};
}

// Gives no instant both for a cell without a value and for a value of another type, so a missing
// result does not tell the two apart. The instant is returned by value, which lets callers pass a
// temporary cell.
std::optional<Instant> instantOf(const ColumnCell& cell) {
  if (!cell.value) return std::nullopt;
  if (const Instant* t = std::get_if<Instant>(&*cell.value)) return *t;
  return std::nullopt;
}

std::optional<BaseSpan> spanOf(const ColumnCell& cell) {
  if (!cell.value) return std::nullopt;
  if (const BaseSpan* span = std::get_if<BaseSpan>(&*cell.value)) return *span;
  return std::nullopt;
}

// Activities that the scheduler never placed: their early and late dates are unset.
Activity unscheduledTask(const std::string& id) {
  Activity task(id, BaseUnit::Days);
  task.setOriginalDuration(days(2));
  return task;
}

// Changing a copy leaves the project's activity as the other cases expect it. The copy is not
// added to the schedule, so the caller must keep it alive while a case table points to it.
Activity retyped(const Activity& activity, Activity::Type type) {
  Activity copy(activity);
  copy.setType(type);
  return copy;
}

// An unstarted copy of `activity` whose current dates are [start, end).
Activity plannedAt(const Activity& activity, const Instant& start, const Instant& end) {
  Activity copy(activity);
  // Only the current period is replaced. Actual dates in the source stay in the copy, which
  // matters when the source is the finished design task. The end is exclusive, so an end on the
  // 12th means work through the 11th.
  copy.setCurrentPeriod(Period(start, end));
  return copy;
}

using columntest::idsOf;

// A second schedule to compare against, on the 7-day calendar.
struct SevenDayStorepoint {
  // The storepoint owns its manager. As a member initializer this runs before the constructor
  // body, which can therefore use the manager at once.
  Storepoint storepoint{"Baseline", std::make_unique<ActivityManager>(BaseUnit::Days)};
  SevenDayStorepoint() {
    ActivityManager& schedule = *storepoint.activityManager;
    // The calendars have to be in the schedule before one of them can be looked up by name and
    // made the default.
    for (const auto& calendar : makeDefaultCalendars()) schedule.addCalendar(calendar);
    schedule.setDefaultCalendar(schedule.getCalendarByName("7 Day"));
    schedule.setProjectStart(at(2024, 1, 1));
  }
};

TEST(DateColumns, CatalogueNamesAndFlags) {
  using enum schedule::Column::Flag;
  struct Case {
    ColumnPtr column;
    const char* name;
    int flags;
  };
  // Flags are compared as a whole, so an extra flag fails as much as a missing one. Remaining
  // Current Start is listed as editable here although setting a value on it is refused, as the
  // test of refused edits shows.
  const Case cases[] = {
      {currentStart, "Current Start", Editable | Variance | Sortable},
      {currentFinish, "Current Finish", Editable | Variance | Sortable},
      {actualStart, "Actual Start", Editable | Variance | Sortable},
      {actualFinish, "Actual Finish", Editable | Variance | Sortable},
      {completedFinish, "Completed Finish", Variance | Sortable},
      {earlyStart, "Early Start", Variance | Sortable},
      {earlyFinish, "Early Finish", Variance | Sortable},
      {lateStart, "Late Start", Variance | Sortable},
      {lateFinish, "Late Finish", Variance | Sortable},
      {remainingCurrentStart, "Remaining Current Start", Editable | Variance | Sortable},
      {remainingEarlyStart, "Remaining Early Start", Variance | Sortable},
      {remainingLateStart, "Remaining Late Start", Variance | Sortable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.column->name(), c.name);
    EXPECT_EQ(c.column->getFlags(), c.flags);
    const ColumnPtr clone = c.column->clone();
    // Compares the pointers, so a clone must be a separate object with the same name and flags.
    EXPECT_NE(clone, c.column);
    EXPECT_STREQ(clone->name(), c.name);
    EXPECT_EQ(clone->getFlags(), c.flags);
    EXPECT_TRUE(c.column->isSameValueType(lateFinish));
  }
}

TEST(DateColumns, CellsOfTheTestProject) {
  ColumnTestProject p;
  struct Case {
    const char* name;
    ColumnPtr column;
    const Activity* activity;
    std::string text;
    std::optional<Instant> value;
  };
  // The dates follow from a working week of Monday to Friday. The build task starts on Monday 8th
  // and runs eight working days, through Wednesday 17th; its exclusive end is the 18th, where the
  // test task begins. That task takes the 18th, 19th, 22nd and 23rd and ends at midnight on the
  // 24th, so its finish shows 01/23/24.
  const Case cases[] = {
      // "A": the current date is the actual one.
      {"current start of a started task", currentStart, p.build, "01/08/24A", at(2024, 1, 8)},
      {"current start of a complete start milestone", currentStart, p.start, "01/01/24A", at(2024, 1, 1)},
      {"current start of an unstarted task", currentStart, p.test, "01/18/24", at(2024, 1, 18)},
      {"current start of a finish milestone", currentStart, p.handover, "", std::nullopt},
      {"current finish of a finished task", currentFinish, p.design, "01/05/24A", lastInstantBefore(at(2024, 1, 6))},
      {"current finish of a task in progress", currentFinish, p.build, "01/17/24", lastInstantBefore(at(2024, 1, 18))},
      {"current finish of a finish milestone", currentFinish, p.handover, "01/23/24",
       lastInstantBefore(at(2024, 1, 24))},
      {"current finish of a start milestone", currentFinish, p.start, "", std::nullopt},
      {"actual start of a started task", actualStart, p.build, "01/08/24", at(2024, 1, 8)},
      {"actual start of an unstarted task", actualStart, p.test, "", std::nullopt},
      {"actual start of a finish milestone", actualStart, p.handover, "", std::nullopt},
      {"actual finish of a finished task", actualFinish, p.design, "01/05/24", lastInstantBefore(at(2024, 1, 6))},
      {"actual finish of a task in progress", actualFinish, p.build, "", std::nullopt},
      {"actual finish of a start milestone", actualFinish, p.start, "", std::nullopt},
      {"completed finish of a finished task", completedFinish, p.design, "01/05/24", lastInstantBefore(at(2024, 1, 6))},
      // Two days done from Monday 8th: the work reaches Tuesday 9th.
      {"completed finish of a task in progress", completedFinish, p.build, "01/09/24",
       lastInstantBefore(at(2024, 1, 10))},
      {"completed finish of an unstarted task", completedFinish, p.test, "", std::nullopt},
      {"completed finish of a start milestone", completedFinish, p.start, "", std::nullopt},
      {"early start of a task", earlyStart, p.test, "01/18/24", at(2024, 1, 18)},
      {"early start of a finish milestone", earlyStart, p.handover, "", std::nullopt},
      // The text shows the milestone's own date, the value its last instant.
      {"early finish of a finish milestone", earlyFinish, p.handover, "01/24/24", lastInstantBefore(at(2024, 1, 24))},
      {"early finish of a task", earlyFinish, p.test, "01/23/24", lastInstantBefore(at(2024, 1, 24))},
      {"early finish of a start milestone", earlyFinish, p.start, "", std::nullopt},
      {"late start of a finish milestone", lateStart, p.handover, "", std::nullopt},
      {"late finish of a start milestone", lateFinish, p.start, "", std::nullopt},
      {"late finish of a task", lateFinish, p.build, "01/17/24", lastInstantBefore(at(2024, 1, 18))},
      // Six days remain before Thursday 18th: Wednesday 10th to Wednesday 17th.
      {"remaining current start in progress", remainingCurrentStart, p.build, "01/10/24", at(2024, 1, 10)},
      {"remaining current start unstarted", remainingCurrentStart, p.test, "01/18/24", at(2024, 1, 18)},
      {"remaining current start finished", remainingCurrentStart, p.design, "", std::nullopt},
      {"remaining current start of a finish milestone", remainingCurrentStart, p.handover, "", std::nullopt},
      {"remaining early start in progress", remainingEarlyStart, p.build, "01/10/24", at(2024, 1, 10)},
      {"remaining early start finished", remainingEarlyStart, p.design, "", std::nullopt},
      {"remaining late start in progress", remainingLateStart, p.build, "01/10/24", at(2024, 1, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = c.column->getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_FALSE(cell.dimmed);
    EXPECT_FALSE(cell.bold);
    EXPECT_EQ(instantOf(cell), c.value);
    // A blank cell keeps the left alignment, and any date is set to the right.
    EXPECT_EQ(cell.alignment, c.text.empty() ? schedule::HAlign::Left : schedule::HAlign::Right);
    // The cell's value is what the column's getValue answers.
    if (c.value) {
      // getValue is declared on the typed column, so the shared pointer has to be cast down. The
      // assertion guards the dereference below, and its failure ends the whole test rather than
      // this case.
      const auto* typed = dynamic_cast<const schedule::TypedColumn<Instant>*>(c.column.get());
      ASSERT_NE(typed, nullptr);
      EXPECT_EQ(typed->getValue(*c.activity, &p.storepoint), c.value);
    }
  }
}

// Tells a dimmed placeholder from an ordinary blank cell: both lack a value, but the placeholder
// has text and is aligned right. "Unscheduled" stands for a date that was not computed, "N/A" for
// a late date that the activity type does not have.
TEST(DateColumns, PlaceholdersForDatesTheSchedulerDidNotPlaceOrCannotExist) {
  ColumnTestProject p;
  const Activity* never = p.schedule.addActivity(unscheduledTask("X1"));
  // The copies come from a scheduled task that has late dates, so "N/A" must follow from the type
  // and not from a missing date.
  const Activity hammock = retyped(*p.test, Activity::Hammock);
  const Activity startFlag = retyped(*p.test, Activity::StartFlag);
  const Activity finishFlag = retyped(*p.test, Activity::FinishFlag);
  struct Case {
    const char* name;
    ColumnPtr column;
    const Activity* activity;
    const char* text;
  };
  const Case cases[] = {
      {"early start, never scheduled", earlyStart, never, "Unscheduled"},
      {"early finish, never scheduled", earlyFinish, never, "Unscheduled"},
      {"late start, never scheduled", lateStart, never, "Unscheduled"},
      {"late finish, never scheduled", lateFinish, never, "Unscheduled"},
      {"remaining early start, never scheduled", remainingEarlyStart, never, "Unscheduled"},
      {"remaining late start, never scheduled", remainingLateStart, never, "Unscheduled"},
      {"late start of a hammock", lateStart, &hammock, "N/A"},
      {"late finish of a hammock", lateFinish, &hammock, "N/A"},
      // N/A is tested before the milestone's empty cell.
      {"late start of a start flag", lateStart, &startFlag, "N/A"},
      {"late finish of a start flag", lateFinish, &startFlag, "N/A"},
      {"late start of a finish flag", lateStart, &finishFlag, "N/A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = c.column->getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_TRUE(cell.dimmed);
    EXPECT_FALSE(cell.value.has_value());
    EXPECT_EQ(cell.alignment, schedule::HAlign::Right);
  }
  // The current dates always exist: the date format's text for an unset date.
  const ColumnCell unsetStart = currentStart->getCell(*never, p.context);
  EXPECT_EQ(unsetStart.text, "not-a-date-time");
  EXPECT_FALSE(unsetStart.dimmed);
  // Unlike an unset early date, an unset current start is still handed out as a value. Code that
  // reads the cell must therefore test the instant itself as well as the optional. The assertion
  // keeps the next line from reading an empty optional.
  ASSERT_TRUE(instantOf(unsetStart).has_value());
  EXPECT_TRUE(instantOf(unsetStart)->is_not_a_date_time());
}

// The "A" depends on the current and actual dates being equal, not merely on an actual date
// existing. Moving the current start to the 9th while the actual one stays on the 8th removes the
// mark.
TEST(DateColumns, ActualMarkFollowsTheActualDate) {
  ColumnTestProject p;
  Activity moved(*p.build);
  moved.setCurrentStart(at(2024, 1, 9));  // the actual start stays on the 8th
  EXPECT_EQ(currentStart->getCell(moved, p.context).text, "01/09/24");

  Activity finishedLater(*p.design);
  // The finish set here is an exclusive end, so midnight on the 9th appears as the 8th.
  finishedLater.setCurrentFinish(at(2024, 1, 9));  // the actual finish stays on the 6th
  EXPECT_EQ(currentFinish->getCell(finishedLater, p.context).text, "01/08/24");
}

TEST(DateColumns, SummariesPickTheEarliestStartOrLatestFinish) {
  ColumnTestProject p;
  Activity* never = p.schedule.addActivity(unscheduledTask("X1"));
  // Unstarted, planned on the day the design task actually started.
  Activity plannedOnFirst = plannedAt(*p.test, at(2024, 1, 1), at(2024, 1, 5));
  Activity hourly("H1", BaseUnit::Hours);
  hourly.setCurrentPeriod(Period(at(2024, 1, 2, 8), at(2024, 1, 2, 12)));
  struct Case {
    const char* name;
    ColumnPtr column;
    std::vector<Activity*> members;
    std::string text;
  };
  // The mark "A" survives only when every member at the picked date is actual there. The design
  // task and the planned copy both start on the 1st, so the mark goes in either order, while the
  // test task on the 18th does not affect it. A finish milestone adds its last instant to a
  // current start summary although its own cell is blank. An unset current date gives way to any
  // set one, but a group with nothing else shows it. Unset early starts leave the summary blank
  // instead of "Unscheduled".
  const Case cases[] = {
      {"current start, every member actual at the pick", currentStart, p.rows(), "01/01/24A"},
      {"current start, a planned member reaches the pick after an actual one",
       currentStart,
       {p.design, &plannedOnFirst},
       "01/01/24"},
      {"current start, a planned member reaches the pick first", currentStart, {&plannedOnFirst, p.design}, "01/01/24"},
      {"current start, the actual member alone has the earliest date", currentStart, {p.test, p.design}, "01/01/24A"},
      {"current start of finish milestones takes their last instants", currentStart, {p.handover}, "01/23/24"},
      {"current finish of the whole project", currentFinish, p.rows(), "01/23/24"},
      {"current finish of a start milestone takes its start", currentFinish, {p.start}, "01/01/24A"},
      {"current finish ignores an unset date after the pick", currentFinish, {p.test, never}, "01/23/24"},
      {"current finish ignores an unset date before the pick", currentFinish, {never, p.test}, "01/23/24"},
      {"current start of members never scheduled", currentStart, {never}, "not-a-date-time"},
      {"actual start of started members", actualStart, p.rows(), "01/01/24"},
      {"actual start without a started member", actualStart, {p.test, p.manual}, ""},
      {"actual finish of finished members", actualFinish, p.rows(), "01/05/24"},
      {"completed finish", completedFinish, p.rows(), "01/09/24"},
      {"completed finish without progress", completedFinish, {p.test, p.manual}, ""},
      {"early start", earlyStart, {p.test, p.build}, "01/08/24"},
      {"early start never scheduled", earlyStart, {never}, ""},
      {"early finish", earlyFinish, p.rows(), "01/23/24"},
      {"late finish", lateFinish, {p.design, p.build}, "01/17/24"},
      {"remaining current start", remainingCurrentStart, p.rows(), "01/10/24"},
      {"remaining current start, only finished members", remainingCurrentStart, {p.design, p.start}, ""},
      {"remaining early start leaves finish milestones out", remainingEarlyStart, {p.handover}, ""},
      {"the first member's unit formats the date", currentStart, {&hourly, p.test}, "01/02/24,08:00AM"},
      {"an empty group", currentStart, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = c.column->getSummaryCell(c.members, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_FALSE(cell.dimmed);
    // A blank summary must have no value, and any text must come with one, including the text for
    // an unset date.
    EXPECT_EQ(cell.value.has_value(), !c.text.empty());
  }
  // The value is the pick itself, a last instant for finishes.
  EXPECT_EQ(instantOf(completedFinish->getSummaryCell(p.rows(), p.context)), lastInstantBefore(at(2024, 1, 10)));
}

// The result is the working time from the activity's date to the counterpart's, so it is positive
// when the counterpart is later. The calendar comes from the activity's storepoint: between Monday
// 8th and Monday 15th lie 5 days in the test project and 7 on the seven-day calendar.
TEST(DateColumns, ComparisonsAreWorkingSpansOnTheActivitysOwnCalendar) {
  ColumnTestProject p;
  SevenDayStorepoint baseline;
  Activity* never = p.schedule.addActivity(unscheduledTask("X1"));
  const Activity monday = plannedAt(*p.test, at(2024, 1, 8), at(2024, 1, 12));
  const Activity nextMonday = plannedAt(*p.test, at(2024, 1, 15), at(2024, 1, 19));
  const Activity hammock = retyped(*p.test, Activity::Hammock);
  // Design ending with the weekend instead of before it: no working time apart.
  const Activity designToMonday = plannedAt(*p.design, at(2024, 1, 1), at(2024, 1, 8));
  struct Case {
    const char* name;
    ColumnPtr column;
    const Activity* activity;
    Storepoint* storepoint;
    const Activity* counterpart;
    Storepoint* comparedStorepoint;
    std::string text;
    bool dimmed;
  };
  Storepoint* current = &p.storepoint;
  Storepoint* sevenDay = &baseline.storepoint;
  // Spans count working days between stored dates. The completed finishes lie at the ends of the
  // 5th and the 9th, with Monday 8th and Tuesday 9th between them, hence 2. The remaining starts
  // run from the 10th to the 18th without a weekend, hence 6. A finished activity still compares
  // by late start, where 13 days lie between the 1st and the 18th, but gives a blank for late
  // finish. An unscheduled counterpart dims the early columns, while an unset current start leaves
  // a plain blank.
  const Case cases[] = {
      {"a later counterpart is positive", currentStart, &monday, current, &nextMonday, sevenDay, "5", false},
      {"an earlier counterpart is negative", currentStart, &nextMonday, current, &monday, sevenDay, "-5", false},
      {"measured on the activity's calendar", currentStart, &nextMonday, sevenDay, &monday, current, "-7", false},
      // Saturday 6th (design's end) to Thursday 18th (build's end).
      {"finishes compare their ends", currentFinish, p.design, current, p.build, current, "8", false},
      {"finishes compare ends, not last instants", currentFinish, p.design, current, &designToMonday, current, "0",
       false},
      {"actual starts need both started", actualStart, p.build, current, p.test, current, "", false},
      {"actual finishes of finished activities", actualFinish, p.design, current, p.design, current, "0", false},
      {"completed finishes", completedFinish, p.design, current, p.build, current, "2", false},
      {"completed finish with a milestone", completedFinish, p.design, current, p.start, current, "", false},
      {"early start of an unscheduled counterpart", earlyStart, p.test, current, never, current, "Unscheduled", true},
      {"early finish with a start milestone", earlyFinish, p.test, current, p.start, current, "", false},
      {"late start with a finished activity", lateStart, p.design, current, p.test, current, "13", false},
      {"late finish with a finished activity", lateFinish, p.design, current, p.test, current, "", false},
      {"late finish with a hammock", lateFinish, p.test, current, &hammock, current, "N/A", true},
      {"late start with a finish milestone", lateStart, p.test, current, p.handover, current, "", false},
      {"remaining current starts", remainingCurrentStart, p.build, current, p.test, current, "6", false},
      {"remaining current start of a finished activity", remainingCurrentStart, p.design, current, p.test, current, "",
       false},
      {"remaining early start never scheduled", remainingEarlyStart, p.build, current, never, current, "Unscheduled",
       true},
      {"current start never scheduled", currentStart, p.test, current, never, current, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell =
        c.column->getComparisonCell(*c.activity, c.storepoint, *c.counterpart, c.comparedStorepoint, p.layout);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.dimmed, c.dimmed);
    // A result of "0" is a real span and must have a value. Only blanks and dimmed placeholders go
    // without one.
    if (!c.text.empty() && !c.dimmed) {
      ASSERT_TRUE(spanOf(cell).has_value());
      EXPECT_EQ(std::to_string(spanOf(cell)->count), c.text);
      EXPECT_EQ(spanOf(cell)->unit, BaseUnit::Days);
    } else {
      EXPECT_FALSE(cell.value.has_value());
    }
  }
}

TEST(DateColumns, EditsMoveDatesThroughTheDateEditor) {
  ColumnTestProject p;
  // This is the form in which a finish cell offers its value. Setting it must store the end at
  // midnight on the 26th, not this instant.
  const Instant thursday25Last = lastInstantBefore(at(2024, 1, 26));
  {
    SCOPED_TRACE("current start keeps the original duration");
    Activity edited(*p.test);
    // Four working days from Monday 22nd are the 22nd to the 25th, so the exclusive end becomes
    // the 26th.
    EXPECT_TRUE(currentStart->setValue(edited, p.context, ColumnValue(at(2024, 1, 22))));
    EXPECT_EQ(edited.getCurrentStart(), at(2024, 1, 22));
    EXPECT_EQ(edited.getCurrentFinish(), at(2024, 1, 26));
    EXPECT_EQ(edited.getOriginalDuration(), days(4));
  }
  {
    SCOPED_TRACE("current finish takes a last instant and moves an unstarted start back");
    Activity edited(*p.test);
    // The end moves to the 26th and the start is counted four working days back to the 22nd, so
    // the duration stays. Keeping the old start on the 18th would stretch the task to six days.
    EXPECT_TRUE(currentFinish->setValue(edited, p.context, ColumnValue(thursday25Last)));
    EXPECT_EQ(edited.getCurrentFinish(), at(2024, 1, 26));
    EXPECT_EQ(edited.getCurrentStart(), at(2024, 1, 22));
    EXPECT_EQ(edited.getOriginalDuration(), days(4));
    EXPECT_EQ(currentFinish->getCell(edited, p.context).text, "01/25/24");
  }
  {
    SCOPED_TRACE("actual start starts the activity");
    Activity edited(*p.test);
    EXPECT_TRUE(actualStart->setValue(edited, p.context, ColumnValue(at(2024, 1, 18))));
    EXPECT_TRUE(edited.isStarted());
    EXPECT_EQ(edited.getActualStart(), at(2024, 1, 18));
    // Setting the date it already has returns false: the result tells whether the activity
    // changed, not whether the value was acceptable.
    EXPECT_FALSE(actualStart->setValue(edited, p.context, ColumnValue(at(2024, 1, 18))));
  }
  {
    SCOPED_TRACE("actual finish takes a last instant");
    Activity edited(*p.build);
    EXPECT_TRUE(actualFinish->setValue(edited, p.context, ColumnValue(thursday25Last)));
    EXPECT_TRUE(edited.isFinished());
    EXPECT_EQ(edited.getActualFinish(), at(2024, 1, 26));
  }
}

// Copies an activity's own cell value back onto it. For finishes this fails if the last instant is
// not turned back into the exclusive end, since each round would pull the finish back a little.
// The durations are compared too, because an edit may recompute them even when the dates look the
// same.
TEST(DateColumns, FinishCellValuesGivenBackChangeNothing) {
  ColumnTestProject p;
  struct Case {
    const char* name;
    ColumnPtr column;
    const Activity* activity;
  };
  const Case cases[] = {
      {"current finish of a finished task", currentFinish, p.design},
      {"current finish of a task in progress", currentFinish, p.build},
      {"current finish of an unstarted task", currentFinish, p.test},
      {"current finish of a finish milestone", currentFinish, p.handover},
      {"actual finish of a finished task", actualFinish, p.design},
      {"current start of an unstarted task", currentStart, p.test},
      {"actual start of a started task", actualStart, p.build},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity copy(*c.activity);
    EXPECT_FALSE(c.column->copyValue(*c.activity, copy, p.context));
    EXPECT_EQ(copy.getCurrentPeriod(), c.activity->getCurrentPeriod());
    EXPECT_EQ(copy.getActualPeriod(), c.activity->getActualPeriod());
    EXPECT_EQ(copy.getOriginalDuration(), c.activity->getOriginalDuration());
    EXPECT_EQ(copy.getActualDuration(), c.activity->getActualDuration());
    EXPECT_EQ(copy.getRemainingDuration(), c.activity->getRemainingDuration());
    EXPECT_EQ(copy.getDurationAtCompletion(), c.activity->getDurationAtCompletion());
  }
}

TEST(DateColumns, FillingAFinishCopiesTheSourceFinishExactly) {
  ColumnTestProject p;
  Activity finishedOn18th(*p.build);
  // An end exactly at midnight on the 18th. The copy must arrive at that same instant and not at
  // the last one before it, which is what the cell offers.
  finishedOn18th.setActualFinish(at(2024, 1, 18));
  Activity build(*p.build);
  EXPECT_TRUE(actualFinish->copyValue(finishedOn18th, build, p.context));
  EXPECT_TRUE(build.isFinished());
  EXPECT_EQ(build.getActualFinish(), at(2024, 1, 18));

  Activity manual(*p.manual);
  EXPECT_TRUE(currentFinish->copyValue(*p.test, manual, p.context));
  EXPECT_EQ(manual.getCurrentFinish(), p.test->getCurrentFinish());
  // Three days back from Wednesday 24th: Friday 19th.
  EXPECT_EQ(manual.getCurrentStart(), at(2024, 1, 19));
  // The target keeps its own three days and takes only the finish from the source: Friday 19th,
  // Monday 22nd and Tuesday 23rd, ending at midnight on the 24th.
  EXPECT_EQ(manual.getOriginalDuration(), days(3));
}

TEST(DateColumns, RefusedEditsLeaveTheActivityAsItWas) {
  ColumnTestProject p;
  // No calendar is ever added to this schedule, so an edit through its context cannot count
  // working time. The layout is still the test project's.
  Storepoint bare("Bare", std::make_unique<ActivityManager>(BaseUnit::Days));
  schedule::ColumnContext noCalendar{&bare, &p.layout, {}};
  struct Case {
    const char* name;
    ColumnPtr column;
    const schedule::ColumnContext* context;
    std::optional<ColumnValue> value;
    const char* logged;  // an ERROR line the refusal writes, or null
  };
  // A refusal comes from a missing value, a value of the wrong type, a column that takes none, an
  // unset date or a missing calendar. Text is not parsed, even when it looks like a date. Where
  // the last field is null the log is not checked, so those cases say nothing about what is
  // written there.
  const Case cases[] = {
      {"no value", currentStart, &p.context, std::nullopt, nullptr},
      {"a text", actualStart, &p.context, ColumnValue(std::string("01/22/24")), nullptr},
      {"a span", currentFinish, &p.context, ColumnValue(days(3)), nullptr},
      {"a read-only column", earlyStart, &p.context, ColumnValue(at(2024, 1, 22)), nullptr},
      {"editable in the catalogue but takes no value", remainingCurrentStart, &p.context, ColumnValue(at(2024, 1, 22)),
       nullptr},
      {"an unset date", currentStart, &p.context, ColumnValue(Instant()), "is not a date"},
      {"an unset finish", currentFinish, &p.context, ColumnValue(Instant()), "is not a date"},
      {"no calendar", currentStart, &noCalendar, ColumnValue(at(2024, 1, 22)), "no calendar"},
      {"no calendar for the finish", currentFinish, &noCalendar, ColumnValue(at(2024, 1, 22)), "no calendar"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Created before the edit and anew for each case, so that the capture is already in place when
    // a refusal writes its line.
    LogCapture log;
    Activity edited(*p.test);
    EXPECT_FALSE(c.column->setValue(edited, *c.context, c.value));
    EXPECT_EQ(edited.getCurrentPeriod(), p.test->getCurrentPeriod());
    EXPECT_EQ(edited.getActualPeriod(), p.test->getActualPeriod());
    EXPECT_EQ(edited.getOriginalDuration(), p.test->getOriginalDuration());
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    }
  }
}

// Completed finishes, remaining starts and comparisons come from counting working time, so without
// a calendar they are blank rather than guessed. This holds for an unstarted task's remaining
// start too, which with a calendar equals its current start.
TEST(DateColumns, WithoutACalendarWorkingTimeDatesAreAbsent) {
  ColumnTestProject p;
  Storepoint bare("Bare", std::make_unique<ActivityManager>(BaseUnit::Days));
  const schedule::ColumnContext noCalendar{&bare, &p.layout, {}};
  EXPECT_EQ(completedFinish->getCell(*p.build, noCalendar).text, "");
  EXPECT_EQ(remainingCurrentStart->getCell(*p.test, noCalendar).text, "");
  // The counterpart's storepoint has a calendar, but the activity's decides, so the comparison
  // stays blank.
  EXPECT_EQ(currentStart->getComparisonCell(*p.build, &bare, *p.test, &p.storepoint, p.layout).text, "");
  // Plain dates need no calendar.
  EXPECT_EQ(earlyStart->getCell(*p.test, noCalendar).text, "01/18/24");
}

TEST(DateColumns, SortsAreStableAndDescendingReversesTies) {
  ColumnTestProject p;
  struct Case {
    const char* name;
    ColumnPtr column;
    bool ascending;
    std::vector<std::string> ids;
  };
  // A descending order is the exact reverse of the ascending one, ties and missing dates included,
  // so activities without a remaining start come first there. Rows are placed by date even where
  // their cell is blank: M1000 leads the early finish order although a start milestone shows no
  // early finish.
  const Case cases[] = {
      // M1000 and A1000 both start on the 1st; A1010 and A1030 both remain from the 10th.
      {"early start ascending", earlyStart, true, {"M1000", "A1000", "A1010", "A1030", "A1020", "M1010"}},
      {"early start descending", earlyStart, false, {"M1010", "A1020", "A1030", "A1010", "A1000", "M1000"}},
      // By ends: A1020 and M1010 both end on the 24th.
      {"early finish ascending", earlyFinish, true, {"M1000", "A1000", "A1030", "A1010", "A1020", "M1010"}},
      // Finished activities have no remaining start: last, in their previous order.
      {"remaining early start ascending",
       remainingEarlyStart,
       true,
       {"A1010", "A1030", "A1020", "M1010", "M1000", "A1000"}},
      {"remaining early start descending",
       remainingEarlyStart,
       false,
       {"A1000", "M1000", "M1010", "A1020", "A1030", "A1010"}},
      {"actual start ascending: unset after set",
       actualStart,
       true,
       {"M1000", "A1000", "A1010", "A1020", "M1010", "A1030"}},
      {"completed finish ascending", completedFinish, true, {"M1000", "A1000", "A1010", "A1020", "M1010", "A1030"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sorting reorders the pointers in place. Each case takes the project's row order afresh,
    // since that order decides how ties and missing dates come out.
    std::vector<Activity*> rows = p.rows();
    c.column->sort(rows, c.ascending, p.context);
    EXPECT_EQ(idsOf(rows), c.ids);
  }
  std::vector<Activity*> none;
  // An empty list must pass through every column without harm, as there is no first row to look
  // at.
  for (const ColumnPtr& column : allDateColumns()) column->sort(none, true, p.context);
  EXPECT_TRUE(none.empty());
}

TEST(DateColumns, UnscheduledActivitiesSortAfterScheduledOnes) {
  ColumnTestProject p;
  Activity* never = p.schedule.addActivity(unscheduledTask("X1"));
  std::vector<Activity*> rows{never, p.test, p.build};
  lateStart->sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "A1020", "X1"}));
  // Sorts the result of the ascending call above, so the unscheduled activity moves from the last
  // place to the first instead of staying at the end.
  lateStart->sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"X1", "A1020", "A1010"}));
}

}  // namespace
