#include "tierplan.h"

#include "schedulevisualizer.h"
#include "surface.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace visualization {
namespace {

using schedule::BaseUnit;
using schedule::Instant;
using schedule::TimescaleTierSpec;

Instant at(int year, int month, int day, int hour = 0, int minute = 0) {
  return VisualizerTestView::at(year, month, day, hour) + boost::posix_time::minutes(minute);
}

TEST(TierLabelText, NamesTheCellThatBeginsAtTheInstant) {
  struct Case {
    BaseUnit unit;
    Instant start;
    std::string text;
  };
  const Case cases[] = {
      {BaseUnit::Days, at(2025, 3, 3), "3"},
      {BaseUnit::Weeks, at(2025, 12, 29), "1"},  // ISO week 1 of 2026
      {BaseUnit::Weeks, at(2021, 1, 3), "53"},   // still the last week of 2020
      {BaseUnit::Weeks, at(2024, 12, 30), "1"},
      {BaseUnit::Months, at(2025, 9, 1), "Sep"},
      {BaseUnit::Years, at(2025, 1, 1), "2025"},
      {BaseUnit::Hours, at(2025, 3, 3, 17), "17"},
      {BaseUnit::Minutes, at(2025, 3, 3, 9, 5), "5"},
      {BaseUnit::Seconds, at(2025, 3, 3) + boost::posix_time::seconds(42), "42"},
      {static_cast<BaseUnit>(9), at(2025, 3, 3), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tierLabelText(c.unit, c.start), c.text)
        << static_cast<int>(c.unit) << " " << boost::posix_time::to_simple_string(c.start);
  }
}

// Every character 6 wide, with no left bearing and its ink 8 above the base
// line; snapping as on an unscaled image.
class FixedWidthMeasurer : public TierCairoMeasurer {
 public:
  explicit FixedWidthMeasurer(zorbel::SurfaceBase& surface) : TierCairoMeasurer(surface, nullptr, 10.0) {}
  TierTextExtents measure(std::string_view text) const override {
    return {0.0, -8.0, 6.0 * static_cast<double>(text.size())};
  }
};

// The chart starts at 2025-03-01 (a project start of 2025-03-08 less the
// buffer of 7 days), 6 per day: Mar 0..186, Apr 186..366, May 366..552.
class TierPlanTest : public ::testing::Test {
 protected:
  TierPlanTest() {
    view.schedule()->setProjectStart(at(2025, 3, 8));
    visualizer.attachView(&view);
  }

  TierPlan plan(BaseUnit unit, double left, double right, double height) {
    TimescaleTierSpec tier;
    tier.unit = unit;
    return planTier(visualizer, measurer, tier, left, right, height);
  }

  static std::vector<double> xs(const std::vector<TierSeparator>& separators, bool major) {
    std::vector<double> found;
    for (const TierSeparator& s : separators) {
      if (s.major == major) found.push_back(s.x);
    }
    return found;
  }

  VisualizerTestView view;
  ScheduleVisualizer visualizer{nullptr};
  zorbel::image::Surface image{400, 20};
  FixedWidthMeasurer measurer{image};
};

TEST_F(TierPlanTest, MonthsAreCentredInTheirVisiblePartAndNothingStandsAtTheRangeEnd) {
  struct Case {
    const char* name;
    double left;
    std::vector<double> separators;
    std::vector<TierLabel> labels;
  };
  const Case cases[] = {
      {"whole range", 0.0, {-0.5, 185.5, 365.5}, {{82.5, -8.0, "Mar"}, {265.5, -8.0, "Apr"}, {372.5, -8.0, "May"}}},
      // March cut at 100: its separator stands at the edge, its label in the
      // middle of the 86 left of it.
      {"cut at the left",
       100.0,
       {99.5, 185.5, 365.5},
       {{132.5, -8.0, "Mar"}, {265.5, -8.0, "Apr"}, {372.5, -8.0, "May"}}},
  };
  for (const Case& c : cases) {
    const TierPlan planned = plan(BaseUnit::Months, c.left, 400.0, 20.0);
    EXPECT_EQ(xs(planned.separators, true), c.separators) << c.name;
    EXPECT_TRUE(xs(planned.separators, false).empty()) << c.name;
    EXPECT_EQ(planned.labels, c.labels) << c.name;
  }
}

TEST_F(TierPlanTest, CellsNarrowerThanAFifthOfTheHeightShowNothing) {
  // A month of 31 days at 0.1 per day is 3.1 wide, under 20 / 5.
  ASSERT_TRUE(visualizer.setDevUnitsPerBaseUnit(0.1));
  const TierPlan months = plan(BaseUnit::Months, 0.0, 400.0, 20.0);
  EXPECT_TRUE(months.separators.empty());
  EXPECT_TRUE(months.labels.empty());
  // Minutes collapse onto their day on a chart counted in days.
  EXPECT_TRUE(plan(BaseUnit::Minutes, 0.0, 400.0, 20.0).separators.empty());
}

TEST_F(TierPlanTest, CrowdedDaysOpenAWeekOnEachMondayWithItsLabelAtTheLeft) {
  // 5 per day: the widest label "30" (12 + 4) does not fit a day, but the
  // week of 35 is wider than 20 / 5. Mondays: 2025-03-03 at 10, 03-10 at 45.
  ASSERT_TRUE(visualizer.setDevUnitsPerBaseUnit(5.0));
  const TierPlan days = plan(BaseUnit::Days, 0.0, 70.0, 20.0);
  EXPECT_EQ(xs(days.separators, true), (std::vector<double>{9.5, 44.5}));
  EXPECT_EQ(xs(days.separators, false),
            (std::vector<double>{-0.5, 4.5, 14.5, 19.5, 24.5, 29.5, 34.5, 39.5, 49.5, 54.5, 59.5, 64.5}));
  // Only the week cells hold room for a label; the one-digit days of 5 do not.
  EXPECT_EQ(days.labels, (std::vector<TierLabel>{{11.5, -8.0, "3"}, {46.5, -8.0, "10"}}));
}

TEST_F(TierPlanTest, DaysThatFitTheirLabelsAllGetMajorSeparators) {
  ASSERT_TRUE(visualizer.setDevUnitsPerBaseUnit(20.0));
  const TierPlan days = plan(BaseUnit::Days, 0.0, 60.0, 20.0);
  EXPECT_EQ(xs(days.separators, true), (std::vector<double>{-0.5, 19.5, 39.5}));
  EXPECT_TRUE(xs(days.separators, false).empty());
  EXPECT_EQ(days.labels, (std::vector<TierLabel>{{5.5, -8.0, "1"}, {25.5, -8.0, "2"}, {45.5, -8.0, "3"}}));
}

TEST_F(TierPlanTest, AnUnknownUnitOrARangePastTheCalendarPlansNothingAndThrowsNothing) {
  TierPlan planned;
  EXPECT_NO_THROW(planned = plan(static_cast<BaseUnit>(9), 0.0, 400.0, 20.0));
  EXPECT_TRUE(planned.separators.empty());
  EXPECT_NO_THROW(planned = plan(BaseUnit::Days, 0.0, 1e12, 20.0));
  EXPECT_TRUE(planned.separators.empty());

  ScheduleVisualizer unanchored(nullptr);
  TimescaleTierSpec tier;
  EXPECT_TRUE(planTier(unanchored, measurer, tier, 0.0, 400.0, 20.0).separators.empty());
}

}  // namespace
}  // namespace visualization
