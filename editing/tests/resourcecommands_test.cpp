/*
 * Runs the two resource commands through do, undo and redo on a small project and checks that the
 * library returns to exactly its former state. One command adds, removes and edits resources, the
 * other does the same for assignments; both go through the edited project's doCommand and
 * undoCommand, which also record the update texts checked here. State is compared in two ways: by
 * the canonical text of the whole schedule, and by pointer, because assignments share the resource
 * objects and a restored copy would not do. Undo calls run in the reverse order of the do calls.
 */
#include "resourcecommands.h"

#include "activitycommands.h"
#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/range/size.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

using editing::ActivityDeleteCommand;
using editing::ResourceAssignmentsManipCommand;
using editing::ResourcesManipCommand;
using schedule::Resource;
using schedule::ResourceAssignment;
using namespace commandtest;

namespace {

// Builds a labor resource with a maximum of 4 and 8 units per base, the value a later test expects
// back after undo. Money is counted in thousandths, so a rate of 45'000 stands for 45.
std::shared_ptr<Resource> resource(const std::string& name, std::int64_t rate) {
  return std::make_shared<Resource>(name, Resource::Labor, "h", schedule::BaseUnit::Days, 4.0, 8.0,
                                    schedule::currency_t(rate), schedule::currency_t{});
}

// Tasks 10, 20 and 30, each with 2 units a day of the crew; 10 also with
// 16 units of the crane in all.
class Crews : public CommandTestProject {
 public:
  Crews() {
    library().addResource(crew);
    library().addResource(crane);
    for (const char* id : {"10", "20", "30"}) {
      add(id);
      // EXPECT and not ASSERT, because GoogleTest's fatal assertions return from the function and
      // cannot be used in a constructor.
      EXPECT_TRUE(library().addAssignment(assignment(id, crew, 2.0)));
    }
    EXPECT_TRUE(library().addAssignment(
        ResourceAssignment(find("10"), crane, ResourceAssignment::Total, 16.0, ResourceAssignment::End)));
  }
  schedule::ResourceLibrary& library() const { return schedule().getResourceLibrary(); }
  // Makes a fresh value that describes an assignment; it does not look one up in the library. To
  // name a stored assignment for removal or change, the allocation must agree too: the crew's are
  // stored with 2.0.
  ResourceAssignment assignment(const std::string& id, const std::shared_ptr<Resource>& r, double allocation) const {
    return ResourceAssignment(find(id), r, ResourceAssignment::Base, allocation, ResourceAssignment::Prorated);
  }

