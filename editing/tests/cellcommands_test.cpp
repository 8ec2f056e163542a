/*
 * Drives the fill and copy cell commands through `doCommand` and `undoCommand` on a small project
 * and checks the schedule each of them leaves. A test sets up activities, links or codes, then
 * makes a selection whose focused activity and column tell the command what to work on, and builds
 * the command from that selection. Undo is mostly judged by `canonical()`, taken before the
 * command and compared again afterwards, so a side effect on relationships or codes shows up as
 * well as the cell itself. Refused commands are told apart by what they log: some fail silently,
 * others with an error sentence.
 */
#include "cellcommands.h"

#include "activitycode.h"
#include "columns/activitycodecolumn.h"
#include "columns/columncatalogue.h"
#include "commandtesting.h"
#include "logcapture.h"
#include "relationshiprules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using editing::CopyCellsToCommand;
using editing::FillCellCommand;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// Tasks A to E, A "Alpha" and B "Bravo"; the selection is on A, with the
// column the test focuses.
class Cells : public CommandTestProject {
 public:
  Cells() {
    for (const char* id : {"A", "B", "C", "D", "E"}) add(id);
    describe("A", "Alpha");
    describe("B", "Bravo");
  }
  // Edits a copy and hands it to the schedule, so the change goes through `setActivity`. The id
  // must exist, because the result of `find` is dereferenced unchecked.
  void describe(const std::string& id, const std::string& text) {
    Activity copy(*find(id));
    copy.setDescription(text);
    schedule().setActivity(copy);
  }
  std::shared_ptr<schedule::Column> column(const std::string& typeId) {
    return schedule::makeColumn(&edited.getProjectManager(), typeId);
  }
  // A focused, then the others selected, `column` focused.
  editing::ActivitySelection& select(std::shared_ptr<schedule::Column> focused, std::vector<std::string> others) {
    // A is the source of a fill and the others are its targets. A copy between columns works on A
    // as well as on the others.
    editing::ActivitySelection& selection = edited.getSelection();
    selection.setFocusedActivity(find("A"));
    for (const std::string& id : others) selection.addActivity(find(id));
    selection.setFocusedColumn(std::move(focused));
    return selection;
  }
  // Tells an activity that has no calendar of its own from one that was given a calendar by name,
  // even if both end up using the same one.
  std::string calendarOf(const std::string& id) {
    const Activity* activity = find(id);
    return schedule().usesDefaultCalendar(activity) ? "default" : schedule().getCalendar(activity)->getName();
  }
  std::shared_ptr<schedule::Calendar> calendarNamed(const std::string& name) {
    for (const auto& calendar : schedule().getCalendars()) {
      if (calendar->getName() == name) return calendar;
    }
    // Fails the test but does not stop it, so the caller still receives a null pointer for an
    // unknown name.
    ADD_FAILURE() << name;
    return nullptr;
  }
};

}  // namespace

TEST(FillCellCommand, GivesTheSelectedActivitiesTheFocusedOnesValueAndUndoTakesItBack) {
  Cells p;
  const std::string before = p.canonical();
  FillCellCommand fill(p.select(p.column("description"), {"B", "C"}), &p.messages);
  EXPECT_EQ(fill.getLabel(), "Fill Cell (Description)");
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
  EXPECT_EQ(p.find("B")->getDescription(), "Alpha");
  EXPECT_EQ(p.find("C")->getDescription(), "Alpha");
  // D is not selected, so the fill must pass it by.
  EXPECT_EQ(p.find("D")->getDescription(), "");
  ASSERT_TRUE(p.edited.undoCommand(fill).succeeded);
  EXPECT_EQ(p.canonical(), before);
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded) << "redo";
  EXPECT_EQ(p.find("B")->getDescription(), "Alpha");
  // Each run reports exactly one update to the view, however many activities it changes, and a
  // redo reports itself as another do.
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1815 fill cell command do", "1815 fill cell command undo",
                                                 "1815 fill cell command do"}));
}

