/*
 * Tests the summary bars drawn for a rolled-up heading and the helpers that choose critical
 * styles. RolledUpFixture puts each task both into the view's schedule and under one heading;
 * draw() queues the summary, and bars() turns the queue into plain values to compare. Nothing here
 * flushes the queue, so a second draw() adds to the bars of the first. A day is 6 wide and Monday
 * 2024-01-01 lies at 42; a summary bar is one unit longer than its days, so three days give 3 * 6
 * + 1 = 19.
 */
#include "rolledupheading.h"

#include "barchartfixture.h"
#include "logcapture.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivitycodevalue.h"
#include "queueddescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;
using testing::BarChartFixture;
using At = VisualizerTestView;

// A rolled-up heading at the top of the fixture's chart with a title 12 high,
// over tasks added to the active storepoint. Finishes are exclusive: a task
// from Monday to Thursday works Monday to Wednesday.
struct RolledUpFixture {
  RolledUpFixture() {
    heading = std::make_unique<schedule::OrganizedActivityCodeValue>(schedule::Uuid{}, schedule::Uuid{}, 4.0, nullptr,
                                                                     nullptr);
    heading->top = 0;
    heading->rolledUp = true;
  }

  // Returns the schedule's activity, so a test can still change dates or float after the task is
  // under the heading and before it draws.
  Activity* add(const std::string& id, const Instant& start, const Instant& finish,
                Activity::Type type = Activity::Task, BaseUnit unit = BaseUnit::Days) {
    Activity activity(id, unit);
    activity.setType(type);
    activity.setCurrentStart(start);
    activity.setCurrentFinish(finish);
    // Not critical at the default threshold of 0.
    activity.setTotalFloat(BaseSpan(5, BaseUnit::Days));
    Activity* added = fixture.view.schedule()->addActivity(activity);
    // The row refers to the activity returned by the schedule, since the local one ends with this
    // function. The heading then owns the row.
    auto row = std::make_unique<schedule::OrganizedBarActivity>();
    row->addStorepoint(added, true, fixture.currentStorepoint());
    heading->addActivity(std::move(row));
    return added;
  }

  bool draw() { return drawRolledUpHeading(fixture.visualizer, fixture.context, *heading); }

  struct Bar {
    double x;
    double length;
    double y;
    double height;
    int layer;
    friend bool operator==(const Bar&, const Bar&) = default;
  };
  // Gives one entry per segment, not per operation, in queue order. Segments of one operation
  // share its y, height and layer, so a test that cares about the number of operations has to
  // count the pool itself.
  std::vector<Bar> bars() const {
    std::vector<Bar> found;
    for (const RO_ActivityBar& bar : fixture.queued<RO_ActivityBar>()) {
      for (const BarSegment& segment : bar.getSegments())
        found.push_back(Bar{segment.x, segment.length, bar.getY(), bar.getHeight(), bar.getLayer()});
    }
    return found;
  }

