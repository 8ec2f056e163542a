/*
 * Tests the columns that show a date as an ordinal, a count from the project start: the calendar
 * family counts elapsed time and holds a RealBasePeriod, the working family counts working days
 * and holds a BaseSpan. The two lists of columns at the top feed a lookup by name, and
 * table-driven cases run the columns through cells, summaries, comparisons, edits, copies and
 * sorting. The broader cases use the shared ColumnTestProject, while edge cases build a
 * SmallSchedule with just the dates, types and calendars they need. A working ordinal needs a
 * calendar as well as a project start, and edits are made on copies of activities and checked
 * against the untouched original.
 */
#include "columns/ordinalcolumns.h"

#include "activitymanager.h"
#include "calendar.h"
#include "columntestproject.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

using scheduletest::at;
using scheduletest::days;
using scheduletest::lastInstantBefore;

namespace {

// The project of every edge case below: in days, on the 5-day calendar by
// default, nothing scheduled unless a test says so.
struct SmallSchedule {
  Storepoint storepoint{"Small", std::make_unique<ActivityManager>(BaseUnit::Days)};
  schedule::Layout layout{"Default", schedule::newUuid()};
  schedule::ColumnContext context;
  // This reference reaches into storepoint, so it must be declared after it: members are
  // initialised in declaration order. The member shares its name with the namespace, but a name
  // before :: is never looked up as a variable, so schedule::Period still means the namespace
  // inside this struct, while schedule.addActivity means the manager.
  ActivityManager& schedule = *storepoint.activityManager;

  // Passing false for withCalendars leaves the manager without any calendar, the case in which
  // calendar ordinals still work and working ordinals don't.
  explicit SmallSchedule(const Instant& projectStart, bool withCalendars = true) {
    if (withCalendars) {
      for (const auto& calendar : makeDefaultCalendars()) schedule.addCalendar(calendar);
      // The default is looked up by name, so the calendars have to be added first.
      schedule.setDefaultCalendar(calendarNamed("5 Day"));
    }
    schedule.setProjectStart(projectStart);
    // The context points at members of this same object, so it can be used just as long as the
    // object lives, and a test passes s.context together with s.
    context.storepoint = &storepoint;
    context.layout = &layout;
  }

  std::shared_ptr<schedule::Calendar> calendarNamed(const std::string& name) const {
    return schedule.getCalendarByName(name);
  }

  // Current and early dates [start, end); a milestone or flag collapses them onto start.
  Activity* add(const std::string& id, const Instant& start, const Instant& end, Activity::Type type = Activity::Task) {
    // The type is set before the periods, so the collapse described above applies to a milestone
    // or flag. The late period gets the same dates as well. The actual period is left alone, so an
    // added activity is unstarted until a test marks it. The pointer handed back is the one tests
    // use for later changes, such as giving the activity its own calendar.
    Activity activity(id, BaseUnit::Days);
    activity.setType(type);
    activity.setCurrentPeriod(schedule::Period(start, end));
    activity.setEarlyPeriod(schedule::Period(start, end));
    activity.setLatePeriod(schedule::Period(start, end));
    return schedule.addActivity(activity);
  }
};

// Every ordinal column, in catalogue order of the dates.
std::vector<std::shared_ptr<Column>> calendarOrdinalColumns() {
  using namespace schedule;
  // The order is part of the contract: the catalogue test pairs each column with its table row by
  // index, so a column moved here must move there too.
  return {std::make_shared<CurrentStartCalendarOrdinalColumn>(), std::make_shared<CurrentFinishCalendarOrdinalColumn>(),
          std::make_shared<ActualStartCalendarOrdinalColumn>(),  std::make_shared<ActualFinishCalendarOrdinalColumn>(),
          std::make_shared<EarlyStartCalendarOrdinalColumn>(),   std::make_shared<EarlyFinishCalendarOrdinalColumn>(),
          std::make_shared<LateStartCalendarOrdinalColumn>(),    std::make_shared<LateFinishCalendarOrdinalColumn>()};
}

std::vector<std::shared_ptr<Column>> workingOrdinalColumns() {
  using namespace schedule;
  // Same order of dates as the calendar list, which puts the working twin of column i at i + 8 in
  // the joined list.
  return {std::make_shared<CurrentStartWorkingOrdinalColumn>(), std::make_shared<CurrentFinishWorkingOrdinalColumn>(),
          std::make_shared<ActualStartWorkingOrdinalColumn>(),  std::make_shared<ActualFinishWorkingOrdinalColumn>(),
          std::make_shared<EarlyStartWorkingOrdinalColumn>(),   std::make_shared<EarlyFinishWorkingOrdinalColumn>(),
          std::make_shared<LateStartWorkingOrdinalColumn>(),    std::make_shared<LateFinishWorkingOrdinalColumn>()};
}

// Calendar columns come first and working columns after them. The catalogue test relies on this
// when it takes indexes below 8 as the calendar family.
std::vector<std::shared_ptr<Column>> allOrdinalColumns() {
  auto columns = calendarOrdinalColumns();
  for (auto& column : workingOrdinalColumns()) columns.push_back(column);
  return columns;
}

// Builds a fresh set of columns on each call and returns a shared pointer by value, so the column
// found outlives the temporary list it came from. The names compared are those the columns report
// themselves, so the tables in the tests are tied to the displayed names and not to the class
// names.
std::shared_ptr<Column> columnNamed(const std::string& name) {
  for (auto& column : allOrdinalColumns())
    if (column->name() == name) return column;
  // ADD_FAILURE is used because googletest's fatal assertions can't be used in a function that
  // returns a value. The message carries the name that matched no column.
  ADD_FAILURE() << "no ordinal column " << name;
  return nullptr;
}

using columntest::idsOf;

// What a date edit can change, for "nothing changed" checks.
struct Dates {
  // Held by value, so a snapshot doesn't follow later edits of the activity. Early and late
  // periods are left out, as the columns for those dates are not editable.
  schedule::Period current, actual;
  BaseSpan original, remaining, atCompletion;

