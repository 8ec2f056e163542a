/*
 * Tests the chart's horizontal scale and its render queue. The first tests convert between dates
 * and device units, set and fit the scale, and find scroll positions; the later ones queue
 * operations, flush them onto a small cairo surface and read pixels back. Most positions follow
 * from one setup: the project starts on 2024-01-01, seven buffer days before it put the chart
 * start at 2023-12-25, and a day is 6 wide. In a flush greater layers are drawn first, so the
 * smallest layer ends up on top.
 */
#include "schedulevisualizer.h"

#include "logcapture.h"
#include "organization/activitycodebarorganization.h"
#include "surface.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace visualization {
namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::Instant;
using schedule::LineStyle;
using schedule::rgb_t;

// Serves two purposes: as an origin argument it asks for the visualizer's own origin, and as an
// expected date it means that the position has none.
const Instant notADateTime(boost::date_time::not_a_date_time);

// The view is declared before the visualizer and so outlives it, which matters because the
// visualizer is attached by pointer. The visualizer is built without a view and attached in the
// constructor body, so each test also passes through attachView.
class ScheduleVisualizerTest : public ::testing::Test {
 protected:
  ScheduleVisualizerTest() { visualizer.attachView(&view); }

  static Instant at(int year, int month, int day, int hour = 0) {
    return VisualizerTestView::at(year, month, day, hour);
  }

  VisualizerTestView view;
  ScheduleVisualizer visualizer{nullptr};
};

TEST_F(ScheduleVisualizerTest, AttachingAnchorsAtTheProjectStartWithTheDefaultBuffer) {
  EXPECT_EQ(visualizer.getOrigin(), at(2023, 12, 25));
  EXPECT_EQ(visualizer.getBuffer(), 7);
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 6.0);

  visualizer.setOriginForPrint(at(2024, 3, 1), 2);
  // The buffer is taken off the given date: two days before March 1 in a leap year is February 28.
  EXPECT_EQ(visualizer.getOrigin(), at(2024, 2, 28));
  view.schedule()->setProjectStart(at(2024, 2, 1));
  // Refreshing drops the print origin and its buffer of 2 and goes back to the project start, now
  // February 1, less the default seven days.
  visualizer.refreshCaches();
  EXPECT_EQ(visualizer.getOrigin(), at(2024, 1, 25));
  EXPECT_EQ(visualizer.getBuffer(), 7);
}

TEST(ScheduleVisualizer, UnattachedHasNoOrigin) {
  ScheduleVisualizer visualizer(nullptr);
  EXPECT_TRUE(visualizer.getOrigin().is_not_a_date_time());
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 6.0);
}

TEST_F(ScheduleVisualizerTest, DatesMapToTheStartOfTheirUnit) {
  struct Case {
    const char* name;
    Instant date;
    Instant origin;
    double x;
  };
  // The position is (whole days from the origin + buffer) * 6, with the time of day dropped.
  // January 1 gives (0 + 7) * 6 = 42 and December 20 gives (-12 + 7) * 6 = -30. With an origin
  // passed in, the buffer counts as -1, so January 10 against January 8 gives (2 - 1) * 6 = 6.
  const Case cases[] = {
      {"afternoon of the origin's day", at(2024, 1, 1, 13), notADateTime, 42.0},
      {"day before the origin", at(2023, 12, 31), notADateTime, 36.0},
      {"chart start", at(2023, 12, 25), notADateTime, 0.0},
      {"left of the chart", at(2023, 12, 20), notADateTime, -30.0},
      {"a given origin has buffer -1", at(2024, 1, 10), at(2024, 1, 8), 6.0},
      {"a given origin's own day", at(2024, 1, 8, 23), at(2024, 1, 8), -6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visualizer.getDevUnitsForDate(c.date, c.origin), c.x);
  }
}

TEST_F(ScheduleVisualizerTest, PositionsMapToTheUnitUnderThemTruncatingTowardZero) {
  struct Case {
    const char* name;
    double x;
    Instant date;
  };
  // The way back is x / 6 - 7, cut toward zero: 36 gives -1, the day before the origin, and 47.9
  // gives 0.98 and so day 0. A position left of 0, or one whose day count no calendar date can
  // hold, gives no date.
  const Case cases[] = {
      {"chart start", 0.0, at(2023, 12, 25)},
      {"left of the chart", -0.1, notADateTime},
      {"day before the origin", 36.0, at(2023, 12, 31)},
      // -0.33 units truncates to 0: the unit before the origin folds onto it.
      {"just before the origin folds onto it", 40.0, at(2024, 1, 1)},
      {"the origin", 42.0, at(2024, 1, 1)},
      {"last position of the origin's day", 47.9, at(2024, 1, 1)},
      {"the day after", 48.0, at(2024, 1, 2)},
      {"far right of any calendar", 1e12, notADateTime},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(visualizer.getDateForDevUnits(c.x), c.date);
  }
}

