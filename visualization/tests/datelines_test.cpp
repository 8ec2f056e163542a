/*
 * Checks the lines, labels, bands, shading and grids that mark dates on a bar chart by the
 * operations they queue, not by pixels. A test adjusts the layout's sightlines, the storepoint's
 * dates or the painted range, calls the draw functions, and reads the queue back through helpers
 * that filter by layer or text. Expected positions follow from 6 device units a day with Jan 1st
 * 2024 at x = 42, unless a test sets another scale or project start. Refusals show as a false
 * result, an empty queue and, for bad settings, a logged error. The grids are compared with a
 * plain step-by-step walk as reference.
 */
#include "datelines.h"

#include "barchartfixture.h"
#include "calendar.h"
#include "clock.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "mouseregionsoverlay.h"
#include "nonworkshading.h"
#include "projectmanager.h"
#include "sightlinegrid.h"
#include "testcanvas.h"
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::LineStyle;
using schedule::Sightlines;
using testing::BarChartFixture;
using At = VisualizerTestView;

// A queued line cut down to the values the tests compare. The defaulted comparison is exact,
// doubles included, which works because the expected positions are whole device units.
struct QueuedLine {
  double x1, y1, x2, y2;
  int layer;
  int style;
  double width;
  friend bool operator==(const QueuedLine&, const QueuedLine&) = default;
};

// GoogleTest uses this operator to print the elements of a failed comparison; without it a
// mismatch would show up as raw bytes.
std::ostream& operator<<(std::ostream& out, const QueuedLine& l) {
  return out << "(" << l.x1 << ", " << l.y1 << ")->(" << l.x2 << ", " << l.y2 << ") layer " << l.layer << " style "
             << l.style << " width " << l.width;
}

class DateLinesTest : public ::testing::Test {
 protected:
  // The context gets the cairo handle that the tests also measure text with, so the label
  // positions they derive rest on the same font metrics.
  DateLinesTest() { fixture.context.cairo = canvas.cr(); }

  // Edits a copy and hands it back through the setter, so a change of several fields reaches the
  // layout in one step.
  void changeSightlines(const std::function<void(Sightlines&)>& change) {
    Sightlines lines = fixture.view.layout()->getSightlines();
    change(lines);
    fixture.view.layout()->setSightlines(lines);
  }

  // A negative layer, the default, lets lines of every layer through. The result keeps the order
  // of the queue, which the tests rely on to tell lines apart by index.
  std::vector<QueuedLine> lines(int layer = -1) const {
    std::vector<QueuedLine> out;
    for (const RO_Line& line : fixture.queued<RO_Line>()) {
      if (layer >= 0 && line.getLayer() != layer) continue;
      out.push_back({line.getFrom().x, line.getFrom().y, line.getTo().x, line.getTo().y, line.getLayer(),
                     line.getStyle().style, line.getStyle().width});
    }
    return out;
  }
  // The start x alone is enough for vertical lines, whose two ends share it.
  std::vector<double> xs(int layer) const {
    std::vector<double> out;
    for (const QueuedLine& line : lines(layer)) out.push_back(line.x1);
    return out;
  }
  // The pointers refer to the queued operations, so read them before the queue is rendered or
  // added to.
  std::vector<const RO_Rectangle*> rectangles(int layer) const {
    std::vector<const RO_Rectangle*> out;
    for (const RO_Rectangle& rectangle : fixture.queued<RO_Rectangle>())
      if (rectangle.getLayer() == layer) out.push_back(&rectangle);
    return out;
  }
  // Returns the first text that matches exactly, or null when there is none, so a test asserts on
  // the pointer before it reads a position.
  const RO_RotatedText* label(const std::string& text) const {
    for (const RO_RotatedText& queued : fixture.queued<RO_RotatedText>())
      if (queued.getText() == text) return &queued;
    return nullptr;
  }
  // Counts pools, not operations, so the tests compare it with zero alone: nothing was queued.
  std::size_t queuedCount() const { return fixture.visualizer.getPools().size(); }
  // Dereferences the active storepoint unchecked and returns a reference, so an assignment in a
  // test changes the project's own storepoint.
  schedule::Storepoint& storepoint() { return *fixture.view.project.getActiveStorepoint(); }

  // Declared before the fixture and so destroyed after it: the fixture's context holds this
  // canvas's cairo handle.
  testing::Canvas canvas{400, 60};
  BarChartFixture fixture;
};

