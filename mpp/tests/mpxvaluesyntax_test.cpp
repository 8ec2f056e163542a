#include "mpxvaluesyntax.h"

#include "formaterror.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using mpp::MpxFieldPosition;
using mpp::MpxProjectData;

namespace {

const MpxFieldPosition kWhere{12, 34};

// Runs parse and checks that it throws the format error of expected with the
// field as found text and the position it was given.
void expectFormatError(const std::function<void()>& parse, const std::string& expected, const std::string& found) {
  try {
    parse();
    ADD_FAILURE() << "no format error, expected " << expected;
  } catch (const mpp::format_error& e) {
    EXPECT_EQ(e.line, kWhere.line);
    EXPECT_EQ(e.column, kWhere.column);
    EXPECT_EQ(e.expected, expected);
    EXPECT_EQ(e.found, found);
  }
}

// A record with the settings a reader starts from.
struct MpxDefaultsRecord {
  MpxDefaultsRecord() { data.setMpxReadingDefaults(); }
  MpxProjectData data;
};

}  // namespace

TEST(MpxValueSyntax, IntegersReadLikeStrtolOverTheWholeField) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<std::int32_t> value;  // none: "<integer>"
  };
  const std::vector<Case> cases = {
      {"plain", "42", 42},
      {"negative", "-17", -17},
      {"plus sign", "+8", 8},
      {"leading blanks", " \t 5", 5},
      {"leading zeros", "007", 7},
      {"largest", "2147483647", 2147483647},
      {"smallest", "-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"clamped above", "2147483648", 2147483647},
      {"clamped below", "-99999999999999999999999", std::numeric_limits<std::int32_t>::min()},
      {"trailing blank", "5 ", std::nullopt},
      {"decimal point", "1.5", std::nullopt},
      {"letters after", "12abc", std::nullopt},
      {"sign alone", "-", std::nullopt},
      {"two signs", "+-3", std::nullopt},
      {"blanks alone", "  ", std::nullopt},
      {"empty", "", std::nullopt},
      {"hex is not decimal", "0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxInteger(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxInteger(c.field, kWhere); }, "<integer>", c.field);
    }
  }
}

TEST(MpxValueSyntax, SixteenBitIntegersAreCutNotClamped) {
  struct Case {
    const char* field;
    std::int16_t value;
  };
  const std::vector<Case> cases = {{"1000", 1000}, {"-5", -5}, {"32767", 32767}, {"32768", -32768}, {"70000", 4464}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    EXPECT_EQ(mpp::parseMpxInteger16(c.field, kWhere), c.value);
  }
  expectFormatError([] { mpp::parseMpxInteger16("1x", kWhere); }, "<integer>", "1x");
}

TEST(MpxValueSyntax, NumbersReadLikeStrtodInTheCLocale) {
  struct Case {
    const char* name;
    const char* field;
    std::optional<double> value;  // none: "<number>"
  };
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {"integer", "42", 42.0},
      {"decimals", "2.5", 2.5},
      {"plus sign and blanks", "  +0.25", 0.25},
      {"negative", "-1.75", -1.75},
      {"leading point", ".5", 0.5},
      {"trailing point", "5.", 5.0},
      {"exponent", "1.5e3", 1500.0},
      {"negative exponent", "25E-2", 0.25},
      {"hex", "0x1.8p1", 3.0},
      {"infinity", "inf", inf},
      {"overflow gives infinity", "1e999", inf},
      {"negative overflow", "-1e999", -inf},
      {"underflow gives zero", "1e-999", 0.0},
      {"comma is no decimal point", "2,5", std::nullopt},
      {"trailing blank", "2.5 ", std::nullopt},
      {"unit letter", "3d", std::nullopt},
      {"sign alone", "+", std::nullopt},
      {"two signs", "-+1", std::nullopt},
      {"point alone", ".", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxNumber(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxNumber(c.field, kWhere); }, "<number>", c.field);
    }
  }
  EXPECT_TRUE(std::isnan(mpp::parseMpxNumber("NaN", kWhere)));
}

TEST(MpxValueSyntax, BooleansAreWordsOrDigitsInAnyCase) {
  struct Case {
    const char* field;
    std::optional<bool> value;  // none: "<boolean>"
  };
  const std::vector<Case> cases = {
      {"true", true},      {"Yes", true},           {"1", true},
      {"FALSE", false},    {"no", false},           {"0", false},
      {"y", std::nullopt}, {"2", std::nullopt},     {" true", std::nullopt},
      {"", std::nullopt},  {"truex", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    if (c.value) {
      EXPECT_EQ(mpp::parseMpxBoolean(c.field, kWhere), *c.value);
    } else {
      expectFormatError([&] { mpp::parseMpxBoolean(c.field, kWhere); }, "<boolean>", c.field);
    }
  }
}
