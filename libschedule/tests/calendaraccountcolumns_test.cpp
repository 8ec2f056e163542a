// The calendar and cost-account columns against the column test project.
#include "calendar.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columntestproject.h"
#include "costaccount.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace schedule;

namespace {

using columntest::idsOf;

// Pins what two editable columns show, return, sort by and accept as edits. A test that needs a
// schedule builds its own, arranges calendars or accounts on it and then asks the column through
// the project's context, so nothing carries over between tests. Calendar edits change the stored
// activity even when the column is handed a copy, while cost-account edits change the activity
// object handed in, and a copy has to go back through setActivity. The lookup helper here reports
// a missing calendar as a non-fatal failure, so its caller carries on with a null pointer.
std::shared_ptr<Calendar> calendarNamed(const ActivityManager& schedule, const std::string& name) {
  auto calendar = schedule.getCalendarByName(name);
  EXPECT_TRUE(calendar) << name;
  return calendar;
}

// ---- Calendar ----

TEST(CalendarColumn, NameFlagsAndValueType) {
  const auto column = std::make_shared<schedule::CalendarColumn>();
  EXPECT_STREQ(column->name(), "Calendar");
  EXPECT_EQ(column->getFlags(), Column::Editable | Column::Sortable);
  EXPECT_STREQ(column->clone()->name(), "Calendar");
  EXPECT_TRUE(column->isSameValueType(column->clone()));
  // The negative half matters as much: a check that merely recognised any column would pass the
  // clone above and fail here.
  EXPECT_FALSE(column->isSameValueType(std::make_shared<schedule::CostAccountColumn>()));
}

// The four activities cover the two ways to end up on a calendar. Design and handover have no
// assignment and fall back to the default, which the text marks. Build and test are assigned
// explicitly, so their text is the bare name, even though test's calendar is the default one.
TEST(CalendarColumn, CellsNameTheCalendarAndMarkTheDefault) {
  columntest::ColumnTestProject p;
  const auto sixDay = calendarNamed(p.schedule, "6 Day");
  const auto fiveDay = calendarNamed(p.schedule, "5 Day");
  ASSERT_TRUE(p.schedule.assignCalendar(p.build, sixDay));
  // Assigned explicitly, the default calendar is the activity's own.
  ASSERT_TRUE(p.schedule.assignCalendar(p.test, fiveDay));
  struct Case {
    const Activity* activity;
    std::string text;
    std::shared_ptr<Calendar> calendar;
  };
  const std::vector<Case> cases{
      {p.design, "Default (5 Day)", fiveDay},
      {p.handover, "Default (5 Day)", fiveDay},
      {p.build, "6 Day", sixDay},
      {p.test, "5 Day", fiveDay},
  };
  const schedule::CalendarColumn column;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activity->getId());
    const ColumnCell cell = column.getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.text);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(cell.value.has_value());
    // The position of the calendar pointer among the alternatives of ColumnValue. Inserting or
    // reordering alternatives before it changes this number, and the cost-account test below
    // expects 11 for its own type.
    EXPECT_EQ(cell.value->index(), 10u);
    EXPECT_EQ(std::get<std::shared_ptr<Calendar>>(*cell.value), c.calendar);
    EXPECT_EQ(cell.alignment, HAlign::Left);
    EXPECT_FALSE(cell.dimmed);
    // The raw value carries no trace of the default marking: design and test give the same pointer
    // although their texts differ.
    EXPECT_EQ(column.getValue(*c.activity, &p.storepoint), c.calendar);
  }
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  // Even an activity compared with itself on one storepoint gives no value, so the result does not
  // hinge on a difference being found.
  EXPECT_FALSE(column.getComparisonCell(*p.build, &p.storepoint, *p.build, &p.storepoint, p.layout).value);
}

