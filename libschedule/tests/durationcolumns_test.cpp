/*
 * Tests the schedule columns that show durations and floats: their single cells, group summaries,
 * comparisons with a counterpart, edits and sorting. Expected cells are checked through three
 * helpers, for a value, an empty cell and "N/A". Tests draw their activities from the shared test
 * project, from a GroupSchedule that places tasks on a real calendar, or from standalone
 * activities where no calendar is needed. Summaries depend on dates and calendars, so their
 * expected numbers are working days that can be counted by hand from Monday 1 January 2024. Edits
 * are made on a copy of an activity, which is then inspected or stored back into the schedule.
 */
#include "columns/durationcolumns.h"

#include "activitymanager.h"
#include "calendar.h"
#include "columns/percentcolumns.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

using ColumnPtr = std::shared_ptr<schedule::Column>;

// Pairs a column with the label it should report; the label also names the column in failure
// traces and lets tests pick out columns to skip.
struct NamedColumn {
  const char* name;
  ColumnPtr column;
};

// The order matters: tests address these columns by index, and the expected texts of the project
// table follow it. Index 2, the actual duration, is the one that stays at 0 for planned work.
std::vector<NamedColumn> durationColumns() {
  return {{"Original Duration", std::make_shared<schedule::OriginalDurationColumn>()},
          {"Duration At Completion", std::make_shared<schedule::DurationAtCompletionColumn>()},
          {"Actual Duration", std::make_shared<schedule::ActualDurationColumn>()},
          {"Remaining Duration", std::make_shared<schedule::RemainingDurationColumn>()}};
}

std::vector<NamedColumn> floatColumns() {
  return {{"Free Float", std::make_shared<schedule::FreeFloatColumn>()},
          {"Total Float", std::make_shared<schedule::TotalFloatColumn>()},
          {"Path Float", std::make_shared<schedule::PathFloatColumn>()}};
}

// Durations take indexes 0 to 3 and floats 4 to 6, so index 5 is Total Float. Adding or moving a
// column means adapting the tables that rely on these positions.
std::vector<NamedColumn> allColumns() {
  auto columns = durationColumns();
  for (auto& c : floatColumns()) columns.push_back(c);
  return columns;
}

using columntest::idsOf;

// A value cell: the count as text, the span as value, right aligned.
void expectValueCell(const ColumnCell& cell, std::int32_t count, BaseUnit unit = BaseUnit::Days) {
  EXPECT_EQ(cell.text, std::to_string(count));
  // ASSERT leaves this helper at once, so the next line does not read an empty optional. The
  // calling test still goes on with its remaining checks.
  ASSERT_TRUE(cell.value.has_value());
  EXPECT_EQ(std::get<BaseSpan>(*cell.value), BaseSpan(count, unit));
  EXPECT_FALSE(cell.dimmed);
  EXPECT_EQ(cell.alignment, HAlign::Right);
}

// Empty differs from a count of zero: a zero has the text "0" and carries a value, while this cell
// has neither. The alignment is left unchecked.
void expectEmptyCell(const ColumnCell& cell) {
  EXPECT_EQ(cell.text, "");
  EXPECT_FALSE(cell.value.has_value());
  EXPECT_FALSE(cell.dimmed);
}

// The dimmed text is what tells this from an empty cell. No value is attached, even though the
// column's getValue may still return a span for the same activity.
void expectNotApplicableCell(const ColumnCell& cell) {
  EXPECT_EQ(cell.text, "N/A");
  EXPECT_FALSE(cell.value.has_value());
  EXPECT_TRUE(cell.dimmed);
  EXPECT_EQ(cell.alignment, HAlign::Right);
}

// A schedule on the 5-day calendar (the default) for groups built case by case.
struct GroupSchedule {
  // Must stay declared before the reference below, which is initialized from it. The context also
  // points at this member, so a GroupSchedule is used in place as a local and not copied.
  Storepoint storepoint{"Groups", std::make_unique<ActivityManager>(BaseUnit::Days)};
  ActivityManager& schedule = *storepoint.activityManager;
  ColumnContext context;

  GroupSchedule() {
    for (const auto& calendar : makeDefaultCalendars()) schedule.addCalendar(calendar);
    // The calendars have to be added first, because the default is taken from the front of the
    // schedule's own list.
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    context.storepoint = &storepoint;
  }

  // A stored, unstarted task of `length` working days from `start` (a finish
  // milestone for 0), with its total and path float.
  Activity* task(const std::string& id, const Instant& start, int length, int totalFloat = 0, int pathFloat = 0) {
    Activity a(id, BaseUnit::Days);
    if (length == 0) a.setType(Activity::FinishMilestone);
    // The finish is an exclusive bound, the midnight after the last working day: 3 days from
    // Monday 1 January end at 00:00 on 4 January. A length of 5 from the same Monday ends on
    // Saturday the 6th.
    const Instant finish = schedule.getDefaultCalendar()->getFinishFromStart(start, days(length));
    a.setCurrentPeriod(schedule::Period(start, finish));
    a.setOriginalDuration(days(length));
    a.setDurationAtCompletion(days(length));
    a.setRemainingDuration(days(length));
    a.setTotalFloat(days(totalFloat));
    a.setPathFloat(days(pathFloat));
    // The local activity ends with this call, so tests hold the pointer to the stored one. Later
    // edits are made on a copy and handed to setActivity, after which this pointer shows the new
    // state.
    return schedule.addActivity(a);
  }
};

