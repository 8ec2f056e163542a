/*
 * Checks that an image operation paints its surface once, at its natural size, clipped to the
 * given rectangle. One test goes through a visualizer's queue, the other renders the operation
 * directly; both read single pixels on either side of the expected edges.
 */
#include "imageoperation.h"

#include "schedulevisualizer.h"
#include "testcanvas.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace visualization {
namespace {

TEST(RO_Image, ARectangleLargerThanTheSurfaceShowsItOnceAndNothingBeyond) {
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* painter = cairo_create(picture);
  cairo_set_source_rgb(painter, 1, 0, 0);
  cairo_paint(painter);
  // The context used for painting is released once the picture is filled; the surface stays with
  // the test, which destroys it after the last check.
  cairo_destroy(painter);

  testing::Canvas canvas(60, 60);
  // Queueing and rendering an image needs no view, so none is attached.
  ScheduleVisualizer visualizer(nullptr);
  visualizer.queue<RO_Image>(canvas.cr(), picture, 20.0, 15.0, 40.0, 40.0, 200);
  EXPECT_EQ(visualizer.renderOperations(canvas.cr()), 1);

  EXPECT_EQ(canvas.rgb(20, 15), 0xFF0000u);
  // The last pixel of the 10 × 10 picture is at 20 + 9 = 29 and 15 + 9 = 24. The checks that
  // follow step one pixel past it in each direction.
  EXPECT_EQ(canvas.rgb(29, 24), 0xFF0000u);
  EXPECT_EQ(canvas.rgb(30, 24), 0xFFFFFFu) << "no repeat to the right";
  EXPECT_EQ(canvas.rgb(20, 25), 0xFFFFFFu) << "no repeat below";
  // Well inside the 40 × 40 rectangle but off the picture, so neither scaling nor repeating has
  // filled the rest.
  EXPECT_EQ(canvas.rgb(45, 45), 0xFFFFFFu);
  EXPECT_EQ(canvas.rgb(19, 15), 0xFFFFFFu) << "nothing outside the rectangle";
  cairo_surface_destroy(picture);
}

TEST(RO_Image, ASmallerRectangleCutsThePicture) {
  cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 10, 10);
  cairo_t* painter = cairo_create(picture);
  cairo_set_source_rgb(painter, 0, 0, 1);
  cairo_paint(painter);
  cairo_destroy(painter);

  testing::Canvas canvas(40, 40);
  // Narrower than the picture: 4 units from x = 5 cover the columns 5 to 8, so column 9 must stay
  // white although the picture would reach 14.
  RO_Image image(canvas.cr(), picture, 5.0, 5.0, 4.0, 10.0, 200);
  image.render(canvas.cr());
  EXPECT_EQ(canvas.rgb(8, 14), 0x0000FFu);
  EXPECT_EQ(canvas.rgb(9, 14), 0xFFFFFFu);
  cairo_surface_destroy(picture);
}

}  // namespace
}  // namespace visualization