// With no calendar at all there is no default to fall back to. The cell then has to be wholly
// empty, not a "Default" marking around a missing name, and the value has to be absent, not a null
// pointer.
TEST(CalendarColumn, AScheduleWithoutCalendarsGivesEmptyCells) {
  Storepoint bare("Bare", std::make_unique<ActivityManager>(schedule::BaseUnit::Days));
  Activity* task = bare.activityManager->addActivity(Activity("A1", schedule::BaseUnit::Days));
  const schedule::ColumnContext context{&bare, nullptr, {}};
  const schedule::CalendarColumn column;
  EXPECT_EQ(column.getCell(*task, context).text, "");
  EXPECT_FALSE(column.getCell(*task, context).value.has_value());
  EXPECT_FALSE(column.getValue(*task, &bare).has_value());
}

// Runs the edits as a table. Each case hands the column a copy, but the text is checked on the
// stored activity, which shows that the assignment reaches the schedule without a setActivity
// call.
TEST(CalendarColumn, EditsAssignTheCalendarToTheStoredActivity) {
  columntest::ColumnTestProject p;
  const schedule::CalendarColumn column;
  const auto sixDay = calendarNamed(p.schedule, "6 Day");
  const auto fiveDay = calendarNamed(p.schedule, "5 Day");
  // Shares its name with a calendar of the schedule but is another object, so the refusal expected
  // below shows that a matching name is not enough.
  const auto foreign = std::make_shared<Calendar>("6 Day");
  // Never added to the schedule; used after the table for an activity the schedule does not know.
  Activity stranger("Z1", schedule::BaseUnit::Days);
  struct Case {
    const char* name;
    Activity edited;
    std::optional<ColumnValue> value;
    bool changed;
    const char* loggedFragment;
    std::string textAfter;  // of the stored activity
  };
  // The cases run in order on one schedule.
  std::vector<Case> cases{
      {"a copy gets another calendar", Activity(*p.build), toColumnValue(sixDay), true, nullptr, "6 Day"},
      {"the calendar it has", Activity(*p.build), toColumnValue(sixDay), false, nullptr, "6 Day"},
      {"the default, explicitly", Activity(*p.test), toColumnValue(fiveDay), true, nullptr, "5 Day"},
      {"no value", Activity(*p.manual), std::nullopt, false, nullptr, "Default (5 Day)"},
      {"another alternative", Activity(*p.manual), toColumnValue(std::string("6 Day")), false, nullptr,
       "Default (5 Day)"},
      {"a null calendar", Activity(*p.manual), toColumnValue(std::shared_ptr<Calendar>()), false, "null calendar",
       "Default (5 Day)"},
      {"a calendar of another schedule", Activity(*p.manual), toColumnValue(foreign), false,
       "is not a calendar of storepoint", "Default (5 Day)"},
  };
  // The copies were taken when the table was built, before any edit ran. The second copy of build
  // therefore predates the first case, and its "unchanged" result depends on what that first edit
  // left in the schedule.
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(column.setValue(c.edited, p.context, c.value), c.changed);
    // A copy keeps the uuid of its original, which is how the stored activity is found again. The
    // result is dereferenced unchecked, so a case may only use activities of this schedule.
    const Activity* stored = *p.schedule.getActivityByUuid(c.edited.getUuid());
    EXPECT_EQ(column.getCell(*stored, p.context).text, c.textAfter);
    // A null fragment means the log is not examined; it does not assert that nothing was logged.
    if (c.loggedFragment != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.loggedFragment));
    }
  }

  LogCapture log;
  EXPECT_FALSE(column.setValue(stranger, p.context, toColumnValue(sixDay)));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "has no such activity"));
  // The refused edit must not leave an assignment behind for the unknown activity either.
  EXPECT_TRUE(p.schedule.usesDefaultCalendar(&stranger));
}

