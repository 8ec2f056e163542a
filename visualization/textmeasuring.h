#pragma once
// Text measuring for the chart: layout and painting measure every table cell,
// bar label and box on every paint, so faces and extents are remembered for the
// life of the program. cairo's toy text interface does the work.
//
//   auto [width, height] = measureTextSize(cr, layoutFont, "Design review");
//   WrappedLines body = wrapText(message, cr, getCairoFontFace(font), 350.0, 11.0);
//   drawWrappedLines(body, 20.0, 40.0, cr, getCairoFontFace(font), 11.0);
//
// Font sizes on the chart are points × 4/3 device units. Measuring uses that
// size as it is (8 points measure at 10.666…); the text operations round it half
// away from zero (8 points draw at 11).
//
// Both caches are process-wide and unsynchronised: all measuring and drawing
// runs on the GUI thread, printing included.

#include <cairo.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "layout/font.h"

namespace visualization {

// Device units per point on the chart.
inline constexpr double kChartUnitsPerPoint = 1.3333333333333333;

// points × 4/3, unrounded: the size text is measured at.
double measuringFontSize(const schedule::font_t& font);
// points × 4/3 rounded half away from zero: the size the text operations draw at.
double drawingFontSize(const schedule::font_t& font);

// The cached face of the font, created on first use. All six fields are the key,
// so fonts differing only in family or underline get entries of their own even
// though cairo makes the same face of them. Slant: style 1 italic, 2 oblique,
// else normal; weight: 1 and 2 bold, else normal. The caller borrows the face
// and must not destroy it. A face name that is not UTF-8 is repaired first, as
// cairo refuses such a name with a face in error that would poison the context.
cairo_font_face_t* getCairoFontFace(const schedule::font_t& font);

// The extents of the text in that face and size, measured once per (face, size,
// text) and remembered; the returned reference stays valid for the program's
// life. The context measures on a miss only and is left as it was found; its
// transformation is not part of the key, so the first context to measure a text
// decides its extents for every later caller, on screen and on paper alike.
// Text that is not UTF-8 is measured as its repaired form, under its own bytes.
const cairo_text_extents_t& measureTextCached(std::string_view text, cairo_font_face_t* face, double size,
                                              cairo_t* context);

struct TextSize {
  double width = 0.0;
  double height = 0.0;
};

// Ink width and height of the text in the font at its measuring size.
TextSize measureTextSize(cairo_t* context, const schedule::font_t& font, std::string_view text);

// Counts for tests and benchmarks: distinct fonts in the face cache, and the
// cairo measurements the extents cache has made since the program started.
struct TextMeasuringCounts {
  std::size_t fontFaces = 0;
  std::size_t extentsMeasured = 0;
};
TextMeasuringCounts textMeasuringCounts();

// A word-wrapped text: the lines, the maximum width that was asked for (not the
// widest line) and the sum of the heights the wrapping measured.
struct WrappedLines {
  std::vector<std::string> lines;
  double width = 0.0;
  double totalHeight = 0.0;
};

// The words of the text (runs of space, tab, carriage return and line feed
// separate them) are laid on lines no wider than maxWidth. Each width test
// measures line + " " + word, where the line already ends in a space; a word
// too wide on its own still gets a line (after an empty one when it is the
// first word). Lines keep a trailing space except the last. A text of white
// space only gives no lines and height 0. Invalid UTF-8 is repaired first.
WrappedLines wrapText(std::string_view text, cairo_t* context, cairo_font_face_t* face, double maxWidth,
                      double fontSize);

// Draws the lines one under the other, each line's ink top at originY plus the
// ink heights of the lines before it, in the context's current source colour.
// The context is left as it was found.
void drawWrappedLines(const WrappedLines& lines, double originX, double originY, cairo_t* context,
                      cairo_font_face_t* face, double fontSize);

// The words of a text for wrapping and for flowing through regions, in order:
// runs of space, tab, carriage return and line feed separate them, and no word
// is empty. The reader views the text; it must outlive the reader.
class WordReader {
 public:
  explicit WordReader(std::string_view text) : text_(text) {}
  // The next word, or an empty view when the words have run out.
  std::string_view next();
  // What is left after the last word returned.
  std::string_view rest() const { return text_.substr(position_); }
  // True when no word is left: the rest is empty or separators only.
  bool atEnd() const;

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace visualization
