/*
 * Runs the command that changes one activity through do, undo and redo on small linked schedules.
 * The activity is copied, the copy edited and handed over with setNewValues, and the edited
 * project does and undoes the command. Results are read as the schedule's canonical text, the set
 * of relationships, the updates sent to the views and the ERROR lines logged. Much of it turns on
 * type changes, where relationships have to be retyped along with the activity and put back
 * exactly by undo.
 */
#include "activitymanipcommand.h"

#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/costcolumns.h"
#include "columns/datecolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/tasknotescolumn.h"
#include "commandtesting.h"
#include "layout/layout.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

using editing::ActivityManipCommand;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// Task 10 between task neighbours: 5 SF 10, 6 FF 10, 6 FS 10 before it;
// 10 FS 20, 10 FF 30, 10 SS 30 after it.
class Neighbourhood : public CommandTestProject {
 public:
  // The activities come first, as the links name them by ID. 6 and 10 are joined twice, and so are
  // 10 and 30, so that retyping one relationship can meet another between the same two.
  Neighbourhood() {
    for (const char* id : {"5", "6", "10", "20", "30"}) add(id);
    link("5", "10", Relationship::SF);
    link("6", "10", Relationship::FF);
    link("6", "10", Relationship::FS);
    link("10", "20", Relationship::FS);
    link("10", "30", Relationship::FF);
    link("10", "30", Relationship::SS);
  }
  void sortBy(std::shared_ptr<schedule::Column> column) {
    edited.getProjectManager().getActiveLayout()->setSortColumns({{std::move(column), true}});
  }
  std::shared_ptr<schedule::Calendar> calendar(const std::string& name) { return schedule().getCalendarByName(name); }

  // Predecessor, type, successor, as relationships() writes them; being a set, it does not depend
  // on the order of linking.
  static inline const std::set<std::string> kAsBuilt{"5 SF 10",  "6 FF 10",  "6 FS 10",
                                                     "10 FS 20", "10 FF 30", "10 SS 30"};
};

// A change of activity 10 to the edited values, with its own calendar when
// named.
std::unique_ptr<ActivityManipCommand> change(Neighbourhood& p, const std::function<void(Activity&)>& edit,
                                             const std::string& calendar = {}) {
  auto command = std::make_unique<ActivityManipCommand>(*p.find("10"), &p.messages);
  // The copy keeps the uuid and the fields the edit leaves alone, so the command sees just the
  // edited ones as changed.
  Activity edited(*p.find("10"));
  edit(edited);
  command->setNewValues(edited);
  // The calendar is not set on the copy but handed over on its own; without a name the command is
  // given none and the activity's calendar has to stay.
  if (!calendar.empty()) command->setCalendar(false, p.calendar(calendar));
  return command;
}

}  // namespace

