/*
 * Draws the three rows of a small bar chart and checks the bars, endpoints, texts, shading and
 * click regions queued for them, and in some tests the pixels they leave. A day is 6 units wide
 * and a plain row 18 high, and the expected positions follow from that. A test first changes the
 * fixture's project, layout or painted range, then calls drawRows(), and reads the queue before
 * renderOperations(), which empties it. Critical and selected looks are built as separate styles,
 * and tests check that the original stays as it was.
 */
#include "barchartactivityrow.h"

#include "barchartfixture.h"
#include "layout/hsl.h"
#include "logcapture.h"
#include "mouseregionsactivity.h"
#include "projectmanager.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;
using schedule::BarDrawingInfo;
using schedule::EndpointInfo;
using schedule::FillStyle;
using schedule::rgb_t;
using testing::BarChartFixture;
using testing::compareWithBaseline;
using testing::makeStarted;
using testing::showEveryLook;
using testing::showFourTexts;
using At = VisualizerTestView;

// The fixture's own endpoints have no size, so the expected boxes are 0 by 0 and x and y name the
// point where the bar ends.
struct Box {
  double x;
  double y;
  double width;
  double height;
};

void expectEndpointBox(const RO_ActivityEndpoint& endpoint, const Box& box, int layer) {
  EXPECT_DOUBLE_EQ(endpoint.getX(), box.x);
  EXPECT_DOUBLE_EQ(endpoint.getY(), box.y);
  EXPECT_DOUBLE_EQ(endpoint.getWidth(), box.width);
  EXPECT_DOUBLE_EQ(endpoint.getHeight(), box.height);
  EXPECT_EQ(endpoint.getLayer(), layer);
}

// (length, x) pairs, as the segments are stored.
std::vector<std::pair<double, double>> segmentsOf(const RO_ActivityBar& bar) {
  std::vector<std::pair<double, double>> segments;
  for (const BarSegment& segment : bar.getSegments()) segments.emplace_back(segment.length, segment.x);
  return segments;
}

using Segments = std::vector<std::pair<double, double>>;

TEST(BarChartActivityRow, FixtureQueuesOneSegmentedBarAndTwoEmptyEndpointsPerRow) {
  BarChartFixture fixture;
  EXPECT_TRUE(fixture.drawRows());

  const auto& bars = fixture.queued<RO_ActivityBar>();
  ASSERT_EQ(bars.size(), 3u);
  // A bar is 10 high in a row of 18, so A100's starts at (18 - 10) / 2 = 4 and the others 18 and
  // 36 lower. 1 January 2024 lies at x 42, and A100's three days cover 42 to 60. A110 ends at 72,
  // and A120 starts one weekend later, at 84.
  const double tops[] = {4.0, 22.0, 40.0};
  const Segments segments[] = {{{18.0, 42.0}}, {{12.0, 60.0}}, {{18.0, 84.0}}};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bars[i].getLayer(), 151);
    EXPECT_DOUBLE_EQ(bars[i].getY(), tops[i]);
    EXPECT_DOUBLE_EQ(bars[i].getHeight(), 10.0);
    EXPECT_EQ(segmentsOf(bars[i]), segments[i]);
  }
  const auto& endpoints = fixture.queued<RO_ActivityEndpoint>();
  ASSERT_EQ(endpoints.size(), 6u);
  // Each row queues its left end and then its right end, at the middle of the bar's height, 4 + 5
  // = 9. The second and third share x 60 because A110 starts where A100 ends.
  expectEndpointBox(endpoints[0], {42, 9, 0, 0}, 120);
  expectEndpointBox(endpoints[1], {60, 9, 0, 0}, 120);
  expectEndpointBox(endpoints[2], {60, 27, 0, 0}, 120);
  expectEndpointBox(endpoints[5], {102, 45, 0, 0}, 120);
  // Three bars and six endpoints, and nothing else in the plain fixture. Rendering reports the
  // same number.
  EXPECT_EQ(fixture.visualizer.getPools().size(), 9u);

  zorbel::image::Surface surface(400, 54);
  EXPECT_EQ(fixture.visualizer.renderOperations(surface.getContext()), 9);
}

TEST(BarChartActivityRow, FixtureBarShowsItsBevelOnWhite) {
  BarChartFixture fixture;
  zorbel::image::Surface surface(400, 54);
  cairo_t* cr = surface.getContext();
  // A white ground makes 255 the mark of a pixel that nothing was drawn on.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  fixture.context.cairo = cr;
  fixture.drawRows();
  fixture.visualizer.renderOperations(cr);

  // Reads the red channel only, which is enough for greys.
  auto grey = [&](unsigned x, unsigned y) { return static_cast<int>((surface.pixel(x, y) >> 16) & 0xFF); };
  // The shades times 255: 0.36875 gives 94.03, the light rim's 0.70575 gives 179.97 and the body's
  // 0.5 gives 127.5. The rims are one pixel wide, so (42, 4) is the corner of the outer one and
  // (43, 5) that of the inner one.
  EXPECT_NEAR(grey(42, 4), 94, 1) << "dark rim";
  EXPECT_NEAR(grey(43, 5), 180, 1) << "light rim";
  EXPECT_NEAR(grey(50, 8), 128, 1) << "body";
  EXPECT_EQ(grey(41, 4), 255) << "left of the bar";
  EXPECT_EQ(grey(60, 8), 255) << "right of the bar";
}