TEST_F(ScheduleVisualizerTest, NegativePositionsGiveOneUnitLeftOfTheChartWithAnError) {
  LogCapture log;
  // The result is fixed at one unit before the chart start: -7 for the buffer and one more.
  EXPECT_EQ(visualizer.getBaseUnitsForDevUnits(-1.0), -8);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Negative device units passed into dev to base unit conversion function."),
            1);
  EXPECT_EQ(visualizer.getBaseUnitsForDevUnits(60.0), 3);
  // 60 / 6 is 10 units from the chart start. The visualizer's own buffer of 7 leaves 3, while an
  // origin passed in has buffer -1 and gives 10 + 1 = 11.
  EXPECT_EQ(visualizer.getBaseUnitsForDevUnits(60.0, at(2024, 1, 1)), 11);
}

TEST_F(ScheduleVisualizerTest, MappingReadsTheBaseUnitOnEveryCall) {
  view.project.setBaseUnit(BaseUnit::Weeks);
  // 2024-01-01 is a Monday; two weeks before it is the chart start with buffer 7 weeks.
  EXPECT_EQ(visualizer.getDevUnitsForDate(at(2024, 1, 15)), 6.0 * (2 + 7));
  // Seven weeks are 49 days before January 1. The origin follows the new unit without a refresh or
  // a second attach.
  EXPECT_EQ(visualizer.getOrigin(), at(2023, 11, 13));
  view.project.setBaseUnit(BaseUnit::Days);
  EXPECT_EQ(visualizer.getDevUnitsForDate(at(2024, 1, 15)), 6.0 * (14 + 7));
}

TEST_F(ScheduleVisualizerTest, SpanWidthIsMeasuredInCalendarTimeFromItsStart) {
  EXPECT_EQ(visualizer.getDevUnitsForSpan(at(2024, 1, 1), BaseSpan(3, BaseUnit::Days)), 18.0);
  // A month has no fixed width. From February 1, 2024 it covers 29 days, so the same span starting
  // in another month can be wider.
  EXPECT_EQ(visualizer.getDevUnitsForSpan(at(2024, 2, 1), BaseSpan(1, BaseUnit::Months)), 6.0 * 29);
}

TEST_F(ScheduleVisualizerTest, ScaleSetterRefusesTooSmallNonFiniteAndTooLargeValues) {
  struct Case {
    const char* name;
    double value;
    bool taken;
    const char* message;  // nullptr: refused or taken silently
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // Both limits are exclusive. NaN and infinity are reported with the message for the lower limit,
  // while a value of 1000 is refused without any message, so a caller has to look at the result.
  const Case cases[] = {
      {"0.025 refused", 0.025, false, "Attempt to set the device units per base unit to <= 0.025 (0.025000)"},
      {"negative refused", -3.0, false, "Attempt to set the device units per base unit to <= 0.025 (-3.000000)"},
      {"NaN refused", nan, false, "Attempt to set the device units per base unit to <= 0.025 (nan)"},
      {"infinity refused", infinity, false, "Attempt to set the device units per base unit to <= 0.025 (inf)"},
      {"1000 refused silently", 1000.0, false, nullptr},
      {"0.026 taken", 0.026, true, nullptr},
      {"999.9 taken", 999.9, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new visualizer starts at scale 6, so a refused value can be seen to leave it there. The
    // view is shared between cases, which is why its modified mark is cleared before each attempt.
    ScheduleVisualizer fresh(&view);
    view.layout()->setModified(false);
    LogCapture log;
    EXPECT_EQ(fresh.setDevUnitsPerBaseUnit(c.value), c.taken);
    EXPECT_EQ(fresh.getDevUnitsPerBaseUnit(), c.taken ? c.value : 6.0);
    EXPECT_EQ(view.layout()->isModified(), c.taken);
    if (c.message) {
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.message), 1);
    } else {
      EXPECT_TRUE(log.lines().empty());
    }
  }
}