TEST(ActivityManipCommand, EachChangeTellsTheViewsWhatItNeedsAndUndoesWithTheSameFlags) {
  const auto unsorted = [](Neighbourhood&) {};
  const auto keep = [](Activity&) {};
  struct Row {
    const char* change;
    std::function<void(Neighbourhood&)> sort;
    std::function<void(Activity&)> edit;
    const char* calendar;
    const char* flags;
    const char* reason;
    std::set<std::string> relationships;
  };
  // A relationship keeps the neighbour's end and moves the end at 10. When 10 becomes a start
  // milestone, 5 SF 10 turns into 5 SS 10, 10 FS 20 into 10 SS 20 and 10 FF 30 into 10 SF 30. The
  // flags are hex: 1804 is the base, the original duration and the type add 1, and 4010 is added
  // for the ID, the type and a field the layout sorts by. The reason ends in "do" in the rows that
  // change the ID.
  const Row rows[] = {
      {"description only", [](Neighbourhood& p) { p.sortBy(std::make_shared<schedule::DescriptionColumn>()); },
       [](Activity& a) { a.setDescription("Sheet piles"); }, "", "5814", "activity manipulation command",
       Neighbourhood::kAsBuilt},
      {"original duration only", unsorted,
       [](Activity& a) {
         a.setOriginalDuration({4, schedule::BaseUnit::Days});
       },
       "", "1805", "activity manipulation command", Neighbourhood::kAsBuilt},
      {"ID 10 -> 15",
       unsorted,
       [](Activity& a) { a.setId("15"); },
       "",
       "5814",
       "activity manipulation command do",
       {"5 SF 15", "6 FF 15", "6 FS 15", "15 FS 20", "15 FF 30", "15 SS 30"}},
      // The edited side takes the new type, the neighbours keep theirs.
      // 6 FF 10 would become the 6 FS 10 that exists: it goes.
      {"Task -> Start Milestone",
       unsorted,
       [](Activity& a) { a.setType(Activity::StartMilestone); },
       "",
       "5815",
       "activity manipulation command",
       {"5 SS 10", "6 FS 10", "10 SS 20", "10 SF 30", "10 SS 30"}},
      {"Task -> Start Flag: no successor is allowed",
       unsorted,
       [](Activity& a) { a.setType(Activity::StartFlag); },
       "",
       "5815",
       "activity manipulation command",
       {"5 SF 10", "6 FF 10", "6 FS 10"}},
      {"ID and type at once",
       unsorted,
       [](Activity& a) {
         a.setId("15");
         a.setType(Activity::StartMilestone);
       },
       "",
       "5815",
       "activity manipulation command do",
       {"5 SS 15", "6 FS 15", "15 SS 20", "15 SF 30", "15 SS 30"}},
      {"calendar only", unsorted, keep, "6 Day", "1804", "activity manipulation command", Neighbourhood::kAsBuilt},
      {"calendar only, sorted by calendar",
       [](Neighbourhood& p) { p.sortBy(std::make_shared<schedule::CalendarColumn>()); }, keep, "6 Day", "5814",
       "activity manipulation command", Neighbourhood::kAsBuilt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    Neighbourhood p;
    row.sort(p);
    const std::string before = p.canonical();
    // Kept because a row may rename 10 to 15, after which the old ID no longer finds the activity.
    const schedule::Uuid uuid = p.find("10")->getUuid();
    auto command = change(p, row.edit, row.calendar);

    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    EXPECT_EQ(p.relationships(), row.relationships);
    const std::string calendar = *row.calendar != '\0' ? row.calendar : "5 Day";
    EXPECT_EQ(p.schedule().getCalendar(p.schedule().findActivityByUuid(uuid))->getName(), calendar);

    ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
    EXPECT_EQ(p.canonical(), before);
    // Exactly two updates, one for do and one for undo. The views need as much refreshed on undo
    // as on do, hence the same flags.
    EXPECT_EQ(p.updates, (std::vector<std::string>{std::string(row.flags) + " " + row.reason,
                                                   std::string(row.flags) + " activity manipulation command undo"}));
  }
}

// The schedule logs a relationship between activity types that do not allow
// it as an ERROR. Perform takes out what the new type does not allow before
// the type changes and adds the retyped forms after; undo gives the old type
// back before the old relationships: a correct change logs no ERROR.
TEST(ActivityManipCommand, ATypeChangeItsUndoAndItsRedoLogNoErrorAndUndoGivesTheScheduleBefore) {
  struct Row {
    const char* change;
    Activity::Type from;
    Activity::Type to;
    const char* newId;
  };
  const Row rows[] = {
      {"Task -> Start Milestone", Activity::Task, Activity::StartMilestone, "10"},
      {"Task -> Finish Milestone", Activity::Task, Activity::FinishMilestone, "10"},
      {"Start Milestone -> Finish Milestone", Activity::StartMilestone, Activity::FinishMilestone, "10"},
      {"Finish Milestone -> Start Milestone", Activity::FinishMilestone, Activity::StartMilestone, "10"},
      {"Task -> Start Flag", Activity::Task, Activity::StartFlag, "10"},
      {"Task -> Finish Flag", Activity::Task, Activity::FinishFlag, "10"},
      {"Finish Flag -> Start Milestone", Activity::FinishFlag, Activity::StartMilestone, "10"},
      {"Start Milestone -> Task", Activity::StartMilestone, Activity::Task, "10"},
      {"Start Milestone -> Finish Milestone, renamed 15", Activity::StartMilestone, Activity::FinishMilestone, "15"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    // 10 between tasks 5 and 20, joined to each by every type the types allow.
    CommandTestProject p;
    p.add("5");
    p.add("10", row.from);
    p.add("20");
    // After the adds, since what may be linked depends on the type that 10 starts with.
    p.linkEveryAllowedType("5", "10");
    p.linkEveryAllowedType("10", "20");
    const std::string before = p.canonical();
    ActivityManipCommand command(*p.find("10"), &p.messages);
    Activity edited(*p.find("10"));
    edited.setType(row.to);
    // In the rows that give 10 as the new ID this changes nothing; the last row renames as well as
    // retypes.
    edited.setId(row.newId);
    command.setNewValues(edited);

    // Opened after the links are made and kept over both rounds, so it holds what do, undo and
    // redo log.
    LogCapture log;
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    const std::string after = p.canonical();
    // The second round undoes a redo, so state that the command fails to save afresh when it runs
    // again would show there.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
      EXPECT_EQ(p.canonical(), before) << "round " << round;
      ASSERT_TRUE(p.edited.doCommand(command).succeeded);
      EXPECT_EQ(p.canonical(), after) << "round " << round;
    }
    EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  }
}

// A file may join a milestone by types its type does not allow. A change
// that keeps the type still gives each such relationship the nearest allowed
// type, or takes it out when the two are joined by that type already; undo
// puts every one back, quietly.
TEST(ActivityManipCommand, AChangeOfAnotherFieldRetypesWhatTheTypesDoNotAllowAndUndoPutsItBack) {
  CommandTestProject p;
  for (const char* id : {"1", "2", "3", "4", "5"}) p.add(id);
  p.add("M", Activity::FinishMilestone);
  {
    // Takes the ERRORs that the disallowed links cause and ends with the block, so they are not
    // counted in the log opened below.
    const LogCapture quiet;
    p.link("1", "M", Relationship::FS);
    p.link("1", "M", Relationship::SS);
    p.link("2", "M", Relationship::FS);
    p.link("2", "M", Relationship::FF);
    p.link("3", "M", Relationship::FF);
    p.link("M", "4", Relationship::SS);
    p.link("M", "4", Relationship::SF);
    p.link("M", "5", Relationship::FS);
  }
  const std::set<std::string> asBuilt = p.relationships();
  const std::string before = p.canonical();
  ActivityManipCommand command(*p.find("M"), &p.messages);
  Activity edited(*p.find("M"));
  edited.setDescription("Handed over");
  command.setNewValues(edited);

  LogCapture log;
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  // M keeps its finish end alone. 1 FS M becomes 1 FF M, 1 SS M becomes 1 SF M, M SS 4 becomes M
  // FS 4 and M SF 4 becomes M FF 4. 2 FS M would become the 2 FF M that exists, so it goes, and
  // eight relationships end as seven.
  const std::set<std::string> retyped{"1 FF M", "1 SF M", "2 FF M", "3 FF M", "M FS 4", "M FF 4", "M FS 5"};
  EXPECT_EQ(p.relationships(), retyped);
  EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  const std::string after = p.canonical();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    EXPECT_EQ(p.relationships(), asBuilt) << "round " << round;
    EXPECT_EQ(p.canonical(), before) << "round " << round;
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    EXPECT_EQ(p.canonical(), after) << "round " << round;
  }
  // Putting back what the file held is no fault to report.
  EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
}

