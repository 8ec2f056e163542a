/*
 * Checks the parts that editing commands share, from their static facts and labels to the
 * relationships they create and the view updates they send. A RelationshipSpec names its ends by
 * activity id and is resolved against a schedule into a Relationship holding pointers. That
 * relationship can be tested against the rules for activity types, turned round when a hammock is
 * its predecessor, and added in a batch that answers with one status per entry, in the order
 * given. The last test runs a command through doCommand and follows the order in which its updates
 * arrive.
 */
#include "activitycommands.h"
#include "activitymanipcommand.h"
#include "commandfacts.h"
#include "commandtesting.h"
#include "logcapture.h"
#include "relationshipcommands.h"
#include "relationshipspec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using editing::CommandClass;
using editing::RelationshipRule;
using editing::RelationshipSpec;
using schedule::Activity;
using schedule::Relationship;
using namespace commandtest;

TEST(CommandFacts, EveryClassHasOneEntryWithALabelAndTheRefusalsItLogs) {
  const auto facts = editing::allCommandFacts();
  // The count is pinned, so adding or removing a command class fails here until this number is
  // changed with it.
  ASSERT_EQ(facts.size(), 31u);
  std::set<std::string> names;
  for (const editing::CommandFacts& entry : facts) {
    SCOPED_TRACE(entry.className);
    // Compares addresses: the lookup by class must return this very element of the table. Two
    // entries for the same class would fail too, since the lookup can give only one of them.
    EXPECT_EQ(&editing::commandFacts(entry.commandClass), &entry);
    // The insert reports false for a name already in the set, which makes class names unique.
    EXPECT_TRUE(names.insert(entry.className).second);
    EXPECT_NE(std::string(entry.label), "");
    // The second label is present exactly when the label isn't fixed. Code that picks between the
    // two can rely on it being non-null for the other kinds.
    EXPECT_EQ(entry.otherLabel != nullptr, entry.labelKind != editing::LabelKind::Fixed);
    // Only a class with a validity flag can clear it.
    EXPECT_TRUE(!entry.failureClearsFlag || entry.validityFlag);
  }
  EXPECT_STREQ(editing::kBeginUpdateLabel, "Begin Update");
  EXPECT_STREQ(editing::commandFacts(CommandClass::BeginUpdate).label, editing::kBeginUpdateLabel);
}

TEST(CommandFacts, TheCommandsNameThemselvesAsTheUndoItemShowsThem) {
  CommandTestProject project;
  const Activity* task = project.add("10");
  // Activity 20 is not in the project. That does no harm here, since the commands are only built
  // and asked for their label, never performed.
  const RelationshipSpec spec(Relationship::FS, "10", "20");
  struct Case {
    std::unique_ptr<editing::Command> command;
    const char* label;
  };
  // CreateRelatedActivityCommand appears twice because its label depends on its relationships:
  // with an empty list it is "Create Related Activity", with one spec "Create Activity".
  Case cases[] = {
      {std::make_unique<editing::ActivityManipCommand>(*task, &project.messages), "Activity Change"},
      {std::make_unique<editing::ActivityCreateCommand>(*task, &project.edited, &project.messages), "New Activity"},
      {std::make_unique<editing::CreateRelatedActivityCommand>(*task, std::vector<RelationshipSpec>{},
                                                               schedule::CodeAssignmentMap{}, &project.messages),
       "Create Related Activity"},
      {std::make_unique<editing::CreateRelatedActivityCommand>(*task, std::vector<RelationshipSpec>{spec},
                                                               schedule::CodeAssignmentMap{}, &project.messages),
       "Create Activity"},
      {std::make_unique<editing::ActivityDeleteCommand>(std::vector<const Activity*>{task}, &project.messages),
       "Delete Activities"},
      {std::make_unique<editing::RelationshipCreateCommand>(std::vector<RelationshipSpec>{spec}, &project.messages,
                                                            true),
       "New Relationship(s)"},
      {std::make_unique<editing::RelationshipManipCommand>(spec, spec, &project.messages), "Change Relationship"},
      {std::make_unique<editing::BulkRelationshipManipCommand>(
           &project.messages, std::vector<std::pair<RelationshipSpec, RelationshipSpec>>{},
           std::vector<RelationshipSpec>{}),
       "Change Relationships"},
      {std::make_unique<editing::RelationshipDeleteCommand>(std::vector<RelationshipSpec>{spec}, &project.messages),
       "Delete Relationship(s)"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.command->getLabel(), c.label);
}

TEST(RelationshipSpec, FindsItsEndsByIdAndLogsTheOnesThatAreGone) {
  CommandTestProject project;
  project.add("10");
  project.add("20");
  const RelationshipSpec spec(Relationship::SF, "10", "20", {3, schedule::BaseUnit::Hours});

  // The ends are compared as pointers, so the relationship must refer to the project's own
  // activities and not to copies of them. It is tied to this schedule, while the spec holds only
  // ids and can be resolved again later.
  const Relationship found = spec.toRelationship(project.schedule());
  EXPECT_EQ(found.getPredecessor(), project.find("10"));
  EXPECT_EQ(found.getSuccessor(), project.find("20"));
  EXPECT_EQ(found.getType(), Relationship::SF);
  EXPECT_EQ(found.getLag(), schedule::BaseSpan(3, schedule::BaseUnit::Hours));
  // The way back gives an equal spec: type, both ids and the lag of 3 hours survive the round
  // trip.
  EXPECT_EQ(RelationshipSpec(found), spec);

  // Must exist before the conversion below, whose messages it is to catch.
  LogCapture log;
  // Neither id exists. The missing predecessor doesn't end the conversion, so both ends are logged
  // and the result comes back with two null pointers. Callers have to expect such a relationship.
  const Relationship broken = RelationshipSpec(Relationship::FS, "99", "98").toRelationship(project.schedule());
  EXPECT_EQ(broken.getPredecessor(), nullptr);
  EXPECT_EQ(broken.getSuccessor(), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "could not retreive predecessor to create direct relationship (99)"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "could not retreive successor to create direct relationship (98)"));
  // The schedule refuses a relationship with an empty end, logged.
  EXPECT_EQ(project.schedule().addRelationship(broken, true),
            schedule::RelationshipStatus::RelationshipInvalidActivity);
}

