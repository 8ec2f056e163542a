/*
 * Checks how makeRenderContext works back from a cairo context's transformation and a device size
 * to the area in chart units.
 */
#include "rendercontext.h"

#include "surface.h"

#include <gtest/gtest.h>

namespace visualization {
namespace {

TEST(RenderContext, VisibleAreaIsTheDeviceAreaInChartUnitsRoundedOutward) {
  struct Case {
    const char* name;
    double scale;
    double scrollX;
    double scrollY;
    double x, y, width, height;
  };
  const Case cases[] = {
      {"identity", 1.0, 0.0, 0.0, 0.0, 0.0, 200.0, 100.0},
      {"scrolled", 1.0, 30.0, 12.0, 30.0, 12.0, 200.0, 100.0},
      // 200 / 1.5 = 133.3 and 100 / 1.5 = 66.7: the partial unit is included.
      {"zoomed", 1.5, 0.0, 0.0, 0.0, 0.0, 134.0, 67.0},
      // The scroll offset 10.5 starts inside a unit: floor 10, ceiling 144.
      {"zoomed and scrolled", 1.5, 10.5, 0.0, 10.0, 0.0, 134.0, 67.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::image::Surface surface(200, 100);
    cairo_t* cr = surface.getContext();
    // Cairo applies the transformation added last to a point first, so a chart point is shifted by
    // the scroll and then scaled. The scroll is thus in chart units: with 10.5 at scale 1.5 the
    // right edge is 10.5 + 133.3 = 143.8, which rounds up to 144, and 144 - 10 gives the width
    // 134.
    cairo_scale(cr, c.scale, c.scale);
    cairo_translate(cr, -c.scrollX, -c.scrollY);
    const RenderContext context = makeRenderContext(cr, 200.0, 100.0, 120, 96);
    EXPECT_EQ(context.visibleX, c.x);
    EXPECT_EQ(context.visibleY, c.y);
    EXPECT_EQ(context.visibleWidth, c.width);
    EXPECT_EQ(context.visibleHeight, c.height);
    // A new context paints all that is visible; a caller can set the painted fields to another
    // range afterwards.
    EXPECT_EQ(context.paintedX, context.visibleX);
    EXPECT_EQ(context.paintedY, context.visibleY);
    EXPECT_EQ(context.paintedWidth, context.visibleWidth);
    EXPECT_EQ(context.paintedHeight, context.visibleHeight);
    EXPECT_EQ(context.cairo, cr);
    EXPECT_EQ(context.dpiX, 120);
    EXPECT_EQ(context.dpiY, 96);
  }
}

}  // namespace
}  // namespace visualization
