/*
 * Checks how a LineStyle is written to and read from three attributes that share a prefix: style,
 * colour and width. The style attribute decides the reading: without it the result is the default
 * line, and the other two are not used. Tables of cases cover both directions, then texts that
 * must throw, and last a round trip under a comma locale.
 */
#include "layout/linestyle.h"

#include "commalocale.h"
#include "failures.h"
#include "globallocale.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace schedule;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

const rgb_t kBlue(0.0, 0.0, 1.0, 1.0);

// Splices the attributes into a bar element and reads it back under the prefix "outline_", so
// attributes with another prefix count as absent.
LineStyle readFrom(const std::string& attributes) {
  WrappedXml document("root", "<bar " + attributes + "/>");
  return LineStyle::deserialize(document.root()->FirstChildElement("bar"), "outline_");
}

}  // namespace

// The default is black, one wide and transparent, which is also what reading gives when there is
// no outline.
TEST(LineStyle, DefaultIsTheMissingOutline) { EXPECT_EQ(LineStyle(), LineStyle(rgb_t(), 1.0, LineStyle::Transparent)); }

TEST(LineStyle, WritesStyleColourAndWidthUnderThePrefix) {
  struct Case {
    const char* name;
    LineStyle line;
    const char* xml;
  };
  // The expected texts also fix the attribute order: style, colour, width. Style 9 has no word, so
  // its style attribute is written empty but is still present.
  const std::vector<Case> cases = {
      {"whole width",
       {kBlue, 1.0, LineStyle::Solid},
       R"xml(<bar outline_style="solid" outline_color="rgb(0, 0, 255)" outline_width="1"/>)xml"},
      {"fractional width",
       {kBlue, 2.5, LineStyle::Dot},
       R"xml(<bar outline_style="dot" outline_color="rgb(0, 0, 255)" outline_width="2.5"/>)xml"},
      {"seventeen digits",
       {rgb_t(), 0.1, LineStyle::LongDash},
       R"xml(<bar outline_style="longdash" outline_color="rgb(0, 0, 0)" outline_width="0.10000000000000001"/>)xml"},
      {"short dash",
       {rgb_t(), 3.0, LineStyle::ShortDash},
       R"xml(<bar outline_style="shortdash" outline_color="rgb(0, 0, 0)" outline_width="3"/>)xml"},
      {"dot dash",
       {rgb_t(), 1e-3, LineStyle::DotDash},
       R"xml(<bar outline_style="dotdash" outline_color="rgb(0, 0, 0)" outline_width="0.001"/>)xml"},
      {"transparent", LineStyle(),
       R"xml(<bar outline_style="transparent" outline_color="rgb(0, 0, 0)" outline_width="1"/>)xml"},
      {"style without a name",
       {rgb_t(), 1.0, 9},
       R"xml(<bar outline_style="" outline_color="rgb(0, 0, 0)" outline_width="1"/>)xml"},
  };
  // A style without a name reads back as solid.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("bar");
    LineStyle::serialize(document.root(), c.line, "outline_");
    EXPECT_EQ(compactXml(document.root()), c.xml);
    // For style 9 the colour and width survive and only the style changes. The empty attribute is
    // read as an unknown word, hence solid; had it been left out, the whole line would come back
    // as the default.
    const LineStyle expected = c.line.style == 9 ? LineStyle(c.line.color, c.line.width, LineStyle::Solid) : c.line;
    EXPECT_EQ(LineStyle::deserialize(document.root(), "outline_"), expected);
  }
}

TEST(LineStyle, ReadingFollowsTheStyleAttribute) {
  struct Case {
    const char* name;
    const char* attributes;
    LineStyle line;
  };
  // In the first case the red colour and the width of 3 are dropped, giving black, width 1 and
  // transparent. Once a style is present, a missing colour falls back to black and a missing width
  // to 1, each on its own.
  const std::vector<Case> cases = {
      {"no style: missing outline whatever the colour", R"xml(outline_color="rgb(255, 0, 0)" outline_width="3")xml",
       LineStyle()},
      {"style under another prefix", R"xml(body_style="solid" body_color="rgb(255, 0, 0)")xml", LineStyle()},
      {"unknown style word is solid",
       R"xml(outline_style="dashed" outline_color="rgb(0, 0, 255)" outline_width="2")xml",
       {kBlue, 2.0, LineStyle::Solid}},
      {"style words are exact",
       R"xml(outline_style="Dot" outline_color="rgb(0, 0, 255)" outline_width="2")xml",
       {kBlue, 2.0, LineStyle::Solid}},
      {"colour and width absent", R"xml(outline_style="dotdash")xml", {rgb_t(), 1.0, LineStyle::DotDash}},
      {"width absent", R"xml(outline_style="dot" outline_color="rgb(0, 0, 255)")xml", {kBlue, 1.0, LineStyle::Dot}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readFrom(c.attributes), c.line);
  }
  // A null element reads like one without a style attribute.
  EXPECT_EQ(LineStyle::deserialize(nullptr, "outline_"), LineStyle());
}

TEST(LineStyle, WidthOrColourThatDoesNotConvertThrows) {
  // Each text has a valid style, since without one the colour and width would be ignored and
  // nothing would throw. An empty width fails, while an absent one means 1.
  for (const char* attributes :
       {R"xml(outline_style="dot" outline_width="wide")xml", R"xml(outline_style="dot" outline_width="2,5")xml",
        R"xml(outline_style="dot" outline_width="")xml", R"xml(outline_style="dot" outline_color="blue")xml",
        R"xml(outline_style="dot" outline_color="rgb(0, 0)")xml"}) {
    SCOPED_TRACE(attributes);
    EXPECT_THROW(readFrom(attributes), base::file_error);
  }
}

TEST(LineStyle, RoundTripsUnderACommaDecimalLocale) {
  const scheduletest::GlobalLocaleScope commas(scheduletest::commaDecimalLocale());
  // 1234.5 would show both a decimal comma and a thousands separator. The green of 0.2 is written
  // as 51 and reads back as exactly 0.2.
  const LineStyle line(rgb_t(1.0, 0.2, 0.0, 1.0), 1234.5, LineStyle::ShortDash);
  WrappedXml document("bar");
  LineStyle::serialize(document.root(), line, "outline_");
  EXPECT_STREQ(document.root()->Attribute("outline_width"), "1234.5");
  EXPECT_EQ(LineStyle::deserialize(document.root(), "outline_"), line);
}