TEST(FillCellCommand, AStartMilestoneFilledInRetypesTheRelationshipsAndUndoRestoresBoth) {
  Cells p;
  Activity milestone(*p.find("A"));
  milestone.setType(Activity::StartMilestone);
  p.schedule().setActivity(milestone);
  p.link("B", "D");
  p.link("C", "D");
  p.link("E", "B");
  // E FS B already leads to B's start and survives the fill as it is. C FF E leaves from C's
  // finish, so its predecessor end moves to the start while its successor end stays: it becomes C
  // SF E. The links from B and C to D turn from FS to SS in the same way.
  p.link("C", "E", Relationship::FF);
  const std::string before = p.canonical();

  FillCellCommand fill(p.select(p.column("activity-type"), {"B", "C"}), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
  EXPECT_EQ(p.find("B")->getType(), Activity::StartMilestone);
  EXPECT_EQ(p.find("C")->getType(), Activity::StartMilestone);
  // A start milestone's finish relates to nothing; a relationship into it
  // may only reach its start.
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"B SS D", "C SF E", "C SS D", "E FS B"}));
  ASSERT_TRUE(p.edited.undoCommand(fill).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

// The schedule logs a relationship between activity types that do not allow
// it as an ERROR. Each target leaves the relationships its new type forbids
// while it has its old type and gets their retyped forms once it has the new
// one; undo gives the targets back, last first, each with its type before its
// relationships. B and C are both targets and joined to each other, so the
// second retypes what the first made.
TEST(FillCellCommand, ATypeFilledInItsUndoAndItsRedoLogNoErrorAndUndoGivesTheScheduleBefore) {
  // `to` is the type of the source A, `from` the type that B and C have before the fill.
  struct Row {
    const char* change;
    Activity::Type from;
    Activity::Type to;
  };
  const Row rows[] = {
      {"Start Milestones -> Finish Milestone", Activity::StartMilestone, Activity::FinishMilestone},
      {"Finish Milestones -> Start Milestone", Activity::FinishMilestone, Activity::StartMilestone},
      {"Tasks -> Start Milestone", Activity::Task, Activity::StartMilestone},
      {"Tasks -> Finish Milestone", Activity::Task, Activity::FinishMilestone},
      {"Tasks -> Finish Flag", Activity::Task, Activity::FinishFlag},
      {"Start Milestones -> Task", Activity::StartMilestone, Activity::Task},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.change);
    // Tasks P and S around targets B and C; each pair joined by every type
    // its activity types allow.
    CommandTestProject p;
    // A has the new type from the start and is linked to nothing, so every relationship checked
    // below belongs to the targets and their neighbours.
    p.add("A", row.to);
    p.add("P");
    p.add("B", row.from);
    p.add("C", row.from);
    p.add("S");
    p.linkEveryAllowedType("P", "B");
    p.linkEveryAllowedType("B", "C");
    p.linkEveryAllowedType("C", "S");
    const std::string before = p.canonical();
    editing::ActivitySelection& selection = p.edited.getSelection();
    selection.setFocusedActivity(p.find("A"));
    selection.addActivity(p.find("B"));
    selection.addActivity(p.find("C"));
    selection.setFocusedColumn(schedule::makeColumn(&p.edited.getProjectManager(), "activity-type"));
    FillCellCommand fill(selection, &p.messages);

    // Captured from here on, after the links are made, so that the check at the end of the row
    // speaks for the command's do, undo and redo and not for the setup.
    LogCapture log;
    ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
    EXPECT_EQ(p.find("B")->getType(), row.to);
    EXPECT_EQ(p.find("C")->getType(), row.to);
    // Every relationship left has a type its ends allow, and the pairs still
    // joined are those whose new types allow any.
    std::set<std::string> joined;
    // S need not be asked for: its links all come from C, which is in the list.
    for (const schedule::Relationship& r :
         p.schedule().getRelationshipsOf(std::vector<const Activity*>{p.find("P"), p.find("B"), p.find("C")})) {
      const Activity::Type predecessor = r.getPredecessor()->getType();
      const Activity::Type successor = r.getSuccessor()->getType();
      EXPECT_TRUE(
          schedule::allowedRelationshipTypes(predecessor, successor).test(static_cast<std::size_t>(r.getType())))
          << r.getPredecessor()->getId() << " " << r.getTypeAbbreviation() << " " << r.getSuccessor()->getId();
      // A pair may be joined by several relationship types. The set keeps one entry for it, such
      // as "PB", so that pairs and not links are compared.
      joined.insert(r.getPredecessor()->getId() + r.getSuccessor()->getId());
    }
    std::set<std::string> expected;
    // Worked out from the types the activities have after the fill: a pair drops out only if its
    // new types allow no relationship at all.
    for (const auto& [predecessor, successor] : {std::pair{"P", "B"}, {"B", "C"}, {"C", "S"}}) {
      if (schedule::allowedRelationshipTypes(p.find(predecessor)->getType(), p.find(successor)->getType()).any())
        expected.insert(std::string(predecessor) + successor);
    }
    EXPECT_EQ(joined, expected);
    const std::string after = p.canonical();
    // The second round undoes a redo. That fails if the redo recorded the relationships it
    // replaced differently from the first do, or if an undo used up what the next one needs.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.undoCommand(fill).succeeded);
      EXPECT_EQ(p.canonical(), before) << "round " << round;
      ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
      EXPECT_EQ(p.canonical(), after) << "round " << round;
    }
    EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  }
}

