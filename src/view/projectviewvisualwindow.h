#pragma once
// The chart canvas of a project view: a scrolled window whose rows are the
// rows (bar chart) or lines (network) of the view's active organization and
// whose columns are fixed steps of the time axis. Every paint draws the
// visualizer's passes into one cached RGB24 image and copies it to the screen
// in one go; the passes also record the mouse regions the input handling
// hit-tests until the next paint.
//
//   auto* chart = new ProjectViewVisualWindow(&visualizer, &view, chartSide);
//   chart->syncScrollbars(true);            // after an update: counts, and the stored position back
//   wxRealPoint p = chart->windowToCanvas(event.GetX(), event.GetY());
//   chart->setClosing();                    // the view goes: every handler refuses from now on
//
// Each view type (bar chart, network) keeps its own first row and column, so
// switching the view type comes back to where each was. GUI thread only.

#include <wx/dnd.h>
#include <wx/vscroll.h>

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "chartimage.h"
#include "chartunits.h"

class wxCommandEvent;
class wxIdleEvent;
class wxKeyEvent;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPaintEvent;
class wxScrollWinEvent;
class wxSizeEvent;

namespace schedule {
class Activity;
class Layout;
}  // namespace schedule

namespace visualization {
class MouseRegion;
class MouseRegionList;
class ScheduleVisualizer;
struct RenderContext;
}  // namespace visualization

namespace orvanto {

class ViewHost;

class ProjectViewVisualWindow : public wxHVScrolledWindow {
 public:
  // For the toolkit's dynamic creation only.
  ProjectViewVisualWindow();
  // Neither the visualizer nor the view is owned; both outlive the window's
  // handlers (the view sets the closing flag before it goes).
  ProjectViewVisualWindow(visualization::ScheduleVisualizer* visualizer, ViewHost* view, wxWindow* parent);
  ~ProjectViewVisualWindow() override;

  // From now on every guarded handler logs its blocked line and does nothing.
  void setClosing() { closing_ = true; }
  bool isClosing() const { return closing_; }
  // Where, in chart units, the last network context menu was opened: the
  // network's commands from that menu work from there.
  const wxPoint& getContextPoint() const { return contextPoint_; }
  void setContextPoint(const wxPoint& point) { contextPoint_ = point; }
  // The regions the last paint recorded, front-most first.
  visualization::MouseRegionList& getMouseRegions() { return *regions_; }

  // Window pixels to chart units: rounded, scrolled, then divided by the zoom
  // and the screen scale ((int) ppi / 96).
  wxRealPoint windowToCanvas(double x, double y) const;
  // Chart units to window pixels, rounded, less the scroll offset.
  wxRealPoint canvasToWindow(double x, double y) const;
  wxPoint windowToScrolled(int x, int y) const;
  wxPoint scrolledToWindow(int x, int y) const;
  // Pixels scrolled away to the left and at the top in the current view type.
  int getHorizontalScrollOffset() const;
  int getVerticalScrollOffset() const;

  // The stored scroll position of the current view type, within the counts.
  unsigned getFirstColumn() const;
  unsigned getFirstRow() const;
  // The current view type's position; the timescale follows the column, the
  // table and the line gutter the row.
  void setFirstColumn(unsigned position);
  void setFirstRow(unsigned position);
  // Stores the position of that view type only.
  void setFirstColumn(unsigned position, std::int32_t viewType);
  void setFirstRow(unsigned position, std::int32_t viewType);
  // Row and column counts after an update; with `restore`, the current view
  // type's stored position comes back (and the timescale with it).
  void syncScrollbars(bool restore);

  // Forgets the regions of the last paint at once: the activities they point
  // to may be going.
  void forgetRegions();

  // The image the last paint drew; null before the first paint.
  cairo_surface_t* getCachedImage() const { return image_.getImage(); }

  // The toolkit's unit sizes: a row of the organization and a column of 15
  // chart units, both at the zoom and the screen scale.
  wxCoord OnGetRowHeight(size_t row) const override;
  wxCoord OnGetColumnWidth(size_t column) const override;

  // The window takes no drops: both log at debug level and answer wxDragNone.
  virtual wxDragResult onDropTarget(wxCoord x, wxCoord y, wxDragResult defaultResult);
  virtual wxDragResult onDragOver(wxCoord x, wxCoord y, wxDragResult defaultResult);

  // The steps of one paint.
  visualization::RenderContext beginRender();
  void renderBackground(const visualization::RenderContext& context);
  void renderNetwork(const visualization::RenderContext& context);
  int flushRenderOperations(const visualization::RenderContext& context);

 protected:
  wxCoord EstimateTotalHeight() const override;

 private:
  // ---- Painting and scrolling ----
  void onPaint(wxPaintEvent& event);
  void OnScroll(wxScrollWinEvent& event);
  void onMouseWheel(wxMouseEvent& event);
  void onSize(wxSizeEvent& event);

  // ---- Input ----
  void onMouse(wxMouseEvent& event);
  void onKeyDown(wxKeyEvent& event);
  void onIdle(wxIdleEvent& event);
  void onMouseLeave(wxMouseEvent& event);
  void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
  void onNetworkCollapseSelected(wxCommandEvent& event);
  void onNetworkGroupByActivityCodes(wxCommandEvent& event);

  void onNetworkActivityMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onBarActivityMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onDataDateMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onCodeHeadingMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onEmptyMouse(wxMouseEvent& event);
  void onDrawActivityMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onDrawTextMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onDrawImageMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void onMiddleMouse(wxMouseEvent& event);
  void updateHoverCursor(wxMouseEvent& event, visualization::MouseRegion* region);
  void updateBarchartSelection(wxMouseEvent& event);
  void updateNetworkSelection(wxMouseEvent& event);
  void onBalloonNoteMouse(wxMouseEvent& event, visualization::MouseRegion* region);
  void showBarchartContextMenu(wxMouseEvent& event);
  void showNetworkContextMenu(wxMouseEvent& event);
  void updatePointerDate(wxMouseEvent& event);

  // ---- Helpers of the painting side ----
  std::int32_t viewType() const;
  schedule::Layout* activeLayout() const;
  double zoom() const;
  // (int) ppi / 96 of the window's screen, per axis.
  double scaleX() const;
  double scaleY() const;
  // The pixel tops of the organization's rows at the present zoom and scale,
  // rebuilt when either or the organization changed.
  const visualization::RowOffsets& rowOffsets() const;

  bool closing_ = false;
  // Grown only; reused by every paint.
  visualization::ChartImage image_;
  // The activity whose bar or box took the last left or right press.
  const schedule::Activity* pressedActivity_ = nullptr;
  // Chart position of the last network context menu.
  wxPoint contextPoint_;
  unsigned barFirstColumn_ = 0;
  unsigned barFirstRow_ = 0;
  unsigned networkFirstColumn_ = 0;
  unsigned networkFirstRow_ = 0;
  mutable bool barOffsetStale_ = true;
  mutable int barOffset_ = 0;
  mutable bool networkOffsetStale_ = true;
  mutable int networkOffset_ = 0;
  visualization::ScheduleVisualizer* visualizer_ = nullptr;
  ViewHost* view_ = nullptr;
  std::unique_ptr<visualization::MouseRegionList> regions_;
  mutable visualization::RowOffsets rowOffsets_;

  wxDECLARE_DYNAMIC_CLASS(ProjectViewVisualWindow);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
