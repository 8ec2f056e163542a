/*
 * Checks the predecessor, successor, task notes and blank columns through their cell texts,
 * values, flags, edits, summaries, comparisons and sorts. Activities come either from
 * DrivingNetwork, a scheduled four-task network in which one link alone fixes a start date, or
 * from the shared ColumnTestProject. A column gets its surroundings through the context passed to
 * each call, and the star after a driving relationship appears only when that context names a
 * storepoint. Dates must therefore be computed and context.storepoint set before a cell is read
 * for its star.
 */
#include "columns/blankcolumn.h"
#include "columns/relationshipcolumns.h"
#include "columns/tasknotescolumn.h"
#include "columns/variancecolumn.h"
#include "columntestproject.h"
#include "logcapture.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using scheduletest::at;
using scheduletest::days;

using columntest::holds;

using columntest::idsOf;

// The type is a plain integer, so a test can also pass a number that matches no Relationship
// constant, such as 7.
Relationship relationship(Activity* predecessor, Activity* successor, std::int32_t type, BaseSpan lag) {
  Relationship r(predecessor, successor);
  r.setType(type);
  r.setLag(lag);
  return r;
}

// X is driven only by B's start plus two working days: A finishes on Monday,
// C's finish less a day lies well before X's finish.
struct DrivingNetwork {
  Storepoint storepoint{"Drive", std::make_unique<ActivityManager>(BaseUnit::Days)};
  // Bound to the manager that storepoint owns. Members are initialised in declaration order, so
  // storepoint has to stay above this line.
  ActivityManager& schedule = *storepoint.activityManager;
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* c = nullptr;
  Activity* x = nullptr;
  ColumnContext context;

  DrivingNetwork() {
    for (const auto& calendar : makeDefaultCalendars()) schedule.addCalendar(calendar);
    // Durations and lags count working time, so a default calendar has to be in place before the
    // network is scheduled.
    schedule.setDefaultCalendar(schedule.getCalendars().front());
    schedule.setProjectStart(at(2024, 1, 1));
    a = schedule.addActivity(columntest::plannedTask("A", "A", 1));
    b = schedule.addActivity(columntest::plannedTask("B", "B", 5));
    c = schedule.addActivity(columntest::plannedTask("C", "C", 2));
    x = schedule.addActivity(columntest::plannedTask("X", "X", 3));
    // Each link sets its own bound on X. A ends on Monday 1 January, which would let X start on
    // Tuesday 2. B starts on Monday, and two days on is Wednesday 3, the latest bound and so the
    // driving one. C ends on Tuesday, and a day less asks only that X end by Monday or later.
    EXPECT_EQ(schedule.addRelationship(relationship(a, x, Relationship::FS, days(0)), true),
              RelationshipStatus::RelationshipAdded);
    EXPECT_EQ(schedule.addRelationship(relationship(b, x, Relationship::SS, days(2)), true),
              RelationshipStatus::RelationshipAdded);
    EXPECT_EQ(schedule.addRelationship(relationship(c, x, Relationship::FF, days(-1)), true),
              RelationshipStatus::RelationshipAdded);
    EXPECT_TRUE(schedule.schedule(at(2024, 1, 1), ScheduleOptions(), [](auto, auto, const auto&) {}));
    context.storepoint = &storepoint;
  }
};

TEST(PredecessorsColumn, ShowsTypeLagAndDrivingMarkInListOrder) {
  DrivingNetwork network;
  // The star expected below makes sense only if B's link really sets X's start, so the test stops
  // here when the dates come out differently.
  ASSERT_EQ(network.x->getEarlyStart(), at(2024, 1, 3));
  schedule::PredecessorsColumn column;
  const ColumnCell cell = column.getCell(*network.x, network.context);
  // Each entry is the other activity's id, the type letters, a signed lag and the star. A lag of
  // zero is left out, so A shows as AFS and not AFS+0d.
  EXPECT_EQ(cell.text, "AFS, BSS+2d*, CFF-1d");
  EXPECT_EQ(cell.alignment, HAlign::Left);
  ASSERT_TRUE(cell.value.has_value());
  EXPECT_EQ(std::get<RelationshipList>(*cell.value), network.x->getPredecessors());
}

TEST(PredecessorsColumn, LeavesOutTheDrivingMarkWithoutCalendars) {
  DrivingNetwork network;
  LogCapture log;
  // An empty context has no storepoint to take calendars from. The same three entries must still
  // appear, without the star and without an error in the log.
  EXPECT_EQ(schedule::PredecessorsColumn().getCell(*network.x, ColumnContext{}).text, "AFS, BSS+2d, CFF-1d");
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
}

