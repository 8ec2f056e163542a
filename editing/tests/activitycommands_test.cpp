/*
 * Runs the activity create, create related and delete commands through the edited project's
 * doCommand and undoCommand, and checks what they leave behind. Most tests take a canonical() text
 * of the project before a command and expect the same text after a refusal or an undo. The
 * selection, the recorded view updates and the logged errors are checked beside it. Setup works
 * directly on the schedule, so the recorded updates come from the commands alone.
 */
#include "activitycommands.h"

#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using editing::ActivityCreateCommand;
using editing::ActivityDeleteCommand;
using editing::CreateRelatedActivityCommand;
using editing::RelationshipSpec;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// Tasks 10, 20 and 30, stored in that order.
class ThreeTasks : public CommandTestProject {
 public:
  // The storing order matters: undoing a creation selects the activity stored before the new one,
  // which here is 30.
  ThreeTasks() {
    for (const char* id : {"10", "20", "30"}) add(id);
  }
  std::vector<std::string> selectedIds() {
    std::vector<std::string> ids;
    for (const Activity* a : edited.getSelection().getActivities()) ids.push_back(a->getId());
    // Sorted so that the expected lists do not depend on the order in which the selection hands
    // out its activities. The order is that of text, not of numbers.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

// The activity belongs to no schedule yet; the command it is given to adds it.
Activity fresh(const std::string& id, Activity::Type type = Activity::Task) {
  Activity activity(id, schedule::BaseUnit::Days);
  activity.setType(type);
  return activity;
}

}  // namespace

// One command object is done, undone and done again, as the history would do it.
TEST(ActivityCreateCommand, SelectsTheNewActivityAndUndoSelectsTheOneBeforeIt) {
  ThreeTasks p;
  const Activity created = fresh("15");
  ActivityCreateCommand command(created, &p.edited, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.selectedIds(), std::vector<std::string>{"15"});
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.find("15"), nullptr);
  // 15 was stored last; 30 stood before it.
  EXPECT_EQ(p.selectedIds(), std::vector<std::string>{"30"});

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  // The redo must bring back the very activity given to the command, with its uuid, and not just
  // another one with ID 15.
  EXPECT_EQ(p.find("15")->getUuid(), created.getUuid());
  // The whole list is compared, so a second update from any of the three runs would fail the test
  // as well.
  EXPECT_EQ(p.updates, (std::vector<std::string>{"5814 activity create command do", "1814 activity create command undo",
                                                 "5814 activity create command do"}));
}

// With no other activity to fall back on, undo has to leave the selection empty.
TEST(ActivityCreateCommand, UndoOfTheOnlyActivityClearsTheSelection) {
  CommandTestProject p;
  ActivityCreateCommand command(fresh("10"), &p.edited, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_TRUE(p.edited.getSelection().empty());
  EXPECT_EQ(p.schedule().getActivityCount(), 0u);
}

TEST(ActivityCreateCommands, ATakenIdIsRefusedAndTouchesNothing) {
  ThreeTasks p;
  p.link("10", "30");
  p.edited.getSelection().addActivity(p.find("30"));
  // The code value is made before `before` is taken, because it is part of the starting state and
  // not something the refused command may add.
  const auto [value, code] = p.schedule().findOrAddActivityCodeValue("Area", "North");
  const std::string before = p.canonical();
  LogCapture log;

  ActivityCreateCommand create(fresh("20"), &p.edited, &p.messages);
  EXPECT_FALSE(p.edited.doCommand(create).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid data in activity create command Do"));

  // The relationship joins 10 and 20, which both exist already and are not linked. A command that
  // linked before checking the new ID would therefore leave a trace in canonical().
  CreateRelatedActivityCommand related(fresh("20"), {RelationshipSpec(Relationship::FS, "10", "20")}, {{code, value}},
                                       &p.messages);
  EXPECT_FALSE(p.edited.doCommand(related).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Invalid data in create related activity command Do"));

  EXPECT_EQ(p.canonical(), before);
  // Activity 30 was selected beforehand, so a refusal that cleared or moved the selection would
  // show here.
  EXPECT_EQ(p.selectedIds(), std::vector<std::string>{"30"});
  EXPECT_TRUE(p.updates.empty());
  EXPECT_FALSE(p.edited.isModified());
}

// Undo has to recognize its activity by more than the ID: once 30 has taken over the ID 15, a
// lookup by ID alone would delete the wrong one.
TEST(ActivityCreateCommands, UndoDeletesOnlyTheActivityItMade) {
  ThreeTasks p;
  ActivityCreateCommand create(fresh("15"), &p.edited, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(create).succeeded);
  // Behind the command's back: 15 goes, and its ID goes to another activity.
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("15")));
  // The change is made on a copy, and setActivity then puts it in place of the activity still
  // known as 30.
  Activity renamed(*p.find("30"));
  renamed.setId("15");
  ASSERT_TRUE(p.schedule().setActivity(renamed, "30"));
  const std::string before = p.canonical();

  LogCapture log;
  EXPECT_FALSE(p.edited.undoCommand(create).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not delete activity in activity create command Undo"));
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.find("15")->getUuid(), renamed.getUuid());
}

// A relationship that the activity types forbid costs only that relationship: the command
// succeeds, creates the activity and makes the other links.
TEST(CreateRelatedActivityCommand, ShowsTheActivityBeforeItRefusesARelationshipItsTypesForbid) {
  ThreeTasks p;
  p.add("M1", Activity::StartMilestone);
  p.add("M2", Activity::FinishMilestone);
  // What the views had been told when each box opened.
  struct Messages : editing::CommandMessages {
    explicit Messages(ThreeTasks& project) : p(project) {}
    void show(const editing::CommandMessage& message) override {
      shown.push_back(message);
      // Records how many updates had gone out when the box opened, which the final list of updates
      // could not tell.
      updatesAtBox.push_back(p.updates.size());
    }
    ThreeTasks& p;
    std::vector<editing::CommandMessage> shown;
    std::vector<std::size_t> updatesAtBox;
  } messages(p);
  const auto [value, code] = p.schedule().findOrAddActivityCodeValue("Area", "North");
  // Only the first of the three is forbidden, as a start milestone has no finish to relate. M2 is
  // a finish milestone, so its finish may lead to 40. The forbidden one stands first to show that
  // the later ones are still tried.
  const std::vector<RelationshipSpec> specs = {RelationshipSpec(Relationship::FS, "M1", "40"),
                                               RelationshipSpec(Relationship::FS, "M2", "40"),
                                               RelationshipSpec(Relationship::FS, "40", "10")};
  CreateRelatedActivityCommand command(fresh("40"), specs, {{code, value}}, &messages);
  EXPECT_EQ(command.getLabel(), "Create Activity");

  const std::string before = p.canonical();
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            (editing::CommandMessage{"Activity M1 is a Start Milestone and may not have its finish relate to anything.",
                                     "Cannot create relationship", editing::MessagePresentation::Plain}));
  // One update had been sent by then, that of the new activity; the second, for the relationships,
  // follows after the box.
  EXPECT_EQ(messages.updatesAtBox, std::vector<std::size_t>{1});
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"M2 FS 40", "40 FS 10"}));
  EXPECT_EQ(p.schedule().getAssignedCodeValue(p.find("40")->getUuid(), code), value);
  EXPECT_EQ(p.selectedIds(), std::vector<std::string>{"40"});

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Undo takes away the code assignment and both relationships along with the activity.
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.updates, (std::vector<std::string>{
                           "5814 create related activity command do", "1815 create related activity command do",
                           "1814 create related activity command undo", "1815 create related activity command undo"}));
}

