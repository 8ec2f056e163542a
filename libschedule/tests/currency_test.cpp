/*
 * Checks an amount type that counts thousandths of a unit in a 64-bit integer, from plain
 * arithmetic through to its two text forms. Arithmetic is checked first, because the rounding and
 * text tests compare against amounts built from raw counts. Rounding to cents goes half away from
 * zero, while products and quotients truncate toward zero. The stream operators write and read a
 * plain storage text with two decimals, and formatCurrency makes the dollar text for display. The
 * reader tests start from a sentinel amount, so a refused read that stores nothing can be told
 * from one that stores zero.
 */
#include "currency.h"

#include "commalocale.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

using namespace schedule;

using scheduletest::commaDecimalLocale;

namespace {

// Takes the amount by value so the tables can pass raw counts, which convert implicitly. A new
// stream each time keeps formatting state from passing between cases.
std::string storageText(currency_t amount) {
  std::ostringstream out;
  out << amount;
  return out.str();
}

// Preset in the amount before a read. It differs from every expected result in the reader tables,
// so finding it afterwards proves that the reader stored nothing.
constexpr std::int64_t kUntouched = 424242;

}  // namespace

// Both parts carry the sign, so units times 1000 plus thousandths gives the count back: -1'500
// splits into -1 and -500, not into -2 and 500.
TEST(Currency, SplitsIntoUnitsAndThousandthsWithTheSignOfTheCount) {
  EXPECT_EQ(currency_t(12'345).wholeUnits(), 12);
  EXPECT_EQ(currency_t(12'345).thousandthsPart(), 345);
  EXPECT_EQ(currency_t(-1'500).wholeUnits(), -1);
  EXPECT_EQ(currency_t(-1'500).thousandthsPart(), -500);
  EXPECT_EQ(currency_t(-1'500).rawValue(), -1'500);
  EXPECT_EQ(currency_t().rawValue(), 0);
}

TEST(Currency, SumsAndComparisonsAreExact) {
  currency_t sum;
  // Ten steps of 0.100 must give exactly 1.000. Repeated addition of 0.1 in binary floating point
  // would miss it.
  for (int i = 0; i < 10; ++i) sum = sum + currency_t(100);
  EXPECT_EQ(sum, currency_t(1'000));
  EXPECT_EQ(sum - currency_t(1'001), currency_t(-1));
  // Counts beyond 2^53 differ by one thousandth and still compare apart.
  const currency_t big(std::int64_t{1} << 60);
  // A double has 53 significant bits, so 2^60 and 2^60 + 1 would become equal if the comparison
  // went through one.
  EXPECT_LT(big, big + currency_t(1));
  EXPECT_GT(currency_t(-1), currency_t(-2));
  EXPECT_NE(currency_t(1), currency_t(-1));
}

TEST(Currency, RoundToCentsTakesHalvesAwayFromZero) {
  struct Case {
    std::int64_t count;
    std::int64_t expected;
  };
  // The last digit of the count decides: 1'005 goes up to 1'010 and 1'004 down to 1'000, with the
  // negative counts mirrored. 1'996 shows the carry into the next whole unit.
  const Case cases[] = {{1'005, 1'010}, {-1'005, -1'010}, {1'004, 1'000}, {-1'004, -1'000}, {5, 10},
                        {-5, -10},      {4, 0},           {-4, 0},        {1'996, 2'000},   {0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(currency_t(c.count).roundToCents(), currency_t(c.expected));
  }
}

// Amounts read from a file or the clipboard may lie at the ends of the count.
TEST(Currency, RoundToCentsStaysInsideTheCount) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  // The highest count ends in 7 and would round up to a value ending in 810, past the range, so
  // the result stays at the last whole cent inside it, ending in 800. The lowest count ends in 8
  // and stops at the matching negative value.
  EXPECT_EQ(currency_t(kMost).roundToCents(), currency_t(kMost / 10 * 10));
  EXPECT_EQ(currency_t(kLeast).roundToCents(), currency_t(-(kMost / 10) * 10));
}

TEST(Currency, ProductsAndQuotientsTruncateTowardZero) {
  // 1'000 times 0.3337 is 333.7 thousandths and becomes 333. The negative case gives -333, where
  // rounding down would give -334.
  EXPECT_EQ(currency_t(1'000) * percent_t(0.3337), currency_t(333));
  EXPECT_EQ(currency_t(-1'000) * percent_t(0.3337), currency_t(-333));
  EXPECT_EQ(currency_t(1'000) * 0.9999, currency_t(999));
  EXPECT_EQ(currency_t(-1'000) * 0.9999, currency_t(-999));
  EXPECT_EQ(currency_t(1'000) / 3.0, currency_t(333));
  EXPECT_EQ(currency_t(-1'000) / 3.0, currency_t(-333));
  EXPECT_EQ(currency_t(12'345) * 2.0, currency_t(24'690));
}

// A zero divisor, a NaN factor and a product outside the 64-bit range each give zero and one error
// line. The count stays at 4 after 0 / 0.5, because a zero that is the true quotient must not be
// logged.
TEST(Currency, ProductsWithoutAnAmountLogAndGiveZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  LogCapture log;
  EXPECT_EQ(currency_t(1'000) / 0.0, currency_t(0));
  EXPECT_EQ(currency_t(-1'000) / 0.0, currency_t(0));
  EXPECT_EQ(currency_t(1'000) * percent_t(nan), currency_t(0));
  EXPECT_EQ(currency_t(1'000'000) * 1e300, currency_t(0));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "gives no representable amount"), 4);
  EXPECT_EQ(currency_t(0) / 0.5, currency_t(0));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "gives no representable amount"), 4);
}

TEST(Currency, StorageTextRoundsToCents) {
  struct Case {
    std::int64_t count;
    const char* text;
  };
  // A count that rounds to nothing loses its minus sign, as -2 does, while -5 still reaches -0.01.
  // At the two ends the text rounds to .81 although roundToCents stops at .80 there, so the writer
  // must not depend on a rounded count that fits the type.
  const Case cases[] = {
      {12'345, "12.35"},
      {-1'002, "-1.00"},
      {-2, "0.00"},
      {-5, "-0.01"},
      {1'999, "2.00"},
      {995, "1.00"},
      {-995, "-1.00"},
      {0, "0.00"},
      {70, "0.07"},
      {123'456'789'012'345, "123456789012.35"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036854775.81"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775.81"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(storageText(c.count), c.text);
  }
}

// Writing drops the thousandths, so the amount read back equals the rounded one and not the
// original: 12'345 is written as 12.35 and read as 12'350.
TEST(Currency, StorageTextReadsBackAsWholeCents) {
  for (const std::int64_t count : {12'345LL, -1'005LL, -2LL, 995LL, 1'234'567'890'123LL, -999'999LL}) {
    SCOPED_TRACE(count);
    std::istringstream in(storageText(count));
    currency_t read(kUntouched);
    EXPECT_TRUE(in >> read);
    EXPECT_EQ(read, currency_t(count).roundToCents());
  }
}

TEST(Currency, ReaderAcceptsPlainDecimalNumbers) {
  struct Case {
    const char* text;
    std::int64_t expected;
  };
  // Digits after the third decimal round half away from zero, so 1.2345 gives 1'235 and 0.0005
  // gives 1. Either side of the point may be empty, but not both. The last entry is the highest
  // count exactly.
  const Case cases[] = {
      {"12.35", 12'350},   {"-0.5", -500},
      {".25", 250},        {"-.5", -500},
      {"7", 7'000},        {"-7", -7'000},
      {"+3.5", 3'500},     {"12.", 12'000},
      {"  4.5", 4'500},    {"1.2345", 1'235},
      {"-1.2345", -1'235}, {"0.0005", 1},
      {"1.9996", 2'000},   {"-0.0004", 0},
      {"0.001", 1},        {"9223372036854775.807", std::numeric_limits<std::int64_t>::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    currency_t read(kUntouched);
    EXPECT_TRUE(in >> read);
    EXPECT_EQ(read, currency_t(c.expected));
  }
}

TEST(Currency, ReaderRefusesOtherText) {
  struct Case {
    const char* text;
    std::int64_t stored;  // the units read before the fault, if any
  };
  // After a fault, whole units already read stay stored but a started fraction is dropped, so
  // 12.3x leaves 12'000. Text with no digits or outside the range stores nothing, even when only
  // the fraction passes the limit, as in 9223372036854775.808.
  const Case cases[] = {
      {"12x", 12'000},
      {"12.3x", 12'000},
      {"1.5e3", 1'000},
      {"1,5", 1'000},
      {"-3.-5", -3'000},
      {"", kUntouched},
      {"-", kUntouched},
      {".", kUntouched},
      {"-.", kUntouched},
      {"--5", kUntouched},
      {"+-5", kUntouched},
      {"abc", kUntouched},
      {"$5", kUntouched},
      {"9223372036854776", kUntouched},
      {"9223372036854775.808", kUntouched},
      {"99999999999999999999", kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::istringstream in(c.text);
    currency_t read(kUntouched);
    EXPECT_FALSE(in >> read);
    EXPECT_EQ(read, currency_t(c.stored));
  }
}

TEST(Currency, ReaderStopsAtWhiteSpace) {
  // A space, a tab and a newline each end one number without failing the stream, so reads can be
  // chained. The last number ends with the text itself.
  std::istringstream in("12.35 7\t-.5\n3");
  currency_t a, b, c, d;
  EXPECT_TRUE(in >> a >> b >> c >> d);
  EXPECT_EQ(a, currency_t(12'350));
  EXPECT_EQ(b, currency_t(7'000));
  EXPECT_EQ(c, currency_t(-500));
  EXPECT_EQ(d, currency_t(3'000));
}

// Storage text must mean the same under any locale set on the stream. The point stays the decimal
// mark and no digit grouping appears, both when writing and when reading.
TEST(Currency, StorageTextIgnoresTheStreamLocale) {
  const std::locale commas = commaDecimalLocale();
  std::ostringstream out;
  out.imbue(commas);
  out << currency_t(1'234'567);
  EXPECT_EQ(out.str(), "1234.57");

  std::istringstream in("1234.57");
  in.imbue(commas);
  currency_t read;
  EXPECT_TRUE(in >> read);
  EXPECT_EQ(read, currency_t(1'234'570));
}

TEST(Currency, DisplayUsesUsDollarsWithNegativesInParentheses) {
  EXPECT_EQ(formatCurrency(1'234'567), "$1,234.57");
  EXPECT_EQ(formatCurrency(-1'234'567), "($1,234.57)");
  EXPECT_EQ(formatCurrency(0), "$0.00");
  EXPECT_EQ(formatCurrency(999), "$1.00");
  EXPECT_EQ(formatCurrency(1'000'000'000'000), "$1,000,000,000.00");
  // Only the first character is checked. The lowest count has no positive counterpart in 64 bits,
  // so its magnitude cannot be had by plain negation in that type.
  EXPECT_EQ(formatCurrency(std::numeric_limits<std::int64_t>::min()).front(), '(');
}