TEST(RelationshipRules, TheFirstRuleThatRefusesNamesItsActivity) {
  // Short names for the table below. The first letter is the end of the predecessor that the type
  // uses and the second that of the successor, S for start and F for finish.
  const auto [SS, SF, FS, FF] = std::tuple{Relationship::SS, Relationship::SF, Relationship::FS, Relationship::FF};
  struct Case {
    Activity::Type predecessor;
    Activity::Type successor;
    std::int32_t type;
    RelationshipRule rule;
    const char* message;
  };
  // Most refusals follow from the end a type touches. A start milestone as predecessor is refused
  // with FS, which uses its finish, but allowed with SF, which uses its start. A finish flag as
  // successor is refused with SS and allowed with FF. A flag as predecessor is refused with either
  // type tried here.
  const Case cases[] = {
      {Activity::Task, Activity::Task, FS, RelationshipRule::Allowed, ""},
      {Activity::FinishFlag, Activity::Task, SS, RelationshipRule::FlagPredecessor,
       "Activity P is a flag activity and may not have successors"},
      // A flag predecessor comes before the milestone successor's rule.
      {Activity::StartFlag, Activity::StartMilestone, FF, RelationshipRule::FlagPredecessor,
       "Activity P is a flag activity and may not have successors"},
      {Activity::StartMilestone, Activity::Task, FS, RelationshipRule::StartMilestonePredecessor,
       "Activity P is a Start Milestone and may not have its finish relate to anything."},
      {Activity::StartMilestone, Activity::Task, SF, RelationshipRule::Allowed, ""},
      {Activity::Task, Activity::StartMilestone, SF, RelationshipRule::StartMilestoneSuccessor,
       "Activity S is a Start Milestone and may not have its finish relate to anything."},
      {Activity::FinishMilestone, Activity::Task, SS, RelationshipRule::FinishMilestonePredecessor,
       "Activity P is a Finish Milestone and may not have its start relate to anything."},
      {Activity::FinishMilestone, Activity::Task, FS, RelationshipRule::Allowed, ""},
      {Activity::Task, Activity::FinishMilestone, FS, RelationshipRule::FinishMilestoneSuccessor,
       "Activity S is a Finish Milestone and may not have its start relate to anything."},
      {Activity::Task, Activity::StartFlag, FF, RelationshipRule::StartFlagSuccessor,
       "Activity S is a Start Flag and may not have its finish relate to anything."},
      {Activity::Task, Activity::FinishFlag, SS, RelationshipRule::FinishFlagSuccessor,
       "Activity S is a Finish Flag and may not have its start relate to anything."},
      {Activity::Task, Activity::FinishFlag, FF, RelationshipRule::Allowed, ""},
      {Activity::Hammock, Activity::Task, SF, RelationshipRule::Allowed, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.predecessor << " " << c.type << " " << c.successor);
    // These activities belong to no schedule; the check needs just the two ends and the type. The
    // relationship points at them, so they are declared before it and outlive it.
    Activity p("P", schedule::BaseUnit::Days);
    p.setType(c.predecessor);
    Activity s("S", schedule::BaseUnit::Days);
    s.setType(c.successor);
    Relationship r(&p, &s);
    r.setType(c.type);
    EXPECT_EQ(editing::checkRelationship(r), c.rule);
    // The message names the activity at fault, P for a predecessor rule and S for a successor
    // rule. For Allowed it is empty.
    EXPECT_EQ(editing::relationshipRuleMessage(c.rule, r, false), c.message);
  }
}