namespace {

// 10 FS 20; 10 and 20 carry a code value and 20 a resource assignment and
// its own calendar "6 Day".
class DeletionScene : public ThreeTasks {
 public:
  // The code value hangs on 10, the resource assignment and the calendar on 20, so deleting both
  // activities has to save and restore each kind.
  DeletionScene() {
    link("10", "20");
    link("20", "30");
    const auto [value, code] = schedule().findOrAddActivityCodeValue("Area", "North");
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(schedule().assignActivityCode(find("10")->getUuid(), code, value));
    auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "h", schedule::BaseUnit::Days,
                                                     4.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
    schedule().getResourceLibrary().addResource(crew);
    EXPECT_TRUE(schedule().getResourceLibrary().addAssignment(schedule::ResourceAssignment(
        find("20"), crew, schedule::ResourceAssignment::Base, 2.0, schedule::ResourceAssignment::Prorated)));
    EXPECT_TRUE(schedule().assignCalendar(find("20"), schedule().getCalendarByName("6 Day")));
  }
};

}  // namespace

TEST(ActivityDeleteCommand, UndoBringsBackTheActivitiesWithEverythingThatHungOnThem) {
  DeletionScene p;
  const std::string before = p.canonical();
  // Activity 30 is not deleted and is selected beforehand, to show that undo adds the restored
  // activities to the selection instead of replacing it.
  p.edited.getSelection().addActivity(p.find("30"));
  ActivityDeleteCommand command({p.find("10"), p.find("20")}, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.schedule().getActivityCount(), 1u);
  // The link from 20 to 30 goes too, although only one of its ends is deleted.
  EXPECT_TRUE(p.relationships().empty());
  EXPECT_TRUE(p.schedule().getAllCodeAssignments().empty());
  EXPECT_EQ(p.schedule().getResourceLibrary().getAssignmentCount(), 0u);

  // Capturing starts here, so the error count at the end covers both undos and the redo between
  // them.
  LogCapture log;
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.selectedIds(), (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(p.updates,
            (std::vector<std::string>{"1815 activity delete command do", "1815 activity delete command undo"}));
  // A second round shows that the first undo did not use up what the command needs to delete and
  // restore again.
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // 10 FS 20, which joins two of them, comes back once: the schedule refuses
  // nothing, and an undo that did its work logs no error.
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
}

// Between delete and undo the calendar object is exchanged for a copy with the same name. Undo
// must then assign the calendar the schedule holds now, not the removed one.
TEST(ActivityDeleteCommand, AnOwnCalendarReplacedSinceComesBackByName) {
  DeletionScene p;
  ActivityDeleteCommand command({p.find("20")}, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  // Holding this pointer keeps the old calendar alive after its removal, so the two objects stay
  // distinct for the comparison at the end.
  const auto old = p.schedule().getCalendarByName("6 Day");
  auto replacement = std::make_shared<schedule::Calendar>(*old);
  ASSERT_TRUE(p.schedule().removeCalendar(old));
  ASSERT_TRUE(p.schedule().addCalendar(replacement));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  // Compares the shared pointers, so an equal calendar that is a different object would fail.
  EXPECT_EQ(p.schedule().getCalendar(p.find("20")), replacement);
}

// A null messages pointer stands for the absent view. Unlike the refused creations above, this
// refusal logs no error, so the failed result is the only sign of it.
TEST(ActivityDeleteCommand, WithoutAViewItRefusesSilently) {
  DeletionScene p;
  const std::string before = p.canonical();
  ActivityDeleteCommand command({p.find("10")}, nullptr);
  LogCapture log;
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_FALSE(p.edited.isModified());
}