  // Declared before the heading and so destroyed after it: the heading's rows refer to activities
  // that live in this fixture's schedule.
  BarChartFixture fixture;
  std::unique_ptr<schedule::OrganizedActivityCodeValue> heading;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RolledUpFixture. A failed comparison then shows (42+19 at 16 h 10 @150) instead of raw bytes.
void PrintTo(const RolledUpFixture::Bar& bar, std::ostream* out) {
  *out << "(" << bar.x << "+" << bar.length << " at " << bar.y << " h " << bar.height << " @" << bar.layer << ")";
}

using Bars = std::vector<RolledUpFixture::Bar>;

TEST(RolledUpHeading, AdjoiningTasksMakeOneBarAndAGapMakesTwo) {
  {
    RolledUpFixture f;
    f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
    f.add("T2", At::at(2024, 1, 4), At::at(2024, 1, 6));
    EXPECT_TRUE(f.draw());
    // The second task starts at the instant the first one finishes, so five days run on without a
    // break: 5 * 6 + 1 = 31.
    EXPECT_EQ(f.bars(), (Bars{{42, 31, 16, 10, 150}}));
    EXPECT_TRUE(f.fixture.queued<RO_ActivityEndpoint>().empty());
  }
  {
    RolledUpFixture f;
    f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
    f.add("T2", At::at(2024, 1, 8), At::at(2024, 1, 10));
    EXPECT_TRUE(f.draw());
    // January 8 is 14 days after the chart start, 14 * 6 = 84, and two days give 2 * 6 + 1 = 13.
    EXPECT_EQ(f.bars(), (Bars{{42, 19, 16, 10, 150}, {84, 13, 16, 10, 150}}));
  }
}

TEST(RolledUpHeading, ATaskInHoursBesideOneInDaysAddsTheDaysItTouches) {
  RolledUpFixture f;
  f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
  f.add("H1", At::at(2024, 1, 4, 8), At::at(2024, 1, 5, 16), Activity::Task, BaseUnit::Hours);
  ::LogCapture log;
  // The capture starts after both tasks were added, so the error count below covers the draw
  // alone.
  EXPECT_NO_THROW(EXPECT_TRUE(f.draw()));
  EXPECT_EQ(f.bars(), (Bars{{42, 25, 16, 10, 150}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
}

TEST(RolledUpHeading, CriticalAndCompletedWorkLieOverTheBarAndMilestonesGetMarkers) {
  RolledUpFixture f;
  f.fixture.view.layout()->setCriticalTasks(true);
  Activity* critical = f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
  // Replaces the five days of float given by add(), which would keep the task from being critical.
  critical->setTotalFloat(BaseSpan(0, BaseUnit::Days));
  Activity* started = f.add("T2", At::at(2024, 1, 8), At::at(2024, 1, 11));
  testing::makeStarted(*started, 2, 1);
  f.add("M1", At::at(2024, 1, 3), At::at(2024, 1, 3), Activity::StartMilestone);
  EXPECT_TRUE(f.draw());
  // The all, critical and completed masks in that order.
  EXPECT_EQ(f.bars(), (Bars{{42, 19, 16, 10, 150}, {84, 19, 16, 10, 150}, {42, 19, 19, 4, 150}, {84, 13, 19, 4, 150}}));
  const auto& bars = f.fixture.queued<RO_ActivityBar>();
  ASSERT_EQ(bars.size(), 4u);
  ASSERT_EQ(f.fixture.queued<RO_ActivityEndpoint>().size(), 1u);
  const RO_ActivityEndpoint& marker = f.fixture.queued<RO_ActivityEndpoint>()[0];
  // January 3 is 9 days after the chart start, 9 * 6 = 54. Layer 120 is drawn after 150, so the
  // marker lies over the bars.
  EXPECT_EQ(marker.getX(), 54.0);
  EXPECT_EQ(marker.getY(), 16.0);
  EXPECT_EQ(marker.getLayer(), 120);
}

TEST(RolledUpHeading, CriticalStylesFollowTheirSwitches) {
  BarChartFixture fixture;
  schedule::Layout& layout = *fixture.view.layout();
  const schedule::rgb_t red(1, 0, 0, 1);
  schedule::BarDrawingInfo style = *fixture.style();
  schedule::EndpointInfo marker;
  marker.setType(schedule::EndpointInfo::Vector);
  marker.setBody(schedule::FillStyle(red, schedule::FillStyle::Solid));
  style.setLeftEndpoint(marker);
  // Both ends have the same red and differ only in the fill style, so a colour that changes on the
  // left and not on the right shows that transparent bodies are left out.
  marker.setBody(schedule::FillStyle(red, schedule::FillStyle::Transparent));
  style.setRightEndpoint(marker);
  const schedule::rgb_t critical = layout.getCriticalColor();
  const schedule::rgb_t grey = style.getBarInfo().getBody().color;

  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    layout.setCriticalTasks(on);
    layout.setCriticalMilestones(on);
    EXPECT_EQ(getCriticalBar(layout, style)->getBarInfo().getBody().color, on ? critical : grey);
    EXPECT_EQ(getCriticalMilestone(layout, style)->getLeftEndpoint().getBody().color, on ? critical : red);
    EXPECT_EQ(getCriticalFlag(layout, style)->getLeftEndpoint().getBody().color, critical) << "whatever the switches";
    EXPECT_EQ(getCriticalFlag(layout, style)->getRightEndpoint().getBody().color, red) << "transparent stays";
    EXPECT_EQ(getCriticalMilestone(layout, style)->getRightEndpoint().getBody().color, red);
  }
}

TEST(RolledUpHeading, DrawsNothingWhenItCannot) {
  struct Case {
    const char* name;
    std::function<void(RolledUpFixture&, Activity&)> change;
    bool result;
  };
  // The result is not a count of bars: true also covers a heading that was handled with nothing to
  // show. Painting from 300 is such a case, as T1 ends near 60. A range from -500 to -400 ends
  // before the chart begins at 0 and gives false.
  const Case cases[] = {
      {"not rolled up", [](RolledUpFixture& f, Activity&) { f.heading->rolledUp = false; }, false},
      {"every task outside the painted dates", [](RolledUpFixture& f, Activity&) { f.fixture.context.paintedX = 300; },
       true},
      {"the painted range wholly left of the chart start",
       [](RolledUpFixture& f, Activity&) {
         f.fixture.context.paintedX = -500;
         f.fixture.context.paintedWidth = 100;
       },
       false},
      {"no activities in the group",
       [](RolledUpFixture& f, Activity&) {
         // The new heading has no rows, though T1 remains in the schedule. It is rolled up again
         // so that the empty group is what decides the result.
         f.heading = std::make_unique<schedule::OrganizedActivityCodeValue>(schedule::Uuid{}, schedule::Uuid{}, 4.0,
                                                                            nullptr, nullptr);
         f.heading->rolledUp = true;
       },
       false},
      {"the task's finish unset",
       [](RolledUpFixture&, Activity& task) { task.setCurrentFinish(Instant(boost::date_time::not_a_date_time)); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RolledUpFixture f;
    // The task is added first and then handed to the change, so each case starts from the same
    // heading that would otherwise draw one bar.
    c.change(f, *f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4)));
    EXPECT_EQ(f.draw(), c.result);
    EXPECT_EQ(f.fixture.visualizer.getPools().size(), 0u);
  }
}

TEST(RolledUpHeading, PaintedAreaLeftOfTheChartStartStartsTheSummaryThere) {
  RolledUpFixture f;
  f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
  // Unlike a range that ends left of the chart, this one reaches into it, so the part before 0 is
  // dropped and the bar comes out as it would without the shift.
  f.fixture.context.paintedX = -100;
  EXPECT_TRUE(f.draw());
  EXPECT_EQ(f.bars(), (Bars{{42, 19, 16, 10, 150}}));
}

TEST(RolledUpHeading, AMissingStyleIsLoggedAndKeepsWhatEarlierStorepointsQueued) {
  RolledUpFixture f;
  f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
  schedule::Storepoint* baseline = f.fixture.view.project.createStorepoint("Baseline", true);
  schedule::Layout& layout = *f.fixture.view.layout();
  // No comparison styles are derived for the new comparison.
  std::vector<schedule::StorepointComparison> comparisons{layout.getComparisons().front(),
                                                          {baseline->uuid, schedule::rgb_t(1, 0, 0, 1), "Baseline"}};
  layout.setComparisons(comparisons);
  layout.removeComparisonBars();
  ::LogCapture log;
  // A false result does not mean an empty queue: the first comparison was drawn before the second
  // one's style turned out to be missing.
  EXPECT_FALSE(f.draw());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unable to find needed bars"));
  EXPECT_EQ(f.bars(), (Bars{{42, 19, 16, 10, 150}})) << "the first band's bar stays";
}

// Gives every text the same size, so organizing does not depend on the fonts installed.
schedule::size_g<double> measure(const std::string&, const schedule::font_t&) { return {20.0, 12.0}; }

TEST(RolledUpHeading, SummariesAreKeptUntilClearCachesOrTheNextOrganize) {
  RolledUpFixture f;
  Activity* task = f.add("T1", At::at(2024, 1, 1), At::at(2024, 1, 4));
  schedule::ActivityCodeBarOrganization organization;
  organization.organize(f.fixture.view.project, measure);
  f.fixture.view.organization = &organization;
  ChartPassCaches& caches = f.fixture.visualizer.getPassCaches();

  ASSERT_TRUE(f.draw());
  EXPECT_EQ(caches.summaryCount(), 1u);
  const std::vector<std::string> first = testing::describeQueue(f.fixture.visualizer);
  // Changes the task behind the cache's back. The next draw still gives the old length of 19, and
  // the bar appears twice because the first one is still queued.
  task->setCurrentFinish(At::at(2024, 1, 6));
  f.draw();
  EXPECT_EQ(caches.summaryCount(), 1u);
  EXPECT_EQ(f.bars(), (Bars{{42, 19, 16, 10, 150}, {42, 19, 16, 10, 150}})) << "the kept summary";

  f.fixture.visualizer.clearCaches();
  EXPECT_EQ(caches.summaryCount(), 0u);
  f.draw();
  // With the caches cleared the new finish counts: January 1 to 5 is five days, 5 * 6 + 1 = 31.
  EXPECT_EQ(f.bars().back(), (RolledUpFixture::Bar{42, 31, 16, 10, 150}));

  f.fixture.context.paintedX = 30;
  f.draw();
  EXPECT_EQ(caches.summaryCount(), 2u) << "other painted dates, another summary";
  // Organizing alone is followed by another draw before the count is read, so the 1 is the summary
  // made by that draw and both earlier ones are gone.
  organization.organize(f.fixture.view.project, measure);
  f.draw();
  EXPECT_EQ(caches.summaryCount(), 1u) << "an organize forgets the older ones";
  EXPECT_FALSE(first.empty());
}

}  // namespace
}  // namespace visualization
