/*
 * Checks a counter that is fed one measurement per painted frame and turns it into a block of text
 * and a box drawn on a canvas. Frame times are either passed in directly or taken from an injected
 * clock between start and update, so the tests don't depend on real time.
 */
#include "fpscounter.h"

#include "testcanvas.h"

#include <gtest/gtest.h>

#include <chrono>

namespace visualization {
namespace {

using namespace std::chrono_literals;

TEST(FpsCounter, DrawsNothingBeforeTheFirstFrame) {
  testing::Canvas canvas(200, 100);
  const FpsCounter counter;
  EXPECT_EQ(counter.text(), "");
  counter.draw(canvas.cr(), 195, 95);
  // The helper reports a first row of -1 when it finds no ink.
  EXPECT_EQ(testing::inkRows(canvas.surface).first, -1);
  EXPECT_EQ(canvas.rgb(100, 60), 0xFFFFFFu);
}

TEST(FpsCounter, ReportsTheLastAndTheAverageFrame) {
  FpsCounter counter;
  // The average comes from the mean frame time: (15 + 25) / 2 = 20 ms gives 50 fps, while
  // averaging the two rates would give 53.3. Object count and capacity are those of the last
  // frame.
  counter.update(15ms, 4, 1024);
  counter.update(25ms, 9, 2048);
  EXPECT_EQ(counter.getFrameCount(), 2);
  EXPECT_EQ(counter.text(),
            "      9 rendered objects\n"
            " 40.000 instant fps (25 ms)\n"
            " 50.000 average fps (20 ms)\n"
            "      2 frames rendered\n"
            "   2048 render capacity");
}

TEST(FpsCounter, TimesAPaintWithItsClock) {
  auto now = base::SteadyClock::time_point{};
  // The clock reads the local variable by reference, so advancing it between start and update sets
  // the measured time: 1000 / 8 = 125 fps.
  FpsCounter counter([&now] { return now; });
  counter.start();
  now += 8ms;
  counter.update(3, 64);
  EXPECT_NE(counter.text().find("125.000 instant fps (8 ms)"), std::string::npos) << counter.text();
}

TEST(FpsCounter, DrawsItsBoxAboveAndLeftOfTheGivenCorner) {
  testing::Canvas canvas(200, 100);
  FpsCounter counter;
  counter.update(10ms, 1, 1);
  counter.draw(canvas.cr(), 195, 95);
  // The box spans 35 .. 195 by 36 .. 95; its text starts 5 in.
  const testing::InkSpan rows = testing::inkRows(canvas.surface);
  const testing::InkSpan columns = testing::inkColumns(canvas.surface);
  EXPECT_GE(rows.first, 36);
  EXPECT_LE(rows.last, 95);
  EXPECT_GE(columns.first, 40);
  EXPECT_LE(columns.last, 195);
  EXPECT_EQ(canvas.rgb(30, 50), 0xFFFFFFu) << "nothing left of the box";
  EXPECT_LT(canvas.grey(35, 60), 1.0) << "the box's grey outline";
}

}  // namespace
}  // namespace visualization