TEST(DurationColumns, NamesFlagsAndValueType) {
  using enum schedule::Column::Flag;
  struct Case {
    NamedColumn column;
    int flags;
  };
  const auto columns = allColumns();
  // Original Duration and Remaining Duration are the two that can be edited; the other five differ
  // from them by that flag alone.
  const Case cases[] = {{columns[0], Editable | Variance | Sortable},
                        {columns[1], Variance | Sortable},
                        {columns[2], Variance | Sortable},
                        {columns[3], Editable | Variance | Sortable},
                        {columns[4], Variance | Sortable},
                        {columns[5], Variance | Sortable},
                        {columns[6], Variance | Sortable}};
  // Serves as the counterexample: a percent must not count as the same value type as a span.
  const ColumnPtr percent = std::make_shared<schedule::PhysicalPercentCompleteColumn>();
  columntest::ColumnTestProject project;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column.name);
    EXPECT_STREQ(c.column.column->name(), c.column.name);
    EXPECT_EQ(c.column.column->getFlags(), c.flags);
    EXPECT_TRUE(c.column.column->isSameValueType(columns[5].column));
    EXPECT_FALSE(c.column.column->isSameValueType(percent));
    EXPECT_FALSE(c.column.column->isSameValueType(nullptr));
    // The clone has to be a separate object that still behaves alike, so its name, flags and the
    // text it gives for Build are compared, not just its address.
    const ColumnPtr clone = c.column.column->clone();
    EXPECT_NE(clone, c.column.column);
    EXPECT_STREQ(clone->name(), c.column.name);
    EXPECT_EQ(clone->getFlags(), c.flags);
    EXPECT_EQ(clone->getCell(*project.build, project.context).text,
              c.column.column->getCell(*project.build, project.context).text);
  }
}

// The project's table (see columntestproject.h): "" for an empty cell.
TEST(DurationColumns, CellsOfTheTestProject) {
  columntest::ColumnTestProject project;
  struct Case {
    const char* name;
    Activity* activity;
    std::array<const char*, 7> texts;  // OD, DAC, actual, remaining, free, total, path float
  };
  // In each row the actual and remaining durations add up to the duration at completion. For Build
  // that is 2 + 6 = 8, while its original duration remains 10. The last three texts are the
  // floats, which complete activities leave empty.
  const Case cases[] = {
      {"complete milestone: zero durations, no float", project.start, {"0", "0", "0", "0", "", "", ""}},
      {"complete task: no remaining work, no float", project.design, {"5", "5", "5", "0", "", "", ""}},
      {"task in progress: two days done by the data date", project.build, {"10", "8", "2", "6", "0", "0", "0"}},
      {"unstarted task: nothing done yet", project.test, {"4", "4", "0", "4", "0", "0", "0"}},
      {"unstarted milestone", project.handover, {"0", "0", "0", "0", "0", "0", "0"}},
  };
  const auto columns = allColumns();
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      SCOPED_TRACE(std::string(c.name) + ", " + columns[i].name);
      const ColumnCell cell = columns[i].column->getCell(*c.activity, project.context);
      const std::string expected = c.texts[i];
      // An empty expected text stands for a cell without a value, and std::stoi would throw on it,
      // so the row moves on to its next column here.
      if (expected.empty()) {
        expectEmptyCell(cell);
        continue;
      }
      expectValueCell(cell, std::stoi(expected));
      // getValue is what the cell shows.
      const auto typed = std::dynamic_pointer_cast<schedule::TypedColumn<BaseSpan>>(columns[i].column);
      ASSERT_TRUE(typed);
      EXPECT_EQ(typed->getValue(*c.activity, &project.storepoint), std::get<BaseSpan>(*cell.value));
    }
  }
}

// Floats are the ones the backward pass stored; off the critical path they differ.
TEST(FloatColumns, CellsShowTheStoredFloats) {
  columntest::ColumnTestProject project;
  Activity& manual = *project.manual;
  // Guards the arithmetic below: with a positive total float, one less is still not negative.
  ASSERT_GT(manual.getTotalFloat().count, 0);
  // Three neighbouring numbers make a mixed-up column visible: if the total float were 4, the
  // cells would have to show 3, 4 and 5.
  manual.setFreeFloat(days(manual.getTotalFloat().count - 1));
  manual.setPathFloat(days(manual.getTotalFloat().count + 1));
  expectValueCell(schedule::FreeFloatColumn().getCell(manual, project.context), manual.getTotalFloat().count - 1);
  expectValueCell(schedule::TotalFloatColumn().getCell(manual, project.context), manual.getTotalFloat().count);
  expectValueCell(schedule::PathFloatColumn().getCell(manual, project.context), manual.getTotalFloat().count + 1);
}

