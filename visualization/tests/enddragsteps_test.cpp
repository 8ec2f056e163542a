/*
 * Checks the rules for dragging one end of an activity's bar, from the press to the dates written.
 * The geometry taken at the press fixes where the end sits and which row band it belongs to; the
 * band, the keys and the activity type then decide between drawing a relationship and changing a
 * date. For a date change, the preview functions turn an x into a day, limit it, and write it both
 * to the schedule and to the caller's copy of the activity. They return false when nothing was
 * written.
 */
#include "enddragsteps.h"

#include "barchartfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;
using testing::BarChartFixture;

// The year is fixed, so the cases below name a month and a day only.
Instant at(int month, int day) { return VisualizerTestView::at(2024, month, day); }

// The distance between a finish and the last instant before it, as used for a start that is
// dragged too far.
const boost::posix_time::microseconds kMicrosecond(1);

// The fixture maps x = 6 × (days from 2024-01-01 + 7): 42 is Jan 1st, 60 Jan
// 4th, 30 Dec 30th 2023; A100 runs from Jan 1st to Jan 4th.
TEST(EndDragSteps, EachEdgeOfTheDateRulesGivesItsDates) {
  // The position given to the preview and the dates expected in the schedule afterwards.
  struct Case {
    std::string name;
    Activity::Type type;
    DraggedEnd end;
    double endX;
    Instant start;
    Instant finish;
  };
  const Instant lastOfJan3 = at(1, 4) - kMicrosecond;
  // An x is cut down to its day, not rounded: 77 / 6 - 7 = 5.83 is still Jan 6th, and 100 / 6 - 7
  // = 9.67 is Jan 10th. A task keeps at least one day when its finish is dragged back, and a start
  // stops one microsecond before the finish. Milestones have no such length to keep, so both of
  // their dates move together.
  const std::vector<Case> cases = {
      {"a finish dragged on by two days", Activity::Task, DraggedEnd::Finish, 77, at(1, 1), at(1, 6)},
      {"a task's finish dragged before its start keeps one day", Activity::Task, DraggedEnd::Finish, 30, at(1, 1),
       at(1, 2)},
      {"a task's finish dragged onto its start keeps one day", Activity::Task, DraggedEnd::Finish, 42, at(1, 1),
       at(1, 2)},
      {"a finish milestone dragged before the project start stops there", Activity::FinishMilestone, DraggedEnd::Finish,
       30, at(1, 1), at(1, 1)},
      {"a start dragged later keeps the finish", Activity::Task, DraggedEnd::Start, 48, at(1, 2), at(1, 4)},
      {"a start dragged before the project start stops there", Activity::Task, DraggedEnd::Start, 30, at(1, 1),
       at(1, 4)},
      {"a start dragged past the finish stops at the last instant", Activity::Task, DraggedEnd::Start, 100, lastOfJan3,
       at(1, 4)},
      {"a start milestone may pass the finish", Activity::StartMilestone, DraggedEnd::Start, 100, at(1, 10), at(1, 10)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because a preview writes to the schedule and would change the
    // starting dates of the next.
    BarChartFixture fixture;
    schedule::ActivityManager& schedule = *fixture.view.schedule();
    // Drags work on a copy, while the checks also read the original in the schedule.
    Activity dragged(*fixture.a100);
    if (c.type != Activity::Task) {
      dragged.setType(c.type);
      // A point of the finish sits on Jan 4th, one of the start on Jan 1st.
      const Instant point = Activity::isFinishPoint(c.type) ? at(1, 4) : at(1, 1);
      // Start and finish are set to the same instant, and the changed copy is stored, so the
      // schedule and the copy agree before the drag begins.
      dragged.setCurrentStart(point);
      dragged.setCurrentFinish(point);
      ASSERT_TRUE(schedule.setActivity(dragged));
    }
    const bool wrote = c.end == DraggedEnd::Start ? previewStart(fixture.visualizer, schedule, dragged, c.endX)
                                                  : previewFinish(fixture.visualizer, schedule, dragged, c.endX);
    ASSERT_TRUE(wrote);
    EXPECT_EQ(fixture.a100->getCurrentStart(), c.start);
    EXPECT_EQ(fixture.a100->getCurrentFinish(), c.finish);
    EXPECT_EQ(dragged.getCurrentStart(), c.start) << "the copy follows the schedule";
    EXPECT_EQ(dragged.getCurrentFinish(), c.finish);
  }
}

// The finish moves from Jan 4th to Jan 6th, so the three days from Jan 1st become five in all
// three durations.
TEST(EndDragSteps, AFinishDragRecomputesTheDurationsOfAnActivityNotStarted) {
  BarChartFixture fixture;
  Activity dragged(*fixture.a100);
  ASSERT_TRUE(previewFinish(fixture.visualizer, *fixture.view.schedule(), dragged, 77));
  EXPECT_EQ(fixture.a100->getOriginalDuration(), BaseSpan(5, BaseUnit::Days));
  EXPECT_EQ(fixture.a100->getRemainingDuration(), BaseSpan(5, BaseUnit::Days));
  EXPECT_EQ(fixture.a100->getDurationAtCompletion(), BaseSpan(5, BaseUnit::Days));
}

TEST(EndDragSteps, APositionThatChangesNothingWritesNothing) {
  BarChartFixture fixture;
  schedule::ActivityManager& schedule = *fixture.view.schedule();
  Activity dragged(*fixture.a100);
  // A marker placed in the copy alone. If a preview stored the copy in spite of its false result,
  // the text would turn up in the schedule's activity.
  dragged.setDescription("not written");
  EXPECT_FALSE(previewStart(fixture.visualizer, schedule, dragged, 60)) << "the finish's own day";
  EXPECT_FALSE(previewStart(fixture.visualizer, schedule, dragged, -5)) << "left of the chart";
  EXPECT_FALSE(previewFinish(fixture.visualizer, schedule, dragged, -5));
  EXPECT_EQ(fixture.a100->getDescription(), "");

  // Has valid dates but was never added to the schedule, so the missing uuid is what makes the
  // preview fail. The count afterwards shows that it isn't added either.
  Activity gone("A999", BaseUnit::Days);
  gone.setCurrentStart(at(1, 1));
  gone.setCurrentFinish(at(1, 2));
  EXPECT_FALSE(previewFinish(fixture.visualizer, schedule, gone, 77)) << "no activity of that uuid";
  EXPECT_EQ(schedule.getActivityCount(), 3u);
}

TEST(EndDragSteps, TheEndAndTheRowBandFollowThePress) {
  BarChartFixture fixture;
  // The x of 42 passed in is replaced by the finish at 60, and 60 - 58 = 2 is the distance kept
  // from the press. The band is 18 high, from 1 to 19, around a middle of 10, one below the
  // anchor's y of 9.
  const EndDragGeometry finish =
      endDragGeometry(fixture.visualizer, *fixture.a100, DraggedEnd::Finish, {42, 9}, {58, 9}, 18);
  EXPECT_DOUBLE_EQ(finish.anchor.x, 60) << "moved onto the finish";
  EXPECT_DOUBLE_EQ(finish.anchor.y, 9);
  EXPECT_DOUBLE_EQ(finish.offset.x, 2);
  EXPECT_DOUBLE_EQ(finish.offset.y, 1);
  EXPECT_DOUBLE_EQ(finish.bandTop, 1);
  EXPECT_DOUBLE_EQ(finish.bandBottom, 19);

  // The anchor is already on the start and stays at 42. Pressing one unit higher than before, at 8
  // instead of 9, raises the y offset from 1 to 2.
  const EndDragGeometry start =
      endDragGeometry(fixture.visualizer, *fixture.a100, DraggedEnd::Start, {42, 9}, {44, 8}, 18);
  EXPECT_DOUBLE_EQ(start.anchor.x, 42);
  EXPECT_DOUBLE_EQ(start.offset.x, -1);
  EXPECT_DOUBLE_EQ(start.offset.y, 2);
}

TEST(EndDragSteps, TheKeysAndTheActivityTypeDecideWhetherARelationshipIsDrawn) {
  // The band is the one field that matters to the decision here, so the others keep their
  // defaults.
  EndDragGeometry geometry;
  geometry.bandTop = 1;
  geometry.bandBottom = 19;
  struct Case {
    std::string name;
    double endY;
    bool control;
    bool shift;
    Activity::Type type;
    bool relationship;
  };
  // The cases fix the precedence. A hammock or flag refuses whatever the keys and position, Shift
  // refuses next, even with Ctrl held, and Ctrl then allows. Without a key the position decides,
  // and the band's edge at 19 still counts as inside.
  const std::vector<Case> cases = {
      {"inside the row", 10, false, false, Activity::Task, false},
      {"on the band's edges", 19, false, false, Activity::Task, false},
      {"below the row", 28, false, false, Activity::Task, true},
      {"above the row", 0, false, false, Activity::Task, true},
      {"Shift keeps a date drag far outside the row", 300, false, true, Activity::Task, false},
      {"Ctrl draws a relationship inside the row", 10, true, false, Activity::Task, true},
      {"Shift wins over Ctrl", 10, true, true, Activity::Task, false},
      {"a hammock never draws one", 300, true, false, Activity::Hammock, false},
      {"a finish flag never draws one", 300, false, false, Activity::FinishFlag, false},
      {"a start flag never draws one", 300, false, false, Activity::StartFlag, false},
      {"a finish milestone does", 300, false, false, Activity::FinishMilestone, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawsRelationship(geometry, c.endY, c.control, c.shift, c.type), c.relationship) << c.name;
  }
}

}  // namespace
}  // namespace visualization
