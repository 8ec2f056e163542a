/*
 * Checks the readers that turn typed text into a count, an amount or a percent, and the formatters
 * that write them. The reader tests are tables: a text beside the value it must give, or nullopt
 * where the text as a whole must be refused. The last test checks the written forms and then reads
 * amounts and a percent back, so a format the readers stop accepting shows there.
 */
#include "activityforminput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;
using schedule::currency_t;
using schedule::percent_t;

TEST(ActivityFormInput, ReadsDurationsAsSignedWholeCountsWithin32Bits) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> count;
  };
  // Both ends of the 32-bit range read, while one past the upper end is refused instead of
  // wrapping. Zero and negative counts read too, so a caller that needs a positive duration has to
  // check that itself.
  const Case cases[] = {
      {"5", 5},
      {"+3", 3},
      {"0", 0},
      {"-1", -1},
      {"-2", -2},
      {"7", 7},
      {"2147483647", std::numeric_limits<std::int32_t>::max()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"5.5", std::nullopt},
      {"99999999999", std::nullopt},
      {"2147483648", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"7d", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"0x10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(editing::readDurationCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(ActivityFormInput, ReadsAmountsOverTheWholeTextOnly) {
  struct Case {
    std::string_view text;
    std::optional<std::int64_t> thousandths;
  };
  const Case cases[] = {
      {"12.35", 12'350},
      {"1.2345", 1'235},  // a fourth fraction digit rounds half away from zero
      {"-1.2345", -1'235},
      {"1.2344", 1'234},
      {"-0.50", -500},
      {"7", 7'000},
      {".25", 250},
      {"+4", 4'000},
      {"9223372036854775.807", std::numeric_limits<std::int64_t>::max()},
      {"9223372036854776", std::nullopt},  // beyond 64 bits of thousandths
      {"99999999999999999999", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1 000", std::nullopt},
      {"1\t", std::nullopt},
      {"1x", std::nullopt},
      {"12.3x", std::nullopt},
      {"1,5", std::nullopt},
      {"1.5e3", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<currency_t> read = editing::readAmount(c.text);
    // Stops the test when one side has a value and the other has none, so inside the if below
    // *c.thousandths is there to read.
    ASSERT_EQ(read.has_value(), c.thousandths.has_value()) << '"' << c.text << '"';
    if (read) {
      EXPECT_EQ(read->thousandths, *c.thousandths) << '"' << c.text << '"';
    }
  }
}

TEST(ActivityFormInput, ReadsPercentsWithoutBlanksOrExponents) {
  struct Case {
    std::string_view text;
    std::optional<double> fraction;
  };
  // The number is divided by 100, with or without one percent sign: +12.5% gives 0.125. Forms that
  // C++ floating-point parsing can take, such as 1e2, inf and nan, must be refused.
  const Case cases[] = {
      {"-5", -0.05},
      {"50%", 0.5},
      {"100", 1.0},
      {"150", 1.5},  // read; the field's range refuses it
      {"+12.5%", 0.125},
      {"0.5", 0.005},
      {".5%", 0.005},
      {"5.", 0.05},
      {"50 %", std::nullopt},
      {" 50", std::nullopt},
      {"50% ", std::nullopt},
      {"1e2", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"%", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"50%%", std::nullopt},
      {"5,5", std::nullopt},
      {"0x1p3", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<percent_t> read = editing::readPercent(c.text);
    ASSERT_EQ(read.has_value(), c.fraction.has_value()) << '"' << c.text << '"';
    if (read) {
      EXPECT_DOUBLE_EQ(read->fraction, *c.fraction) << '"' << c.text << '"';
    }
  }
}

TEST(ActivityFormInput, WritesWhatTheReadersReadBack) {
  // No unit is written, as readDurationCount refuses text such as 7d.
  EXPECT_EQ(editing::formatCount(BaseSpan(-4, BaseUnit::Hours)), "-4");
  EXPECT_EQ(editing::formatPercent(0.5), "50%");
  EXPECT_EQ(editing::formatPercent(0.256), "26%");
  EXPECT_EQ(editing::formatAmount(12'345), "12.35");
  EXPECT_EQ(editing::formatAmount(-1'000), "-1.00");
  // Whole hundredths, since formatAmount writes two decimals: 12'345 would be written 12.35 and
  // come back as 12'350.
  for (const std::int64_t thousandths : {0LL, 10LL, -990LL, 123'456'780LL}) {
    const std::optional<currency_t> back = editing::readAmount(editing::formatAmount(thousandths));
    ASSERT_TRUE(back.has_value()) << thousandths;
    EXPECT_EQ(back->thousandths, thousandths);
  }
  EXPECT_DOUBLE_EQ(editing::readPercent(editing::formatPercent(0.37))->fraction, 0.37);
}

}  // namespace
