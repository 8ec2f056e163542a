// The activity table's rows: the walk over the bar organization's rows that
// meet the painted area, and one activity row's bands and cells.
#include "activity.h"
#include "columnpaint.h"
#include "columns/activitycodecolumn.h"
#include "columns/activitytypecolumn.h"
#include "columns/calendarcolumn.h"
#include "columns/costaccountcolumn.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "layout/hsl.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionstable.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "storepoint.h"
#include "textmeasuring.h"
#include "visualizerview.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace visualization {

namespace {

using schedule::OrganizedActivityCodeValue;
using schedule::OrganizedBarActivity;
using schedule::OrganizedItem;

// The casts run once per column for a whole paint, so that no cell has to repeat them. A cast of a
// null column gives null, so an entry without a column comes out with all three flags false.
TableColumnKind kindOf(const schedule::Column* column) {
  TableColumnKind kind;
  kind.id = dynamic_cast<const schedule::IdColumn*>(column) != nullptr;
  kind.storepoint = dynamic_cast<const schedule::StorepointColumn*>(column) != nullptr;
  kind.textual = kind.id || dynamic_cast<const schedule::DescriptionColumn*>(column) != nullptr ||
                 dynamic_cast<const schedule::ActivityTypeColumn*>(column) != nullptr ||
                 dynamic_cast<const schedule::CostAccountColumn*>(column) != nullptr ||
                 dynamic_cast<const schedule::CalendarColumn*>(column) != nullptr ||
                 dynamic_cast<const schedule::ActivityCodeColumn*>(column) != nullptr ||
                 dynamic_cast<const schedule::FreeFloatColumn*>(column) != nullptr;
  return kind;
}

// A row's extent as the walk compares it: its top in whole units and its
// height as an unsigned whole number.
struct RowSpan {
  double top;
  double height;
};

RowSpan spanOf(const OrganizedBarActivity& row) {
  const double height = row.height > 0.0 ? std::trunc(row.height) : 0.0;
  return RowSpan{std::trunc(row.top), height};
}

// Where the item's own line ends: an activity row's bottom, the label line of
// an open heading, the whole summary of a rolled-up one. In the organization's
// order these lines follow one another down the table, so their ends never
// fall and a binary search finds the first one reaching the painted area.
double ownLineEnd(const OrganizedItem& item) {
  // Uses the same cut extents that drawTableRow draws with, so the search and the drawing agree on
  // where a row ends.
  if (item.kind() == OrganizedItem::BarActivity) {
    const RowSpan span = spanOf(static_cast<const OrganizedBarActivity&>(item));
    return span.top + span.height;
  }
  if (item.kind() == OrganizedItem::ActivityCodeValue) {
    const auto& heading = static_cast<const OrganizedActivityCodeValue&>(item);
    // An open heading counts only its label line. Its group height spans the rows below it: a
    // group of 200 starting at 0, followed by a row ending at 40, would make the ends fall from
    // 200 to 40 and break the binary search.
    return heading.top + std::trunc(heading.rolledUp ? heading.groupHeight : heading.headingHeight);
  }
  // An item of another kind counts as ending above any painted area, so the search passes over it.
  return -std::numeric_limits<double>::infinity();
}

// Gives the position that enclosingHeadings looks up. A row's top is cut to whole units here,
// while a heading's top is taken as stored.
double topOf(const OrganizedItem& item) {
  if (item.kind() == OrganizedItem::BarActivity) return spanOf(static_cast<const OrganizedBarActivity&>(item)).top;
  if (item.kind() == OrganizedItem::ActivityCodeValue) return static_cast<const OrganizedActivityCodeValue&>(item).top;
  return -std::numeric_limits<double>::infinity();
}

// The headings whose groups hold the row at `top`, outermost first; the root
// stands for all rows and is no heading. Children are in row order, so each
// level is a binary search.
using HeadingChain = boost::container::small_vector<const OrganizedActivityCodeValue*, 8>;

// Walks down from the root one level at a time, taking at most one child per level, since sibling
// groups follow one another. It ends at a rolled-up heading or where no child's group holds `top`.
HeadingChain enclosingHeadings(const OrganizedActivityCodeValue* root, double top) {
  HeadingChain chain;
  const OrganizedActivityCodeValue* node = root;
  while (node != nullptr && !node->rolledUp) {
    const auto& children = node->getChildren();
    // Finds the first child that does not start above `top`; the one before it is the only
    // candidate. With children at 0, 100 and 250 and `top` 180, `after` is the child at 250 and
    // the candidate is the one at 100. The comparison is strict, so a heading that itself starts
    // at `top` is not returned as its own encloser and is not drawn twice by drawColumnRows.
    const auto after = std::partition_point(children.begin(), children.end(),
                                            [top](const auto& child) { return child.second->top < top; });
    if (after == children.begin()) break;
    const OrganizedActivityCodeValue* child = std::prev(after)->second.get();
    // The group's end is exclusive: a group at 100 with height 50 holds 149 but not 150, which is
    // where the next sibling may start.
    if (!(top < child->top + std::trunc(child->groupHeight))) break;
    chain.push_back(child);
    node = child;
  }
  return chain;
}

// The level of the heading's code among the shown codes; none for a code the
// layout does not show.
std::optional<std::int32_t> levelOf(const std::vector<schedule::CodeOption>& shown, const schedule::Uuid& code) {
  // The first match wins, and its place is used both as the heading's level and as the index back
  // into the shown codes.
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i].codeUuid == code) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// A row's activity in a band's storepoint, looked up quietly: a storepoint
// without the activity leaves its band empty.
const schedule::Activity* activityIn(const OrganizedBarActivity& row, const schedule::Uuid& storepoint) {
  for (const auto& [uuid, entry] : row.getStorepoints()) {
    if (uuid == storepoint) return entry.activity;
  }
  return nullptr;
}

