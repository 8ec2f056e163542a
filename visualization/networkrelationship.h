#pragma once
// One relationship line of the network diagram: a polyline of horizontal,
// vertical and 45-degree segments from the predecessor's node to the
// successor's, with an arrowhead at the successor's node, a "Lag (n)" label
// when the lag is not zero, and one clickable region along its segments.
//
//   for (const schedule::NetworkLink& link : row.links)
//     drawNetworkRelationship(visualizer, context, network, row, layout, &regions, link, nodeWidth, nodeHeight);
//
// The caller (the activity pass) chooses which links are drawn at all and culls
// them by their lines; this draws one. Lines are dotted grey at 342, driving
// ones solid at 341, retained-logic ones violet (343, or 341 when driving), and
// critical ones (both ends critical, with the layout's critical relationships
// on) in the critical colour at 340. The hit segments lie at 180, in front of
// the boxes, so that a line crossing a bar can still be picked.

#include "rendercontext.h"

namespace schedule {
class Layout;
class NetworkOrganization;
class OrganizedNetworkActivity;
struct NetworkLink;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class RelationshipLineMerger;
class ScheduleVisualizer;

inline constexpr int kNetworkRelationshipRegionLayer = 180;

// Queues the link from `row`'s activity to its successor and registers its
// region (when `regions` is given); of the segments, the arrowhead and the
// label, only those that reach into the visible area are queued, while the
// region holds every segment. With a merger, the ordinary and driving
// segments (layers 342 and 341) go to it instead, for the pass to queue them
// merged. True when it was drawn, or when both ends
// coincide (same line, same x) and nothing was drawn; false, queuing nothing,
// when the route's bounding rectangle misses the visible area or an end
// activity is missing. `startNodeWidth` and `startNodeHeight` are the
// predecessor's start node size: the arrowhead stands half the smaller of them
// away from the successor's point.
bool drawNetworkRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                             const schedule::NetworkOrganization& network,
                             const schedule::OrganizedNetworkActivity& row, const schedule::Layout& layout,
                             MouseRegionList* regions, const schedule::NetworkLink& link, double startNodeWidth,
                             double startNodeHeight, RelationshipLineMerger* merger = nullptr);

}  // namespace visualization
