/*
 * Checks the conversion between the layouts' font descriptions and the toolkit's fonts in both
 * directions. toWxFont is compared with fonts built directly from the toolkit, and fromWxFont with
 * descriptions built from plain numbers. The two directions are not exact inverses: several
 * numbers or toolkit values can share one counterpart, and values out of range fall back to
 * defaults, which the tables spell out.
 */
#include "ground/wxconversions.h"

#include <gtest/gtest.h>
#include <wx/gdicmn.h>

#include <ostream>
#include <string>
#include <vector>

using namespace orvanto;
using schedule::font_t;

namespace schedule {
// Lets the test framework print a description as readable text when a comparison fails. It is
// found by argument-dependent lookup, so it has to stand in the namespace of font_t.
void PrintTo(const font_t& font, std::ostream* out) { *out << font_t::toText(font); }
}  // namespace schedule

namespace {

// An empty face leaves the choice to the toolkit, which goes by the family. Faces are given as
// UTF-8.
wxFont toolkitFont(int points, wxFontFamily family, wxFontStyle style, wxFontWeight weight, bool underline = false,
                   const char* face = "") {
  return wxFont(wxFontInfo(points).Family(family).Style(style).Weight(weight).Underlined(underline).FaceName(
      wxString::FromUTF8(face)));
}

// Field order of font_t: face, points, family, weight, style, underline.
font_t layoutFont(const char* face, int points, int family, int weight, int style, bool underline) {
  font_t font;
  font.face = face;
  font.points = points;
  font.family = family;
  font.weight = weight;
  font.style = style;
  font.underline = underline;
  return font;
}

// Used in failure messages, where two unequal fonts need a readable form.
std::string describe(const wxFont& font) { return font.GetNativeFontInfoDesc().utf8_string(); }

// A font that reports the family it is given. The toolkit on GTK infers a
// font's family from its face, so decorative and script fonts never report
// their own family there.
class FontReportingFamily : public wxFont {
 public:
  // Copies the given font, so size, style, weight and face are those of the original and the
  // family alone is replaced.
  FontReportingFamily(const wxFont& font, wxFontFamily family) : wxFont(font), family_(family) {}

 protected:
  // GetFamily reaches this through the virtual call. It works as long as the font is passed by
  // reference, since copying it into a plain wxFont would drop the override.
  wxFontFamily DoGetFamily() const override { return family_; }

 private:
  wxFontFamily family_;
};

}  // namespace

TEST(WxFontConversions, DescriptionsBecomeTheToolkitsFonts) {
  struct Case {
    const char* name;
    font_t font;
    wxFont expected;
  };
  // Weights 1 and 2 both give bold. Family 9, weight 7 and style 5 lie beyond the known numbers
  // and give swiss, normal and upright, as negative ones do.
  const std::vector<Case> cases = {
      {"roman", layoutFont("", 10, 0, 0, 0, false),
       toolkitFont(10, wxFONTFAMILY_ROMAN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)},
      {"swiss bold", layoutFont("", 10, 1, 1, 0, false),
       toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)},
      {"modern, bold by its second number", layoutFont("", 10, 2, 2, 0, false),
       toolkitFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)},
      {"script light", layoutFont("", 9, 3, 3, 0, false),
       toolkitFont(9, wxFONTFAMILY_SCRIPT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT)},
      {"decorative italic underlined", layoutFont("", 12, 4, 0, 1, true),
       toolkitFont(12, wxFONTFAMILY_DECORATIVE, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_NORMAL, true)},
      {"slant", layoutFont("", 10, 1, 0, 2, false),
       toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_SLANT, wxFONTWEIGHT_NORMAL)},
      {"numbers beyond the enumerations", layoutFont("", 10, 9, 7, 5, false),
       toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)},
      {"negative numbers", layoutFont("", 10, -1, -1, -1, false),
       toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL)},
      {"the layouts' default", font_t(),
       toolkitFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial")},
      {"face beyond ASCII", layoutFont("Ünïcødé Façe", 11, 1, 0, 0, false),
       toolkitFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Ünïcødé Façe")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const wxFont* font = toWxFont(c.font);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->IsOk());
    EXPECT_TRUE(*font == c.expected) << describe(*font) << " against " << describe(c.expected);
    EXPECT_EQ(font->GetUnderlined(), c.font.underline);
    // Compared with the expected font's face and not with the description's, because an empty face
    // is filled in by the toolkit.
    EXPECT_EQ(font->GetFaceName().utf8_string(), c.expected.GetFaceName().utf8_string());
  }
}