TEST(ActivityManipCommand, ARenameOntoAnIdAnotherActivityHoldsChangesNothing) {
  Neighbourhood p;
  const std::string before = p.canonical();
  auto command = change(p, [](Activity& a) {
    // 20 is taken, so the change is refused. The type is changed too, so that relationships have
    // already been retyped by then and must be rolled back.
    a.setId("20");
    a.setType(Activity::StartMilestone);
  });
  LogCapture log;
  EXPECT_FALSE(p.edited.doCommand(*command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not set activity in manip command Do, old: 10, new: 20"));
  // The relationships it had retyped are back.
  EXPECT_EQ(p.canonical(), before);
  // A failed do must look as if it had not been tried: no view is told and the project is not
  // marked as modified.
  EXPECT_TRUE(p.updates.empty());
  EXPECT_FALSE(p.edited.isModified());
}

TEST(ActivityManipCommand, RedoAfterUndoRetypesFromTheScheduleAsItIsThen) {
  Neighbourhood p;
  auto command = change(p, [](Activity& a) { a.setType(Activity::StartMilestone); });
  ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
  const std::string done = p.canonical();
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
    // Includes 6 FF 10, which do takes out because its retyped form is the 6 FS 10 already there;
    // undo has to bring it back after a redo as well as after the first do.
    EXPECT_EQ(p.relationships(), Neighbourhood::kAsBuilt);
    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    EXPECT_EQ(p.canonical(), done);
  }
}

TEST(ActivityManipCommand, ScheduleChangesCompareTheSpansAsTheActivitiesReportThem) {
  Activity task("10", schedule::BaseUnit::Days);
  task.setOriginalDuration({3, schedule::BaseUnit::Days});
  // Edits a fresh copy of task for each question, so the edits do not add up. No schedule is
  // needed: the check compares two activities by value.
  const auto changed = [&](const std::function<void(Activity&)>& edit) {
    Activity after(task);
    edit(after);
    return ActivityManipCommand::activityChangedForSchedule(task, after);
  };
  EXPECT_TRUE(changed([](Activity& a) { a.setType(Activity::FinishMilestone); }));
  EXPECT_TRUE(changed([](Activity& a) { a.setConstraint(schedule::ConstraintType::AsLateAsPossible, {}); }));
  EXPECT_FALSE(changed([](Activity& a) { a.setDescription("Other"); }));
  EXPECT_FALSE(changed([](Activity& a) { a.setNotes("Other"); }));
}

TEST(ActivityManipCommand, StaysWithTheStorepointItChanged) {
  Neighbourhood p;
  auto command = change(p, [](Activity& a) { a.setDescription("Sheet piles"); });
  ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
  schedule::ProjectManager& project = p.edited.getProjectManager();
  const schedule::Storepoint* current = project.getActiveStorepoint();
  // Copied after the change, so the baseline holds a 10 with the new description too. Undo there
  // would find an activity to write to, and it is the check of the storepoint that stops it.
  const schedule::Storepoint* baseline = project.copyActiveStorepoint("Baseline");
  ASSERT_NE(baseline, nullptr);
  project.getActiveLayout()->setActiveStorepoint(baseline->uuid, baseline->name);
  ASSERT_EQ(project.getActiveStorepoint(), baseline);
  // Read after the switch, so this is the baseline, which the refused undo must leave as it is.
  const std::string copy = p.canonical();

  LogCapture log;
  EXPECT_FALSE(p.edited.undoCommand(*command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "ActivityManipCommand refused: the active storepoint is not the one it changed"));
  EXPECT_EQ(p.canonical(), copy);
  EXPECT_EQ(p.find("10")->getDescription(), "Sheet piles");

  // The refusal does not spend the command: back on its own storepoint the same undo goes through,
  // and the baseline keeps its description.
  project.getActiveLayout()->setActiveStorepoint(current->uuid, current->name);
  ASSERT_EQ(project.getActiveStorepoint(), current);
  ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
  EXPECT_EQ(p.find("10")->getDescription(), "");
  EXPECT_EQ(p.edited.getProjectManager()
                .getStorepoint(baseline->uuid)
                ->activityManager->findActivityById("10")
                ->getDescription(),
            "Sheet piles");
}

TEST(ActivityManipCommand, AChangeReordersTheViewsOnlyWhenTheLayoutSortsByTheFieldItChanged) {
  const schedule::Instant day(boost::gregorian::date(2026, 3, 2));
  struct Row {
    const char* change;
    std::shared_ptr<schedule::Column> sortedBy;
    std::function<void(Activity&)> edit;
    bool reorders;
  };
  // An edit has to set a value unlike the one the activity has, since an equal value would be no
  // change and could not reorder anything. The cost account is a new uuid that names no account in
  // the schedule, which is enough for a difference.
  const Row rows[] = {
      {"remaining duration", std::make_shared<schedule::RemainingDurationColumn>(),
       [](Activity& a) {
         a.setRemainingDuration({0, schedule::BaseUnit::Days});
       },
       true},
      {"actual start", std::make_shared<schedule::ActualStartColumn>(), [&](Activity& a) { a.markStarted(day); }, true},
      {"constraint date", std::make_shared<schedule::ConstraintDateColumn>(),
       [&](Activity& a) { a.setConstraint(schedule::ConstraintType::StartNoEarlier, day); }, true},
      {"budgeted cost", std::make_shared<schedule::BudgetedCostColumn>(),
       [](Activity& a) { a.setTotalCost(schedule::currency_t(5'000'000)); }, true},
      {"cost account", std::make_shared<schedule::CostAccountColumn>(),
       [](Activity& a) { a.setCostAccountUuid(schedule::newUuid()); }, true},
      {"description, sorted by original duration", std::make_shared<schedule::OriginalDurationColumn>(),
       [](Activity& a) { a.setDescription("Sheet piles"); }, false},
      // Sort entries of other classes never count.
      {"notes, sorted by notes", std::make_shared<schedule::TaskNotesColumn>(),
       [](Activity& a) { a.setNotes("Check the piles"); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    Neighbourhood p;
    p.sortBy(row.sortedBy);
    auto command = change(p, row.edit);
    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    ASSERT_EQ(p.updates.size(), 1u);
    // Asked after the command has run, when the schedule already holds the new values, so the
    // answer has to come from the old values the command kept.
    EXPECT_EQ(command->activityChangedForLayout(p.edited.getProjectManager()), row.reorders);
    // 0x4010 on the default 0x1804 makes the first digit 5.
    EXPECT_EQ(p.updates[0][0] == '5', row.reorders) << p.updates[0];
  }
}