  // Initialised before the constructor body, which hands both to the library. Tests compare these
  // pointers with what the library returns to see that objects keep their identity.
  std::shared_ptr<Resource> crew = resource("Crew", 45'000);
  std::shared_ptr<Resource> crane = resource("Crane", 120'000);
};

}  // namespace

TEST(ResourcesManipCommand, RemovedResourceComesBackWithItsAssignmentsAndAnEditKeepsTheObject) {
  Crews p;
  const std::string before = p.canonical();
  auto edited = std::make_shared<Resource>(*p.crane);
  edited->setMonetaryRate(schedule::currency_t(150'000));
  auto welder = resource("Welder", 60'000);
  // The arguments are the resources to add, those to remove, and the edits as pairs of library
  // object and replacement.
  ResourcesManipCommand command({welder}, {p.crew}, {{p.crane, edited}});
  EXPECT_EQ(command.getLabel(), "Resources modification");

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.library().findResourceByName("Crew"), nullptr);
  // The fixture starts with four assignments; removing the crew takes its three along and leaves
  // the crane's on activity 10.
  EXPECT_EQ(p.library().getAssignmentCount(), 1u);
  EXPECT_EQ(p.library().findResourceByName("Welder"), welder);
  // The assignment shares the library's object, which holds the new rate.
  EXPECT_EQ(p.library().getAssignments(p.find("10")).begin()->getResource()->getMonetaryRate(),
            schedule::currency_t(150'000));
  // Still the same object: the edit writes the new values into the library's crane and does not
  // swap in the replacement.
  EXPECT_EQ(p.library().findResourceByName("Crane"), p.crane);
  // The command keeps its own copy of the new values; the replacement is
  // left as it was given.
  EXPECT_EQ(edited->getMonetaryRate(), schedule::currency_t(150'000));

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // Undo puts back the removed object itself, not an equal copy, so pointers held elsewhere stay
  // valid.
  EXPECT_EQ(p.library().findResourceByName("Crew"), p.crew);
  EXPECT_EQ(p.library().findResourceByName("Welder"), nullptr);
  EXPECT_EQ(p.crane->getMonetaryRate(), schedule::currency_t(120'000));
  EXPECT_EQ(boost::size(p.library().getAssignmentsOfResource(p.crew)), 3u);

  // Redo has to repeat the whole change, although undo has meanwhile reset the crane's rate and
  // brought back the crew.
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.crane->getMonetaryRate(), schedule::currency_t(150'000));
  EXPECT_EQ(p.library().getAssignmentCount(), 1u);
  // Comparing the whole list also shows that do, undo and redo each send exactly one update, with
  // redo reported as a do.
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1804 resources manipulation command do",
                                                 "1804 resources manipulation command undo",
                                                 "1804 resources manipulation command do"}));
}

TEST(ResourceAssignmentsManipCommand, AddsRemovesAndChangesAndUndoTakesItBack) {
  Crews p;
  const std::string before = p.canonical();
  // The arguments are the assignments to add, those to remove, and the changes as pairs of old and
  // new value.
  ResourceAssignmentsManipCommand command({p.assignment("20", p.crane, 1.0)}, {p.assignment("30", p.crew, 2.0)},
                                          {{p.assignment("10", p.crew, 2.0), p.assignment("10", p.crew, 3.5)}});
  EXPECT_EQ(command.getLabel(), "Modify resource assignments");
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(p.library().hasAssignment(p.find("20"), p.crane));
  EXPECT_FALSE(p.library().hasAssignment(p.find("30"), p.crew));
  EXPECT_EQ(p.library().findAssignment(p.find("10"), p.crew->getUuid())->getAllocation(), 3.5);
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1804 resource assignments manipulation command do",
                                                 "1804 resource assignments manipulation command undo"}));
}

TEST(ResourceAssignmentsManipCommand, ARefusedStepTakesBackTheStepsBeforeItAndNothingIsKept) {
  struct Case {
    const char* name;
    // Functions, not ready lists, because an assignment refers to an activity and resource of one
    // fixture, and a new Crews is built for each case.
    std::vector<ResourceAssignment> (*added)(Crews&);
    std::vector<ResourceAssignment> (*removed)(Crews&);
  };
  // Both cases mix steps that could succeed with one that cannot. In the first, 20 has no crane
  // yet but 30 already has the crew. In the second, 20 does have the crew, but with 2.0 units;
  // asking to remove 9.0 matches nothing stored.
  const Case cases[] = {
      {"an activity that has the resource already",
       [](Crews& p) {
         return std::vector{p.assignment("20", p.crane, 1.0), p.assignment("30", p.crew, 5.0)};
       },
       [](Crews& p) { return std::vector{p.assignment("10", p.crew, 2.0)}; }},
      {"an assignment that is not there", [](Crews& p) { return std::vector{p.assignment("20", p.crane, 1.0)}; },
       [](Crews& p) {
         return std::vector{p.assignment("10", p.crew, 2.0), p.assignment("20", p.crew, 9.0)};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crews p;
    const std::string before = p.canonical();
    ResourceAssignmentsManipCommand command(c.added(p), c.removed(p), {});
    LogCapture log;
    EXPECT_FALSE(p.edited.doCommand(command).succeeded);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                             "A resource assignment was refused in resource assignments manipulation command Do"));
    // A refused command leaves no trace: the schedule text is unchanged, no update goes out and
    // the project does not count as modified.
    EXPECT_EQ(p.canonical(), before);
    EXPECT_TRUE(p.updates.empty());
    EXPECT_FALSE(p.edited.isModified());
  }
}

// The commands name activities by uuid: an activity deleted and brought back
// by another command is a new object, which they find again.
TEST(ResourceCommands, UndoAfterTheActivityWasDeletedAndBroughtBackFindsTheNewObject) {
  Crews p;
  const std::string before = p.canonical();
  ResourcesManipCommand removeCrew({}, {p.crew}, {});
  ASSERT_TRUE(p.edited.doCommand(removeCrew).succeeded);
  // The old half of the pair repeats the crane assignment as the fixture stored it, 16 units in
  // total; the new half turns it into 1 unit a day.
  ResourceAssignmentsManipCommand changeCrane(
      {}, {},
      {{ResourceAssignment(p.find("10"), p.crane, ResourceAssignment::Total, 16.0, ResourceAssignment::End),
        p.assignment("10", p.crane, 1.0)}});
  ASSERT_TRUE(p.edited.doCommand(changeCrane).succeeded);
  ActivityDeleteCommand deletion({p.find("10")}, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(deletion).succeeded);

  // After this step activity 10 is a new object, so the two undos that follow cannot rely on an
  // activity pointer from the time they were done.
  ASSERT_TRUE(p.edited.undoCommand(deletion).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(changeCrane).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(removeCrew).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // A stale pointer would show here: the activity an assignment refers to must be the very object
  // the schedule now holds under that uuid.
  for (const ResourceAssignment& assignment : p.library()) {
    EXPECT_EQ(p.schedule().findActivityByUuid(assignment.getActivity()->getUuid()), assignment.getActivity());
  }

  // Redo has to find the new object too, now in the original order of the commands.
  ASSERT_TRUE(p.edited.doCommand(removeCrew).succeeded);
  ASSERT_TRUE(p.edited.doCommand(changeCrane).succeeded);
  EXPECT_EQ(p.library().findAssignment(p.find("10"), p.crane->getUuid())->getAllocation(), 1.0);
}

TEST(ResourcesManipCommand, AnAssignmentWhoseActivityIsGoneIsSkipped) {
  Crews p;
  ResourcesManipCommand removeCrew({}, {p.crew}, {});
  ASSERT_TRUE(p.edited.doCommand(removeCrew).succeeded);
  // Read before the deletion, since the message checked below names the activity by uuid and the
  // activity can no longer be looked up afterwards.
  const schedule::Uuid gone = p.find("20")->getUuid();
  // Behind the history's back.
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("20")));
  LogCapture log;
  // Undo still succeeds: a missing activity costs its own assignment and does not block the rest.
  ASSERT_TRUE(p.edited.undoCommand(removeCrew).succeeded);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Activity " + schedule::uuidToString(gone) +
                                              " of a resource assignment not found in resources manipulation command "
                                              "Undo; the assignment is skipped"),
            1);
  // Three assignments were removed with the crew; those of 10 and 30 return.
  EXPECT_EQ(boost::size(p.library().getAssignmentsOfResource(p.crew)), 2u);
}

TEST(ResourcesManipCommand, UndoTakesBackOnlyWhatTheLibraryTook) {
  Crews p;
  const std::string before = p.canonical();
  // A second "Crew" is refused, and a resource the library lacks cannot be
  // removed: undo must neither remove the library's Crew nor add the stranger.
  auto secondCrew = resource("Crew", 1);
  auto stranger = resource("Stranger", 1);
  ResourcesManipCommand command({secondCrew}, {stranger}, {});
  LogCapture log;
  // Unlike a refused assignment, a refused resource does not fail the command. It is logged and
  // the command goes on, so undo has to know which steps really took effect.
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add resource 'Crew' that has already been added"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Resource 'Stranger' to remove is not in the resource library"));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  // An undo that went by name would have removed this Crew in place of the refused second one.
  EXPECT_EQ(p.library().findResourceByName("Crew"), p.crew);
  EXPECT_EQ(p.library().findResourceByName("Stranger"), nullptr);
}

