/*
 * Queues the gutter's backgrounds, then one separator and number for each line in a range worked
 * out from the painted area. Line i is centred at h * i + v, where h is the checked line height
 * and v the whole part of the header offset, so the numbers stand level with the chart's rows. The
 * operations are only queued here; their layers decide what covers what.
 */
#include "networklinenumbers.h"

#include "datelines.h"
#include "layout/layout.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "schedulevisualizer.h"
#include "shapeoperations.h"
#include "textoperations.h"
#include "visualizerview.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace visualization {
namespace {

// A lower layer lies over a higher one, so the header strip hides numbers that scroll up beneath
// it.
constexpr int kBackgroundLayer = 193;
constexpr int kBandLayer = 192;
constexpr int kNumberLayer = 191;
constexpr int kHeaderLayer = 190;
// Right aligned or left, both centred vertically.
constexpr int kRightAlignedCentred = 2560;
constexpr int kLeftAlignedCentred = 2048;

schedule::rgb_t grey(int level) {
  const double value = level / 255.0;
  return schedule::rgb_t(value, value, value, 1.0);
}

schedule::font_t numberFont() {
  schedule::font_t font;
  font.face = "Arial";
  font.points = 8;
  font.family = schedule::font_t::Swiss;
  return font;
}

schedule::FillStyle filled(int level) { return schedule::FillStyle(grey(level), schedule::FillStyle::Solid); }

}  // namespace

void drawNetworkLineNumbers(ScheduleVisualizer& visualizer, const RenderContext& context, double headerOffset,
                            bool leftAligned) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout) return;
  const double h = networkLineHeight(*inputs.layout, visualizer);
  const auto* network = dynamic_cast<const schedule::NetworkOrganization*>(
      visualizer.getView() ? visualizer.getView()->getActiveOrganization() : nullptr);
  const int highest = network ? static_cast<int>(network->getMaxLine()) : 0;
  const double unassigned = network ? network->getUnassignedLineCount() : 0.0;
  const double v = std::trunc(headerOffset);
  const double x = context.visibleX;
  const double y = context.visibleY;
  const double w = context.visibleWidth;
  const double visibleBottom = y + context.visibleHeight;

  // With unassigned boxes below the last line, just the lines up to the highest are numbered.
  // Otherwise the range follows the painted area with two lines to spare: for h 40, paintedY 400
  // and paintedHeight 200 it runs from 8 to at least 17.
  int first = 0;
  int last = highest;
  if (unassigned < 1.0) {
    last = std::max(highest, static_cast<int>((context.paintedY + context.paintedHeight) / h + 2.0));
    first = std::max(0, static_cast<int>(context.paintedY / h - 2.0));
  }

  const schedule::LineStyle none;
  visualizer.queue<RO_Rectangle>(context.cairo, x, y, w, context.visibleHeight, kBackgroundLayer, none, filled(255));
  // The extra half line ends the band on the highest line's separator: h 40, highest 3 and v 60
  // give 60 to 200, and that separator also falls at 200.
  visualizer.queue<RO_Rectangle>(context.cairo, x, v, w, highest * h + std::floor(h / 2.0), kBandLayer, none,
                                 filled(246));
  visualizer.queue<RO_Rectangle>(context.cairo, x, y, w, v, kHeaderLayer, none, filled(210));
  visualizer.queue<RO_Line>(context.cairo, x + w, y, x + w, visibleBottom, kNumberLayer,
                            schedule::LineStyle(grey(210), 1.0, schedule::LineStyle::Solid));

  const schedule::font_t font = numberFont();
  const int alignment = leftAligned ? kLeftAlignedCentred : kRightAlignedCentred;
  const schedule::LineStyle usedSeparator(grey(230), 1.0, schedule::LineStyle::Solid);
  const schedule::LineStyle emptySeparator(grey(245), 1.0, schedule::LineStyle::Solid);
  const schedule::rgb_t usedNumber = grey(150);
  const schedule::rgb_t emptyNumber = grey(200);
  for (int i = first; i <= last; ++i) {
    const double boundary = std::trunc(h * i + h / 2.0 + v);
    // Boundaries grow with i, so nothing after this one can be visible either.
    if (boundary > visibleBottom) break;
    const bool used = i <= highest;
    if (i != 0) {
      visualizer.queue<RO_ClippedText>(context.cairo, x + 5.0, h * i - h / 2.0 + v, w - 10.0, h, std::to_string(i),
                                       kNumberLayer, alignment, used ? usedNumber : emptyNumber, font);
    }
    visualizer.queue<RO_Line>(context.cairo, std::trunc(x), boundary, std::trunc(x + w), boundary, kNumberLayer,
                              used ? usedSeparator : emptySeparator);
  }
}

}  // namespace visualization