TEST(SuccessorsColumn, NamesTheSuccessorsWithTheirDrivingMark) {
  DrivingNetwork network;
  schedule::SuccessorsColumn column;
  // Seen from the other end, the entry names X instead of B, but type, lag and star are those of
  // the same relationship. X has no successors and gives an empty text.
  EXPECT_EQ(column.getCell(*network.b, network.context).text, "XSS+2d*");
  EXPECT_EQ(column.getCell(*network.c, network.context).text, "XFF-1d");
  EXPECT_EQ(column.getCell(*network.x, network.context).text, "");
}

TEST(PredecessorsColumn, CellsOfTheTestProject) {
  columntest::ColumnTestProject p;
  schedule::PredecessorsColumn predecessors;
  schedule::SuccessorsColumn successors;
  struct Case {
    const char* name;
    // Held by reference so that getCell reaches the derived column. The two columns are declared
    // before the table and outlive it.
    const schedule::Column& column;
    const Activity* activity;
    std::string text;
  };
  const Case cases[] = {
      {"milestone without predecessors", predecessors, p.start, ""},
      {"test is driven by the build", predecessors, p.test, "A1010FS*"},
      {"finish milestone, finish to finish", predecessors, p.handover, "A1020FF*"},
      {"manual floats after the design", predecessors, p.manual, "A1000FS"},
      {"design starts two", successors, p.design, "A1010FS, A1030FS"},
      {"handover ends the network", successors, p.handover, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.column.getCell(*c.activity, p.context).text, c.text);
  }
}

TEST(PredecessorsColumn, LagShowsAsDaysWhateverItsUnitAndUnknownTypesAddNoLetters) {
  Activity other("P9", BaseUnit::Days);
  Activity activity("S1", BaseUnit::Days);
  // The relationships go straight onto a free-standing activity, with no manager in between. That
  // makes room for a type and lag units that a scheduled network need not accept.
  activity.addPredecessorRelationship(relationship(&other, &activity, Relationship::SF, BaseSpan(3, BaseUnit::Hours)));
  activity.addPredecessorRelationship(relationship(&other, &activity, 7, BaseSpan(-2, BaseUnit::Weeks)));
  activity.addPredecessorRelationship(relationship(&other, &activity, Relationship::None, days(0)));
  columntest::ColumnTestProject p;
  LogCapture log;
  // Repainted over and over: an unknown type must not log each time.
  EXPECT_EQ(schedule::PredecessorsColumn().getCell(activity, p.context).text, "P9SF+3d, P9-2d, P9");
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
}

TEST(PredecessorsColumn, TakesNoValuesAndKeepsTheOrder) {
  columntest::ColumnTestProject p;
  const std::vector<std::shared_ptr<schedule::Column>> columns = {std::make_shared<schedule::PredecessorsColumn>(),
                                                                  std::make_shared<schedule::SuccessorsColumn>()};
  for (const auto& column : columns) {
    SCOPED_TRACE(column->name());
    EXPECT_EQ(column->getFlags(), 0);
    // The value comes from the same column's own cell, so the refusal below is not down to a value
    // of a foreign kind.
    const std::optional<ColumnValue> value = column->getCell(*p.build, p.context).value;
    EXPECT_FALSE(column->setValue(*p.test, p.context, value));
    EXPECT_EQ(column->getSummaryCell(p.rows(), p.context).text, "");
    EXPECT_EQ(column->getComparisonCell(*p.build, &p.storepoint, *p.build, &p.storepoint, p.layout).text, "");
    // Deliberately neither in project order nor in id order: a sort that moved anything by id or
    // by position would show.
    std::vector<Activity*> rows = {p.test, p.start, p.manual, p.build};
    column->sort(rows, true, p.context);
    EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "M1000", "A1030", "A1010"}));
  }
  EXPECT_EQ(std::string(columns[0]->name()), "Predecessors");
  EXPECT_EQ(std::string(columns[1]->name()), "Successors");
}

