#include "resourcecommands.h"

#include "activitycommands.h"
#include "commandtesting.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/range/size.hpp>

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
      EXPECT_TRUE(library().addAssignment(assignment(id, crew, 2.0)));
    }
    EXPECT_TRUE(library().addAssignment(
        ResourceAssignment(find("10"), crane, ResourceAssignment::Total, 16.0, ResourceAssignment::End)));
  }
  schedule::ResourceLibrary& library() const { return schedule().getResourceLibrary(); }
  ResourceAssignment assignment(const std::string& id, const std::shared_ptr<Resource>& r, double allocation) const {
    return ResourceAssignment(find(id), r, ResourceAssignment::Base, allocation, ResourceAssignment::Prorated);
  }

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
  ResourcesManipCommand command({welder}, {p.crew}, {{p.crane, edited}});
  EXPECT_EQ(command.getLabel(), "Resources modification");

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.library().findResourceByName("Crew"), nullptr);
  EXPECT_EQ(p.library().getAssignmentCount(), 1u);
  EXPECT_EQ(p.library().findResourceByName("Welder"), welder);
  // The assignment shares the library's object, which holds the new rate.
  EXPECT_EQ(p.library().getAssignments(p.find("10")).begin()->getResource()->getMonetaryRate(),
            schedule::currency_t(150'000));
  EXPECT_EQ(p.library().findResourceByName("Crane"), p.crane);
  EXPECT_EQ(edited->getMonetaryRate(), schedule::currency_t(120'000));

  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.library().findResourceByName("Crew"), p.crew);
  EXPECT_EQ(p.library().findResourceByName("Welder"), nullptr);
  EXPECT_EQ(p.crane->getMonetaryRate(), schedule::currency_t(120'000));
  EXPECT_EQ(boost::size(p.library().getAssignmentsOfResource(p.crew)), 3u);

  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_EQ(p.crane->getMonetaryRate(), schedule::currency_t(150'000));
  EXPECT_EQ(p.library().getAssignmentCount(), 1u);
  EXPECT_EQ(p.updates, (std::vector<std::string>{"1804 resources manipulation command do",
                                                 "1804 resources manipulation command undo",
                                                 "1804 resources manipulation command do"}));
}

TEST(ResourceAssignmentsManipCommand, AddsRemovesAndChangesAndUndoTakesItBack) {
  Crews p;
  const std::string before = p.canonical();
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
    std::vector<ResourceAssignment> (*added)(Crews&);
    std::vector<ResourceAssignment> (*removed)(Crews&);
  };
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
  ResourceAssignmentsManipCommand changeCrane(
      {}, {},
      {{ResourceAssignment(p.find("10"), p.crane, ResourceAssignment::Total, 16.0, ResourceAssignment::End),
        p.assignment("10", p.crane, 1.0)}});
  ASSERT_TRUE(p.edited.doCommand(changeCrane).succeeded);
  ActivityDeleteCommand deletion({p.find("10")}, &p.messages);
  ASSERT_TRUE(p.edited.doCommand(deletion).succeeded);

  ASSERT_TRUE(p.edited.undoCommand(deletion).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(changeCrane).succeeded);
  ASSERT_TRUE(p.edited.undoCommand(removeCrew).succeeded);
  EXPECT_EQ(p.canonical(), before);
  for (const ResourceAssignment& assignment : p.library()) {
    EXPECT_EQ(p.schedule().findActivityByUuid(assignment.getActivity()->getUuid()), assignment.getActivity());
  }

  ASSERT_TRUE(p.edited.doCommand(removeCrew).succeeded);
  ASSERT_TRUE(p.edited.doCommand(changeCrane).succeeded);
  EXPECT_EQ(p.library().findAssignment(p.find("10"), p.crane->getUuid())->getAllocation(), 1.0);
}

TEST(ResourcesManipCommand, AnAssignmentWhoseActivityIsGoneIsSkipped) {
  Crews p;
  ResourcesManipCommand removeCrew({}, {p.crew}, {});
  ASSERT_TRUE(p.edited.doCommand(removeCrew).succeeded);
  const schedule::Uuid gone = p.find("20")->getUuid();
  // Behind the history's back.
  ASSERT_TRUE(p.schedule().deleteActivity(p.find("20")));
  LogCapture log;
  ASSERT_TRUE(p.edited.undoCommand(removeCrew).succeeded);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Activity " + schedule::uuidToString(gone) +
                                              " of a resource assignment not found in resources manipulation command "
                                              "Undo; the assignment is skipped"),
            1);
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
  ASSERT_TRUE(p.edited.doCommand(command).succeeded);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Attempt to add resource 'Crew' that has already been added"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Resource 'Stranger' to remove is not in the resource library"));
  ASSERT_TRUE(p.edited.undoCommand(command).succeeded);
  EXPECT_EQ(p.canonical(), before);
  EXPECT_EQ(p.library().findResourceByName("Crew"), p.crew);
  EXPECT_EQ(p.library().findResourceByName("Stranger"), nullptr);
}
