/*
 * Checks the texts placed around the bars of a chart row, in the order they come about: first the
 * string that a text type yields for an activity, then the queuing of that string as a text
 * operation with a white patch behind it, and last the x and y rules and the entry points that
 * choose string and place for each band of a row. The fixture builds one project, one task and one
 * row, and the tests read the visualizer's queued operations straight from its pools. Rendering
 * empties those pools, so tests that loop over cases render at the end of a pass before counting
 * again.
 */
#include "bartexts.h"

#include "activitymanager.h"
#include "commalocale.h"
#include "costaccount.h"
#include "globallocale.h"
#include "logcapture.h"
#include "organization/organizedactivity.h"
#include "schedulevisualizer.h"
#include "testcanvas.h"
#include "textmeasuring.h"
#include "textoperations.h"
#include "textutf8.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::Activity;
using schedule::BarDrawingInfo;
using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::EndpointInfo;
using schedule::Instant;
using schedule::Period;
using schedule::TextInfo;
using TextSlot = schedule::BarDrawingInfo::TextSlot;

// Shortens the calls below; without an hour it gives midnight, the instant at which the days of
// these tests begin and end.
Instant at(int year, int month, int day, int hour = 0) { return VisualizerTestView::at(year, month, day, hour); }

// Type and colour are what the tests vary; font and the rest stay at the defaults of TextInfo, so
// measured() with such a slot finds the same size as the drawing does.
TextInfo slotShowing(int type, const schedule::rgb_t& colour = schedule::rgb_t(0.0, 0.0, 0.0, 1.0)) {
  TextInfo slot;
  slot.setType(type);
  slot.setColor(colour);
  return slot;
}

// The height stays at 8 because the x rules under test depend on the width alone.
EndpointInfo endpointOfWidth(int type, double width) {
  EndpointInfo endpoint;
  endpoint.setType(type);
  endpoint.setSize(width, 8.0);
  return endpoint;
}

// The project of the chart tests (start Monday 2024-01-01, days, scale 6 and
// buffer 7, so a date's x is 6 × (days from the start + 7)) with one task,
// A100, from 2024-01-01 to 2024-01-04 00:00, and one row showing it.
class BarTextsTest : public ::testing::Test {
 protected:
  // The tests change the task through the pointer that addActivity returns, as a100 itself ends
  // with the constructor. On the chart its bar runs from 6 × (0 + 7) = 42 to 6 × (3 + 7) = 60.
  BarTextsTest() {
    visualizer.attachView(&view);
    Activity a100("A100", BaseUnit::Days);
    a100.setDescription("Design review");
    a100.setOriginalDuration(BaseSpan(3, BaseUnit::Days));
    a100.setCurrentPeriod(Period(at(2024, 1, 1), at(2024, 1, 4)));
    // Two days after the current dates, so a text that took early for late dates would show the
    // wrong day.
    a100.setLatePeriod(Period(at(2024, 1, 3), at(2024, 1, 6)));
    activity = view.schedule()->addActivity(a100);
    style->setBarInfo(bar());
    current = view.project.getActiveStorepoint()->uuid;
    row.addStorepoint(activity, true, current);
    row.addDrawingInfo(style, current);
    // With one comparison the single band fills the row from y 20 to 38, with its middle at 29;
    // the expected positions below build on these numbers.
    row.top = 20.0;
    row.height = 18.0;
  }

  // Static, so it depends on no member while the constructor is still setting up the fixture.
  static BarDrawingInfo::BarInfo bar() {
    BarDrawingInfo::BarInfo body;
    body.setType(BarDrawingInfo::BarInfo::Rectangle);
    body.setHeight(10);
    return body;
  }

  // A second storepoint, "Baseline", holding a copy of A100 and compared after
  // the current one.
  Activity* addBaseline() {
    // The new storepoint joins the project and the layout's comparisons but not the row; a test
    // that wants it drawn must also give the row its activity and a style under the `baseline` ID.
    schedule::Storepoint* storepoint = view.project.createStorepoint("Baseline", true);
    baseline = storepoint->uuid;
    // Carries just the ID and dates one day after A100's, so its bar starts at 6 × (1 + 7) = 48
    // instead of 42 and a text placed by the wrong activity shows up.
    Activity copy("A100", BaseUnit::Days);
    copy.setCurrentPeriod(Period(at(2024, 1, 2), at(2024, 1, 5)));
    Activity* compared = storepoint->activityManager->addActivity(copy);
    view.layout()->addComparison("Baseline", baseline);
    return compared;
  }

