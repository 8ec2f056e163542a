/*
 * Checks the colour value from construction through lightening and darkening to its use as a cairo
 * source. The arithmetic tests look at the channels alone, while the last one paints two pixels
 * through a surface's context and reads them back.
 */
#include "color.h"

#include "surface.h"

#include <gtest/gtest.h>

#include <cstdint>

TEST(Color, ThreeComponentsMakeAnOpaqueColour) {
  const zorbel::Color c(0.2, 0.4, 0.6);
  EXPECT_EQ(c.red, 0.2);
  EXPECT_EQ(c.green, 0.4);
  EXPECT_EQ(c.blue, 0.6);
  EXPECT_EQ(c.alpha, 1.0);
}

TEST(Color, LighterAndDarkerCapEachChannelAndKeepAlpha) {
  struct Case {
    const char* name;
    zorbel::Color result;
    zorbel::Color expected;
  };
  // The step is applied to red, green and blue: 0.98 + 0.05 stops at 1 and 0.02 - 0.05 stops at 0.
  // lighter bounds just the top and darker just the bottom, so 0.1 - 0.2 stays below zero.
  const Case cases[] = {
      {"lighter caps at exactly 1", zorbel::Color(0.98, 0.5, 1.0, 0.3).lighter(0.05), {1.0, 0.55, 1.0, 0.3}},
      {"darker floors at exactly 0", zorbel::Color(0.02, 0.5, 0.0, 1.0).darker(0.05), {0.0, 0.45, 0.0, 1.0}},
      {"lighter by 0 is the same colour", zorbel::Color(0.1, 1.0, 0.7, 0.5).lighter(0), {0.1, 1.0, 0.7, 0.5}},
      {"negative lighter has no lower bound", zorbel::Color(0.1, 0.5, 0.9).lighter(-0.2), {0.1 - 0.2, 0.3, 0.7}},
      {"negative darker has no upper bound", zorbel::Color(0.9, 0.5, 0.1).darker(-0.2), {0.9 + 0.2, 0.7, 0.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DOUBLE_EQ(c.result.red, c.expected.red);
    EXPECT_DOUBLE_EQ(c.result.green, c.expected.green);
    EXPECT_DOUBLE_EQ(c.result.blue, c.expected.blue);
    EXPECT_EQ(c.result.alpha, c.expected.alpha);
  }
  // Capped channels are exact, not merely close.
  EXPECT_EQ(zorbel::Color(0.98, 0.5, 1.0).lighter(0.05).red, 1.0);
  EXPECT_EQ(zorbel::Color(0.02, 0.5, 0.0).darker(0.05).red, 0.0);
}

TEST(Color, SetAsSourcePaintsWithAlphaAndCairoClampsTheRest) {
  zorbel::image::Surface page(2, 1, CAIRO_FORMAT_ARGB32);
  cairo_t* cr = page.getContext();
  cairo_set_line_width(cr, 7.0);
  zorbel::Color(1.0, 0.0, 0.0, 0.5).setAsSource(page);
  EXPECT_EQ(cairo_get_line_width(cr), 7.0);  // nothing but the source changes
  cairo_rectangle(cr, 0, 0, 1, 1);
  cairo_fill(cr);
  zorbel::Color(2.0, -1.0, 0.0).setAsSource(page);
  cairo_rectangle(cr, 1, 0, 1, 1);
  cairo_fill(cr);

  // Half-transparent red has alpha 0.5 * 255 = 127.5, and its red is stored multiplied by that
  // alpha, also 127.5, so rounding to either 127 or 128 has to pass.
  const std::uint32_t half = page.pixel(0, 0);
  EXPECT_NEAR(static_cast<int>(half >> 24), 128, 1);           // alpha
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 128, 1);  // premultiplied red
  EXPECT_EQ(half & 0xFFFF, 0u);
  EXPECT_EQ(page.pixel(1, 0), 0xFFFF0000u);
}
