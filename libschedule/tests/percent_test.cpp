/*
 * Fixes how a percent behaves as a stored fraction: arithmetic and comparison work on the double,
 * output shows it times a hundred as a whole number, and reading divides by a hundred with or
 * without the sign. The reading tests start from a sentinel, so a refused text can be told from a
 * stored one. A comma-decimal locale is imbued for both directions, and the results must not
 * change with it.
 */
#include "percent.h"

#include "commalocale.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <iomanip>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

using namespace schedule;

using scheduletest::commaDecimalLocale;

namespace {

std::string displayText(percent_t value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

// Differs from the expected results of the reader cases, so a read that stores nothing is visible.
constexpr double kUntouched = 4.2;

}  // namespace

TEST(Percent, ArithmeticWorksOnTheFractions) {
  EXPECT_DOUBLE_EQ((percent_t(0.75) - percent_t(0.25)).fraction, 0.5);
  EXPECT_DOUBLE_EQ((percent_t(0.5) * percent_t(0.3)).fraction, 0.15);
  EXPECT_DOUBLE_EQ((percent_t(0.5) + 0.25).fraction, 0.75);
  EXPECT_EQ(percent_t().fraction, 0.0);
}

TEST(Percent, ComparisonsFollowIeeeRules) {
  EXPECT_LT(percent_t(0.25), percent_t(0.5));
  EXPECT_GE(percent_t(0.5), percent_t(0.5));
  EXPECT_EQ(percent_t(1.0), percent_t(1.0));

  const percent_t nan(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  // NaN is unordered, so <= and >= cannot be written as the negation of > and <.
  EXPECT_FALSE(nan < percent_t(0.5));
  EXPECT_FALSE(nan > percent_t(0.5));
  EXPECT_FALSE(nan <= percent_t(0.5));
  EXPECT_FALSE(nan >= percent_t(0.5));
}

TEST(Percent, DisplayIsAWholePercent) {
  struct Case {
    double fraction;
    const char* text;
  };
  // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are real ties and go to the even
  // neighbour: 12 and 38. A result of minus zero loses its sign.
  const Case cases[] = {
      {0.5, "50%"}, {0.256, "26%"}, {1.0, "100%"},      {-0.1, "-10%"}, {0.0, "0%"},    {-0.001, "0%"},
      {-0.0, "0%"}, {0.994, "99%"}, {12.3456, "1235%"}, {0.125, "12%"}, {0.375, "38%"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(displayText(c.fraction), c.text);
  }
}

TEST(Percent, DisplayLeavesTheStreamAsItWas) {
  std::ostringstream out;
  out.imbue(commaDecimalLocale());
  out << std::scientific << std::setprecision(3);
  const auto flags = out.flags();
  // The width covers digits and sign as one field, and the first percent uses it up.
  out << std::setw(6) << percent_t(0.5) << ' ' << percent_t(12.3456);
  EXPECT_EQ(out.str(), "   50% 1235%");
  EXPECT_EQ(out.flags(), flags);
  EXPECT_EQ(out.precision(), 3);
}

TEST(Percent, ReaderTakesANumberWithOrWithoutPercentSign) {
  struct Case {
    const char* text;
    double expected;
  };
  const Case cases[] = {
      {"50%", 0.5}, {"50", 0.5}, {"50 %", 0.5}, {"-12.5%", -0.125}, {"  75%", 0.75}, {"+1e2%", 1.0}, {".5%", 0.005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    percent_t read(kUntouched);
    // Tests fail() and not good(), because reading up to the end of the text may set eofbit.
    EXPECT_FALSE((in >> read).fail());
    EXPECT_DOUBLE_EQ(read.fraction, c.expected);
  }
}

TEST(Percent, ReaderRefusesOtherText) {
  for (const char* text :
       {"", "abc", "%", "50%x", "50%%", "50 % x", "50 pct", "50% 60%", "1,5%", "--5%", "+-5%", "1e400%", "5e%"}) {
    SCOPED_TRACE(text);
    std::istringstream in(text);
    percent_t read(kUntouched);
    EXPECT_TRUE((in >> read).fail());
    EXPECT_EQ(read.fraction, kUntouched);
  }
}

TEST(Percent, ReaderIgnoresTheStreamLocale) {
  std::istringstream in("12.5%");
  in.imbue(commaDecimalLocale());
  percent_t read;
  EXPECT_FALSE((in >> read).fail());
  EXPECT_DOUBLE_EQ(read.fraction, 0.125);
}

TEST(Percent, TextConversionsRefuseABlankBeforeThePercentSign) {
  EXPECT_EQ(boost::lexical_cast<percent_t>("50%"), percent_t(0.5));
  EXPECT_EQ(boost::lexical_cast<percent_t>("50"), percent_t(0.5));
  // lexical_cast reads with whitespace skipping off, so the blank a plain stream accepts is
  // refused here.
  EXPECT_THROW(boost::lexical_cast<percent_t>("50 %"), boost::bad_lexical_cast);
  EXPECT_EQ(boost::lexical_cast<std::string>(percent_t(0.5)), "50%");
}