  explicit Dates(const Activity& a)
      : current(a.getCurrentPeriod()),
        actual(a.getActualPeriod()),
        original(a.getOriginalDuration()),
        remaining(a.getRemainingDuration()),
        atCompletion(a.getDurationAtCompletion()) {}
};

// Uses EXPECT for every field instead of stopping at the first mismatch, so one run shows whether
// an edit touched the current dates, the actual dates, a duration or several of them together.
void expectDates(const Dates& actual, const Dates& expected) {
  EXPECT_EQ(actual.current, expected.current);
  EXPECT_EQ(actual.actual, expected.actual);
  EXPECT_EQ(actual.original, expected.original);
  EXPECT_EQ(actual.remaining, expected.remaining);
  EXPECT_EQ(actual.atCompletion, expected.atCompletion);
}

}  // namespace

TEST(OrdinalColumns, NamesFlagsAndValueTypesAreTheCatalogues) {
  using enum schedule::Column::Flag;
  struct Case {
    std::string name;
    std::uint8_t flags;
  };
  // The flags depend on the date and not on the family: current and actual dates can be edited,
  // early and late dates can't, and a calendar column has the same flags as its working twin.
  const std::vector<Case> cases = {
      {"Current Start Calendar Ordinal", Editable | Variance | Sortable},
      {"Current Finish Calendar Ordinal", Editable | Variance | Sortable},
      {"Actual Start Calendar Ordinal", Editable | Variance | Sortable},
      {"Actual Finish Calendar Ordinal", Editable | Variance | Sortable},
      {"Early Start Calendar Ordinal", Variance | Sortable},
      {"Early Finish Calendar Ordinal", Variance | Sortable},
      {"Late Start Calendar Ordinal", Variance | Sortable},
      {"Late Finish Calendar Ordinal", Variance | Sortable},
      {"Current Start Working Ordinal", Editable | Variance | Sortable},
      {"Current Finish Working Ordinal", Editable | Variance | Sortable},
      {"Actual Start Working Ordinal", Editable | Variance | Sortable},
      {"Actual Finish Working Ordinal", Editable | Variance | Sortable},
      {"Early Start Working Ordinal", Variance | Sortable},
      {"Early Finish Working Ordinal", Variance | Sortable},
      {"Late Start Working Ordinal", Variance | Sortable},
      {"Late Finish Working Ordinal", Variance | Sortable},
  };
  const auto columns = allOrdinalColumns();
  // Fatal on purpose: the loop below indexes columns with the positions of cases, so a shorter
  // list would be read past its end.
  ASSERT_EQ(columns.size(), cases.size());
  // One column of each family stands for its value type. Every column must match exactly one of
  // the two, which is what keeps a period from being taken for a span.
  const auto calendarKind = std::make_shared<schedule::CurrentStartCalendarOrdinalColumn>();
  const auto workingKind = std::make_shared<schedule::CurrentStartWorkingOrdinalColumn>();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(columns[i]->name(), cases[i].name);
    EXPECT_EQ(columns[i]->getFlags(), cases[i].flags);
    const bool calendarFamily = i < 8;
    EXPECT_EQ(columns[i]->isSameValueType(calendarKind), calendarFamily);
    EXPECT_EQ(columns[i]->isSameValueType(workingKind), !calendarFamily);
    const auto copy = columns[i]->clone();
    // Compares the pointers and not the contents: a clone has to be a separate object that reports
    // the same name and flags.
    EXPECT_NE(copy, columns[i]);
    EXPECT_EQ(copy->name(), cases[i].name);
    EXPECT_EQ(copy->getFlags(), cases[i].flags);
  }
}

