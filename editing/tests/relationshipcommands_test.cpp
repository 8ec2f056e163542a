/*
 * Runs the commands that create, change and delete relationships against a small test project.
 * Each command goes through doCommand and undoCommand of the edited project; the tests then look
 * at the relationships left, the messages shown, the view updates sent and the modified state.
 * Refusals are the main subject: some are shown, some only logged, some passed over in silence,
 * and a refused change must leave the old relationship standing. Where undo is tested, it has to
 * bring back the earlier state exactly.
 */
#include "relationshipcommands.h"

#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using editing::BulkRelationshipManipCommand;
using editing::CommandMessage;
using editing::MessagePresentation;
using editing::RelationshipCreateCommand;
using editing::RelationshipManipCommand;
using editing::RelationshipSpec;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

namespace {

RelationshipSpec fs(const std::string& from, const std::string& to) { return {Relationship::FS, from, to}; }
RelationshipSpec typed(std::int32_t type, const std::string& from, const std::string& to) { return {type, from, to}; }

// Tasks A to F.
class Tasks : public CommandTestProject {
 public:
  Tasks() {
    // The tasks start out unlinked, so the links in a test are the ones it makes itself.
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) add(id);
  }
};

}  // namespace

TEST(RelationshipCreateCommand, RelatingAnActivityToItselfIsShownWhenRefusalsAreReported) {
  Tasks p;
  // The last argument asks for refusals to be reported; the linking test below passes false and
  // gets no message.
  RelationshipCreateCommand command({fs("A", "A")}, &p.messages, true);
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.messages.shown,
            (std::vector<CommandMessage>{{"You cannot relate an activity to itself", "Could not create relationship",
                                          MessagePresentation::WarningOnViewFrame}}));
  // A failed command must leave no trace: the project is not marked as modified and no view is
  // told to update.
  EXPECT_FALSE(p.edited.isModified());
  EXPECT_TRUE(p.updates.empty());
}

TEST(RelationshipCreateCommand, RelationshipsTheActivityTypesForbidAreShownAndNotAdded) {
  Tasks p;
  p.add("M1", Activity::StartMilestone);
  p.add("FL", Activity::FinishFlag);
  // The type names the two ends being joined. FS uses the finish of M1, which a start milestone
  // may not relate to anything.
  std::vector<RelationshipSpec> specs = {fs("M1", "A")};
  // Walks through the relationship types by number. The four messages expected below rely on SS to
  // FF being four consecutive values.
  for (std::int32_t type = Relationship::SS; type <= Relationship::FF; ++type) specs.push_back(typed(type, "FL", "B"));
  RelationshipCreateCommand command(specs, &p.messages, true);
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  std::vector<CommandMessage> expected = {
      {"Activity M1 is a Start Milestone and may not have its finish relate to anything.", "Cannot Create Relationship",
       MessagePresentation::Warning}};
  // One copy for each type tried: a flag activity is refused as predecessor whatever the type, and
  // each refused spec gets its own message.
  expected.insert(expected.end(), 4,
                  {"Activity FL is a flag activity and may not have successors.", "Cannot Create Relationship",
                   MessagePresentation::Warning});
  EXPECT_EQ(p.messages.shown, expected);
  EXPECT_TRUE(p.relationships().empty());
}

TEST(RelationshipCreateCommand, LinkingLeavesOutWhatWouldLoopWithoutAWordAndUndoesInOneStep) {
  Tasks p;
  p.link("C", "B");
  // C to B already exists, so B to C would close a loop and is left out. The specs before and
  // after it are still applied, and the command as a whole succeeds.
  RelationshipCreateCommand command({fs("A", "B"), fs("B", "C"), fs("C", "D")}, &p.messages, false);
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(p.messages.shown.empty());
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FS B", "C FS B", "C FS D"}));
  // After running, the command holds only what it really added. Undo relies on this: it removes
  // those two and leaves the earlier C to B alone.
  EXPECT_EQ(command.getRelationships(), (std::vector<RelationshipSpec>{fs("A", "B"), fs("C", "D")}));

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"C FS B"}));
  // One update for the do and one for the undo, however many relationships were involved.
  EXPECT_EQ(p.updates,
            (std::vector<std::string>{"1815 relationship create command do", "1815 relationship create command undo"}));
}

TEST(RelationshipCreateCommand, AHammockLinkTurnsAroundAndIsUndoneAndRedoneInThatForm) {
  Tasks p;
  p.add("H", Activity::Hammock);
  // Start-to-finish from the hammock to A is stored the other way round, as A finish-to-start H.
  // The two days of lag are dropped, as the check for a zero lag below shows.
  RelationshipCreateCommand command({RelationshipSpec(Relationship::SF, "H", "A", {2, schedule::BaseUnit::Days})},
                                    &p.messages, true);
  const std::string before = p.canonical();
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  const std::string done = p.canonical();
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FS H"}));
  EXPECT_EQ(p.find("A")->getSuccessors().front().getLag(), schedule::BaseSpan(0, schedule::BaseUnit::Days));
  // Two rounds, because a redo starts from what the first run left in the command. Turning the
  // link a second time, or undoing it in its original form, would make the texts differ.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
    EXPECT_EQ(p.canonical(), before);
    ASSERT_TRUE(p.edited.doCommand(command).succeeded);
    EXPECT_EQ(p.canonical(), done);
  }
  EXPECT_TRUE(p.messages.shown.empty());
}

