/*
 * Checks that commands on a schedule can be done, undone and redone with no difference left
 * behind. A table pairs a name with a function that builds one command against a Scene, and a
 * single loop takes them all through the same sequence. Schedules are compared by what canonical()
 * gives, taken once before the first run and once after it. The loop knows only the Command base,
 * so a further command is covered by adding a row to the table.
 */
#include "activitycommands.h"
#include "activitymanipcommand.h"
#include "commandtesting.h"
#include "relationshipcommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using editing::RelationshipSpec;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

// Tasks 10 to 40 and hammock H: 10 FS 20, 20 FS 30, 20 SS 40; 10 has a code
// value, 20 a resource assignment and its own calendar "6 Day".
class Scene : public CommandTestProject {
 public:
  Scene() {
    for (const char* id : {"10", "20", "30", "40"}) add(id);
    add("H", Activity::Hammock);
    link("10", "20");
    link("20", "30");
    link("20", "40", Relationship::SS);
    // The call gives the value first and the code second, the reverse of the order in which the
    // two are declared and passed on.
    std::tie(value, code) = schedule().findOrAddActivityCodeValue("Area", "North");
    EXPECT_TRUE(schedule().assignActivityCode(find("10")->getUuid(), code, value));
    auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "h", schedule::BaseUnit::Days,
                                                     4.0, 8.0, schedule::currency_t{}, schedule::currency_t{});
    schedule().getResourceLibrary().addResource(crew);
    EXPECT_TRUE(schedule().getResourceLibrary().addAssignment(schedule::ResourceAssignment(
        find("20"), crew, schedule::ResourceAssignment::Total, 16.0, schedule::ResourceAssignment::End)));
    EXPECT_TRUE(schedule().assignCalendar(find("20"), schedule().getCalendarByName("6 Day")));
  }
  schedule::Uuid code;
  schedule::Uuid value;
};

// Leaves out the lag; the RelationshipManipCommand case needs one and therefore writes its new
// RelationshipSpec in full.
RelationshipSpec spec(std::int32_t type, const std::string& from, const std::string& to) { return {type, from, to}; }

}  // namespace

TEST(CommandUndoRedo, UndoGivesBackTheScheduleBeforeAndRedoTheScheduleAfter) {
  using Make = std::function<std::unique_ptr<editing::Command>(Scene&)>;
  struct Case {
    const char* name;
    Make make;
  };
  const Case cases[] = {
      {"ActivityManipCommand: renamed, retyped, own calendar",
       [](Scene& p) {
         auto command = std::make_unique<editing::ActivityManipCommand>(*p.find("20"), &p.messages);
         // The edits go into a copy, so activity 20 in the schedule keeps its old values until the
         // command runs.
         Activity edited(*p.find("20"));
         edited.setId("25");
         edited.setType(Activity::FinishMilestone);
         edited.setDescription("Cofferdam");
         command->setNewValues(edited);
         command->setCalendar(false, p.schedule().getCalendarByName("7 Day"));
         return command;
       }},
      {"ActivityCreateCommand",
       [](Scene& p) {
         return std::make_unique<editing::ActivityCreateCommand>(Activity("50", schedule::BaseUnit::Days), &p.edited,
                                                                 &p.messages);
       }},
      {"CreateRelatedActivityCommand: a hammock link, a refused one and a code value",
       [](Scene& p) {
         Activity milestone("50", schedule::BaseUnit::Days);
         milestone.setType(Activity::StartMilestone);
         // The command has to report success with all three links in the list, because the loop
         // stops at a result that did not succeed.
         return std::make_unique<editing::CreateRelatedActivityCommand>(
             milestone,
             std::vector<RelationshipSpec>{spec(Relationship::FS, "30", "50"), spec(Relationship::SS, "H", "50"),
                                           spec(Relationship::FS, "10", "50")},
             schedule::CodeAssignmentMap{{p.code, p.value}}, &p.messages);
       }},
      {"ActivityDeleteCommand",
       [](Scene& p) {
         // The two are linked to each other and carry the code value, the assignment and the own
         // calendar, so undo has to bring back all of these along with the activities.
         return std::make_unique<editing::ActivityDeleteCommand>(
             std::vector<const Activity*>{p.find("10"), p.find("20")}, &p.messages);
       }},
      {"RelationshipCreateCommand: with a hammock link",
       [](Scene& p) {
         return std::make_unique<editing::RelationshipCreateCommand>(
             std::vector<RelationshipSpec>{spec(Relationship::FS, "30", "40"), spec(Relationship::SF, "H", "10")},
             &p.messages, true);
       }},
      {"RelationshipManipCommand",
       [](Scene& p) {
         return std::make_unique<editing::RelationshipManipCommand>(
             spec(Relationship::FS, "20", "30"),
             RelationshipSpec(Relationship::FF, "20", "30", {2, schedule::BaseUnit::Days}), &p.messages);
       }},
      {"BulkRelationshipManipCommand",
       [](Scene& p) {
         // Each pair holds a link as Scene made it, then the same two ends with another type: 10
         // to 20 goes from FS to SS, 20 to 40 from SS to FS.
         return std::make_unique<editing::BulkRelationshipManipCommand>(
             &p.messages,
             std::vector<std::pair<RelationshipSpec, RelationshipSpec>>{
                 {spec(Relationship::FS, "10", "20"), spec(Relationship::SS, "10", "20")},
                 {spec(Relationship::SS, "20", "40"), spec(Relationship::FS, "20", "40")}},
             std::vector<RelationshipSpec>{spec(Relationship::FS, "20", "30")});
       }},
      {"RelationshipDeleteCommand",
       [](Scene& p) {
         return std::make_unique<editing::RelationshipDeleteCommand>(
             std::vector<RelationshipSpec>{spec(Relationship::FS, "10", "20"), spec(Relationship::SS, "20", "40")},
             &p.messages);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene p;
    // Declared after p and so destroyed before it, which matters because the command was given
    // pointers into p.
    std::unique_ptr<editing::Command> command = c.make(p);
    const std::string before = p.canonical();
    ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
    const std::string after = p.canonical();
    // Without this a command that changes nothing would pass all the comparisons below.
    EXPECT_NE(after, before);
    // With the steps around the loop this makes three runs and three undos in turn. The second
    // round catches a command that uses up its saved state on the first undo or redo.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
      EXPECT_EQ(p.canonical(), before);
      ASSERT_TRUE(p.edited.doCommand(*command).succeeded);
      EXPECT_EQ(p.canonical(), after);
    }
    ASSERT_TRUE(p.edited.undoCommand(*command).succeeded);
    EXPECT_EQ(p.canonical(), before);
  }
}