// ---- Project start, project finish and today ----

TEST_F(DateLinesTest, ProjectStartLineSpansTheVisibleAreaWithItsLabelLeftOfIt) {
  changeSightlines([](Sightlines& s) { s.projectStartLineType = "Solid"; });
  ASSERT_TRUE(drawProjectStartLine(fixture.visualizer, fixture.context));

  // The project start is day 0, and seven days of buffer stand to its left: 6 × (0 + 7) = 42.
  EXPECT_EQ(lines(), (std::vector<QueuedLine>{{42, 0, 42, 55, kDateLineLayer, LineStyle::Solid, 2.0}}));
  const RO_RotatedText* text = label("Project Start");
  ASSERT_NE(text, nullptr);
  // The label keeps 5 device units of distance on the left of its line: 42 - 5 = 37.
  EXPECT_EQ(text->getX(), 37.0);
  EXPECT_EQ(text->getY(), 49.0);
  EXPECT_EQ(text->getAngle(), -90.0);
  EXPECT_EQ(text->getLayer(), kDateLineLayer);
  EXPECT_EQ(text->getColour(), fixture.view.layout()->getSightlines().projectStartColor);
}

TEST_F(DateLinesTest, FinishAndTodayLabelsStandRightOfTheirLinesTodayAboveTheFinish) {
  // Holds today at 15:00 on Jan 3rd. That moment would lie at 6 × (2.625 + 7) = 57.75, yet the
  // line is expected at 54, where the day begins.
  const base::ClockOverride clock([] { return At::at(2024, 1, 3, 15); });
  changeSightlines([](Sightlines& s) { s.todayShown = true; });
  ASSERT_TRUE(drawProjectFinishLine(fixture.visualizer, fixture.context));
  ASSERT_TRUE(drawTodayLine(fixture.visualizer, fixture.context));

  // In queue order: the finish on Jan 11th at 6 × (10 + 7) = 102, then today at 6 × (2 + 7) = 54.
  EXPECT_EQ(xs(kDateLineLayer), (std::vector<double>{102, 54}));
  EXPECT_EQ(lines()[0].style, LineStyle::Dot) << "the layout's default \"Dotted\"";
  const schedule::font_t font = dateLabelFont();
  const TextSize finish = measureTextSize(canvas.cr(), font, "Project Finish");
  const TextSize today = measureTextSize(canvas.cr(), font, "Today");
  const RO_RotatedText* finishLabel = label("Project Finish");
  const RO_RotatedText* todayLabel = label("Today");
  ASSERT_TRUE(finishLabel && todayLabel);
  // At -90 degrees the text runs upwards, so its measured height counts across the line and its
  // width along it. To stand right of the line, the label moves over by its own height plus a gap
  // of 2.
  EXPECT_DOUBLE_EQ(finishLabel->getX(), 102 + finish.height + 2);
  EXPECT_DOUBLE_EQ(finishLabel->getY(), 49.0);
  EXPECT_DOUBLE_EQ(todayLabel->getX(), 54 + today.height + 2);
  // Smaller y is higher up: today's label starts above the whole length of the finish label plus a
  // gap of 5, so the two can't overlap when their lines are close together.
  EXPECT_DOUBLE_EQ(todayLabel->getY(), 49.0 - finish.width - 5);
}

