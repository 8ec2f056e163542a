#include "progressgauge.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using editing::CommandProgress;
using editing::ProgressGauge;

namespace {

struct GaugeReport {
  std::string step;
  std::int32_t range;
  std::int32_t value;
};

class GaugePanelRecord : public CommandProgress {
 public:
  void show() override { ++shows; }
  void setProgress(const std::string& step, std::int32_t range, std::int32_t value) override {
    reports.push_back({step, range, value});
  }
  void hide() override { ++hides; }

  int shows = 0;
  int hides = 0;
  std::vector<GaugeReport> reports;
};

}  // namespace

// One step at a time: the panel hears of a value only when the gauge gained a
// thousandth of its range since the last one it heard, and of the last step
// always; never more than 1001 values however long the work.
TEST(ProgressGauge, TellsThePanelOnlyWhenTheGaugeGainsAThousandth) {
  const struct {
    std::int32_t range;
    std::size_t expectedReports;  // the start's included
  } cases[] = {
      {1, 2}, {7, 8}, {1000, 1001}, {1001, 1001}, {2999, 1001}, {300'000, 1001}, {0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    GaugePanelRecord panel;
    {
      ProgressGauge gauge(&panel);
      gauge.start("Copying (activities)", c.range);
      for (std::int32_t k = 0; k < c.range; ++k) gauge.advance();
      EXPECT_EQ(gauge.getValue(), c.range);
    }
    EXPECT_EQ(panel.shows, 1);
    EXPECT_EQ(panel.hides, 1) << "hidden when the gauge goes";
    ASSERT_EQ(panel.reports.size(), c.expectedReports);
    EXPECT_EQ(panel.reports.front().value, 0);
    EXPECT_EQ(panel.reports.back().value, c.range);
    for (std::size_t k = 1; k < panel.reports.size(); ++k) {
      const std::int64_t before = std::int64_t{panel.reports[k - 1].value} * 1000 / c.range;
      const std::int64_t now = std::int64_t{panel.reports[k].value} * 1000 / c.range;
      EXPECT_TRUE(now > before || panel.reports[k].value == c.range) << panel.reports[k].value;
      // The value the panel is told is the first of its thousandth.
      EXPECT_LT(std::int64_t{panel.reports[k].value - 1} * 1000 / c.range, now) << panel.reports[k].value;
    }
  }
}

// A new caption is shown at once at the value reached; big steps stop at the
// range; a gauge without a panel counts all the same.
TEST(ProgressGauge, ANewStepIsShownAtOnceAndTheValueNeverPassesTheRange) {
  GaugePanelRecord panel;
  ProgressGauge gauge(&panel);
  gauge.start("Cutting (activities)", 30);
  for (int k = 0; k < 10; ++k) gauge.advance();
  gauge.setStep("Cutting (relationships)");
  ASSERT_FALSE(panel.reports.empty());
  EXPECT_EQ(panel.reports.back().step, "Cutting (relationships)");
  EXPECT_EQ(panel.reports.back().value, 10);
  gauge.advance(25);
  EXPECT_EQ(gauge.getValue(), 30);
  EXPECT_EQ(panel.reports.back().value, 30);
  const std::size_t told = panel.reports.size();
  gauge.advance();
  EXPECT_EQ(panel.reports.size(), told) << "nothing past the range";
  gauge.finish();
  gauge.finish();
  EXPECT_EQ(panel.hides, 1);

  ProgressGauge unseen(nullptr);
  unseen.start("Pasting (activities)", 5);
  unseen.advance(3);
  unseen.setStep("Pasting (relationships)");
  EXPECT_EQ(unseen.getValue(), 3);
}
