/*
 * Exercises the hit tests, remembered parts, tooltips and clones of the regions drawn for
 * activities and for the relationships between them. A hit test on an activity region returns
 * whether it hit and also stores the part it hit, which getPart() and getTooltip() read
 * afterwards, so a tooltip depends on the latest test made. Which part wins where several overlap
 * depends on the kind of region and on the activity's type. The fixture therefore builds regions
 * with overlapping parts and copies of its activity with other types. Relationship regions answer
 * from their segments instead.
 */
#include "mouseregionsactivity.h"

#include "activity.h"
#include "activitymanager.h"
#include "projectmanager.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;

// A project with one activity in its active schedule, whose bar is drawn from
// x 100 to 200 on the row from y 10 to 30, with 8 × 8 handles on both ends.
class ActivityRegions : public ::testing::Test {
 protected:
  // The pointer kept is the one addActivity returns, not the address of the local a, which ends
  // with this method.
  void SetUp() override {
    Activity a("A100", schedule::BaseUnit::Days);
    a.setDescription("Pour foundations");
    a.setCurrentPeriod(schedule::Period(at(2024, 3, 4), at(2024, 3, 9)));
    activity = project.getActiveActivityManager()->addActivity(a);
  }

  static schedule::Instant at(int year, int month, int day) {
    return schedule::Instant(boost::gregorian::date(year, month, day));
  }

  // Each handle reaches 4 units beyond the body: left 96 to 104, body 100 to 200, right 196 to
  // 204. A point at x 97 or 203 is thus on a handle alone, one at 102 or 198 on a handle and the
  // body. The handles span y 16 to 24, so y 12 meets just the body.
  MR_BarchartActivity bar(const Activity* shown) {
    return MR_BarchartActivity(&view, shown, std::make_unique<MR_Rectangle>(96, 16, 8, 8),
                               std::make_unique<MR_Rectangle>(196, 16, 8, 8),
                               std::make_unique<MR_Rectangle>(100, 10, 100, 20), {100, 20}, 150);
  }

  // A milestone drawn as a point: both handles lie over the same spot.
  MR_BarchartActivity pointBar(const Activity* shown) {
    // The body spans x 98 to 102, within both handles, so at (100, 20) all three parts match and
    // the order of trying them decides.
    return MR_BarchartActivity(&view, shown, std::make_unique<MR_Rectangle>(96, 16, 8, 8),
                               std::make_unique<MR_Rectangle>(96, 16, 8, 8),
                               std::make_unique<MR_Rectangle>(98, 10, 4, 20), {100, 20}, 150);
  }

  // The box covers x 0 to 100 and y 0 to 50. The ties are centred on its left and right edges and
  // stick out by 6 units, to -6 and 106; the description field lies wholly within the box.
  MR_NetworkActivity box(const Activity* shown) {
    MR_NetworkActivity region(&view, shown, {0, 25}, 200);
    region.setPart(MR_NetworkActivity::Box, std::make_unique<MR_Rectangle>(0, 0, 100, 50));
    region.setPart(MR_NetworkActivity::StartTie, std::make_unique<MR_RoundedRectangle>(-6, 19, 12, 12, 3));
    region.setPart(MR_NetworkActivity::FinishTie, std::make_unique<MR_RoundedRectangle>(94, 19, 12, 12, 3));
    region.setPart(MR_NetworkActivity::DescriptionField, std::make_unique<MR_Rectangle>(10, 5, 80, 15));
    return region;
  }

  // Copies the fixture's activity and changes the type of the copy, so the original keeps its own.
  // The copy belongs to typed and lives until the next call, so a region built on the returned
  // pointer must not be used after that. The loops below keep to this by building a new region in
  // each pass.
  Activity* withType(Activity::Type type) {
    Activity copy(*activity);
    copy.setType(type);
    typed = std::make_unique<Activity>(copy);
    return typed.get();
  }

  // Must stay declared before project, which binds to a member of it: members are initialised in
  // order of declaration.
  VisualizerTestView view;
  schedule::ProjectManager& project = view.project;
  Activity* activity = nullptr;
  std::unique_ptr<Activity> typed;
};