// What a cell shows: the column's cell, or a text the table puts there itself.
struct ShownCell {
  // A view that owns no characters: whatever holds the text must outlive the ShownCell.
  std::string_view text;
  bool dimmed = false;
  bool bold = false;
  schedule::HAlign alignment = schedule::HAlign::Left;
};

ShownCell shown(const schedule::ColumnCell& cell) {
  return ShownCell{cell.text, cell.dimmed, cell.bold, cell.alignment};
}

// The fill and text colours travel together, because a selection or a colour rule replaces both at
// once.
struct CellColours {
  schedule::rgb_t fill;
  schedule::rgb_t text;
};

// The places of the rules that accept a row's activity.
using AcceptingRules = boost::container::small_vector<std::size_t, 8>;

// Each rule is matched once per row rather than once per cell. The places come out in ascending
// order, which applyRules depends on. A row without an activity gets an empty list, and
// drawTableRow then never dereferences that null activity for the rules.
AcceptingRules acceptingRules(const TablePaint& paint, const schedule::Activity* activity) {
  AcceptingRules accepted;
  if (activity == nullptr) return accepted;
  const std::vector<schedule::CellColorRule>& rules = *paint.rules;
  for (std::size_t r = 0; r < rules.size(); ++r) {
    if (rules[r].matches(*activity, paint.ruleContext)) accepted.push_back(r);
  }
  return accepted;
}

// The rules' colours for the column: the last entry colouring it, of the
// rules that accepted the row's activity.
void applyRules(const TablePaint& paint, const AcceptingRules& accepted, const schedule::Activity& activity,
                const schedule::Column& column, CellColours& colours) {
  // Later entries overwrite earlier ones, so the order of the rules is their priority. If rules 0
  // and 2 accepted the row and both colour this column, the colours of rule 2 stand; if neither
  // does, `colours` is left as the caller set it.
  for (const std::size_t r : accepted) {
    for (const schedule::CellColorRule::Entry& entry : (*paint.rules)[r].entries) {
      if (!entry.colours(activity, column.name())) continue;
      colours.fill = entry.fillColour;
      colours.text = entry.textColour;
    }
  }
}

}  // namespace

schedule::LineStyle solidLine(const schedule::rgb_t& colour, double width) {
  return schedule::LineStyle(colour, width, schedule::LineStyle::Solid);
}

schedule::FillStyle solidFill(const schedule::rgb_t& colour) {
  return schedule::FillStyle(colour, schedule::FillStyle::Solid);
}

schedule::rgb_t meanColour(const schedule::rgb_t& first, const schedule::rgb_t& second) {
  return schedule::rgb_t((first.red + second.red) / 2.0, (first.green + second.green) / 2.0,
                         (first.blue + second.blue) / 2.0, 1.0);
}

