/*
 * Turns the view's balloon notes and its running mouse gesture into operations queued on the
 * visualizer. The notes need the layout and the active organization to find their height in a
 * network, while the two gesture functions work from a copy of the gesture record and decide for
 * themselves whether it concerns them.
 */
#include "chartoverlays.h"

#include "balloonnote.h"
#include "balloonnoteoperation.h"
#include "datelines.h"
#include "layout/layout.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"

#include <algorithm>

namespace visualization {
namespace {

constexpr int kNoteCornerRadius = 5;
constexpr int kNotePointerLength = 25;
constexpr double kBandOutlineAlpha = 0.784;
constexpr double kBandFillAlpha = 0.1;

// Changes its own copy, so one highlight colour can serve both the outline and the fill.
schedule::rgb_t withAlpha(schedule::rgb_t colour, double alpha) {
  colour.alpha = alpha;
  return colour;
}

}  // namespace

bool drawBalloonNotes(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      std::int32_t viewType) {
  VisualizerView* view = visualizer.getView();
  if (!view) return true;
  const ChartInputs inputs = chartInputs(visualizer);
  // With no layout the line height is 0, which puts every note of a network at y 0.
  const double lineHeight = inputs.layout ? networkLineHeight(*inputs.layout, visualizer) : 0.0;
  const auto* network = dynamic_cast<const schedule::NetworkOrganization*>(view->getActiveOrganization());
  const double highestLine = network ? network->getMaxLine() : 1.0;

  schedule::font_t body;
  body.points = 8;
  const schedule::LineStyle outline(schedule::rgb_t(0, 0, 0, 1), 1.0, schedule::LineStyle::Solid);
  const schedule::FillStyle fill(schedule::rgb_t(1, 1, 1, 1), schedule::FillStyle::Solid);
  for (BalloonNote* note : view->getBalloonNotes()) {
    if (!note || !note->isShown() || note->isDone()) continue;
    const NotePoint origin = note->getOrigin(visualizer, viewType);
    double y = origin.y;
    int top = 0;
    if (viewType == schedule::Layout::Network) {
      y = origin.y > 0 ? origin.y * lineHeight : (highestLine - origin.y + 2.0) * lineHeight;
    } else if (viewType == schedule::Layout::BarChart) {
      // A CPM note points at the chart's top edge while the walk centres the
      // chart on its activity: the top edge of the part shown keeps the note
      // and its buttons in sight however far down the activity is.
      top = static_cast<int>(std::max(context.visibleY, 0.0));
      // With the visible part starting at 300, a note at 40 moves down to 300 and one at 450
      // stays. The same top goes to the operation; in a network it remains 0.
      y = std::max(y, static_cast<double>(top));
    } else {
      continue;
    }
    visualizer.queue<RO_BalloonNote>(context.cairo, *note, kNoteCornerRadius, kNotePointerLength, kBalloonNoteLayer,
                                     body, regions, static_cast<double>(origin.x), y, outline, fill, top);
  }
  return true;
}

bool drawMouseActionOverlay(ScheduleVisualizer& visualizer, const RenderContext& context) {
  // Both are called whatever the other answers; false from either only means that it had nothing
  // to draw.
  drawBoxSelection(visualizer, context);
  drawTieFeedback(visualizer, context);
  return true;
}

bool drawBoxSelection(ScheduleVisualizer& visualizer, const RenderContext& context) {
  VisualizerView* view = visualizer.getView();
  if (!view) return false;
  const GestureRecord gesture = view->getGesture();
  const bool fromChart = gesture.source == GestureRecord::BarChart || gesture.source == GestureRecord::NetworkChart;
  // A box selection that started outside the two chart windows, or has already finished, leaves no
  // rectangle behind.
  if (!gesture.isBoxSelection() || !fromChart || gesture.finished) return false;
  const schedule::rgb_t highlight = view->getHighlightColour();
  visualizer.queue<RO_Rectangle>(
      context.cairo, gesture.boxX, gesture.boxY, gesture.boxWidth, gesture.boxHeight, kBoxSelectionLayer,
      schedule::LineStyle(withAlpha(highlight, kBandOutlineAlpha), 1.0, schedule::LineStyle::Solid),
      schedule::FillStyle(withAlpha(highlight, kBandFillAlpha), schedule::FillStyle::Solid));
  return true;
}

bool drawTieFeedback(ScheduleVisualizer& visualizer, const RenderContext& context) {
  VisualizerView* view = visualizer.getView();
  if (!view) return false;
  const GestureRecord gesture = view->getGesture();
  // Each condition ends the feedback by itself: a gesture that is not an end drag, one already
  // dropped, or an end drag outside relationship mode draws neither line nor ticks.
  if (!gesture.isEndDrag() || gesture.dropped || !gesture.relationshipMode) return false;
  const schedule::rgb_t tie = gesture.overTarget ? schedule::rgb_t(0, 1, 0, 1) : schedule::rgb_t(1, 0, 0, 1);
  visualizer.queue<RO_Line>(context.cairo, gesture.anchorX, gesture.anchorY, gesture.endX, gesture.endY,
                            kTieFeedbackLayer, schedule::LineStyle(tie, 2.0, schedule::LineStyle::Dot));
  const schedule::LineStyle tick(schedule::rgb_t(0.753, 0.753, 0.753, 1), 1.0, schedule::LineStyle::Solid);
  // The ticks follow the pointer sideways but keep to the band's top and bottom: with the pointer
  // at x 200 both run from 190 to 207.
  for (const double y : {gesture.bandTop, gesture.bandBottom})
    visualizer.queue<RO_Line>(context.cairo, gesture.endX - 10.0, y, gesture.endX + 7.0, y, kTieFeedbackLayer, tick);
  return true;
}

}  // namespace visualization
