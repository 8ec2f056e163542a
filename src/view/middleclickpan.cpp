/*
 * Turns pointer movement into whole column and row steps of the chart, scrolls it, and posts one
 * hint naming the neighbours that must follow. Both axes are handled in the same event, each
 * against the position of the last scroll. That position moves only when something scrolled, so
 * slow movement adds up over several events until it makes a step.
 */
#include "view/middleclickpan.h"

#include "activechain.h"
#include "layout/layout.h"
#include "projectviewupdatehints.h"
#include "view/panstretchsteps.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <wx/cursor.h>
#include <wx/event.h>

#include <cmath>

namespace orvanto {

namespace {

// Smaller moves are no move.
constexpr double kStill = 0.001;

}  // namespace

MA_MiddleClick::MA_MiddleClick(ViewHost* view, double x, double y)
    : MouseAction(view, MiddleClick), lastX_(x), lastY_(y) {}

wxCursor MA_MiddleClick::getCursor() const { return wxCursor(wxCURSOR_HAND); }

// Answers whether the middle button came up in this event, on every path, even when nothing could
// be scrolled.
bool MA_MiddleClick::onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion*) {
  const bool released = event.MiddleUp();
  ViewHost* view = getProjectView();
  ProjectViewVisualWindow* chart = view ? view->getChartWindow() : nullptr;
  const double x = event.GetX();
  const double y = event.GetY();
  // A pointer left of or above the window scrolls neither axis; past the right or bottom edge only
  // that axis is skipped below.
  if (chart == nullptr || x < 0 || y < 0) return released;
  const wxSize client = chart->GetClientSize();
  unsigned flags = 0;
  if (x < client.x && std::abs(x - lastX_) > kStill) {
    const int first = static_cast<int>(chart->GetVisibleColumnsBegin());
    // The width of column 0 stands for all columns.
    const int steps = panSteps(lastX_, x, chart->OnGetColumnWidth(0));
    if (steps != 0) {
      chart->ScrollToColumn(static_cast<std::size_t>(pannedFirst(first, steps)));
      // The position is read back after scrolling because the window may stop short of the
      // requested column at its end.
      chart->setFirstColumn(static_cast<unsigned>(chart->GetVisibleColumnsBegin()));
      flags |= editing::ProjectViewUpdateHints::Timescale;
    }
  }
  if (y < client.y && std::abs(y - lastY_) > kStill) {
    const auto firstRow = chart->GetVisibleRowsBegin();
    // Row heights can differ, so the first visible row gives the measure for the whole move.
    const int steps = panSteps(lastY_, y, chart->OnGetRowHeight(firstRow));
    if (steps != 0) {
      chart->ScrollToRow(static_cast<std::size_t>(pannedFirst(static_cast<int>(firstRow), steps)));
      chart->setFirstRow(static_cast<unsigned>(chart->GetVisibleRowsBegin()));
      const schedule::ProjectManager* project = view->getProjectManager();
      const schedule::Layout* layout = project ? editing::activeLayoutOrNull(*project) : nullptr;
      // A network layout has its line gutter follow the rows, other layouts the activity table;
      // without a layout the table is taken.
      const bool network = layout && layout->getViewKind() == schedule::Layout::Network;
      flags |=
          network ? editing::ProjectViewUpdateHints::NetworkLineGutter : editing::ProjectViewUpdateHints::ActivityTable;
    }
  }
  if (flags == 0) return released;
  // Both coordinates restart even if one axis scrolled, so the other axis loses the movement it
  // had gathered.
  lastX_ = x;
  lastY_ = y;
  postHints(editing::ProjectViewUpdateHints::ChartScrolled | flags, "middle click scroll");
  return released;
}

}  // namespace orvanto
