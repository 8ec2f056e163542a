/*
 * Checks the conversions between attribute texts and values in both directions, and what is
 * reported when a text does not convert. Most tests pass a null element, which the readers accept,
 * since the element only adds its name and line to a failure. The tests that need a real element
 * parse a small document first.
 */
#include "layout/layoutxmlvalues.h"

#include "commalocale.h"
#include "failures.h"
#include "globallocale.h"
#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace schedule;
using namespace schedule::layoutxml;

namespace {

// The readers' element, for the values read on their own.
const tinyxml2::XMLElement* const kNoElement = nullptr;

}  // namespace

TEST(LayoutXmlValues, NumbersKeepTheClassicFormUnderACommaLocale) {
  // The comma locale is in force until this object goes out of scope, so it has to stand before
  // the first conversion.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(decimalText(1234567), "1234567");
  EXPECT_EQ(decimalText(-42), "-42");
  // 0.1 has no exact binary form and needs seventeen significant digits to be sure of reading back
  // as the same double; 2.5 is exact and stays short.
  EXPECT_EQ(doubleText(0.1), "0.10000000000000001");
  EXPECT_EQ(doubleText(2.5), "2.5");
  EXPECT_EQ(toInt32(kNoElement, "value", "1234567"), 1234567);
  EXPECT_EQ(toInt32(kNoElement, "value", "-3"), -3);
  EXPECT_EQ(toDouble(kNoElement, "value", "2.25"), 2.25);
  EXPECT_EQ(toDouble(kNoElement, "value", doubleText(0.1)), 0.1);
}

TEST(LayoutXmlValues, TextsThatAreNoNumberThrow) {
  // The whole text must be the number: a leading space, a trailing letter or a fraction fails.
  // 2147483648 is one more than the largest 32-bit integer.
  for (const char* text : {"", "1,5", "12x", " 3", "2147483648", "1.5"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(toInt32(kNoElement, "value", text), base::file_error);
  }
  // 1e999 is well formed but too large for a double, and must throw instead of becoming infinity.
  for (const char* text : {"", "1,5", "abc", "1e999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(toDouble(kNoElement, "value", text), base::file_error);
  }
}

TEST(LayoutXmlValues, UnitsReadWithoutRegardToCase) {
  EXPECT_EQ(baseUnitText(BaseUnit::Seconds), "Seconds");
  EXPECT_EQ(baseUnitText(BaseUnit::Years), "Years");
  EXPECT_EQ(toBaseUnit(kNoElement, "value", "weeks"), BaseUnit::Weeks);
  EXPECT_EQ(toBaseUnit(kNoElement, "value", "MINUTES"), BaseUnit::Minutes);
  EXPECT_EQ(toBaseUnit(kNoElement, "value", baseUnitText(BaseUnit::Hours)), BaseUnit::Hours);
  // Only case is ignored: the singular is not accepted for "Weeks".
  EXPECT_THROW(toBaseUnit(kNoElement, "value", "Week"), base::file_error);
  EXPECT_THROW(toBaseUnit(kNoElement, "value", ""), base::file_error);
}

TEST(LayoutXmlValues, ColoursAndUuidsConvertOrThrow) {
  // 51 / 255 is 0.2, and the alpha, which the text does not carry, becomes 1.0.
  EXPECT_EQ(toColour(kNoElement, "value", "rgb(255, 0, 51)"), rgb_t(1.0, 0.0, 0.2, 1.0));
  EXPECT_THROW(toColour(kNoElement, "value", "red"), base::file_error);
  const Uuid id = newUuid();
  EXPECT_EQ(toUuid(kNoElement, "value", uuidToString(id)), id);
  EXPECT_THROW(toUuid(kNoElement, "value", "6c1f1a52"), base::file_error);
}

TEST(LayoutXmlValues, AFailureNamesTheAttributeItsTextTheElementAndItsLine) {
  scheduletest::WrappedXml document("layout", "\n<timescale>\n  <tier level=\"1\" unit=\"Fortnights\"/>\n</timescale>");
  const tinyxml2::XMLElement* tier = document.root()->FirstChildElement("timescale")->FirstChildElement("tier");
  try {
    toBaseUnit(tier, "unit", tier->Attribute("unit"));
    // Reached only if nothing was thrown; without it the test would pass with no check made.
    FAIL() << "no failure";
  } catch (const base::file_error& failure) {
    EXPECT_STREQ(failure.what(), "Could not convert unit 'Fortnights'");
    EXPECT_EQ(failure.location(), (base::FileLocation{.line = 3, .record = "tier", .field = "unit"}));
  }
  // Without an element only the attribute is known.
  try {
    toInt32(kNoElement, "critical_threshold", "ten");
    FAIL() << "no failure";
  } catch (const base::file_error& failure) {
    EXPECT_STREQ(failure.what(), "Could not convert critical_threshold 'ten'");
    EXPECT_EQ(failure.location(), (base::FileLocation{.field = "critical_threshold"}));
  }
}

// The two tests disagree on whatever is neither "true" nor exactly "false". An absent attribute is
// off for isTrueIgnoringCase but on for isNotFalse, and "False" counts as on for the latter
// because it compares case.
TEST(LayoutXmlValues, TheFlagTestsDifferAsTheFilesNeedThem) {
  struct Case {
    const char* text;
    bool trueIgnoringCase;
    bool notFalse;
  };
  const std::vector<Case> cases{
      {"true", true, true},    {"TRUE", true, true},   {"on", false, true},
      {"false", false, false}, {"False", false, true}, {nullptr, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "absent");
    EXPECT_EQ(isTrueIgnoringCase(c.text), c.trueIgnoringCase);
    EXPECT_EQ(isNotFalse(c.text), c.notFalse);
  }
}

TEST(LayoutXmlValues, ExpectedAttributesFallBackToTheOlderNameAndLogWhenMissing) {
  // "levels" is there as a near miss: it must not be taken for "level", so the "3" can only come
  // from "level_old".
  scheduletest::WrappedXml xml("layout", R"x(<tier levels="2" level_old="3"/>)x");
  const tinyxml2::XMLElement* tier = xml.root()->FirstChildElement("tier");
  LogCapture log;
  EXPECT_STREQ(expectedAttribute(tier, "level", "level_old", "Tier"), "3");
  EXPECT_FALSE(log.contains(google::GLOG_WARNING, "Tier"));
  // With null as the older name there is nothing to fall back to, so the result is null and the
  // warning is logged.
  EXPECT_EQ(expectedAttribute(tier, "show", nullptr, "Tier"), nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Tier has no attribute 'show'; the current value stays"));
}