// Hue and saturation are kept, so the bands of different comparisons can still be told apart. A
// lightness of 0.5 becomes 0.9, and one of 0 becomes 0.8, so even a dark colour gives a light
// band.
schedule::rgb_t paleTint(const schedule::rgb_t& colour) {
  const schedule::hsl_t hsl = schedule::toHsl(colour);
  return schedule::hslToRgb(hsl.hue, hsl.saturation, 0.8 + 0.2 * hsl.lightness, 1.0);
}

int cellAlignment(schedule::HAlign alignment) {
  if (alignment == schedule::HAlign::Center) return kTextAlignCentreVertical | kTextAlignCentreHorizontal;
  if (alignment == schedule::HAlign::Right) return kTextAlignCentreVertical | kTextAlignRight;
  // Left alignment has no bit of its own: it is what remains when neither horizontal bit is set.
  return kTextAlignCentreVertical;
}

// Each step depends on the one before, so the null checks come in that order. The result holds
// plain pointers into the view's project and its layout, and it is valid only while these stay
// unchanged.
std::optional<TablePaint> makeTablePaint(const ScheduleVisualizer& visualizer, const RenderContext&, bool interactive) {
  VisualizerView* view = visualizer.getView();
  if (view == nullptr) return std::nullopt;
  TablePaint paint;
  paint.view = view;
  paint.interactive = interactive;
  paint.project = view->getVisualizedProject();
  if (paint.project == nullptr) return std::nullopt;
  paint.layout = paint.project->getActiveLayout();
  paint.activeStorepoint = paint.project->getActiveStorepoint();
  // An active organization of another type turns into null here and ends the paint just as a
  // missing one does.
  paint.organization = dynamic_cast<const schedule::ActivityCodeBarOrganization*>(view->getActiveOrganization());
  if (!paint.layout || !paint.activeStorepoint || !paint.organization) return std::nullopt;
  const schedule::Layout& layout = *paint.layout;
  paint.activeSchedule = paint.activeStorepoint->activityManager.get();

  paint.bandHeight = paint.organization->getBandHeight();
  paint.shownCodes = layout.getShownCodeOptions();
  paint.codeLevels = static_cast<std::int32_t>(paint.shownCodes.size());
  // Three shown codes give an indent of 15 units. Every row's first cell starts there, leaving the
  // margin to its left free.
  paint.tableIndent = std::trunc(paint.codeLevels * kNestIndent);
  paint.tableWidth = static_cast<double>(layout.getTableManager().getTableWidth(paint.codeLevels));
  paint.columns = &layout.getTableManager().getColumns();
  // The kinds run parallel to the columns and are read by the same index. An entry without a
  // column still adds a kind, since skipping it would shift the kinds of all columns after it.
  for (const schedule::TableColumn& column : *paint.columns) paint.kinds.push_back(kindOf(column.column.get()));

  const std::vector<schedule::StorepointComparison>& comparisons = layout.getComparisons();
  paint.boldIds = comparisons.size() > 1;
  schedule::ColumnContext cells{nullptr, &layout, {}};
  // A first pass collects the storepoints, because every band's context needs the complete list
  // before any band is built. Those the project no longer has are left out.
  for (const schedule::StorepointComparison& comparison : comparisons) {
    if (schedule::Storepoint* storepoint = paint.project->getStorepoint(comparison.uuid))
      cells.storepoints.push_back(storepoint);
  }
  // Every comparison gets a band, even one without a storepoint, because a band's index sets its
  // vertical place. With three comparisons, the second one's storepoint missing, there are still
  // three bands, while each context lists two storepoints.
  for (const schedule::StorepointComparison& comparison : comparisons) {
    TableBand band;
    band.comparison = &comparison;
    band.storepoint = paint.project->getStorepoint(comparison.uuid);
    band.cells = cells;
    band.cells.storepoint = band.storepoint;
    band.tint = paleTint(comparison.colour);
    paint.bands.push_back(std::move(band));
  }

  paint.rowFont = layout.getRowFont();
  // The bold font differs from the row font in weight alone. Both faces are fetched here once, so
  // that measuring texts for tooltips needs no lookup per cell.
  paint.boldRowFont = paint.rowFont;
  paint.boldRowFont.weight = schedule::font_t::Bold;
  paint.rowFace = getCairoFontFace(paint.rowFont);
  paint.boldRowFace = getCairoFontFace(paint.boldRowFont);
  paint.foreground = layout.getRowForeground();
  paint.background = layout.getRowBackground();
  paint.gridColour = layout.getRowGridLinesColor();

  const schedule::Sightlines& sightlines = layout.getSightlines();
  // The tint needs both a running update and a shown data date. The window colours below are set
  // either way, and drawTableRow reads them only when this flag is set.
  paint.updateWindow = view->isUpdateInProgress() && sightlines.dataDateShown;
  paint.windowFill = sightlines.getDataDateHighlightColor();
  paint.windowGrid = meanColour(paint.windowFill, paint.gridColour);
  // Without interaction the selection colours stay at their defaults and the focus pointers stay
  // null. Code that uses them has to test `interactive` first, as drawTableRow does for `selected`
  // and `focusedRow`.
  if (interactive) {
    paint.highlight = view->getHighlightColour();
    paint.highlightGrid = meanColour(paint.highlight, paint.gridColour);
    paint.highlightText = view->getHighlightTextColour();
    paint.focusLine = solidLine(paint.highlightText, 2.0);
    paint.focusedActivity = view->getFocusedActivity();
    paint.focusedColumn = view->getFocusedColumn();
  }
  paint.rules = &layout.getCellColorRules();
  paint.ruleContext = schedule::CellRuleContext{paint.project, paint.activeStorepoint, paint.layout};
  return paint;
}