TEST_F(DateLinesTest, SwitchedOffOrUnknownLineTypesQueueNothing) {
  // One refusal: the change made to the layout, the function to call and the error expected in the
  // log, where null stands for a silent refusal.
  struct Case {
    const char* name;
    std::function<void(Sightlines&)> change;
    std::function<bool(BarChartFixture&)> draw;
    const char* error;
  };
  // Line types are matched by exact spelling: "dotted" is refused although "Dotted" is the finish
  // line's default. A line that is switched off is refused without a log entry, an unknown type
  // with one.
  const std::vector<Case> cases{
      {"project start off", [](Sightlines& s) { s.projectStartShown = false; },
       [](BarChartFixture& f) { return drawProjectStartLine(f.visualizer, f.context); }, nullptr},
      {"lower-case dotted", [](Sightlines& s) { s.projectStartLineType = "dotted"; },
       [](BarChartFixture& f) { return drawProjectStartLine(f.visualizer, f.context); },
       "Invalid line type for project start"},
      {"finish", [](Sightlines& s) { s.projectFinishLineType = "Dashed"; },
       [](BarChartFixture& f) { return drawProjectFinishLine(f.visualizer, f.context); },
       "Invalid line type for project finish"},
      {"today off by default", [](Sightlines&) {},
       [](BarChartFixture& f) { return drawTodayLine(f.visualizer, f.context); }, nullptr},
      {"today", [](Sightlines& s) { s.todayShown = true, s.todayLineType = ""; },
       [](BarChartFixture& f) { return drawTodayLine(f.visualizer, f.context); },
       "Invalid line type for today sightline"},
      {"data date", [](Sightlines& s) { s.dataDateLineType = "solid"; },
       [](BarChartFixture& f) { return drawDataDate(f.visualizer, f.context, f.regions); },
       "Invalid line type for data date"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both data dates are valid in every case, so the data date case can fail on its line type
    // alone.
    storepoint().dataDate = storepoint().proposedDataDate = At::at(2024, 1, 3);
    // Kept as a copy and put back at the end of the pass, so one case's change doesn't leak into
    // the next. The checks in between are EXPECT, not ASSERT, so a failure doesn't skip the
    // restoring.
    Sightlines saved = fixture.view.layout()->getSightlines();
    changeSightlines(c.change);
    // A new capture for each case keeps errors of earlier cases out of the count.
    LogCapture log;
    EXPECT_FALSE(c.draw(fixture));
    EXPECT_EQ(queuedCount(), 0u);
    if (c.error)
      EXPECT_EQ(log.count(google::GLOG_ERROR, c.error), 1);
    else
      EXPECT_TRUE(log.lines().empty());
    fixture.view.layout()->setSightlines(saved);
  }
}

TEST_F(DateLinesTest, AnUnsetProjectStartDrawsNoLine) {
  // not_a_date_time has no position on the chart, so the function must give up before it queues a
  // line or a label.
  fixture.view.schedule()->setProjectStart(schedule::Instant(boost::date_time::not_a_date_time));
  EXPECT_FALSE(drawProjectStartLine(fixture.visualizer, fixture.context));
  EXPECT_EQ(queuedCount(), 0u);
}

// ---- Data date ----

TEST_F(DateLinesTest, AProposedDataDateDrawsTwoLinesAndTheUpdateBand) {
  changeSightlines([](Sightlines& s) { s.dataDateLineType = "Solid"; });
  storepoint().dataDate = At::at(2024, 1, 3);
  storepoint().proposedDataDate = At::at(2024, 1, 5);
  ASSERT_TRUE(drawDataDate(fixture.visualizer, fixture.context, fixture.regions));

  // Jan 3rd stands at 6 × (2 + 7) = 54 and Jan 5th at 6 × (4 + 7) = 66, the current date's line
  // first. Both lines reach 3 beyond the band, which runs from 0 to 54, at the top and the bottom.
  EXPECT_EQ(lines(), (std::vector<QueuedLine>{{54, -3, 54, 57, kDataDateLayer, LineStyle::Solid, 2.0},
                                              {66, -3, 66, 57, kDataDateLayer, LineStyle::Solid, 2.0}}));
  const auto bands = rectangles(kUpdateBandLayer);
  ASSERT_EQ(bands.size(), 1u);
  // The band starts one unit left of the first line, at 54 - 1 = 53, and ends two right of the
  // second, at 53 + 15 = 68 = 66 + 2.
  EXPECT_EQ(bands[0]->getX(), 53.0);
  EXPECT_EQ(bands[0]->getY(), 0.0);
  EXPECT_EQ(bands[0]->getWidth(), 15.0);
  EXPECT_EQ(bands[0]->getHeight(), 54.0);
  EXPECT_EQ(bands[0]->getOutline().style, LineStyle::Transparent);
  EXPECT_EQ(bands[0]->getFill().style, schedule::FillStyle::Solid);
  EXPECT_DOUBLE_EQ(bands[0]->getFill().color.alpha, 0.376);
  const schedule::rgb_t lighter = fixture.view.layout()->getSightlines().getDataDateHighlightColor();
  EXPECT_DOUBLE_EQ(bands[0]->getFill().color.blue, lighter.blue);

  const RO_RotatedText* text = label("Data Date");
  ASSERT_NE(text, nullptr);
  // The label belongs to the proposed line, 66 - 5 = 61. Its y leaves room for the finish label
  // even though none is drawn here, so the position doesn't depend on which other lines are shown.
  const double finishWidth = measureTextSize(canvas.cr(), dateLabelFont(), "Project Finish").width;
  EXPECT_DOUBLE_EQ(text->getX(), 61.0);
  EXPECT_DOUBLE_EQ(text->getY(), 49.0 - finishWidth - 5);
  EXPECT_EQ(fixture.regions.size(), 0u) << "no drag handle outside an update";
}

TEST_F(DateLinesTest, DuringAnUpdateTheProposedLineIsADragHandleWithoutALabel) {
  storepoint().dataDate = At::at(2024, 1, 3);
  storepoint().proposedDataDate = At::at(2024, 1, 5);
  // This flag changes what the proposed line is for: its label is dropped and a mouse region is
  // added in its place.
  fixture.view.updateInProgress = true;
  ASSERT_TRUE(drawDataDate(fixture.visualizer, fixture.context, fixture.regions));

  EXPECT_EQ(label("Data Date"), nullptr);
  ASSERT_EQ(fixture.regions.size(), 1u);
  auto* handle = dynamic_cast<MR_DataDate*>(fixture.regions.getRegions()[0].get());
  ASSERT_NE(handle, nullptr);
  // Two lines are drawn but the one region lies over the proposed one at 66, from 63.5 to 66.5. It
  // covers the height of the band, 0 to 54, without the 3 units by which the lines overrun it.
  EXPECT_EQ(handle->getX(), 63.5);
  EXPECT_EQ(handle->getX() + handle->getWidth(), 66.5);
  EXPECT_EQ(handle->getY(), 0.0);
  EXPECT_EQ(handle->getHeight(), 54.0);
  EXPECT_EQ(handle->getLayer(), kDataDateLayer);
}

TEST_F(DateLinesTest, AnUnmovedDataDateHasOneLineAndNoBand) {
  // The time of day doesn't move the line: 10:00 on Jan 3rd would be at 56.5, but 54, the start of
  // the day, is expected. Equal dates leave nothing between them for a band to cover.
  storepoint().dataDate = storepoint().proposedDataDate = At::at(2024, 1, 3, 10);
  ASSERT_TRUE(drawDataDate(fixture.visualizer, fixture.context, fixture.regions));
  EXPECT_EQ(xs(kDataDateLayer), (std::vector<double>{54}));
  EXPECT_TRUE(rectangles(kUpdateBandLayer).empty());
}

TEST_F(DateLinesTest, AnUnsetDataDateOrProposedDataDateDrawsNothing) {
  const schedule::Instant unset(boost::date_time::not_a_date_time);
  // Unsets one date at a time while the other stays valid, so either one missing is enough to
  // refuse. Unlike a bad line type, this is not logged as an error.
  for (const bool proposedUnset : {false, true}) {
    storepoint().dataDate = proposedUnset ? At::at(2024, 1, 3) : unset;
    storepoint().proposedDataDate = proposedUnset ? unset : At::at(2024, 1, 5);
    LogCapture log;
    EXPECT_FALSE(drawDataDate(fixture.visualizer, fixture.context, fixture.regions));
    EXPECT_EQ(queuedCount(), 0u);
    EXPECT_TRUE(log.lines().empty());
  }
}

// ---- Non-work shading ----

class NonWorkShadingTest : public DateLinesTest {
 protected:
  // The base class has built the fixture by the time this body runs. With the five-day calendar as
  // default, Saturdays and Sundays are the days to be shaded.
  NonWorkShadingTest() {
    schedule::ActivityManager* manager = fixture.view.schedule();
    manager->setDefaultCalendar(manager->getCalendarByName("5 Day"));
  }
  // The dates of the shaded units, from their positions.
  std::vector<boost::gregorian::date> shadedDays(double scale) const {
    std::vector<boost::gregorian::date> days;
    for (const RO_Rectangle* r : rectangles(kNonWorkShadingLayer)) {
      // Inverts the chart's mapping. At a scale of 5.01 a rectangle at x = 60.12 is unit 12, less
      // 7 of buffer is day 5, which is Jan 6th, a Saturday.
      const double units = r->getX() / scale - 7;
      EXPECT_NEAR(units, std::round(units), 1e-9) << "a unit's start";
      // The shading overruns the rows by one unit at the top and at the bottom: from -1 to -1 + 56
      // = 55.
      EXPECT_EQ(r->getY(), -1.0);
      EXPECT_EQ(r->getHeight(), 56.0);
      EXPECT_DOUBLE_EQ(r->getWidth(), scale);
      days.push_back(boost::gregorian::date(2024, 1, 1) + boost::gregorian::days(std::lround(units)));
    }
    return days;
  }
};

TEST_F(NonWorkShadingTest, UnitsOfFiveOrFewerDeviceUnitsAreNotShaded) {
  // The limit itself is still refused; the next test draws at 5.01, just above it.
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(5.0));
  EXPECT_FALSE(drawNonWorkShading(fixture.visualizer, fixture.context));
  EXPECT_EQ(queuedCount(), 0u);
}

