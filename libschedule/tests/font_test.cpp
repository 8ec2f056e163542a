/*
 * Checks how a font_t turns into XML attributes and back, in two forms: one attribute holding
 * "key: value;" pairs, and an older form with one attribute per field. Writers fill the root
 * element of a small document, whose compact text is compared before the readers take it back.
 * Both readers begin from the same start values and replace just what they can read, so most
 * expectations are kStart with a few fields changed. The forms differ on bad points: the pair form
 * throws, the older form keeps 8. Hashing and independence from the global locale are covered
 * last.
 */
#include "layout/font.h"

#include "commalocale.h"
#include "globallocale.h"
#include "logcapture.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>
#include <boost/container_hash/hash.hpp>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <string>
#include <unordered_set>
#include <vector>

using namespace schedule;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

// What both readers start from.
const font_t kStart{"", 8, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};

// Differs from kStart in each field but family, so a field dropped on the way out or back makes a
// round trip fail. A lost family would go unnoticed here; the tests with other families catch
// that.
const font_t kArialHeading{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::Italic, true};

}  // namespace

TEST(Font, TextFormRoundTripsThroughTheAttribute) {
  WrappedXml document("bar");
  font_t::write(document.root(), "description_font", kArialHeading);
  EXPECT_EQ(compactXml(document.root()),
            R"(<bar description_font="face: Arial; points: 10; family: swiss; style: italic; weight: bold; )"
            R"(underline: true;"/>)");
  EXPECT_EQ(font_t::parse(document.root(), "description_font"), kArialHeading);
}

