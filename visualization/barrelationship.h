#pragma once
// One relationship line of the bar chart: an orthogonal line from the
// predecessor's end to the successor's, in the key storepoint's band of both
// rows, with an arrowhead on the successor bar's edge and a clickable region
// along its segments.
//
//   drawBarRelationship(visualizer, context, line, layout.getKeyComparison(), k, n, regions);
//
// The line runs two segments (across, then down or up into the successor) when
// the successor's end lies on the far side of the predecessor's end, else three
// around the predecessor row's top or bottom edge. Driving lines are solid at
// layer 341; the others dotted, at 340 (retained logic, violet), 343 (ignored
// by retained logic, pale) or 342 (grey). A segment is queued only as far as
// it can show in the painted area, and the arrowhead only when it can show;
// the region keeps the whole segments.

#include "layout/linestyle.h"
#include "layout/storepointcomparison.h"
#include "rendercontext.h"

#include <cstddef>
#include <vector>

namespace schedule {
class OrganizedBarRelationship;
}

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// Rows grouped by codes put many non-driving lines through the same column of
// the window, one over the other. Their vertical segments, dotted, each of
// one colour per layer, are gathered here and queued as one line per column,
// layer and dash phase wherever they overlap: the same pixels for a fraction of
// the flush.
//
//   DottedLineMerger merger;
//   for (...) drawBarRelationship(visualizer, context, line, key, k, n, regions, &merger);
//   merger.queueAll(visualizer, context.cairo);
class DottedLineMerger {
 public:
  // Keeps a vertical segment (x, y1) to (x, y2) for queueAll; false, keeping
  // nothing, for a segment it cannot merge exactly: a driving line (layer 341,
  // whose colours vary), a style other than dotted 2 wide, no length, or an
  // upward segment ending inside a dash.
  bool take(double x, double y1, double y2, int layer, const schedule::LineStyle& style);
  // Queues the merged lines, ordered by layer, column, phase and top, and
  // forgets them.
  void queueAll(ScheduleVisualizer& visualizer, cairo_t* cairo);

 private:
  struct Run {
    int layer;
    double x;
    double phase;
    double from;
    double to;
    schedule::LineStyle style;
  };
  std::vector<Run> runs_;
};

// The heights a line can reach, whatever comparison band it is drawn in: its
// segments lie between the rows' tops and one predecessor row height below the
// lower top, and its arrowhead reaches half the successor marker's height and
// 5 more beyond the successor's band.
struct VerticalReach {
  double top = 0.0;
  double bottom = 0.0;
};
VerticalReach relationshipReach(const schedule::OrganizedBarRelationship& line);

// False, queuing nothing, when either end date is unset or the line lies
// wholly left or right of the painted area; true otherwise. `band` is the key
// comparison's place (from 1) among the `bands` comparisons. With a merger,
// the vertical segments it takes are queued by it instead.
bool drawBarRelationship(ScheduleVisualizer& visualizer, const RenderContext& context,
                         const schedule::OrganizedBarRelationship& line,
                         const schedule::StorepointComparison& keyComparison, std::size_t band, std::size_t bands,
                         MouseRegionList& regions, DottedLineMerger* merger = nullptr);

}  // namespace visualization