// Compares pointers, not fonts: equal descriptions yield one shared object, so a caller must not
// delete it.
TEST(WxFontConversions, TheSameDescriptionGivesTheSameSharedFont) {
  const font_t heading = layoutFont("Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false);
  font_t underlined = heading;
  // The underline alone has to be enough for a font of its own; otherwise underlined text would
  // share the plain font.
  underlined.underline = true;
  EXPECT_EQ(toWxFont(heading), toWxFont(heading));
  EXPECT_NE(toWxFont(heading), toWxFont(underlined));
}

TEST(WxFontConversions, ASizeBelowOnePointGivesTheNormalSize) {
  for (const int points : {0, -1, -12}) {
    SCOPED_TRACE(points);
    font_t font;
    font.points = points;
    const wxFont* converted = toWxFont(font);
    ASSERT_NE(converted, nullptr);
    // The normal size depends on the platform, so it is read from the toolkit and not written as a
    // number.
    EXPECT_EQ(converted->GetPointSize(), wxNORMAL_FONT->GetPointSize());
  }
}

TEST(WxFontConversions, ToolkitFontsBecomeDescriptions) {
  struct Case {
    const char* name;
    wxFont font;
    font_t expected;
  };
  // Exactly bold becomes 1 and exactly light becomes 3; semibold, extra bold and thin become 0,
  // normal. Bold is written as 1, so a description with weight 2 does not come back unchanged.
  const std::vector<Case> cases = {
      {"bold underlined",
       toolkitFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, true, "DejaVu Sans"),
       layoutFont("DejaVu Sans", 11, 1, 1, 0, true)},
      {"light italic", toolkitFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_LIGHT, false, "Arial"),
       layoutFont("Arial", 9, 1, 3, 1, false)},
      {"slant", toolkitFont(14, wxFONTFAMILY_SWISS, wxFONTSTYLE_SLANT, wxFONTWEIGHT_NORMAL, false, "Arial"),
       layoutFont("Arial", 14, 1, 0, 2, false)},
      {"semibold is no bold",
       toolkitFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_SEMIBOLD, false, "Arial"),
       layoutFont("Arial", 8, 1, 0, 0, false)},
      {"extra bold is no bold",
       toolkitFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_EXTRABOLD, false, "Arial"),
       layoutFont("Arial", 8, 1, 0, 0, false)},
      {"thin is no light", toolkitFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_THIN, false, "Arial"),
       layoutFont("Arial", 8, 1, 0, 0, false)},
      {"face beyond ASCII",
       toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Ünïcødé Façe"),
       layoutFont("Ünïcødé Façe", 10, 1, 0, 0, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The family is forced to swiss, so the expected 1 does not depend on which family the toolkit
    // infers from the face.
    EXPECT_EQ(fromWxFont(FontReportingFamily(c.font, wxFONTFAMILY_SWISS)), c.expected);
  }
}

TEST(WxFontConversions, ToolkitFamiliesBecomeTheLayoutsFamilyNumbers) {
  struct Case {
    const char* name;
    wxFontFamily family;
    int expected;
  };
  // Default and unknown both become Roman, whereas toWxFont turns an unknown family number into
  // swiss.
  const std::vector<Case> cases = {
      {"default", wxFONTFAMILY_DEFAULT, font_t::Roman},    {"decorative", wxFONTFAMILY_DECORATIVE, font_t::Decorative},
      {"roman", wxFONTFAMILY_ROMAN, font_t::Roman},        {"script", wxFONTFAMILY_SCRIPT, font_t::Script},
      {"swiss", wxFONTFAMILY_SWISS, font_t::Swiss},        {"modern", wxFONTFAMILY_MODERN, font_t::Modern},
      {"teletype", wxFONTFAMILY_TELETYPE, font_t::Modern}, {"unknown", wxFONTFAMILY_UNKNOWN, font_t::Roman},
  };
  const wxFont base = toolkitFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Arial");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fromWxFont(FontReportingFamily(base, c.family)).family, c.expected);
  }
}

TEST(WxFontConversions, ATeletypeFontComesBackAsAModernOne) {
  const wxFont teletype(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE));
  // Uses the toolkit's own report without the wrapper, so this has to hold first or the rest would
  // test another family.
  ASSERT_EQ(teletype.GetFamily(), wxFONTFAMILY_TELETYPE);
  const font_t described = fromWxFont(teletype);
  EXPECT_EQ(described.family, font_t::Modern);
  const wxFont* back = toWxFont(described);
  const wxFont modern =
      toolkitFont(10, wxFONTFAMILY_MODERN, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, described.face.c_str());
  EXPECT_TRUE(*back == modern) << describe(*back) << " against " << describe(modern);
}

// An invalid font has no attributes to read, so the result is the layouts' default, which the
// first table converts to 8 point Arial.
TEST(WxFontConversions, AnInvalidFontGivesTheDefaultDescription) { EXPECT_EQ(fromWxFont(wxNullFont), font_t()); }