TEST_F(NonWorkShadingTest, EveryWeekendDayOfThePaintedRangeIsShaded) {
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(5.01));
  ASSERT_TRUE(drawNonWorkShading(fixture.visualizer, fixture.context));
  const std::vector<boost::gregorian::date> days = shadedDays(5.01);
  // 0 .. 400 at 5.01 are the 80 days from Monday 2023-12-25: eleven weekends.
  ASSERT_EQ(days.size(), 22u);
  // Dec 30th is unit 5 of the range and Mar 10th unit 76. The following Saturday would be unit 82,
  // past 400 / 5.01 = 79.8.
  EXPECT_EQ(days.front(), boost::gregorian::date(2023, 12, 30));
  EXPECT_EQ(days.back(), boost::gregorian::date(2024, 3, 10));
  // Boost numbers the days of the week from Sunday as 0 to Saturday as 6.
  for (const auto& day : days) EXPECT_TRUE(day.day_of_week() == 0 || day.day_of_week() == 6) << day;
  const RO_Rectangle& first = *rectangles(kNonWorkShadingLayer).front();
  const Sightlines& s = fixture.view.layout()->getSightlines();
  EXPECT_EQ(first.getOutline(), LineStyle(s.nonWorkBorder, 1.0, LineStyle::Solid));
  EXPECT_EQ(first.getFill(), schedule::FillStyle(s.nonWorkBackground, schedule::FillStyle::Solid));
}

