/*
 * Tests how text actors measure, wrap, repair and paint their text. Expected sizes are measured
 * with cairo on a scratch image in the same font family, and wrapping widths are built from the
 * advances of the text's own tokens, so the results hold for whichever face is installed. The
 * painting tests fill an image with a plain colour, paint the actor on it and look at the pixels,
 * often through the bounds darkInk() returns. Most actors here are built without a stage and
 * painted directly; the last test goes through a stage.
 */
#include "textactor.h"

#include "logcapture.h"
#include "memorystage.h"
#include "rectangleactor.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zorbel::ActorParameters;
using zorbel::Color;
using zorbel::SimpleText;
using zorbel::WrappedText;

// A generic family name that fontconfig maps to an installed face.
const std::string kFamily = "Sans";
const Color kBlack(0, 0, 0);

// What cairo itself measures for the text in the font, on a scratch image of
// its own: the actors must agree with it, whatever face fontconfig picked.
cairo_text_extents_t cairoExtents(const std::string& text, double size, bool bold = false) {
  // Measuring draws nothing, so one pixel is enough to get a context.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* context = cairo_create(surface);
  cairo_select_font_face(context, kFamily.c_str(), CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, size);
  cairo_text_extents_t extents{};
  cairo_text_extents(context, text.c_str(), &extents);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  return extents;
}

// Ascent, descent and line height belong to the font and not to a text, so the tests derive
// baselines and line positions from them.
cairo_font_extents_t cairoFontExtents(double size) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* context = cairo_create(surface);
  cairo_select_font_face(context, kFamily.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(context, size);
  cairo_font_extents_t extents{};
  cairo_font_extents(context, &extents);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
  return extents;
}

// Takes no stage, so an actor built from the result can be measured and painted on its own.
ActorParameters placed(double x, double y, double width, double height) {
  ActorParameters p;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  return p;
}

void fill(zorbel::image::Surface& surface, double r, double g, double b) {
  cairo_t* context = surface.getContext();
  // Saving and restoring keeps the fill colour from staying behind as the context's source for the
  // actor painted next.
  cairo_save(context);
  cairo_set_source_rgb(context, r, g, b);
  cairo_paint(context);
  cairo_restore(context);
}