// Gives five activities explicit calendars and leaves start on the default, so that the order can
// come only from names. By first byte, '5' (0x35) precedes '6' (0x36), then 'Z' (0x5A), then 'n'
// (0x6E).
TEST(CalendarColumn, SortsByCalendarNameByteWise) {
  columntest::ColumnTestProject p;
  for (const char* name : {"night", "Zulu", "6"}) p.schedule.addCalendar(std::make_shared<Calendar>(name));
  // These results are not checked here; a failed assignment would show as a row in the wrong place
  // below.
  p.schedule.assignCalendar(p.build, calendarNamed(p.schedule, "night"));
  p.schedule.assignCalendar(p.test, calendarNamed(p.schedule, "Zulu"));
  p.schedule.assignCalendar(p.manual, calendarNamed(p.schedule, "6"));
  p.schedule.assignCalendar(p.design, calendarNamed(p.schedule, "6 Day"));
  // An explicit "5 Day" ties with the default's: the marking plays no part.
  p.schedule.assignCalendar(p.handover, calendarNamed(p.schedule, "5 Day"));
  const schedule::CalendarColumn column;
  // "5 Day" x2, "6" (a prefix first), "6 Day", "Zulu", "night" (lower case after capitals).
  std::vector<Activity*> rows = p.rows();
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"M1000", "M1010", "A1030", "A1000", "A1020", "A1010"}));
  rows = p.rows();
  column.sort(rows, false, p.context);
  // The exact mirror of the ascending order, ties included: M1010 now precedes M1000. A stable
  // sort with just the comparison flipped would leave that pair in the same relative order both
  // times.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "A1020", "A1000", "A1030", "M1010", "M1000"}));
}

// ---- Cost account ----

// The column test project charged to a tree of accounts:
//
//   Project          M1000, M1010
//     Civil          A1000, A1020
//     Electrical     A1010
//       Cabling      A1030
struct AccountProject : columntest::ColumnTestProject {
  // The accounts take the address of the base's schedule, which exists by now because a base is
  // constructed before the members of the derived struct.
  std::shared_ptr<CostAccount> root = std::make_shared<CostAccount>("Project", &schedule);
  std::shared_ptr<CostAccount> civil = std::make_shared<CostAccount>("Civil", &schedule);
  std::shared_ptr<CostAccount> electrical = std::make_shared<CostAccount>("Electrical", &schedule);
  std::shared_ptr<CostAccount> cabling = std::make_shared<CostAccount>("Cabling", &schedule);

  // Links the tree, makes it the schedule's tree and then charges the six activities. The checks
  // are EXPECT because gtest's ASSERT macros return from the function and cannot be used in a
  // constructor.
  AccountProject() {
    root->addChild(civil);
    root->addChild(electrical);
    electrical->addChild(cabling);
    EXPECT_TRUE(schedule.setRootCostAccount(root));
    charge(start, root);
    charge(handover, root);
    charge(design, civil);
    charge(test, civil);
    charge(build, electrical);
    charge(manual, cabling);
  }

  // Edits a copy and writes it back instead of touching the stored activity, so that the accounts'
  // own lists follow. The activity pointers of the project stay usable afterwards.
  void charge(const Activity* activity, const std::shared_ptr<CostAccount>& account) {
    Activity edited(*activity);
    edited.setCostAccount(account);
    EXPECT_TRUE(schedule.setActivity(edited));
  }
};

TEST(CostAccountColumn, NameFlagsAndValueType) {
  const auto column = std::make_shared<schedule::CostAccountColumn>();
  EXPECT_STREQ(column->name(), "Cost Account");
  EXPECT_EQ(column->getFlags(), Column::Editable | Column::Sortable);
  EXPECT_STREQ(column->clone()->name(), "Cost Account");
  EXPECT_TRUE(column->isSameValueType(column->clone()));
}