// Project start Monday 1 January 2024. In progress: A1010 started Monday 8th;
// complete: M1000 and A1000; the rest unstarted. Finishes count to the day the
// work ends on (a milestone at the 24th is "22": its period ends where it begins).
TEST(OrdinalColumns, CellsOfTheTestProject) {
  columntest::ColumnTestProject p;
  struct Case {
    std::string column;
    // M1000, A1000, A1010, A1020, M1010, A1030; "" is the empty cell.
    std::vector<std::string> texts;
  };
  // Worked example, A1020 from Thursday the 18th to the 24th: its start is 17 calendar days after
  // the 1st, and 5 + 5 + 3 = 13 working days. Its last day is the 23rd, so its finish counts 22
  // and, with the 18th, 19th and 22nd added to the 13, 16. An "A" after a current ordinal marks a
  // date that is actual: A1010 has started but not finished, so it shows "7A" and then a plain
  // "16".
  const std::vector<Case> cases = {
      {"Current Start Calendar Ordinal", {"0A", "0A", "7A", "17", "", "9"}},
      {"Current Finish Calendar Ordinal", {"", "4A", "16", "22", "22", "11"}},
      {"Actual Start Calendar Ordinal", {"0", "0", "7", "", "", ""}},
      {"Actual Finish Calendar Ordinal", {"", "4", "", "", "", ""}},
      {"Early Start Calendar Ordinal", {"", "", "", "17", "", "9"}},
      {"Early Finish Calendar Ordinal", {"", "", "16", "22", "22", "11"}},
      {"Late Start Calendar Ordinal", {"", "", "", "17", "", "18"}},
      {"Late Finish Calendar Ordinal", {"", "", "16", "22", "22", "22"}},
      {"Current Start Working Ordinal", {"0A", "0A", "5A", "13", "", "7"}},
      {"Current Finish Working Ordinal", {"", "4A", "12", "16", "16", "9"}},
      {"Actual Start Working Ordinal", {"0", "0", "5", "", "", ""}},
      {"Actual Finish Working Ordinal", {"", "4", "", "", "", ""}},
      {"Early Start Working Ordinal", {"", "", "", "13", "", "7"}},
      {"Early Finish Working Ordinal", {"", "", "12", "16", "16", "9"}},
      {"Late Start Working Ordinal", {"", "", "", "13", "", "14"}},
      {"Late Finish Working Ordinal", {"", "", "12", "16", "16", "16"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const auto column = columnNamed(c.column);
    const auto rows = p.rows();
    // The texts of a case line up with rows by index, so the order of activities in the shared
    // project matters here.
    for (std::size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(rows[i]->getId());
      const ColumnCell cell = column->getCell(*rows[i], p.context);
      EXPECT_EQ(cell.text, c.texts[i]);
      EXPECT_FALSE(cell.dimmed);
      EXPECT_FALSE(cell.bold);
      // An empty cell keeps the left alignment and carries no value, while a cell with a count is
      // right-aligned and has one.
      EXPECT_EQ(cell.alignment, c.texts[i].empty() ? schedule::HAlign::Left : schedule::HAlign::Right);
      EXPECT_EQ(cell.value.has_value(), !c.texts[i].empty());
    }
  }
}

TEST(OrdinalColumns, CellValuesAreTheOrdinalPeriodAndTheWorkingSpan) {
  columntest::ColumnTestProject p;
  // Build's current finish: its last instant, Wednesday 17th.
  const ColumnCell calendarCell = schedule::CurrentFinishCalendarOrdinalColumn().getCell(*p.build, p.context);
  // columnValueAs gives null when the cell holds another type, so the assertion below checks the
  // type before the fields are read.
  const auto* period = schedule::columnValueAs<RealBasePeriod>(calendarCell.value);
  ASSERT_NE(period, nullptr);
  EXPECT_EQ(period->begin, at(2024, 1, 1));
  // The value ends on the last instant of the 17th and not at midnight of the 18th. That is why
  // the count is 16, the days from the 1st to the 17th; an end at the 18th would make it 17.
  EXPECT_EQ(period->end, lastInstantBefore(at(2024, 1, 18)));
  EXPECT_EQ(period->unit, BaseUnit::Days);
  EXPECT_EQ(period->count, 16);

  const ColumnCell workingCell = schedule::CurrentFinishWorkingOrdinalColumn().getCell(*p.build, p.context);
  const auto* span = schedule::columnValueAs<BaseSpan>(workingCell.value);
  ASSERT_NE(span, nullptr);
  // The working days before the 17th: five in the first week, five in the second, then Monday the
  // 15th and Tuesday the 16th.
  EXPECT_EQ(*span, days(12));
}

TEST(OrdinalColumns, CountFromTheProjectStartOfTheStorepointAtHand) {
  // Monday 1 March 2021.
  SmallSchedule march(at(2021, 3, 1));
  Activity* wednesday = march.add("A", at(2021, 3, 3), at(2021, 3, 4));
  Activity* nextMonday = march.add("B", at(2021, 3, 8), at(2021, 3, 9));
  const schedule::CurrentStartCalendarOrdinalColumn calendarOrdinal;
  const schedule::CurrentStartWorkingOrdinalColumn workingOrdinal;
  // On Wednesday both families give 2, as no weekend lies between. By the next Monday they part: 7
  // elapsed days, but 5 working ones.
  EXPECT_EQ(calendarOrdinal.getCell(*wednesday, march.context).text, "2");
  EXPECT_EQ(workingOrdinal.getCell(*wednesday, march.context).text, "2");
  EXPECT_EQ(calendarOrdinal.getCell(*nextMonday, march.context).text, "7");
  EXPECT_EQ(workingOrdinal.getCell(*nextMonday, march.context).text, "5");

  // The same activity shown in a storepoint that starts a week later, and one
  // that starts after it (a working ordinal counts down, not to zero).
  SmallSchedule later(at(2021, 3, 8));
  // Dates before the project start count backwards: from Monday the 8th to Wednesday the 3rd is 5
  // calendar days and 3 working days, the 3rd, 4th and 5th. The activity is stored in the other
  // schedule, so the start counted from is that of the storepoint passed in.
  EXPECT_EQ(calendarOrdinal.getCell(*wednesday, later.context).text, "-5");
  EXPECT_EQ(workingOrdinal.getCell(*wednesday, later.context).text, "-3");
  // A date on the project start itself is ordinal 0, not 1, and it is a real value, distinct from
  // having none.
  EXPECT_EQ(calendarOrdinal.getValue(*nextMonday, &later.storepoint)->count, 0);
  EXPECT_EQ(workingOrdinal.getValue(*nextMonday, &march.storepoint)->count, 5);
}

TEST(OrdinalColumns, WithoutProjectStartStorepointOrCalendarThereIsNoOrdinal) {
  SmallSchedule s(at(2024, 1, 1));
  Activity* task = s.add("A", at(2024, 1, 3), at(2024, 1, 4));
  const schedule::CurrentStartCalendarOrdinalColumn calendarOrdinal;
  const schedule::CurrentStartWorkingOrdinalColumn workingOrdinal;
  EXPECT_FALSE(calendarOrdinal.getValue(*task, nullptr));
  EXPECT_FALSE(workingOrdinal.getValue(*task, nullptr));

  SmallSchedule noCalendar(at(2024, 1, 1), /*withCalendars=*/false);
  EXPECT_EQ(calendarOrdinal.getCell(*task, noCalendar.context).text, "2");
  // The task is stored in a schedule that has a default calendar, yet there is no working ordinal
  // here: the calendar is sought through the storepoint passed in, and this one has none.
  EXPECT_FALSE(workingOrdinal.getValue(*task, &noCalendar.storepoint));
  EXPECT_EQ(workingOrdinal.getCell(*task, noCalendar.context).text, "");

  // A default-constructed Instant stands for an unset project start. The column then gives a blank
  // cell, not a placeholder, even though the task itself has dates.
  s.schedule.setProjectStart(Instant());
  EXPECT_FALSE(calendarOrdinal.getValue(*task, &s.storepoint));
  EXPECT_EQ(calendarOrdinal.getCell(*task, s.context).text, "");
}

TEST(OrdinalColumns, PlaceholdersFollowTypeProgressAndSchedule) {
  SmallSchedule s(at(2024, 1, 1));
  Activity* hammock = s.add("H", at(2024, 1, 2), at(2024, 1, 5), Activity::Hammock);
  Activity* startFlag = s.add("SF", at(2024, 1, 2), at(2024, 1, 2), Activity::StartFlag);
  Activity* finishFlag = s.add("FF", at(2024, 1, 2), at(2024, 1, 2), Activity::FinishFlag);
  Activity* finishMilestone = s.add("FM", at(2024, 1, 3), at(2024, 1, 3), Activity::FinishMilestone);
  // Added without any period, unlike the activities made by add, so its current, early and late
  // dates are all unset.
  Activity* unscheduled = s.schedule.addActivity(Activity("U", BaseUnit::Days));
  Activity* started = s.add("S", at(2024, 1, 2), at(2024, 1, 5));
  started->markStarted(at(2024, 1, 2));

  struct Case {
    std::string name;
    const Activity* activity;
    std::string calendarColumn;  // its working twin shows the same placeholder
    std::string text;
    bool dimmed;
  };
  // Three outcomes are kept apart. "N/A" is for late dates of hammocks and flags, "Unscheduled"
  // for a date that applies but is not set, and a blank for a date that the type or the progress
  // rules out. The started task runs from the 2nd up to the 5th, so its last day is the 4th and
  // its early finish is 3 in both families, with no weekend in between.
  const std::vector<Case> cases = {
      {"hammock has no late start", hammock, "Late Start Calendar Ordinal", "N/A", true},
      {"hammock has no late finish", hammock, "Late Finish Calendar Ordinal", "N/A", true},
      {"start flag has no late dates", startFlag, "Late Start Calendar Ordinal", "N/A", true},
      {"finish flag has no late dates", finishFlag, "Late Finish Calendar Ordinal", "N/A", true},
      {"finish milestone has no current start", finishMilestone, "Current Start Calendar Ordinal", "", false},
      {"finish milestone has no early start", finishMilestone, "Early Start Calendar Ordinal", "", false},
      {"finish milestone has no late start", finishMilestone, "Late Start Calendar Ordinal", "", false},
      {"start flag has no current finish", startFlag, "Current Finish Calendar Ordinal", "", false},
      {"unscheduled early start", unscheduled, "Early Start Calendar Ordinal", "Unscheduled", true},
      {"unscheduled early finish", unscheduled, "Early Finish Calendar Ordinal", "Unscheduled", true},
      {"unscheduled late start", unscheduled, "Late Start Calendar Ordinal", "Unscheduled", true},
      {"unscheduled current start is no count", unscheduled, "Current Start Calendar Ordinal", "Unscheduled", true},
      {"unscheduled current finish is no count", unscheduled, "Current Finish Calendar Ordinal", "Unscheduled", true},
      {"unscheduled and unstarted has no actual start", unscheduled, "Actual Start Calendar Ordinal", "", false},
      {"started: no early start", started, "Early Start Calendar Ordinal", "", false},
      {"started: no late start", started, "Late Start Calendar Ordinal", "", false},
      {"started: early finish until finished", started, "Early Finish Calendar Ordinal", "3", false},
      {"started: no actual finish", started, "Actual Finish Calendar Ordinal", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string workingColumn = c.calendarColumn;
    // Each row must name a calendar column: the 8 is the length of "Calendar", and if that word
    // were missing, replace would throw on the failed find.
    workingColumn.replace(workingColumn.find("Calendar"), 8, "Working");
    for (const std::string& name : {c.calendarColumn, workingColumn}) {
      SCOPED_TRACE(name);
      const ColumnCell cell = columnNamed(name)->getCell(*c.activity, s.context);
      EXPECT_EQ(cell.text, c.text);
      EXPECT_EQ(cell.dimmed, c.dimmed);
      // A dimmed placeholder is right-aligned like a count but has no value behind it, so it can't
      // be mistaken for an ordinal.
      if (c.dimmed) {
        EXPECT_FALSE(cell.value);
        EXPECT_EQ(cell.alignment, schedule::HAlign::Right);
      }
    }
  }
}

TEST(OrdinalColumns, CalendarSummariesPickAmongTheMembersEachColumnAppliesTo) {
  columntest::ColumnTestProject p;
  // Planned like Design but not started: at the group's earliest start without being actual there.
  Activity plannedAtStart = *p.test;
  // Only the current period of the copy is moved. It is still unstarted, so it shares Design's
  // start on the 1st without having begun, which must take the "A" off the summary.
  plannedAtStart.setCurrentPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 6)));
  Activity unscheduled("U1", BaseUnit::Days);
  Activity inWeeks("W1", BaseUnit::Weeks);
  inWeeks.setCurrentPeriod(schedule::Period(at(2024, 1, 15), at(2024, 1, 16)));

  struct Case {
    std::string name;
    std::string column;
    std::vector<Activity*> group;
    std::string text;
  };
  // The members that count differ by column. Early start passes over A1010, which is in progress,
  // and gives 9 from A1030; late start includes it and gives 7, although A1010's own late start
  // cell is blank. An "A" needs every member at the chosen date to be actual there. Unscheduled
  // members are skipped wherever they stand, and a group with nothing left gives a blank and not
  // "Unscheduled".
  const std::vector<Case> cases = {
      {"earliest start, actual there", "Current Start Calendar Ordinal", p.rows(), "0A"},
      {"earliest start reached by a planned member too",
       "Current Start Calendar Ordinal",
       {p.design, &plannedAtStart},
       "0"},
      {"earliest start of one actual member", "Current Start Calendar Ordinal", {p.test, p.build}, "7A"},
      {"a finish milestone reaches the start with its finish", "Current Start Calendar Ordinal", {p.handover}, "22"},
      {"unit of the first member", "Current Start Calendar Ordinal", {&inWeeks, p.test}, "2"},
      {"latest finish", "Current Finish Calendar Ordinal", p.rows(), "22"},
      {"latest finish, actual there", "Current Finish Calendar Ordinal", {p.start, p.design}, "4A"},
      {"actual start of started members", "Actual Start Calendar Ordinal", {p.test, p.build}, "7"},
      {"no member started", "Actual Start Calendar Ordinal", {p.test, p.manual}, ""},
      {"actual finish of finished members", "Actual Finish Calendar Ordinal", {p.design, p.build}, "4"},
      {"early start of unstarted members only", "Early Start Calendar Ordinal", p.rows(), "9"},
      {"early finish of unfinished members only", "Early Finish Calendar Ordinal", p.rows(), "22"},
      {"every member finished", "Early Finish Calendar Ordinal", {p.start, p.design}, ""},
      {"late start of incomplete members", "Late Start Calendar Ordinal", p.rows(), "7"},
      {"late finish of incomplete members", "Late Finish Calendar Ordinal", p.rows(), "22"},
      {"an unscheduled member first", "Early Finish Calendar Ordinal", {&unscheduled, p.test}, "22"},
      {"an unscheduled member last", "Early Finish Calendar Ordinal", {p.test, &unscheduled}, "22"},
      {"only unscheduled members", "Early Start Calendar Ordinal", {&unscheduled}, ""},
      {"empty group", "Current Start Calendar Ordinal", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = columnNamed(c.column)->getSummaryCell(c.group, p.context);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.value.has_value(), !c.text.empty());
  }

  const ColumnCell weeks = schedule::CurrentStartCalendarOrdinalColumn().getSummaryCell({&inWeeks, p.test}, p.context);
  const auto* period = schedule::columnValueAs<RealBasePeriod>(weeks.value);
  ASSERT_NE(period, nullptr);
  // The first member plans in weeks, so the count is in weeks: the 15th is 14 days after the 1st,
  // which makes 2. The later member in days doesn't change the unit.
  EXPECT_EQ(period->unit, BaseUnit::Weeks);
  EXPECT_EQ(period->begin, at(2024, 1, 1));
  EXPECT_EQ(period->end, at(2024, 1, 15));
}