// The channels' mean, 0 (black) to 255 (white).
int brightness(std::uint32_t pixel) {
  // The sum is divided as an integer. Pure red, 0xFF0000, gives 255 / 3 = 85 and would count as
  // dark in darkInk().
  return static_cast<int>(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

// The bounds are inclusive, so tests add 1 to right and bottom before comparing them with an
// actor's edges.
struct Ink {
  int left;
  int top;
  int right;   // last inked column
  int bottom;  // last inked row
};

// The bounds of the dark pixels of an image painted white.
std::optional<Ink> darkInk(const zorbel::image::Surface& surface) {
  std::optional<Ink> ink;
  for (unsigned y = 0; y < static_cast<unsigned>(surface.getHeight()); ++y) {
    for (unsigned x = 0; x < static_cast<unsigned>(surface.getWidth()); ++x) {
      // Edge pixels that the glyph covers by less than about half stay above this limit and are
      // left out, which is one reason the position checks allow a pixel or two.
      if (brightness(surface.pixel(x, y)) >= 128) continue;
      const int ix = static_cast<int>(x);
      const int iy = static_cast<int>(y);
      // The first dark pixel sets all four bounds, so an empty result means that no ink was found
      // at all.
      if (!ink) ink = Ink{ix, iy, ix, iy};
      ink->left = std::min(ink->left, ix);
      ink->top = std::min(ink->top, iy);
      ink->right = std::max(ink->right, ix);
      ink->bottom = std::max(ink->bottom, iy);
    }
  }
  return ink;
}

std::vector<std::string> tokenTexts(const WrappedText& text) {
  std::vector<std::string> result;
  for (const auto& token : text.getTokens()) result.push_back(token.text);
  return result;
}

std::vector<std::string> lineTexts(const std::vector<WrappedText::Line>& lines) {
  std::vector<std::string> result;
  for (const auto& line : lines) result.push_back(line.text);
  return result;
}

// Returns the advance of the first token with this text. A missing token marks the test as failed
// but lets it run on with 0.0.
double advanceOf(const WrappedText& text, const std::string& token) {
  for (const auto& t : text.getTokens())
    if (t.text == token) return t.advance;
  ADD_FAILURE() << "no token '" << token << "'";
  return 0.0;
}

TEST(SimpleText, GrowsToItsInkExtentsWhenBuilt) {
  const SimpleText text(placed(0, 0, 10, 5), "Critical path", kFamily, 12.0, kBlack);
  const cairo_text_extents_t extents = cairoExtents("Critical path", 12.0);
  // The requested box of 10 x 5 must be smaller than the ink, or the checks below would pass
  // without the actor having grown.
  ASSERT_GT(extents.width, 10.0);
  ASSERT_GT(extents.height, 5.0);
  EXPECT_DOUBLE_EQ(text.getWidth(), extents.width);
  EXPECT_DOUBLE_EQ(text.getHeight(), extents.height);
  EXPECT_DOUBLE_EQ(text.getMinWidth(), extents.width);
  EXPECT_DOUBLE_EQ(text.getMinHeight(), extents.height);
  EXPECT_EQ(text.getWeight(), 0);
  EXPECT_FALSE(text.areSignalsBlocked());
}

TEST(SimpleText, WiderTextGrowsTheActorAndNarrowerTextLeavesItsSize) {
  SimpleText text(ActorParameters(), "abc", kFamily, 12.0, kBlack);
  std::vector<double> oldWidths;
  // The signal passes the width from before the change, so the list holds one old width for each
  // change.
  text.connectWidthChanged([&](const zorbel::ActorPtr&, double old) { oldWidths.push_back(old); });
  const double narrowWidth = text.getWidth();

  text.setText("abc abc abc");
  ASSERT_EQ(oldWidths, std::vector<double>{narrowWidth});
  const double wideWidth = text.getWidth();
  EXPECT_GT(wideWidth, narrowWidth);
  EXPECT_DOUBLE_EQ(wideWidth, cairoExtents("abc abc abc", 12.0).width);

  // The minimum follows the new text down, but the actor keeps the width it reached with the
  // longer one. As the width does not change, no signal is sent.
  text.setText("a");
  EXPECT_EQ(oldWidths.size(), 1u);
  EXPECT_DOUBLE_EQ(text.getWidth(), wideWidth);
  EXPECT_DOUBLE_EQ(text.getMinWidth(), cairoExtents("a", 12.0).width);
  EXPECT_EQ(text.getText(), "a");

  // A new font size measures the text again as well, which shows in the minimum height even though
  // the width stays.
  text.setFontSize(30.0);
  EXPECT_EQ(oldWidths.size(), 1u) << "'a' at 30 is still narrower than the earlier text";
  EXPECT_DOUBLE_EQ(text.getMinHeight(), cairoExtents("a", 30.0).height);
}

TEST(SimpleText, WeightOneIsBoldAndEveryOtherValueNormal) {
  SimpleText text(ActorParameters(), "Weighty words", kFamily, 14.0, kBlack);
  const double normal = text.getMinWidth();
  text.setWeight(1);
  EXPECT_DOUBLE_EQ(text.getMinWidth(), cairoExtents("Weighty words", 14.0, true).width);
  EXPECT_GT(text.getMinWidth(), normal);
  // The value 2 is stored and returned as given, but measured as normal weight.
  text.setWeight(2);
  EXPECT_DOUBLE_EQ(text.getMinWidth(), normal);
  EXPECT_EQ(text.getWeight(), 2);
}

TEST(TextActors, ContainTheirBoxEdgesIncluded) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<zorbel::Actor>()> make;
  };
  // The simple text asks for a size of 0 x 0 and gets its box from its ink, so the corners below
  // are read back from the actor and not taken from the parameters.
  const Case cases[] = {
      {"simple text", [] { return std::make_shared<SimpleText>(placed(10, 20, 0, 0), "Box", kFamily, 12, kBlack); }},
      {"wrapped text",
       [] { return std::make_shared<WrappedText>(placed(10, 20, 80, 30), "Box", kFamily, 12, kBlack); }},
      {"rectangle", [] { return std::make_shared<zorbel::Rectangle>(placed(10, 20, 80, 30), kBlack); }},
  };
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto actor = c.make();
    const double l = actor->getX(), t = actor->getY(), r = actor->getRight(), b = actor->getBottom();
    EXPECT_TRUE(actor->contains(l, t));
    EXPECT_TRUE(actor->contains(r, b));
    EXPECT_TRUE(actor->contains(l, b));
    EXPECT_TRUE(actor->contains(r, t));
    EXPECT_TRUE(actor->contains((l + r) / 2, (t + b) / 2));
    // std::nextafter gives the closest double beyond the edge, so even the smallest tolerance in
    // contains() would fail here.
    EXPECT_FALSE(actor->contains(std::nextafter(l, -inf), t));
    EXPECT_FALSE(actor->contains(std::nextafter(r, inf), t));
    EXPECT_FALSE(actor->contains(l, std::nextafter(t, -inf)));
    EXPECT_FALSE(actor->contains(l, std::nextafter(b, inf)));
    // NaN compares false with everything, so a check written as "not left of and not right of the
    // box" would wrongly accept it.
    EXPECT_FALSE(actor->contains(nan, t));
    EXPECT_FALSE(actor->contains(l, nan));
  }
}

