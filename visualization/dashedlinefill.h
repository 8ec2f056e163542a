#pragma once
// A dashed line along a row or column of whole pixels, filled with a repeating
// tile of its dashes instead of stroked dash by dash: cairo's stroker builds
// every dash of a long line as its own box, which costs a chart paint hundreds
// of dashes per relationship line; the fill is one composite.
//
//   applyLineStyle(cr, style);                                  // width and dashes
//   if (!fillDashedLine(cr, ax, ay, bx, by, style.color)) { ...stroke it... }
//
// The fill covers exactly the pixels the stroke would, wherever every dash edge
// falls on a whole device pixel and each pixel is then either wholly covered or
// untouched: an opaque colour, a whole line width, whole dash lengths and
// offset, butt caps, the OVER operator and a device transformation that only
// shifts by whole pixels, on an image surface. Anything else is left to the
// stroke. On an ARGB32 image clipped to whole-pixel rectangles the dashes are
// written into the image's pixels, row by row across all the lines given at
// once.

#include "layout/linestyle.h"

#include <cairo.h>

#include <span>

namespace visualization {

// Fills the line from (ax, ay) to (bx, by), in user units with the odd-width
// offset applied, with the context's line width and dash pattern, in
// `colour`; false, drawing nothing, when the fill would not give the stroke's
// pixels (see above), or the line is neither vertical nor horizontal or has no
// length. On true leaves the context's transformation, source and path
// changed: the caller restores its state; on false the transformation is as
// it was, for the stroke that follows.
bool fillDashedLine(cairo_t* cr, double ax, double ay, double bx, double by, const schedule::rgb_t& colour);

struct DashedLineEnds {
  double ax;
  double ay;
  double bx;
  double by;
};
// Fills all the lines as fillDashedLine fills each; false, drawing nothing and
// leaving the transformation as it was, unless every one can be filled and
// the pixels written directly.
bool fillDashedLines(cairo_t* cr, std::span<const DashedLineEnds> lines, const schedule::rgb_t& colour);
// The same for solid lines, drawn without dashes: cairo strokes a long one
// through its whole compositing pipeline, which costs a chart paint more than
// the pixels of its lines. Only the direct write is used; false, drawing
// nothing, where it cannot be.
bool fillSolidLines(cairo_t* cr, std::span<const DashedLineEnds> lines, const schedule::rgb_t& colour);

}  // namespace visualization