TEST(CostAccountColumn, CellsNameTheAccount) {
  AccountProject p;
  struct Case {
    const Activity* activity;
    std::shared_ptr<CostAccount> account;
  };
  const std::vector<Case> cases{
      {p.start, p.root},
      {p.design, p.civil},
      {p.build, p.electrical},
      {p.manual, p.cabling},
  };
  const schedule::CostAccountColumn column;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.activity->getId());
    const ColumnCell cell = column.getCell(*c.activity, p.context);
    EXPECT_EQ(cell.text, c.account->getName());
    ASSERT_TRUE(cell.value.has_value());
    // The cost-account pointer's position in ColumnValue, directly after the calendar's 10.
    EXPECT_EQ(cell.value->index(), 11u);
    EXPECT_EQ(std::get<std::shared_ptr<CostAccount>>(*cell.value), c.account);
    EXPECT_EQ(cell.alignment, HAlign::Left);
    EXPECT_EQ(column.getValue(*c.activity, &p.storepoint), c.account);
  }
  EXPECT_EQ(column.getSummaryCell(p.rows(), p.context).text, "");
  // Build and design sit on different accounts, Electrical and Civil, and still no comparison
  // value comes back.
  EXPECT_FALSE(column.getComparisonCell(*p.build, &p.storepoint, *p.design, &p.storepoint, p.layout).value);
}

TEST(CostAccountColumn, AnAccountThatCannotBeFoundGivesAnEmptyCell) {
  AccountProject p;
  const schedule::CostAccountColumn column;
  Activity orphan(*p.design);
  // A fresh uuid matches no account in the tree. The copy is never written back, so the schedule
  // itself stays intact.
  orphan.setCostAccountUuid(schedule::newUuid());
  EXPECT_EQ(column.getCell(orphan, p.context).text, "");
  EXPECT_FALSE(column.getValue(orphan, &p.storepoint).has_value());

  // The column test project itself has no tree at all.
  columntest::ColumnTestProject bare;
  EXPECT_EQ(column.getCell(*bare.design, bare.context).text, "");
  EXPECT_FALSE(column.getCell(*bare.design, bare.context).value.has_value());
}

// One column object serves the whole test, so anything it remembered from an earlier read would
// show up as a stale name after one of the changes.
TEST(CostAccountColumn, CellsFollowChangesOfTheTree) {
  AccountProject p;
  const schedule::CostAccountColumn column;
  ASSERT_EQ(column.getCell(*p.manual, p.context).text, "Cabling");

  // Moved to another parent.
  p.electrical->children.clear();
  // Changes the child lists directly instead of through addChild, so the column cannot count on
  // being told. The fixture's own pointer keeps the account alive between the two steps.
  p.civil->children.push_back(p.cabling);
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "Cabling");
  EXPECT_EQ(column.getCell(*p.build, p.context).text, "Electrical");

  // Children reordered and one put in front of the others.
  std::swap(p.root->children[0], p.root->children[1]);
  // The root's children go from Civil, Electrical to Mechanical, Electrical, Civil. Civil moves
  // from index 0 to 2, so a lookup by remembered position would name the wrong account.
  p.root->children.insert(p.root->children.begin(), std::make_shared<CostAccount>("Mechanical", &p.schedule));
  EXPECT_EQ(column.getCell(*p.design, p.context).text, "Civil");
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "Cabling");

  // Renamed, then removed.
  p.cabling->setName("Wiring");
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "Wiring");
  // Called on the root although the account now sits under Civil, so the removal has to reach
  // below the direct children.
  ASSERT_TRUE(p.root->removeChild(p.cabling, true));
  // The activity is still charged to the removed account; its uuid just leads nowhere in the tree
  // any more.
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "");

  // A new account under an account of the tree.
  auto lighting = std::make_shared<CostAccount>("Lighting", &p.schedule);
  ASSERT_TRUE(p.electrical->addChild(lighting));
  p.charge(p.manual, lighting);
  EXPECT_EQ(column.getCell(*p.manual, p.context).text, "Lighting");
}