TEST_F(ScheduleVisualizerTest, EachViewTypeHasItsOwnScale) {
  // The scale is stored for view type 1 while type 0 is shown, so the current scale stays 6.
  // Passing true as the last argument leaves the layout's modified mark alone; the call with false
  // further down sets it.
  EXPECT_TRUE(visualizer.setDevUnitsPerBaseUnit(1, 12.0, true));
  EXPECT_FALSE(view.layout()->isModified());
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 6.0);
  view.layout()->setViewKind(1);
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 12.0);
  // The buffer is counted in units, so it grows with the scale: 7 * 12 = 84.
  EXPECT_EQ(visualizer.getDevUnitsForDate(at(2024, 1, 1)), 84.0);

  // Another view type stores nothing but still marks the layout and answers true.
  view.layout()->setModified(false);
  EXPECT_TRUE(visualizer.setDevUnitsPerBaseUnit(2, 30.0, false));
  EXPECT_TRUE(view.layout()->isModified());
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 12.0);
  view.layout()->setViewKind(0);
  EXPECT_EQ(visualizer.getDevUnitsPerBaseUnit(), 6.0);
}

TEST_F(ScheduleVisualizerTest, FitDividesTheWidthByTheWholeUnitsFromTheChartStart) {
  struct Case {
    const char* name;
    Instant date;
    double scale;
  };
  // 600 over ten days is 60. Zero whole days would divide by zero and a date before the chart
  // start would give a negative scale, so both keep the current 6.
  const Case cases[] = {
      {"ten days from the chart start", at(2024, 1, 4), 60.0},
      {"one day", at(2023, 12, 26), 600.0},
      {"no whole unit keeps the scale", at(2023, 12, 25, 20), 6.0},
      {"before the chart start keeps the scale", at(2023, 12, 1), 6.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double fit = visualizer.getDevUnitsPerBaseUnitToFit(600, c.date);
    EXPECT_EQ(fit, c.scale);
    EXPECT_TRUE(std::isfinite(fit));
  }
}

TEST_F(ScheduleVisualizerTest, ScrollsToTheRowAndTheColumnOfStartOrFinish) {
  schedule::ActivityManager& schedule = *view.schedule();
  schedule::Activity task("A1000", BaseUnit::Days);
  task.setCurrentPeriod(schedule::Period(at(2024, 1, 11), at(2024, 1, 20)));
  schedule::Activity finish("A1010", BaseUnit::Days);
  finish.setType(schedule::Activity::FinishMilestone);
  finish.setCurrentStart(at(2024, 1, 19));
  // The organization looks up rows by the pointers the schedule returns, so the local activities
  // above would not be found.
  const schedule::Activity* first = schedule.addActivity(task);
  const schedule::Activity* second = schedule.addActivity(finish);
  schedule::ActivityCodeBarOrganization organization;
  organization.organize(view.project,
                        [](const std::string&, const schedule::font_t&) { return schedule::size_g<double>{}; });
  // Set before any scroll position is asked for, as the row comes from the view's organization.
  view.organization = &organization;
  const int firstRow = organization.getRowOfActivity(first);
  const int secondRow = organization.getRowOfActivity(second);
  // A negative row would mean that the activity was not found, and the comparisons below would
  // then prove nothing.
  ASSERT_GE(firstRow, 0);
  ASSERT_GE(secondRow, 0);

  // Start 2024-01-11 is 17 days from the chart start: 102 / 15 = 6.8.
  EXPECT_EQ(visualizer.getActivityScrollPosition(*first), (ScrollPosition{firstRow, 6}));
  // The milestone's last instant, 2024-01-18 23:59:59.999999, is day 24:
  // 144 / 15 = 9.6. Its start (day 25) would give column 10.
  EXPECT_EQ(visualizer.getActivityScrollPosition(*second), (ScrollPosition{secondRow, 9}));

  LogCapture log;
  schedule::Activity stranger("Z9", BaseUnit::Days);
  stranger.setCurrentPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 2)));
  // An activity without a row falls back to row 0 and logs an error, but its column is still
  // worked out: January 1 is at 42, and 42 / 15 = 2.8 gives 2.
  EXPECT_EQ(visualizer.getActivityScrollPosition(stranger), (ScrollPosition{0, 2}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Couldn't find \"Z9\" vertical line number."), 1);
}

// ---- Render queue ----

const rgb_t red(1.0, 0.0, 0.0, 1.0);
const rgb_t green(0.0, 1.0, 0.0, 1.0);
const rgb_t blue(0.0, 0.0, 1.0, 1.0);
const rgb_t black(0.0, 0.0, 0.0, 1.0);

// Drops the alpha byte, so expected values can be written as 0xRRGGBB. An unpainted pixel
// therefore reads the same as black.
std::uint32_t rgbAt(const zorbel::image::Surface& surface, unsigned x, unsigned y) {
  return surface.pixel(x, y) & 0xFFFFFFu;
}

// Type 0 stands for a bar without a body, which the queuing calls accept without queuing anything.
// The height of 10 applies where the caller passes -1.
schedule::BarDrawingInfo::BarInfo barOf(const rgb_t& colour, int type = 1) {
  schedule::BarDrawingInfo::BarInfo bar;
  bar.setType(type);
  bar.setBody(schedule::FillStyle(colour, schedule::FillStyle::Solid));
  bar.setHeight(10);
  return bar;
}

schedule::EndpointInfo endpointOf(const rgb_t& colour) {
  schedule::EndpointInfo endpoint;
  endpoint.setType(schedule::EndpointInfo::Vector);
  endpoint.setSize(10.0, 10.0);
  endpoint.setBody(schedule::FillStyle(colour, schedule::FillStyle::Solid));
  return endpoint;
}

TEST_F(ScheduleVisualizerTest, FlushDrawsGreaterLayersFirstThenPoolOrderThenQueueOrder) {
  zorbel::image::Surface surface(60, 40, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const RenderContext context = makeRenderContext(cr, 60, 40, 96, 96);
  // Queued front-most first: the layers must reorder them. The line (layer 5,
  // x 18..22) crosses the endpoint (120, x 20.5..30.5), both over the bar (150).
  visualizer.queue<RO_Line>(cr, 20.0, 0.0, 20.0, 40.0, 5, LineStyle(blue, 4.0, LineStyle::Solid));
  // The -1 picks the default layer 150, and the explicit height 20 replaces the bar's own 10, so
  // the bar covers y 10 to 30 and the row at y 20 crosses all three shapes.
  visualizer.addActivityBar(context, 0.0, 10.0, barOf(red), 50.0, -1, 20.0);
  visualizer.addActivityEndpoint(context, 15.0, 10.0, 20.0, 20.0, endpointOf(green), false);
  EXPECT_EQ(visualizer.renderOperations(cr), 3);

  EXPECT_EQ(rgbAt(surface, 20, 20), 0x0000FFu) << "the line over the endpoint and the bar";
  EXPECT_EQ(rgbAt(surface, 25, 20), 0x00FF00u) << "the endpoint's body over the bar";
  EXPECT_EQ(rgbAt(surface, 8, 20), 0xFF0000u) << "the bar's body";
}

// Text is queued first, yet at its layer it draws after the line (its pool comes
// later), and both draw over the endpoint and the bar (greater layers first).
TEST_F(ScheduleVisualizerTest, TextDrawsLastOverLinesOfItsLayerEndpointsAndBars) {
  zorbel::image::Surface surface(80, 40, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const RenderContext context = makeRenderContext(cr, 80, 40, 96, 96);
  schedule::font_t font;
  font.points = 20;
  visualizer.queue<RO_Text>(cr, "H", 5, black, font, 2.0, 12.0);
  visualizer.queue<RO_Line>(cr, 10.0, 0.0, 10.0, 40.0, 5, LineStyle(blue, 4.0, LineStyle::Solid));
  visualizer.addActivityBar(context, 0.0, 10.0, barOf(red), 80.0, -1, 20.0);
  visualizer.addActivityEndpoint(context, 40.0, 10.0, 20.0, 20.0, endpointOf(green), false);
  EXPECT_EQ(visualizer.renderOperations(cr), 4);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);

  EXPECT_EQ(rgbAt(surface, 10, 28), 0x0000FFu) << "the line over the bar, below the text";
  EXPECT_EQ(rgbAt(surface, 50, 20), 0x00FF00u) << "the endpoint's body over the bar";
  EXPECT_EQ(rgbAt(surface, 70, 20), 0xFF0000u) << "the bar's body";
  // The H's crossbar runs across the line's columns 8 to 11: solid black
  // there means the text was drawn after the line.
  int blackOnTheLine = 0;
  // The line covers these columns completely, so an unpainted pixel, which would also read 0,
  // cannot occur here. Any 0 found must come from the text.
  for (unsigned y = 12; y < 30; ++y) {
    for (unsigned x = 8; x < 12; ++x) blackOnTheLine += rgbAt(surface, x, y) == 0u ? 1 : 0;
  }
  EXPECT_GT(blackOnTheLine, 0) << "the text over the line";
}

TEST_F(ScheduleVisualizerTest, EqualLayersDrawInPoolOrderWhateverTheQueueOrder) {
  zorbel::image::Surface surface(40, 20, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const schedule::FillStyle redFill(red, schedule::FillStyle::Solid);
  const schedule::FillStyle greenFill(green, schedule::FillStyle::Solid);
  // The rectangle is queued before the line, but the line's pool comes first.
  visualizer.queue<RO_Rectangle>(cr, 0.0, 0.0, 20.0, 20.0, 5, LineStyle(), redFill);
  // Runs along y 8 to 12 over the full width, so both pixels read below would be blue if the line
  // were drawn after the rectangles.
  visualizer.queue<RO_Line>(cr, 0.0, 10.0, 40.0, 10.0, 5, LineStyle(blue, 4.0, LineStyle::Solid));
  // In one pool the later one is on top.
  visualizer.queue<RO_Rectangle>(cr, 20.0, 0.0, 20.0, 20.0, 5, LineStyle(), redFill);
  visualizer.queue<RO_Rectangle>(cr, 20.0, 0.0, 20.0, 20.0, 5, LineStyle(), greenFill);
  EXPECT_EQ(visualizer.renderOperations(cr), 4);

  EXPECT_EQ(rgbAt(surface, 10, 10), 0xFF0000u) << "rectangle over the line";
  EXPECT_EQ(rgbAt(surface, 30, 10), 0x00FF00u) << "the later rectangle on top";
}

// Enough operations that an unstable sort would reorder equal layers.
TEST_F(ScheduleVisualizerTest, ManyEqualLayersKeepTheirQueueOrder) {
  zorbel::image::Surface surface(4, 4, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  for (int i = 0; i < 200; ++i) {
    // Grey level i / 255 comes back from the surface as byte i, so the final pixel names the
    // rectangle drawn last: 199 is 0xC7.
    const double level = i / 255.0;
    const schedule::FillStyle fill(rgb_t(level, level, level, 1.0), schedule::FillStyle::Solid);
    // Even numbers go to layer 7 and odd ones to layer 5, which puts 100 equal layers in each
    // group.
    visualizer.queue<RO_Rectangle>(cr, 0.0, 0.0, 4.0, 4.0, i % 2 == 0 ? 7 : 5, LineStyle(), fill);
  }
  EXPECT_EQ(visualizer.renderOperations(cr), 200);
  // Layer 5 draws after layer 7, and its last queued rectangle (199) last.
  EXPECT_EQ(rgbAt(surface, 2, 2), 0xC7C7C7u);
}

TEST_F(ScheduleVisualizerTest, EmptyFlushDrawsNothing) {
  zorbel::image::Surface surface(4, 4, CAIRO_FORMAT_ARGB32);
  LogCapture log;
  EXPECT_EQ(visualizer.renderOperations(surface.getContext()), 0);
  EXPECT_EQ(surface.pixel(1, 1), 0u);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScheduleVisualizerTest, FlushEmptiesThePoolsAndKeepsTheirRoom) {
  zorbel::image::Surface surface(100, 100, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  const RenderContext context = makeRenderContext(cr, 100, 100, 96, 96);
  // One call queues 40 lines, 40 bars and 40 endpoints and flushes them, so it returns 120.
  auto paint = [&] {
    for (int i = 0; i < 40; ++i) {
      visualizer.queue<RO_Line>(cr, 0.0, i, 100.0, i, 5, LineStyle(black, 1.0, LineStyle::Solid));
      visualizer.addActivityBar(context, i, i, barOf(red), 10.0);
      visualizer.addActivityEndpoint(context, i, i, 8.0, 8.0, endpointOf(green), i % 2 == 0);
    }
    return visualizer.renderOperations(cr);
  };
  EXPECT_EQ(paint(), 120);
  // Read after the flush, so it shows the room that remains once the operations are gone.
  const std::size_t capacity = visualizer.getRenderCapacity();
  // Kept only to compare addresses later: the pool is empty at this point, and an equal address
  // after the second paint means the pool did not allocate again.
  const RO_Line* lines = visualizer.getPools().pool<RO_Line>().data();
  EXPECT_GE(capacity, 120u);
  EXPECT_EQ(visualizer.getPools().size(), 0u);

  EXPECT_EQ(paint(), 120);
  EXPECT_EQ(visualizer.getRenderCapacity(), capacity);
  EXPECT_EQ(visualizer.getPools().pool<RO_Line>().data(), lines) << "a steady paint reuses the pool";
}

TEST_F(ScheduleVisualizerTest, FlushOnABrokenContextLogsOneError) {
  zorbel::image::Surface surface(10, 10, CAIRO_FORMAT_ARGB32);
  // Cairo never returns null here but a context that is already in an error state and ignores
  // drawing. It still has to be destroyed.
  cairo_t* broken = cairo_create(nullptr);
  visualizer.queue<RO_Line>(broken, 0.0, 0.0, 5.0, 5.0, 5, LineStyle(black, 1.0, LineStyle::Solid));
  visualizer.queue<RO_Line>(broken, 0.0, 5.0, 5.0, 5.0, 5, LineStyle(black, 1.0, LineStyle::Solid));
  LogCapture log;
  // The operations are counted although nothing could be drawn, and the error is logged once for
  // the flush rather than once for each of them.
  EXPECT_EQ(visualizer.renderOperations(broken), 2);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "The chart's drawing context is in error"), 1);
  cairo_destroy(broken);

  log.clear();
  // A working context afterwards logs nothing, so the error belongs to the context and is not
  // remembered by the visualizer.
  visualizer.queue<RO_Line>(surface.getContext(), 0.0, 5.0, 5.0, 5.0, 5, LineStyle(black, 1.0, LineStyle::Solid));
  EXPECT_EQ(visualizer.renderOperations(surface.getContext()), 1);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ScheduleVisualizerTest, QueuingCallsChooseLayersHeightsAndSkipBarsWithoutBody) {
  zorbel::image::Surface surface(4, 4, CAIRO_FORMAT_ARGB32);
  const RenderContext context = makeRenderContext(surface.getContext(), 4, 4, 96, 96);
  // These are references to the pools themselves, so they show what the calls below add.
  const auto& bars = visualizer.getPools().pool<RO_ActivityBar>();
  const auto& endpoints = visualizer.getPools().pool<RO_ActivityEndpoint>();

  EXPECT_TRUE(visualizer.addActivityBar(context, 5.0, 1.0, barOf(red), 30.0));
  EXPECT_TRUE(visualizer.addActivityBar(context, 5.0, 1.0, barOf(red), 30.0, 77, 4.0));
  EXPECT_TRUE(visualizer.addActivityBar(context, 5.0, 1.0, barOf(red, 0), 30.0));
  EXPECT_TRUE(visualizer.addActivityBarSegments(context, BarSegments{{10.0, 0.0}, {5.0, 20.0}}, barOf(red), 1.0));
  EXPECT_TRUE(visualizer.addActivityBarSegments(context, BarSegments{{10.0, 0.0}}, barOf(red, 0), 1.0));
  // Five calls answered true but only three bars are queued: the two of type 0 are skipped, so
  // true does not promise an operation.
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_EQ(bars[0].getLayer(), 150);
  EXPECT_EQ(bars[1].getLayer(), 77);
  // Segments get layer 151 by default and single bars 150. Greater layers are drawn first, so a
  // single bar covers segments at the same place.
  EXPECT_EQ(bars[2].getLayer(), 151);
  EXPECT_EQ(bars[0].getSegments().size(), 1u);
  EXPECT_EQ(bars[0].getSegments()[0].x, 5.0);
  EXPECT_EQ(bars[0].getSegments()[0].length, 30.0);
  EXPECT_EQ(bars[0].getHeight(), 10.0) << "height -1 is the bar's own";
  EXPECT_EQ(bars[1].getHeight(), 4.0);
  EXPECT_EQ(bars[2].getHeight(), 10.0);
  EXPECT_EQ(bars[2].getSegments().size(), 2u);
  EXPECT_EQ(bars[0].getContext(), context.cairo);

  EXPECT_TRUE(visualizer.addActivityEndpoint(context, 0.0, 0.0, 4.0, 4.0, endpointOf(green), true));
  EXPECT_TRUE(visualizer.addActivityEndpoint(context, 0.0, 0.0, 4.0, 4.0, endpointOf(green), false));
  ASSERT_EQ(endpoints.size(), 2u);
  // The last argument chooses the layer: true gives 118, which is drawn after 120 and so lies over
  // endpoints queued with false.
  EXPECT_EQ(endpoints[0].getLayer(), 118);
  EXPECT_EQ(endpoints[1].getLayer(), 120);
  // Empties the pools while the surface still exists. The visualizer belongs to the fixture and
  // outlives it, and the queued operations hold its context.
  visualizer.renderOperations(surface.getContext());
}

}  // namespace
}  // namespace visualization
