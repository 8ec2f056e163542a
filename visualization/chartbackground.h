#pragma once
// Everything a chart window queues before its own view type's extras, in the
// one order every painter of the chart shares: the window's paint, the
// benchmark and the picture tool.
//
//   renderBackground(visualizer, context, regions, schedule::Layout::BarChart);
//   visualizer.renderOperations(context.cairo);
//   regions.sort();
//
// The order is rows, relationship lines, data date, non-work shading, project
// start, project finish, today, sightlines, balloon notes and the mouse
// gesture's overlay. Layers decide what covers what once flushed; the order
// decides which of two operations of one layer and one kind lies on top, and
// in which order the regions are registered.

#include "rendercontext.h"

#include <cstdint>
#include <optional>

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;
struct GestureRecord;
struct RubberBand;

// The rubber band of a box selection running in the view, which the rows
// pass draws under even below the painted area so that the selection finds
// their regions; none for any other gesture.
std::optional<RubberBand> rubberBandOf(const GestureRecord& gesture);

// Queues the background passes of a chart of `viewType` (0 the bar chart, 1
// the network), reading the gesture, the notes and the layout from the
// visualizer's view; the rows drawn interactively. Always true.
bool renderBackground(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                      std::int32_t viewType);

}  // namespace visualization
