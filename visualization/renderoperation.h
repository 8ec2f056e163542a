#pragma once
// A render operation is one queued mark: it remembers what to draw and draws it
// later, when the visualizer's flush reaches its layer.
//
//   RO_Line line(context.cairo, 0.0, 10.0, 100.0, 10.0, 460, style);
//   line.render(cr);                          // or queue it: visualizer.queue<RO_Line>(...)
//
// Layers: a smaller layer is drawn later, that is on top (endpoints at 118 and
// 120 over bars at 150). Operations never change after construction, so drawing
// one twice gives the same marks.
//
// Operations live by value in the visualizer's per-class pools and are never
// deleted through a base pointer: the destructor is protected and not virtual,
// which keeps every operation free of a second indirection.

#include "layout/linestyle.h"

#include <cairo.h>

namespace visualization {

class RenderOperation {
 public:
  // `context` is the cairo context of the pass that queued the operation: text
  // operations measure on it while they are built. It is not the context drawn
  // on.
  RenderOperation(cairo_t* context, int layer) : context_(context), layer_(layer) {}

  int getLayer() const { return layer_; }
  cairo_t* getContext() const { return context_; }

  // Draws on `cr` with an empty path to start from, and leaves the context's
  // state (clip, transformation, source, path) as it found it.
  void render(cairo_t* cr) const;

 protected:
  ~RenderOperation() = default;
  RenderOperation(const RenderOperation&) = default;
  RenderOperation& operator=(const RenderOperation&) = default;

  // May translate, clip and change the source freely: render restores.
  virtual void draw(cairo_t* cr) const = 0;

 private:
  cairo_t* context_;
  int layer_;
};

// Sets the source to the style's colour, the line width to its width and the
// dash pattern by style, with w the width and offset 0: "solid" none, "dot"
// [w, w], "longdash" [5w, w], "shortdash" [3w, w], "dotdash" [w, w, 3w, w].
// "transparent" and unknown styles leave the dash pattern as it is (the caller
// decides whether to stroke at all).
void applyLineStyle(cairo_t* cr, const schedule::LineStyle& style);

// The offset that puts an outline of odd whole width on pixel centres: 0.5 when
// roundedWidth is odd, else 0.
double oddWidthOffset(long roundedWidth);

}  // namespace visualization
