/*
 * Checks how Sightlines is written to and read from the sightlines element of a layout. Writing
 * uses one set of attribute names, while reading also takes an older spelling, held here as one
 * complete sample element. Most reading tests cut or replace a piece of that sample, read it into
 * a default object and compare the result with defaults or expected values. Together they separate
 * what is kept, what falls back and what makes the read fail, and how the file version changes
 * what is read.
 */
#include "layout/sightlines.h"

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
using scheduletest::WrappedXml;

namespace {

// The XML holds colour components as whole numbers from 0 to 255 while rgb_t holds fractions, so
// 51 becomes 0.2. Alpha is fixed at 1 because the rgb(...) text carries none.
rgb_t rgb255(int red, int green, int blue) { return rgb_t(red / 255.0, green / 255.0, blue / 255.0, 1.0); }

// Every line attribute in the older spelling, the finish and today lines complete.
const std::string kOlderNames =
    R"x(<sightlines projectstart="on" projectstartcolor="rgb(1, 2, 3)" projectstartlinetype="Solid")x"
    R"x( projectfinish="true" projectfinishcolor="rgb(4, 5, 6)" projectfinishlinetype="Long Dash")x"
    R"x( datadate="false" datadatecolor="rgb(7, 8, 9)" datadatelinetype="Dot Dash")x"
    R"x( today="TRUE" todaycolor="rgb(10, 11, 12)" todaylinetype="Short Dash")x"
    R"x( major="true" majorspread="2" majorlinetype="Dotted" majorunit="weeks" majorcolor="rgb(13, 14, 15)")x"
    R"x( minor="false" minorspread="3" minorlinetype="Solid" minorunit="DAYS" minorcolor="rgb(16, 17, 18)")x"
    R"x( nonworkbackground="rgb(19, 20, 21)" nonworkborder="rgb(22, 23, 24)"/>)x";

// Reads into a default Sightlines, so whatever the read leaves alone shows up as a default in the
// result. The inner text becomes the content of the layout element.
Sightlines readFrom(const std::string& inner, std::int64_t version = 307) {
  WrappedXml xml("layout", inner);
  Sightlines lines;
  EXPECT_TRUE(lines.deserialize(xml.root(), version));
  return lines;
}

}  // namespace

TEST(SightlinesXml, ReadBackAsWrittenUnderACommaLocale) {
  // Has to stay alive across both the write and the read, so that a number passing through the
  // global locale in either direction would show in the comparison.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  Sightlines lines;
  lines.nonWorkVisibility = Sightlines::PerActivity;
  lines.nonWorkBackground = rgb255(250, 250, 250);
  lines.projectFinishShown = false;
  lines.todayShown = true;
  lines.todayLineType = "Long Dash";
  lines.majorSpread = 12;
  lines.minorUnit = BaseUnit::Hours;
  lines.dataDateColor = rgb255(1, 2, 3);
  WrappedXml xml("layout");
  EXPECT_TRUE(lines.serialize(xml.root()));
  Sightlines read;
  // The default is PerActivity, the same value that was written. Starting from Shared proves that
  // the value came from the XML.
  read.nonWorkVisibility = Sightlines::Shared;
  EXPECT_TRUE(read.deserialize(xml.root(), 307));
  EXPECT_EQ(read, lines);
}

