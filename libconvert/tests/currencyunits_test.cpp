/*
 * Checks the conversion between amounts as floating-point units and the whole thousandths that
 * currency_t counts, in both directions. The first test covers rounding and the ends of the range,
 * the second sends counts through their written text and back.
 */
#include "native/currencyunits.h"

#include "native/filevalues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

using namespace prj_convert;
using schedule::currency_t;

namespace {

// Both ends of the 64-bit count, where amounts beyond the range are expected to stop instead of
// wrapping round.
constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kSmallest = std::numeric_limits<std::int64_t>::min();

}  // namespace

TEST(CurrencyUnits, UnitsBecomeThousandthsRoundedHalfAwayFromZeroAndHeldAtTheCountsEnds) {
  struct Case {
    const char* name;
    double units;
    std::int64_t thousandths;
  };
  // 0.0625 units are exactly 62.5 thousandths and become 63, the negative becomes -63. Infinities
  // go to the ends like any amount that is too large, and a value that is not a number becomes 0.
  const std::vector<Case> cases = {
      {"zero", 0.0, 0},
      {"negative zero", -0.0, 0},
      {"whole and a half", 12.5, 12'500},
      {"three decimals not exact in binary", 12.345, 12'345},
      {"negative three decimals", -12.345, -12'345},
      {"written half a thousandth", 0.0005, 1},
      {"written minus half a thousandth", -0.0005, -1},
      {"exact half", 0.0625, 63},
      {"exact minus half", -0.0625, -63},
      {"below a half", 0.0004, 0},
      {"above a half", 0.0006, 1},
      {"finer than a thousandth", 1.23456, 1'235},
      {"large but inside", 9.2e15, 9'200'000'000'000'000'000},
      {"the count's lower end itself", -9223372036854775.808, kSmallest},
      {"one past the upper end", 9223372036854775.808, kLargest},
      {"huge", 1e300, kLargest},
      {"minus huge", -1e300, kSmallest},
      {"infinity", std::numeric_limits<double>::infinity(), kLargest},
      {"minus infinity", -std::numeric_limits<double>::infinity(), kSmallest},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(currencyFromUnits(c.units), currency_t(c.thousandths));
  }
}

TEST(CurrencyUnits, ThousandthsWrittenAsUnitsReadBackUnchanged) {
  struct Case {
    const char* name;
    std::int64_t thousandths;
    const char* text;
  };
  // The text may carry a binary tail, as 12.345000000000001 does; rounding to thousandths on
  // reading removes it and gives 12,345 again.
  const std::vector<Case> cases = {
      {"zero", 0, "0"},
      {"whole and a half", 12'500, "12.5"},
      {"three decimals", 12'345, "12.345000000000001"},
      {"one thousandth", 1, "0.001"},
      {"minus one thousandth", -1, "-0.001"},
      {"many digits", 123'456'789'012'345, "123456789012.345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = doubleText(unitsOfCurrency(c.thousandths));
    EXPECT_EQ(text, c.text);
    // Goes through the text and not the double, so that a loss of digits in writing would show.
    EXPECT_EQ(currencyFromUnits(requireDouble(text.c_str())), currency_t(c.thousandths));
  }
}
