#include "layout/colour.h"

#include <gtest/gtest.h>
#include <boost/lexical_cast.hpp>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

using namespace schedule;

namespace {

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
    out.imbue(std::locale(std::locale::classic(), new GroupedThousands));
    out << c.colour;
    EXPECT_EQ(out.str(), c.text);
  }
}

TEST(Colour, ReadingSetsColourAndKeepsAlpha) {
  rgb_t colour(0.0, 0.0, 0.0, 0.5);
  std::istringstream in("rgb(255,51,\t0)\nrest");
  in >> colour;
  ASSERT_FALSE(in.fail());
  EXPECT_EQ(colour, rgb_t(1.0, 0.2, 0.0, 0.5));
  std::string rest;
  in >> rest;
  EXPECT_EQ(rest, "rest");

  EXPECT_EQ(boost::lexical_cast<rgb_t>("rgb(0, 0, 255)"), rgb_t(0.0, 0.0, 1.0, 1.0));
}

TEST(Colour, MalformedTextFailsAndLeavesTheColour) {
  const rgb_t before(0.1, 0.2, 0.3, 0.4);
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
