#include "clipboard/copiedactivities.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "resources.h"

#include <gtest/gtest.h>

#include <memory>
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

  EXPECT_EQ(bundle.codeAssignments.at(schedule.a110->getUuid()).at(schedule.phase.getUuid()), schedule.design.uuid);
  ASSERT_EQ(bundle.resources->getAssignmentCount(), 1u);
  EXPECT_EQ(bundle.resources->begin()->getActivity(), &bundle.activities[1]);

  ASSERT_EQ(bundle.calendars.size(), 1u);
  EXPECT_NE(bundle.calendars.at("Night"), schedule.night);
  EXPECT_EQ(bundle.activityCalendars.at("A110"), bundle.calendars.at("Night"));
  EXPECT_FALSE(bundle.activityCalendars.contains("A100"));
  ASSERT_TRUE(bundle.defaultCalendar);
  EXPECT_NE(bundle.defaultCalendar, schedule.manager.getDefaultCalendar());

  EXPECT_EQ(bundle.networkLines.at(schedule.a110->getUuid()), 4);
  // A100 had no line: it is given the next one.
  EXPECT_EQ(bundle.networkLines.at(schedule.a100->getUuid()), 5);
}
