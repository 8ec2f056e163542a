/*
 * Checks the conversions between wxImage and cairo image surfaces in both directions. Most tests
 * build an image of a few pixels, convert it and compare raw pixel words or colour bytes, so
 * premultiplied alpha, masks, row stride and refused input each show up as exact values.
 */
#include "cairoimage.h"

#include "logcapture.h"

#include <gtest/gtest.h>
#include <wx/image.h>

#include <cairo.h>

#include <cstdint>

namespace {

// Flushing completes pending drawing before the memory is read. The stride counts bytes, so it is
// applied before the cast to 32-bit pixels. Reading whole words keeps the expected values, such as
// 0xFF0A141E for opaque 10, 20, 30, the same on either byte order.
std::uint32_t pixel(cairo_surface_t* surface, int x, int y) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x];
}

// Drops the test's reference to the surface, also when an ASSERT leaves the test early.
struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using OwnedSurface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

TEST(ImageToCairoSurface, PremultipliesAlphaRoundingToNearest) {
  wxImage image(3, 1);
  image.SetAlpha();
  image.SetRGB(0, 0, 200, 100, 50);
  image.SetAlpha(0, 0, 0);
  image.SetRGB(1, 0, 255, 255, 255);
  image.SetAlpha(1, 0, 128);
  image.SetRGB(2, 0, 10, 20, 30);
  image.SetAlpha(2, 0, 255);
  OwnedSurface surface(orvanto::imageToCairoSurface(image));
  ASSERT_TRUE(surface);
  EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(pixel(surface.get(), 0, 0), 0u) << "fully transparent is 0 whatever its colour";
  // White at alpha 128 gives 255 * 128 / 255 = 128, or 0x80, in each colour channel beside the
  // alpha.
  EXPECT_EQ(pixel(surface.get(), 1, 0), 0x80808080u);
  EXPECT_EQ(pixel(surface.get(), 2, 0), 0xFF0A141Eu);
}

TEST(ImageToCairoSurface, AMaskBecomesTransparencyWithoutChangingTheImage) {
  wxImage image(2, 1);
  image.SetRGB(0, 0, 255, 0, 255);
  image.SetRGB(1, 0, 0, 128, 0);
  image.SetMaskColour(255, 0, 255);
  ASSERT_FALSE(image.HasAlpha());
  OwnedSurface surface(orvanto::imageToCairoSurface(image));
  ASSERT_TRUE(surface);
  EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_ARGB32);
  EXPECT_EQ(pixel(surface.get(), 0, 0), 0u);
  EXPECT_EQ(pixel(surface.get(), 1, 0), 0xFF008000u);
  EXPECT_FALSE(image.HasAlpha()) << "the caller's image keeps its mask";
}

TEST(ImageToCairoSurface, AnOpaqueImageMakesAnRgbSurface) {
  wxImage image(1, 2);
  image.SetRGB(0, 1, 1, 2, 3);
  OwnedSurface surface(orvanto::imageToCairoSurface(image));
  ASSERT_TRUE(surface);
  EXPECT_EQ(cairo_image_surface_get_format(surface.get()), CAIRO_FORMAT_RGB24);
  // The top byte of an RGB24 pixel is unused and its value undefined, so it is masked off before
  // comparing.
  EXPECT_EQ(pixel(surface.get(), 0, 1) & 0xFFFFFFu, 0x010203u);
}

TEST(ImageToCairoSurface, ASizeCairoRefusesGivesNullAndOneError) {
  // Cairo limits image surfaces to 32767 pixels a side, so this width is refused while the image
  // itself stays small.
  wxImage image(40000, 1);
  LogCapture log;
  EXPECT_EQ(orvanto::imageToCairoSurface(image), nullptr);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "cairo surface"), 1);
  EXPECT_EQ(orvanto::imageToCairoSurface(wxImage()), nullptr);
}

TEST(CairoSurfaceToImage, KeepsOpaqueColoursAndDarkensTranslucentOnes) {
  wxImage original(2, 2);
  original.SetRGB(0, 0, 12, 34, 56);
  original.SetRGB(1, 0, 255, 255, 255);
  original.SetRGB(0, 1, 0, 0, 0);
  original.SetRGB(1, 1, 250, 128, 3);
  OwnedSurface opaque(orvanto::imageToCairoSurface(original));
  const wxImage back = orvanto::cairoSurfaceToImage(opaque.get());
  ASSERT_TRUE(back.IsOk());
  ASSERT_EQ(back.GetWidth(), 2);
  ASSERT_EQ(back.GetHeight(), 2);
  // Two by two pixels at three bytes each make the 12 bytes compared.
  EXPECT_EQ(memcmp(back.GetData(), original.GetData(), 12), 0);
  EXPECT_FALSE(back.HasAlpha());

  wxImage translucent(1, 1);
  translucent.SetRGB(0, 0, 200, 100, 255);
  translucent.SetAlpha();
  translucent.SetAlpha(0, 0, 128);
  OwnedSurface premultiplied(orvanto::imageToCairoSurface(translucent));
  const wxImage darkened = orvanto::cairoSurfaceToImage(premultiplied.get());
  // The colours come back as stored, not divided by alpha again: 200 * 128 / 255 is 100.4, so 100,
  // and 100 becomes 50 the same way.
  EXPECT_EQ(darkened.GetRed(0, 0), 100);
  EXPECT_EQ(darkened.GetGreen(0, 0), 50);
  EXPECT_EQ(darkened.GetBlue(0, 0), 128);
}

TEST(CairoSurfaceToImage, ReadsRowsByTheSurfaceStride) {
  // Three pixels are 12 bytes; cairo pads the rows of some widths.
  OwnedSurface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 3, 2));
  cairo_t* cr = cairo_create(surface.get());
  // Only the second row is painted. A new surface starts zeroed, so a reader that mixed up the
  // rows would find blue in the first or miss it in the second.
  cairo_rectangle(cr, 0, 1, 3, 1);
  cairo_set_source_rgb(cr, 0, 0, 1);
  cairo_fill(cr);
  cairo_destroy(cr);
  const wxImage image = orvanto::cairoSurfaceToImage(surface.get());
  EXPECT_EQ(image.GetBlue(2, 1), 255);
  EXPECT_EQ(image.GetBlue(2, 0), 0);
  EXPECT_FALSE(orvanto::cairoSurfaceToImage(nullptr).IsOk());
}

}  // namespace