  // Asks for the string alone, without queuing anything; storepointText matters for the Storepoint
  // type, which shows the name it is handed.
  std::string text(int type, std::string_view storepointText = "") {
    return getBarText(type, activity, storepointText, view);
  }

  // Both give references to the visualizer's own pools, so they follow what is queued and are
  // empty again after renderOperations. Read them before rendering.
  const std::vector<RO_Text>& texts() const { return visualizer.getPools().pool<RO_Text>(); }
  const std::vector<RO_Rectangle>& patches() const { return visualizer.getPools().pool<RO_Rectangle>(); }
  // Measures on the same cairo context that `context` draws with, so font options set on the
  // canvas affect the expected and the drawn size alike.
  TextSize measured(const TextInfo& slot, std::string_view shown) const {
    return measureTextSize(canvas.cr(), slot.getFont(), shown);
  }

  // Declared before the visualizer, which is attached to it, so that the view is destroyed after
  // the visualizer.
  VisualizerTestView view;
  ScheduleVisualizer visualizer{nullptr};
  testing::Canvas canvas{400, 100};
  // Members are initialised in the order they are declared, and this one takes the canvas's cairo
  // context, so it must stay below `canvas`.
  RenderContext context = makeRenderContext(canvas.cr(), 400, 100, 96, 96);
  Activity* activity = nullptr;
  // The row shares this object, so a slot or endpoint that a test sets here later takes effect in
  // the row without adding the style again.
  std::shared_ptr<BarDrawingInfo> style = std::make_shared<BarDrawingInfo>("Bar Activity", "");
  schedule::Uuid current{};
  schedule::Uuid baseline{};
  schedule::OrganizedBarActivity row;
};

// ---- The texts ----

TEST_F(BarTextsTest, EachTypeShowsItsField) {
  // The account has to hang in the schedule's tree, since its name is looked up there;
  // ACostAccountNotInTheTreeHasNoText covers accounts that do not.
  auto root = std::make_shared<schedule::CostAccount>("Project", view.schedule());
  auto civil = std::make_shared<schedule::CostAccount>("Civil", view.schedule());
  root->addChild(civil);
  view.schedule()->setRootCostAccount(root);
  activity->setCostAccount(civil);
  view.schedule()->assignCalendar(activity, view.schedule()->getCalendarByName("5 Day"));
  // At half done, 4 days at completion leave 2 to go, which the remaining duration case expects;
  // the original duration stays at the 3 days of the fixture, so the two cannot be mistaken for
  // each other.
  activity->setDurationAtCompletion(BaseSpan(4, BaseUnit::Days));
  activity->setAtCompletionPercentComplete(0.5);
  // The amount counts thousandths of a dollar: 1,234,567 is 1,234.567 and shows as $1,234.57. Half
  // of it, 617.2835, gives the $617.28 of the cost to date.
  activity->setTotalCost(schedule::currency_t(1'234'567));
  activity->setFreeFloat(BaseSpan(1, BaseUnit::Days));
  activity->setTotalFloat(BaseSpan(-2, BaseUnit::Days));

  struct Case {
    const char* name;
    int type;
    std::string expected;
  };
  // The current finish is 01-04 at 00:00, the end of 01-03, so the early finish shows 01/03/24.
  // The late finish, 01-06 at 00:00, is shown as it stands.
  const Case cases[] = {
      {"none", TextInfo::None, ""},
      {"ID", TextInfo::Id, "A100"},
      {"description", TextInfo::Description, "Design review"},
      {"early start", TextInfo::EarlyStart, "01/01/24"},
      {"late start", TextInfo::LateStart, "01/03/24"},
      {"early finish is the last instant", TextInfo::EarlyFinish, "01/03/24"},
      {"late finish is the end", TextInfo::LateFinish, "01/06/24"},
      {"activity type", TextInfo::ActivityType, "Task"},
      {"budgeted cost", TextInfo::BudgetedCost, "$1,234.57"},
      {"cost to date at half done", TextInfo::CostToDate, "$617.28"},
      {"calendar", TextInfo::Calendar, "5 Day"},
      {"cost account", TextInfo::CostAccount, "Civil"},
      {"free float", TextInfo::FreeFloat, "1"},
      {"negative total float", TextInfo::TotalFloat, "-2"},
      {"original duration", TextInfo::OriginalDuration, "3"},
      {"remaining duration", TextInfo::RemainingDuration, "2"},
      {"percent complete", TextInfo::PercentComplete, "50%"},
      {"storepoint", TextInfo::Storepoint, "Baseline"},
  };
  // Captures from before the first case, so that the check after the loop covers all of them: a
  // known type, None included, must not log.
  LogCapture log;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text(c.type, "Baseline"), c.expected);
  }
  EXPECT_TRUE(log.lines().empty());
}

