/*
 * Draws labels, rotated labels, boxed lines and text flowed through regions with cairo. The base
 * constructor fixes the repaired text, the face and the rounded size, and each draw puts that
 * style on the context before showing anything. The boxed and flowed texts compute their positions
 * in layOutLines, which hands every line to a visitor; drawing is one such visitor, so other
 * callers can read the same positions without painting. Measuring uses the face and size that
 * drawing uses, so the positions match the ink.
 */
#include "textoperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "textmeasuring.h"
#include "textutf8.h"
#include "utf8.h"

namespace visualization {
namespace {

// Differs from std::round below zero: -2.7 becomes -2 here and -3 there, while 2.5 gives 3 in
// both.
double truncatedHalfUp(double v) { return std::trunc(v + 0.5); }

// Also counts vertical tab and form feed, which WordReader treats as parts of a word.
bool isWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isBlank(std::string_view text) { return std::all_of(text.begin(), text.end(), isWhiteSpace); }

// Visits at least one line, even for an empty text, and a final line feed adds an empty line:
// "a\n" gives "a" and "".
template <typename Visit>
void forEachLineOf(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      visit(text.substr(start));
      return;
    }
    visit(text.substr(start, end - start));
    start = end + 1;
  }
}

template <typename Operation>
void showLaidOutLines(const Operation& operation, cairo_t* cr) {
  std::string shown;  // cairo wants each line on its own, NUL-terminated
  operation.layOutLines(cr, [cr, &shown](std::string_view line, double pen, double baseline) {
    shown.assign(line);
    cairo_move_to(cr, pen, baseline);
    cairo_show_text(cr, shown.c_str());
  });
}

}  // namespace

RO_Text::RO_Text(cairo_t* context, std::string_view text, int layer, const schedule::rgb_t& colour,
                 const schedule::font_t& font, double x, double y)
    : RenderOperation(context, layer),
      x_(x),
      y_(y),
      text_(drawableText(text)),
      colour_(colour),
      face_(getCairoFontFace(font)),
      size_(drawingFontSize(font)) {}

// Nothing in these operations restores the context, so the style, and a rotation or clip set by a
// draw, remain after it returns.
void RO_Text::applyTextStyle(cairo_t* cr) const {
  cairo_set_font_face(cr, face_);
  cairo_set_font_size(cr, size_);
  cairo_set_source_rgba(cr, colour_.red, colour_.green, colour_.blue, colour_.alpha);
}

void RO_Text::draw(cairo_t* cr) const {
  applyTextStyle(cr);
  const cairo_text_extents_t& extents = measureTextCached(text_, face_, size_, cr);
  cairo_move_to(cr, truncatedHalfUp(x_), truncatedHalfUp(y_) - extents.y_bearing);
  cairo_show_text(cr, text_.c_str());
}

RO_RotatedText::RO_RotatedText(cairo_t* context, std::string_view text, int layer, const schedule::rgb_t& colour,
                               const schedule::font_t& font, double x, double y, double angle)
    : RO_Text(context, text, layer, colour, font, x, y), angle_(angle) {}

void RO_RotatedText::draw(cairo_t* cr) const {
  applyTextStyle(cr);
  // The move must come before the rotation: cairo fixes the point under the current
  // transformation, so after rotating, the same coordinates would land elsewhere.
  cairo_move_to(cr, std::round(getX()), std::round(getY()));
  cairo_rotate(cr, angle_ * std::numbers::pi / 180.0);
  cairo_show_text(cr, getText().c_str());
}

RO_ClippedText::RO_ClippedText(cairo_t* context, double x, double y, double width, double height, std::string_view text,
                               int layer, int alignment, const schedule::rgb_t& colour, const schedule::font_t& font)
    : RO_Text(context, text, layer, colour, font, x, y), width_(width), height_(height), alignment_(alignment) {}