// Being finished is decided first and empties the cell for any of these types. Among unfinished
// activities, flags and hammocks get "N/A", while tasks and milestones show their number.
TEST(FloatColumns, FlagsAndHammocksShowNotApplicableUnlessFinished) {
  struct Case {
    const char* name;
    Activity::Type type;
    bool started;
    bool finished;
    enum { Empty, NotApplicable, Value } expected;
  };
  const Case cases[] = {
      {"unfinished start flag", Activity::StartFlag, false, false, Case::NotApplicable},
      {"unfinished finish flag", Activity::FinishFlag, false, false, Case::NotApplicable},
      {"hammock in progress", Activity::Hammock, true, false, Case::NotApplicable},
      {"finished flag", Activity::FinishFlag, true, true, Case::Empty},
      {"finished hammock", Activity::Hammock, true, true, Case::Empty},
      {"finished task", Activity::Task, true, true, Case::Empty},
      {"task in progress", Activity::Task, true, false, Case::Value},
      {"unstarted milestone", Activity::FinishMilestone, false, false, Case::Value},
  };
  for (const Case& c : cases) {
    Activity activity("A1", BaseUnit::Days);
    activity.setType(c.type);
    activity.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 10)));
    if (c.started) activity.markStarted(at(2024, 1, 8));
    if (c.finished) activity.markFinished(at(2024, 1, 10));
    // A negative float is used because it can't be mistaken for an unset zero, and because the
    // cell must show it as it is, without raising it to 0.
    activity.setFreeFloat(days(-2));
    activity.setTotalFloat(days(-2));
    activity.setPathFloat(days(-2));
    for (const auto& column : floatColumns()) {
      SCOPED_TRACE(std::string(c.name) + ", " + column.name);
      const ColumnCell cell = column.column->getCell(activity, ColumnContext{});
      switch (c.expected) {
        case Case::Empty:
          expectEmptyCell(cell);
          break;
        case Case::NotApplicable:
          expectNotApplicableCell(cell);
          break;
        case Case::Value:
          expectValueCell(cell, -2);
          break;
      }
      // The value is there whatever the cell shows.
      const auto typed = std::dynamic_pointer_cast<schedule::TypedColumn<BaseSpan>>(column.column);
      // Code that needs the number can read it without a storepoint, and gets -2 even where the
      // cell is empty or says "N/A".
      EXPECT_EQ(typed->getValue(activity, nullptr), days(-2));
    }
  }
}