TEST(SightlinesXml, WritesEveryAttribute) {
  WrappedXml xml("layout");
  Sightlines().serialize(xml.root());
  // The full text pins attribute names, their order and the defaults at once, so a changed default
  // breaks this test as well as a renamed attribute.
  EXPECT_EQ(scheduletest::compactXml(xml.root()),
            R"x(<layout><sightlines project_start="true" project_start_color="rgb(110, 170, 110)")x"
            R"x( project_start_line_type="Dotted" project_finish="true" project_finish_color="rgb(213, 95, 74)")x"
            R"x( project_finish_line_type="Dotted" data_date="true" data_date_color="rgb(0, 174, 250)")x"
            R"x( data_date_line_type="Dotted" today="false" today_color="rgb(164, 173, 147)" today_line_type="Dotted")x"
            R"x( major="true" major_spread="1" major_line_type="Short Dash" major_unit="Years")x"
            R"x( major_color="rgb(255, 128, 0)" minor="true" minor_spread="1" minor_line_type="Dotted")x"
            R"x( minor_unit="Months" minor_color="rgb(255, 166, 77)" nonwork_visibility="PerActivity")x"
            R"x( nonwork_background="rgb(0, 0, 0)" nonwork_border="rgb(0, 0, 0)"/></layout>)x");

  // A visibility outside the two is not written.
  Sightlines other;
  other.nonWorkVisibility = 7;
  WrappedXml otherXml("layout");
  other.serialize(otherXml.root());
  // tinyxml2 returns a null pointer for an attribute that is not there, which tells a missing
  // attribute from an empty one.
  EXPECT_EQ(otherXml.root()->FirstChildElement("sightlines")->Attribute("nonwork_visibility"), nullptr);
}

TEST(SightlinesXml, OlderNamesAreRead) {
  const Sightlines lines = readFrom(kOlderNames);
  Sightlines expected;
  // The sample has no visibility attribute, so this is the value for an absent one, not the
  // PerActivity default.
  expected.nonWorkVisibility = Sightlines::Shared;
  expected.nonWorkBackground = rgb255(19, 20, 21);
  expected.nonWorkBorder = rgb255(22, 23, 24);
  expected.projectStartShown = true;  // "on" counts here
  expected.projectStartColor = rgb255(1, 2, 3);
  expected.projectStartLineType = "Solid";
  expected.projectFinishShown = true;
  expected.projectFinishColor = rgb255(4, 5, 6);
  expected.projectFinishLineType = "Long Dash";
  expected.dataDateShown = false;
  expected.dataDateColor = rgb255(7, 8, 9);
  expected.dataDateLineType = "Dot Dash";
  expected.todayShown = false;  // "TRUE" does not
  expected.todayColor = rgb255(10, 11, 12);
  expected.todayLineType = "Short Dash";
  expected.majorShown = true;
  expected.majorSpread = 2;
  expected.majorLineType = "Dotted";
  // Unit names are matched whatever their case: the sample says "weeks" here and "DAYS" for the
  // minor unit, unlike the shown flags, where case matters.
  expected.majorUnit = BaseUnit::Weeks;
  expected.majorColor = rgb255(13, 14, 15);
  expected.minorShown = false;
  expected.minorSpread = 3;
  expected.minorLineType = "Solid";
  expected.minorUnit = BaseUnit::Days;
  expected.minorColor = rgb255(16, 17, 18);
  EXPECT_EQ(lines, expected);
}

TEST(SightlinesXml, FilesUpToVersion19KeepTheLinesAndReadTheNonWorkSettings) {
  // At version 19 the line attributes are present in the text but ignored, so every line setting
  // remains at its default and just the three non-work settings change.
  const Sightlines old = readFrom(kOlderNames, 19);
  Sightlines expected;
  expected.nonWorkVisibility = Sightlines::Shared;
  expected.nonWorkBackground = rgb255(19, 20, 21);
  expected.nonWorkBorder = rgb255(22, 23, 24);
  EXPECT_EQ(old, expected);
  // Version 20 is the first to read the lines: the spread is 2 from the text instead of the
  // default 1.
  EXPECT_EQ(readFrom(kOlderNames, 20).majorSpread, 2);
}