TEST(FillCellCommand, WithOnlyTheFocusedActivitySelectedItIsStillOneStep) {
  Cells p;
  const std::string before = p.canonical();
  FillCellCommand fill(p.select(p.column("description"), {}), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // Nothing differs in the schedule, yet the command succeeds, marks the project modified and can
  // be undone like any other.
  EXPECT_TRUE(p.edited.isModified());
  EXPECT_TRUE(p.edited.undoCommand(fill).succeeded);
}

// These columns are refused quietly: the command fails, but it logs no error, leaves the project
// unmodified and sends the view no update. A missing view or source, tested next, does log.
TEST(FillCellCommand, AColumnThatCannotTakePartFailsWithoutAWord) {
  for (const char* typeId : {"id", "early-start", "free-float"}) {
    SCOPED_TRACE(typeId);
    Cells p;
    LogCapture log;
    FillCellCommand fill(p.select(p.column(typeId), {"B"}), &p.messages);
    EXPECT_FALSE(p.edited.doCommand(fill).succeeded);
    EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
    EXPECT_FALSE(p.edited.isModified());
    EXPECT_TRUE(p.updates.empty());
  }
}

TEST(FillCellCommand, WithoutAViewOrASourceItFailsWithItsSentence) {
  Cells p;
  LogCapture log;
  FillCellCommand noView(p.select(p.column("description"), {"B"}), nullptr);
  EXPECT_FALSE(p.edited.doCommand(noView).succeeded);
  // Reuses the selection made above, with A still focused. The command is built while A exists and
  // A is deleted afterwards, so the loss has to be noticed when the command runs.
  FillCellCommand sourceGone(p.edited.getSelection(), &p.messages);
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("A")));
  EXPECT_FALSE(p.edited.doCommand(sourceGone).succeeded);
  // One error for each of the two refused commands.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid fill cell command"), 2);
  EXPECT_EQ(p.find("B")->getDescription(), "Bravo");
}