namespace {

// "name: uuid-owner n" for each resource of the library, by name: whose
// object holds the name (the fixture's "crew", "crane", or "new"), whether
// the name finds that object, and how many assignments the library files
// under its uuid.
std::string libraryText(Crews& p) {
  // Keyed by name, so the text comes out sorted whatever order the library lists its resources in.
  std::map<std::string, std::string> lines;
  for (const std::shared_ptr<Resource>& r : p.library().getResources()) {
    const std::string owner = r == p.crew ? "crew" : r == p.crane ? "crane" : "new";
    // Both indexes are checked, because a rename that updates one and misses the other would leave
    // the resource unreachable by name or by uuid.
    const bool found = p.library().findResourceByName(r->getName()) == r && p.library().findResource(r->getUuid()) == r;
    lines[r->getName()] =
        owner + (found ? "" : " (lost)") + " " + std::to_string(boost::size(p.library().getAssignmentsOfResource(r)));
  }
  std::string text;
  for (const auto& [name, line] : lines) text += name + ": " + line + "; ";
  return text;
}

std::shared_ptr<Resource> renamed(const Resource& from, const std::string& name) {
  // As the resource dialog builds it: a new object of its own uuid.
  auto copy = std::make_shared<Resource>(from, schedule::newUuid());
  copy->setName(name);
  return copy;
}

}  // namespace

