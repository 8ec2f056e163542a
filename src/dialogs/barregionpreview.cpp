/*
 * Draws one region of a bar style into an off-screen cairo image and hands it back as a wxImage.
 * drawBarRegion paints the white ground, sets up a render context, and lets queueText or
 * queueBarPart add operations to the visualizer. renderOperations then paints them, and drawFrame
 * puts the highlight or the separators on top. The geometry functions give most horizontal
 * positions in button pixels, so the queue helpers convert these to the context's units before
 * adding anything.
 */
#include "dialogs/barregionpreview.h"

#include "bartexts.h"
#include "cairoimage.h"
#include "dialogs/pixelalignedarea.h"
#include "layout/bardrawinginfo.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"
#include "textmeasuring.h"

#include <cairo.h>
#include <boost/algorithm/string/predicate.hpp>

#include <string>

namespace orvanto {

namespace {

using schedule::BarDrawingInfo;

void queueText(visualization::ScheduleVisualizer& visualizer, const visualization::RenderContext& context,
               const BarRegionPicture& picture, const wxSize& size) {
  const schedule::TextInfo& slot = picture.style->getText(textSlotOf(picture.region));
  const std::string text = barTextSample(slot.getType());
  if (text.empty()) return;
  cairo_t* cr = context.cairo;
  const visualization::TextSize measured = visualization::measureTextSize(cr, slot.getFont(), text);
  // Placed in pixels of the button, then turned into the context's units.
  double textWidth = measured.width;
  double textHeight = measured.height;
  // A size is converted as a distance, which applies the scale alone; the position below is
  // converted as a point, which applies any offset too. Pixels are needed here because the 5 pixel
  // margins of regionTextX are pixels of the button.
  cairo_user_to_device_distance(cr, &textWidth, &textHeight);
  double x = regionTextX(picture.region, size.x, textWidth, picture.leftEndpointWidth);
  double y = regionTextY(size.y, textHeight);
  cairo_device_to_user(cr, &x, &y);
  visualization::addBarText(visualizer, context, x, y, slot, text);
}

void queueBarPart(visualization::ScheduleVisualizer& visualizer, const visualization::RenderContext& context,
                  const BarRegionPicture& picture, const wxSize& size) {
  cairo_t* cr = context.cairo;
  const BarDrawingInfo& style = *picture.style;
  if (isEndpointRegion(picture.region)) {
    double width = size.x;
    double height = size.y;
    // The endpoint gets the whole region as its box, expressed in the context's units.
    cairo_device_to_user_distance(cr, &width, &height);
    const schedule::EndpointInfo& endpoint =
        picture.region == BarRegion::LeftEndpoint ? style.getLeftEndpoint() : style.getRightEndpoint();
    visualizer.addActivityEndpoint(context, 0.0, 0.0, width, height, endpoint, false);
  }
  // Runs for the endpoint regions too, since each of them also shows a stretch of the bar.
  const BarSpan span = regionBarSpan(picture.region, size.x);
  double x = span.x;
  // Cairo converts coordinates in pairs. The unwanted half is a zero, here and in the two
  // conversions below.
  double unused = 0.0;
  cairo_device_to_user(cr, &x, &unused);
  double length = span.width;
  double noHeight = 0.0;
  cairo_device_to_user_distance(cr, &length, &noHeight);
  double regionHeight = size.y;
  double noWidth = 0.0;
  cairo_device_to_user_distance(cr, &noWidth, &regionHeight);
  const schedule::BarDrawingInfo::BarInfo& bar = style.getBarInfo();
  // The top needs no conversion: the region's height was brought into the context's units above,
  // and the bar's height is used in them as it stands.
  visualizer.addActivityBar(context, x, regionBarTop(regionHeight, bar.getHeight()), bar, length);
}

void drawFrame(cairo_t* cr, const BarRegionPicture& picture, const wxSize& size) {
  double width = size.x;
  double height = size.y;
  cairo_device_to_user_distance(cr, &width, &height);
  if (picture.region == picture.selected) {
    // The line is 2 wide and centred on this path, so the frame covers the band from 2 to 4 units
    // inside each edge.
    cairo_rectangle(cr, 3.0, 3.0, width - 6.0, height - 6.0);
    cairo_set_line_width(cr, 2.0);
    cairo_set_source_rgb(cr, picture.highlight.Red() / 255.0, picture.highlight.Green() / 255.0,
                         picture.highlight.Blue() / 255.0);
    cairo_stroke(cr);
    return;
  }
  const RegionSeparators lines = regionSeparators(picture.region);
  if (lines.right) {
    cairo_move_to(cr, width - 0.5, 0.5);
    cairo_line_to(cr, width - 0.5, height - 0.5);
  }
  if (lines.bottom) {
    cairo_move_to(cr, 0.5, height - 0.5);
    cairo_line_to(cr, width - 0.5, height - 0.5);
  }
  cairo_set_line_width(cr, 1.0);
  cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
  // A region without separators, such as the bottom right one, reaches this with no lines added.
  cairo_stroke(cr);
}

}  // namespace

// The comparison ignores case, so "none" gives an empty text as well, and queueText then adds
// nothing.
std::string barTextSample(int type) {
  const std::string name(schedule::textFieldToName(type));
  return boost::algorithm::iequals(name, "None") ? std::string() : name;
}

wxImage drawBarRegion(visualization::ScheduleVisualizer& visualizer, const BarRegionPicture& picture,
                      const wxSize& size) {
  if (size.x <= 0 || size.y <= 0) return wxImage();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, size.x, size.y);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
  cairo_paint(cr);
  if (picture.style != nullptr) {
    const PixelAlignedArea area = makePixelAlignedArea(picture.ppi, cr, size.x, size.y);
    visualization::RenderContext context =
        visualization::makeAreaRenderContext(cr, area.x, area.y, area.width, area.height);
    // The context takes the resolution of the aligned area, which need not be the picture's own
    // ppi.
    context.dpiX = area.ppiX;
    context.dpiY = area.ppiY;
    if (isTextRegion(picture.region)) {
      queueText(visualizer, context, picture, size);
    } else {
      queueBarPart(visualizer, context, picture, size);
    }
    // Nothing queued above is on the surface until this call, so it has to come before the frame,
    // which belongs on top.
    visualizer.renderOperations(cr);
  }
  // Also runs without a style, so an empty picker still shows its separators and the selected
  // region.
  drawFrame(cr, picture, size);
  cairo_destroy(cr);
  // Cairo may hold back drawing, so the surface is flushed before its pixels are read, and
  // destroyed only after the image has been made from it.
  cairo_surface_flush(surface);
  wxImage image = cairoSurfaceToImage(surface);
  cairo_surface_destroy(surface);
  return image;
}

}  // namespace orvanto