TEST_F(ActivityRegions, BarPartsByPoint) {
  struct Case {
    std::string name;
    double x, y;
    bool hit;
    MR_BarchartActivity::Part part;
  };
  // One region serves all the cases, so the None of the last one, after four hits, also shows that
  // a miss resets the stored part.
  const std::vector<Case> cases = {
      {"left handle", 97, 20, true, MR_BarchartActivity::LeftEnd},
      {"right handle", 203, 20, true, MR_BarchartActivity::RightEnd},
      {"body", 150, 12, true, MR_BarchartActivity::Body},
      {"handle overlapping the body", 102, 20, true, MR_BarchartActivity::LeftEnd},
      {"above the row", 150, 5, false, MR_BarchartActivity::None},
  };
  MR_BarchartActivity region = bar(activity);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(region.contains(c.x, c.y), c.hit);
    EXPECT_EQ(region.getPart(), c.part);
  }
}

TEST_F(ActivityRegions, PointBarTriesTheRightHandleFirstExceptForStartTypes) {
  struct Case {
    std::string name;
    Activity::Type type;
    MR_BarchartActivity::Part part;
  };
  // Point and geometry are the same in each case, so the type alone decides between the two ends.
  const std::vector<Case> cases = {
      {"task", Activity::Task, MR_BarchartActivity::RightEnd},
      {"start milestone", Activity::StartMilestone, MR_BarchartActivity::LeftEnd},
      {"finish milestone", Activity::FinishMilestone, MR_BarchartActivity::RightEnd},
      {"start flag", Activity::StartFlag, MR_BarchartActivity::LeftEnd},
      {"finish flag", Activity::FinishFlag, MR_BarchartActivity::RightEnd},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MR_BarchartActivity region = pointBar(withType(c.type));
    EXPECT_TRUE(region.contains(100, 20));
    EXPECT_EQ(region.getPart(), c.part);
  }
}

TEST_F(ActivityRegions, StartMilestoneNeverGivesTheRightEndByPoint) {
  MR_BarchartActivity region = bar(withType(Activity::StartMilestone));
  // x 203 is within the right handle, 196 to 204, but a point test skips that handle for this
  // type, and the body ends at 200.
  EXPECT_FALSE(region.contains(203, 20)) << "right handle lies outside the body";
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::None);
  EXPECT_TRUE(region.contains(198, 20));
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::Body);
  // x 202 to 204 lies beyond the body, so this hit can come from the right handle alone.
  EXPECT_TRUE(region.intersects(202, 18, 2, 2)) << "a rectangle test has no type rule";
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::RightEnd);
}

TEST_F(ActivityRegions, BarRectangleTestsSetTheirParts) {
  MR_BarchartActivity region = bar(activity);
  // x 90 to 100 meets the left handle and also touches the body's edge at 100; the handle wins, as
  // it does by point.
  EXPECT_TRUE(region.intersects(90, 0, 10, 40));
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::LeftEnd);
  EXPECT_TRUE(region.intersects(150, 0, 1, 40));
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::Body);
  EXPECT_TRUE(region.isInside(100, 10, 100, 20)) << "only the body must be inside";
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::BodyInside);
  // Starting at 101 leaves out the body's left edge at 100, and the failed test resets the part.
  EXPECT_FALSE(region.isInside(101, 10, 100, 20));
  EXPECT_EQ(region.getPart(), MR_BarchartActivity::None);
}

TEST_F(ActivityRegions, BarTooltipsFollowThePartLastHit) {
  MR_BarchartActivity region = bar(activity);
  // The return value is ignored: the call is made for the part it stores, which the tooltip reads
  // next.
  region.contains(97, 20);
  EXPECT_EQ(region.getTooltip(), "A100 Start: " + project.formatDate(activity->getCurrentStart()));
  region.contains(203, 20);
  EXPECT_EQ(region.getTooltip(), "A100 Finish: " + project.formatDate(activity->getCurrentLast()));
  EXPECT_NE(project.formatDate(activity->getCurrentLast()), project.formatDate(activity->getCurrentFinish()))
      << "the fixture must tell the last instant from the finish";
  region.contains(150, 20);
  EXPECT_EQ(region.getTooltip(), "A100 - Pour foundations");
  // The region was built before this change, so the new text shows that the tooltip is put
  // together when asked for. An empty description drops the separator too.
  activity->setDescription("");
  EXPECT_EQ(region.getTooltip(), "A100");
}