// The library refuses a name it holds: a batch that frees a name and takes
// it again ends as the batch describes, and undo and redo bring back names,
// objects and assignments exactly.
TEST(ResourcesManipCommand, ABatchThatReusesAFreedNameEndsAsDescribed) {
  struct Case {
    const char* name;
    std::vector<std::string> removed;
    std::vector<std::pair<std::string, std::string>> renames;  // (fixture resource, new name)
    std::vector<std::string> added;
    const char* after;
  };
  // In the swap, whichever rename goes first meets a name that is still in use, so edits applied
  // one by one to the library would be refused. The rotation adds a new resource to the same knot:
  // crew becomes Welder, crane becomes Crew, and a new Crane takes the last free name. The counts
  // show that assignments follow the object and not the name: the crew keeps its 3 as "Welder".
  const Case cases[] = {
      {"rename, then a new resource takes the old name",
       {},
       {{"crane", "Boom"}},
       {"Crane"},
       "Boom: crane 1; Crane: new 0; Crew: crew 3; "},
      {"two names swapped", {}, {{"crane", "Crew"}, {"crew", "Crane"}}, {}, "Crane: crew 3; Crew: crane 1; "},
      {"a removed resource's name taken by an edit", {"crew"}, {{"crane", "Crew"}}, {}, "Crew: crane 1; "},
      {"a removed resource's name taken by a new one", {"crew"}, {}, {"Crew"}, "Crane: crane 1; Crew: new 0; "},
      {"a rotation of three names",
       {},
       {{"crane", "Crew"}, {"crew", "Welder"}},
       {"Crane"},
       "Crane: new 0; Crew: crane 1; Welder: crew 3; "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Crews p;
    const std::string before = libraryText(p);
    const std::string schedule = p.canonical();
    // Any text other than "crew" gives the crane, so a misspelled name in the table would go
    // unnoticed here.
    const auto fixture = [&](const std::string& which) { return which == "crew" ? p.crew : p.crane; };
    std::vector<std::shared_ptr<Resource>> removed;
    for (const std::string& which : c.removed) removed.push_back(fixture(which));
    std::vector<ResourcesManipCommand::Edit> edits;
    for (const auto& [which, name] : c.renames) edits.emplace_back(fixture(which), renamed(*fixture(which), name));
    std::vector<std::shared_ptr<Resource>> added;
    for (const std::string& name : c.added) added.push_back(resource(name, 1));
    ResourcesManipCommand command(added, removed, edits);
    LogCapture log;
    // The second round is a redo after an undo; it must reach the same result from the restored
    // state.
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(p.edited.doCommand(command).succeeded);
      EXPECT_EQ(libraryText(p), c.after);
      ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
      EXPECT_EQ(libraryText(p), before);
      EXPECT_EQ(p.canonical(), schedule);
    }
    // This is what proves that no step was refused: doCommand also succeeds when the library turns
    // a resource away, and only logs an error.
    EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  }
}

// The library files assignments under the resource's uuid: an edit built as
// a new resource must not hand its uuid over, or the assignments are lost to
// every look-up and orphaned by a later removal.
TEST(ResourcesManipCommand, AnEditKeepsTheUuidAndTheUnitsPerBaseAsStored) {
  Crews p;
  const schedule::Uuid uuid = p.crew->getUuid();
  // Same name but a different uuid, so the edit is matched to the crew by the pair it stands in
  // and not by its uuid.
  auto edited = renamed(*p.crew, "Crew");
  edited->setUnitsPerBase(7.5);
  edited->setMaximum(1234567.89);
  ResourcesManipCommand edit({}, {}, {{p.crew, edited}});
  ASSERT_TRUE(p.edited.doCommand(edit).succeeded);
  EXPECT_EQ(p.crew->getUuid(), uuid);
  EXPECT_EQ(p.crew->getUnitsPerBase(), 7.5);
  EXPECT_EQ(p.crew->getMaximum(), 1234567.89);
  // The look-up goes by uuid; had the edit passed on its own, this would find none of the three.
  EXPECT_EQ(boost::size(p.library().getAssignmentsOfResource(p.crew)), 3u);
  EXPECT_TRUE(p.library().hasAssignment(p.find("20"), p.crew));
  ASSERT_TRUE(p.edited.undoCommand(edit).succeeded);
  EXPECT_EQ(p.crew->getUuid(), uuid);
  EXPECT_EQ(p.crew->getUnitsPerBase(), 8.0);
  // Done again so that the removal below works on the edited crew and not on the original values.
  ASSERT_TRUE(p.edited.doCommand(edit).succeeded);

  // Removing the edited resource takes all its assignments along.
  ResourcesManipCommand removal({}, {p.crew}, {});
  ASSERT_TRUE(p.edited.doCommand(removal).succeeded);
  EXPECT_EQ(p.library().getAssignmentCount(), 1u);
  ASSERT_TRUE(p.edited.undoCommand(removal).succeeded);
  EXPECT_EQ(boost::size(p.library().getAssignmentsOfResource(p.crew)), 3u);
}
