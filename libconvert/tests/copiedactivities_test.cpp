#include "clipboard/copiedactivities.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace prj_convert;
using schedule::Activity;
using schedule::BaseUnit;
using schedule::Relationship;

namespace {

// A100 -> A110 -> A120, a code value and a resource on A110, A110 on a calendar of its own.
struct ChainSchedule {
  schedule::ActivityManager manager{BaseUnit::Days};
  Activity* a100 = manager.addActivity(Activity("A100", BaseUnit::Days));
  Activity* a110 = manager.addActivity(Activity("A110", BaseUnit::Days));
  Activity* a120 = manager.addActivity(Activity("A120", BaseUnit::Days));
  std::shared_ptr<schedule::Calendar> night = std::make_shared<schedule::Calendar>("Night");
  schedule::ActivityCode phase{"Phase", schedule::newUuid()};
  schedule::ActivityCode::Value design{"Design", schedule::newUuid()};

  ChainSchedule() {
    link(a100, a110);
    link(a110, a120);
    phase.addValue(design);
    manager.setActivityCodes({phase});
    manager.setCodeAssignments({{a110->getUuid(), {{phase.getUuid(), design.uuid}}}});
    auto standard = std::make_shared<schedule::Calendar>("Standard");
    manager.addCalendar(standard);
    manager.setDefaultCalendar(standard);
    manager.addCalendar(night);
    manager.assignCalendar(a110, night);
    auto crew = std::make_shared<schedule::Resource>("Crew", schedule::Resource::Labor, "hours", BaseUnit::Hours, 4.0,
                                                     8.0, schedule::currency_t(0), schedule::currency_t(0));
    manager.getResourceLibrary().addResource(crew);
    manager.getResourceLibrary().addAssignment(schedule::ResourceAssignment(
        a110, crew, schedule::ResourceAssignment::Base, 1.0, schedule::ResourceAssignment::Prorated));
  }
  void link(Activity* from, Activity* to) {
    Relationship r(from, to);
    r.setType(Relationship::FS);
    manager.addRelationship(r, true);
  }
};

}  // namespace

TEST(CopyActivities, CopiesTheSelectionWithWhatLiesBetweenAndBeneathIt) {
  ChainSchedule schedule;
  schedule::Layout layout("Layout", schedule::newUuid());
  layout.setNetworkLine(schedule.a110->getUuid(), 4);
  const ActivityBundle bundle = copyActivities({schedule.a100, schedule.a110}, schedule.manager, layout);

  ASSERT_EQ(bundle.activities.size(), 2u);
  EXPECT_EQ(bundle.activities[0].getId(), "A100");
  EXPECT_EQ(bundle.activities[1].getId(), "A110");
  // Only the relationship between the copies, pointing at the copies.
  ASSERT_EQ(bundle.relationships.size(), 1u);
  EXPECT_EQ(bundle.relationships[0].getPredecessor(), &bundle.activities[0]);
  EXPECT_EQ(bundle.relationships[0].getSuccessor(), &bundle.activities[1]);

  EXPECT_TRUE(bundle.codeValuesAt(0).empty());
  ASSERT_EQ(bundle.codeValuesAt(1).size(), 1u);
  EXPECT_EQ(bundle.codeValuesAt(1)[0], (schedule::CodeAssignment{schedule.phase.getUuid(), schedule.design.uuid}));
  ASSERT_EQ(bundle.resources->getAssignmentCount(), 1u);
  EXPECT_EQ(bundle.resources->begin()->getActivity(), &bundle.activities[1]);

  ASSERT_EQ(bundle.calendars.size(), 1u);
  EXPECT_NE(bundle.calendars.at("Night"), schedule.night);
  EXPECT_EQ(bundle.activityCalendars.at("A110"), bundle.calendars.at("Night"));
  EXPECT_FALSE(bundle.activityCalendars.contains("A100"));
  ASSERT_TRUE(bundle.defaultCalendar);
  EXPECT_NE(bundle.defaultCalendar, schedule.manager.getDefaultCalendar());

  // A100 had no line: it is given the next one. A110 keeps its 4.
  EXPECT_EQ(bundle.networkLines, (std::vector<std::optional<std::int32_t>>{5, 4}));
}

// Every relationship among the selected activities, once, in the order the
// schedule lists them among the selection, with its type and lag, pointing
// at the first copy of each end; none that leaves the selection.
TEST(CopyActivities, CopiesTheRelationshipsAmongTheSelectionOnceEachInTheSchedulesOrder) {
  schedule::ActivityManager manager{BaseUnit::Days};
  std::vector<Activity*> a;
  for (int k = 0; k < 6; ++k) a.push_back(manager.addActivity(Activity("A" + std::to_string(k), BaseUnit::Days)));
  // A fan out of A0 and a chain A5 -> A4 -> A1 -> A2 -> A3: types and lags
  // differ, so that a relationship written in the wrong place shows.
  const std::vector<std::tuple<int, int, Relationship::Type, std::int64_t>> links = {
      {0, 1, Relationship::FS, 0}, {0, 3, Relationship::SS, 2}, {0, 5, Relationship::FF, 1},
      {1, 2, Relationship::SF, 3}, {2, 3, Relationship::FS, 4}, {4, 1, Relationship::SS, 5},
      {5, 4, Relationship::FS, 0}};
  for (const auto& [from, to, type, lag] : links) {
    Relationship r(a[from], a[to]);
    r.setType(type);
    r.setLag(schedule::BaseSpan(lag, BaseUnit::Days));
    ASSERT_EQ(manager.addRelationship(r, true), schedule::RelationshipStatus::RelationshipAdded);
  }
  schedule::Layout layout("Layout", schedule::newUuid());
  // Everything, a part, the part in another order, activities given twice,
  // one activity, and activities with no relationship between them.
  const std::vector<std::vector<int>> selections = {{0, 1, 2, 3, 4, 5}, {1, 2, 3}, {3, 2, 1, 0},
                                                    {2, 1, 2, 4, 1, 3}, {4},       {5, 2}};
  for (const std::vector<int>& selection : selections) {
    std::vector<const Activity*> sources;
    for (const int k : selection) sources.push_back(a[k]);
    SCOPED_TRACE(::testing::Message() << "selection of " << selection.size() << " starting at A" << selection[0]);
    const ActivityBundle bundle = copyActivities(sources, manager, layout);
    // The first copy of each source.
    std::map<const Activity*, const Activity*> copyOf;
    for (std::size_t at = 0; at < sources.size(); ++at) copyOf.try_emplace(sources[at], &bundle.activities[at]);
    const std::vector<Relationship> expected = manager.getRelationshipsAmong(sources);
    ASSERT_EQ(bundle.relationships.size(), expected.size());
    for (std::size_t at = 0; at < expected.size(); ++at) {
      const Relationship& copied = bundle.relationships[at];
      EXPECT_EQ(copied.getPredecessor(), copyOf.at(expected[at].getPredecessor())) << "relationship " << at;
      EXPECT_EQ(copied.getSuccessor(), copyOf.at(expected[at].getSuccessor())) << "relationship " << at;
      EXPECT_EQ(copied.getType(), expected[at].getType()) << "relationship " << at;
      EXPECT_EQ(copied.getLag(), expected[at].getLag()) << "relationship " << at;
    }
  }
}
