#pragma once
// One activity of the network diagram: a start node at its current start, a
// duration bar to its current finish and a finish node there, its ID rotated
// in each node, its description above the bar and its duration below, node
// dates beside the nodes, and the clickable MR_NetworkActivity with its body,
// tie handles and field areas; then the relationship lines to its successors.
//
//   for (const OrganizedItem* row : network rows)
//     drawNetworkActivity(visualizer, context, &regions, *row, layout, true, band);
//   drawNetworkActivityPreview(visualizer, context);   // the activity being drawn
//
// A box is built in three steps, styles, geometry and texts, into a
// NetworkActivityShape, which is then queued. Line n is centred at n × h (h the
// network line height); a box without a line is centred below every line, the
// k-th one (from 0) at h × (highest line + k + 2). A box on line 0 or below -1
// has no place: it queues nothing and registers no region, but its
// relationship lines are still drawn.

#include "layout/fillstyle.h"
#include "layout/linestyle.h"
#include "organizedpasses.h"
#include "rendercontext.h"
#include "timebase.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace schedule {
class Activity;
class AppliedFiltersEvaluator;
class Layout;
class NetworkOrganization;
class OrganizedItem;
class OrganizedNetworkActivity;
struct NetworkLink;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class RelationshipLineMerger;
class ScheduleVisualizer;

// A box of the shape, in chart units: top-left corner and size.
struct NetworkShapeBox {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Everything one drawn network activity needs. A fresh shape has transparent
// black outlines 1 wide and transparent black fills, zero geometry, no
// activity and a duration of 0 days.
struct NetworkActivityShape {
  schedule::LineStyle startOutline;
  schedule::FillStyle startFill;
  schedule::LineStyle barOutline;
  schedule::FillStyle barFill;  // also fills the milestone triangles
  schedule::LineStyle finishOutline;
  schedule::FillStyle finishFill;
  schedule::LineStyle completedOutline;
  schedule::FillStyle completedFill;

  NetworkShapeBox startNode;
  double startRadius = 0.0;
  std::int32_t startLayer = 0;
  NetworkShapeBox bar;
  std::int32_t barLayer = 0;
  NetworkShapeBox finishNode;
  double finishRadius = 0.0;
  std::int32_t finishLayer = 0;
  // The completed part's length from the bar's left end.
  double completedWidth = 0.0;

  // Not owned; null for the drawing preview.
  const schedule::Activity* activity = nullptr;
  std::string description;  // UTF-8
  schedule::BaseSpan duration{0, schedule::BaseUnit::Days};
  bool milestone = false;  // Start or Finish Milestone
  bool hammock = false;
  bool startType = false;  // Start Milestone or Start Flag
};

// The layers of the box's parts and regions.
inline constexpr std::int32_t kNetworkNodeLayer = 122;
inline constexpr std::int32_t kNetworkUnassignedStartLayer = 123;
inline constexpr std::int32_t kNetworkFinishNodeLayer = 124;
inline constexpr std::int32_t kNetworkBarLayer = 155;
inline constexpr std::int32_t kNetworkSelectedBarLayer = 154;
inline constexpr std::int32_t kNetworkTextLayer = 130;
inline constexpr std::int32_t kNetworkFieldRegionLayer = 280;
inline constexpr double kNetworkActivityRegionLayer = 150.0;

// Draws a row of the network organization (a box or a loose copy following a
// drag) and, for a box, the relationship lines to its successors that the
// layout shows. True when the box itself was queued; false for a hidden box,
// a row without an activity (logged), a complete activity while only work
// remaining is shown, an activity the filters hide, a box outside the painted
// area and the band, and a box on no valid line. `regions` may be null
// (no regions); `highlight` is false for the printout.
bool drawNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList* regions,
                         const schedule::OrganizedItem& row, const schedule::Layout& layout, bool highlight,
                         const std::optional<RubberBand>& band = std::nullopt);