// A summary is the number of working days covered by at least one member, not the sum of the
// members' durations. Gaps between members are not counted either.
TEST(DurationColumns, SummariesCountOverlappingWorkOnce) {
  struct Member {
    int startDay;  // of January 2024; the 1st is a Monday
    int length;
  };
  struct Case {
    const char* name;
    std::vector<Member> members;
    int expected;
  };
  // In the fourth row the first member works on 1, 2 and 3 January and the second on Friday 5 and
  // Monday 8, which makes 5 with Thursday and the weekend left out. In the sixth, 3 and 4 January
  // lie within 1 to 12 January, so the answer stays 10.
  const Case cases[] = {
      {"one task shows its own duration", {{2, 4}}, 4},
      {"two tasks in the same week", {{1, 5}, {1, 5}}, 5},
      {"the same tasks a week apart", {{1, 5}, {8, 5}}, 10},
      {"Monday to Wednesday and Friday to Monday", {{1, 3}, {5, 2}}, 5},
      {"the second member starts earlier than the first", {{15, 2}, {1, 3}}, 5},
      {"a task inside another", {{1, 10}, {3, 2}}, 10},
      {"milestones add nothing", {{3, 0}, {1, 2}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupSchedule group;
    std::vector<Activity*> members;
    // The ids come from the size before the insertion, so the members are A0, A1 and so on,
    // without duplicates in the schedule.
    for (const Member& m : c.members)
      members.push_back(group.task("A" + std::to_string(members.size()), at(2024, 1, m.startDay), m.length));
    // Planned tasks: original, at completion and remaining durations agree.
    for (const auto& column : {durationColumns()[0], durationColumns()[1], durationColumns()[3]}) {
      SCOPED_TRACE(column.name);
      expectValueCell(column.column->getSummaryCell(members, group.context), c.expected);
    }
    // No work done still gives a value cell, since the group has members.
    expectValueCell(schedule::ActualDurationColumn().getSummaryCell(members, group.context), 0);
  }
}

// Actual durations are counted from the current start, remaining durations back
// from the current finish.
TEST(DurationColumns, SummariesOfTheTestProject) {
  columntest::ColumnTestProject project;
  // Manual is left out, so the expected numbers depend on the five activities whose dates are
  // given below.
  const std::vector<Activity*> rows{project.start, project.design, project.build, project.test, project.handover};
  struct Case {
    NamedColumn column;
    int expected;
    const char* why;
  };
  const auto columns = durationColumns();
  // The first two rows reach 17 in different ways. By original duration, Build runs to the 19th
  // and covers Test's first two days, so Test adds just 22 and 23 January. By duration at
  // completion, Build ends on the 17th and all four days of Test count: 5 + 8 + 4.
  const Case cases[] = {
      // Design 1-5 Jan, Build 8-19, Test 18-23: 5 + 10 + 2 working days.
      {columns[0], 17, "original durations from the current starts"},
      // Build measured at its current dates (8 days: 8-17 Jan), Test 18-23.
      {columns[1], 17, "durations at completion from the current starts"},
      // Design 1-5 Jan and Build's two days 8-9 Jan.
      {columns[2], 7, "actual durations from the current starts"},
      // Build 10-17 Jan, Test 18-23.
      {columns[3], 10, "remaining durations back from the current finishes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    expectValueCell(c.column.column->getSummaryCell(rows, project.context), c.expected);
  }
}

// Two in-progress tasks with the same current start: the windows tell the
// columns apart.
TEST(DurationColumns, ActualWindowsStartAtTheCurrentStartAndRemainingOnesEndAtTheFinish) {
  GroupSchedule group;
  Activity* early = group.task("A1", at(2024, 1, 1), 3);  // current dates 1-3 Jan
  Activity* late = group.task("A2", at(2024, 1, 1), 10);  // current dates 1-12 Jan
  struct Progress {
    Activity* member;
    Instant actualStart;
    int remaining;
  };
  // The planned dates are kept while progress is added. A2's actual start on the 3rd differs from
  // its current start on the 1st, which is what makes the choice of window visible.
  for (const Progress& p : {Progress{early, at(2024, 1, 1), 1}, Progress{late, at(2024, 1, 3), 2}}) {
    Activity edited(*p.member);
    edited.markStarted(p.actualStart);
    edited.setActualDuration(days(2));
    edited.setRemainingDuration(days(p.remaining));
    // Stores the edited copy; the summaries below read it through the pointers obtained earlier.
    group.schedule.setActivity(edited);
  }
  // Actual: 1-2 Jan for both, although A2 started on the 3rd.
  expectValueCell(schedule::ActualDurationColumn().getSummaryCell({early, late}, group.context), 2);
  // Remaining: 3 Jan for A1, 11-12 Jan for A2.
  expectValueCell(schedule::RemainingDurationColumn().getSummaryCell({early, late}, group.context), 3);
}

// An empty group gives an empty cell, not 0, in all seven columns. Free Float has no summary at
// all, so it stays empty even for a group of one activity that has a float.
TEST(DurationColumns, EmptyGroupsAndFreeFloatHaveEmptySummaries) {
  columntest::ColumnTestProject project;
  for (const auto& column : allColumns()) {
    SCOPED_TRACE(column.name);
    expectEmptyCell(column.column->getSummaryCell({}, project.context));
  }
  expectEmptyCell(schedule::FreeFloatColumn().getSummaryCell(project.rows(), project.context));
  expectEmptyCell(schedule::FreeFloatColumn().getSummaryCell({project.manual}, project.context));
}

// A member that can't be placed in time adds nothing and must not spoil the others' result. When
// no member can be placed, the summary is 0, unlike the empty cell of a group without members.
TEST(DurationColumns, MembersWithoutDatesOrCalendarAreLeftOut) {
  GroupSchedule group;
  Activity* planned = group.task("A1", at(2024, 1, 1), 5, 3, 3);
  Activity* unscheduled = group.schedule.addActivity(Activity("A2", BaseUnit::Days));
  ASSERT_TRUE(unscheduled->getCurrentStart().is_not_a_date_time());
  for (const auto& column : allColumns()) {
    // These two would not give the expected 3 or 5: Free Float has an empty summary, and no actual
    // work has been done on the planned task.
    if (std::string(column.name) == "Free Float" || std::string(column.name) == "Actual Duration") continue;
    SCOPED_TRACE(column.name);
    // The unscheduled member comes first on purpose of the check: a summary that took its dates or
    // calendar from the first member would fail. The planned task works 1 to 5 January and its
    // float covers the 8th, 9th and 10th.
    expectValueCell(column.column->getSummaryCell({unscheduled, planned}, group.context),
                    std::string(column.name).find("Float") != std::string::npos ? 3 : 5);
    expectValueCell(column.column->getSummaryCell({unscheduled}, group.context), 0);
  }
  // Without a storepoint there is no calendar to count on.
  expectValueCell(schedule::OriginalDurationColumn().getSummaryCell({planned}, ColumnContext{}), 0);
}

TEST(DurationColumns, SummariesCountOnEachMembersCalendar) {
  GroupSchedule group;
  // Friday to the next Friday: 5 working days on the 5-day calendar, 7 on the 7-day one.
  Activity* fiveDay = group.task("A1", at(2024, 1, 5), 2);
  Activity* sevenDay = group.task("A2", at(2024, 1, 5), 2);
  Activity edited(*sevenDay);
  const auto calendar = group.schedule.getCalendarByName("7 Day");
  ASSERT_TRUE(group.schedule.assignCalendar(sevenDay, calendar));
  // The period ends at midnight on the 12th, so it holds the seven days from 5 to 11 January,
  // weekend included.
  edited.setCurrentPeriod(schedule::Period(at(2024, 1, 5), at(2024, 1, 12)));
  edited.setOriginalDuration(days(7));
  group.schedule.setActivity(edited);
  // Friday and Monday on the 5-day calendar; Friday to Thursday on the 7-day one.
  expectValueCell(schedule::OriginalDurationColumn().getSummaryCell({fiveDay}, group.context), 2);
  expectValueCell(schedule::OriginalDurationColumn().getSummaryCell({sevenDay}, group.context), 7);
  // Friday 5 and Monday 8 January are already among the seven days of the other member, so the
  // result is 7 and not 9.
  expectValueCell(schedule::OriginalDurationColumn().getSummaryCell({fiveDay, sevenDay}, group.context), 7);
}

// Days and hours can't be added into one count, so the summary has to give up quietly: an empty
// cell and a warning, but no exception.
TEST(DurationColumns, MixedBaseUnitsGiveAnEmptySummaryAndOneWarning) {
  GroupSchedule group;
  Activity* inDays = group.task("A1", at(2024, 1, 1), 5, 2, 2);
  Activity inHours("H1", BaseUnit::Hours);
  inHours.setCurrentPeriod(schedule::Period(at(2024, 1, 1, 8), at(2024, 1, 1, 12)));
  inHours.setOriginalDuration(BaseSpan(4, BaseUnit::Hours));
  Activity* hours = group.schedule.addActivity(inHours);
  for (const auto& column : allColumns()) {
    // Its summary is empty for groups with a single unit too, so it would show nothing about
    // mixing.
    if (std::string(column.name) == "Free Float") continue;
    SCOPED_TRACE(column.name);
    // A new capture for each column keeps the count of exactly one warning from including those of
    // the columns before it.
    LogCapture log;
    ColumnCell cell;
    EXPECT_NO_THROW(cell = column.column->getSummaryCell({inDays, hours}, group.context));
    expectEmptyCell(cell);
    EXPECT_EQ(log.count(google::GLOG_WARNING, "no summary for a group mixing base units (days and hours)"), 1);
  }
}

// The summary is the number of working days from the end of the group's last work to the farthest
// point any member's float reaches, and 0 if no float goes beyond that work.
TEST(FloatColumns, SummariesCountTheFloatReachingBeyondTheGroupsWork) {
  struct Member {
    int startDay;  // of January 2024; the 1st is a Monday
    int length;
    int totalFloat;
  };
  struct Case {
    const char* name;
    std::vector<Member> members;
    int expected;
  };
  // In the fifth row the first member works 1 to 5 January and its six days of float reach Monday
  // the 15th. The second works on the 8th and 9th, so the 10th, 11th, 12th and 15th remain: 4. In
  // the fourth row, float up to the 5th ends with the other member's work, which leaves 0.
  const Case cases[] = {
      {"one task shows its own float", {{1, 3, 4}}, 4},
      {"float over a weekend counts working days", {{3, 3, 2}}, 2},
      {"a milestone's float", {{10, 0, 3}}, 3},
      {"the later finish decides", {{1, 3, 2}, {1, 5, 0}}, 0},
      {"float reaching past a later member's work", {{1, 5, 6}, {8, 2, 0}}, 4},
      {"the longer reach of two", {{1, 2, 1}, {1, 2, 4}}, 4},
      {"negative float", {{1, 5, -2}}, 0},
      {"zero float", {{1, 5, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GroupSchedule group;
    std::vector<Activity*> members;
    // Total and path float get the same number, so one expected value serves both columns.
    for (const Member& m : c.members)
      members.push_back(group.task("A" + std::to_string(members.size()), at(2024, 1, m.startDay), m.length,
                                   m.totalFloat, m.totalFloat));
    expectValueCell(schedule::TotalFloatColumn().getSummaryCell(members, group.context), c.expected);
    expectValueCell(schedule::PathFloatColumn().getSummaryCell(members, group.context), c.expected);
  }
}

TEST(FloatColumns, SummariesOfTheTestProject) {
  columntest::ColumnTestProject project;
  const schedule::TotalFloatColumn total;
  const schedule::PathFloatColumn path;
  const std::int32_t manualFloat = project.manual->getTotalFloat().count;
  // With no float on Manual, the checks below could not tell a kept float from a lost one.
  ASSERT_GT(manualFloat, 0);
  // Manual's float ends with Test's work, the last of the project.
  expectValueCell(total.getSummaryCell(project.rows(), project.context), 0);
  expectValueCell(path.getSummaryCell(project.rows(), project.context), 0);
  // Alone, or with the finished Design before it, Manual keeps its float.
  expectValueCell(total.getSummaryCell({project.manual}, project.context), manualFloat);
  expectValueCell(total.getSummaryCell({project.design, project.manual}, project.context), manualFloat);
  // The members are given in the opposite order here, which must not change the result.
  expectValueCell(path.getSummaryCell({project.manual, project.design}, project.context), manualFloat);
  // Finished activities show no float, whatever they last had: neither does their group.
  for (Activity* finished : {project.start, project.design}) finished->setPathFloat(days(30));
  // Both activities now hold a path float of 30 days, so an empty summary comes from their being
  // finished and not from a missing number.
  expectEmptyCell(path.getSummaryCell({project.start}, project.context));
  expectEmptyCell(path.getSummaryCell({project.start, project.design}, project.context));
}

// Which members lend their float follows the rules for single cells: finished activities and
// hammocks don't. Their work still sets the point from which the float of the others is counted.
TEST(FloatColumns, OnlyFloatsTheCellsShowReachBeyondTheWork) {
  GroupSchedule group;
  // The three floats are all different, so a wrong result tells whose float was taken: 20 for the
  // finished task, 10 for the hammock, 2 for the open task.
  Activity* finished = group.task("A1", at(2024, 1, 1), 3, 20, 20);
  Activity* open = group.task("A2", at(2024, 1, 1), 3, 2, 2);
  Activity* hammock = group.task("A3", at(2024, 1, 1), 3, 10, 10);
  Activity edited(*finished);
  edited.markFinished(at(2024, 1, 4));
  group.schedule.setActivity(edited);
  edited = *hammock;
  edited.setType(Activity::Hammock);
  group.schedule.setActivity(edited);
  // Confirms that the edit has reached the stored activity behind the pointer; otherwise the 20
  // days would count and the checks below would mean nothing.
  ASSERT_TRUE(finished->isComplete());
  for (const ColumnPtr& column : {ColumnPtr(std::make_shared<schedule::TotalFloatColumn>()),
                                  ColumnPtr(std::make_shared<schedule::PathFloatColumn>())}) {
    SCOPED_TRACE(column->name());
    expectValueCell(column->getSummaryCell({finished, hammock, open}, group.context), 2);
    // Without the open task there is no float to show, which gives an empty cell and not 0.
    expectEmptyCell(column->getSummaryCell({finished, hammock}, group.context));
    // A hammock's work still counts: A2's float ends within it.
    Activity longHammock(*hammock);
    // The work now covers 1 to 12 January, ten working days. A2's float ends on the 5th, well
    // inside it, so nothing reaches beyond. The copy is not stored, so the next column starts from
    // the short hammock again.
    longHammock.setCurrentPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 13)));
    longHammock.setDurationAtCompletion(days(10));
    expectValueCell(column->getSummaryCell({&longHammock, open}, group.context), 0);
  }
}

// The sign is mine minus theirs: 5 against 7 gives -2, so a negative number means the activity has
// the shorter duration or the smaller float. No storepoint is needed on either side.
TEST(DurationColumns, ComparisonsSubtractTheCounterpartsCount) {
  struct Case {
    const char* name;
    int mine;
    int theirs;
    const char* text;
  };
  const Case cases[] = {
      {"shorter than the counterpart", 5, 7, "-2"},
      {"longer", 7, 5, "2"},
      {"equal", 4, 4, "0"},
  };
  for (const Case& c : cases) {
    Activity mine("A1", BaseUnit::Days);
    Activity theirs("A1", BaseUnit::Days);
    mine.setOriginalDuration(days(c.mine));
    theirs.setOriginalDuration(days(c.theirs));
    mine.setTotalFloat(days(c.mine));
    theirs.setTotalFloat(days(c.theirs));
    for (const ColumnPtr& column : {ColumnPtr(std::make_shared<schedule::OriginalDurationColumn>()),
                                    ColumnPtr(std::make_shared<schedule::TotalFloatColumn>())}) {
      SCOPED_TRACE(std::string(c.name) + ", " + column->name());
      const ColumnCell cell =
          column->getComparisonCell(mine, nullptr, theirs, nullptr, schedule::Layout("L", schedule::newUuid()));
      EXPECT_EQ(cell.text, c.text);
      expectValueCell(cell, c.mine - c.theirs);
    }
  }
}

TEST(FloatColumns, ComparisonCells) {
  const schedule::Layout layout("L", schedule::newUuid());
  // The activity is finished before its float is set, so finished cases hold a number as well and
  // an empty cell has to come from the column's rule.
  const auto make = [](Activity::Type type, bool finished, int totalFloat) {
    Activity a("A1", BaseUnit::Days);
    a.setType(type);
    a.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 10)));
    if (finished) a.markFinished(at(2024, 1, 10));
    a.setTotalFloat(days(totalFloat));
    return a;
  };
  struct Case {
    const char* name;
    Activity mine;
    Activity theirs;
    enum { Empty, NotApplicable, Value } expected;
  };
  // Two finished sides come first and give an empty cell, even for flags. Otherwise a flag or
  // hammock on either side gives "N/A", also when the flag itself is finished, as in the sixth
  // row. What remains is subtracted: 3 - 1 = 2.
  const Case cases[] = {
      {"both finished", make(Activity::Task, true, 3), make(Activity::Task, true, 1), Case::Empty},
      {"both finished flags", make(Activity::StartFlag, true, 3), make(Activity::StartFlag, true, 1), Case::Empty},
      {"only the activity finished", make(Activity::Task, true, 3), make(Activity::Task, false, 1), Case::Value},
      {"only the counterpart finished", make(Activity::Task, false, 3), make(Activity::Task, true, 1), Case::Value},
      {"a hammock", make(Activity::Hammock, false, 3), make(Activity::Task, false, 1), Case::NotApplicable},
      {"a flag counterpart", make(Activity::Task, false, 3), make(Activity::FinishFlag, true, 1), Case::NotApplicable},
      {"two tasks", make(Activity::Task, false, 3), make(Activity::Task, false, 1), Case::Value},
  };
  const schedule::TotalFloatColumn column;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ColumnCell cell = column.getComparisonCell(c.mine, nullptr, c.theirs, nullptr, layout);
    switch (c.expected) {
      case Case::Empty:
        expectEmptyCell(cell);
        break;
      case Case::NotApplicable:
        expectNotApplicableCell(cell);
        break;
      case Case::Value:
        expectValueCell(cell, 2);
        break;
    }
  }
}