TEST(SimpleText, PaintsFromTheLeftEdgeOnTheBottomEdge) {
  // "x" has no descender and hardly any bearing: its ink fills the box.
  SimpleText text(placed(20, 10, 0, 0), "x", kFamily, 20.0, kBlack);
  zorbel::image::Surface surface(60, 50);
  fill(surface, 1, 1, 1);
  EXPECT_EQ(text.paint(surface), 1);
  const auto ink = darkInk(surface);
  ASSERT_TRUE(ink);
  EXPECT_NEAR(ink->left, 20, 2);
  EXPECT_NEAR(ink->top, 10, 1);
  // Ink's bottom is the last inked row, so the row after it should meet the box's lower edge,
  // where the baseline lies for a glyph without a descender.
  EXPECT_NEAR(ink->bottom + 1, text.getBottom(), 1);
  EXPECT_NEAR(ink->right + 1, text.getRight(), 2);
}

TEST(SimpleText, HaloOutlinesTheGlyphsInTranslucentWhite) {
  for (bool halo : {false, true}) {
    SCOPED_TRACE(halo ? "halo" : "no halo");
    SimpleText text(placed(5, 5, 0, 0), "Halo", kFamily, 24.0, kBlack, halo);
    EXPECT_EQ(text.hasHalo(), halo);
    zorbel::image::Surface surface(100, 50);
    // Black text on black leaves no trace of its own, so any brightness found must come from the
    // halo.
    fill(surface, 0, 0, 0);
    text.paint(surface);
    int brightest = 0;
    for (unsigned y = 0; y < 50; ++y)
      for (unsigned x = 0; x < 100; ++x) brightest = std::max(brightest, brightness(surface.pixel(x, y)));
    if (halo) {
      // Fully covered halo pixels come to about 0.8 * 255 = 204. The lower limit of 150 leaves
      // room for antialiasing.
      EXPECT_GT(brightest, 150);
      EXPECT_LT(brightest, 255) << "the halo is 80% white";
    } else {
      EXPECT_EQ(brightest, 0);
    }
  }
}