// The order in the text is family, style, weight, while the struct holds family, weight, style. A
// number without a name still gives a readable word: family 9 or -1 is written as decorative, and
// an unnamed style or weight as normal.
TEST(Font, TextNamesEveryFamilyStyleAndWeight) {
  struct Case {
    const char* name;
    font_t font;
    const char* text;
  };
  const auto font = [](int family, int weight, int style) { return font_t{"F", 8, family, weight, style, false}; };
  const std::vector<Case> cases = {
      {"roman", font(font_t::Roman, 0, 0), "family: roman; style: normal; weight: normal;"},
      {"modern", font(font_t::Modern, 0, 0), "family: modern; style: normal; weight: normal;"},
      {"script slant", font(font_t::Script, 0, font_t::Slant), "family: script; style: slant; weight: normal;"},
      {"decorative light", font(font_t::Decorative, font_t::Light, 0),
       "family: decorative; style: normal; weight: light;"},
      {"numbers without names", font(9, 2, 7), "family: decorative; style: normal; weight: normal;"},
      {"negative numbers", font(-1, -1, -1), "family: decorative; style: normal; weight: normal;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Face, points and underline are the same in all the cases, so the table holds only the middle
    // of the text.
    EXPECT_EQ(font_t::toText(c.font), std::string("face: F; points: 8; ") + c.text + " underline: false;");
  }
}

// Bare numbers in the expected fonts follow the struct's order: family 1 is Swiss, weight 3 is
// Light and style 2 would be Slant. A pair counts only once a semicolon closes it, so "points:12"
// at the end of the text leaves points at 8. Pairs apply from left to right, which is why points
// 12 and then 14 gives 14, and why a later "family: default" takes roman back to swiss.
TEST(Font, ReadingTakesThePairsFoundAndStartValuesForTheRest) {
  struct Case {
    const char* name;
    const char* text;
    font_t font;
  };
  const std::vector<Case> cases = {
      {"empty text", "", kStart},
      {"last pair lacks its semicolon", "face:Times New Roman;points:12", {"Times New Roman", 8, 1, 0, 0, false}},
      {"any order", "underline: true; weight: light; points: 12; face: Courier;", {"Courier", 12, 1, 3, 0, true}},
      {"last of a repeated key", "points: 12; face: A; points: 14;", {"A", 14, 1, 0, 0, false}},
      {"sign before points", "points: +12; points: -3;", {"", -3, 1, 0, 0, false}},
      {"family default is swiss", "family: roman; family: default;", kStart},
      {"family words are exact", "family: Roman;", kStart},
      {"family roman", "family: roman;", {"", 8, font_t::Roman, 0, 0, false}},
      {"family modern", "family: modern;", {"", 8, font_t::Modern, 0, 0, false}},
      {"family script", "family: script;", {"", 8, font_t::Script, 0, 0, false}},
      {"family decorative", "family: decorative;", {"", 8, font_t::Decorative, 0, 0, false}},
      {"style and weight words", "style: slant; weight: bold;", {"", 8, 1, font_t::Bold, font_t::Slant, false}},
      {"unknown style and weight", "style: Italic; weight: heavy;", kStart},
      {"underline unless exactly false", "underline: False;", {"", 8, 1, 0, 0, true}},
      {"underline false", "underline: true; underline: false;", kStart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(font_t::fromText(c.text), c.font);
  }
}

TEST(Font, UnknownKeyIsLoggedAndPassedOver) {
  const std::string text = "face: Arial; colour: red; points: 11;";
  // The capture has to exist before fromText runs, since the warning is logged during that call.
  // Exactly one warning is expected, quoting the whole text and not just the unknown key, and the
  // points after that key are still read.
  LogCapture log;
  const font_t font = font_t::fromText(text);
  EXPECT_EQ(font, (font_t{"Arial", 11, 1, 0, 0, false}));
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Unknown font field while deserializing font attribute: " + text), 1);
}

TEST(Font, AbsentAttributeIsLoggedAndGivesStartValues) {
  WrappedXml document("table", "");
  // The element does carry a font under a longer name that begins with "font", so kStart comes
  // back only if the lookup takes the exact name.
  document.root()->SetAttribute("font_face", "face: Arial; points: 10;");
  LogCapture log;
  EXPECT_EQ(font_t::parse(document.root(), "font"), kStart);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Attribute 'font' not found while trying to deserialize font"), 1);
}

// The whole value must be an int: "12pt" fails although it starts with digits, and 99999999999 is
// beyond a 32-bit int. In "points: ;" the value is a single blank, not an empty text, and that
// throws too. Callers of fromText must therefore be ready for bad_lexical_cast.
TEST(Font, PointsThatAreNotAWholeNumberThrow) {
  for (const char* text : {"points: 12.5;", "points: ten;", "points: 12pt;", "points: ;", "points: 99999999999;"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(font_t::fromText(text), boost::bad_lexical_cast);
  }
}

// With no semicolon in about a million characters no pair is ever closed, so even the face is not
// taken. The reader must get to the end of such a text and return normally.
TEST(Font, LongAttributeWithoutSemicolonGivesStartValues) {
  WrappedXml document("table");
  const std::string text = "face: " + std::string(1 << 20, 'x');
  document.root()->SetAttribute("font", text.c_str());
  EXPECT_EQ(font_t::parse(document.root(), "font"), kStart);
}

TEST(Font, OlderFormRoundTrips) {
  WrappedXml document("text");
  font_t::writeLegacy(document.root(), kArialHeading);
  EXPECT_EQ(compactXml(document.root()),
            R"(<text fontface="Arial" fontpoint="10" fontfamily="swiss" fontstyle="italic" fontweight="bold" )"
            R"(fontunderline="true"/>)");
  EXPECT_EQ(font_t::readLegacy(document.root()), kArialHeading);
}

// Unlike the pair form, the older form writes an empty text for an unnamed family or style; only
// weight falls back to "normal". Reading is therefore not an exact inverse: family 7, weight 2 and
// style 5 come back as Swiss, 0 and 0.
TEST(Font, OlderFormWritesEmptyTextsForUnnamedFamilyAndStyle) {
  WrappedXml document("text");
  font_t::writeLegacy(document.root(), font_t{"A", 8, 7, 2, 5, false});
  EXPECT_EQ(compactXml(document.root()),
            R"(<text fontface="A" fontpoint="8" fontfamily="" fontstyle="" fontweight="normal" )"
            R"(fontunderline="false"/>)");
  EXPECT_EQ(font_t::readLegacy(document.root()), (font_t{"A", 8, font_t::Swiss, 0, 0, false}));
}

// Nothing here throws. Points of "12.5" leave the start value 8 while the face beside it is still
// read, and words in another case count as unknown. Underline is stricter than in the pair form:
// "True" gives false here, while "False" there gives true.
TEST(Font, OlderFormReadsLeniently) {
  struct Case {
    const char* name;
    const char* attributes;
    font_t font;
  };
  const std::vector<Case> cases = {
      {"no attributes", "", kStart},
      {"points only", R"(fontpoint="12")", {"", 12, 1, 0, 0, false}},
      {"face only", R"(fontface="Verdana")", {"Verdana", 8, 1, 0, 0, false}},
      {"points not a number", R"(fontface="A" fontpoint="12.5")", {"A", 8, 1, 0, 0, false}},
      {"words compare exactly", R"(fontfamily="Roman" fontstyle="Italic" fontweight="Bold" fontunderline="True")",
       kStart},
      {"default family", R"(fontfamily="default" fontstyle="slant" fontweight="light")", {"", 8, 1, 3, 2, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("root", std::string("<text ") + c.attributes + "/>");
    EXPECT_EQ(font_t::readLegacy(document.root()->FirstChildElement("text")), c.font);
  }
  // A missing element is accepted and reads like one without attributes.
  EXPECT_EQ(font_t::readLegacy(nullptr), kStart);
}

TEST(Font, HashCombinesTheFieldsInOrder) {
  // The order is face, points, family, weight, style, underline, and hash_combine depends on it.
  // The three ones stand for Swiss, Bold and Italic, and each value needs the field's own type to
  // give the same hash.
  std::size_t seed = 0;
  boost::hash_combine(seed, std::string("Arial"));
  boost::hash_combine(seed, 10);
  boost::hash_combine(seed, 1);
  boost::hash_combine(seed, 1);
  boost::hash_combine(seed, 1);
  boost::hash_combine(seed, true);
  EXPECT_EQ(hash_value(kArialHeading), seed);

  font_t copy = kArialHeading;
  EXPECT_EQ(std::hash<font_t>()(copy), hash_value(kArialHeading));
  copy.style = font_t::NormalStyle;
  EXPECT_NE(hash_value(copy), hash_value(kArialHeading));

  // The heading goes in twice and must be stored once, which takes equality and hash agreeing; the
  // default font is the second element.
  const std::unordered_set<font_t> fonts{kArialHeading, font_t(), kArialHeading};
  EXPECT_EQ(fonts.size(), 2u);
}

TEST(Font, RoundTripsUnderACommaDecimalLocale) {
  // Must come before the writes, and stays in force until the test ends, so writing and reading
  // both run under it. Points of 1234 are long enough for a thousands separator to show up if the
  // locale leaked into the number.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  const font_t large{"Arial", 1234, font_t::Modern, font_t::Light, font_t::Slant, false};
  WrappedXml document("table");
  font_t::write(document.root(), "font", large);
  font_t::writeLegacy(document.root(), large);
  EXPECT_STREQ(document.root()->Attribute("fontpoint"), "1234");
  EXPECT_EQ(font_t::parse(document.root(), "font"), large);
  EXPECT_EQ(font_t::readLegacy(document.root()), large);
}