// The counts 3 and 24 could be subtracted, but -21 would have no meaning across units, so the cell
// stays empty. The second check does the same for total floats that were left as they are in a new
// activity.
TEST(DurationColumns, SpansOfDifferentUnitsAreNotCompared) {
  Activity inDays("A1", BaseUnit::Days);
  Activity inHours("A1", BaseUnit::Hours);
  inDays.setOriginalDuration(days(3));
  inHours.setOriginalDuration(BaseSpan(24, BaseUnit::Hours));
  const schedule::Layout layout("L", schedule::newUuid());
  expectEmptyCell(schedule::OriginalDurationColumn().getComparisonCell(inDays, nullptr, inHours, nullptr, layout));
  expectEmptyCell(schedule::TotalFloatColumn().getComparisonCell(inDays, nullptr, inHours, nullptr, layout));
}

// Changing the original duration of an unstarted task keeps its start, moves its finish along the
// calendar and sets the remaining duration to the same number. A refused or equal value returns
// false and leaves all of them alone.
TEST(DurationColumns, OriginalDurationEdits) {
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool changed;
    int originalAfter;
    Instant finishAfter;  // midnight after the last working day, counted from Thursday 18 January
    const char* logged;   // an ERROR fragment, or ""
  };
  // Four days end on Tuesday 23 January; six on Thursday 25; two on Friday 19.
  const Case cases[] = {
      {"a longer duration", ColumnValue(days(6)), true, 6, at(2024, 1, 26), ""},
      {"a shorter duration", ColumnValue(days(2)), true, 2, at(2024, 1, 20), ""},
      {"the same duration", ColumnValue(days(4)), false, 4, at(2024, 1, 24), ""},
      {"a negative duration", ColumnValue(days(-1)), false, 4, at(2024, 1, 24), "negative original duration"},
      {"a duration in hours", ColumnValue(BaseSpan(6, BaseUnit::Hours)), false, 4, at(2024, 1, 24),
       "Original Duration in hours"},
      {"a percent", ColumnValue(percent_t(0.5)), false, 4, at(2024, 1, 24), ""},
      {"no value", std::nullopt, false, 4, at(2024, 1, 24), ""},
  };
  const schedule::OriginalDurationColumn column;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columntest::ColumnTestProject project;
    // The edit works on the activity it is given, here a copy, so the project's own Test is not
    // the one being changed.
    Activity edited(*project.test);  // 4 days from Thursday 18 January
    LogCapture log;
    EXPECT_EQ(column.setValue(edited, project.context, c.value), c.changed);
    EXPECT_EQ(edited.getOriginalDuration(), days(c.originalAfter));
    EXPECT_EQ(edited.getCurrentStart(), at(2024, 1, 18));
    EXPECT_EQ(edited.getCurrentFinish(), c.finishAfter);
    EXPECT_EQ(edited.getRemainingDuration(), days(c.originalAfter));
    // A log text is looked for only where the row names one; an empty fragment does not assert
    // that nothing was logged.
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    }
  }
}

