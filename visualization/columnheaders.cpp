/*
 * Draws the activity table's header row and registers the mouse regions that go with it. A blank
 * margin, as wide as the shown code headings need, comes first; the columns then follow from left
 * to right, each starting where the one before ended. Cell, label and regions are all placed from
 * the same running x, so what is clicked matches what is seen.
 */
#include "columnheaders.h"

#include "datelines.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "layout/tablemanager.h"
#include "mouseregionlist.h"
#include "mouseregionshapes.h"
#include "mouseregionstable.h"
#include "schedulevisualizer.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace visualization {

schedule::rgb_t columnHeaderOutline(const schedule::rgb_t& background) {
  schedule::hsl_t outline = schedule::toHsl(background);
  // Near-white and dark backgrounds need a larger step to show an outline, and dark ones must go
  // lighter: 1.0 becomes 0.8, 0.1 becomes 0.3, and 0.5 becomes 0.4.
  if (outline.lightness > 0.97) {
    outline.lightness -= 0.2;
  } else if (outline.lightness < 0.2) {
    outline.lightness += 0.2;
  } else {
    outline.lightness -= 0.1;
  }
  outline.alpha = 1.0;
  return schedule::toRgb(outline);
}

int columnHeaderAlignment(const schedule::TableManager& table) {
  // Left and top are the absence of a flag, so a left-aligned table with no vertical match stays
  // at 0.
  int alignment = 0;
  switch (table.getHorizontalAlign()) {
    case schedule::HAlign::Left:
      break;
    case schedule::HAlign::Right:
      alignment |= kTextAlignRight;
      break;
    default:
      alignment |= kTextAlignCentreHorizontal;
  }
  switch (table.getVerticalAlign()) {
    case schedule::VAlign::Center:
      alignment |= kTextAlignCentreVertical;
      break;
    case schedule::VAlign::Bottom:
      alignment |= kTextAlignBottom;
      break;
    default:
      break;
  }
  return alignment;
}

bool drawColumnHeaders(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       const schedule::TableManager& table) {
  const ChartInputs inputs = chartInputs(visualizer);
  const std::size_t shownCodes = inputs.layout ? inputs.layout->getShownCodeOptions().size() : 0;
  // Without a layout or shown codes the margin is 0 and the columns start at the left edge.
  const double margin = std::trunc(static_cast<double>(shownCodes) * kColumnHeaderMarginPerCode);
  const double height = context.visibleHeight;

  const schedule::LineStyle outline(columnHeaderOutline(table.getBackgroundColor()), 1.0, schedule::LineStyle::Solid);
  const schedule::FillStyle fill(table.getBackgroundColor(), schedule::FillStyle::Solid);
  visualizer.queue<RO_Rectangle>(context.cairo, 0.0, 0.0, margin, height, kColumnHeaderCellLayer, outline, fill);

  const int alignment = columnHeaderAlignment(table);
  double x = margin;
  std::int32_t index = 0;
  for (const schedule::TableColumn& column : table.getColumns()) {
    const auto width = static_cast<double>(column.width);
    visualizer.queue<RO_Rectangle>(context.cairo, x, 0.0, width, height, kColumnHeaderCellLayer, outline, fill);
    visualizer.queue<RO_ClippedText>(context.cairo, x, 0.0, width, height, column.label, kColumnHeaderTextLayer,
                                     alignment, table.getFontColor(), table.getFont());
    auto cell = std::make_unique<MR_Rectangle>(x, 0.0, width, height, kColumnHeaderCellRegionLayer);
    // The grip straddles the column's right edge, reaching equally far to both sides, so it also
    // overlaps the start of the next column's cell.
    auto grip = std::make_unique<MR_Rectangle>(x + width - kColumnHeaderGripReach, 0.0, 2.0 * kColumnHeaderGripReach,
                                               height, kColumnHeaderRegionLayer);
    regions.add(
        std::make_unique<MR_ColumnHeader>(column, index, std::move(cell), std::move(grip), kColumnHeaderRegionLayer));
    x += width;
    // Counts columns in table order, giving each region the position of its column.
    ++index;
  }
  return true;
}

}  // namespace visualization
