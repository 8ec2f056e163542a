// Run: cmake --build <build> --target barchartrow_picture, then barchartrow_picture rows.png
//
// Writes the bar chart rows fixture with every look (barchartfixture.h,
// showEveryLook) as a PNG at three times its size, for a person to judge the
// bevels, rims, texts and highlight that the tests only measure.

#include "barchartfixture.h"
#include "surface.h"

#include <cairo.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <picture.png>\n", argv[0]);
    return 2;
  }
  visualization::testing::BarChartFixture fixture;
  visualization::testing::showEveryLook(fixture);

  constexpr double kScale = 3.0;
  zorbel::image::Surface surface(static_cast<unsigned>(kScale * fixture.context.paintedWidth),
                                 static_cast<unsigned>(kScale * fixture.context.paintedHeight), CAIRO_FORMAT_ARGB32);
  cairo_t* cr = surface.getContext();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_scale(cr, kScale, kScale);
  fixture.context.cairo = cr;
  fixture.drawRows();
  fixture.visualizer.renderOperations(cr);
  if (cairo_surface_write_to_png(cairo_get_target(cr), argv[1]) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "could not write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