TEST(TextActors, TextThatIsNotUtf8IsRepairedAndDoesNotBlankTheRestOfThePaint) {
  LogCapture log;
  SimpleText simple(placed(0, 0, 0, 0), "ab\xff", kFamily, 12.0, kBlack);
  WrappedText wrapped(placed(0, 20, 50, 20), "cd\xC0\xAF", kFamily, 12.0, kBlack);
  // Each refused byte is replaced by U+FFFD, the bytes EF BF BD: one for the FF here, two for the
  // pair C0 AF below.
  EXPECT_EQ(simple.getText(), "ab\xEF\xBF\xBD");
  EXPECT_EQ(wrapped.getText(), "cd\xEF\xBF\xBD\xEF\xBF\xBD");
  // One message for each repaired text, not for each byte: the wrapped text had two bad bytes but
  // adds a single entry.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "not valid UTF-8"), 2);

  simple.setText("\xEF\xBF\xBF");  // a noncharacter, refused by cairo
  EXPECT_EQ(simple.getText(), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  simple.setText("Ünïcödé €");
  EXPECT_EQ(simple.getText(), "Ünïcödé €");
  // The noncharacter raised the count to 3, and the valid multibyte text added nothing.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "not valid UTF-8"), 3);

  // Puts a damaged text back, so that painting is tested with repaired text in both actors.
  simple.setText("ab\xff");
  zorbel::Rectangle after(placed(60, 0, 20, 20), Color(1, 0, 0));
  zorbel::image::Surface surface(100, 50);
  fill(surface, 1, 1, 1);
  simple.paint(surface);
  wrapped.paint(surface);
  // An error on a cairo context is permanent and silences all later drawing. The rectangle is
  // therefore painted last on the same context, and (70, 10) lies inside its 60 to 80 by 0 to 20
  // area.
  after.paint(surface);
  EXPECT_EQ(cairo_status(surface.getContext()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(surface.pixel(70, 10) & 0xFFFFFF, 0xFF0000u) << "painting after the text still lands";
}

TEST(TextActors, FontSizesCairoCannotRenderAreRefused) {
  LogCapture log;
  SimpleText text(ActorParameters(), "Sized", kFamily, 12.0, kBlack);
  for (double size : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e6, 0.001}) {
    SCOPED_TRACE(size);
    // Cleared for each size, so a message from an earlier one cannot satisfy the check.
    log.clear();
    text.setFontSize(size);
    // A refused size leaves the earlier one in force.
    EXPECT_EQ(text.getFontSize(), 12.0);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot be rendered"));
  }
  text.setFontSize(0.0);
  EXPECT_EQ(text.getFontSize(), 0.0);
  text.setFontSize(-12.0);  // mirrored text, which cairo draws
  EXPECT_EQ(text.getFontSize(), -12.0);

  log.clear();
  WrappedText built(placed(0, 0, 40, 20), "Built", kFamily, std::numeric_limits<double>::infinity(), kBlack);
  // The constructor has no earlier size to keep and falls back to 0.
  EXPECT_EQ(built.getFontSize(), 0.0);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "cannot be rendered"));

  // The limits themselves must be accepted and painted without an error. The actor left at size 0
  // is painted along with them, as a font of no size must not break the context either.
  for (double size : {zorbel::Text::smallestFontSize, -zorbel::Text::largestFontSize, zorbel::Text::largestFontSize}) {
    SCOPED_TRACE(size);
    text.setFontSize(size);
    zorbel::image::Surface surface(20, 20);
    text.paint(surface);
    built.paint(surface);
    EXPECT_EQ(cairo_status(surface.getContext()), CAIRO_STATUS_SUCCESS);
  }
}

