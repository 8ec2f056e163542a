/*
 * Copies pixels between the toolkit's packed byte triples with a separate alpha plane and cairo's
 * 32-bit words, one pixel at a time. Both directions flush the surface before touching its memory
 * and step from row to row by cairo's stride. The way in multiplies colours by alpha where there
 * is any; the way out takes the three colour bytes as they are. Failures come back as null or as
 * an invalid image, never as an exception of their own.
 */
#include "cairoimage.h"

#include <cairo.h>
#include <glog/logging.h>
#include <wx/image.h>

#include <cstdint>
#include <cstdlib>

namespace orvanto {
namespace {

// Adding 127 rounds to the nearest value: channel 200 at alpha 128 gives 25727 / 255 = 100. The
// result cannot exceed alpha, as cairo requires of premultiplied colours: channel 255 gives alpha
// itself.
std::uint32_t premultiplied(unsigned channel, unsigned alpha) { return (channel * alpha + 127) / 255; }

}  // namespace

cairo_surface_t* imageToCairoSurface(const wxImage& source) {
  if (!source.IsOk()) {
    LOG(ERROR) << "Cannot make a cairo surface of an invalid image";
    return nullptr;
  }
  // Copying a wxImage only shares its reference-counted pixels, so an image without a mask is read
  // in place at no cost.
  wxImage image = source;
  if (image.HasMask()) {
    // A deep copy: turning the mask into alpha must not change the caller's image.
    image = source.Copy();
    image.InitAlpha();
  }
  const int width = image.GetWidth();
  const int height = image.GetHeight();
  const unsigned char* alpha = image.GetAlpha();
  cairo_surface_t* surface =
      cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
  // On failure cairo returns a surface in an error state, not null, so the status is what has to
  // be tested.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    LOG(ERROR) << "Cannot make a " << width << " x " << height
               << " cairo surface of an image: " << cairo_status_to_string(cairo_surface_status(surface));
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_surface_flush(surface);
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* rgb = image.GetData();
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes, so the row offset is taken on the byte pointer before the cast to
    // words. Each word is in native byte order with alpha, where present, in the top eight bits.
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::size_t index = static_cast<std::size_t>(y) * width + x;
      const unsigned r = rgb[3 * index];
      const unsigned g = rgb[3 * index + 1];
      const unsigned b = rgb[3 * index + 2];
      if (alpha) {
        const unsigned a = alpha[index];
        row[x] =
            (std::uint32_t{a} << 24) | (premultiplied(r, a) << 16) | (premultiplied(g, a) << 8) | premultiplied(b, a);
      } else {
        row[x] = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
      }
    }
  }
  // Tells cairo that its memory was written directly; without it, cairo could go on using content
  // it had cached from before.
  cairo_surface_mark_dirty(surface);
  return surface;
}

wxImage cairoSurfaceToImage(cairo_surface_t* surface) {
  if (surface == nullptr || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return wxImage();
  const cairo_format_t format = cairo_image_surface_get_format(surface);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return wxImage();
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* pixels = cairo_image_surface_get_data(surface);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // cairo gives no data pointer for a finished surface, and an empty one would leave nothing to
  // allocate or copy.
  if (pixels == nullptr || count == 0) return wxImage();
  // The image frees the buffer with free().
  auto* rgb = static_cast<unsigned char*>(std::malloc(count * 3));
  if (rgb == nullptr) return wxImage();
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = row[x];
      unsigned char* out = rgb + 3 * (static_cast<std::size_t>(y) * width + x);
      out[0] = static_cast<unsigned char>((p >> 16) & 0xFF);
      out[1] = static_cast<unsigned char>((p >> 8) & 0xFF);
      out[2] = static_cast<unsigned char>(p & 0xFF);
    }
  }
  wxImage image;
  // The final false passes ownership of the buffer to the image, so it must not be freed here.
  image.Create(width, height, rgb, false);
  return image;
}

}  // namespace orvanto