TEST_F(NonWorkShadingTest, ADayAnotherCalendarInUseWorksIsNotShaded) {
  schedule::ActivityManager* manager = fixture.view.schedule();
  // One activity on a calendar that works Saturdays is enough to make them workdays for the whole
  // chart. Of the 22 shaded days in the test above, the 11 Sundays remain.
  ASSERT_TRUE(manager->assignCalendar(fixture.a110, manager->getCalendarByName("6 Day")));
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(5.01));
  ASSERT_TRUE(drawNonWorkShading(fixture.visualizer, fixture.context));
  const std::vector<boost::gregorian::date> days = shadedDays(5.01);
  ASSERT_EQ(days.size(), 11u);
  for (const auto& day : days) EXPECT_EQ(day.day_of_week(), 0) << day;
}

TEST_F(NonWorkShadingTest, ThePaintedRangeLeftOfTheChartStartBeginsAtIt) {
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(10.0));
  // The range runs from -200 to -200 + 300 = 100, so its left part lies where the chart has no
  // dates.
  fixture.context.paintedX = -200.0;
  fixture.context.paintedWidth = 300.0;
  LogCapture log;
  ASSERT_TRUE(drawNonWorkShading(fixture.visualizer, fixture.context));
  // The left edge has to be cut to the chart's start without this error reaching the log.
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Negative device units"));
  // 0 .. 100 at 10 are 2023-12-25 .. 2024-01-04: one weekend.
  EXPECT_EQ(shadedDays(10.0), (std::vector<boost::gregorian::date>{boost::gregorian::date(2023, 12, 30),
                                                                   boost::gregorian::date(2023, 12, 31)}));
}

TEST_F(NonWorkShadingTest, ARightEdgeWithoutADateShadesNothing) {
  ASSERT_TRUE(fixture.visualizer.setDevUnitsPerBaseUnit(900.0));
  // At 900 units a day this is more than a billion days on, far beyond the year 9999, where
  // Boost's dates end.
  fixture.context.paintedX = 1e12;
  EXPECT_FALSE(drawNonWorkShading(fixture.visualizer, fixture.context));
  EXPECT_EQ(queuedCount(), 0u);
}

