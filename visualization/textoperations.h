#pragma once
// The four text render operations: a label at a point, a rotated label, lines
// in a clip box, and a text flowed through a row of boxes (the network nodes).
//
//   RO_Text label(context.cairo, "A1000 Design", 130, black, rowFont, x, y);         // y: ink top
//   RO_RotatedText tier(context.cairo, "Week 12", 130, black, font, x, y, 90.0);     // y: baseline
//   RO_ClippedText cell(context.cairo, x, y, w, h, "one\ntwo", 130, 0x100 | 0x800, black, font);
//   RO_RegionsText node(context.cairo, name, std::move(boxes), 130, black, font);
//
// Text is made valid UTF-8 once, here where it enters (U+FFFD for invalid
// bytes), and a drawn text is capped at 4 KiB: cairo stops drawing on a context
// for good once it meets invalid text, and imported names are outside input.
// The operations draw at the font's points × 4/3 rounded half away from zero (8
// points at 11), borrowing the face from the face cache; they measure on the
// drawing context through the extents cache.

#include <cairo.h>

// GCC 12, inlining at -O3, takes boost's relocation of a full inline buffer for
// a read past its end; the copy is bounded by the element count.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
#include <boost/container/small_vector.hpp>
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

#include <functional>
#include <string>
#include <string_view>

#include "layout/colour.h"
#include "layout/font.h"
#include "renderoperation.h"

namespace visualization {

// Called with each line a text operation draws and the pen position cairo moves
// to before showing it.
using TextLineVisitor = std::function<void(std::string_view line, double penX, double baselineY)>;

class RO_Text : public RenderOperation {
 public:
  // Copies the text (repaired and capped) and the colour; x is the pen position
  // and y the top of the text's ink.
  RO_Text(cairo_t* context, std::string_view text, int layer, const schedule::rgb_t& colour,
          const schedule::font_t& font, double x, double y);

  double getX() const { return x_; }
  double getY() const { return y_; }
  const std::string& getText() const { return text_; }
  const schedule::rgb_t& getColour() const { return colour_; }
  cairo_font_face_t* getFontFace() const { return face_; }
  double getFontSize() const { return size_; }

 protected:
  // Moves to ((x + 0.5) truncated, (y + 0.5) truncated − y bearing): whole
  // pixels, the ink's top at y.
  void draw(cairo_t* cr) const override;
  // Face, size and colour onto the context.
  void applyTextStyle(cairo_t* cr) const;

 private:
  double x_;
  double y_;
  std::string text_;
  schedule::rgb_t colour_;
  cairo_font_face_t* face_;
  double size_;
};

class RO_RotatedText : public RO_Text {
 public:
  // (x, y) is the baseline origin, not the ink top; positive angles (degrees)
  // turn clockwise on screen.
  RO_RotatedText(cairo_t* context, std::string_view text, int layer, const schedule::rgb_t& colour,
                 const schedule::font_t& font, double x, double y, double angle);

  double getAngle() const { return angle_; }

 protected:
  void draw(cairo_t* cr) const override;

 private:
  double angle_;
};

// The alignment bits of a clipped text (the toolkit's values; left and top are
// 0, other bits are ignored). Centring wins over right and over bottom.
inline constexpr int kTextAlignCentreHorizontal = 0x100;
inline constexpr int kTextAlignRight = 0x200;
inline constexpr int kTextAlignBottom = 0x400;
inline constexpr int kTextAlignCentreVertical = 0x800;

class RO_ClippedText : public RO_Text {
 public:
  // The box has (x, y) as its top-left; the text is split at every line feed
  // (empty lines count) and whatever does not fit is cut by the clip, with no
  // ellipsis.
  RO_ClippedText(cairo_t* context, double x, double y, double width, double height, std::string_view text, int layer,
                 int alignment, const schedule::rgb_t& colour, const schedule::font_t& font);

  double getWidth() const { return width_; }
  double getHeight() const { return height_; }
  int getAlignment() const { return alignment_; }

  // The lines and their pen positions, measured on `cr` with this text's face
  // and size. The pitch is the tallest ink height + 2; positions are rounded
  // half away from zero.
  void layOutLines(cairo_t* cr, const TextLineVisitor& visit) const;

 protected:
  void draw(cairo_t* cr) const override;

 private:
  double width_;
  double height_;
  int alignment_;
};

// A box a regions text flows through: (x, y) is where the ink's top-left goes.
// The height is carried for the callers and not used.
struct TextRegion {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
using TextRegions = boost::container::small_vector<TextRegion, 2>;

class RO_RegionsText : public RO_Text {
 public:
  // Takes over the regions. The text flows word by word into each region in
  // turn; a word that does not fit moves on to the next region, and in the last
  // one it is cut to its longest whole-character prefix that fits (no
  // ellipsis). Text left after the last region is not drawn.
  RO_RegionsText(cairo_t* context, std::string_view text, TextRegions regions, int layer, const schedule::rgb_t& colour,
                 const schedule::font_t& font);

  const TextRegions& getRegions() const { return regions_; }

  // One line per filled region, measured on `cr`; a region left empty is
  // visited with an empty line, and regions after the text ran out are not.
  void layOutLines(cairo_t* cr, const TextLineVisitor& visit) const;

 protected:
  void draw(cairo_t* cr) const override;

 private:
  TextRegions regions_;
};

}  // namespace visualization