// What a walk of many rows hands each row it draws, made once for the paint.
struct NetworkRowVisit {
  // The layout's filters bound to the shown schedule; null: the box asks the
  // layout's filters itself.
  const schedule::AppliedFiltersEvaluator* filters = nullptr;
  // With allLinks false, only the box's relationship entries at these places
  // of its list are considered (ascending): a walk that knows the others
  // cannot reach the painted area leaves them out.
  bool allLinks = true;
  std::span<const std::uint32_t> links;
  // Takes the relationship segments it merges (drawNetworkRelationship); the
  // walk queues what it took once every row is drawn.
  RelationshipLineMerger* merger = nullptr;
};

// As above, for a walk: the same operations and regions, as long as every
// entry left out of `visit` is one the painted area culls.
bool drawNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList* regions,
                         const schedule::OrganizedItem& row, const schedule::Layout& layout, bool highlight,
                         const std::optional<RubberBand>& band, const NetworkRowVisit& visit);

// Where a row stands before any geometry: a box's line centre (line n at n ×
// h, a box without a line below every line at its unassigned place, a box on
// no valid line at its line's n × h), a loose copy's y (0 when negative). What
// the paint culls rows and relationship entries by.
double networkRowCentre(const schedule::OrganizedItem& row, double h, double highestLine);

// The eight outlines and fills: the bar in the non-critical or critical colour
// (never for a Hammock), a started milestone in the completed colour; a
// floating box and the preview (row null) translucent with outlines 2 wide; a
// selected box (while highlight) and a loose copy with outlines 2 wide. False,
// writing nothing, for a row that is not a network row.
bool getNetworkActivityStyles(ScheduleVisualizer& visualizer, const schedule::Layout& layout,
                              const schedule::OrganizedItem* row, bool highlight, NetworkActivityShape& shape);

// Places the nodes and the bar. A loose copy (kind 3) stands at its date,
// snapped to the nearest line centre; a box or the preview stands on `line`
// (or, at -1, below every line at its unassigned place). False, writing
// nothing, for any other line.
bool layoutNetworkActivity(ScheduleVisualizer& visualizer, const RenderContext& context,
                           const schedule::OrganizedItem* row, const schedule::Layout& layout,
                           const schedule::Instant& start, const schedule::Instant& finish, bool finished,
                           const schedule::BaseSpan& progress, std::int32_t line, std::int32_t unassignedIndex,
                           NetworkActivityShape& shape);

// Queues the shape's operations and, when `regions` is given, its
// MR_NetworkActivity. Always true.
bool renderNetworkActivityShape(ScheduleVisualizer& visualizer, const RenderContext& context,
                                const schedule::Layout& layout, bool highlight, MouseRegionList* regions,
                                const NetworkActivityShape& shape);

// While the network drawing gesture is in its drawing state, the translucent
// box it would create, without texts or region. True when drawn.
bool drawNetworkActivityPreview(ScheduleVisualizer& visualizer, const RenderContext& context);

// Called with each relationship entry of a box that is drawn.
using NetworkLinkVisitor =
    std::function<void(const schedule::NetworkOrganization& network, const schedule::NetworkLink& link)>;

// The entries of `box` that the layout shows (relationships shown; a
// non-driving one only with non-driving relationships shown; a retained-logic
// one only when driving and retained-logic relationships are shown), whose
// successor has a box, and that do not lie wholly above or wholly below the
// painted area, in list order. An entry whose successor has no box is skipped
// alone. Nothing without the view's network organization.
void forEachShownNetworkLink(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const schedule::OrganizedNetworkActivity& box, const schedule::Layout& layout,
                             const NetworkLinkVisitor& visit);
// The same, among the entries at `places` of the box's list only.
void forEachShownNetworkLink(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const schedule::OrganizedNetworkActivity& box, const schedule::Layout& layout,
                             std::span<const std::uint32_t> places, const NetworkLinkVisitor& visit);

// The highest network line of the view's network organization, or of the
// layout when the view shows none.
double highestNetworkLine(ScheduleVisualizer& visualizer, const schedule::Layout& layout);

}  // namespace visualization
