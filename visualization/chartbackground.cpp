/*
 * Runs the passes of a chart's background one after another, each queueing its operations on the
 * same visualizer. Only the rows pass needs something worked out here, the rubber band of the
 * view's gesture. No pass's answer is looked at, so one with nothing to draw does not hold up the
 * next.
 */
#include "chartbackground.h"

#include "chartoverlays.h"
#include "datelines.h"
#include "nonworkshading.h"
#include "organizedpasses.h"
#include "schedulevisualizer.h"
#include "sightlinegrid.h"
#include "visualizerview.h"

namespace visualization {

std::optional<RubberBand> rubberBandOf(const GestureRecord& gesture) {
  if (!gesture.isBoxSelection()) return std::nullopt;
  return RubberBand{gesture.boxX, gesture.boxY, gesture.boxWidth, gesture.boxHeight};
}

bool renderBackground(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      std::int32_t viewType) {
  const VisualizerView* view = visualizer.getView();
  // Without a view there is no gesture to ask, so the rows are drawn without a band.
  const std::optional<RubberBand> band = view ? rubberBandOf(view->getGesture()) : std::nullopt;
  drawOrganizedItems(visualizer, context, regions, viewType, true, band);
  drawRelationships(visualizer, context, regions, viewType);
  drawDataDate(visualizer, context, regions);
  drawNonWorkShading(visualizer, context);
  drawProjectStartLine(visualizer, context);
  drawProjectFinishLine(visualizer, context);
  drawTodayLine(visualizer, context);
  drawSightlines(visualizer, context);
  drawBalloonNotes(visualizer, context, regions, viewType);
  drawMouseActionOverlay(visualizer, context);
  return true;
}

}  // namespace visualization