// Edits that can't be carried out must return false and leave the old duration. The last step
// shows the same column accepting a valid copy.
TEST(DurationColumns, OriginalDurationEditsThatChangeNothing) {
  columntest::ColumnTestProject project;
  const schedule::OriginalDurationColumn column;
  // A milestone keeps its zero duration.
  Activity milestone(*project.handover);
  EXPECT_FALSE(column.setValue(milestone, project.context, ColumnValue(days(3))));
  EXPECT_EQ(milestone.getOriginalDuration(), days(0));
  // Without a storepoint there is no calendar to place the finish with.
  Activity task(*project.test);
  LogCapture log;
  EXPECT_FALSE(column.setValue(task, ColumnContext{}, ColumnValue(days(6))));
  EXPECT_EQ(task.getOriginalDuration(), days(4));
  // The fill command: Design's five days given to Test.
  EXPECT_TRUE(column.copyValue(*project.design, task, project.context));
  // The task still had its four days after the refused edit, so the 5 comes from the copy.
  EXPECT_EQ(task.getOriginalDuration(), days(5));
}

TEST(DurationColumns, RemainingDurationEdits) {
  struct Case {
    const char* name;
    // A function picks the activity because the project is created anew for each case; the table
    // exists before any of those projects and can't hold pointers into them.
    Activity* (*activityOf)(columntest::ColumnTestProject&);
    std::optional<ColumnValue> value;
    bool changed;
    int remainingAfter;
    bool finishedAfter;
    const char* logged;
  };
  const auto build = [](columntest::ColumnTestProject& p) { return p.build; };
  const auto design = [](columntest::ColumnTestProject& p) { return p.design; };
  // Build starts with 6 days remaining and Design with 0. Setting 0 is more than a number, since
  // it finishes the task, while a task that is already finished can't be given work again. The
  // text "3" is refused and not converted.
  const Case cases[] = {
      {"less work left", build, ColumnValue(days(3)), true, 3, false, ""},
      {"more work left", build, ColumnValue(days(9)), true, 9, false, ""},
      {"no work left finishes the task", build, ColumnValue(days(0)), true, 0, true, ""},
      {"the same remaining duration", build, ColumnValue(days(6)), false, 6, false, ""},
      {"a negative span is refused", build, ColumnValue(days(-2)), false, 6, false, "negative remaining duration"},
      {"a span in hours is refused", build, ColumnValue(BaseSpan(3, BaseUnit::Hours)), false, 6, false,
       "Remaining Duration in hours"},
      {"a finished task keeps no work left", design, ColumnValue(days(2)), false, 0, true, ""},
      {"another kind of value", build, ColumnValue(std::string("3")), false, 6, false, ""},
  };
  const schedule::RemainingDurationColumn column;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    columntest::ColumnTestProject project;
    Activity edited(*c.activityOf(project));
    LogCapture log;
    EXPECT_EQ(column.setValue(edited, project.context, c.value), c.changed);
    EXPECT_EQ(edited.getRemainingDuration(), days(c.remainingAfter));
    EXPECT_EQ(edited.isFinished(), c.finishedAfter);
    if (*c.logged != '\0') {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    }
  }
}

