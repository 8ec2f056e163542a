#pragma once
// The strip of column headers above the activity table: a blank cell over the
// margin where the activity-code group stripes run, then one cell per table
// column with its label, and per column a region whose grip at the right edge
// stretches the column and whose body moves it or sorts by it.
//
//   drawColumnHeaders(visualizer, context, regions, layout.getTableManager());
//   visualizer.renderOperations(context.cairo);
//
// Every column is queued whatever the visible area: the strip is one row, and
// the header window, the printout and the column format page's preview all
// want the regions of every column. The margin follows the active layout's
// shown code options, also when the caller passes a working copy of the table.

#include "layout/colour.h"
#include "rendercontext.h"

namespace schedule {
class TableManager;
}

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

inline constexpr int kColumnHeaderCellLayer = 10;
inline constexpr int kColumnHeaderTextLayer = 1;
inline constexpr double kColumnHeaderCellRegionLayer = 10.0;
inline constexpr double kColumnHeaderRegionLayer = 5.0;
// The grip reaches this far to either side of a column's right edge.
inline constexpr double kColumnHeaderGripReach = 2.0;
// The margin is this wide per shown code option, in chart units.
inline constexpr double kColumnHeaderMarginPerCode = 5.0;

// The outline of header cells on `background`: its lightness in HSL darkened
// by 0.2 above 0.97, lightened by 0.2 below 0.2, darkened by 0.1 otherwise;
// opaque.
schedule::rgb_t columnHeaderOutline(const schedule::rgb_t& background);

// The alignment bits of the header titles for the table's alignments.
int columnHeaderAlignment(const schedule::TableManager& table);

// Queues the margin cell and one header per table column, and adds one
// MR_ColumnHeader per column to `regions`. Always true.
bool drawColumnHeaders(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions,
                       const schedule::TableManager& table);

}  // namespace visualization
