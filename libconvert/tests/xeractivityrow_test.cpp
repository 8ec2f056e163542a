/*
 * Checks two ways of rounding a double to a 32-bit count, which disagree below zero, and the
 * strict reading of number texts, where a blank, a comma or a word anywhere in the text means no
 * value.
 */
#include "xer/xeractivityrow.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace prj_convert;

TEST(XerActivityRow, TheTwoRoundingsDifferBelowZero) {
  struct Case {
    const char* name;
    double value;
    std::int32_t nearest;
    std::int32_t halfUp;
  };
  // Adding a half and cutting towards zero takes -2.5 to -2.0 and so to -2, and -0.7 to -0.2 and
  // so to 0.
  const std::vector<Case> cases{{"two and a half", 2.5, 3, 3},       {"minus two and a half", -2.5, -3, -2},
                                {"minus seven tenths", -0.7, -1, 0}, {"minus a half", -0.5, -1, 0},
                                {"just below a half", 0.49, 0, 0},   {"whole", 4.0, 4, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(roundNearestAwayFromZero(c.value), c.nearest);
    EXPECT_EQ(roundAddHalfTruncate(c.value), c.halfUp);
  }
}

TEST(XerActivityRow, RoundingRefusesWhatNoCountHolds) {
  // 3e9 is finite but past the 32-bit limit of 2147483647, so it has to throw instead of wrapping.
  for (const double value :
       {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 3e9, -3e9}) {
    SCOPED_TRACE(value);
    EXPECT_THROW(roundNearestAwayFromZero(value), std::runtime_error);
    EXPECT_THROW(roundAddHalfTruncate(value), std::runtime_error);
  }
}

TEST(XerActivityRow, NumbersAreWholeDecimalTexts) {
  EXPECT_EQ(parseXerNumber("40"), 40.0);
  EXPECT_EQ(parseXerNumber("-4.5"), -4.5);
  EXPECT_EQ(parseXerNumber("+8"), 8.0);
  // 1e999 is well formed but overflows a double.
  for (const char* text : {"", " 8", "8 ", "8,5", "inf", "nan", "1e999", "forty"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseXerNumber(text).has_value());
  }
}
