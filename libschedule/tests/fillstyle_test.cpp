/*
 * Checks how a fill is kept as two attributes, style and colour, whose names start with a prefix
 * given by the caller. Writing is compared as compact XML, reading goes through a helper that
 * wraps attribute text in an element, and a last test puts a fill and an outline on one element.
 */
#include "layout/fillstyle.h"

#include "failures.h"
#include "layout/linestyle.h"
#include "xmltext.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>
#include <vector>

using namespace schedule;
using scheduletest::compactXml;
using scheduletest::WrappedXml;

namespace {

const rgb_t kGreen(0.0, 1.0, 0.0, 1.0);

// The attribute text is pasted into the markup unchanged, so it must be valid XML. The fill is
// returned by value because the document ends with this call.
FillStyle readFrom(const std::string& attributes) {
  WrappedXml document("root", "<bar " + attributes + "/>");
  return FillStyle::deserialize(document.root()->FirstChildElement("bar"), "body_");
}

}  // namespace

TEST(FillStyle, DefaultIsTheMissingFill) { EXPECT_EQ(FillStyle(), FillStyle(rgb_t(), FillStyle::Transparent)); }

TEST(FillStyle, WritesStyleAndColourUnderThePrefix) {
  struct Case {
    const char* name;
    FillStyle fill;
    const char* xml;
  };
  // Style 4 has no word and is written as an empty one. An empty style reads back as solid, so
  // such a fill does not survive a round trip. Colour parts from 0 to 1 are scaled to 0 to 255.
  const std::vector<Case> cases = {
      {"solid", {kGreen, FillStyle::Solid}, R"xml(<bar body_style="solid" body_color="rgb(0, 255, 0)"/>)xml"},
      {"transparent", FillStyle(), R"xml(<bar body_style="transparent" body_color="rgb(0, 0, 0)"/>)xml"},
      {"style without a name", {kGreen, 4}, R"xml(<bar body_style="" body_color="rgb(0, 255, 0)"/>)xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedXml document("bar");
    FillStyle::serialize(document.root(), c.fill, "body_");
    EXPECT_EQ(compactXml(document.root()), c.xml);
  }
}

TEST(FillStyle, ReadingFollowsTheStyleAttribute) {
  struct Case {
    const char* name;
    const char* attributes;
    FillStyle fill;
  };
  // The presence of the style attribute decides first: without it the colour is ignored. With it,
  // only the exact word "transparent" gives a transparent fill.
  const std::vector<Case> cases = {
      {"solid", R"xml(body_style="solid" body_color="rgb(0, 255, 0)")xml", {kGreen, FillStyle::Solid}},
      {"transparent",
       R"xml(body_style="transparent" body_color="rgb(0, 255, 0)")xml",
       {kGreen, FillStyle::Transparent}},
      {"any other word is solid",
       R"xml(body_style="dotted" body_color="rgb(0, 255, 0)")xml",
       {kGreen, FillStyle::Solid}},
      {"words are exact", R"xml(body_style="Transparent" body_color="rgb(0, 255, 0)")xml", {kGreen, FillStyle::Solid}},
      {"empty style is solid", R"xml(body_style="" body_color="rgb(0, 255, 0)")xml", {kGreen, FillStyle::Solid}},
      {"no style: missing fill whatever the colour", R"xml(body_color="rgb(0, 255, 0)")xml", FillStyle()},
      {"colour absent", R"xml(body_style="solid")xml", {rgb_t(), FillStyle::Solid}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readFrom(c.attributes), c.fill);
  }
  EXPECT_EQ(FillStyle::deserialize(nullptr, "body_"), FillStyle());
}

TEST(FillStyle, ColourThatDoesNotConvertThrows) {
  // An unknown style word falls back to solid, but an unknown colour is a file error.
  EXPECT_THROW(readFrom(R"xml(body_style="solid" body_color="green")xml"), base::file_error);
}

TEST(FillStyle, SharesAnElementWithAnOutline) {
  const FillStyle fill(kGreen, FillStyle::Solid);
  const LineStyle outline(rgb_t(1.0, 0.0, 0.0, 1.0), 2.0, LineStyle::Dot);
  WrappedXml document("bar");
  FillStyle::serialize(document.root(), fill, "body_");
  LineStyle::serialize(document.root(), outline, "outline_");
  EXPECT_EQ(FillStyle::deserialize(document.root(), "body_"), fill);
  EXPECT_EQ(LineStyle::deserialize(document.root(), "outline_"), outline);
}