TEST(RelationshipRules, AHammockPredecessorTurnsAroundWithNoLag) {
  Activity hammock("H", schedule::BaseUnit::Hours);
  hammock.setType(Activity::Hammock);
  Activity task("T", schedule::BaseUnit::Days);
  // Swapping the ends swaps the letters of the type as well: a hammock's start tied to a task's
  // finish (SF) is, seen from the task, its finish tied to the hammock's start (FS). SS and FF
  // read the same both ways.
  const std::pair<std::int32_t, std::int32_t> types[] = {{Relationship::SF, Relationship::FS},
                                                         {Relationship::FS, Relationship::SF},
                                                         {Relationship::SS, Relationship::SS},
                                                         {Relationship::FF, Relationship::FF}};
  for (const auto& [given, stored] : types) {
    Relationship r(&hammock, &task);
    r.setType(given);
    r.setLag({4, schedule::BaseUnit::Days});
    const Relationship reversed = editing::hammockAsSuccessor(r, true);
    EXPECT_EQ(reversed.getPredecessor(), &task);
    EXPECT_EQ(reversed.getSuccessor(), &hammock);
    EXPECT_EQ(reversed.getType(), stored);
    // The lag of 4 days is dropped, and the zero is in hours, the hammock's unit, although the new
    // predecessor counts in days. With false as the second argument the 4 days stay as they were.
    EXPECT_EQ(reversed.getLag(), schedule::BaseSpan(0, schedule::BaseUnit::Hours));
    EXPECT_EQ(editing::hammockAsSuccessor(r, false).getLag(), schedule::BaseSpan(4, schedule::BaseUnit::Days));
  }
  // The hammock is already the successor here, so the relationship comes back unchanged.
  Relationship fromTask(&task, &hammock);
  fromTask.setType(Relationship::FS);
  EXPECT_EQ(editing::hammockAsSuccessor(fromTask, true), fromTask);
}

TEST(RelationshipBatch, AddsAsOneByOneWouldAndSearchesAgainOnlyForALoop) {
  CommandTestProject project;
  for (const char* id : {"10", "20", "30", "40"}) project.add(id);
  // This relationship is in the schedule before either batch, so the batches are judged together
  // with it, and it appears in the final set.
  project.link("30", "20");
  // Looks up the ends at the moment of the call, so the activities must already be in the project.
  const auto relationship = [&](const char* from, const char* to) {
    return RelationshipSpec(Relationship::FS, from, to).toRelationship(project.schedule());
  };
  using Status = schedule::RelationshipStatus;

  // No loop: one pass; a duplicate within the batch is refused as existing.
  const auto plain = editing::addRelationships(
      project.schedule(),
      {relationship("10", "20"), relationship("10", "20"), relationship("30", "40"), relationship("40", "40")});
  // One status per entry, in the order given. The refused second entry doesn't keep 30 to 40 from
  // going in after it.
  EXPECT_EQ(plain, (std::vector<Status>{Status::RelationshipAdded, Status::RelationshipExists,
                                        Status::RelationshipAdded, Status::RelationshipToSelf}));

  // 20 -> 30 closes 30 -> 40 -> 10 -> 20 only once 40 -> 10 is in, before it.
  const auto looping = editing::addRelationships(
      project.schedule(), {relationship("40", "10"), relationship("20", "30"), relationship("30", "10")});
  // The refused loop in the middle doesn't end the batch either: 30 to 10 comes after it and is
  // added.
  EXPECT_EQ(looping,
            (std::vector<Status>{Status::RelationshipAdded, Status::RelationshipLoop, Status::RelationshipAdded}));
  // One from the link, two from the first batch and two from the second. The refused entries leave
  // nothing behind.
  EXPECT_EQ(project.relationships(),
            (std::set<std::string>{"10 FS 20", "30 FS 20", "30 FS 40", "40 FS 10", "30 FS 10"}));
  EXPECT_TRUE(project.schedule().findLoops().empty());
}

