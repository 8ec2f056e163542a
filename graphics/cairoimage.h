#pragma once
// Conversions between the toolkit's images and cairo image surfaces: the image
// cache turns decoded pictures into surfaces the chart draws, and previews
// drawn with cairo come back as toolkit images. Neither needs a display.
//
//   cairo_surface_t* surface = orvanto::imageToCairoSurface(picture);   // null when cairo refuses
//   ...
//   cairo_surface_destroy(surface);
//   wxImage preview = orvanto::cairoSurfaceToImage(drawn);
//
// cairo keeps colours premultiplied by alpha; the toolkit keeps them straight
// with a separate alpha channel.

typedef struct _cairo_surface cairo_surface_t;
class wxImage;

namespace orvanto {

// A new surface the caller destroys: ARGB32 with premultiplied colours
// ((c × a + 127) / 255) when the image has alpha or a mask (masked pixels
// become transparent black), RGB24 otherwise. An invalid image, or a size
// cairo cannot make a surface of, is logged at ERROR and gives null.
cairo_surface_t* imageToCairoSurface(const wxImage& image);

// A new image of the surface's size with its red, green and blue as stored:
// alpha is dropped and premultiplied colours stay darkened. A surface that is
// not an ARGB32 or RGB24 image, or whose pixels cannot be copied, gives an
// invalid image.
wxImage cairoSurfaceToImage(cairo_surface_t* surface);

}  // namespace orvanto
