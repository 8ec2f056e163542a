/*
 * Holds the pure calculations behind the network gestures: line numbers from heights, the resized
 * image rectangle, and the date and tie of a drawn stroke. The functions keep no state, and the
 * three line functions share one guarded rounding.
 */
#include "view/networkgesturegeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanto {

namespace {

// std::lround of a value beyond long, or of a NaN, is undefined; far lines
// are held at the ends of the line numbers.
std::int32_t roundedLine(double value) {
  constexpr double kLimit = std::numeric_limits<std::int32_t>::max() / 2;
  // Tested first because std::clamp hands a NaN through unchanged.
  if (std::isnan(value)) return 1;
  return static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

}  // namespace

std::int32_t dropLine(double y, double h) { return std::max(1, roundedLine((y + h / 2.0) / h)); }

std::int32_t pressLine(double y, double h) { return std::max(1, roundedLine(y / h)); }

std::int32_t lineAt(double y, double h) { return roundedLine(y / h); }

std::optional<ResizedImage> resizeImageRect(const ImageRect& rect, int corner, double px, double py, double pixelWidth,
                                            double pixelHeight) {
  if (!(pixelWidth > 0.0) || !(pixelHeight > 0.0) || corner < 0 || corner > 3) return std::nullopt;
  const bool grabbedLeft = corner == 0 || corner == 2;
  const bool grabbedTop = corner == 0 || corner == 1;
  const double fixedX = grabbedLeft ? rect.x + rect.width : rect.x;
  const double fixedY = grabbedTop ? rect.y + rect.height : rect.y;
  const double boxWidth = std::max(kMinimumImageBox, grabbedLeft ? fixedX - px : px - fixedX);
  const double boxHeight = std::max(kMinimumImageBox, grabbedTop ? fixedY - py : py - fixedY);
  ResizedImage resized;
  // The tighter side decides: a 40 × 30 picture in an 80 × 45 box gets min(1.5, 2) = 1.5, so 60 ×
  // 45.
  resized.scale = std::min(boxHeight / pixelHeight, boxWidth / pixelWidth);
  resized.rect.width = pixelWidth * resized.scale;
  resized.rect.height = pixelHeight * resized.scale;
  resized.rect.x = grabbedLeft ? fixedX - resized.rect.width : fixedX;
  resized.rect.y = grabbedTop ? fixedY - resized.rect.height : fixedY;
  return resized;
}

schedule::Instant strokeDate(const schedule::Instant& pointer, const schedule::Instant& anchor, bool related,
                             bool afterSource) {
  if (!related) return pointer;
  if (afterSource) return pointer < anchor ? anchor : pointer;
  return pointer > anchor ? anchor : pointer;
}

// The part numbers must agree with those the boxes report. A date equal to the anchor ties
// nothing.
StrokeTarget strokeTargetOf(int part, const schedule::Instant& pointer, const schedule::Instant& anchor) {
  constexpr int kStartTie = 2;
  constexpr int kFinishTie = 3;
  if (part == kFinishTie && pointer < anchor) return StrokeTarget::Predecessor;
  if (part == kStartTie && pointer > anchor) return StrokeTarget::Successor;
  return StrokeTarget::None;
}

}  // namespace orvanto