TEST(RelationshipManipCommand, AReplacementTheTypesForbidIsShownAndChangesNothing) {
  Tasks p;
  p.add("M", Activity::FinishMilestone);
  p.link("A", "M", Relationship::FF);
  const std::string before = p.canonical();
  // Finish-to-finish suits a finish milestone, but start-to-start would use the start of M. The
  // change is refused before the existing link is lost.
  RelationshipManipCommand command(typed(Relationship::FF, "A", "M"), typed(Relationship::SS, "A", "M"), &p.messages);
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.messages.shown,
            (std::vector<CommandMessage>{{"Activity M is a Finish Milestone and may not have its start relate to "
                                          "anything.",
                                          "Cannot create relationship", MessagePresentation::Plain}}));
  EXPECT_EQ(p.canonical(), before);
}

TEST(RelationshipManipCommand, AReplacementThatWouldLoopKeepsTheOldRelationshipAndFails) {
  Tasks p;
  p.link("A", "B");
  p.link("B", "C");
  p.link("A", "D");
  const std::string before = p.canonical();
  // A leads to C by way of B, so C to A would close a loop. The A to D link being replaced has to
  // survive the failed attempt.
  RelationshipManipCommand command(fs("A", "D"), fs("C", "A"), &p.messages);
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.messages.shown,
            (std::vector<CommandMessage>{{"The specified relationship would create a loop in the schedule which makes "
                                          "scheduling impossible",
                                          "Could not create relationship", MessagePresentation::WarningOnViewFrame}}));
  EXPECT_FALSE(p.edited.isModified());
}

TEST(BulkRelationshipManipCommand, AChangeTheScheduleRefusesKeepsItsOldRelationshipAndTheOthersApply) {
  Tasks p;
  p.link("A", "B");
  p.link("B", "C");
  p.link("A", "D");
  p.link("E", "F");
  const std::string before = p.canonical();
  // The first list holds pairs of old and new relationship, the second the relationships to
  // delete. C to A closes a loop only while A to B is still there, so its refusal shows that the
  // changes are tried before the deletion.
  BulkRelationshipManipCommand command(&p.messages,
                                       {{fs("A", "D"), typed(Relationship::FF, "A", "D")},
                                        {fs("E", "F"), fs("C", "A")},
                                        {fs("B", "C"), typed(Relationship::SS, "B", "C")}},
                                       {fs("A", "B")});
  // Has to exist before the command runs to catch its log lines. The refused change is reported
  // there and not through the messages.
  LogCapture log;
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not change relationship E -> F"));
  // The refused E to F is back as it was, while the changes on either side of it and the deletion
  // went through.
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FF D", "B SS C", "E FS F"}));
  EXPECT_TRUE(p.messages.shown.empty());
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

TEST(BulkRelationshipManipCommand, ChainedChangesAreUndoneLastFirst) {
  Tasks p;
  p.link("A", "B");
  const std::string before = p.canonical();
  // The second change starts from what the first one produced. Undone in the order of doing, the
  // first would look for a start-to-start link while the project holds finish-to-finish; going
  // backwards, each step finds its own result.
  BulkRelationshipManipCommand command(&p.messages,
                                       {{fs("A", "B"), typed(Relationship::SS, "A", "B")},
                                        {typed(Relationship::SS, "A", "B"), typed(Relationship::FF, "A", "B")}},
                                       {});
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FF B"}));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
}

TEST(BulkRelationshipManipCommand, NothingThatAppliesIsNoCommand) {
  Tasks p;
  // A to B was not linked, so there is nothing to delete. A command that changes nothing counts as
  // failed and does not mark the project as modified.
  BulkRelationshipManipCommand command(&p.messages, {}, {fs("A", "B")});
  EXPECT_FALSE(p.edited.doCommand(command).succeeded);
  EXPECT_FALSE(p.edited.isModified());
}

TEST(RelationshipCommands, WithoutAViewTheyRefuseWithTheirSentences) {
  Tasks p;
  p.link("A", "B");
  // The four requests would be valid with a message target, so the null pointer is the one reason
  // left for refusing them.
  RelationshipCreateCommand create({fs("B", "C")}, nullptr, true);
  RelationshipManipCommand manip(fs("A", "B"), fs("A", "C"), nullptr);
  BulkRelationshipManipCommand bulk(nullptr, {}, {fs("A", "B")});
  editing::RelationshipDeleteCommand remove({fs("A", "B")}, nullptr);
  LogCapture log;
  for (editing::Command* command : std::initializer_list<editing::Command*>{&create, &manip, &bulk, &remove}) {
    EXPECT_FALSE(p.edited.doCommand(*command).succeeded) << command->getLabel();
  }
  for (const char* sentence :
       {"Invalid data in relationship create command", "Invalid view in relationship manip command Do",
        "Invalid view in bulk relationship manip command Do", "Invalid data in relationship delete command Do"}) {
    // Exactly one entry per sentence over the whole loop, so no command logs its refusal twice or
    // uses the sentence of another.
    EXPECT_EQ(log.count(google::GLOG_ERROR, sentence), 1) << sentence;
  }
  EXPECT_EQ(p.relationships(), (std::set<std::string>{"A FS B"}));
}
