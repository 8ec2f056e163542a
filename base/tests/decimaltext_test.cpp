/*
 * Checks reading integers and reals from decimal text, and writing reals back. A rule object
 * passed with the text decides which signs, blanks and overflows are accepted, and refused text
 * gives an empty optional rather than a value. leadingInteger works differently: it reads a
 * prefix, ignores the rest and gives 0 when there is no number. Reals must also survive the way to
 * text and back, whatever locale the process uses.
 */
#include "decimaltext.h"

#include "commalocale.h"
#include "globallocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

namespace {

using base::Blanks;
using base::IntegerRule;
using base::Overflow;
using base::RealDigits;
using base::RealRule;
using base::Signs;

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// The rules the formats use, named for what they take.
constexpr IntegerRule kFromChars{};
// Members not named keep their defaults, so this rule still refuses blanks and overflow. The
// default for signs takes a minus but no plus, as the kFromChars rows show.
constexpr IntegerRule kDigitsOnly{.signs = Signs::None};
constexpr IntegerRule kPlusOrMinus{.signs = Signs::PlusOrMinus};
// Blanks include tab, line feed, carriage return, vertical tab and form feed, before and after the
// number but never inside it.
constexpr IntegerRule kSetting{.signs = Signs::PlusOrMinus, .blanks = Blanks::Surrounding};
// Takes signs, leading blanks and overflow as strtol does, yet the whole text must be used up: "7
// " is refused, where strtol would stop at the blank and return 7.
constexpr IntegerRule kStrtol{.signs = Signs::PlusOrMinus, .blanks = Blanks::Leading, .overflow = Overflow::Clamp};

TEST(DecimalText, IntegersFollowTheirRuleOnSignsBlanksOverflowAndTrailingText) {
  struct Case {
    const char* name;
    const char* text;
    IntegerRule rule;
    // nullopt stands for refused text, which keeps it apart from a number that is really 0.
    std::optional<std::int32_t> expected;
  };
  // The 32-bit range reaches one further below zero than above, so 2147483648 is refused while
  // -2147483648 is read. "+-1" guards against skipping the plus and handing "-1" to a reader that
  // takes a minus. An overflowing number is still checked to its end: "99999999999x" is refused,
  // not clamped.
  const Case cases[] = {
      {"digits", "12", kFromChars, 12},
      {"leading zeros", "007", kFromChars, 7},
      {"minus", "-42", kFromChars, -42},
      {"minus zero", "-0", kFromChars, 0},
      {"plus refused without its rule", "+7", kFromChars, std::nullopt},
      {"largest", "2147483647", kFromChars, kMax32},
      {"smallest", "-2147483648", kFromChars, kMin32},
      {"one beyond the largest", "2147483648", kFromChars, std::nullopt},
      {"one beyond the smallest", "-2147483649", kFromChars, std::nullopt},
      {"empty", "", kFromChars, std::nullopt},
      {"minus alone", "-", kFromChars, std::nullopt},
      {"two minus signs", "--1", kFromChars, std::nullopt},
      {"trailing text", "12abc", kFromChars, std::nullopt},
      {"a fraction", "1.5", kFromChars, std::nullopt},
      {"leading blank refused without its rule", " 12", kFromChars, std::nullopt},
      {"trailing blank refused without its rule", "12 ", kFromChars, std::nullopt},
      {"blank inside", "1 2", kFromChars, std::nullopt},
      {"hexadecimal", "0x10", kFromChars, std::nullopt},

      {"digits only: digits", "65535", kDigitsOnly, 65535},
      {"digits only: minus refused", "-1", kDigitsOnly, std::nullopt},
      {"digits only: plus refused", "+1", kDigitsOnly, std::nullopt},

      {"plus", "+7", kPlusOrMinus, 7},
      {"plus with leading zeros", "+007", kPlusOrMinus, 7},
      {"minus with plus allowed", "-7", kPlusOrMinus, -7},
      {"plus alone", "+", kPlusOrMinus, std::nullopt},
      {"plus before minus", "+-1", kPlusOrMinus, std::nullopt},
      {"minus before plus", "-+1", kPlusOrMinus, std::nullopt},
      {"two plus signs", "++1", kPlusOrMinus, std::nullopt},
      {"blank after the sign", "+ 1", kPlusOrMinus, std::nullopt},

      {"surrounding blanks", " \t+7\n\r\v\f", kSetting, 7},
      {"blanks alone", "  ", kSetting, std::nullopt},
      {"blank inside with blanks allowed", "1 2", kSetting, std::nullopt},

      {"leading blanks", " \t-7", kStrtol, -7},
      {"trailing blank with leading blanks allowed", "7 ", kStrtol, std::nullopt},
      {"clamped to the largest", "99999999999", kStrtol, kMax32},
      {"clamped to the smallest", "-99999999999", kStrtol, kMin32},
      {"clamped with plus", "+2147483648", kStrtol, kMax32},
      {"clamping still refuses trailing text", "99999999999x", kStrtol, std::nullopt},
      {"clamping still needs a digit", "-", kStrtol, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::readInteger<std::int32_t>(c.text, c.rule), c.expected);
  }
}

TEST(DecimalText, ALeadingIntegerIsReadUpToTheFirstOtherCharacter) {
  struct Case {
    const char* text;
    std::int32_t expected;
  };
  // "  \t-7 days" skips the blanks, takes the sign and stops at the next blank, giving -7. A sign
  // counts only directly before a digit, so "- 3" gives 0. Too many digits clamp even when other
  // text follows, unlike readInteger, which refuses such text.
  const Case cases[] = {
      {"12", 12},
      {"12a", 12},
      {"  \t-7 days", -7},
      {"+5", 5},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {"+-3", 0},
      {"- 3", 0},
      {"1 2", 1},
      {"0012", 12},
      {"99999999999", kMax32},
      {"-99999999999x", kMin32},
      {"2147483647", kMax32},
  };
  // Text without a number and the text "0" both give 0, so the result alone cannot tell them
  // apart.
  for (const Case& c : cases) EXPECT_EQ(base::leadingInteger(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DecimalText, IntegersTakeTheRangeOfTheirType) {
  // The same digits overflow without the minus, as the next check shows, so the sign has to be
  // known before the range is judged.
  EXPECT_EQ(base::readInteger<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(base::readInteger<std::int64_t>("9223372036854775808"), std::nullopt);
  EXPECT_EQ(base::readInteger<std::uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(base::readInteger<std::uint32_t>("4294967296"), std::nullopt);
  EXPECT_EQ(base::readInteger<std::uint32_t>("4294967296", {.overflow = Overflow::Clamp}), 4294967295u);
  // The bounds are those of the requested type: -32769 would fit an int, but here it clamps to
  // -32768.
  EXPECT_EQ(base::readInteger<std::int16_t>("-32769", {.overflow = Overflow::Clamp}), std::int16_t{-32768});
  // An unsigned type takes no sign of minus, whatever the rule allows.
  EXPECT_EQ(base::readInteger<std::uint32_t>("-0"), std::nullopt);
  // Clamping does not turn -1 into 0: for an unsigned type the minus is malformed text, not a
  // value out of range.
  EXPECT_EQ(base::readInteger<std::uint32_t>("-1", {.overflow = Overflow::Clamp}), std::nullopt);
  EXPECT_EQ(base::readInteger<std::uint32_t>("+1", kPlusOrMinus), 1u);
}

// Not-a-number compares unequal to itself: the cases name it.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
// Infinity equals itself, so unlike not-a-number it can be compared with EXPECT_EQ.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(DecimalText, RealsFollowTheirRule) {
  constexpr RealRule kRealFromChars{};
  constexpr RealRule kRealPlus{.signs = Signs::PlusOrMinus};
  // Turning infinityAndNan off refuses only the words. Clamping can still produce infinity, so
  // "inf" is refused while "1e400" gives infinity.
  constexpr RealRule kStrtod{
      .signs = Signs::PlusOrMinus, .blanks = Blanks::Leading, .overflow = Overflow::Clamp, .infinityAndNan = false};
  // 400 nines come close to 1e400, above the largest double of about 1.8e308, so this overflows
  // without any exponent.
  const std::string manyDigits(400, '9');
  // This is 1e-401, far below the smallest subnormal of about 5e-324. With "e1" appended it is
  // 1e-400 and still too small.
  const std::string manyZeros = "0." + std::string(400, '0') + "1";
  struct Case {
    std::string name;
    std::string text;
    RealRule rule;
    std::optional<double> expected;
  };
  // Whether a number is too large or too small depends on digits and exponent together:
  // "0.0001e313" is 1e309 and overflows, "1000e-330" is 1e-327 and goes to zero. Leading zeros
  // must not count as size, so 400 of them before "1e-330" still give zero. The last row has an
  // exponent that itself fits no integer type.
  const Case cases[] = {
      {"integer", "12", kRealFromChars, 12.0},
      {"fraction", "-0.5", kRealFromChars, -0.5},
      {"point first", ".5", kRealFromChars, 0.5},
      {"point last", "5.", kRealFromChars, 5.0},
      {"exponent", "1e3", kRealFromChars, 1000.0},
      {"negative exponent in capitals", "25E-1", kRealFromChars, 2.5},
      {"seventeen digits", "0.10000000000000001", kRealFromChars, 0.1},
      {"decimal comma", "0,5", kRealFromChars, std::nullopt},
      {"exponent without digits", "1e", kRealFromChars, std::nullopt},
      {"hexadecimal", "0x1p3", kRealFromChars, std::nullopt},
      {"empty", "", kRealFromChars, std::nullopt},
      {"plus refused without its rule", "+1", kRealFromChars, std::nullopt},
      {"leading blank refused without its rule", " 1", kRealFromChars, std::nullopt},
      {"infinity", "inf", kRealFromChars, kInfinity},
      {"minus infinity spelled out", "-Infinity", kRealFromChars, -kInfinity},
      {"not a number", "nan", kRealFromChars, kNan},
      {"too large refused", "1e400", kRealFromChars, std::nullopt},
      {"too small refused", "1e-400", kRealFromChars, std::nullopt},

      {"plus", "+1.5", kRealPlus, 1.5},
      {"plus before the point", "+.5", kRealPlus, 0.5},
      {"plus before minus", "+-1", kRealPlus, std::nullopt},
      {"plus alone", "+", kRealPlus, std::nullopt},
      {"plus infinity", "+inf", kRealPlus, kInfinity},

      {"leading blanks", " \t-2.5", kStrtod, -2.5},
      {"trailing blank", "2.5 ", kStrtod, std::nullopt},
      {"infinity refused without words", "inf", kStrtod, std::nullopt},
      {"not a number refused without words", "-nan", kStrtod, std::nullopt},
      {"too large becomes infinity", "1e400", kStrtod, kInfinity},
      {"too large with a minus", "-1e400", kStrtod, -kInfinity},
      {"too large by its digits", manyDigits, kStrtod, kInfinity},
      {"too large by the exponent after small digits", "0.0001e313", kStrtod, kInfinity},
      {"too small becomes zero", "1e-400", kStrtod, 0.0},
      {"too small by its zeros", manyZeros, kStrtod, 0.0},
      {"too small by its zeros despite the exponent", manyZeros + "e1", kStrtod, 0.0},
      {"leading zeros do not count", std::string(400, '0') + "1e-330", kStrtod, 0.0},
      {"too small by the exponent after large digits", "1000e-330", kStrtod, 0.0},
      {"an exponent beyond any integer", "1e99999999999999999999999", kStrtod, kInfinity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<double> read = base::readReal(c.text, c.rule);
    // Has to stop the case on a mismatch, because the lines below dereference both optionals.
    ASSERT_EQ(read.has_value(), c.expected.has_value());
    if (!read) continue;
    // EXPECT_EQ would fail here even for a right result, as not-a-number equals nothing.
    if (std::isnan(*c.expected)) {
      EXPECT_TRUE(std::isnan(*read)) << *read;
    } else {
      EXPECT_EQ(*read, *c.expected);
    }
  }
  // The sign of zero survives clamping, as strtod keeps it.
  EXPECT_TRUE(std::signbit(*base::readReal("-1e-400", kStrtod)));
  // The two zeros compare equal, so the table cannot tell them apart; signbit can.
  EXPECT_FALSE(std::signbit(*base::readReal("1e-400", kStrtod)));
}

TEST(DecimalText, RealsReadBackFromTheirTextsWhateverTheProcessLocale) {
  // Stays in force to the end of the test, so all the writing and reading below happens under the
  // replaced locale. Streams take the global locale when they are made, and text formatted through
  // one could gain a decimal comma or grouped thousands.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  struct Case {
    const char* name;
    double value;
    const char* shortest;
    const char* seventeen;
  };
  // The shortest text has just enough digits to read back as the same double: one for 0.1, sixteen
  // for the negative third. Seventeen significant digits suffice for any double, but can show its
  // rounding, as in 0.10000000000000001. Trailing zeros are left out in both forms.
  const Case cases[] = {
      {"whole", 8.0, "8", "8"},
      {"a tenth", 0.1, "0.1", "0.10000000000000001"},
      {"a half and more", 12.5, "12.5", "12.5"},
      {"negative third", -1.0 / 3.0, "-0.3333333333333333", "-0.33333333333333331"},
      {"thousands are not grouped", 1234567.0, "1234567", "1234567"},
      {"large", 1e20, "1e+20", "1e+20"},
      {"small", 1e-7, "1e-07", "9.9999999999999995e-08"},
      {"the longest text", -2.2250738585072014e-308, "-2.2250738585072014e-308", "-2.2250738585072014e-308"},
      {"smallest subnormal", 5e-324, "5e-324", "4.9406564584124654e-324"},
      {"largest", 1.7976931348623157e308, "1.7976931348623157e+308", "1.7976931348623157e+308"},
      {"negative zero", -0.0, "-0", "-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(base::realText(c.value), c.shortest);
    EXPECT_EQ(base::realText(c.value, RealDigits::Seventeen), c.seventeen);
    // Both texts must give back exactly the same double, so the comparison allows no tolerance.
    EXPECT_EQ(base::readReal(c.shortest), c.value);
    EXPECT_EQ(base::readReal(c.seventeen), c.value);
  }
  EXPECT_EQ(base::realText(kInfinity), "inf");
  EXPECT_EQ(base::realText(-kInfinity, RealDigits::Seventeen), "-inf");
}

TEST(DecimalText, WritingIntoABufferGivesTheSameTextAndNothingMore) {
  // The extra character behind the capacity is a guard that must never be written.
  char buffer[base::kRealTextCapacity + 1];
  // '#' occurs in no number, so any character written too far shows up, a terminating zero
  // included.
  std::fill(std::begin(buffer), std::end(buffer), '#');
  // The sign, 17 digits, the point and "e-308" make 24 characters. The returned pointer is one
  // past the last of them, and the text is not zero-terminated.
  char* end = base::writeReal(buffer, -2.2250738585072014e-308, RealDigits::Seventeen);
  EXPECT_EQ(std::string(buffer, end), "-2.2250738585072014e-308");
  EXPECT_EQ(*end, '#');
  EXPECT_EQ(buffer[base::kRealTextCapacity], '#');
}

}  // namespace
