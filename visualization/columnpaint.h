#pragma once
// What one paint of the activity table reads once and every row and heading of
// it shares: the layout's table, comparisons, row colours and fonts, the
// selection's colours and focus, the data-date tint and the colour rules. The
// table's rows and headings are drawn from it; nothing is kept past the paint.
//
//   std::optional<TablePaint> paint = makeTablePaint(visualizer, context, interactive);
//   if (paint) drawTableRow(visualizer, *paint, context, row, -1, regions);

#include "columns/column.h"
#include "layout/cellcolorrule.h"
#include "layout/colour.h"
#include "layout/fillstyle.h"
#include "layout/font.h"
#include "layout/layout.h"
#include "layout/linestyle.h"
#include "rendercontext.h"

#include <cairo.h>

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace schedule {
class ActivityCodeBarOrganization;
class ActivityManager;
class Layout;
class OrganizedActivityCodeValue;
class OrganizedBarActivity;
class ProjectManager;
class Storepoint;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;
class VisualizerView;

// Layers of the table's rows.
inline constexpr int kCellFillLayer = 12;
inline constexpr int kComparedBandLayer = 11;
inline constexpr int kCellOutlineLayer = 10;
inline constexpr int kFocusRingLayer = 9;
inline constexpr int kTableTextLayer = 1;
inline constexpr double kCellRegionLayer = 10.0;
// Cells start this far in per shown code: the margin holds the headings' stripes.
inline constexpr double kNestIndent = 5.0;
// A dimmed cell's text is lightened by this much.
inline constexpr double kDimmedLightening = 0.5882;

// How a table column is drawn, decided by the column's type once per paint.
struct TableColumnKind {
  bool id = false;
  bool storepoint = false;
  // Columns of text: a rolled-up heading shows no summary in them and tints
  // them with its band colour.
  bool textual = false;
};

// One comparison of the layout: a band of every activity row.
struct TableBand {
  const schedule::StorepointComparison* comparison = nullptr;
  // Null when the project no longer has the storepoint: the band stays empty.
  schedule::Storepoint* storepoint = nullptr;
  // The cells' context: this storepoint among all compared ones.
  schedule::ColumnContext cells;
  // A compared band's pale version of the comparison's colour.
  schedule::rgb_t tint;
};

struct TablePaint {
  schedule::ProjectManager* project = nullptr;
  const schedule::Layout* layout = nullptr;
  schedule::Storepoint* activeStorepoint = nullptr;
  const schedule::ActivityManager* activeSchedule = nullptr;
  const schedule::ActivityCodeBarOrganization* organization = nullptr;
  const VisualizerView* view = nullptr;
  bool interactive = false;

  double bandHeight = 0.0;
  // The layout's shown codes, in grouping order: a heading's level is its
  // code's place here.
  std::vector<schedule::CodeOption> shownCodes;
  std::int32_t codeLevels = 0;
  double tableIndent = 0.0;
  double tableWidth = 0.0;
  const std::vector<schedule::TableColumn>* columns = nullptr;
  boost::container::small_vector<TableColumnKind, 16> kinds;
  boost::container::small_vector<TableBand, 3> bands;
  // With several comparisons the main band's ID is bold, so that it stands
  // out from the compared IDs.
  bool boldIds = false;

  schedule::font_t rowFont;
  schedule::font_t boldRowFont;
  cairo_font_face_t* rowFace = nullptr;
  cairo_font_face_t* boldRowFace = nullptr;
  schedule::rgb_t foreground;
  schedule::rgb_t background;
  schedule::rgb_t gridColour;
  schedule::LineStyle focusLine;

  // Rows inside the window of a schedule update take the data-date tint.
  bool updateWindow = false;
  schedule::rgb_t windowFill;
  schedule::rgb_t windowGrid;
  schedule::rgb_t highlight;
  schedule::rgb_t highlightGrid;
  schedule::rgb_t highlightText;
  const schedule::Activity* focusedActivity = nullptr;
  const schedule::Column* focusedColumn = nullptr;

  const std::vector<schedule::CellColorRule>* rules = nullptr;
  schedule::CellRuleContext ruleContext;
};

// Null without a project, a layout, an active storepoint or a bar chart
// organization to draw.
std::optional<TablePaint> makeTablePaint(const ScheduleVisualizer& visualizer, const RenderContext& context,
                                         bool interactive);

bool drawTableRow(ScheduleVisualizer& visualizer, const TablePaint& paint, const RenderContext& context,
                  const schedule::OrganizedBarActivity& row, std::int32_t columnLimit, MouseRegionList& regions);
bool drawTableHeading(ScheduleVisualizer& visualizer, const TablePaint& paint, const RenderContext& context,
                      const schedule::OrganizedActivityCodeValue& heading, const schedule::CodeOption& option,
                      std::int32_t level, std::int32_t columnLimit, MouseRegionList& regions);

schedule::LineStyle solidLine(const schedule::rgb_t& colour, double width);
schedule::FillStyle solidFill(const schedule::rgb_t& colour);
// The channel-wise mean of two colours, opaque.
schedule::rgb_t meanColour(const schedule::rgb_t& first, const schedule::rgb_t& second);
// A comparison colour made pale: its lightness set to 0.8 + 0.2 × lightness, opaque.
schedule::rgb_t paleTint(const schedule::rgb_t& colour);
// The alignment bits of a clipped cell text: always centred vertically.
int cellAlignment(schedule::HAlign alignment);

}  // namespace visualization