TEST(WrappedText, SplitsIntoWordsSeparatorsAndEmptyTokens) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
  };
  // Space, tab and line feed each become a token of their own, with a word, possibly empty, on
  // either side. A text with n separators thus gives 2n + 1 tokens: two line feeds in "a\n\nb"
  // give five, and the empty text gives one.
  const Case cases[] = {
      {"words", "abc def", {"abc", " ", "def"}},
      {"two line feeds", "a\n\nb", {"a", "\n", "", "\n", "b"}},
      {"two spaces", "a  b", {"a", " ", "", " ", "b"}},
      {"leading space", " a", {"", " ", "a"}},
      {"trailing space", "a ", {"a", " ", ""}},
      {"tab", "a\tb", {"a", "\t", "b"}},
      {"other white space stays in words", "a\rb\v", {"a\rb\v"}},
      {"empty text", "", {""}},
      {"one space", " ", {"", " ", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WrappedText text(ActorParameters(), c.text, kFamily, 12.0, kBlack);
    EXPECT_EQ(tokenTexts(text), c.tokens);
  }
}

TEST(WrappedText, MinimumWidthIsTheWidestInkAndTheHeightIsKept) {
  WrappedText text(placed(0, 0, 5, 7), "a bbbbbbbb cc", kFamily, 12.0, kBlack);
  const cairo_text_extents_t widest = cairoExtents("bbbbbbbb", 12.0);
  // Counted from the word's origin to the right end of its ink, so the bearing before the ink is
  // included.
  EXPECT_DOUBLE_EQ(text.getMinWidth(), widest.x_bearing + widest.width);
  EXPECT_DOUBLE_EQ(text.getWidth(), text.getMinWidth());
  // Unlike SimpleText, the text sets no minimum height, and the height of 7 stays as requested
  // although the lines need more.
  EXPECT_EQ(text.getMinHeight(), 0.0);
  EXPECT_EQ(text.getHeight(), 7.0);

  const auto lines = text.wrap(5.0);
  EXPECT_EQ(lineTexts(lines), (std::vector<std::string>{"a", "bbbbbbbb", "cc"}))
      << "a word wider than the actor forms a line of its own";
}

TEST(WrappedText, BreaksLinesWhereTheNextTokenNoLongerFits) {
  struct Case {
    const char* name;
    // A function and not a number, because the width depends on advances that are known only once
    // the text is built.
    std::string text;
    // The wrapping width, from the text's own tokens.
    std::function<double(const WrappedText&)> width;
    std::vector<std::string> lines;
  };
  const auto wide = [](const WrappedText&) { return 1000.0; };
  // Only white space at the end of a line is trimmed: " abc" keeps its space, while a line made of
  // spaces becomes empty. A line feed ends a line even where there is room, and whatever follows
  // it, even nothing, starts another. At zero or NaN width each word still gets a line, and the
  // space between them disappears in the trimming.
  const Case cases[] = {
      {"the space fits, the second word does not",
       "abc def",
       [](const WrappedText& t) { return advanceOf(t, "abc") + advanceOf(t, " "); },
       {"abc", "def"}},
      {"everything fits", "abc def", wide, {"abc def"}},
      {"a line feed ends the line", "abc\ndef", wide, {"abc", "def"}},
      {"two line feeds leave an empty line", "abc\n\ndef", wide, {"abc", "", "def"}},
      {"a leading space is kept", " abc", wide, {" abc"}},
      {"trailing white space is trimmed", "abc \t", wide, {"abc"}},
      {"a line of spaces is empty", "  ", wide, {""}},
      {"a line feed at the end adds an empty line", "abc\n", wide, {"abc", ""}},
      {"an empty text is one empty line", "", wide, {""}},
      {"nothing fits a zero width", "abc def", [](const WrappedText&) { return 0.0; }, {"abc", "def"}},
      {"a NaN width fits nothing",
       "abc def",
       [](const WrappedText&) { return std::numeric_limits<double>::quiet_NaN(); },
       {"abc", "def"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WrappedText text(ActorParameters(), c.text, kFamily, 12.0, kBlack);
    EXPECT_EQ(lineTexts(text.wrap(c.width(text))), c.lines);
  }
}

TEST(WrappedText, TrimmedLinesLeaveTheTrailingWhiteSpaceOutOfTheirWidth) {
  const WrappedText twoWords(ActorParameters(), "abc def", kFamily, 12.0, kBlack);
  const double abc = advanceOf(twoWords, "abc");
  // Exactly wide enough for "abc" and the space, so the space is first placed on line one and then
  // trimmed, and the line's width must fall back to that of "abc".
  const auto wrapped = twoWords.wrap(abc + advanceOf(twoWords, " "));
  ASSERT_EQ(wrapped.size(), 2u);
  EXPECT_DOUBLE_EQ(wrapped[0].width, abc);
  EXPECT_DOUBLE_EQ(wrapped[1].width, advanceOf(twoWords, "def"));

  const auto oneLine = twoWords.wrap(1000.0);
  ASSERT_EQ(oneLine.size(), 1u);
  // A space between two words on the same line does count towards its width.
  EXPECT_DOUBLE_EQ(oneLine[0].width, abc + advanceOf(twoWords, " ") + advanceOf(twoWords, "def"));

  // A carriage return is trimmed from inside the last word: the line ends
  // where that word's ink ends.
  const WrappedText crlf(ActorParameters(), "x abc\r", kFamily, 12.0, kBlack);
  const auto lines = crlf.wrap(1000.0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "x abc");
  const auto& last = crlf.getTokens().back();
  // The trimmed carriage return is part of the last token, whose advance may include it, so the
  // line uses that token's ink width in place of its advance.
  EXPECT_DOUBLE_EQ(lines[0].width, advanceOf(crlf, "x") + advanceOf(crlf, " ") + last.inkWidth);
}

// Marks the byte 0xA0 as white space, as a Latin-1 locale would.
class LatinSpaces : public std::ctype<char> {
 public:
  // std::ctype keeps only a pointer to the table, so the table must live at least as long as the
  // facet; table() holds it in a static.
  LatinSpaces() : std::ctype<char>(table()) {}

 private:
  static const mask* table() {
    static std::vector<mask> entries = [] {
      std::vector<mask> copy(classic_table(), classic_table() + table_size);
      // Adds the space bit to the flags the byte already has in the classic table.
      copy[0xA0] |= space;
      return copy;
    }();
    return entries.data();
  }
};

TEST(WrappedText, TrimsTheSameInEveryProcessLocale) {
  // The locale takes ownership of the facet and deletes it with its last copy. The text is built
  // and wrapped while this locale is the global one.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new LatinSpaces));
  // U+00A0 ends in the byte 0xA0: trimming it off would leave a broken
  // sequence that blanks the paint.
  const WrappedText text(ActorParameters(), "word\xC2\xA0", kFamily, 12.0, kBlack);
  const auto lines = text.wrap(1000.0);
  // Restored before the first assertion, since a failing ASSERT returns at once and would leave
  // the changed locale to later tests.
  std::locale::global(previous);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "word\xC2\xA0");
}

TEST(WrappedText, RightAlignedLinesEndAtTheRightEdge) {
  // Two lines; the first loses its trailing space and must still end at the
  // right edge, not a space's width before it.
  const WrappedText probe(ActorParameters(), "mmm mmm", kFamily, 20.0, kBlack);
  // Leaves room for the first word, its space and one unit more, so the second word has to move to
  // the next line.
  const double width = advanceOf(probe, "mmm") + advanceOf(probe, " ") + 1;
  WrappedText text(placed(10, 0, width, 60), "mmm mmm", kFamily, 20.0, kBlack, WrappedText::Top, WrappedText::Right);
  // The text starts at x = 10, so 30 extra columns leave about 20 to the right of the box, where a
  // line running past the edge would show.
  zorbel::image::Surface surface(static_cast<unsigned>(width) + 30, 60);
  fill(surface, 1, 1, 1);
  EXPECT_EQ(text.paint(surface), 1);

  // The block starts at y = 0 and the first baseline lies one ascent below it, so the rows above
  // this one hold ink of the first line only.
  const int firstLineBottom = static_cast<int>(cairoFontExtents(20.0).ascent);
  int rightmost = -1;
  for (unsigned y = 0; y < static_cast<unsigned>(firstLineBottom); ++y)
    for (unsigned x = 0; x < static_cast<unsigned>(surface.getWidth()); ++x)
      if (brightness(surface.pixel(x, y)) < 128) rightmost = std::max(rightmost, static_cast<int>(x));
  EXPECT_NEAR(rightmost + 1, text.getRight(), 3);
}

TEST(WrappedText, VerticalAlignmentPlacesTheBlockOfLines) {
  const double size = 20.0;
  const cairo_font_extents_t font = cairoFontExtents(size);
  const double top = 10, height = 150;
  struct Case {
    const char* name;
    std::int32_t alignment;
    double lastBaseline;  // where the third line's "x" sits
  };
  // Each line is one font height below the last, so the third baseline is two heights below the
  // first. For the middle case the centre is 10 + 150 / 2 = 85; three lines start 1.5 heights
  // above it, and the first baseline is one ascent further down. At the bottom, the last line's
  // descent ends on the edge at 160. An unknown value puts the first baseline on the top edge
  // itself, with no ascent added.
  const Case cases[] = {
      {"top", WrappedText::Top, top + font.ascent + 2 * font.height},
      {"middle", WrappedText::Middle, top + height / 2 - (1.5 * font.height - font.ascent) + 2 * font.height},
      {"bottom", WrappedText::Bottom, top + height - font.descent},
      {"other value", 7, top + 2 * font.height},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WrappedText text(placed(5, top, 100, height), "x\nx\nx", "Sans", size, kBlack, c.alignment);
    zorbel::image::Surface surface(120, 200);
    fill(surface, 1, 1, 1);
    text.paint(surface);
    const auto ink = darkInk(surface);
    ASSERT_TRUE(ink);
    // "x" has no descender, so the row after the lowest ink is the third line's baseline.
    EXPECT_NEAR(ink->bottom + 1, c.lastBaseline, 1.5);
  }
}

TEST(WrappedText, ANewWidthRewrapsAtTheNextPaint) {
  WrappedText text(placed(0, 0, 1000, 100), "abc def", kFamily, 12.0, kBlack);
  const auto tokens = text.getTokens().size();
  EXPECT_EQ(text.wrap(text.getWidth()).size(), 1u);
  // One unit more than "abc" needs, too little for the second word.
  text.setWidth(advanceOf(text, "abc") + 1);
  EXPECT_EQ(text.wrap(text.getWidth()).size(), 2u);
  // A new width changes only how the tokens are spread over lines; the text is not split again.
  EXPECT_EQ(text.getTokens().size(), tokens);

  // The painted ink shows two rows of text, one under the other.
  zorbel::image::Surface surface(200, 100);
  fill(surface, 1, 1, 1);
  text.paint(surface);
  const auto ink = darkInk(surface);
  ASSERT_TRUE(ink);
  // The ink of one line of these letters is lower than the font's line height, so a greater extent
  // takes two lines.
  EXPECT_GT(ink->bottom - ink->top, cairoFontExtents(12.0).height);
}

TEST(TextActors, RegisterWithTheirStageAndPaintThroughIt) {
  auto stage = std::make_shared<zorbel::MemoryStage>(Color(1, 1, 1));
  stage->setSize(120, 60);
  // Passing the stage in the parameters is what registers the actor; nothing below adds it by
  // hand. No size is set, so the box comes from the text's ink.
  ActorParameters p(stage);
  p.x = 10;
  p.y = 10;
  auto text = std::make_shared<SimpleText>(p, "Stated", kFamily, 16.0, kBlack);
  zorbel::image::Surface surface(120, 60);
  // The actor is painted by the stage here, and the count below shows that it was reached exactly
  // once.
  stage->paint(surface);
  EXPECT_EQ(stage->getPaintedCount(), 1);
  const auto ink = darkInk(surface);
  ASSERT_TRUE(ink);
  // One column left of x = 10 is allowed for bearing and antialiasing.
  EXPECT_GE(ink->left, 9);
  EXPECT_LE(ink->bottom, static_cast<int>(text->getBottom()) + 1);
  // Two units in from the left edge and one above the bottom lies inside the box, so the stage
  // must find this one actor there.
  EXPECT_EQ(stage->actorsAt(12, text->getBottom() - 1).size(), 1u);
}

}  // namespace
