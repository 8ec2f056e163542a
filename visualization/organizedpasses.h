#pragma once
// The first two background passes of a chart paint: the organized rows (the
// bar chart's activity rows and rolled-up headings; in the network view the
// band of activities that have no line yet) and the bar chart's relationship
// lines.
//
//   drawOrganizedItems(visualizer, context, regions, viewType, true);           // no box selection
//   drawOrganizedItems(visualizer, context, regions, viewType, true, band);     // rows under it draw too
//   drawRelationships(visualizer, context, regions, viewType);
//
// The rows pass draws the rows that reach into the painted area or into the
// rubber band of a running box selection, so that the selection finds their
// regions. Both passes cost what the window shows: they search the rows and
// the lines (ChartPassCaches) instead of walking the whole chart.

#include "rendercontext.h"

#include <cstdint>
#include <optional>

namespace schedule {
class Layout;
class Organization;
class OrganizedBarRelationship;
class OrganizedItem;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// The box selection's rectangle, in chart units. A negative width or height
// counts from the other corner.
struct RubberBand {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// View type 0: every activity row and heading row of the bar organization that
// reaches into the painted area or the band, in row order; not-rolled-up
// headings draw nothing. View type 1: the unassigned band below the network's
// last line when some activity has no line, the boxes of the network
// organization that can reach the painted area or the band and every loose
// copy, each once in item order (NetworkRowIndex), then the box the drawing
// gesture would create.
// Other view types draw nothing.
// Always true. `interactive` is false for the printout: rows draw no
// selection marks then.
bool drawOrganizedItems(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                        std::int32_t viewType, bool interactive, const std::optional<RubberBand>& band = std::nullopt);

// Below the network's highest line, the band of the activities that have no
// line yet (unassignedLines of them, plus one empty line): a rule across the
// visible width at (highestLine + 1) × lineHeight + 5 at layer 509, labelled
// "Line numbers unassigned" in its middle, over a pale background to the bottom
// of the view at layer 652. False, queuing nothing, when unassignedLines is 0.
bool drawUnassignedBand(ScheduleVisualizer& visualizer, const RenderContext& context, double highestLine,
                        double unassignedLines, double lineHeight);

// Hands one item of the organization to the drawing of its kind: an activity
// row of the bar organization to its row drawing, a heading to the rolled-up
// summary, a box or loose copy of the network organization to the network
// drawing. False when it drew nothing (any other kind or organization).
bool drawOrganizedItem(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       const schedule::OrganizedItem& item, const schedule::Organization& organization,
                       bool interactive, const std::optional<RubberBand>& band = std::nullopt);

// View type 0 with relationships shown and a key comparison: every line of the
// bar organization that can reach into the painted height (relationshipReach),
// in the organization's order; non-driving lines only when the layout shows them, and
// retained-logic lines only when driving and shown. Lines lying beside the
// painted area by the end dates kept since the organize are skipped unread,
// except while a bar's end drag runs, which moves dates without organizing.
// Always true.
bool drawRelationships(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       std::int32_t viewType);
// The layout's switches for one line: a driving line always shows, a
// non-driving one when non-driving lines are shown; a retained-logic line only
// when it is driving and retained-logic lines are shown.
bool isRelationshipShown(const schedule::Layout& layout, const schedule::OrganizedBarRelationship& line);
// The same for a line of this kind.
bool isRelationshipShown(const schedule::Layout& layout, bool driving, bool retainedLogic);

}  // namespace visualization