// Draws one band per comparison, stacked downwards, and in each band one cell per column from left
// to right. What holds for the whole row, its selection and the rules that accept it, is worked
// out once before the loops. False means the row is hidden; true is returned even if no column met
// the painted area.
bool drawTableRow(ScheduleVisualizer& visualizer, const TablePaint& paint, const RenderContext& context,
                  const OrganizedBarActivity& row, std::int32_t columnLimit, MouseRegionList& regions) {
  if (row.hidden) return false;
  const schedule::Activity* rowActivity = row.getActivity();
  const RowSpan span = spanOf(row);
  const double y = span.top;
  const double h = span.height;
  const bool selected = paint.interactive && rowActivity != nullptr && paint.view->isActivitySelected(rowActivity);
  const AcceptingRules accepted = acceptingRules(paint, rowActivity);
  const double paintedRight = context.paintedX + context.paintedWidth;
  const std::vector<schedule::TableColumn>& columns = *paint.columns;

  for (std::size_t k = 0; k < paint.bands.size(); ++k) {
    const TableBand& band = paint.bands[k];
    const schedule::Activity* activity = activityIn(row, band.comparison->uuid);
    // The skipped band still uses up its place, as the next band's top is computed from `k`.
    if (activity == nullptr || band.storepoint == nullptr) continue;
    // The main band shows the row's active storepoint. Its cells span the full row height and
    // alone carry the outline and the mouse region; the other bands add only their tint and text.
    const bool mainBand = band.comparison->uuid == row.getActiveStorepoint();
    // Compares with this band's own activity, not the row's, so the focus can rest in a compared
    // band.
    const bool focusedRow = paint.interactive && paint.focusedActivity == activity;

    CellColours bandColours{paint.background, paint.foreground};
    schedule::rgb_t grid = paint.gridColour;
    // The colours are settled in steps, each replacing the one before: row background, then the
    // window tint, then the selection. A selected row inside the window therefore shows the
    // highlight, not the tint.
    if (paint.updateWindow && paint.activeStorepoint->isActivityInWindow(activity)) {
      bandColours.fill = paint.windowFill;
      grid = paint.windowGrid;
    }
    if (selected) {
      bandColours.fill = paint.highlight;
      bandColours.text = paint.highlightText;
      grid = paint.highlightGrid;
    }
    const schedule::LineStyle gridLine = solidLine(grid, 1.0);
    // With the row at 100 and bands 18 high, the third band (`k` = 2) starts at 136.
    const double bandTop = y + static_cast<double>(k) * paint.bandHeight;

    double x = paint.tableIndent;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      // A limit of -1 means all columns. A limit of 3 draws columns 0, 1 and 2, and a limit of 0
      // draws none.
      if (columnLimit != -1 && static_cast<std::int64_t>(i) >= columnLimit) break;
      if (paintedRight <= x) break;
      const schedule::TableColumn& entry = columns[i];
      const double width = static_cast<double>(entry.width);
      // A skipped column must still advance `x`, or all columns after it would move left. The
      // comparison is strict: a column from 15 to 65 is skipped only once the painted area starts
      // beyond 65.
      if (context.paintedX > x + width || !entry.column) {
        x += width;
        continue;
      }
      const TableColumnKind& kind = paint.kinds[i];
      const schedule::Column& column = *entry.column;

      // Declared outside the branches because `cell.text` may point into it until the end of this
      // pass.
      schedule::ColumnCell computed;
      ShownCell cell;
      if (!mainBand && kind.id && rowActivity != nullptr && activity->getId() == rowActivity->getId()) {
        // A compared band does not repeat an unchanged ID.
      } else if (kind.storepoint) {
        // The table supplies this text itself: the band's comparison name, with the default left
        // alignment and without dimming.
        cell.text = band.comparison->listName;
      } else {
        computed = column.getCell(*activity, band.cells);
        cell = shown(computed);
      }
      // Must follow the assignment from the computed cell, which would otherwise overwrite the
      // flag.
      if (mainBand && paint.boldIds && kind.id) cell.bold = true;

      CellColours colours = bandColours;
      // Rules come after the selection, so in the main band a rule's fill replaces even the
      // highlight. Compared bands take only the rule's text colour, since their fill is either the
      // highlight or the tint.
      if (!accepted.empty()) applyRules(paint, accepted, *rowActivity, column, colours);
      // Dimming comes last so that it also lightens a text colour set by a rule.
      if (cell.dimmed) colours.text = schedule::lightenColour(colours.text, kDimmedLightening);

      const bool focusedCell = focusedRow && paint.focusedColumn == &column;
      if (mainBand) {
        visualizer.queue<RO_Rectangle>(context.cairo, x, y, width, h, kCellOutlineLayer, gridLine,
                                       schedule::FillStyle());
        // The focus ring lies inside the cell: for a width of 60 it runs from `x` + 1 to `x` + 58,
        // clear of the outline. The focused cell is also filled with the band's colour instead of
        // a rule's.
        if (focusedCell)
          visualizer.queue<RO_Rectangle>(context.cairo, x + 1.0, y + 1.0, width - 3.0, h - 3.0, kFocusRingLayer,
                                         paint.focusLine, schedule::FillStyle());
        visualizer.queue<RO_Rectangle>(context.cairo, x, y, width, h, kCellFillLayer, schedule::LineStyle(),
                                       solidFill(focusedCell ? bandColours.fill : colours.fill));
      } else if (!focusedCell) {
        // Leaves one unit free at the top of the band and ends at its bottom: a band 18 high gets
        // a fill 17 high. A focused cell in a compared band gets no such fill.
        visualizer.queue<RO_Rectangle>(context.cairo, x, bandTop + 1.0, width, paint.bandHeight - 1.0,
                                       kComparedBandLayer, schedule::LineStyle(),
                                       solidFill(selected ? bandColours.fill : band.tint));
      }

      if (!cell.text.empty()) {
        // The text keeps 3 units free on either side, so a column 60 wide clips it to 54.
        visualizer.queue<RO_ClippedText>(context.cairo, x + 3.0, std::trunc(bandTop), width - 6.0, paint.bandHeight,
                                         cell.text, kTableTextLayer, cellAlignment(cell.alignment), colours.text,
                                         cell.bold ? paint.boldRowFont : paint.rowFont);
      }

      // One region per cell is enough, because the main band's cell covers the row's whole height.
      if (mainBand) {
        std::string tooltip;
        if (!cell.text.empty()) {
          const schedule::font_t& font = cell.bold ? paint.boldRowFont : paint.rowFont;
          const cairo_text_extents_t& extents = measureTextCached(
              cell.text, cell.bold ? paint.boldRowFace : paint.rowFace, measuringFontSize(font), context.cairo);
          // A tooltip is given only for a text too wide for its column. In a column 60 wide, a
          // text measuring 55.9 is cut to 55 and gets none, while one of 56 does. The text is
          // copied, as the view behind it ends with this pass.
          if (std::trunc(extents.width) > width - 5.0) tooltip.assign(cell.text);
        }
        // The extra unit in width and height makes neighbouring regions overlap, so the pointer
        // finds no gap along the grid lines.
        regions.add(std::make_unique<MR_ColumnCell>(activity, entry.column, std::move(tooltip), x, y, width + 1.0,
                                                    h + 1.0, kCellRegionLayer));
      }
      x += width;
    }
  }
  return true;
}