TEST(OrdinalColumns, WorkingSummariesAreAlwaysEmpty) {
  columntest::ColumnTestProject p;
  for (const auto& column : workingOrdinalColumns()) {
    SCOPED_TRACE(column->name());
    // The same rows give counts in the calendar summaries above, so a blank here comes from the
    // working family and not from missing dates.
    const ColumnCell cell = column->getSummaryCell(p.rows(), p.context);
    EXPECT_EQ(cell.text, "");
    EXPECT_FALSE(cell.value);
  }
}

TEST(OrdinalColumns, ComparisonsCountFromTheActivitysDateToItsCounterparts) {
  columntest::ColumnTestProject mine;
  columntest::ColumnTestProject theirs;
  // Their Test runs a week later, on a 7-day calendar.
  theirs.test->setCurrentPeriod(schedule::Period(at(2024, 1, 25), at(2024, 1, 31)));
  // Changing the default on one side makes the two schedules disagree about weekends, so the cases
  // can tell whose calendar a working comparison uses.
  theirs.schedule.setDefaultCalendar(theirs.schedule.getCalendarByName("7 Day"));
  // These two are never added to a schedule. They carry the id of Test and stand in as its
  // counterpart without dates and as a type without late dates.
  Activity unscheduled("A1020", BaseUnit::Days);
  Activity hammock("A1020", BaseUnit::Days);
  hammock.setType(Activity::Hammock);

  struct Case {
    std::string name;
    std::string column;
    const Activity* activity;
    Storepoint* storepoint;
    const Activity* counterpart;
    Storepoint* comparedStorepoint;
    std::string text;
    bool dimmed;
  };
  Storepoint* me = &mine.storepoint;
  Storepoint* them = &theirs.storepoint;
  // The sign follows the direction: from the 18th to the 25th is 7 calendar days, and the other
  // way round it is -7. Working days use the calendar of the activity and not of the counterpart,
  // so the same pair gives 5 on the 5-day calendar and -7 on the 7-day one. Only the current
  // period of their Test was moved, so the early starts still agree and give 0.
  const std::vector<Case> cases = {
      {"later counterpart, calendar days", "Current Start Calendar Ordinal", mine.test, me, theirs.test, them, "7",
       false},
      {"later counterpart, working days of my calendar", "Current Start Working Ordinal", mine.test, me, theirs.test,
       them, "5", false},
      {"earlier counterpart", "Current Start Calendar Ordinal", theirs.test, them, mine.test, me, "-7", false},
      {"working days of the activity's own calendar", "Current Start Working Ordinal", theirs.test, them, mine.test, me,
       "-7", false},
      {"finishes compare by their ends", "Current Finish Working Ordinal", mine.test, me, theirs.test, them, "5",
       false},
      {"same dates", "Early Start Calendar Ordinal", mine.test, me, theirs.test, them, "0", false},
      {"either started: no early start", "Early Start Calendar Ordinal", mine.test, me, mine.build, me, "", false},
      {"either unscheduled", "Early Start Working Ordinal", mine.test, me, &unscheduled, them, "Unscheduled", true},
      {"either without late dates", "Late Start Calendar Ordinal", mine.test, me, &hammock, them, "N/A", true},
      {"either not finished", "Actual Finish Calendar Ordinal", mine.design, me, mine.build, me, "", false},
      {"both started", "Actual Start Calendar Ordinal", mine.design, me, mine.build, me, "7", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = columnNamed(c.column)->getComparisonCell(*c.activity, c.storepoint, *c.counterpart,
                                                                     c.comparedStorepoint, mine.layout);
    EXPECT_EQ(cell.text, c.text);
    EXPECT_EQ(cell.dimmed, c.dimmed);
    // A difference of "0" still has a value; blanks and dimmed placeholders have none.
    EXPECT_EQ(cell.value.has_value(), !c.text.empty() && !c.dimmed);
  }

  const ColumnCell calendarCell =
      schedule::CurrentStartCalendarOrdinalColumn().getComparisonCell(*mine.test, me, *theirs.test, them, mine.layout);
  const auto* period = schedule::columnValueAs<RealBasePeriod>(calendarCell.value);
  ASSERT_NE(period, nullptr);
  // In a comparison the period begins at the activity's own date and ends at the counterpart's.
  // The project start, where an ordinary cell's period begins, plays no part.
  EXPECT_EQ(period->begin, at(2024, 1, 18));
  EXPECT_EQ(period->end, at(2024, 1, 25));
  const ColumnCell workingCell =
      schedule::CurrentStartWorkingOrdinalColumn().getComparisonCell(*mine.test, me, *theirs.test, them, mine.layout);
  ASSERT_NE(schedule::columnValueAs<BaseSpan>(workingCell.value), nullptr);
  EXPECT_EQ(*schedule::columnValueAs<BaseSpan>(workingCell.value), days(5));
}

TEST(OrdinalColumns, EditsPlaceTheDateTheOrdinalNames) {
  columntest::ColumnTestProject p;
  // The edits work on copies, as the editing commands do.
  const Activity unstarted = *p.test;  // Thursday 18th to Wednesday 24th, 4 days
  const Activity inProgress = *p.build;

  struct Case {
    std::string name;
    std::string column;
    const Activity* original;
    ColumnValue value;
    schedule::Period current;
    schedule::Period actual;
  };
  // Starting an activity leaves its actual finish unset, so the expected periods below borrow the
  // unset end from here.
  const schedule::Period noActual = unstarted.getActualPeriod();
  // Working day 0 is the project start, so days 0 to 14 fill three weeks and day 15 is Monday the
  // 22nd. A start lands at the beginning of its day and a finish at the end: day 18 is Thursday
  // the 25th, so the period ends at the 26th. With the 4 days of work kept, both edits give the
  // 22nd to the 26th. Calendar edits read just the end of the period, and for a finish that last
  // instant becomes the end just after it.
  const std::vector<Case> cases = {
      {"5 working days on: actual start the next Monday", "Actual Start Working Ordinal", &unstarted, days(5),
       unstarted.getCurrentPeriod(), schedule::Period(at(2024, 1, 8), noActual.end())},
      {"5 working days on: actual finish at the end of that Monday", "Actual Finish Working Ordinal", &inProgress,
       days(5), inProgress.getCurrentPeriod(), schedule::Period(at(2024, 1, 8), at(2024, 1, 9))},
      {"current start on the 15th working day, duration kept", "Current Start Working Ordinal", &unstarted, days(15),
       schedule::Period(at(2024, 1, 22), at(2024, 1, 26)), noActual},
      {"current finish at the end of the 18th working day", "Current Finish Working Ordinal", &unstarted, days(18),
       schedule::Period(at(2024, 1, 22), at(2024, 1, 26)), noActual},
      {"calendar ordinal: its end is the start", "Current Start Calendar Ordinal", &unstarted,
       RealBasePeriod(at(2024, 1, 1), at(2024, 1, 22), BaseUnit::Days),
       schedule::Period(at(2024, 1, 22), at(2024, 1, 26)), noActual},
      {"calendar ordinal: its end is the last instant of the finish", "Current Finish Calendar Ordinal", &unstarted,
       RealBasePeriod(at(2024, 1, 1), lastInstantBefore(at(2024, 1, 26)), BaseUnit::Days),
       schedule::Period(at(2024, 1, 22), at(2024, 1, 26)), noActual},
      {"calendar ordinal: begin and count play no part", "Actual Start Calendar Ordinal", &unstarted,
       RealBasePeriod(at(2030, 1, 1), at(2024, 1, 3), BaseUnit::Weeks), unstarted.getCurrentPeriod(),
       schedule::Period(at(2024, 1, 3), noActual.end())},
      {"calendar actual finish", "Actual Finish Calendar Ordinal", &inProgress,
       RealBasePeriod(at(2024, 1, 1), lastInstantBefore(at(2024, 1, 20)), BaseUnit::Days),
       inProgress.getCurrentPeriod(), schedule::Period(at(2024, 1, 8), at(2024, 1, 20))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity edited = *c.original;
    // setValue returns true when the edit was made. The refused edits in the next test return
    // false.
    EXPECT_TRUE(columnNamed(c.column)->setValue(edited, p.context, c.value));
    EXPECT_EQ(edited.getCurrentPeriod(), c.current);
    EXPECT_EQ(edited.getActualPeriod(), c.actual);
  }
}

TEST(OrdinalColumns, RefusedEditsChangeNothing) {
  columntest::ColumnTestProject p;
  const RealBasePeriod period(at(2024, 1, 1), at(2024, 1, 22), BaseUnit::Days);
  struct Case {
    std::string name;
    std::string column;
    std::optional<ColumnValue> value;
    std::string logged;  // a fragment of the ERROR line, or "" for none
  };
  // A read-only column, a missing value or a value of the other family's type is refused before
  // any date is worked out, and the row expects no message. A value of the right type that names
  // no usable date is refused with an error in the log.
  const std::vector<Case> cases = {
      {"early dates are read only", "Early Start Calendar Ordinal", ColumnValue(period), ""},
      {"late dates are read only", "Late Finish Working Ordinal", ColumnValue(days(3)), ""},
      {"no value", "Current Start Calendar Ordinal", std::nullopt, ""},
      {"a span for a calendar ordinal", "Current Start Calendar Ordinal", ColumnValue(days(3)), ""},
      {"a period for a working ordinal", "Actual Start Working Ordinal", ColumnValue(period), ""},
      {"an instant", "Actual Start Calendar Ordinal", ColumnValue(at(2024, 1, 3)), ""},
      {"an ordinal of no date", "Actual Start Calendar Ordinal",
       ColumnValue(RealBasePeriod(at(2024, 1, 1), Instant(), BaseUnit::Days)), "ordinal without a date"},
      {"an unset finish", "Actual Finish Calendar Ordinal",
       ColumnValue(RealBasePeriod(at(2024, 1, 1), Instant(), BaseUnit::Days)), "ordinal without a date"},
      {"a span of no unit", "Current Start Working Ordinal", ColumnValue(BaseSpan(2, BaseUnit(42))),
       "refused a working ordinal"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One finished, one in progress and one unstarted activity, so a refusal is checked in each
    // state of progress.
    for (Activity* original : {p.design, p.build, p.test}) {
      SCOPED_TRACE(original->getId());
      Activity edited = *original;
      // The capture is made anew for each edit, so a message from an earlier activity can't
      // satisfy the check for this one.
      LogCapture log;
      EXPECT_FALSE(columnNamed(c.column)->setValue(edited, p.context, c.value));
      expectDates(Dates(edited), Dates(*original));
      if (!c.logged.empty()) {
        EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
      }
    }
  }
}

TEST(OrdinalColumns, WorkingEditsWithoutACalendarAreRefused) {
  SmallSchedule s(at(2024, 1, 1), /*withCalendars=*/false);
  Activity* task = s.add("A", at(2024, 1, 3), at(2024, 1, 5));
  Activity edited = *task;
  LogCapture log;
  EXPECT_FALSE(schedule::ActualStartWorkingOrdinalColumn().setValue(edited, s.context, ColumnValue(days(1))));
  // The project start is set here, so it is the calendar that is lacking; the message covers both
  // causes.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "no project start or calendar"));
  EXPECT_FALSE(edited.isStarted());
}

// The editing commands edit copies; a copy keeps the stored activity's own
// calendar rather than falling back to the schedule's default.
TEST(OrdinalColumns, EditedCopiesKeepTheirActivitysCalendar) {
  SmallSchedule s(at(2024, 1, 1));
  Activity* task = s.add("A", at(2024, 1, 2), at(2024, 1, 4));
  // The two days matter to the last check, where moving the start has to place the finish from the
  // duration.
  task->setOriginalDuration(days(2));
  s.schedule.assignCalendar(task, s.calendarNamed("7 Day"));
  // Reads from a temporary copy and not from the stored task. The 2nd is ordinal 1 on either
  // calendar, so it is the edits below that tell the two calendars apart.
  EXPECT_EQ(schedule::CurrentStartWorkingOrdinalColumn().getCell(Activity(*task), s.context).text, "1");
  // Five working days on in every day of the week: Saturday the 6th, not Monday the 8th.
  Activity started = *task;
  EXPECT_TRUE(schedule::ActualStartWorkingOrdinalColumn().setValue(started, s.context, ColumnValue(days(5))));
  EXPECT_EQ(started.getActualStart(), at(2024, 1, 6));
  // The two days of work follow on the same calendar: Saturday and Sunday.
  Activity moved = *task;
  EXPECT_TRUE(schedule::CurrentStartWorkingOrdinalColumn().setValue(moved, s.context, ColumnValue(days(5))));
  EXPECT_EQ(moved.getCurrentPeriod(), schedule::Period(at(2024, 1, 6), at(2024, 1, 8)));
}

// A value read from a cell and given back leaves the activity as it was: for
// finishes too, since the cells hold last instants and the edits take them so.
TEST(OrdinalColumns, CopyingAValueBackChangesNothing) {
  columntest::ColumnTestProject p;
  const std::vector<std::string> editable = {
      "Current Finish Calendar Ordinal", "Actual Start Calendar Ordinal", "Actual Finish Calendar Ordinal",
      "Current Finish Working Ordinal",  "Actual Start Working Ordinal",  "Actual Finish Working Ordinal",
      "Current Start Calendar Ordinal",  "Current Start Working Ordinal",
  };
  for (const std::string& name : editable) {
    SCOPED_TRACE(name);
    const auto column = columnNamed(name);
    for (Activity* original : {p.design, p.test, p.manual}) {
      SCOPED_TRACE(original->getId());
      Activity copy = *original;
      // A current date must have a value here, or the copy below would pass without testing
      // anything. Actual dates may be blank, as Test and the manual activity have not started.
      ASSERT_TRUE(column->getCell(copy, p.context).value || name.find("Actual") != std::string::npos);
      // Source and target are the same activity, so false means that nothing changed. For a finish
      // this holds because the last instant read from the cell is turned back into the same end.
      EXPECT_FALSE(column->copyValue(copy, copy, p.context));
      expectDates(Dates(copy), Dates(*original));
    }
  }

  // Filled into another activity, a finish lands exactly where the source's is.
  for (const char* name : {"Current Finish Calendar Ordinal", "Current Finish Working Ordinal"}) {
    SCOPED_TRACE(name);
    Activity target = *p.manual;
    EXPECT_TRUE(columnNamed(name)->copyValue(*p.test, target, p.context));
    // Compares exact finishes: the end at the 24th is read as the last instant of the 23rd and
    // must come back as the 24th, not a day early or late.
    EXPECT_EQ(target.getCurrentFinish(), p.test->getCurrentFinish());
  }
  Activity finishedLater = *p.design;
  // The 20th is a Saturday, so the last day is Friday the 19th, working day 14. The end of that
  // day is the 20th again, so both families can give back the same finish.
  finishedLater.setActualPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 20)));
  for (const char* name : {"Actual Finish Calendar Ordinal", "Actual Finish Working Ordinal"}) {
    SCOPED_TRACE(name);
    Activity target = *p.build;
    EXPECT_TRUE(columnNamed(name)->copyValue(finishedLater, target, p.context));
    EXPECT_EQ(target.getActualFinish(), at(2024, 1, 20));
  }
}