TEST(RelationshipBatch, AmongNewActivitiesAnswersAsTheScheduleWideSearchDoes) {
  // Activities 1 to 4, the first a hammock: its relationships are stored
  // turned round, so a search by the given ends would see loops that are not.
  struct Case {
    // The ends are indexes into the activities that the batch creates: 0 is the hammock H, and 1
    // to 3 are the tasks with those ids.
    const char* name;
    std::vector<std::pair<std::size_t, std::size_t>> ends;
  };
  // In "through the hammock" the given ends run 0, 1, 2 and back to 0, which looks like a loop.
  // Stored, H to 1 becomes 1 to H, so the paths 1 to 2 to H and 1 to H both end at the hammock and
  // nothing closes.
  const Case cases[] = {
      {"chain", {{1, 2}, {2, 3}}},
      {"loop closed last", {{1, 2}, {2, 3}, {3, 1}}},
      {"loop closed first", {{3, 1}, {1, 2}, {2, 3}, {3, 2}}},
      {"duplicate and to itself", {{1, 2}, {1, 2}, {2, 2}}},
      {"through the hammock", {{0, 1}, {1, 2}, {2, 0}}},
      {"hammock and a loop beside it", {{0, 3}, {3, 0}, {2, 3}, {3, 2}}},
      {"loop through the second successor of one", {{1, 2}, {1, 3}, {2, 3}, {3, 1}}},
      {"loop through the last one's successors", {{3, 1}, {3, 2}, {1, 2}, {2, 3}}},
      {"loop only through the hammock's turned ends", {{2, 0}, {0, 1}, {1, 2}, {1, 0}}},
  };
  for (const Case& c : cases) {
    // Each way of adding gets a project of its own, because adding changes the schedule that the
    // other way has to start from.
    CommandTestProject bySchedule;
    CommandTestProject amongNew;
    // Builds the same batch in whichever project it is given. The relationships hold pointers to
    // that project's activities, so one batch can't serve both.
    const auto batch = [&c](CommandTestProject& project) {
      std::vector<Activity*> activities;
      // The list is empty only for the first id, which makes H the hammock and the rest tasks.
      for (const char* id : {"H", "1", "2", "3"})
        activities.push_back(project.add(id, activities.empty() ? Activity::Hammock : Activity::Task));
      std::vector<Relationship> relationships;
      // Keeps the order of the ends, so that entry i of the relationships and entry i of the index
      // pairs describe the same relationship when both are passed on below.
      for (const auto& [from, to] : c.ends) {
        relationships.emplace_back(activities[from], activities[to]);
        relationships.back().setType(Relationship::FS);
      }
      return relationships;
    };
    // The schedule-wide way gives the expected answer, so the table needs no statuses of its own.
    // Both the statuses and the relationships finally stored have to agree.
    const auto expected = editing::addRelationships(bySchedule.schedule(), batch(bySchedule));
    const auto statuses = editing::addRelationshipsAmongNew(amongNew.schedule(), batch(amongNew), c.ends, 4);
    EXPECT_EQ(statuses, expected) << c.name;
    EXPECT_EQ(amongNew.relationships(), bySchedule.relationships()) << c.name;
    EXPECT_TRUE(amongNew.schedule().findLoops().empty()) << c.name;
  }
}

namespace {

// Shows its change to the views, then opens a box, then asks for a second
// update: as a command that creates an activity with relationships does.
class ShowsBeforeItAsks : public editing::Command {
 public:
  explicit ShowsBeforeItAsks(CommandTestProject& project) : Command("Create Activity"), project_(project) {}
  editing::CommandResult perform(editing::EditedProject& project) override {
    // Sent from inside the run, before the command has returned any result.
    project.updateAllViews({editing::ProjectViewUpdateHints::ReorganizedAllToSelection, "first"});
    // Read just before the box opens: it tells whether the update above had already reached the
    // views or was being held back.
    updatesSeenAtTheBox = project_.updates.size();
    project_.messages.show({"Activity 1 is a flag activity and may not have successors", "Cannot create relationship",
                            editing::MessagePresentation::Plain});
    return editing::CommandResult::done({editing::ProjectViewUpdateHints::RescheduledAll, "second"});
  }
  // Reports failure because the test only performs the command.
  editing::CommandResult undo(editing::EditedProject&) override { return editing::CommandResult::failed(); }
  std::size_t updatesSeenAtTheBox = 0;

 private:
  // The test project records updates and messages, and the command keeps only a reference to it,
  // so the project has to outlive the command.
  CommandTestProject& project_;
};

}  // namespace

TEST(EditedProjectUpdates, UpdatesSentWhileACommandRunsComeFirstAndTheResultListsThemAll) {
  CommandTestProject project;
  ShowsBeforeItAsks command(project);
  const editing::CommandResult result = project.edited.doCommand(command);
  ASSERT_TRUE(result.succeeded);
  // One update had arrived when the box opened, so the views already showed the change behind it.
  EXPECT_EQ(command.updatesSeenAtTheBox, 1u);
  EXPECT_EQ(project.updates, (std::vector<std::string>{"5814 first", "1815 second"}));
  // The command returned only the second update itself. doCommand hands back both, in the order
  // the views received them, so a caller sees the whole sequence.
  ASSERT_EQ(result.updates.size(), 2u);
  EXPECT_EQ(result.updates[0].getReason(), "first");
  EXPECT_EQ(result.updates[1].getReason(), "second");
  EXPECT_TRUE(project.edited.isModified());
}