// Runs over the lines twice, because the pitch and the height of the block must be known before
// the first line can be placed.
void RO_ClippedText::layOutLines(cairo_t* cr, const TextLineVisitor& visit) const {
  const double x = getX();
  const double y = getY();
  double tallest = 0.0;
  int count = 0;
  forEachLineOf(getText(), [&](std::string_view line) {
    tallest = std::max(tallest, measureTextCached(line, getFontFace(), getFontSize(), cr).height);
    ++count;
  });
  const double pitch = tallest + 2.0;
  // This is the lower edge of the first line's slot. In a box at y 0 and 40 high, two lines with
  // ink 8 high have a pitch of 10, so the edge is 10 at the top, 20 when centred and 30 at the
  // bottom. With a bearing of -8 the first baselines are 8, 18 and 28.
  double top = y + pitch;
  if (alignment_ & kTextAlignCentreVertical) {
    top = y + height_ / 2.0 - count * pitch / 2.0 + pitch;
  } else if (alignment_ & kTextAlignBottom) {
    top = y + height_ - count * pitch + pitch;
  }
  int index = 0;
  forEachLineOf(getText(), [&](std::string_view line) {
    const cairo_text_extents_t& extents = measureTextCached(line, getFontFace(), getFontSize(), cr);
    const double baseline = std::round(top + index * pitch - 1.0 - (extents.y_bearing + pitch) / 2.0);
    double pen = std::round(x);
    if (alignment_ & kTextAlignCentreHorizontal) {
      pen = std::round(x + width_ / 2.0 - extents.width / 2.0 + extents.x_bearing);
    } else if (alignment_ & kTextAlignRight) {
      // Uses the advance, not the ink width, so trailing spaces push the ink left: an advance of
      // 30 in a box from 10 to 110 starts at 80.
      pen = std::round(x + width_ - extents.x_advance);
    }
    visit(line, pen, baseline);
    ++index;
  });
}

void RO_ClippedText::draw(cairo_t* cr) const {
  applyTextStyle(cr);
  cairo_rectangle(cr, getX(), getY(), width_, height_);
  // cairo_clip also clears the path, so the rectangle does not become part of later drawing.
  cairo_clip(cr);
  showLaidOutLines(*this, cr);
}

// The base position is a placeholder zero; the regions alone decide where lines go.
RO_RegionsText::RO_RegionsText(cairo_t* context, std::string_view text, TextRegions regions, int layer,
                               const schedule::rgb_t& colour, const schedule::font_t& font)
    : RO_Text(context, text, layer, colour, font, 0.0, 0.0), regions_(std::move(regions)) {}

void RO_RegionsText::layOutLines(cairo_t* cr, const TextLineVisitor& visit) const {
  auto measure = [&](const std::string& text) -> const cairo_text_extents_t& {
    return measureTextCached(text, getFontFace(), getFontSize(), cr);
  };
  std::string remaining = getText();
  std::string line;
  std::string candidate;
  for (std::size_t r = 0; r < regions_.size(); ++r) {
    const TextRegion& region = regions_[r];
    const bool lastRegion = r + 1 == regions_.size();
    line.clear();
    // Collected apart from remaining, because the reader and its words are views into that string
    // until the line has been settled.
    std::string next;
    bool moved = false;
    WordReader words(remaining);
    for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
      candidate.assign(line).append(" ").append(word);
      if (measure(candidate).width <= region.width) {
        line.append(word).append(" ");
        continue;
      }
      // With characters 6 wide and two regions of 30, "ab cdefg hi" puts "ab " in the first region
      // and moves "cdefg" on. In the last region the space and "cdefg" measure 36, so the word is
      // cut to "cde", and "hi" is dropped.
      if (!lastRegion) {
        next.assign(word).append(" ").append(words.rest());
        moved = true;
        break;
      }
      // Cut between characters only: a cut inside one would be invalid text.
      for (std::size_t end = base::previousCodePointStart(word, word.size()); end > 0;
           end = base::previousCodePointStart(word, end)) {
        candidate.assign(line).append(" ").append(word.substr(0, end));
        if (region.width > measure(candidate).width) {
          line.append(word.substr(0, end));
          break;
        }
      }
      // Ends the last region even when no prefix fitted; the line then keeps the words it already
      // had.
      break;
    }
    if (!moved) next.assign(words.rest());
    visit(line, region.x, region.y - measure(line).y_bearing);
    remaining = std::move(next);
    // Checked after the visit, so a blank text still visits its first region once, with an empty
    // line.
    if (isBlank(remaining)) return;
  }
}

// Sets no clip: the measuring limits the width, and the region's height is not enforced.
void RO_RegionsText::draw(cairo_t* cr) const {
  applyTextStyle(cr);
  showLaidOutLines(*this, cr);
}

}  // namespace visualization
