// The arithmetic of panning, stretching the timescale and dragging the
// proposed data date.

#include "view/panstretchsteps.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

using namespace orvanto;

TEST(PanSteps, WholeStepsTowardZeroWithTheContentFollowingThePointer) {
  struct Case {
    const char* name;
    double last;
    double now;
    int unit;
    int steps;
  };
  const Case cases[] = {
      {"14 pixels left of 15-pixel columns", 300, 286, 15, 0},
      {"31 pixels left: two columns forward", 300, 269, 15, 2},
      {"31 pixels right: two columns back", 269, 300, 15, -2},
      {"the distance is rounded before dividing", 300, 285.4, 15, 1},
      {"just short of a step after rounding", 300, 285.6, 15, 0},
      {"one row of 18 pixels", 100, 82, 18, 1},
      {"a row height of 0 pans nothing", 100, 0, 0, 0},
      {"a negative unit pans nothing", 100, 0, -15, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(panSteps(c.last, c.now, c.unit), c.steps);
  }
}

// The first unit plus the steps is held at 0 from below: 1 - 3 would be -2 and gives 0.
TEST(PanSteps, NeverBeforeTheFirstUnit) {
  EXPECT_EQ(pannedFirst(5, 2), 7);
  EXPECT_EQ(pannedFirst(5, -5), 0);
  EXPECT_EQ(pannedFirst(1, -3), 0);
  EXPECT_EQ(pannedFirst(0, 0), 0);
}

// The new scale is the old one times x / pressX: 6 * 200 / 100 = 12. A press at 0.1 or nearer
// skips the division, which would blow up close to zero, so it gives 6 * 3 = 18, while a press at
// 0.2 gives 6 * 3 / 0.2 = 90.
TEST(StretchedScale, FollowsThePointersDistanceFromTheOriginRelativeToThePress) {
  struct Case {
    const char* name;
    double pressX;
    double x;
    double scale;
  };
  const Case cases[] = {
      {"twice the press distance doubles", 100, 200, 12.0},
      {"half of it halves", 100, 50, 3.0},
      {"no move keeps it", 100, 100, 6.0},
      {"at the origin the scale is 0, for the setter to refuse", 100, 0, 0.0},
      {"a press within 0.1 of the origin multiplies by x alone", 0.1, 3, 18.0},
      {"a press just beyond 0.1 divides", 0.2, 3, 90.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(stretchedScale(6.0, c.pressX, c.x), c.scale);
  }
}

TEST(ProposedDataDate, IsTheNextBaseUnitInCalendarTime) {
  using scheduletest::at;
  EXPECT_EQ(proposedDataDateFor(at(2024, 1, 7), schedule::BaseUnit::Days), at(2024, 1, 8));
  // February 2024 has no 31st, so the month step lands on its last day.
  EXPECT_EQ(proposedDataDateFor(at(2024, 1, 31), schedule::BaseUnit::Months), at(2024, 2, 29));
  EXPECT_EQ(proposedDataDateFor(at(2024, 1, 5, 23), schedule::BaseUnit::Hours), at(2024, 1, 6));
  const schedule::Instant unset(boost::posix_time::not_a_date_time);
  EXPECT_TRUE(proposedDataDateFor(unset, schedule::BaseUnit::Days).is_not_a_date_time());
}