TEST(DurationColumns, ReadOnlyColumnsTakeNoValue) {
  columntest::ColumnTestProject project;
  for (const auto& column : allColumns()) {
    const std::string name = column.name;
    if (name == "Original Duration" || name == "Remaining Duration") continue;
    SCOPED_TRACE(name);
    // Build shows 8, 2 and 0 in the columns tested here, so a 1 written by mistake would change
    // the text.
    Activity edited(*project.build);
    EXPECT_FALSE(column.column->setValue(edited, project.context, ColumnValue(days(1))));
    EXPECT_FALSE(column.column->copyValue(*project.manual, edited, project.context));
    EXPECT_EQ(column.column->getCell(edited, project.context).text,
              column.column->getCell(*project.build, project.context).text);
  }
}

// Ascending order keeps ties in the order they came in; descending is its exact reverse, so ties
// are reversed too.
TEST(DurationColumns, SortByCountWithTiesReversedWhenDescending) {
  std::vector<Activity> activities;
  // Sorted, these are -1 for A3, 2 for A0 and A2, then 5 for A1 and A4. H5, added below with a
  // count of 3, falls between the two pairs.
  const int floats[] = {2, 5, 2, -1, 5};
  for (int i = 0; i < 5; ++i) {
    activities.emplace_back("A" + std::to_string(i), BaseUnit::Days);
    activities.back().setTotalFloat(days(floats[i]));
    // One more than the float gives the same order, so both columns expect the same ids, and it
    // keeps the smallest duration at 0 instead of -1.
    activities.back().setOriginalDuration(days(floats[i] + 1));
  }
  // Counts alone decide, whatever the unit.
  activities.emplace_back("H5", BaseUnit::Hours);
  activities.back().setTotalFloat(BaseSpan(3, BaseUnit::Hours));
  activities.back().setOriginalDuration(BaseSpan(4, BaseUnit::Hours));
  std::vector<Activity*> original;
  // Pointers are taken after the last insertion, because a growing vector moves its elements and
  // would leave earlier pointers dangling.
  for (Activity& a : activities) original.push_back(&a);

  struct Case {
    const char* name;
    ColumnPtr column;
    bool ascending;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"total float ascending",
       std::make_shared<schedule::TotalFloatColumn>(),
       true,
       {"A3", "A0", "A2", "H5", "A1", "A4"}},
      {"total float descending",
       std::make_shared<schedule::TotalFloatColumn>(),
       false,
       {"A4", "A1", "H5", "A2", "A0", "A3"}},
      {"original duration descending",
       std::make_shared<schedule::OriginalDurationColumn>(),
       false,
       {"A4", "A1", "H5", "A2", "A0", "A3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sorting rearranges the vector it is given, so each case starts from a copy in the original
    // order; otherwise the ties would depend on the case before.
    std::vector<Activity*> rows = original;
    c.column->sort(rows, c.ascending, ColumnContext{});
    EXPECT_EQ(idsOf(rows), c.expected);
  }
}

TEST(DurationColumns, SortTheTestProjectByRemainingDuration) {
  columntest::ColumnTestProject project;
  std::vector<Activity*> rows = project.rows();
  schedule::RemainingDurationColumn().sort(rows, true, project.context);
  // Start, Design and Handover have no work remaining and share the first places at 0. Test with 4
  // days comes before Build with 6, which is last.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"M1000", "A1000", "M1010", "A1030", "A1020", "A1010"}));
}

}  // namespace