// ---- Sightlines ----

TEST_F(DateLinesTest, TheDefaultSightlinesAreYearsAndMonths) {
  // Jan 1st begins both a year and a month, so 42 carries a line on either layer. Feb 1st stands
  // at 6 × (31 + 7) = 228, and Mar 1st would be at 402, just outside the painted 400.
  ASSERT_TRUE(drawSightlines(fixture.visualizer, fixture.context));
  EXPECT_EQ(lines(kMajorSightlineLayer),
            (std::vector<QueuedLine>{{42, 0, 42, 54, kMajorSightlineLayer, LineStyle::ShortDash, 1.0}}));
  EXPECT_EQ(lines(kMinorSightlineLayer),
            (std::vector<QueuedLine>{{42, 0, 42, 54, kMinorSightlineLayer, LineStyle::Dot, 1.0},
                                     {228, 0, 228, 54, kMinorSightlineLayer, LineStyle::Dot, 1.0}}));
}

TEST_F(DateLinesTest, ASpreadBelowOneRefusesItsSetAndKeepsTheOther) {
  // A step of 0 would keep a grid walk on one spot and a negative one would lead it away from the
  // right edge, so both are refused up front.
  for (const int spread : {0, -1}) {
    SCOPED_TRACE(spread);
    changeSightlines([spread](Sightlines& s) { s.majorSpread = spread; });
    LogCapture log;
    // Still true: one set that draws is enough for the result.
    EXPECT_TRUE(drawSightlines(fixture.visualizer, fixture.context));
    EXPECT_EQ(log.count(google::GLOG_ERROR, "Invalid spread for sightlines"), 1);
    EXPECT_TRUE(lines(kMajorSightlineLayer).empty());
    EXPECT_EQ(xs(kMinorSightlineLayer), (std::vector<double>{42, 228}));
    // Rendering empties the queue, so the second spread is checked against its own lines and not
    // against those of the first as well.
    fixture.visualizer.renderOperations(canvas.cr());
  }
}

TEST_F(DateLinesTest, RefusedSightlineSetsAreLogged) {
  // Each case is wrong in one respect: the first pairs an unknown line type with a valid unit, the
  // second a valid line type with a unit that has no grid.
  struct Case {
    const char* lineType;
    schedule::BaseUnit unit;
    const char* error;
  };
  for (const Case& c : {Case{"Dashes", schedule::BaseUnit::Months, "Unknown line type for sightlines"},
                        Case{"Solid", schedule::BaseUnit::Hours, "Unknown units for sightlines"}}) {
    LogCapture log;
    EXPECT_FALSE(drawSightlineSet(fixture.visualizer, fixture.context, c.lineType, 1, c.unit,
                                  schedule::rgb_t(0, 0, 0, 1), true));
    EXPECT_EQ(log.count(google::GLOG_ERROR, c.error), 1);
    EXPECT_EQ(queuedCount(), 0u);
  }
}

// The walk as the layout describes it: back from the anchor while the left
// edge's date lies before it, one step forward, then on to the right edge.
std::vector<double> walkedGrid(const ScheduleVisualizer& visualizer, const RenderContext& context, schedule::Instant t,
                               std::int32_t spread, schedule::BaseUnit unit) {
  // Clamped because x below 0 has no date to start from; the filter on x further down still uses
  // the painted edge as given.
  const schedule::Instant left = visualizer.getDateForDevUnits(std::max(context.paintedX, 0.0));
  const schedule::Instant right = visualizer.getDateForDevUnits(context.paintedX + context.paintedWidth);
  // The spread must be above zero, or the loops below would not end once entered.
  const schedule::BaseSpan step(spread, unit);
  while (left < t) t -= step;
  std::vector<double> xs;
  // After the walk back t is at or before the left edge's date, so the first candidate is one full
  // step later. An anchor that falls exactly on that date therefore gets no line itself.
  for (t += step; t <= right; t += step) {
    // Lines stand on whole device units, so the fraction is cut off. When the anchor lies far to
    // the left, the first steps are still outside the painted range and are dropped by the
    // comparison that follows.
    const double x = std::trunc(visualizer.getDevUnitsForDate(t));
    if (x >= context.paintedX) xs.push_back(x);
  }
  return xs;
}

