#pragma once
// What is drawn over the chart last: the view's balloon notes and what the
// running mouse gesture shows (the rubber band of a box selection, the line
// of a relationship being drawn from a bar's end).
//
//   drawBalloonNotes(visualizer, context, regions, schedule::Layout::BarChart);
//   drawMouseActionOverlay(visualizer, context);
//
// The notes and the gesture are asked of the visualizer's view on every call.

#include "rendercontext.h"

#include <cstdint>

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

inline constexpr int kBalloonNoteLayer = 100;
inline constexpr int kBoxSelectionLayer = 110;
inline constexpr int kTieFeedbackLayer = 100;

// Every note shown and not done, at its anchor: in the bar chart as the note
// gives it; in the network (view type 1) the anchor's y is a line n, standing
// at n line heights when n > 0 and below the unassigned band, at (highest line
// - n + 2) line heights, otherwise. Notes of other view types are skipped.
// Always true.
bool drawBalloonNotes(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      std::int32_t viewType);

// The box selection's rubber band, then the relationship line. Always true.
bool drawMouseActionOverlay(ScheduleVisualizer& visualizer, const RenderContext& context);
// A box selection of a chart window that has not finished: its rectangle at
// 110 in the highlight colour, outline at alpha 0.784 and fill at 0.1.
bool drawBoxSelection(ScheduleVisualizer& visualizer, const RenderContext& context);
// An end drag drawing a relationship, not yet dropped: a dotted line from the
// drag's anchor to the pointer, green over an activity that takes the
// relationship and red elsewhere, and two grey ticks at the pointer marking
// the dragged row's band.
bool drawTieFeedback(ScheduleVisualizer& visualizer, const RenderContext& context);

}  // namespace visualization
