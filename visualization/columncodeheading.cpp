// The activity table's code headings: the coloured band over a group's rows
// with its label line, and for a rolled-up group the expander, the count and
// a line of summary cells per comparison.
#include "activitycode.h"
#include "activitymanager.h"
#include "columnpaint.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionstable.h"
#include "organization/organizedactivitycodevalue.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace visualization {

namespace {

using schedule::OrganizedActivityCodeValue;
using schedule::rgb_t;

// Smaller layer numbers lie in front: the plus has to show on the white box, so its number must
// stay below the box's.
constexpr int kExpanderBoxLayer = 4;
constexpr int kExpanderPlusLayer = 3;
constexpr double kExpanderSize = 8.0;
constexpr double kLabelIndent = 20.0;
constexpr double kCountMargin = 5.0;
constexpr const char* kNoValueLabel = "No value assigned";

// Factors below 1 darken; the result is opaque whatever the alpha of the colour passed in.
rgb_t scaled(const rgb_t& colour, double factor) {
  return rgb_t(colour.red * factor, colour.green * factor, colour.blue * factor, 1.0);
}

// The band's outline: its colour darkened the more, the darker it is.
rgb_t bandOutline(const rgb_t& colour) {
  // A lightness of 0.5 loses 0.15 × 0.875 and ends near 0.37, while white loses nothing. At 0.1
  // the step is larger than the lightness itself, hence the clamp to 0.
  const schedule::hsl_t hsl = schedule::toHsl(colour);
  const double l = hsl.lightness;
  return schedule::hslToRgb(hsl.hue, hsl.saturation, std::max(0.0, l - 0.15 * (1.0 - l * l * l)), 1.0);
}

// Negative heights and NaN both fail the comparison and give 0.
double wholeUnsigned(double value) { return value > 0.0 ? std::trunc(value) : 0.0; }

// The value's name in the active schedule's codes, or none for a heading of
// the activities without a value, an unknown code or an unknown value.
const std::string* valueName(const TablePaint& paint, const OrganizedActivityCodeValue& heading) {
  // The pointer returned refers to the name inside the schedule's own code, so it is for use
  // within the current paint and not for keeping.
  if (heading.value.is_nil() || paint.activeSchedule == nullptr) return nullptr;
  const schedule::ActivityCode* code = paint.activeSchedule->getActivityCode(heading.code);
  const schedule::ActivityCode::Value* value = code ? code->findValue(heading.value) : nullptr;
  return value ? &value->name : nullptr;
}

// Placed from the visible left edge rather than the table's, so the box stays in view when the
// table is scrolled sideways.
void drawExpander(ScheduleVisualizer& visualizer, const RenderContext& context, double levelIndent, double top,
                  double labelHeight) {
  const double bx = context.visibleX + levelIndent + 5.0;
  // Integer halving keeps the centre a whole distance below the top: a label height of 21.7 gives
  // 21, then 10. The box reaches 4 either side of that centre, and the plus has arms of 2 around
  // the same point.
  const double cy = top + static_cast<double>(static_cast<std::int64_t>(std::trunc(labelHeight)) / 2);
  const schedule::LineStyle black = solidLine(rgb_t(0.0, 0.0, 0.0, 1.0), 1.0);
  visualizer.queue<RO_RoundedRectangle>(context.cairo, bx, cy - 4.0, kExpanderSize, kExpanderSize, 1.0,
                                        kExpanderBoxLayer, black, solidFill(rgb_t(1.0, 1.0, 1.0, 1.0)));
  visualizer.queue<RO_Line>(context.cairo, bx + 2.0, cy, bx + 6.0, cy, kExpanderPlusLayer, black);
  visualizer.queue<RO_Line>(context.cairo, bx + 4.0, cy - 2.0, bx + 4.0, cy + 2.0, kExpanderPlusLayer, black);
}

// One line of summary cells per comparison, the active storepoint's framing
// the whole summary.
void drawSummaryLines(ScheduleVisualizer& visualizer, const TablePaint& paint, const RenderContext& context,
                      const OrganizedActivityCodeValue& heading, const rgb_t& bandColour, std::int32_t columnLimit) {
  const rgb_t& background = paint.background;
  // Three parts background to two parts band colour: a channel at 1.0 in the background and 0.5 in
  // the band comes out at 0.8. Textual columns thus stay tinted by their group, while the others
  // get the plain background.
  const schedule::FillStyle textualFill(rgb_t((3.0 * background.red + 2.0 * bandColour.red) / 5.0,
                                              (3.0 * background.green + 2.0 * bandColour.green) / 5.0,
                                              (3.0 * background.blue + 2.0 * bandColour.blue) / 5.0, 1.0),
                                        schedule::FillStyle::Solid);
  const schedule::LineStyle textualOutline = solidLine(scaled(bandColour, 2.0 / 3.0), 1.0);
  const schedule::FillStyle otherFill(rgb_t(background.red, background.green, background.blue, 1.0),
                                      schedule::FillStyle::Solid);
  const schedule::LineStyle otherOutline = solidLine(scaled(bandColour, 0.25), 1.0);

  const double top = heading.top;
  // Both heights are truncated before subtracting, so the cells' frame has a whole height: a
  // heading of 20.6 in a group of 60.9 leaves 40 below a label of 20.
  const double labelHeight = wholeUnsigned(heading.headingHeight);
  const double summaryHeight = wholeUnsigned(heading.groupHeight) - labelHeight;
  const double paintedRight = context.paintedX + context.paintedWidth;
  const std::vector<schedule::TableColumn>& columns = *paint.columns;
  const std::vector<schedule::Uuid> uuids = heading.collectActivities();
  // Every line is summarised against the active storepoint; only the activities handed over change
  // from band to band.
  schedule::ColumnContext summaryContext{paint.activeStorepoint, paint.layout, {paint.activeStorepoint}};
  std::vector<schedule::Activity*> activities;
  activities.reserve(uuids.size());

  for (std::size_t k = 1; k <= paint.bands.size(); ++k) {
    const TableBand& band = paint.bands[k - 1];
    const bool active = band.comparison->uuid == paint.activeStorepoint->uuid;
    // Refilled for each comparison, since the same uuid leads to a different activity in each
    // storepoint. Activities a storepoint lacks are left out, and a band without a storepoint or
    // activity manager summarises an empty list.
    activities.clear();
    if (band.storepoint != nullptr && band.storepoint->activityManager) {
      for (const schedule::Uuid& uuid : uuids) {
        if (const std::optional<schedule::Activity*> found = band.storepoint->activityManager->getActivityByUuid(uuid);
            found && *found)
          activities.push_back(*found);
      }
    }
    // Line k sits k - 1 band heights below the label: with the top at 100, a heading of 20 and
    // bands of 18, the third line starts at 136.
    const double lineTop = top + heading.headingHeight + static_cast<double>(k - 1) * paint.bandHeight;
    const rgb_t tint = paleTint(band.comparison->colour);
    double x = paint.tableIndent;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A limit of -1 draws all columns; a limit of 3 draws columns 0 to 2.
      if (columnLimit != -1 && static_cast<std::int64_t>(i) >= columnLimit) break;
      const schedule::TableColumn& entry = columns[i];
      const double width = static_cast<double>(entry.width);
      const bool textual = paint.kinds[i].textual;
      schedule::ColumnCell cell;
      // Summaries walk the group's activities, so they are skipped for columns starting at or
      // beyond the painted right edge. Textual columns have no summary, and their cell stays
      // empty. The kinds are read by column index and must run parallel to the columns.
      if (!textual && entry.column && paintedRight > x) cell = entry.column->getSummaryCell(activities, summaryContext);
      if (active) {
        // The frame and fill span all the comparison lines at once, so they are queued only on the
        // active storepoint's turn; repeating them per band would stack identical rectangles.
        visualizer.queue<RO_Rectangle>(context.cairo, x, top + labelHeight, width, summaryHeight, kCellOutlineLayer,
                                       textual ? textualOutline : otherOutline, schedule::FillStyle());
        // One unit wider than the column, so that the fill also covers the edge shared with the
        // next column.
        visualizer.queue<RO_Rectangle>(context.cairo, x, top + labelHeight, width + 1.0, summaryHeight, kCellFillLayer,
                                       schedule::LineStyle(), textual ? textualFill : otherFill);
      }
      if (!cell.text.empty()) {
        const rgb_t text =
            cell.dimmed ? schedule::lightenColour(paint.foreground, kDimmedLightening) : paint.foreground;
        visualizer.queue<RO_ClippedText>(context.cairo, x + 3.0, std::trunc(lineTop), width - 6.0, paint.bandHeight,
                                         cell.text, kTableTextLayer, cellAlignment(cell.alignment), text,
                                         cell.bold ? paint.boldRowFont : paint.rowFont);
      }
      // Compared lines lay their pale tint over part of the shared frame; the active line keeps
      // the plain fill, and textual columns show no tint.
      if (!active && !textual)
        visualizer.queue<RO_Rectangle>(context.cairo, x, lineTop, width + 1.0, paint.bandHeight, kComparedBandLayer,
                                       schedule::LineStyle(), solidFill(tint));
      x += width;
    }
  }
}