TEST(BarChartActivityRow, RegionsCarryBodyHandlesAndAnchorOfEachBar) {
  BarChartFixture fixture;
  fixture.drawRows();
  ASSERT_EQ(fixture.regions.size(), 3u);
  const schedule::Activity* owners[] = {fixture.a100, fixture.a110, fixture.a120};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto* bar = dynamic_cast<const MR_BarchartActivity*>(fixture.regions.getRegions()[i].get());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getActivity(), owners[i]);
    EXPECT_EQ(bar->getLayer(), 150.0);
  }
  const auto* a100 = static_cast<MR_BarchartActivity*>(fixture.regions.getRegions()[0].get());
  // The anchor lies on the bar's start edge at half its height, 4 + 10 / 2 = 9.
  EXPECT_DOUBLE_EQ(a100->getAnchor().x, 42.0);
  EXPECT_DOUBLE_EQ(a100->getAnchor().y, 9.0);

  // Lookups give the first region that holds the point, so the regions are brought into layer
  // order before the first one.
  fixture.regions.sort();
  struct Hit {
    const char* name;
    double x;
    double y;
    const Activity* activity;
    MR_BarchartActivity::Part part;
  };
  // Handles are 8 by 8 squares round the middle of each bar end, edges included: A100's left one
  // spans x 38 to 46 and y 5 to 13. Where handle and body overlap the handle wins, so x 46 is
  // still the handle and 47 is the body. The body reaches one unit past the finish, to 61, and
  // (62, 14) misses both.
  const Hit hits[] = {
      {"A100 right handle", 58, 9, fixture.a100, MR_BarchartActivity::RightEnd},
      {"A100 left handle's right edge", 46, 9, fixture.a100, MR_BarchartActivity::LeftEnd},
      {"A100 body past the handle", 47, 9, fixture.a100, MR_BarchartActivity::Body},
      {"A100 left handle's top left", 38, 5, fixture.a100, MR_BarchartActivity::LeftEnd},
      {"A100 body's bottom right, one past the finish", 61, 14, fixture.a100, MR_BarchartActivity::Body},
      {"A100 right handle's bottom right", 64, 13, fixture.a100, MR_BarchartActivity::RightEnd},
      {"A110 left handle", 60, 27, fixture.a110, MR_BarchartActivity::LeftEnd},
      {"A110 right handle's top left", 68, 23, fixture.a110, MR_BarchartActivity::RightEnd},
      {"left of every bar", 30, 9, nullptr, MR_BarchartActivity::None},
      {"right of A100's body below its handle", 62, 14, nullptr, MR_BarchartActivity::None},
      {"above A100's body beside its handles", 50, 3, nullptr, MR_BarchartActivity::None},
  };
  for (const Hit& hit : hits) {
    SCOPED_TRACE(hit.name);
    // A miss gives null, which the cast passes on, so hits and misses share this line.
    auto* region = dynamic_cast<MR_BarchartActivity*>(fixture.regions.findFirstAt(hit.x, hit.y));
    if (!hit.activity) {
      EXPECT_EQ(region, nullptr);
      continue;
    }
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->getActivity(), hit.activity);
    // getPart() takes no point: the region reports the part that the latest lookup hit. Read it
    // before the next findFirstAt(), since one region serves both handles and the body.
    EXPECT_EQ(region->getPart(), hit.part);
  }

  // Hits the right handle anew, because the tooltip speaks of the part last hit and the table ends
  // with misses.
  auto* finish = fixture.regions.findFirstAt(58, 9);
  ASSERT_NE(finish, nullptr);
  // The finish is drawn at x 60, where 4 January starts, but it is named as the last microsecond
  // of 3 January: a day has 86,400,000,000 microseconds, less one.
  EXPECT_EQ(finish->getTooltip(), "A100 Finish: " + fixture.view.project.formatDate(schedule::Instant(
                                                        boost::gregorian::date(2024, 1, 3),
                                                        boost::posix_time::microseconds(86'400'000'000LL - 1))));
}

// ---- Variants of the fixture ----

void makeStartMilestone(Activity& activity) {
  // Moving the start one day on puts both markers at 42 + 6 = 48, so they cannot be mistaken for
  // the ends of the plain bar at 42 and 60.
  activity.setType(Activity::StartMilestone);
  activity.setCurrentStart(At::at(2024, 1, 2));
}

// The size of 12 by 12 gives the marker a body whose colour can be read from a pixel, unlike the
// fixture's endpoints without size.
EndpointInfo solidEndpoint(const rgb_t& colour) {
  EndpointInfo endpoint;
  endpoint.setType(EndpointInfo::Vector);
  endpoint.setSize(12.0, 12.0);
  endpoint.setBody(FillStyle(colour, FillStyle::Solid));
  return endpoint;
}

struct Queued {
  std::size_t bars = 0;
  std::size_t endpoints = 0;
  std::size_t rectangles = 0;
  std::size_t regions = 0;
};

// Counts the live queue, so call it after drawRows() and before rendering. The regions are held
// apart from the queue.
Queued queuedOf(const BarChartFixture& fixture) {
  return Queued{fixture.queued<RO_ActivityBar>().size(), fixture.queued<RO_ActivityEndpoint>().size(),
                fixture.queued<RO_Rectangle>().size(), fixture.regions.size()};
}

struct VariantCase {
  const char* name;
  std::function<void(BarChartFixture&)> prepare;
  std::function<void(const BarChartFixture&)> check;
  // What drawRows() must return. It is false here for a layout that lacks the completed style or
  // compares nothing, but true for a row left out because its activity has no start.
  bool result = true;
};

TEST(BarChartActivityRow, FixtureVariants) {
  const std::vector<VariantCase> cases = {
      {"two comparisons at 36: the active storepoint listed second draws in the lower band",
       [](BarChartFixture& f) { compareWithBaseline(f, 36); },
       [](const BarChartFixture& f) {
         // Each row queues its baseline bar and then its active bar, so bars[0] and bars[1] are
         // A100's and bars[3] is A110's active one.
         const auto& bars = f.queued<RO_ActivityBar>();
         ASSERT_EQ(bars.size(), 6u);
         // Baseline of A100 one day earlier, 6 high, centred on 9; the active bar centred on 27.
         EXPECT_DOUBLE_EQ(bars[0].getY(), 6.0);
         // Runs from 36 to 61: one day before the current start at 42 and one unit past the finish
         // at 60.
         EXPECT_EQ(segmentsOf(bars[0]), (Segments{{25.0, 36.0}}));
         EXPECT_DOUBLE_EQ(bars[1].getY(), 22.0);
         EXPECT_EQ(segmentsOf(bars[1]), (Segments{{18.0, 42.0}}));
         expectEndpointBox(f.queued<RO_ActivityEndpoint>()[0], {36, 9, 0, 0}, 120);
         // With two comparisons the second endpoint is already the active band's left end, not the
         // baseline's right end.
         expectEndpointBox(f.queued<RO_ActivityEndpoint>()[1], {42, 27, 0, 0}, 120);
         // One region a row and not one a band: only the active bar can be clicked.
         EXPECT_EQ(f.regions.size(), 3u);
       }},
      {"two comparisons at 37: bands of 18", [](BarChartFixture& f) { compareWithBaseline(f, 37); },
       [](const BarChartFixture& f) {
         const auto& bars = f.queued<RO_ActivityBar>();
         ASSERT_EQ(bars.size(), 6u);
         // Half of 37 is truncated to 18, so the first row looks as it does at 36 and the odd unit
         // stays unused at its bottom.
         EXPECT_DOUBLE_EQ(bars[0].getY(), 6.0);
         EXPECT_DOUBLE_EQ(bars[1].getY(), 22.0);
         // A110's row starts at 37: its lower band centres on 37 + 36 - 9.
         EXPECT_DOUBLE_EQ(bars[3].getY(), 59.0);
       }},
      {"started: completed part 1 wider in its own height, the rest from the remaining start",
       [](BarChartFixture& f) { makeStarted(*f.a100, 1, 2); },
       [](const BarChartFixture& f) {
         const auto& bars = f.queued<RO_ActivityBar>();
         // One more than usual, because A100 has both a completed and a remaining bar.
         ASSERT_EQ(bars.size(), 4u);
         // One completed day is 6 units, plus 1, so this bar ends at 49 and overlaps the remaining
         // one, which starts at 48. At 4 high and centred on 9 it begins at y 7. The two days left
         // are 12 units.
         EXPECT_EQ(segmentsOf(bars[0]), (Segments{{7.0, 42.0}}));
         EXPECT_DOUBLE_EQ(bars[0].getY(), 7.0);
         EXPECT_DOUBLE_EQ(bars[0].getHeight(), 4.0);
         EXPECT_EQ(bars[0].getLayer(), 151);
         EXPECT_EQ(segmentsOf(bars[1]), (Segments{{12.0, 48.0}}));
       }},
      {"finished: the completed part only",
       [](BarChartFixture& f) {
         // Three days are done and none are left, so the bar is 3 * 6 + 1 = 19 long. No remaining
         // bar is queued once there is an actual finish, and the count stays at three.
         makeStarted(*f.a100, 3, 0);
         f.a100->setActualFinish(At::at(2024, 1, 4));
       },
       [](const BarChartFixture& f) {
         const auto& bars = f.queued<RO_ActivityBar>();
         ASSERT_EQ(bars.size(), 3u);
         EXPECT_EQ(segmentsOf(bars[0]), (Segments{{19.0, 42.0}}));
         EXPECT_DOUBLE_EQ(bars[0].getHeight(), 4.0);
       }},
      {"Start Milestone: no completed part, an empty remaining bar, its right endpoint at 118",
       [](BarChartFixture& f) { makeStartMilestone(*f.a100); },
       [](const BarChartFixture& f) {
         const auto& bars = f.queued<RO_ActivityBar>();
         // The milestone's bar is still queued, though it has no segments, so the number of bars
         // does not tell a milestone from a task.
         ASSERT_EQ(bars.size(), 3u);
         EXPECT_TRUE(bars[0].getSegments().empty());
         const auto& endpoints = f.queued<RO_ActivityEndpoint>();
         expectEndpointBox(endpoints[0], {48, 9, 0, 0}, 120);
         // Both markers stand on the same point, so it takes different layers to fix which of them
         // is drawn over the other. The right end of an ordinary task, such as A110 below, stays
         // at 120.
         expectEndpointBox(endpoints[1], {48, 9, 0, 0}, 118);
         expectEndpointBox(endpoints[3], {72, 27, 0, 0}, 120);
       }},
      {"Start Flag: its right endpoint at 118 too",
       [](BarChartFixture& f) {
         // The helper sets the milestone type first. The flag then replaces it and keeps the moved
         // start.
         makeStartMilestone(*f.a100);
         f.a100->setType(Activity::StartFlag);
       },
       [](const BarChartFixture& f) { EXPECT_EQ(f.queued<RO_ActivityEndpoint>()[1].getLayer(), 118); }},
      {"5-day calendar: segments break at the weekend; shared shading queues nothing here",
       [](BarChartFixture& f) {
         // Thursday 4 January to the start of Tuesday the 9th: Thursday and Friday give 12 units
         // at 60, the weekend from 72 to 84 is left out, and Monday gives 6 units at 84.
         f.view.schedule()->setDefaultCalendar(f.view.schedule()->getCalendarByName("5 Day"));
         f.a100->setCurrentStart(At::at(2024, 1, 4));
         f.a100->setCurrentFinish(At::at(2024, 1, 9));
       },
       [](const BarChartFixture& f) {
         EXPECT_EQ(segmentsOf(f.queued<RO_ActivityBar>()[0]), (Segments{{12.0, 60.0}, {6.0, 84.0}}));
         EXPECT_EQ(f.queued<RO_Rectangle>().size(), 0u);
       }},
      {"5-day calendar per activity above 5.0: each row shades the 18 weekend days of the painted range, a "
       "weekend a run, as many runs an operation as it holds",
       [](BarChartFixture& f) {
         f.view.schedule()->setDefaultCalendar(f.view.schedule()->getCalendarByName("5 Day"));
         // This is a copy, so the changed value takes effect only through setSightlines().
         schedule::Sightlines sightlines = f.view.layout()->getSightlines();
         sightlines.nonWorkVisibility = schedule::Sightlines::PerActivity;
         f.view.layout()->setSightlines(sightlines);
       },
       [](const BarChartFixture& f) {
         const auto& runs = f.queued<RO_Rectangle>();
         // Nine weekends a row, four to an operation.
         ASSERT_EQ(runs.size(), 3u * 3u);
         std::size_t units = 0;
         for (const RO_Rectangle& run : runs) {
           EXPECT_EQ(run.getLayer(), 560);
           const std::span<const double> edges = run.getRunEdges();
           ASSERT_EQ(edges.size() % 3, 0u);
           // A weekend has three edges: the start of Saturday, of Sunday and of Monday. The span
           // after edge i is a shaded day, unless i is the third of its three, where the working
           // week follows: 30 to 36 and 36 to 42 are shaded, 42 to 72 is a gap.
           for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
             EXPECT_EQ(run.isRunGap(i), i % 3 == 2);
             if (!run.isRunGap(i)) ++units;
           }
         }
         EXPECT_EQ(units, 3u * 18u);
         // Saturday 2023-12-30 is 2 units from the chart start, the next weekend 7 units later.
         EXPECT_EQ(std::vector<double>(runs[0].getRunEdges().begin(), runs[0].getRunEdges().end()),
                   (std::vector<double>{30.0, 36.0, 42.0, 72.0, 78.0, 84.0, 114.0, 120.0, 126.0, 156.0, 162.0, 168.0}));
         EXPECT_DOUBLE_EQ(runs[0].getY(), 0.0);
         EXPECT_DOUBLE_EQ(runs[0].getHeight(), 18.0);
         // A week is 7 * 6 = 42 units, so the fifth weekend, which opens the second operation,
         // starts at 30 + 4 * 42 = 198.
         EXPECT_DOUBLE_EQ(runs[1].getX(), 198.0);
         // The ninth weekend is left alone in the third operation, 4 + 4 + 1, and brings only its
         // own three edges.
         EXPECT_EQ(runs[2].getRunEdges().size(), 3u);
         // The fourth operation begins the second row: the same x as the first, one row height
         // lower.
         EXPECT_DOUBLE_EQ(runs[3].getX(), 30.0);
         EXPECT_DOUBLE_EQ(runs[3].getY(), 18.0);
       }},
      {"per activity at 5.0 exactly: no shading",
       [](BarChartFixture& f) {
         f.view.schedule()->setDefaultCalendar(f.view.schedule()->getCalendarByName("5 Day"));
         schedule::Sightlines sightlines = f.view.layout()->getSightlines();
         sightlines.nonWorkVisibility = schedule::Sightlines::PerActivity;
         f.view.layout()->setSightlines(sightlines);
         // The limit itself does not count: the fixture's 6 units a day are shaded, 5.0 are not.
         f.visualizer.setDevUnitsPerBaseUnit(5.0);
       },
       [](const BarChartFixture& f) { EXPECT_EQ(f.queued<RO_Rectangle>().size(), 0u); }},
      {"per activity with the painted range starting left of the chart: no shading",
       [](BarChartFixture& f) {
         f.view.schedule()->setDefaultCalendar(f.view.schedule()->getCalendarByName("5 Day"));
         schedule::Sightlines sightlines = f.view.layout()->getSightlines();
         sightlines.nonWorkVisibility = schedule::Sightlines::PerActivity;
         f.view.layout()->setSightlines(sightlines);
         // Only the shading is dropped when the painted range starts before the chart. The three
         // bars are still queued.
         f.context.paintedX = -30.0;
       },
       [](const BarChartFixture& f) {
         EXPECT_EQ(f.queued<RO_Rectangle>().size(), 0u);
         EXPECT_EQ(f.queued<RO_ActivityBar>().size(), 3u);
       }},
      {"missing Completed Activity: endpoints only, no bars and no regions",
       [](BarChartFixture& f) {
         // Holds shared pointers to the other styles, so they survive clearBars() and can be added
         // back in their old order.
         std::vector<std::shared_ptr<BarDrawingInfo>> kept;
         for (const auto& bar : f.view.layout()->getBars())
           if (bar->getName() != "Completed Activity") kept.push_back(bar);
         f.view.layout()->clearBars();
         for (const auto& bar : kept) f.view.layout()->addBar(bar);
       },
       [](const BarChartFixture& f) {
         const Queued queued = queuedOf(f);
         EXPECT_EQ(queued.bars, 0u);
         // The endpoints do not depend on the missing style, so they are queued even though
         // drawRows() reports a failure.
         EXPECT_EQ(queued.endpoints, 6u);
         EXPECT_EQ(queued.regions, 0u);
       },
       false},
      {"no comparison: nothing drawn", [](BarChartFixture& f) { f.view.layout()->setComparisons({}); },
       [](const BarChartFixture& f) {
         // Without a comparison there is no band to draw into, so unlike the case before not even
         // endpoints are queued.
         EXPECT_EQ(f.visualizer.getPools().size(), 0u);
         EXPECT_EQ(f.regions.size(), 0u);
       },
       false},
      {"unset current start: that row draws no bar, endpoints or region",
       [](BarChartFixture& f) { f.a110->setCurrentStart(schedule::Instant()); },
       [](const BarChartFixture& f) {
         const Queued queued = queuedOf(f);
         EXPECT_EQ(queued.bars, 2u);
         EXPECT_EQ(queued.endpoints, 4u);
         EXPECT_EQ(queued.regions, 2u);
         // A110's row is left out whole, so the second bar in the queue is A120's, at 84.
         EXPECT_EQ(segmentsOf(f.queued<RO_ActivityBar>()[1]), (Segments{{18.0, 84.0}}));
       }},
  };
  // Each case starts from a new fixture, so no change reaches the next one. Nothing is rendered,
  // which leaves the queue whole for check.
  for (const VariantCase& c : cases) {
    SCOPED_TRACE(c.name);
    BarChartFixture fixture;
    c.prepare(fixture);
    ::LogCapture log;
    EXPECT_EQ(fixture.drawRows(), c.result);
    c.check(fixture);
  }
}

TEST(BarChartActivityRow, MissingCompletedStyleIsLoggedPerRow) {
  BarChartFixture fixture;
  std::vector<std::shared_ptr<BarDrawingInfo>> kept;
  for (const auto& bar : fixture.view.layout()->getBars())
    if (bar->getName() != "Completed Activity") kept.push_back(bar);
  fixture.view.layout()->clearBars();
  for (const auto& bar : kept) fixture.view.layout()->addBar(bar);
  ::LogCapture log;
  fixture.drawRows();
  // This error is not held back to once a paint, as the one for a missing comparison is: three
  // rows give three errors.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Could not find bars necessary for rendering"), 3);
}

TEST(BarChartActivityRow, NoComparisonIsLoggedOncePerPaint) {
  BarChartFixture fixture;
  fixture.view.layout()->setComparisons({});
  ::LogCapture log;
  fixture.drawRows();
  fixture.drawRows();
  EXPECT_EQ(log.count(google::GLOG_ERROR, "compares no storepoint"), 1);
  zorbel::image::Surface surface(10, 10);
  // Ends the paint, even with nothing queued. The two draws before it count as one paint and log
  // once, and the draw after it logs again.
  EXPECT_EQ(fixture.visualizer.renderOperations(surface.getContext()), 0);
  fixture.drawRows();
  EXPECT_EQ(log.count(google::GLOG_ERROR, "compares no storepoint"), 2);
}

// ---- Critical and selected looks ----

struct Colours {
  rgb_t body;
  rgb_t left;
  rgb_t right;
};

// bodyFill applies to the body alone, while both endpoints stay solid. Separate colours for the
// three parts show which of them a variant has changed.
BarDrawingInfo styleWith(const Colours& colours, int bodyFill = FillStyle::Solid) {
  BarDrawingInfo style;
  BarDrawingInfo::BarInfo bar;
  bar.setType(BarDrawingInfo::BarInfo::Rectangle);
  bar.setBody(FillStyle(colours.body, bodyFill));
  style.setBarInfo(bar);
  style.setLeftEndpoint(solidEndpoint(colours.left));
  style.setRightEndpoint(solidEndpoint(colours.right));
  return style;
}

TEST(BarChartActivityRow, CriticalVariantColoursByTypeAndSwitches) {
  const rgb_t blue(0, 0, 1, 1);
  const rgb_t green(0, 1, 0, 1);
  const rgb_t critical(0.835, 0.373, 0.29, 1);
  struct Case {
    const char* name;
    // The table pins these rules: a Task's body turns critical unless it is transparent, while
    // flags, hammocks and milestones keep theirs. Endpoints need critical_endpoints, and on a
    // milestone critical_milestones as well. tasks is on in each row here; a chart test further
    // down turns it off.
    Activity::Type type;
    bool tasks;
    bool endpoints;
    bool milestones;
    int bodyFill;
    Colours expected;
  };
  const Case cases[] = {
      {"critical Task, all switches",
       Activity::Task,
       true,
       true,
       true,
       FillStyle::Solid,
       {critical, critical, critical}},
      {"Task without critical_endpoints",
       Activity::Task,
       true,
       false,
       true,
       FillStyle::Solid,
       {critical, green, green}},
      {"transparent body kept", Activity::Task, true, true, true, FillStyle::Transparent, {blue, critical, critical}},
      {"Start Flag keeps its body, endpoints critical",
       Activity::StartFlag,
       true,
       true,
       true,
       FillStyle::Solid,
       {blue, critical, critical}},
      {"Hammock keeps its body", Activity::Hammock, true, true, false, FillStyle::Solid, {blue, critical, critical}},
      {"Start Milestone without critical_milestones",
       Activity::StartMilestone,
       true,
       true,
       false,
       FillStyle::Solid,
       {blue, green, green}},
      {"Finish Milestone with both switches",
       Activity::FinishMilestone,
       true,
       true,
       true,
       FillStyle::Solid,
       {blue, critical, critical}},
      {"Start Milestone with critical_milestones but not critical_endpoints",
       Activity::StartMilestone,
       true,
       false,
       true,
       FillStyle::Solid,
       {blue, green, green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VisualizerTestView view;
    schedule::Layout& layout = *view.layout();
    layout.setCriticalColor(critical);
    layout.setCriticalTasks(c.tasks);
    layout.setCriticalEndpoints(c.endpoints);
    layout.setCriticalMilestones(c.milestones);
    Activity activity("A100", schedule::BaseUnit::Days);
    activity.setType(c.type);
    const BarDrawingInfo style = styleWith({blue, green, green}, c.bodyFill);
    const auto variant = getCriticalDrawingInfo(layout, style, activity);
    EXPECT_EQ(variant->getBarInfo().getBody().color, c.expected.body);
    EXPECT_EQ(variant->getBarInfo().getBody().style, c.bodyFill);
    EXPECT_EQ(variant->getLeftEndpoint().getBody().color, c.expected.left);
    EXPECT_EQ(variant->getRightEndpoint().getBody().color, c.expected.right);
    EXPECT_EQ(style.getBarInfo().getBody().color, blue) << "the given style is left alone";
  }
}

TEST(BarChartActivityRow, SelectionVariantRaisesLightnessMakesOpaqueAndBold) {
  struct Case {
    const char* name;
    rgb_t colour;
    double lightness;
  };
  // The lightness rises by the same step as the light bevel shade: 0.5 + 0.13125 = 0.63125, black
  // goes to 0.15 and white stays at 1. Pure red has lightness 0.5 in HSL and so rises like mid
  // grey.
  const Case cases[] = {
      {"grey 0.5", rgb_t(0.5, 0.5, 0.5, 1.0), 0.63125},
      {"black, translucent", rgb_t(0.0, 0.0, 0.0, 0.4), 0.15},
      {"white", rgb_t(1.0, 1.0, 1.0, 1.0), 1.0},
      {"red of lightness 0.5", rgb_t(1.0, 0.0, 0.0, 0.5), 0.63125},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarDrawingInfo style = styleWith({c.colour, c.colour, c.colour});
    // A type set in one slot shows that making the fonts bold leaves the choice of text alone.
    schedule::TextInfo text;
    text.setType(schedule::TextInfo::Id);
    style.setBottomRightText(text);
    const auto variant = getHighlightedDrawingInfo(style);
    for (const rgb_t& colour : {variant->getBarInfo().getBody().color, variant->getLeftEndpoint().getBody().color,
                                variant->getRightEndpoint().getBody().color}) {
      const schedule::hsl_t hsl = schedule::toHsl(colour);
      EXPECT_NEAR(hsl.lightness, c.lightness, 1e-9);
      EXPECT_NEAR(hsl.hue, schedule::toHsl(c.colour).hue, 1e-9);
      // The inputs with alpha 0.4 and 0.5 must come out opaque as well.
      EXPECT_EQ(colour.alpha, 1.0);
    }
    // The slots without a text become bold too. Only the weight changes and the face is kept.
    for (std::size_t slot = 0; slot < BarDrawingInfo::kTextSlotCount; ++slot) {
      const auto& font = variant->getText(static_cast<BarDrawingInfo::TextSlot>(slot)).getFont();
      EXPECT_EQ(font.weight, schedule::font_t::Bold) << "slot " << slot;
      EXPECT_EQ(font.face, style.getText(static_cast<BarDrawingInfo::TextSlot>(slot)).getFont().face);
    }
    EXPECT_EQ(variant->getBottomRightText().getType(), schedule::TextInfo::Id);
  }
  // A transparent body is passed over whole: neither its lightness nor its alpha of 0.3 may
  // change.
  BarDrawingInfo transparent = styleWith({rgb_t(0.5, 0.5, 0.5, 0.3), rgb_t(), rgb_t()}, FillStyle::Transparent);
  EXPECT_EQ(getHighlightedDrawingInfo(transparent)->getBarInfo().getBody().color, rgb_t(0.5, 0.5, 0.5, 0.3));
}

int bodyGreyAfterDrawing(BarChartFixture& fixture, bool highlightSelection) {
  // Each call gets a new surface but keeps the fixture: rendering empties the queue, so the same
  // rows can be drawn again with another setting. The pixel read at the end, (50, 8), lies in
  // A100's body, inside both rims.
  zorbel::image::Surface surface(400, 54);
  cairo_t* cr = surface.getContext();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  fixture.context.cairo = cr;
  fixture.drawRows(highlightSelection);
  fixture.visualizer.renderOperations(cr);
  return static_cast<int>((surface.pixel(50, 8) >> 16) & 0xFF);
}

TEST(BarChartActivityRow, SelectedRowDrawsLighterOnlyWhenHighlightingIsAsked) {
  BarChartFixture fixture;
  fixture.view.selection.insert(fixture.a100);
  // The lightened body is 0.63125 * 255 = 160.97 and the plain one 127.5. The plain draw comes
  // second, so a highlight that had changed the shared style would show up in it.
  EXPECT_NEAR(bodyGreyAfterDrawing(fixture, true), 161, 1);
  EXPECT_NEAR(bodyGreyAfterDrawing(fixture, false), 128, 1);
  EXPECT_EQ(fixture.style()->getBarInfo().getBody().color, rgb_t(0.5, 0.5, 0.5, 1.0)) << "organization untouched";
}

TEST(BarChartActivityRow, CriticalRowTakesTheCriticalColourOnlyUnderCriticalTasks) {
  for (const bool tasks : {true, false}) {
    SCOPED_TRACE(tasks);
    BarChartFixture fixture;
    schedule::Layout& layout = *fixture.view.layout();
    layout.setCriticalColor(rgb_t(0.0, 0.0, 1.0, 1.0));
    layout.setCriticalTasks(tasks);
    // A total float of zero makes A100 critical. Whether that shows is then up to the switch.
    fixture.a100->setTotalFloat(schedule::BaseSpan(0, schedule::BaseUnit::Days));
    zorbel::image::Surface surface(400, 54);
    cairo_t* cr = surface.getContext();
    fixture.context.cairo = cr;
    fixture.drawRows();
    fixture.visualizer.renderOperations(cr);
    const std::uint32_t body = surface.pixel(50, 8);
    // Blue as the critical colour separates the channels: red 0 and blue 255 where it is applied,
    // both about 128 where the grey body stays.
    EXPECT_NEAR((body >> 16) & 0xFF, tasks ? 0 : 128, 1);
    EXPECT_NEAR(body & 0xFF, tasks ? 255 : 128, 1);
    EXPECT_EQ(fixture.style()->getBarInfo().getBody().color, rgb_t(0.5, 0.5, 0.5, 1.0));
  }
}

TEST(BarChartActivityRow, CriticalMilestoneAndFlagMarkersOnTheChart) {
  struct Case {
    const char* name;
    Activity::Type type;
    bool milestones;
    // The expected colour as red, green and blue bytes: blue is the critical colour and green the
    // style's own.
    std::uint32_t marker;
  };
  // The Start Flag turns critical with critical_milestones off, which shows that this switch
  // governs milestones and not flags.
  const Case cases[] = {
      {"Start Flag: markers critical", Activity::StartFlag, false, 0x0000FF},
      {"Start Milestone without critical_milestones: markers keep their colour", Activity::StartMilestone, false,
       0x00FF00},
      {"Start Milestone with critical_milestones", Activity::StartMilestone, true, 0x0000FF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BarChartFixture fixture;
    schedule::Layout& layout = *fixture.view.layout();
    layout.setCriticalColor(rgb_t(0.0, 0.0, 1.0, 1.0));
    layout.setCriticalTasks(true);
    layout.setCriticalEndpoints(true);
    layout.setCriticalMilestones(c.milestones);
    // These go into the fixture's shared style, and at 12 by 12 the markers cover the pixel that
    // is read back.
    fixture.style()->setLeftEndpoint(solidEndpoint(rgb_t(0.0, 1.0, 0.0, 1.0)));
    fixture.style()->setRightEndpoint(solidEndpoint(rgb_t(0.0, 1.0, 0.0, 1.0)));
    // The helper moves the start and sets the milestone type, so the type of the case has to be
    // set after it.
    makeStartMilestone(*fixture.a100);
    fixture.a100->setType(c.type);
    fixture.a100->setTotalFloat(schedule::BaseSpan(0, schedule::BaseUnit::Days));
    zorbel::image::Surface surface(400, 54);
    cairo_t* cr = surface.getContext();
    fixture.context.cairo = cr;
    fixture.drawRows();
    fixture.visualizer.renderOperations(cr);
    // The middle of the markers' shared box at (48, 9).
    EXPECT_EQ(surface.pixel(48, 9) & 0xFFFFFFu, c.marker);
    EXPECT_EQ(fixture.style()->getLeftEndpoint().getBody().color, rgb_t(0.0, 1.0, 0.0, 1.0));
  }
}

TEST(BarChartActivityRow, TextsAroundTheBarUnlessRolledUp) {
  for (const bool rolledUp : {false, true}) {
    SCOPED_TRACE(rolledUp ? "rolled up" : "shown");
    BarChartFixture fixture;
    showFourTexts(fixture);
    fixture.a100->setDescription("Survey");
    // Rolled-up rows lose only their texts: bars, endpoints and regions are queued as before.
    // Shown, A100 has four texts and the others three each, 4 + 3 + 3 = 10.
    for (auto& row : fixture.rows) row.hidden = rolledUp;
    zorbel::image::Surface surface(400, 54);
    fixture.context.cairo = surface.getContext();
    fixture.drawRows();
    // A110 and A120 have no description: their middle-right slot stays empty.
    EXPECT_EQ(fixture.queued<RO_Text>().size(), rolledUp ? 0u : 10u);
    EXPECT_EQ(queuedOf(fixture).bars, 3u);
    EXPECT_EQ(queuedOf(fixture).endpoints, 6u);
    EXPECT_EQ(queuedOf(fixture).regions, 3u);
  }
}

// The scene barchartrow_picture draws: the looks must not disturb each other.
TEST(BarChartActivityRow, EveryLookTogetherHighlightsOnlyTheActiveBandAndLabelsEachRowOnce) {
  BarChartFixture fixture;
  showEveryLook(fixture);
  // Three rows of 36 units, each holding two bands of 18, make 108.
  zorbel::image::Surface surface(400, 108, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  fixture.context.cairo = cr;
  fixture.drawRows();

  const Queued queued = queuedOf(fixture);
  EXPECT_EQ(queued.bars, 7u) << "two bands a row and A110's completed part";
  EXPECT_EQ(queued.endpoints, 12u) << "two ends of each band";
  EXPECT_EQ(queued.regions, 3u) << "one clickable bar a row, on its active band";
  // As with one comparison: four slots on A100, three on the undescribed rows.
  EXPECT_EQ(fixture.queued<RO_Text>().size(), 10u);
  EXPECT_EQ(fixture.visualizer.renderOperations(cr), static_cast<int>(fixture.visualizer.getPools().size()));

  auto grey = [&](unsigned x, unsigned y) { return static_cast<int>((surface.pixel(x, y) >> 16) & 0xFF); };
  EXPECT_NEAR(grey(50, 27), 128, 1) << "A100's active body";
  // A120's row starts at 2 * 36 = 72, so its active band centres on 72 + 27 = 99 and its baseline
  // band on 72 + 9 = 81. Both points lie inside the rims, where the body colour shows.
  EXPECT_NEAR(grey(92, 99), 161, 1) << "selected A120's active body is lighter";
  EXPECT_NEAR(grey(90, 81), 128, 1) << "selected A120's baseline keeps its grey";
}

}  // namespace
}  // namespace visualization