// B starts with a calendar of its own and C with none. Undo therefore has two different things to
// do: assign "6 Day" to B again, and take C's assignment away so that it follows the default, not
// merely give it the default calendar by name.
TEST(FillCellCommand, ACalendarColumnUndoneGivesBackOwnCalendarsAndTheDefault) {
  Cells p;
  ASSERT_TRUE(p.schedule().assignCalendar(p.find("A"), p.calendarNamed("7 Day")));
  ASSERT_TRUE(p.schedule().assignCalendar(p.find("B"), p.calendarNamed("6 Day")));
  FillCellCommand fill(p.select(p.column("calendar"), {"B", "C"}), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
  EXPECT_EQ(p.calendarOf("B"), "7 Day");
  EXPECT_EQ(p.calendarOf("C"), "7 Day");
  ASSERT_TRUE(p.edited.undoCommand(fill).succeeded);
  EXPECT_EQ(p.calendarOf("B"), "6 Day");
  EXPECT_EQ(p.calendarOf("C"), "default");
}

TEST(FillCellCommand, ACodeColumnUndoneGivesBackEveryTargetsValue) {
  Cells p;
  schedule::ActivityCode phase("Phase", schedule::newUuid());
  // The value uuids are made here so that the assignments and the checks can name them. The code
  // goes into the schedule with both values before any activity is assigned one.
  const schedule::Uuid design = schedule::newUuid();
  const schedule::Uuid build = schedule::newUuid();
  ASSERT_TRUE(phase.addValue({"Design", design}));
  ASSERT_TRUE(phase.addValue({"Build", build}));
  ASSERT_TRUE(p.schedule().addActivityCode(phase));
  ASSERT_TRUE(p.schedule().assignActivityCode(p.find("A")->getUuid(), phase.getUuid(), design));
  ASSERT_TRUE(p.schedule().assignActivityCode(p.find("B")->getUuid(), phase.getUuid(), build));
  const std::string before = p.canonical();

  // The column is built from the code itself, where the other tests get theirs by type id. B holds
  // Build and C holds nothing, so undo must restore a value for one and the lack of one for the
  // other.
  FillCellCommand fill(p.select(std::make_shared<schedule::ActivityCodeColumn>(phase), {"B", "C"}), &p.messages);
  ASSERT_TRUE(p.edited.doCommand(fill).succeeded);
  for (const char* id : {"B", "C"}) {
    EXPECT_EQ(p.schedule().getCodeAssignments(p.find(id)->getUuid()).at(phase.getUuid()), design) << id;
  }
  ASSERT_TRUE(p.edited.undoCommand(fill).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

TEST(CopyCellsToCommand, CopiesOneColumnIntoAnotherOfTheSameActivitiesAndUndoesIt) {
  Cells p;
  const std::string before = p.canonical();
  auto notes = p.column("task-notes");
  // The first argument is the column written to; the column read is the one focused in the
  // selection. Unlike a fill, each activity gets its own value, so A's notes become "Alpha" and
  // B's "Bravo".
  CopyCellsToCommand copy(notes, p.select(p.column("description"), {"B", "C"}), &p.messages);
  EXPECT_EQ(copy.getLabel(), "Copy Description to Task Notes");
  ASSERT_TRUE(p.edited.doCommand(copy).succeeded);
  EXPECT_EQ(p.find("A")->getNotes(), "Alpha");
  EXPECT_EQ(p.find("B")->getNotes(), "Bravo");
  ASSERT_TRUE(p.edited.undoCommand(copy).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1815 copy cells to command do", "1815 copy cells to command undo"}));
}

TEST(CopyCellsToCommand, ADateIntoATextIsNotOfferedAndForcedIsRefusedWithItsSentence) {
  Cells p;
  auto start = p.column("current-start");
  auto description = p.column("description");
  // `canCopy` takes the source first and the destination second, the reverse of the order in which
  // the constructor meets them. Text into the id column is refused too, so matching text is not
  // enough.
  EXPECT_FALSE(CopyCellsToCommand::canCopy(start, description));
  EXPECT_FALSE(CopyCellsToCommand::canCopy(description, p.column("id")));
  EXPECT_TRUE(CopyCellsToCommand::canCopy(description, p.column("task-notes")));

  LogCapture log;
  const std::string before = p.canonical();
  // Builds the refused pair directly, with the start date focused as source and the description as
  // destination, to show that the command checks for itself and leaves the schedule untouched.
  CopyCellsToCommand copy(description, p.select(start, {"B"}), &p.messages);
  EXPECT_FALSE(p.edited.doCommand(copy).succeeded);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid copy cells to command"), 1);
  EXPECT_EQ(p.canonical(), before);
}
