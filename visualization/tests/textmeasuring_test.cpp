/*
 * Checks how fonts become cairo faces, how text is measured and cached, and how it is wrapped and
 * drawn in lines. Faces and extents sit in caches reached through free functions, so the tests
 * share them: counts are compared with one read earlier in the same test, and a text whose first
 * measurement is counted must not have been measured before. Expected extents come from cairo
 * directly or from the same cache, since glyph shapes depend on the installed fonts.
 */
#include "textmeasuring.h"

#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "testcanvas.h"
#include "utf8.h"

namespace visualization {
namespace {

using testing::Canvas;

schedule::font_t arial(int points = 8) {
  schedule::font_t font;
  font.face = "Arial";
  font.points = points;
  return font;
}

TEST(TextMeasuring, FaceCacheKeysOnAllSixFields) {
  const schedule::font_t base = arial(9);
  // Caching the base first matters: a key that ignored a field would then find this entry, and the
  // count would not grow for that case.
  getCairoFontFace(base);
  const std::size_t before = textMeasuringCounts().fontFaces;
  struct Case {
    const char* name;
    void (*change)(schedule::font_t&);
  };
  const Case cases[] = {
      {"face", [](schedule::font_t& f) { f.face = "Georgia"; }},
      {"points", [](schedule::font_t& f) { f.points = 10; }},
      {"family", [](schedule::font_t& f) { f.family = schedule::font_t::Roman; }},
      {"weight", [](schedule::font_t& f) { f.weight = schedule::font_t::Light; }},
      {"style", [](schedule::font_t& f) { f.style = schedule::font_t::Italic; }},
      {"underline", [](schedule::font_t& f) { f.underline = true; }},
  };
  std::size_t expected = before;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::font_t changed = base;
    c.change(changed);
    cairo_font_face_t* face = getCairoFontFace(changed);
    // The first lookup must add one entry; the second, below, must return the same pointer and add
    // none.
    EXPECT_EQ(textMeasuringCounts().fontFaces, ++expected);
    EXPECT_EQ(getCairoFontFace(changed), face);
    EXPECT_EQ(textMeasuringCounts().fontFaces, expected);
  }
}

TEST(TextMeasuring, FaceTakesSlantAndWeightFromTheFont) {
  struct Case {
    const char* name;
    int style;
    int weight;
    cairo_font_slant_t slant;
    cairo_font_weight_t cairoWeight;
  };
  // Weights 1 and 2 both give bold. Values outside the known ones, such as style 7 or weight 9,
  // must fall back to normal and not yield an error face.
  const Case cases[] = {
      {"normal", 0, 0, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
      {"italic bold", 1, 1, CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD},
      {"slant, weight 2", 2, 2, CAIRO_FONT_SLANT_OBLIQUE, CAIRO_FONT_WEIGHT_BOLD},
      {"light is normal", 0, 3, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
      {"unknown values are normal", 7, 9, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    schedule::font_t font = arial();
    font.style = c.style;
    font.weight = c.weight;
    cairo_font_face_t* face = getCairoFontFace(font);
    EXPECT_EQ(cairo_font_face_status(face), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_toy_font_face_get_slant(face), c.slant);
    EXPECT_EQ(cairo_toy_font_face_get_weight(face), c.cairoWeight);
    EXPECT_STREQ(cairo_toy_font_face_get_family(face), "Arial");
  }
}

TEST(TextMeasuring, InvalidFaceNameStillGivesAUsableFace) {
  schedule::font_t font = arial();
  // The literal is split because a hex escape takes every hex digit that follows: F, a, c and e
  // would all be read as part of it.
  font.face =
      "Bad\xFF"
      "Face";
  Canvas canvas;
  // Cairo answers a family name that is not UTF-8 with an error face, and setting such a face puts
  // the context into its lasting error state.
  cairo_set_font_face(canvas.cr(), getCairoFontFace(font));
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
}

TEST(TextMeasuring, MeasuresAtFourThirdsOfThePointsUnrounded) {
  // 8 * 4/3 = 10.67 is kept for measuring and rounded to 11 for drawing; 9 * 4/3 is exactly 12, so
  // rounding changes nothing there.
  EXPECT_DOUBLE_EQ(measuringFontSize(arial(8)), 32.0 / 3.0);
  EXPECT_DOUBLE_EQ(drawingFontSize(arial(8)), 11.0);
  EXPECT_DOUBLE_EQ(drawingFontSize(arial(9)), 12.0);

  // The sizes are compared by measuring the same text directly with cairo.
  const std::string text = "Measured at ten and two thirds";
  Canvas canvas;
  auto direct = [&](double size) {
    cairo_text_extents_t extents;
    cairo_save(canvas.cr());
    cairo_set_font_face(canvas.cr(), getCairoFontFace(arial(8)));
    cairo_set_font_size(canvas.cr(), size);
    cairo_text_extents(canvas.cr(), text.c_str(), &extents);
    cairo_restore(canvas.cr());
    return extents;
  };
  const TextSize measured = measureTextSize(canvas.cr(), arial(8), text);
  EXPECT_DOUBLE_EQ(measured.width, direct(32.0 / 3.0).width);
  EXPECT_DOUBLE_EQ(measured.height, direct(32.0 / 3.0).height);
  EXPECT_LT(measured.width, direct(11.0).width);
}

TEST(TextMeasuring, RepeatedMeasurementMakesNoCairoCall) {
  Canvas canvas;
  cairo_font_face_t* face = getCairoFontFace(arial());
  const std::size_t before = textMeasuringCounts().extentsMeasured;
  const cairo_text_extents_t& first = measureTextCached("Measured once", face, 11.0, canvas.cr());
  EXPECT_EQ(textMeasuringCounts().extentsMeasured, before + 1);
  const cairo_text_extents_t& again = measureTextCached("Measured once", face, 11.0, canvas.cr());
  // Equal addresses, not just equal values: both calls refer to one stored entry, so the first
  // reference has to stay valid across later calls.
  EXPECT_EQ(&again, &first);
  EXPECT_EQ(textMeasuringCounts().extentsMeasured, before + 1);
  // Another size is another entry.
  measureTextCached("Measured once", face, 12.0, canvas.cr());
  EXPECT_EQ(textMeasuringCounts().extentsMeasured, before + 2);
}

TEST(TextMeasuring, FirstContextDecidesWhateverTheTransformation) {
  cairo_font_face_t* face = getCairoFontFace(arial());
  Canvas zoomed;
  // The scale is not part of the cache key, so the plain canvas below must get the very extents
  // that were taken under this one.
  cairo_scale(zoomed.cr(), 3.0, 3.0);
  const cairo_text_extents_t& onZoomed = measureTextCached("First one decides", face, 11.0, zoomed.cr());
  const std::size_t after = textMeasuringCounts().extentsMeasured;

  Canvas plain;
  const cairo_text_extents_t& onPlain = measureTextCached("First one decides", face, 11.0, plain.cr());
  EXPECT_EQ(&onPlain, &onZoomed);
  EXPECT_EQ(textMeasuringCounts().extentsMeasured, after);

  // Measuring leaves the measuring context as it was.
  cairo_matrix_t matrix;
  cairo_get_matrix(zoomed.cr(), &matrix);
  EXPECT_DOUBLE_EQ(matrix.xx, 3.0);
  // No face was set on this context here, so finding this one would mean that measuring had left
  // it behind.
  EXPECT_NE(cairo_get_font_face(zoomed.cr()), face);
}

TEST(TextMeasuring, InvalidTextMeasuresAsItsRepairAndKeepsTheContextUsable) {
  Canvas canvas;
  const TextSize invalid = measureTextSize(canvas.cr(), arial(),
                                           "Stra\xDF"
                                           "e \xFF");
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);
  const TextSize repaired = measureTextSize(canvas.cr(), arial(),
                                            base::repairUtf8("Stra\xDF"
                                                             "e \xFF"));
  EXPECT_DOUBLE_EQ(invalid.width, repaired.width);
  EXPECT_DOUBLE_EQ(invalid.height, repaired.height);
  // A context in its error state reports zero extents, so the two equalities above could hold with
  // nothing measured; this rules that out.
  EXPECT_GT(invalid.width, 0.0);
}

TEST(TextMeasuring, WrapTextFillsLinesUpToTheWidth) {
  Canvas canvas;
  cairo_font_face_t* face = getCairoFontFace(arial());
  const double size = 11.0;
  auto extents = [&](const std::string& text) { return measureTextCached(text, face, size, canvas.cr()); };

  struct Case {
    const char* name;
    std::string text;
    double maxWidth;
    std::vector<std::string> lines;
    double totalHeight;
  };
  // The limit is inclusive: a width of exactly " alpha" still takes the word. A word is tried
  // behind the line and a blank, so the second try in the first case is "alpha  beta" with two
  // blanks. A try that is too wide closes the line and adds the height of the rejected try, not of
  // the line itself. A first word that is too wide closes an empty line and is then placed whole
  // on the next one, although it is still too wide.
  const Case cases[] = {
      {"two words that do not fit on one line",
       "alpha beta",
       extents(" alpha").width,
       {"alpha ", "beta "},
       extents("alpha  beta").height + extents("beta ").height},
      {"two words on one line",
       "alpha \t beta",
       extents("alpha  beta").width,
       {"alpha beta"},
       extents("alpha  beta").height},
      {"a first word too wide alone starts after an empty line",
       "alpha",
       extents(" alpha").width - 1.0,
       {"", "alpha "},
       extents(" alpha").height + extents("alpha ").height},
      {"white space only", " \r\n\t ", 100.0, {}, 0.0},
      {"empty", "", 100.0, {}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const WrappedLines wrapped = wrapText(c.text, canvas.cr(), face, c.maxWidth, size);
    EXPECT_EQ(wrapped.lines, c.lines);
    EXPECT_DOUBLE_EQ(wrapped.totalHeight, c.totalHeight);
    // The result reports the width it was given, not that of its longest line.
    EXPECT_DOUBLE_EQ(wrapped.width, c.maxWidth);
  }
}

TEST(TextMeasuring, WrapTextRepairsInvalidText) {
  Canvas canvas;
  cairo_font_face_t* face = getCairoFontFace(arial());
  const WrappedLines wrapped = wrapText("ok \xFF", canvas.cr(), face, 1000.0, 11.0);
  EXPECT_EQ(wrapped.lines, std::vector<std::string>{"ok \xEF\xBF\xBD"});
}

TEST(TextMeasuring, DrawWrappedLinesStacksInkAndRestoresTheContext) {
  Canvas canvas(300, 120);
  cairo_font_face_t* face = getCairoFontFace(arial(12));
  const double size = 16.0;
  WrappedLines wrapped;
  wrapped.lines = {"HHHH ", "HHHH"};
  cairo_set_source_rgb(canvas.cr(), 0, 0, 0);
  cairo_font_face_t* before = cairo_get_font_face(canvas.cr());
  drawWrappedLines(wrapped, 10.0, 20.0, canvas.cr(), face, size);
  EXPECT_EQ(cairo_get_font_face(canvas.cr()), before);
  EXPECT_EQ(cairo_status(canvas.cr()), CAIRO_STATUS_SUCCESS);

  // The first line's ink top lies at y = 20 and each line takes one ink height. With a height of
  // 11.5 the last ink would lie near row 20 + 23 = 43.
  const double height = measureTextCached("HHHH", face, size, canvas.cr()).height;
  const testing::InkSpan rows = testing::inkRows(canvas.surface);
  EXPECT_NEAR(rows.first, 20.0, 1.0);
  EXPECT_NEAR(rows.last, 20.0 + 2 * height, 1.5);
}

}  // namespace
}  // namespace visualization