// Zero takes the plural: "0 activities".
std::string countText(unsigned count) {
  return count == 1 ? std::string("1 activity") : std::to_string(count) + " activities";
}

}  // namespace

bool drawTableHeading(ScheduleVisualizer& visualizer, const TablePaint& paint, const RenderContext& context,
                      const OrganizedActivityCodeValue& heading, const schedule::CodeOption& option, std::int32_t level,
                      std::int32_t columnLimit, MouseRegionList& regions) {
  // A heading directly inside a rolled-up one is hidden by it: nothing is queued, no mouse region
  // is added, and the caller learns so from the false.
  if (heading.parent != nullptr && heading.parent->rolledUp) return false;
  const double levelIndent = std::trunc(level * kNestIndent);
  const double top = heading.top;
  const double height = heading.groupHeight;
  const double bandWidth = paint.tableWidth - levelIndent - 1.0;
  const rgb_t& bandColour = option.color;

  // Deeper levels get smaller layer numbers, so a nested band covers its parent's: level 2 fills
  // at 998 over level 0 at 1000. Outlines start from 500, which keeps them in front of the fills
  // of all levels below 500.
  visualizer.queue<RO_Rectangle>(context.cairo, levelIndent, top, bandWidth, height, 500 - level,
                                 solidLine(bandOutline(bandColour), 1.0), schedule::FillStyle());
  visualizer.queue<RO_Rectangle>(context.cairo, levelIndent, top, bandWidth, height, 1000 - level,
                                 schedule::LineStyle(), solidFill(bandColour));

  if (heading.rolledUp) {
    drawExpander(visualizer, context, levelIndent, top, heading.headingHeight);
    drawSummaryLines(visualizer, paint, context, heading, bandColour, columnLimit);
  }

  const rgb_t dimmerLabel = meanColour(bandColour, option.fontColor);
  const int labelAlignment = kTextAlignCentreVertical;
  const double labelX = context.visibleX + levelIndent + kLabelIndent;
  // Activities without a value are told apart from a value whose name can't be found: both read
  // the same, but only the former is italic and dimmed.
  if (heading.value.is_nil()) {
    schedule::font_t italic = option.font;
    italic.style = schedule::font_t::Italic;
    visualizer.queue<RO_ClippedText>(context.cairo, labelX, top, paint.tableWidth, heading.headingHeight, kNoValueLabel,
                                     kTableTextLayer, labelAlignment, dimmerLabel, italic);
  } else {
    const std::string* name = valueName(paint, heading);
    visualizer.queue<RO_ClippedText>(context.cairo, labelX, top, paint.tableWidth, heading.headingHeight,
                                     name ? std::string_view(*name) : std::string_view(kNoValueLabel), kTableTextLayer,
                                     labelAlignment, option.fontColor, option.font);
  }

  if (heading.rolledUp) {
    schedule::font_t countFont = option.font;
    // Seven tenths of the label's size but never under 8 points: 20 gives 14, while 10 would give
    // 7 and is raised to 8.
    countFont.points = std::max(8, static_cast<int>(std::round(option.font.points * 0.7)));
    // Right-aligned within the visible width rather than the table's, so the count stays on screen
    // while scrolling.
    visualizer.queue<RO_ClippedText>(context.cairo, context.visibleX, top, context.visibleWidth - kCountMargin,
                                     heading.headingHeight, countText(heading.countRows(true)), kTableTextLayer,
                                     kTextAlignRight | kTextAlignCentreVertical, dimmerLabel, countFont);
  }

  // The region takes the same depth number as the band's fill, so mouse regions nest in step with
  // what is painted.
  regions.add(std::make_unique<MR_ColumnActivityCode>(heading.collectGroups(), levelIndent, top,
                                                      paint.tableWidth + 2.0 - levelIndent, height + 1.0,
                                                      static_cast<double>(1000 - level)));
  return true;
}

}  // namespace visualization