TEST_F(ActivityRegions, NetworkPartsInAscendingOrder) {
  struct Case {
    std::string name;
    Activity::Type type;
    double x, y;
    std::int32_t part;
  };
  // (50, 10) is in the box and the description field, (2, 25) in the box and the start tie, and
  // Box answers both times. The ties are found where they leave the box, at x -4 and 104. A finish
  // milestone's start tie is skipped, so -4 gives None.
  const std::vector<Case> cases = {
      {"box body before the field inside it", Activity::Task, 50, 10, MR_NetworkActivity::Box},
      {"start tie over the box edge", Activity::Task, 2, 25, MR_NetworkActivity::Box},
      {"start tie outside the box", Activity::Task, -4, 25, MR_NetworkActivity::StartTie},
      {"finish tie outside the box", Activity::Task, 104, 25, MR_NetworkActivity::FinishTie},
      {"finish milestone has no start tie", Activity::FinishMilestone, -4, 25, MR_NetworkActivity::None},
      {"finish milestone keeps its finish tie", Activity::FinishMilestone, 104, 25, MR_NetworkActivity::FinishTie},
      {"nothing there", Activity::Task, 50, 80, MR_NetworkActivity::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MR_NetworkActivity region = box(withType(c.type));
    EXPECT_EQ(region.contains(c.x, c.y), c.part != MR_NetworkActivity::None);
    EXPECT_EQ(region.getPart(), c.part);
  }
}

TEST_F(ActivityRegions, NetworkBoxIsInsideWhenEveryVisitedPartIs) {
  MR_NetworkActivity task = box(activity);
  EXPECT_TRUE(task.isInside(-6, 0, 112, 50));
  EXPECT_EQ(task.getPart(), MR_NetworkActivity::Inside);
  EXPECT_FALSE(task.isInside(0, 0, 106, 50)) << "the start tie sticks out";
  EXPECT_EQ(task.getPart(), MR_NetworkActivity::None);
  MR_NetworkActivity milestone = box(withType(Activity::FinishMilestone));
  // The rectangle that failed above now succeeds: without the start tie, the leftmost part is the
  // box itself, at x 0.
  EXPECT_TRUE(milestone.isInside(0, 0, 106, 50)) << "a finish milestone's start tie is not visited";
  MR_NetworkActivity empty(&view, activity, {0, 0}, 200);
  // A plain "all parts are inside" would hold for no parts at all, so the empty box needs this
  // rule of its own.
  EXPECT_FALSE(empty.isInside(-1000, -1000, 2000, 2000)) << "a box without parts has nothing to select";
}

TEST_F(ActivityRegions, NetworkTooltips) {
  MR_NetworkActivity region = box(activity);
  region.contains(-4, 25);
  EXPECT_EQ(region.getTooltip(), "A100 Start: " + project.formatDate(activity->getCurrentStart()));
  // x 104 is past the box's edge at 100; within the box, Box would answer and give the other kind
  // of text.
  region.contains(104, 25);
  EXPECT_EQ(region.getTooltip(), "A100 Finish: " + project.formatDate(activity->getCurrentLast()));
  region.contains(50, 10);
  EXPECT_EQ(region.getTooltip(), "Activity A100 - Pour foundations");
  activity->setDescription("");
  EXPECT_EQ(region.getTooltip(), "Activity A100");
}

TEST_F(ActivityRegions, RelationshipTestsItsSegments) {
  Activity successor("A200", schedule::BaseUnit::Days);
  MR_Relationship line(activity, &successor, MR_Relationship::FinishToStart, false, false,
                       {MR_Line({200, 20}, {210, 20}), MR_Line({210, 20}, {210, 60})}, 340);
  // This point is 1 unit off the horizontal segment and the next 1 unit off the vertical one, both
  // within the default tolerance of 2. (205, 50) is 5 units from the vertical one and misses both.
  EXPECT_TRUE(line.contains(205, 21));
  EXPECT_TRUE(line.contains(211, 50));
  EXPECT_FALSE(line.contains(205, 50));
  EXPECT_TRUE(line.intersects(205, 40, 10, 5));
  EXPECT_FALSE(line.intersects(150, 40, 10, 5));
  EXPECT_TRUE(line.isInside(200, 20, 10, 40));
  // A height of 39 ends at y 59 and leaves out the end point (210, 60).
  EXPECT_FALSE(line.isInside(200, 20, 10, 39)) << "every segment must be inside";
  MR_Relationship none(activity, &successor, 2, false, false, {}, 340);
  EXPECT_FALSE(none.isInside(0, 0, 1000, 1000));
}

TEST_F(ActivityRegions, RelationshipTooltips) {
  Activity successor("A200", schedule::BaseUnit::Days);
  struct Case {
    std::string name;
    std::int32_t type;
    bool retains, ignored;
    std::string expected;
  };
  // Types 0 to 3 have names, while 7 and -1 probe both sides of that range. With both flags set,
  // the tooltip mentions retained logic once, as retaining it.
  const std::vector<Case> cases = {
      {"start to start", 0, false, false, "A100 to A200 (Start to Start)"},
      {"start to finish", 1, false, false, "A100 to A200 (Start to Finish)"},
      {"finish to start", 2, false, false, "A100 to A200 (Finish to Start)"},
      {"finish to finish", 3, false, false, "A100 to A200 (Finish to Finish)"},
      {"unknown type", 7, false, false, "A100 to A200 (Unknown)"},
      {"negative type", -1, false, false, "A100 to A200 (Unknown)"},
      {"retains logic", 2, true, false, "A100 to A200 (Finish to Start, retains logic)"},
      {"ignored by retained logic", 2, false, true, "A100 to A200 (Finish to Start, ignored by retained logic)"},
      {"both flags", 2, true, true, "A100 to A200 (Finish to Start, retains logic)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MR_Relationship region(activity, &successor, c.type, c.retains, c.ignored, {}, 340);
    EXPECT_EQ(region.getTooltip(), c.expected);
  }
}

TEST_F(ActivityRegions, ClonesOwnFreshSubRegions) {
  auto original = std::make_unique<MR_BarchartActivity>(bar(activity));
  // Stores RightEnd before the clone is made, so that the copy can be seen to carry the part over.
  original->contains(203, 20);
  std::unique_ptr<MouseRegion> copy = original->clone();
  auto* barCopy = dynamic_cast<MR_BarchartActivity*>(copy.get());
  ASSERT_NE(barCopy, nullptr);
  EXPECT_EQ(barCopy->getPart(), MR_BarchartActivity::RightEnd);
  EXPECT_EQ(barCopy->getActivity(), activity);
  EXPECT_EQ(barCopy->getLayer(), 150);
  original.reset();
  EXPECT_TRUE(barCopy->contains(97, 20)) << "the copy's handles outlive the original";
  EXPECT_EQ(barCopy->getPart(), MR_BarchartActivity::LeftEnd);

  MR_NetworkActivity network = box(activity);
  std::unique_ptr<MouseRegion> networkCopy = network.clone();
  // Refers into networkCopy, which has to stay alive while parts is in use.
  auto& parts = dynamic_cast<MR_NetworkActivity&>(*networkCopy).getParts();
  ASSERT_EQ(parts.size(), network.getParts().size());
  for (const auto& [number, shape] : network.getParts()) {
    SCOPED_TRACE(number);
    ASSERT_NE(parts.at(number), nullptr);
    // Same number and type but another address: the shape was cloned, not shared.
    EXPECT_NE(parts.at(number).get(), shape.get());
    EXPECT_EQ(parts.at(number)->getType(), shape->getType());
  }

  Activity successor("A200", schedule::BaseUnit::Days);
  MR_Relationship line(activity, &successor, 3, true, false, {MR_Line({0, 0}, {10, 0})}, 340);
  std::unique_ptr<MouseRegion> lineCopy = line.clone();
  // The tooltip covers the activities, the type and the flags; the hit test after it covers the
  // segments.
  EXPECT_EQ(lineCopy->getTooltip(), line.getTooltip());
  EXPECT_TRUE(lineCopy->contains(5, 0));
}

}  // namespace
}  // namespace visualization
