/*
 * Places each loose text and image of the layout at its date across and its line times the line
 * height down, and queues the drawing together with the mouse regions that match it. The two
 * public passes share the checked line height and take the edited text and the selected image from
 * the view. A text is measured line by line, so its frame and regions come after its lines; an
 * image takes its size from its surface, and a running gesture can replace the box used for its
 * frame and regions.
 */
#include "networklooseitems.h"

#include "datelines.h"
#include "imageoperation.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsnetwork.h"
#include "networklineheight.h"
#include "schedulevisualizer.h"
#include "shapeoperations.h"
#include "textmeasuring.h"
#include "textoperations.h"
#include "visualizerview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>

#include <cairo.h>

namespace visualization {
namespace {

// An empty line is drawn as one blank. A blank has no ink, so measured alone it
// would take no room and close the gap the planner typed; it takes the font's
// size in height instead.
constexpr std::string_view kBlank = " ";

// A line typed as a single space compares equal to the blank too, so it gets the same minimum
// height as an empty one.
TextSize lineSize(cairo_t* cr, const schedule::font_t& font, std::string_view line) {
  if (line != kBlank) return measureTextSize(cr, font, line);
  TextSize size = measureTextSize(cr, font, line);
  size.height = std::max(size.height, measuringFontSize(font));
  return size;
}

void drawLooseText(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                   std::int32_t id, const schedule::LooseText& text, double lineHeight, bool edited) {
  const double x = std::trunc(visualizer.getDevUnitsForDate(text.position.date));
  const double top = std::trunc(text.position.line * lineHeight);
  double y = top;
  double total = 0.0;
  double maxWidth = 0.0;
  std::string_view rest = text.text;
  while (true) {
    // Without a further newline find gives npos, and substr then takes all that is left. An empty
    // text, or one ending in a newline, therefore still yields a last blank line.
    const std::size_t end = rest.find('\n');
    const std::string_view typed = rest.substr(0, end);
    const std::string_view line = typed.empty() ? kBlank : typed;
    const TextSize size = lineSize(context.cairo, text.font, line);
    visualizer.queue<RO_Text>(context.cairo, line, kLooseTextLayer, text.color, text.font, x, y);
    maxWidth = std::max(maxWidth, std::trunc(size.width));
    // Lines are set at 95% of their height, cut to whole units: a height of 13 advances 12.35, so
    // y goes from 100 to 112 and then 124, while total goes to 12 and then 24.
    const double advance = size.height - 0.05 * size.height;
    y = std::trunc(y + advance);
    total = std::trunc(total + advance);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  const double frameX = x - 4.0;
  const double frameY = top - 4.0;
  const double frameWidth = maxWidth + 8.0;
  const double frameHeight = total + 8.0;
  if (edited) {
    const schedule::rgb_t highlight = visualizer.getView()->getHighlightColour();
    visualizer.queue<RO_Rectangle>(context.cairo, frameX, frameY, frameWidth, frameHeight, kLooseTextLayer,
                                   schedule::LineStyle(highlight, 4.0, schedule::LineStyle::Solid),
                                   schedule::FillStyle());
  }
  // Registered for a text that is not being edited as well, though its frame is not drawn; it
  // reaches 4 units beyond the body on each side.
  regions.add(std::make_unique<MR_NetworkLooseText>(id, true, frameX, frameY, frameWidth, frameHeight,
                                                    kLooseTextFrameRegionLayer));
  regions.add(std::make_unique<MR_NetworkLooseText>(id, false, x, top, maxWidth, total, kLooseTextLayer));
}

struct ImageBox {
  double x;
  double y;
  double width;
  double height;
};

// Where the selected image's frame stands: its gesture's box while the view
// moves or resizes it, else its stored place.
ImageBox selectedImageBox(const GestureRecord& gesture, std::int32_t id, const ImageBox& stored) {
  // A gesture of another kind, or on another image, leaves this frame at its stored place.
  if (gesture.type != GestureRecord::DrawNetworkImage || gesture.imageId != id) return stored;
  return ImageBox{gesture.imageX, gesture.imageY, std::trunc(gesture.imageWidth), std::trunc(gesture.imageHeight)};
}

void drawSelectionFrame(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                        std::int32_t id, const ImageBox& box) {
  const schedule::rgb_t highlight = visualizer.getView()->getHighlightColour();
  // The frame stands 3 units outside the box: a box at 100, 50 of 60 by 40 gives corners at 97, 47
  // and 163, 93. The handles are centred on these corners, so the top left one covers 93 to 101
  // across.
  const double left = box.x - 3.0;
  const double top = box.y - 3.0;
  const double right = left + box.width + 6.0;
  const double bottom = top + box.height + 6.0;
  visualizer.queue<RO_Rectangle>(context.cairo, left, top, box.width + 6.0, box.height + 6.0, kLooseImageFrameLayer,
                                 schedule::LineStyle(highlight, 3.0, schedule::LineStyle::Dot), schedule::FillStyle());
  constexpr double kHandle = 8.0;
  struct Corner {
    MR_NetworkLooseImageSizer::Corner corner;
    double x;
    double y;
  };
  const std::array<Corner, 4> corners{{{MR_NetworkLooseImageSizer::TopLeft, left, top},
                                       {MR_NetworkLooseImageSizer::TopRight, right, top},
                                       {MR_NetworkLooseImageSizer::BottomLeft, left, bottom},
                                       {MR_NetworkLooseImageSizer::BottomRight, right, bottom}}};
  const schedule::LineStyle handleOutline(highlight, 1.0, schedule::LineStyle::Solid);
  const schedule::FillStyle handleFill(schedule::rgb_t(1.0, 1.0, 1.0, 1.0), schedule::FillStyle::Solid);
  for (const Corner& corner : corners) {
    visualizer.queue<RO_Rectangle>(context.cairo, corner.x - kHandle / 2, corner.y - kHandle / 2, kHandle, kHandle,
                                   kLooseImageHandleLayer, handleOutline, handleFill);
  }
  // These regions lie one layer under the drawn handles but still over the image's own region,
  // which they overlap at the corners.
  for (const Corner& corner : corners) {
    regions.add(std::make_unique<MR_NetworkLooseImageSizer>(
        corner.corner, id, corner.x - kHandle / 2, corner.y - kHandle / 2, kHandle, kHandle, kLooseImageFrameLayer));
  }
}

}  // namespace

bool drawNetworkLooseTexts(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout) return true;
  const double lineHeight = networkLineHeight(*inputs.layout, visualizer);
  const std::int32_t edited = visualizer.getView()->getEditedLooseTextId();
  for (const auto& [id, text] : inputs.layout->getLooseTexts()) {
    drawLooseText(visualizer, context, regions, id, text, lineHeight, id == edited);
  }
  return true;
}

bool drawNetworkLooseImages(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout) return true;
  VisualizerView& view = *visualizer.getView();
  const double lineHeight = networkLineHeight(*inputs.layout, visualizer);
  const std::int32_t selected = view.getSelectedLooseImageId();
  // An id of -1 means that no image is selected; the default record then stands in and is not
  // consulted, since only the selected image looks at the gesture.
  const GestureRecord gesture = selected != -1 ? view.getGesture() : GestureRecord{};
  for (const auto& [id, image] : inputs.layout->getLooseImages()) {
    // A null surface gives a box of no size: no picture is queued, but the region is still
    // registered, and a selected image still gets its frame and handles.
    cairo_surface_t* surface = view.getLooseImageSurface(image);
    const double width = surface ? cairo_image_surface_get_width(surface) : 0.0;
    const double height = surface ? cairo_image_surface_get_height(surface) : 0.0;
    const ImageBox stored{visualizer.getDevUnitsForDate(image.position.date), image.position.line * lineHeight, width,
                          height};
    ImageBox box = stored;
    if (id == selected) {
      box = selectedImageBox(gesture, id, stored);
      drawSelectionFrame(visualizer, context, regions, id, box);
    }
    regions.add(
        std::make_unique<MR_NetworkLooseImage>(&view, id, box.x, box.y, box.width, box.height, kLooseImageLayer));
    if (surface) {
      // Drawn from the stored place and the surface's own size, not from box, so a gesture moves
      // the frame and regions while the picture waits.
      visualizer.queue<RO_Image>(context.cairo, surface, stored.x, stored.y, width, height, kLooseImageLayer);
    }
  }
  return true;
}

}  // namespace visualization