TEST_F(DateLinesTest, GridLinesStandWhereTheWalkFromTheAnchorPutsThemWhereverThePaintStarts) {
  // The anchor is the project start cut down to the beginning of its unit: May 17th becomes May
  // 1st for months, Wednesday Jan 3rd becomes Monday Jan 1st for weeks, and 9:00 becomes midnight
  // for days.
  struct Case {
    const char* name;
    schedule::BaseUnit unit;
    std::int32_t spread;
    schedule::Instant projectStart;
    schedule::Instant anchor;
  };
  const std::vector<Case> cases{
      {"weeks from a Wednesday start on Mondays", schedule::BaseUnit::Weeks, 1, At::at(2024, 1, 3), At::at(2024, 1, 1)},
      {"every two years from March 2020", schedule::BaseUnit::Years, 2, At::at(2020, 3, 9), At::at(2020, 1, 1)},
      {"every three months", schedule::BaseUnit::Months, 3, At::at(2024, 5, 17), At::at(2024, 5, 1)},
      {"every ten days", schedule::BaseUnit::Days, 10, At::at(2024, 1, 3, 9), At::at(2024, 1, 3)},
  };
  for (const Case& c : cases) {
    fixture.view.schedule()->setProjectStart(c.projectStart);
    // Attached again after the start has changed, so that x = 42 stands for the new project start.
    fixture.visualizer.attachView(&fixture.view);
    // Covers the chart's start, the origin at 42 and far scrolled positions: 100000 / 6 is about
    // 16667 days, or 45 years, where a grid that drifted from the anchor's rhythm would show it.
    for (const double left : {0.0, 30.0, 42.0, 300.0, 1234.0, 4380.0, 21901.0, 100000.0}) {
      SCOPED_TRACE(std::string(c.name) + " from " + std::to_string(left));
      fixture.context.paintedX = left;
      ASSERT_TRUE(drawSightlineSet(fixture.visualizer, fixture.context, "Solid", c.spread, c.unit,
                                   schedule::rgb_t(0, 0, 0, 1), false));
      std::vector<double> visible;
      // The drawing may begin one step before the painted range, so lines left of it are set aside
      // here and limited to one by the size check below.
      for (const double x : xs(kMinorSightlineLayer))
        if (x >= left) visible.push_back(x);
      EXPECT_EQ(visible, walkedGrid(fixture.visualizer, fixture.context, c.anchor, c.spread, c.unit));
      EXPECT_LE(lines(kMinorSightlineLayer).size(), visible.size() + 1) << "nothing queued far off the range";
      // Clears the queue for the next position; lines left over from this one would be counted
      // again.
      fixture.visualizer.renderOperations(canvas.cr());
    }
  }
}

TEST_F(DateLinesTest, MondayGridOfAWednesdayStart) {
  fixture.view.schedule()->setProjectStart(At::at(2024, 1, 3));
  fixture.visualizer.attachView(&fixture.view);
  ASSERT_TRUE(drawWeekSightlines(fixture.visualizer, fixture.context, LineStyle::Solid, 1, schedule::rgb_t(), true));
  // Monday 2024-01-01 is two days before the origin, seven units of buffer in.
  EXPECT_EQ(xs(kMajorSightlineLayer), (std::vector<double>{30, 72, 114, 156, 198, 240, 282, 324, 366}));
}

TEST_F(DateLinesTest, AGridPaintedFromLeftOfTheChartStartBeginsAtIt) {
  // The range ends at -300 + 710 = 410, wide enough to take in Mar 1st at 402, which the default
  // width leaves out.
  fixture.context.paintedX = -300.0;
  fixture.context.paintedWidth = 710.0;
  LogCapture log;
  ASSERT_TRUE(drawSightlines(fixture.visualizer, fixture.context));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Negative device units"));
  EXPECT_EQ(xs(kMinorSightlineLayer), (std::vector<double>{42, 228, 402})) << "the painted range ends at 410";
}

TEST_F(DateLinesTest, ARightEdgeWithoutADateDrawsNoGrid) {
  // The right edge is the one tested: at 6 units a day it lies billions of days on, where no date
  // can be represented, so the walk would have no end to stop at.
  fixture.context.paintedX = 1e12;
  EXPECT_FALSE(drawMonthSightlines(fixture.visualizer, fixture.context, LineStyle::Solid, 1, schedule::rgb_t(), true));
  EXPECT_EQ(queuedCount(), 0u);
}

}  // namespace
}  // namespace visualization
