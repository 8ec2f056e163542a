/*
 * Builds the pairs of cairo surface and context that painting goes through, either with a new
 * context on a target or by sharing a context that already exists. The two base constructors and
 * the destructor are the ends of the reference counting: whatever a constructor took is given back
 * in one place. For sub-surfaces, sizes and resolutions first pass through small helpers that swap
 * unusable values for logged defaults, and only then is the base built from the result. Image
 * pixels are read directly from cairo's memory after a flush.
 */
#include "surface.h"

#include <glog/logging.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace zorbel {

namespace {

// cairo's own "nil" objects: drawing on them does nothing and destroying them is
// harmless, which is what a surface that could not be made should do.
cairo_surface_t* surfaceInError() { return cairo_image_surface_create(CAIRO_FORMAT_INVALID, 0, 0); }

// Truncation to whole pixels that stays defined for sizes no unsigned can hold.
unsigned wholePixels(double size, const char* what) {
  // The negated test also catches NaN, for which every comparison is false; written as size < 0 it
  // would let NaN through to the cast.
  if (!(size >= 0.0)) {
    LOG(ERROR) << "Sub-surface " << what << " " << size << " is not a size; using 0";
    return 0;
  }
  // Infinity ends here too. Casting a double that unsigned cannot hold is undefined behaviour, so
  // both bounds are checked before the cast; 99.9 passes both and becomes 99.
  if (size >= static_cast<double>(std::numeric_limits<unsigned>::max())) {
    LOG(ERROR) << "Sub-surface " << what << " " << size << " is too large; using the largest size";
    return std::numeric_limits<unsigned>::max();
  }
  return static_cast<unsigned>(size);
}

// Callers divide by resolutions to scale; a zero or NaN one would spread
// infinities through every layout.
double usableResolution(double dpi, const char* what) {
  if (std::isfinite(dpi) && dpi > 0.0) return dpi;
  LOG(ERROR) << "Sub-surface " << what << " resolution " << dpi << " is not usable; using 96";
  return 96.0;
}

}  // namespace

// cairo_create takes a reference of its own to the target, so the caller's reference can stay with
// the surface member and the destructor releases both.
SurfaceBase::SurfaceBase(cairo_surface_t* target, unsigned surfaceWidth, unsigned surfaceHeight)
    : surface(target),
      context(cairo_create(target)),
      width(static_cast<double>(surfaceWidth)),
      height(static_cast<double>(surfaceHeight)) {}

SurfaceBase::SurfaceBase(AdoptContext, cairo_t* existing, unsigned surfaceWidth, unsigned surfaceHeight)
    : width(static_cast<double>(surfaceWidth)),
      height(static_cast<double>(surfaceHeight)),
      adopted(existing != nullptr) {
  // The early return skips cairo_save; adopted is already false here, so the destructor skips the
  // matching restore.
  if (existing == nullptr) {
    LOG(ERROR) << "Cannot paint on a null cairo context";
    surface = surfaceInError();
    context = cairo_create(surface);
    return;
  }
  context = cairo_reference(existing);
  // cairo_get_target only lends its pointer. Without this extra reference the destructor would
  // release one that belongs to the context.
  surface = cairo_surface_reference(cairo_get_target(existing));
  cairo_save(context);
}

SurfaceBase::~SurfaceBase() {
  // This has to precede cairo_destroy, which may drop the last reference to the context. It pops a
  // single saved state, so painters must balance their own saves for the adopted state to come
  // back.
  if (adopted) cairo_restore(context);
  cairo_destroy(context);
  cairo_surface_destroy(surface);
}

namespace image {

Surface::Surface() : SurfaceBase(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1), 1, 1) {}

// The clamp keeps a large unsigned from turning negative as an int: 3000000000 is passed to cairo
// as 2147483647. The size the surface reports is still the one asked for.
Surface::Surface(unsigned imageWidth, unsigned imageHeight, cairo_format_t format)
    : SurfaceBase(cairo_image_surface_create(format, static_cast<int>(std::min<unsigned>(imageWidth, INT32_MAX)),
                                             static_cast<int>(std::min<unsigned>(imageHeight, INT32_MAX))),
                  imageWidth, imageHeight) {}

std::uint32_t Surface::pixel(unsigned x, unsigned y) const {
  cairo_surface_t* target = getSurface();
  // Drawing may still be pending in cairo; the flush brings it into memory before the data is
  // read.
  cairo_surface_flush(target);
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) {
    LOG(ERROR) << "Pixels are read from 32-bit images only";
    return 0;
  }
  const unsigned char* data = cairo_image_surface_get_data(target);
  const int imageWidth = cairo_image_surface_get_width(target);
  const int imageHeight = cairo_image_surface_get_height(target);
  if (data == nullptr || x >= static_cast<unsigned>(imageWidth) || y >= static_cast<unsigned>(imageHeight)) {
    LOG(ERROR) << "Pixel (" << x << ", " << y << ") is outside the " << imageWidth << " x " << imageHeight << " image";
    return 0;
  }
  std::uint32_t value;
  // Rows are stride bytes apart, which can be more than width * 4: with a stride of 40, pixel (2,
  // 3) starts at byte 3 * 40 + 2 * 4 = 128. Copying the bytes avoids reading the buffer through a
  // pointer of another type.
  std::memcpy(&value, data + static_cast<std::size_t>(y) * cairo_image_surface_get_stride(target) + x * 4u,
              sizeof value);
  return value;
}

}  // namespace image

SubSurface::Area SubSurface::makeArea(cairo_surface_t* parent, double x, double y, double width, double height) {
  Area area;
  area.width = wholePixels(width, "width");
  area.height = wholePixels(height, "height");
  // The pixel size is already filled in, so a sub-surface of a null parent still reports the size
  // that was asked for.
  if (parent == nullptr) {
    LOG(ERROR) << "Cannot make a sub-surface of a null surface";
    area.target = surfaceInError();
    return area;
  }
  // cairo gets the unrounded rectangle (it rounds its extents itself); only an
  // invalid size is replaced.
  const double cairoWidth = width >= 0.0 ? width : 0.0;
  const double cairoHeight = height >= 0.0 ? height : 0.0;
  area.target = cairo_surface_create_for_rectangle(parent, x, y, cairoWidth, cairoHeight);
  return area;
}

// Delegates so that makeArea runs once, before the base is built, and supplies both the target and
// its whole-pixel size.
SubSurface::SubSurface(cairo_surface_t* parentSurface, double left, double top, double areaWidth, double areaHeight,
                       double requestedDpiX, double requestedDpiY)
    : SubSurface(makeArea(parentSurface, left, top, areaWidth, areaHeight), parentSurface, left, top, areaWidth,
                 areaHeight, requestedDpiX, requestedDpiY) {}

// The reference held in area.target passes to the base here; Area itself releases nothing. The
// requested size is stored raw: a NaN width gives getWidth() 0 and getSubWidth() NaN.
SubSurface::SubSurface(const Area& area, cairo_surface_t* parentSurface, double left, double top, double areaWidth,
                       double areaHeight, double requestedDpiX, double requestedDpiY)
    : SurfaceBase(area.target, area.width, area.height),
      x(left),
      y(top),
      subWidth(areaWidth),
      subHeight(areaHeight),
      dpiX(usableResolution(requestedDpiX, "horizontal")),
      dpiY(usableResolution(requestedDpiY, "vertical")),
      parent(parentSurface) {}

}  // namespace zorbel
