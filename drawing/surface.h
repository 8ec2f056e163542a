#pragma once
// Drawing surfaces: a cairo surface plus the one cairo context through which all
// painting of one pass goes, with the surface's size and resolution.
//
// Code that paints makes a surface on the stack, hands it to the stage (or to an
// actor, a decorator, a colour) and lets it go when the paint returns:
//
//   zorbel::image::Surface page(200, 100);           // in-memory, RGB24
//   stage->paint(page);
//   std::uint32_t pixel = page.pixel(10, 20);        // 0x00RRGGBB
//
//   zorbel::SubSurface area(cairo_get_target(cr), 50, 80, 400, 300, 96, 96);
//   stage->paint(area);                              // lands at (50, 80) of the page
//
// Every surface owns one reference to its cairo surface and one to its context
// and releases them in that order reversed: the context first, then the
// surface. A surface either creates its own context on its target, or ADOPTS a
// context that somebody else created (a window toolkit's paint context keeps
// the widget's offset and clip, which a new context on the same target would
// lose); an adopted context gets back the state it was adopted with.
//
// No cairo status is checked while painting: a surface in an error state
// swallows what is drawn on it. Resolutions are never 0: a surface that cannot
// know better reports a sane default.

#include <cairo.h>

#include <cstdint>

namespace zorbel {

class SurfaceBase {
 public:
  virtual ~SurfaceBase();
  SurfaceBase(const SurfaceBase&) = delete;
  SurfaceBase& operator=(const SurfaceBase&) = delete;

  // Dots per inch; always positive and finite.
  virtual double resolutionX() const = 0;
  virtual double resolutionY() const = 0;

  // The context every painting routine draws through; never null (a failed
  // surface has a context in cairo's error state).
  cairo_t* getContext() const { return context; }
  // The target; the stage flushes it after painting.
  cairo_surface_t* getSurface() const { return surface; }
  // The size given at construction, not the target's.
  double getWidth() const { return width; }
  double getHeight() const { return height; }

 protected:
  // Takes over the caller's reference to `target` and creates a context on it.
  // A null target gives a surface in cairo's error state.
  SurfaceBase(cairo_surface_t* target, unsigned surfaceWidth, unsigned surfaceHeight);

  struct AdoptContext {};
  // Shares `existing`: takes a reference of its own to the context and to the
  // context's target, saves the context's state and restores it on destruction.
  // A null context is logged and gives a surface in cairo's error state.
  SurfaceBase(AdoptContext, cairo_t* existing, unsigned surfaceWidth, unsigned surfaceHeight);

 private:
  cairo_surface_t* surface = nullptr;
  cairo_t* context = nullptr;
  double width = 0.0;
  double height = 0.0;
  bool adopted = false;
};

namespace image {

// An in-memory image. The default is the 1 x 1 RGB24 scratch surface on which
// actors measure their text; the sized form is what off-screen painting and
// pixel checks use.
class Surface : public SurfaceBase {
 public:
  Surface();
  // A new image, cleared to transparent black (black in RGB24).
  Surface(unsigned imageWidth, unsigned imageHeight, cairo_format_t format = CAIRO_FORMAT_RGB24);

  // 72 dots per inch, the unit of cairo's user space.
  double resolutionX() const override { return 72.0; }
  double resolutionY() const override { return 72.0; }

  // The 32-bit pixel at (x, y) after flushing pending drawing: 0xAARRGGBB with
  // premultiplied colour in ARGB32, 0x??RRGGBB in RGB24 (the top byte is
  // undefined: mask it). Logs and answers 0 outside the image or for formats
  // that are not 32 bits wide.
  std::uint32_t pixel(unsigned x, unsigned y) const;
};

}  // namespace image

// A rectangle of another cairo surface: drawing at (0, 0) lands at (x, y) of
// the parent. The parent is not owned and must outlive the sub-surface.
class SubSurface : public SurfaceBase {
 public:
  // Sizes are truncated to whole pixels; a negative or NaN size is logged and
  // taken as 0, a resolution that is not positive and finite is logged and
  // taken as 96. A null parent is logged and gives a surface in error state.
  SubSurface(cairo_surface_t* parentSurface, double left, double top, double areaWidth, double areaHeight,
             double requestedDpiX, double requestedDpiY);

  double resolutionX() const override { return dpiX; }
  double resolutionY() const override { return dpiY; }

  double getX() const { return x; }
  double getY() const { return y; }
  // The requested size before truncation.
  double getSubWidth() const { return subWidth; }
  double getSubHeight() const { return subHeight; }
  cairo_surface_t* getParent() const { return parent; }

 private:
  struct Area {
    cairo_surface_t* target = nullptr;
    unsigned width = 0;
    unsigned height = 0;
  };
  static Area makeArea(cairo_surface_t* parent, double x, double y, double width, double height);
  SubSurface(const Area& area, cairo_surface_t* parentSurface, double left, double top, double areaWidth,
             double areaHeight, double requestedDpiX, double requestedDpiY);

  double x;
  double y;
  double subWidth;
  double subHeight;
  double dpiX;
  double dpiY;
  cairo_surface_t* parent;
};

}  // namespace zorbel
