/*
 * Queues the vertical sightlines of a chart with their labels: project start, project finish,
 * today and the data date. Each draw function starts from chartInputs, which goes from the
 * visualizer's view to the shown project and its active layout and schedule, and gives up when
 * something it needs is null or the layout hides the line. The first three then share
 * drawDateLine; the data date has its own path, since it may need two lines with a band between
 * them and a mouse region instead of its label. A result of false means that nothing was queued.
 */
#include "datelines.h"

#include "activitymanager.h"
#include "clock.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsoverlay.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <glog/logging.h>

#include <cmath>
#include <memory>
#include <string>

namespace visualization {
namespace {

using schedule::Instant;

// Even, so that a stroke centred on a whole position has whole edges: at x 120 it covers 119 to
// 121.
constexpr double kDateLineWidth = 2.0;
constexpr double kUpdateBandAlpha = 0.376;
// The label rotation: the text reads upward along the line.
constexpr double kLabelAngle = -90.0;

// How far from the bottom the labels start, and the room kept above a finish
// label for the today and data-date labels.
constexpr double kLabelMargin = 5.0;

// Drops the fraction toward zero, 120.7 to 120 and -3.4 to -3, so that lines stand on whole
// positions.
double truncatedPosition(const ScheduleVisualizer& visualizer, const Instant& date) {
  return std::trunc(visualizer.getDevUnitsForDate(date));
}

// The width of the finish label: the today and data-date labels stand above
// where it would be.
double finishLabelWidth(const RenderContext& context) {
  return measureTextSize(context.cairo, dateLabelFont(), "Project Finish").width;
}

// Refers to the type name and colour inside the layout's sightlines, so it must not outlive them;
// the callers build it on the stack and pass it straight on.
struct DateLine {
  const std::string& lineType;
  const schedule::rgb_t& colour;
  const char* refusal;
};

// The line over the visible area and its label, at 460; false when the line
// is off or its type unknown.
bool drawDateLine(ScheduleVisualizer& visualizer, const RenderContext& context, const DateLine& line,
                  const Instant& date, const char* label, double labelX, double labelYAbove) {
  // Checked before the date, so an unknown type is logged even when the date is unset.
  const std::optional<int> code = lineTypeCode(line.lineType);
  if (!code) {
    LOG(ERROR) << line.refusal;
    return false;
  }
  // An unset date would stand at the chart's origin, where nothing is.
  if (date.is_special()) return false;
  const double x = truncatedPosition(visualizer, date);
  const double top = context.visibleY;
  const double height = context.visibleHeight;
  visualizer.queue<RO_Line>(context.cairo, x, top, x, top + height + 1.0, kDateLineLayer,
                            schedule::LineStyle(line.colour, kDateLineWidth, *code));
  // labelYAbove lifts the label's start. With top 0, height 400 and a finish label 60 wide, the
  // finish label runs from 395 up to 335; the today label passes 65 and starts at 330, 5 clear of
  // it.
  visualizer.queue<RO_RotatedText>(context.cairo, label, kDateLineLayer, line.colour, dateLabelFont(), x + labelX,
                                   top + height - kLabelMargin - labelYAbove, kLabelAngle);
  return true;
}

}  // namespace

// Without a view or a project it returns early, before the layout and schedule are looked up.
// Those may be null even with a project, so callers test the ones they use.
ChartInputs chartInputs(const ScheduleVisualizer& visualizer) {
  ChartInputs inputs;
  VisualizerView* view = visualizer.getView();
  inputs.project = view ? view->getVisualizedProject() : nullptr;
  if (inputs.project == nullptr) return inputs;
  inputs.layout = inputs.project->getActiveLayout();
  inputs.schedule = inputs.project->getActiveActivityManager();
  return inputs;
}

// The match is exact, including case and the space: "long dash" gives nullopt, which the callers
// log and treat as no line.
std::optional<int> lineTypeCode(std::string_view name) {
  if (name == "Solid") return schedule::LineStyle::Solid;
  if (name == "Dotted") return schedule::LineStyle::Dot;
  if (name == "Long Dash") return schedule::LineStyle::LongDash;
  if (name == "Short Dash") return schedule::LineStyle::ShortDash;
  if (name == "Dot Dash") return schedule::LineStyle::DotDash;
  return std::nullopt;
}

// Labels are both measured and drawn with this font; a change here also moves the offsets worked
// out from the measured sizes.
schedule::font_t dateLabelFont() {
  schedule::font_t font;
  font.points = 7;
  font.family = schedule::font_t::Swiss;
  font.style = schedule::font_t::Italic;
  font.weight = schedule::font_t::NormalWeight;
  return font;
}

bool drawProjectStartLine(ScheduleVisualizer& visualizer, const RenderContext& context) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout || !inputs.schedule) return false;
  const schedule::Sightlines& lines = inputs.layout->getSightlines();
  // Tested before the line type is looked at, so a hidden line with an unknown type logs nothing.
  if (!lines.projectStartShown) return false;
  const DateLine line{lines.projectStartLineType, lines.projectStartColor, "Invalid line type for project start"};
  return drawDateLine(visualizer, context, line, inputs.schedule->getProjectStart(), "Project Start", -kLabelMargin,
                      0.0);
}