// Builds a single paint for all rows, finds the first item that reaches the painted area by binary
// search, draws the headings that enclose it, then walks down until an item lies past the area.
// The result is true even when there is nothing to paint.
bool ScheduleVisualizer::drawColumnRows(const RenderContext& context, bool screen, std::int32_t columnLimit,
                                        bool interactive, MouseRegionList& regions) {
  const std::optional<TablePaint> paint = makeTablePaint(*this, context, interactive);
  if (!paint) return true;
  const std::vector<OrganizedItem*>& rows = paint->organization->getRows();
  const std::vector<schedule::CodeOption>& shownCodes = paint->shownCodes;
  const double top = context.paintedY;
  const double bottom = context.paintedY + context.paintedHeight;

  const auto drawHeading = [&](const OrganizedActivityCodeValue& heading) {
    const double y = heading.top;
    // Both tests are strict, so a group that only touches the edge of the painted area is still
    // drawn.
    if (top > y + heading.groupHeight || y > bottom) return;
    // The organization builds headings only for shown codes; one of another
    // code has nothing to be drawn with.
    if (const std::optional<std::int32_t> level = levelOf(shownCodes, heading.code))
      drawTableHeading(*this, *paint, context, heading, shownCodes[static_cast<std::size_t>(*level)], *level,
                       columnLimit, regions);
  };

  // Every item before `first` ends its own line above the painted area; of
  // those, only the headings whose groups hold `first` reach into it.
  const auto first = static_cast<std::size_t>(
      std::partition_point(rows.begin(), rows.end(),
                           [top](const OrganizedItem* item) { return ownLineEnd(*item) < top; }) -
      rows.begin());
  // If every item ends above the area, or there are no rows, `first` equals the size and must not
  // be used as an index.
  if (first < rows.size()) {
    for (const OrganizedActivityCodeValue* heading :
         enclosingHeadings(paint->organization->getRoot(), topOf(*rows[first])))
      drawHeading(*heading);
  }

  for (std::size_t i = first; i < rows.size(); ++i) {
    const OrganizedItem& item = *rows[i];
    if (item.kind() == OrganizedItem::BarActivity) {
      const auto& row = static_cast<const OrganizedBarActivity&>(item);
      const RowSpan span = spanOf(row);
      // On screen a row cut by the bottom edge is drawn; otherwise it must fit entirely. With the
      // bottom at 500, a row from 490 to 510 is drawn on screen but ends the walk in the other
      // mode. A page starting at 500 then takes it, as its bottom is not above 500.
      if (screen) {
        if (top - span.height > span.top) continue;
        if (span.top > bottom) break;
      } else {
        const double rowBottom = span.top + span.height;
        if (top > rowBottom) continue;
        if (rowBottom > bottom) break;
      }
      drawTableRow(*this, *paint, context, row, columnLimit, regions);
    } else if (item.kind() == OrganizedItem::ActivityCodeValue) {
      const auto& heading = static_cast<const OrganizedActivityCodeValue&>(item);
      // Rows never rise: past the painted area nothing more is drawn.
      if (heading.top > bottom) break;
      drawHeading(heading);
    }
  }
  return true;
}

// Prepares a whole paint for one row, so a caller with many rows does better to share one through
// drawTableRow. The hidden test comes first to avoid that work for a row that draws nothing.
bool ScheduleVisualizer::drawColumnRow(const RenderContext& context, const OrganizedBarActivity& row,
                                       std::int32_t columnLimit, bool interactive, MouseRegionList& regions) {
  if (row.hidden) return false;
  const std::optional<TablePaint> paint = makeTablePaint(*this, context, interactive);
  if (!paint) return true;
  return drawTableRow(*this, *paint, context, row, columnLimit, regions);
}

bool ScheduleVisualizer::drawColumnCodeHeading(const RenderContext& context, const OrganizedActivityCodeValue& heading,
                                               const schedule::CodeOption& option, std::int32_t level,
                                               std::int32_t columnLimit, MouseRegionList& regions) {
  const std::optional<TablePaint> paint = makeTablePaint(*this, context, false);
  // With nothing to paint from, the answer still depends on the parent: false under a rolled-up
  // one, true under an open one or without a parent.
  if (!paint) return !(heading.parent && heading.parent->rolledUp);
  return drawTableHeading(*this, *paint, context, heading, option, level, columnLimit, regions);
}

}  // namespace visualization
