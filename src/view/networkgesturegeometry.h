#pragma once
// The arithmetic of the network gestures, apart from any window: which
// network line a pointer or a dragged box stands on, and the rectangle an
// image resized by one of its corners takes. Lines are centred at line × h,
// h being the network line height (at least 1).
//
//   const std::int32_t line = dropLine(loose->y, h);          // a dragged box's new line
//   auto resized = resizeImageRect(rect, corner, px, py, 40, 30);

#include "timebase.h"

#include <cstdint>
#include <optional>

namespace orvanto {

// The line of a dragged box whose top edge is at y: (y + h/2) / h rounded
// with halves away from zero, at least 1. So a box dragged up needs more than
// half a line to leave its line, down exactly half.
std::int32_t dropLine(double y, double h);
// The line under a press at y for something new: y / h rounded, at least 1.
std::int32_t pressLine(double y, double h);
// The line a moving text or image takes at y: y / h rounded, not raised.
std::int32_t lineAt(double y, double h);

struct ImageRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  friend bool operator==(const ImageRect&, const ImageRect&) = default;
};

struct ResizedImage {
  ImageRect rect;
  double scale = 1.0;
};

// The smallest box, in chart units, an image is resized over.
inline constexpr double kMinimumImageBox = 3.0;

// An image at `rect` resized by `corner` (0 top left, 1 top right, 2 bottom
// left, 3 bottom right) dragged to (px, py): the opposite corner stays; the
// box from it to the pointer, kept on the grabbed side and at least 3 units
// wide and high, gives the scale that fits the picture of pixelWidth ×
// pixelHeight into it whole, so its aspect ratio is kept. None for a picture
// without pixels (a malformed file) or an unknown corner.
std::optional<ResizedImage> resizeImageRect(const ImageRect& rect, int corner, double px, double py, double pixelWidth,
                                            double pixelHeight);

// A new activity drawn as a stroke from `anchor`: the date the pointer is
// at, except that a stroke tied to an activity never crosses its anchor
// (after the source: no earlier; before it: no later).
schedule::Instant strokeDate(const schedule::Instant& pointer, const schedule::Instant& anchor, bool related,
                             bool afterSource);

// What a stroke released over a box's tie handle makes of that box.
enum class StrokeTarget { None, Predecessor, Successor };
// On the finish handle (part 3) at a date before the anchor the box will
// precede the new activity; on the start handle (part 2) at a date after it,
// follow it; anything else ties nothing.
StrokeTarget strokeTargetOf(int part, const schedule::Instant& pointer, const schedule::Instant& anchor);

}  // namespace orvanto