bool drawProjectFinishLine(ScheduleVisualizer& visualizer, const RenderContext& context) {
  const ChartInputs inputs = chartInputs(visualizer);
  if (!inputs.layout || !inputs.schedule) return false;
  const schedule::Sightlines& lines = inputs.layout->getSightlines();
  if (!lines.projectFinishShown) return false;
  const DateLine line{lines.projectFinishLineType, lines.projectFinishColor, "Invalid line type for project finish"};
  // Right of the line: a label turned upward has its ink left of its origin.
  const double labelX = measureTextSize(context.cairo, dateLabelFont(), "Project Finish").height + 2.0;
  return drawDateLine(visualizer, context, line, inputs.schedule->getLatestFinish(), "Project Finish", labelX, 0.0);
}

bool drawTodayLine(ScheduleVisualizer& visualizer, const RenderContext& context) {
  const ChartInputs inputs = chartInputs(visualizer);
  // Today comes from the clock, so this line needs no schedule.
  if (!inputs.layout) return false;
  const schedule::Sightlines& lines = inputs.layout->getSightlines();
  if (!lines.todayShown) return false;
  const DateLine line{lines.todayLineType, lines.todayColor, "Invalid line type for today sightline"};
  const Instant today(base::currentTime().date());
  // Turned upward, the text's height lies across the line. With height 9 the origin is at x + 11
  // and the ink reaches back to about x + 2, past the line's edge at x + 1.
  const double labelX = measureTextSize(context.cairo, dateLabelFont(), "Today").height + 2.0;
  return drawDateLine(visualizer, context, line, today, "Today", labelX, finishLabelWidth(context) + kLabelMargin);
}

bool drawDataDate(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions) {
  const ChartInputs inputs = chartInputs(visualizer);
  const schedule::Storepoint* storepoint = inputs.project ? inputs.project->getActiveStorepoint() : nullptr;
  if (!inputs.layout || !storepoint) return false;
  const schedule::Sightlines& lines = inputs.layout->getSightlines();
  if (storepoint->dataDate.is_special() || storepoint->proposedDataDate.is_special() || !lines.dataDateShown)
    return false;
  const std::optional<int> code = lineTypeCode(lines.dataDateLineType);
  if (!code) {
    LOG(ERROR) << "Invalid line type for data date";
    return false;
  }

  // The project is not null here: the storepoint was taken from it and has been tested.
  const schedule::BaseUnit unit = inputs.project->getBaseUnit();
  const Instant& proposed = storepoint->proposedDataDate;
  const std::int32_t units = schedule::unitsBetween(storepoint->dataDate, proposed, unit);
  // The data date as the whole units before the proposed one, so both lines
  // stand on unit starts.
  Instant dataDate = storepoint->dataDate;
  try {
    dataDate = proposed - schedule::BaseSpan(units, unit);
  } catch (const std::exception&) {
    // Leaves before anything is queued, so a failed subtraction gives no partial drawing.
    return false;
  }
  const double x1 = truncatedPosition(visualizer, dataDate);
  const double x2 = truncatedPosition(visualizer, proposed);
  const double top = context.visibleY;
  const double height = context.visibleHeight;
  const schedule::LineStyle style(lines.dataDateColor, kDateLineWidth, *code);

  visualizer.queue<RO_Line>(context.cairo, x1, top - 3.0, x1, top + height + 3.0, kDataDateLayer, style);
  const double span = std::abs(x2 - x1);
  // Dates closer than this share the line at x1. For x1 100 and x2 104 the span is 4 and the band
  // runs from 99 to 106, under both lines' full width; abs and min make it work with the dates in
  // either order.
  if (span > 3.0) {
    schedule::rgb_t band = lines.getDataDateHighlightColor();
    // Replaces whatever alpha the layout's highlight colour has.
    band.alpha = kUpdateBandAlpha;
    visualizer.queue<RO_Rectangle>(context.cairo, std::min(x1, x2) - 1.0, top, span + 3.0, height, kUpdateBandLayer,
                                   schedule::LineStyle(), schedule::FillStyle(band, schedule::FillStyle::Solid));
    visualizer.queue<RO_Line>(context.cairo, x2, top - 3.0, x2, top + height + 3.0, kDataDateLayer, style);
  }

  VisualizerView* view = visualizer.getView();
  // Handle and label both go by x2, the proposed date, and only one of them is added.
  if (view && view->isUpdateInProgress()) {
    // While an update runs the line is a handle for the data-date drag.
    regions.add(std::make_unique<MR_DataDate>(x2 - 2.5, top, 3.0, height, kDataDateLayer));
  } else {
    visualizer.queue<RO_RotatedText>(
        context.cairo, "Data Date", kDataDateLayer, lines.dataDateColor, dateLabelFont(), x2 - kLabelMargin,
        top + height - kLabelMargin - finishLabelWidth(context) - kLabelMargin, kLabelAngle);
  }
  return true;
}

}  // namespace visualization