TEST(CostAccountColumn, EditsChargeTheActivityToAnotherAccount) {
  AccountProject p;
  const schedule::CostAccountColumn column;
  // Created for this schedule but never added to the tree, and that is enough for the edit to be
  // refused.
  const auto unknown = std::make_shared<CostAccount>("Unknown", &p.schedule);
  struct Case {
    const char* name;
    std::optional<ColumnValue> value;
    bool changed;
    const char* loggedFragment;
    std::shared_ptr<CostAccount> accountAfter;
  };
  const std::vector<Case> cases{
      {"another account", toColumnValue(p.electrical), true, nullptr, p.electrical},
      {"the account it has", toColumnValue(p.civil), false, nullptr, p.civil},
      {"no value", std::nullopt, false, nullptr, p.civil},
      {"another alternative", toColumnValue(std::string("Electrical")), false, nullptr, p.civil},
      {"a null account", toColumnValue(std::shared_ptr<CostAccount>()), false, nullptr, p.civil},
      {"an account outside the tree", toColumnValue(unknown), false, "is not an account of storepoint", p.civil},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh copy for each case, so design starts on Civil every time and the cases do not depend
    // on their order, unlike those of the calendar table.
    Activity copy(*p.design);
    LogCapture log;
    EXPECT_EQ(column.setValue(copy, p.context, c.value), c.changed);
    EXPECT_EQ(copy.getCostAccount(), c.accountAfter->getUuid());
    if (c.loggedFragment != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.loggedFragment));
    }
  }

  // Written back, the copy moves the stored activity between the views.
  Activity copy(*p.design);
  ASSERT_TRUE(column.setValue(copy, p.context, toColumnValue(p.cabling)));
  // The edit has touched only the copy so far. The accounts' lists move when setActivity stores
  // it.
  EXPECT_TRUE(p.civil->contains(p.design));
  ASSERT_TRUE(p.schedule.setActivity(copy));
  EXPECT_FALSE(p.civil->contains(p.design));
  EXPECT_TRUE(p.cabling->contains(p.design));
  EXPECT_EQ(column.getCell(*p.design, p.context).text, "Cabling");
}

// Hands the column the stored activity itself, which skips setActivity. The old account loses the
// activity, the new one does not list it, and yet the cell already names the new one. To have both
// lists follow, edit a copy and write it back, as the test above does.
TEST(CostAccountColumn, AnEditOfTheStoredActivityLeavesOnlyTheOldView) {
  AccountProject p;
  const schedule::CostAccountColumn column;
  ASSERT_TRUE(p.electrical->contains(p.build));
  ASSERT_TRUE(column.setValue(*p.build, p.context, toColumnValue(p.civil)));
  EXPECT_FALSE(p.electrical->contains(p.build));
  EXPECT_FALSE(p.civil->contains(p.build));
  EXPECT_EQ(column.getCell(*p.build, p.context).text, "Civil");
}

TEST(CostAccountColumn, SortsByAccountNameByteWise) {
  AccountProject p;
  p.electrical->setName("electrical");  // lower case: after every capital
  const schedule::CostAccountColumn column;
  Activity orphan(*p.design);
  orphan.setCostAccountUuid(schedule::newUuid());
  std::vector<Activity*> rows = p.rows();
  // Kept out of the schedule and only borrowed by the row list, so it has to live until the
  // sorting is done.
  rows.push_back(&orphan);
  // Cabling, Civil x2, Project x2, electrical; the orphan's empty name first.
  column.sort(rows, true, p.context);
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1000", "A1030", "A1000", "A1020", "M1000", "M1010", "A1010"}));
  // The orphan is a copy of design and shares the ID A1000, which therefore appears twice above.
  // Only the address tells which of the two came first.
  EXPECT_EQ(rows.front(), &orphan);
  rows = p.rows();
  column.sort(rows, false, p.context);
  // Without the orphan this is the ascending order mirrored, so the tied pairs swap as well: M1010
  // before M1000 and A1020 before A1000.
  EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"A1010", "M1010", "M1000", "A1020", "A1000", "A1030"}));
}

}  // namespace