TEST(OrdinalColumns, CalendarOrdinalsSortByDateWithUnsetDatesLast) {
  columntest::ColumnTestProject p;
  Activity unscheduled("U1", BaseUnit::Days);
  struct Case {
    std::string column;
    bool ascending;
    std::vector<std::string> ids;
  };
  // Early starts: M1000 and A1000 the 1st, A1010 the 8th, A1030 the 10th, A1020 the 18th, M1010 the 24th.
  // Current finishes (ends): M1000 the 1st, A1000 the 6th, A1030 the 13th, A1010 the 18th, A1020 and M1010 the 24th.
  const std::vector<Case> cases = {
      {"Early Start Calendar Ordinal", true, {"M1000", "A1000", "A1010", "A1030", "A1020", "M1010", "U1"}},
      {"Early Start Calendar Ordinal", false, {"U1", "M1010", "A1020", "A1030", "A1010", "A1000", "M1000"}},
      {"Current Finish Calendar Ordinal", true, {"M1000", "A1000", "A1030", "A1010", "A1020", "M1010", "U1"}},
      {"Current Finish Calendar Ordinal", false, {"U1", "M1010", "A1020", "A1010", "A1030", "A1000", "M1000"}},
      // Unstarted activities keep their order after the started ones.
      {"Actual Start Calendar Ordinal", true, {"M1000", "A1000", "A1010", "U1", "A1020", "M1010", "A1030"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column + (c.ascending ? " ascending" : " descending"));
    std::vector<Activity*> rows = p.rows();
    // Put in the middle of the rows, so the unscheduled activity reaches the end only if the sort
    // moves it there.
    rows.insert(rows.begin() + 2, &unscheduled);
    columnNamed(c.column)->sort(rows, c.ascending, p.context);
    EXPECT_EQ(idsOf(rows), c.ids);
  }
}

TEST(OrdinalColumns, WorkingOrdinalsSortByEachActivitysOwnCount) {
  SmallSchedule s(at(2024, 1, 1));
  // Saturday the 6th is working day 5 on the 7-day calendar, Monday the 8th
  // working day 5 on the 5-day one, Sunday the 7th day 6 on the 7-day one.
  Activity* monday = s.add("Y", at(2024, 1, 8), at(2024, 1, 9));
  Activity* sunday = s.add("Z", at(2024, 1, 7), at(2024, 1, 8));
  Activity* unscheduled = s.schedule.addActivity(Activity("U", BaseUnit::Days));
  Activity* saturday = s.add("X", at(2024, 1, 6), at(2024, 1, 7));
  // Friday the 29th is one working day before the project start, so its count is -1 and it must
  // sort ahead of the positive ones.
  Activity* early = s.add("E", at(2023, 12, 29), at(2024, 1, 2));
  s.schedule.assignCalendar(saturday, s.calendarNamed("7 Day"));
  s.schedule.assignCalendar(sunday, s.calendarNamed("7 Day"));
  const std::vector<Activity*> rows = {monday, sunday, unscheduled, saturday, early};

  struct Case {
    std::string column;
    bool ascending;
    std::vector<std::string> ids;
  };
  // Y and X both count 5, so they keep their row order, and Z with 6 follows, although by date Y
  // is the latest of the three. The calendar column sorts the same rows by date and puts Y after
  // Z. Early starts give the same order as current ones because add sets both periods alike.
  const std::vector<Case> cases = {
      {"Current Start Working Ordinal", true, {"E", "Y", "X", "Z", "U"}},
      {"Current Start Working Ordinal", false, {"U", "Z", "X", "Y", "E"}},
      {"Early Start Working Ordinal", true, {"E", "Y", "X", "Z", "U"}},
      {"Current Start Calendar Ordinal", true, {"E", "X", "Z", "Y", "U"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column + (c.ascending ? " ascending" : " descending"));
    // Each case sorts its own copy, as the order of ties depends on the order the rows start in.
    std::vector<Activity*> sorted = rows;
    columnNamed(c.column)->sort(sorted, c.ascending, s.context);
    EXPECT_EQ(idsOf(sorted), c.ids);
  }

  std::vector<Activity*> none;
  // An empty list has to pass through the sort and stay empty.
  schedule::CurrentStartWorkingOrdinalColumn().sort(none, true, s.context);
  EXPECT_TRUE(none.empty());
}