// The test above lists 18 types, so counted from 0 the number 18 is the first one past them; -1
// and the largest int cover both far sides. Such a number gives an empty string and an error in
// the log, not a crash or a neighbour's text.
TEST_F(BarTextsTest, TypesOutsideTheTableAreRefused) {
  for (int type : {18, -1, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(type);
    LogCapture log;
    EXPECT_EQ(text(type), "");
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Unknown bar text type"));
  }
}

// Even Storepoint, whose text comes from the caller and not from the activity, must stay empty. A
// null activity is an ordinary case here, so nothing may be logged.
TEST_F(BarTextsTest, ANullActivityHasNoText) {
  LogCapture log;
  for (int type = TextInfo::None; type <= TextInfo::Storepoint; ++type) {
    SCOPED_TRACE(type);
    EXPECT_EQ(getBarText(type, nullptr, "Baseline", view), "");
  }
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BarTextsTest, ACostAccountNotInTheTreeHasNoText) {
  struct Case {
    const char* name;
    bool withRoot;
    bool charged;
  };
  const Case cases[] = {
      {"account removed from the tree", true, true},
      {"no account charged", true, false},
      {"no tree at all", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The civil account is deliberately not added to the root. The first case thus charges an ID
    // that the tree does not know, and the last one looks for an ID where there is no root at all.
    auto root = std::make_shared<schedule::CostAccount>("Project", view.schedule());
    auto civil = std::make_shared<schedule::CostAccount>("Civil", view.schedule());
    view.schedule()->setRootCostAccount(c.withRoot ? root : nullptr);
    activity->setCostAccountUuid(c.charged ? civil->getUuid() : schedule::Uuid{});
    EXPECT_EQ(text(TextInfo::CostAccount), "");
  }
}

// Both periods end at the same instant, 01-04 at 00:00, so the difference comes from the text type
// alone. Expected values go through formatDate, which keeps the test independent of the project's
// date format.
TEST_F(BarTextsTest, FinishTextsAtADaysEndDifferByADay) {
  activity->setLatePeriod(Period(at(2024, 1, 1), at(2024, 1, 4)));
  EXPECT_EQ(text(TextInfo::EarlyFinish), view.project.formatDate(at(2024, 1, 3)));
  EXPECT_EQ(text(TextInfo::LateFinish), view.project.formatDate(at(2024, 1, 4)));
}

TEST_F(BarTextsTest, PercentCompleteIsRoundedToAWholeNumber) {
  struct Case {
    const char* name;
    int atCompletion;
    int remaining;
    bool finished;
    std::string expected;
  };
  // The share done is 1 - remaining / at completion: 3 and 2 give 33.3, shown as 33%, and 3 and 1
  // give 66.7, shown as 67%. The finished case keeps 3 of 3 days to go, which would be 0%, to show
  // that being finished decides.
  const Case cases[] = {
      {"not started", 3, 3, false, "0%"},   {"half done", 4, 2, false, "50%"},
      {"a third done", 3, 2, false, "33%"}, {"two thirds done rounds up", 3, 1, false, "67%"},
      {"finished", 3, 3, true, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Activity task("A200", BaseUnit::Days);
    task.setOriginalDuration(BaseSpan(3, BaseUnit::Days));
    task.setCurrentPeriod(Period(at(2024, 1, 1), at(2024, 1, 4)));
    task.setDurationAtCompletion(BaseSpan(c.atCompletion, BaseUnit::Days));
    task.setRemainingDuration(BaseSpan(c.remaining, BaseUnit::Days));
    // Comes after the durations, so the task is finished while its remaining duration was set to
    // the full 3 days.
    if (c.finished) task.markFinished(at(2024, 1, 4));
    EXPECT_EQ(getBarText(TextInfo::PercentComplete, &task, "", view), c.expected);
  }
}

TEST_F(BarTextsTest, NumbersIgnoreTheUserLocale) {
  // Stays in force until the end of the test. Five-digit durations are used because a locale's
  // grouping would show from four digits on, while the commas and the point in the cost belong to
  // the money format itself.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  activity->setOriginalDuration(BaseSpan(12'345, BaseUnit::Days));
  activity->setTotalFloat(BaseSpan(-12'345, BaseUnit::Days));
  activity->setTotalCost(schedule::currency_t(1'234'567));
  activity->setDurationAtCompletion(BaseSpan(4, BaseUnit::Days));
  activity->setRemainingDuration(BaseSpan(2, BaseUnit::Days));
  EXPECT_EQ(text(TextInfo::OriginalDuration), "12345");
  EXPECT_EQ(text(TextInfo::TotalFloat), "-12345");
  EXPECT_EQ(text(TextInfo::BudgetedCost), "$1,234.57");
  EXPECT_EQ(text(TextInfo::PercentComplete), "50%");
}

// ---- Queuing one text ----

TEST_F(BarTextsTest, AnEmptyTextQueuesNothing) {
  // False tells the caller that nothing was drawn; the pools must stay wholly empty, as a patch
  // without its text would leave a white spot on the chart.
  EXPECT_FALSE(addBarText(visualizer, context, 20.0, 10.0, slotShowing(TextInfo::Id), ""));
  EXPECT_EQ(visualizer.getPools().size(), 0u);
}

// Higher layers lie deeper: the patch at 155 is painted before the bars and the text at 130 after
// them. A patch can therefore cover what lies behind a bar but not the bar. The position has
// fractions, exact in binary, to show that it is passed on unrounded.
TEST_F(BarTextsTest, ATextStandsOnAWhitePatchUnderTheBars) {
  const schedule::rgb_t red(1.0, 0.0, 0.0, 1.0);
  const TextInfo slot = slotShowing(TextInfo::Id, red);
  ASSERT_TRUE(addBarText(visualizer, context, 20.5, 10.25, slot, "A100"));

  ASSERT_EQ(texts().size(), 1u);
  ASSERT_EQ(patches().size(), 1u);
  EXPECT_EQ(visualizer.getPools().size(), 2u);
  EXPECT_EQ(texts()[0].getText(), "A100");
  EXPECT_EQ(texts()[0].getX(), 20.5);
  EXPECT_EQ(texts()[0].getY(), 10.25);
  EXPECT_EQ(texts()[0].getColour(), red);
  EXPECT_EQ(texts()[0].getLayer(), 130);
  EXPECT_EQ(patches()[0].getLayer(), 155);
  EXPECT_GT(patches()[0].getLayer(), ScheduleVisualizer::barLayer);
  EXPECT_LT(texts()[0].getLayer(), ScheduleVisualizer::barLayer);
}

// The text is made invisible so that only the patch reaches the grey image:
// its edges show where it lies, and the partly covered last column and row
// show that its size is the measured one, not rounded. Unhinted metrics give
// a text of its own fractional extents.
TEST_F(BarTextsTest, ThePatchSitsOneUnitUpAndLeftWithTheMeasuredSize) {
  cairo_t* cr = canvas.cr();
  cairo_font_options_t* unhinted = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(unhinted, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, unhinted);
  // Cairo has copied the options into the context by now, so they can be released here. They must
  // be set before measured() runs, or the expected size would come from hinted metrics.
  cairo_font_options_destroy(unhinted);
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  const TextInfo slot = slotShowing(TextInfo::Description, schedule::rgb_t(0.0, 0.0, 0.0, 0.0));
  const std::string shown = "Patch probe, unhinted";
  const TextSize size = measured(slot, shown);
  ASSERT_GT(size.width, 20.0);
  ASSERT_GT(size.height, 4.0);
  const auto fraction = [](double v) { return v - std::floor(v); };
  // A width close to a whole number would make a rounded patch look like an exact one, so the test
  // insists on a last column that is clearly only partly covered.
  ASSERT_GT(fraction(size.width), 0.1);
  ASSERT_LT(fraction(size.width), 0.9);
  ASSERT_TRUE(addBarText(visualizer, context, 20.0, 10.0, slot, shown));
  // The invisible text still counts as an operation, hence 2. The flush after it makes sure that
  // cairo's drawing has reached the pixels before they are read directly.
  ASSERT_EQ(visualizer.renderOperations(cr), 2);
  cairo_surface_flush(cairo_get_target(cr));

  // Blue is the lowest byte of an ARGB32 pixel; one channel is enough, as the picture holds
  // nothing but greys and white.
  const auto blue = [&](double x, double y) {
    return static_cast<int>(canvas.surface.pixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) & 0xFF);
  };
  const int grey = blue(5, 5);
  ASSERT_NEAR(grey, 128, 1);
  // The text is placed at (20, 10), so the patch begins at (19, 9): that pixel is white, while its
  // left and upper neighbours keep the background.
  EXPECT_EQ(blue(19, 9), 255);
  EXPECT_EQ(blue(18, 9), grey);
  EXPECT_EQ(blue(19, 8), grey);

  const double right = 19.0 + size.width;
  const double bottom = 9.0 + size.height;
  EXPECT_EQ(blue(std::floor(right) - 1, 12), 255);
  // A partly covered pixel mixes white and grey by its covered share. With a width of 100.4 the
  // right edge is at 119.4, so column 119 holds about 128 + 0.4 × 127 = 179 and column 120 is
  // grey. Row 12 and column 25 lie inside the patch thanks to the minimum sizes asserted above.
  EXPECT_NEAR(blue(std::floor(right), 12), grey + (right - std::floor(right)) * (255 - grey), 2.0);
  EXPECT_EQ(blue(std::floor(right) + 1, 12), grey);
  EXPECT_EQ(blue(25, std::floor(bottom) - 1), 255);
  EXPECT_NEAR(blue(25, std::floor(bottom)), grey + (bottom - std::floor(bottom)) * (255 - grey), 2.0);
  EXPECT_EQ(blue(25, std::floor(bottom) + 1), grey);
}

TEST_F(BarTextsTest, TextsPassTheRepairAndTheCapOfTheTextOperations) {
  const TextInfo slot = slotShowing(TextInfo::Description);
  // 0xC3 opens a two-byte UTF-8 sequence, but a space follows, so the byte is replaced by U+FFFD,
  // which is EF BF BD in UTF-8.
  const std::string broken = "Pump \xC3 room";
  const std::string huge(5000, 'x');
  ASSERT_TRUE(addBarText(visualizer, context, 20.0, 10.0, slot, broken));
  ASSERT_TRUE(addBarText(visualizer, context, 20.0, 40.0, slot, huge));

  ASSERT_EQ(texts().size(), 2u);
  EXPECT_EQ(texts()[0].getText(), "Pump \xEF\xBF\xBD room");
  // The cap can be met to the byte because each x takes one byte; a cut would not have to fall
  // inside a character.
  EXPECT_EQ(texts()[1].getText().size(), kMaxDrawnTextBytes);
  EXPECT_EQ(visualizer.renderOperations(canvas.cr()), 4);
  // Cairo puts a context into a lasting error state when it is given invalid UTF-8, so a clean
  // status shows that the repaired text is what reached it.
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
}

// ---- Placing the texts ----

TEST_F(BarTextsTest, XRulesPlaceTheTextBesideOrInsideTheBar) {
  // With 10 units a day instead of 6, the start lies at 10 × (13 + 7) = 200 and the finish at 10 ×
  // (16 + 7) = 230.
  visualizer.setDevUnitsPerBaseUnit(10.0);
  activity->setCurrentPeriod(Period(at(2024, 1, 14), at(2024, 1, 17)));
  ASSERT_EQ(visualizer.getDevUnitsForDate(activity->getCurrentStart()), 200.0);
  ASSERT_EQ(visualizer.getDevUnitsForDate(activity->getCurrentFinish()), 230.0);

  struct Case {
    const char* name;
    BarTextXRule rule;
    EndpointInfo left;
    EndpointInfo right;
    int width;
    double x;
  };
  const EndpointInfo none;
  const EndpointInfo eight = endpointOfWidth(EndpointInfo::Vector, 8.0);
  // On the left the text ends 5 units before the endpoint or bar: 200 - 8 - 5 - 40 = 147. On the
  // right it begins 5 after: 230 + 8 + 5 = 243. The center rule gives start + 6 whatever the text
  // width; as the scale is 10 here, that 6 is a fixed inset and not a day's width.
  const Case cases[] = {
      {"left of a left endpoint", barTextLeftX, eight, none, 40, 147.0},
      {"left of the bar without an endpoint", barTextLeftX, none, none, 40, 155.0},
      {"left ignores the right endpoint", barTextLeftX, none, eight, 40, 155.0},
      {"center, short text", barTextCenterX, eight, eight, 10, 206.0},
      {"center, long text", barTextCenterX, eight, eight, 400, 206.0},
      {"right of a right endpoint", barTextRightX, none, eight, 40, 243.0},
      {"right of the bar without an endpoint", barTextRightX, eight, none, 40, 235.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    style->setLeftEndpoint(c.left);
    style->setRightEndpoint(c.right);
    EXPECT_EQ(c.rule(visualizer, *style, *activity, c.width), c.x);
  }
}

TEST(BarTextRules, YRulesPlaceTheTextInItsBand) {
  struct Case {
    const char* name;
    BarTextYRule rule;
    int top;
    int bandHeight;
    int band;
    int textHeight;
    double y;
  };
  // A band starts at top + band × height, and the text is set against its top, middle or bottom:
  // 100 + (18 - 10) / 2 = 104 and 100 + 18 - 10 = 108. The last case would overflow if the sum
  // were made in int; it has to be made in double.
  const Case cases[] = {
      {"top of the first band", barTextTopY, 100, 18, 0, 10, 100.0},
      {"top of the second band", barTextTopY, 100, 18, 1, 10, 118.0},
      {"middle, centred", barTextMiddleY, 100, 18, 0, 10, 104.0},
      {"middle keeps the half unit", barTextMiddleY, 100, 18, 0, 9, 104.5},
      {"middle of the second band", barTextMiddleY, 100, 18, 1, 10, 122.0},
      {"bottom on the band's bottom", barTextBottomY, 100, 18, 0, 10, 108.0},
      {"bottom of the second band", barTextBottomY, 100, 18, 1, 10, 126.0},
      {"far down the chart", barTextTopY, std::numeric_limits<int>::max(), 18, 1, 10,
       static_cast<double>(std::numeric_limits<int>::max()) + 18.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.rule(c.top, c.bandHeight, c.band, c.textHeight), c.y);
  }
}

// Each entry point on a row whose style shows the ID in that slot only; the
// bar runs from x 42 to 60 and both endpoints are 8 wide.
TEST_F(BarTextsTest, EachEntryPointDrawsItsSlotWithItsRules) {
  using EntryPoint =
      bool (*)(ScheduleVisualizer&, const RenderContext&, VisualizerView&, const schedule::OrganizedBarActivity&);
  enum class X { Left, Center, Right };
  enum class Y { Top, Middle, Bottom };
  struct Case {
    const char* name;
    EntryPoint draw;
    TextSlot slot;
    X x;
    Y y;
  };
  const Case cases[] = {
      {"top left", drawTopLeftText, TextSlot::TopLeft, X::Left, Y::Top},
      {"top center", drawTopCenterText, TextSlot::TopCenter, X::Center, Y::Top},
      {"top right", drawTopRightText, TextSlot::TopRight, X::Right, Y::Top},
      {"middle left", drawMiddleLeftText, TextSlot::MiddleLeft, X::Left, Y::Middle},
      {"middle right", drawMiddleRightText, TextSlot::MiddleRight, X::Right, Y::Middle},
      {"bottom left", drawBottomLeftText, TextSlot::BottomLeft, X::Left, Y::Bottom},
      {"bottom center", drawBottomCenterText, TextSlot::BottomCenter, X::Center, Y::Bottom},
      {"bottom right", drawBottomRightText, TextSlot::BottomRight, X::Right, Y::Bottom},
  };
  style->setLeftEndpoint(endpointOfWidth(EndpointInfo::Vector, 8.0));
  style->setRightEndpoint(endpointOfWidth(EndpointInfo::Vector, 8.0));
  const TextSize size = measured(slotShowing(TextInfo::Id), "A100");
  // The rules take whole numbers, so the measured size is cut, not rounded; the expected positions
  // must cut it the same way to match exactly.
  const int width = static_cast<int>(size.width);
  const int height = static_cast<int>(size.height);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case set, so a function that read a slot other than its own would
    // draw nothing and fail the count.
    for (std::size_t slot = 0; slot < BarDrawingInfo::kTextSlotCount; ++slot)
      style->setText(static_cast<TextSlot>(slot), TextInfo());
    style->setText(c.slot, slotShowing(TextInfo::Id));

    EXPECT_TRUE(c.draw(visualizer, context, view, row));
    ASSERT_EQ(texts().size(), 1u);
    ASSERT_EQ(patches().size(), 1u);
    // The left and right positions include the 8 wide endpoint and the gap of 5; the center is 42
    // + 6. For y, the band of 18 starts at 20, so its middle is 29 and its bottom 38.
    const double x = c.x == X::Left ? 42.0 - 8.0 - 5.0 - width : c.x == X::Center ? 48.0 : 60.0 + 8.0 + 5.0;
    const double y = c.y == Y::Top ? 20.0 : c.y == Y::Middle ? 29.0 - 0.5 * height : 38.0 - height;
    EXPECT_EQ(texts()[0].getText(), "A100");
    EXPECT_EQ(texts()[0].getX(), x);
    EXPECT_EQ(texts()[0].getY(), y);
    // Empties the pools so that the next case again finds exactly one text and one patch.
    visualizer.renderOperations(canvas.cr());
  }
}

TEST_F(BarTextsTest, EveryComparisonHasABandOfTheRowsOwnHeight) {
  Activity* compared = addBaseline();
  row.addStorepoint(compared, false, baseline);
  auto comparisonStyle = std::make_shared<BarDrawingInfo>("Baseline Bar Activity", "");
  comparisonStyle->setTopLeftText(slotShowing(TextInfo::Storepoint));
  row.addDrawingInfo(comparisonStyle, baseline);
  style->setTopLeftText(slotShowing(TextInfo::Id));
  row.top = 100.0;

  struct Case {
    const char* name;
    double height;
    double secondTop;
  };
  // The height is cut to a whole number and then divided as integers by the two comparisons: 37.9
  // becomes 37 and then 18. Without the cuts the second band would begin at 118.95.
  const Case cases[] = {
      {"36 shares out evenly", 36.0, 118.0},
      {"37 drops the remainder", 37.0, 118.0},
      {"a fraction is dropped first", 37.9, 118.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    row.height = c.height;
    EXPECT_TRUE(drawTopLeftText(visualizer, context, view, row));
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0].getText(), "A100");
    EXPECT_EQ(texts()[0].getY(), 100.0);
    EXPECT_EQ(texts()[1].getText(), "Baseline");
    EXPECT_EQ(texts()[1].getY(), c.secondTop);
    // The compared bar starts a day later: its own dates place its text.
    const int width = static_cast<int>(measured(slotShowing(TextInfo::Storepoint), "Baseline").width);
    // The compared style has no endpoint, so the gap of 5 is all that separates the text from the
    // bar's start at 48.
    EXPECT_EQ(texts()[1].getX(), 48.0 - 5.0 - width);
    visualizer.renderOperations(canvas.cr());
  }
}

// The band number comes from the place in the layout's list, not from what the row holds. The
// baseline's band stays empty, and the current text still stands in the second one, so it lines up
// with rows that have both.
TEST_F(BarTextsTest, BandsCountEveryComparisonOfTheLayout) {
  addBaseline();
  // The row compares only the current storepoint, listed second.
  view.layout()->setComparisons({view.layout()->getComparisons()[1], view.layout()->getComparisons()[0]});
  style->setTopLeftText(slotShowing(TextInfo::Id));
  row.height = 36.0;

  LogCapture log;
  EXPECT_TRUE(drawTopLeftText(visualizer, context, view, row));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].getY(), 20.0 + 18.0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(BarTextsTest, BandsWithoutSomethingToShowAreSkipped) {
  struct Case {
    const char* name;
    bool activityPresent;
    bool stylePresent;
    int type;
  };
  const Case cases[] = {
      {"no activity in the storepoint", false, true, TextInfo::Id},
      {"no style for the storepoint", true, false, TextInfo::Id},
      {"empty slot", true, true, TextInfo::None},
  };
  // Such a band is not a failure: the answer stays true with nothing queued, unlike a slot that is
  // set but yields an empty text, which the next test covers.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::OrganizedBarActivity bare;
    bare.addStorepoint(c.activityPresent ? activity : nullptr, true, current);
    style->setTopLeftText(slotShowing(c.type));
    if (c.stylePresent) bare.addDrawingInfo(style, current);
    EXPECT_TRUE(drawTopLeftText(visualizer, context, view, bare));
    EXPECT_EQ(visualizer.getPools().size(), 0u);
  }
}

// Both bands share one style and show the description. The empty one comes first, so the test also
// shows that a failed band does not end the loop; the second text stands at 20 + 18 = 38.
TEST_F(BarTextsTest, AnEmptyTextMakesTheAnswerFalseButOtherBandsStillDraw) {
  Activity* compared = addBaseline();
  row.addStorepoint(compared, false, baseline);
  row.addDrawingInfo(style, baseline);
  style->setTopLeftText(slotShowing(TextInfo::Description));
  activity->setDescription("");
  compared->setDescription("Survey");
  row.height = 36.0;

  EXPECT_FALSE(drawTopLeftText(visualizer, context, view, row));
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_EQ(texts()[0].getText(), "Survey");
  EXPECT_EQ(texts()[0].getY(), 38.0);
  EXPECT_EQ(patches().size(), 1u);
}

// The row's height is divided by the number of comparisons, so an empty list must be handled
// without dividing by zero; the answer is true because nothing failed.
TEST_F(BarTextsTest, WithoutAComparisonNothingIsDrawn) {
  style->setTopLeftText(slotShowing(TextInfo::Id));
  view.layout()->setComparisons({});
  EXPECT_TRUE(drawTopLeftText(visualizer, context, view, row));
  EXPECT_EQ(visualizer.getPools().size(), 0u);
}

TEST_F(BarTextsTest, RowSizesOutsideTheIntegersDoNotBreakTheBands) {
  style->setTopLeftText(slotShowing(TextInfo::Id));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double huge = 1e300;
  // Converting NaN or 1e300 to int is undefined in C++, so the sizes must be brought into range
  // first. A negative height is included as well, since it is an integer but makes no band.
  const std::pair<double, double> sizes[] = {{20.0, -18.0}, {20.0, nan}, {nan, 18.0}, {huge, huge}};
  for (const auto& [top, height] : sizes) {
    row.top = top;
    row.height = height;
    EXPECT_TRUE(drawTopLeftText(visualizer, context, view, row));
  }
  // Nothing is rendered between the passes, so one text of each pass remains. Only the first y is
  // checked: band 0 starts at the row's top even with a negative height.
  ASSERT_EQ(texts().size(), 4u);
  EXPECT_EQ(texts()[0].getY(), 20.0);
}

}  // namespace
}  // namespace visualization
