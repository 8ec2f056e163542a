/*
 * Checks the text form of rgb_t through its stream operators, through formatRgb with parseRgb, and
 * through rgbText with parseRgbText. The three readers part ways above 255: the stream operator
 * takes 300 as it is, parseRgb refuses 256 yet takes a number too long for int as 255, and
 * parseRgbText refuses both. Alpha is never written, so a colour read back from text alone has
 * alpha 1.
 */
#include "layout/colour.h"

#include "commalocale.h"
#include "globallocale.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Puts a separator after each digit, so 255 would print as 2.5.5 if the component went through the
// stream's own number formatting. Grouping by three would leave it unchanged and hide the fault.
class GroupedThousands : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\1"; }
};

}  // namespace

TEST(Colour, DefaultIsOpaqueBlackAndEqualityComparesAllFour) {
  EXPECT_EQ(rgb_t(), rgb_t(0.0, 0.0, 0.0, 1.0));
  EXPECT_NE(rgb_t(0.5, 0.5, 0.5, 1.0), rgb_t(0.5, 0.5, 0.5, 0.5));
  EXPECT_NE(rgb_t(0.5, 0.5, 0.5, 1.0), rgb_t(0.5, 0.5, 0.6, 1.0));
}

TEST(Colour, TextShowsWholeComponentsWithoutAlpha) {
  struct Case {
    const char* name;
    rgb_t colour;
    const char* text;
  };
  // Components are scaled by 255 and rounded: 0.682 gives 173.91 and so 174, 0.5 gives 127.5 and
  // so 128, and -0.5 gives -127.5 and so -128.
  const std::vector<Case> cases = {
      {"opaque red", rgb_t(1.0, 0.0, 0.0, 1.0), "rgb(255, 0, 0)"},
      {"alpha left out", rgb_t(0.0, 0.0, 1.0, 0.25), "rgb(0, 0, 255)"},
      {"nearest whole number", rgb_t(0.682, 0.98, 0.0, 1.0), "rgb(174, 250, 0)"},
      {"half rounds away from zero", rgb_t(0.5, -0.5, 0.0, 1.0), "rgb(128, -128, 0)"},
      {"out of nominal range", rgb_t(4.0, -1.0, 0.0, 1.0), "rgb(1020, -255, 0)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    // The new locale owns the facet and deletes it with its last copy.
    out.imbue(std::locale(std::locale::classic(), new GroupedThousands));
    out << c.colour;
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(Colour, ReadingSetsColourAndKeepsAlpha) {
  rgb_t colour(0.0, 0.0, 0.0, 0.5);
  // The newline ends the colour, and the word after it stays in the stream for the next read.
  // Component 51 is 51 / 255 = 0.2.
  std::istringstream in("rgb(255,51,\t0)\nrest");
  in >> colour;
  ASSERT_FALSE(in.fail());
  EXPECT_EQ(colour, rgb_t(1.0, 0.2, 0.0, 0.5));
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "rest");

  // lexical_cast reads into a default rgb_t, which is where alpha 1 comes from.
  EXPECT_EQ(boost::lexical_cast<rgb_t>("rgb(0, 0, 255)"), rgb_t(0.0, 0.0, 1.0, 1.0));
}

TEST(Colour, MalformedTextFailsAndLeavesTheColour) {
  const rgb_t before(0.1, 0.2, 0.3, 0.4);
  // A blank before or after the colour already fails, although a newline after it was accepted
  // above. The last text has a number beyond a 32-bit int, which fails here while parseRgb takes
  // it as 255.
  for (const char* text : {"", "rgb(1, 2)", "rgb(1, 2, 3) ", " rgb(1, 2, 3)", "RGB(1, 2, 3)", "rgb(1 , 2, 3)",
                           "rgb(-1, 2, 3)", "rgb(1.5, 2, 3)", "rgb(99999999999, 2, 3)"}) {
    SCOPED_TRACE(text);
    rgb_t colour = before;
    std::istringstream in(text);
    in >> colour;
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(colour, before);
    EXPECT_THROW(boost::lexical_cast<rgb_t>(text), boost::bad_lexical_cast);
  }
}

TEST(Colour, AcceptedTextsReadAlike) {
  struct Case {
    const char* name;
    const char* text;
    rgb_t expected;
  };
  const std::vector<Case> cases = {
      {"no blanks", "rgb(10,20,30)", rgb_t(10 / 255.0, 20 / 255.0, 30 / 255.0, 1.0)},
      {"one blank after each comma", "rgb(10, 20, 30)", rgb_t(10 / 255.0, 20 / 255.0, 30 / 255.0, 1.0)},
      {"tab and two blanks", "rgb(10,\t20,  30)", rgb_t(10 / 255.0, 20 / 255.0, 30 / 255.0, 1.0)},
      {"above 255 is not clamped", "rgb(300, 0, 0)", rgb_t(300 / 255.0, 0.0, 0.0, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(boost::lexical_cast<rgb_t>(c.text), c.expected);
  }
}

TEST(Colour, EveryWholeComponentSurvivesTheTextForm) {
  for (int n = 0; n <= 255; ++n) {
    SCOPED_TRACE(n);
    const rgb_t colour(n / 255.0, (255 - n) / 255.0, n / 255.0, 1.0);
    EXPECT_EQ(boost::lexical_cast<rgb_t>(boost::lexical_cast<std::string>(colour)), colour);
    EXPECT_EQ(parseRgb(formatRgb(colour).value()), colour);
  }
}

TEST(Colour, FormatRgbGivesTheStreamTextWhateverTheLocale) {
  // The named object lives until the end of the test, so both calls run under the comma locale.
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(formatRgb(rgb_t(0.5, 0.25, 1.0, 0.3)), "rgb(128, 64, 255)");
  EXPECT_EQ(formatRgb(rgb_t(8.0, 0.0, 0.0, 1.0)), "rgb(2040, 0, 0)");
}

TEST(Colour, ParseRgbReadsOnlyWholeTextsWithinRange) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<rgb_t> expected;
  };
  // Acceptance is not monotonic: 256 up to 2147483647 are refused as above 1, but 2147483648, one
  // past the largest int, counts as 255.
  const std::vector<Case> cases = {
      {"stream form", "rgb(255, 0, 0)", rgb_t(1.0, 0.0, 0.0, 1.0)},
      {"without blanks", "rgb(255,0,0)", rgb_t(1.0, 0.0, 0.0, 1.0)},
      {"tab and blanks after commas", "rgb(0,\t51,  255)", rgb_t(0.0, 0.2, 1.0, 1.0)},
      {"too long a number counts as 255", "rgb(0, 99999999999999999999, 0)", rgb_t(0.0, 1.0, 0.0, 1.0)},
      {"just past the int range", "rgb(2147483648, 0, 0)", rgb_t(1.0, 0.0, 0.0, 1.0)},
      {"256 is above 1", "rgb(256, 0, 0)", std::nullopt},
      {"largest int is above 1", "rgb(0, 0, 2147483647)", std::nullopt},
      {"leading blank", " rgb(255,0,0)", std::nullopt},
      {"trailing blank", "rgb(255,0,0) ", std::nullopt},
      {"blank before a comma", "rgb(255 ,0,0)", std::nullopt},
      {"upper case", "RGB(255,0,0)", std::nullopt},
      {"sign", "rgb(+1,0,0)", std::nullopt},
      {"two components", "rgb(1,2)", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseRgb(c.text), c.expected);
  }
}

TEST(Colour, ParseRgbTextAcceptsOnlyComponentsUpTo255) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<rgb_t> expected;
  };
  // Leading zeros do not switch to octal: 0255 is 255, not 173.
  const std::vector<Case> cases = {
      {"written form", "rgb(255, 0, 128)", rgb_t(1.0, 0.0, 128 / 255.0, 1.0)},
      {"without blanks", "rgb(255,0,0)", rgb_t(1.0, 0.0, 0.0, 1.0)},
      {"leading zeros", "rgb(0255, 000, 001)", rgb_t(1.0, 0.0, 1 / 255.0, 1.0)},
      {"256", "rgb(256, 0, 0)", std::nullopt},
      {"300 in the last place", "rgb(0, 0, 300)", std::nullopt},
      {"too long a number", "rgb(0, 99999999999999999999, 0)", std::nullopt},
      {"upper case", "RGB(255, 0, 0)", std::nullopt},
      {"blank before a comma", "rgb(255 ,0,0)", std::nullopt},
      {"trailing text", "rgb(1, 2, 3);", std::nullopt},
      {"two components", "rgb(1, 2)", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parseRgbText(c.text), c.expected);
  }
}

TEST(Colour, RgbTextRoundsAndReadsBackWithAlphaOne) {
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  EXPECT_EQ(rgbText(rgb_t(0.5, 0.25, 1.0, 0.3)), "rgb(128, 64, 255)");
  for (int n = 0; n <= 255; ++n) {
    SCOPED_TRACE(n);
    // Green runs against red and blue, so swapped components would show up at nearly each n.
    const rgb_t colour(n / 255.0, (255 - n) / 255.0, n / 255.0, 1.0);
    EXPECT_EQ(parseRgbText(rgbText(colour)), colour);
  }
}
