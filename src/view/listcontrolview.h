#pragma once
// The activity table beside the bar chart: one row per line of the bar
// organization, one cell per table column of the active layout. It has no
// scroll bars of its own: it always paints from the chart's first row, and its
// wheel scrolls the chart. It paints into a cached image through the
// visualizer's table pass, which also records the cells and code headings as
// mouse regions for the clicks.
//
//   auto* table = new ListControlView(&visualizer, view, columnSide);
//   sizer->Add(table, 1, wxEXPAND);
//   table->setClosing();                       // the view goes: handlers refuse from now on
//
// The mouse: a Ctrl-click toggles the cell's activity in the selection, a right
// click makes the cell's column the focused one (and opens the context menu), a
// double click on a code heading rolls its group up or out, and a click below
// the rows inserts an activity. The keys (the window takes every key, Tab and
// Enter included, as character events) move the focused column, the selection,
// or into the activity editor. GUI thread only.

#include "chartimage.h"
#include "mouseregionlist.h"
#include "view/chartcontextmenus.h"

#include <wx/dnd.h>
#include <wx/panel.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class wxKeyEvent;
class wxMenu;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxSizeEvent;

namespace editing {
class ActivitySelection;
}

namespace schedule {
class Layout;
}

namespace visualization {
class ScheduleVisualizer;
}

namespace orvanto {

class ViewHost;
class ProjectViewVisualWindow;

// The table's right-button menu for the number of selected activities: Cut,
// Copy, Paste and Delete; Fill Cell, Copy Cells To and Renumber; Hide Other
// Paths with the developer tools; the link submenus; Format Columns, enabled
// while the Format window has its Columns page.
std::vector<ChartMenuEntry> tableContextMenu(std::size_t selectedCount, bool developerTools);

class ListControlView : public wxPanel {
 public:
  // Shows the menu at the position, in window pixels, and returns when it is
  // dismissed.
  using MenuPresenter = std::function<void(wxWindow& window, wxMenu& menu, const wxPoint& at)>;

  // Dynamic creation only: fails an assertion.
  ListControlView();
  // Neither the visualizer nor the view is owned.
  ListControlView(visualization::ScheduleVisualizer* visualizer, ViewHost* view, wxWindow* parent);
  ~ListControlView() override;

  // From now on every guarded handler refuses, logging why.
  void setClosing() { closing_ = true; }
  bool isClosing() const { return closing_; }

  // A window pixel in table units: divided by the zoom and the screen scale,
  // the chart's vertical scroll offset added first. The column panel moves
  // this window sideways, so no horizontal offset.
  wxRealPoint windowToCanvas(double x, double y) const;

  // Nothing may be dropped on the table: both log and accept nothing.
  virtual wxDragResult onDropTarget(wxCoord x, wxCoord y, wxDragResult defaultResult);
  virtual wxDragResult onDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult);

  // The regions of the last paint, front-most first.
  visualization::MouseRegionList& getRegions() { return regions_; }
  // Drops the regions of the last paint at once: the activities they point to
  // may be going.
  void forgetRegions() { regions_.clear(); }
  // The image the last paint drew; null before the first.
  cairo_surface_t* getCachedImage() const { return image_.getImage(); }
  // The context menu's presenter; the window's own popup by default.
  void setMenuPresenter(MenuPresenter presenter) { presentMenu_ = std::move(presenter); }

 private:
  schedule::Layout* activeLayout() const;
  editing::ActivitySelection* selection() const;
  ProjectViewVisualWindow* chartWindow() const;
  int chartVerticalOffset() const;
  double zoom() const;
  // Sends the hint to every view of the document.
  void updateAllViews(unsigned flags, const char* reason) const;

  void onPaint(wxPaintEvent& event);
  // The screen's pixels per inch, per axis.
  wxSize screenPpi() const;
  void onMouseEvent(wxMouseEvent& event);
  void runGesture(wxMouseEvent& event, const visualization::MouseRegion* region);
  void startGesture(wxMouseEvent& event, const visualization::MouseRegion* region);
  void onCellMouse(wxMouseEvent& event, const visualization::MouseRegion& region);
  void onEmptyMouse(wxMouseEvent& event);
  void showContextMenu(const wxPoint& at);
  void onMouseWheel(wxMouseEvent& event);
  // GTK scrolls only the window under the pointer, natively, and a copy of
  // the event handed to the chart scrolls nothing: the table turns the wheel
  // into chart rows itself, before the chart hears of the wheel.
  void scrollChartRows(ProjectViewVisualWindow& chart, const wxMouseEvent& event);
  void onSize(wxSizeEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onChar(wxKeyEvent& event);
  // The focused column moves to the next (step 1) or previous (-1) column of
  // the table, round the ends.
  void moveFocusedColumn(int step);
  void onFormatColumns(wxCommandEvent& event);

  bool closing_ = false;
  visualization::ScheduleVisualizer* visualizer_ = nullptr;
  ViewHost* view_ = nullptr;
  // Grown only; reused by every paint.
  visualization::ChartImage image_;
  visualization::MouseRegionList regions_;
  bool emptyAreaPressed_ = false;
  // Wheel rotation not yet worth a whole notch (fine-grained wheels).
  int wheelRotation_ = 0;
  MenuPresenter presentMenu_;

  wxDECLARE_DYNAMIC_CLASS(ListControlView);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