TEST(SightlinesXml, AbsentLineTypesAndIncompleteLinesTakeTheirFallbacks) {
  std::string inner = kOlderNames;
  // Each literal begins with the space before the attribute, so erasing it leaves the remaining
  // attributes well separated. The text must match the sample exactly, since erase throws when
  // find has returned npos.
  for (const char* attribute : {R"x( projectstartlinetype="Solid")x", R"x( datadatelinetype="Dot Dash")x",
                                R"x( projectfinishcolor="rgb(4, 5, 6)")x", R"x( todaylinetype="Short Dash")x"}) {
    inner.erase(inner.find(attribute), std::string(attribute).size());
  }
  const Sightlines lines = readFrom(inner);
  EXPECT_EQ(lines.projectStartLineType, "Dotted");
  // An absent data date line type falls back to "Solid", although a new object has "Dotted"; the
  // project start line falls back to "Dotted".
  EXPECT_EQ(lines.dataDateLineType, "Solid");
  // Without its colour the finish line is dropped as a whole: it is hidden although both the
  // sample and the default say shown, and its line type returns to "Dotted" despite the "Long
  // Dash" in the text.
  EXPECT_FALSE(lines.projectFinishShown);
  EXPECT_EQ(lines.projectFinishColor, rgb255(213, 95, 74));
  EXPECT_EQ(lines.projectFinishLineType, "Dotted");
  EXPECT_FALSE(lines.todayShown);
  // The today line lost its line type only, yet its colour is the default too, not the rgb(10, 11,
  // 12) still in the text.
  EXPECT_EQ(lines.todayColor, rgb255(164, 173, 147));
  EXPECT_EQ(lines.todayLineType, "Dotted");
}

TEST(SightlinesXml, NonWorkVisibilityIsSharedWhenAbsentAndKeptWhenUnknown) {
  struct Case {
    std::string name;
    std::string attribute;
    std::int32_t before;
    std::int32_t expected;
  };
  // Except for the unknown value, each case starts from the opposite setting, so the expected one
  // must have been assigned by the read. Lower-case "shared" counts as unknown: this match is
  // case-sensitive.
  const std::vector<Case> cases{
      {"per activity", R"x( nonwork_visibility="PerActivity")x", Sightlines::Shared, Sightlines::PerActivity},
      {"shared", R"x( nonwork_visibility="Shared")x", Sightlines::PerActivity, Sightlines::Shared},
      {"absent", "", Sightlines::PerActivity, Sightlines::Shared},
      {"unknown keeps", R"x( nonwork_visibility="shared")x", Sightlines::PerActivity, Sightlines::PerActivity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml xml("layout", R"x(<sightlines nonwork_background="rgb(0, 0, 0)" nonwork_border="rgb(0, 0, 0)")x" +
                                 c.attribute + "/>");
    Sightlines lines;
    lines.nonWorkVisibility = c.before;
    // Version 19 reads the non-work settings alone, so the element can do without all line
    // attributes.
    lines.deserialize(xml.root(), 19);
    EXPECT_EQ(lines.nonWorkVisibility, c.expected);
  }
}

TEST(SightlinesXml, MissingRequiredAttributesKeepTheirValuesAndSaySo) {
  std::string inner = kOlderNames;
  const std::string spread = R"x( majorspread="2")x";
  inner.erase(inner.find(spread), spread.size());
  LogCapture log;
  // The spread stays at the default 1. The warning below names the attribute in its current
  // spelling even though the rest of the element uses the older one.
  EXPECT_EQ(readFrom(inner).majorSpread, 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "has no attribute 'major_spread'"));

  Sightlines kept;
  kept.majorSpread = 9;
  WrappedXml none("layout");
  // A layout with no sightlines element at all is no failure: the read answers true and leaves the
  // object as it was.
  EXPECT_TRUE(kept.deserialize(none.root(), 307));
  EXPECT_EQ(kept.majorSpread, 9);
}

TEST(SightlinesXml, ValuesThatDoNotConvertFailTheRead) {
  // Each pair swaps one valid value of the sample for one that cannot be converted: an unknown
  // unit, a word for a number and a colour name.
  for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
           {R"x(majorunit="weeks")x", R"x(majorunit="fortnights")x"},
           {R"x(majorspread="2")x", R"x(majorspread="two")x"},
           {R"x(majorcolor="rgb(13, 14, 15)")x", R"x(majorcolor="orange")x"}}) {
    SCOPED_TRACE(to);
    std::string inner = kOlderNames;
    inner.replace(inner.find(from), from.size(), to);
    WrappedXml xml("layout", inner);
    Sightlines lines;
    EXPECT_THROW(lines.deserialize(xml.root(), 307), base::file_error);
    // The read is all or nothing. The sample's project start line type "Solid" differs from the
    // default "Dotted", so equality with a new object shows that the valid attributes were not
    // applied either.
    EXPECT_EQ(lines, Sightlines{});
  }
}