TEST(TaskNotesColumn, EditsStoreTheTextAsGivenAndReportOnlyChanges) {
  columntest::ColumnTestProject p;
  schedule::TaskNotesColumn column;
  // One copy passes through the whole table, so each row starts from the notes the row before it
  // left. The second row expects no change only because the first has already stored that text.
  Activity copy = *p.build;
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool changed;
    std::string notes;
  };
  const Case cases[] = {
      {"new notes keep blanks and line breaks", ColumnValue(std::string(" Waiting for\npermits \n")), true,
       " Waiting for\npermits \n"},
      {"the same notes again", ColumnValue(std::string(" Waiting for\npermits \n")), false, " Waiting for\npermits \n"},
      {"a value of another kind", ColumnValue(days(3)), false, " Waiting for\npermits \n"},
      {"no value", std::nullopt, false, " Waiting for\npermits \n"},
      {"cleared", ColumnValue(std::string()), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The result tells whether the notes changed, not whether the value was acceptable: storing
    // equal text gives false, just as a duration or a missing value does.
    EXPECT_EQ(column.setValue(copy, p.context, c.value), c.changed);
    EXPECT_EQ(copy.getNotes(), c.notes);
    const ColumnCell cell = column.getCell(copy, p.context);
    EXPECT_EQ(cell.text, c.notes);
    EXPECT_TRUE(holds(cell.value, c.notes));
    EXPECT_EQ(cell.alignment, HAlign::Left);
  }
}

TEST(TaskNotesColumn, FillCopiesTheNotes) {
  columntest::ColumnTestProject p;
  schedule::TaskNotesColumn column;
  p.design->setNotes("Signed off");
  // The source comes first and the target second: Design's notes land on Manual.
  EXPECT_TRUE(column.copyValue(*p.design, *p.manual, p.context));
  EXPECT_EQ(p.manual->getNotes(), "Signed off");
  EXPECT_EQ(column.getFlags(), schedule::Column::Editable | schedule::Column::Sortable);
  EXPECT_EQ(column.getValue(*p.manual, &p.storepoint), std::optional<std::string>("Signed off"));
}

TEST(TaskNotesColumn, SortsByBytesWithPrefixesFirstAndReversesTiesWhenDescending) {
  columntest::ColumnTestProject p;
  p.start->setNotes("b");
  p.design->setNotes("B");
  p.build->setNotes("b");
  p.test->setNotes("");
  p.handover->setNotes("ba");
  p.manual->setNotes("\xC3\xA9");  // a byte above 0x7F sorts after every ASCII text
  schedule::TaskNotesColumn column;

  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  // An empty text comes first, then B (0x42) before b (0x62), then b before ba. M1000 and A1010
  // both hold b and keep their row order. The bytes must compare as unsigned: as a signed char
  // 0xC3 would be -61 and put A1030 at the front.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1020", "A1000", "M1000", "A1010", "M1010", "A1030"}));

  rows = p.rows();
  column.sort(rows, false, p.context);
  // The exact mirror of the ascending result, ties included: A1010 now precedes M1000. A stable
  // sort with only the comparison turned round would leave those two as they were.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1030", "M1010", "A1010", "M1000", "A1000", "A1020"}));
}

TEST(BlankColumn, ShowsNothingAndChangesNothing) {
  columntest::ColumnTestProject p;
  schedule::BlankColumn column;
  EXPECT_EQ(std::string(column.name()), "Blank");
  EXPECT_EQ(column.getFlags(), 0);
  for (const Activity* activity : p.rows()) {
    SCOPED_TRACE(activity->getId());
    const ColumnCell cell = column.getCell(*activity, p.context);
    EXPECT_EQ(cell.text, "");
    EXPECT_FALSE(cell.value.has_value());
  }
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  EXPECT_FALSE(column.setValue(*p.build, p.context, ColumnValue(std::string("x"))));
  std::vector<Activity*> rows = {p.manual, p.start, p.build};
  // Even a descending sort leaves the rows alone. Treating them as equal and reversing the ties,
  // as the notes column does, would turn this list round.
  column.sort(rows, false, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1030", "M1000", "A1010"}));

  // Both columns without a value: the copy-cells command may pair them.
  const auto variance = std::make_shared<schedule::VarianceColumn>(std::make_shared<schedule::BlankColumn>(), true);
  EXPECT_TRUE(column.isSameValueType(variance));
  EXPECT_FALSE(column.isSameValueType(std::make_shared<schedule::TaskNotesColumn>()));
  // A null column is a valid question with the answer no.
  EXPECT_FALSE(column.isSameValueType(nullptr));
  EXPECT_NE(column.clone().get(), nullptr);
  // The clone is a temporary that dies with this statement, so its name is copied into a string
  // while it still exists.
  EXPECT_EQ(std::string(column.clone()->name()), "Blank");
}

}  // namespace
