/*
 * Shows the schedule in a scrolled window, as a bar chart or a network diagram, and converts
 * between window pixels and canvas units. The active layout supplies the chart kind and the zoom,
 * and both kinds keep their own first row and column, so switching charts does not lose the place.
 * Scrolling stores the new position and asks for a repaint. Painting clears the mouse regions,
 * renders into an image at the current offsets, copies it to the window and sorts the regions.
 * Refreshed row heights mark the kept vertical offsets as stale.
 */
#include "view/projectviewvisualwindow.h"

#include "activechain.h"
#include "activitymanager.h"
#include "chartbackground.h"
#include "chartunits.h"
#include "document/projectdocument.h"
#include "fpscounter.h"
#include "ground/commandids.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "networkcodeheadings.h"
#include "networklooseitems.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"
#include "screenresolution.h"
#include "updatepipeline.h"
#include "view/chartimagepaint.h"
#include "view/timescalewindow.h"
#include "view/viewhost.h"
#include "view/viewwindowguard.h"

#include <algorithm>
#include <cmath>

#include <glog/logging.h>
#include <wx/dcclient.h>

namespace orvanto {

namespace {

// Ten empty rows stay below the last line.
constexpr std::size_t kSpareRows = 10;

// A function-local static, so all chart windows feed the same counter. It is built at the first
// call.
visualization::FpsCounter& renderStatistics() {
  static visualization::FpsCounter counter;
  return counter;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectViewVisualWindow, wxHVScrolledWindow);

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectViewVisualWindow, wxHVScrolledWindow)
  EVT_PAINT(ProjectViewVisualWindow::onPaint)
  EVT_IDLE(ProjectViewVisualWindow::onIdle)
  EVT_SCROLLWIN(ProjectViewVisualWindow::OnScroll)
  EVT_MOUSE_EVENTS(ProjectViewVisualWindow::onMouse)
  EVT_MOUSEWHEEL(ProjectViewVisualWindow::onMouseWheel)
  EVT_LEAVE_WINDOW(ProjectViewVisualWindow::onMouseLeave)
  EVT_MOUSE_CAPTURE_LOST(ProjectViewVisualWindow::OnMouseCaptureLost)
  EVT_MENU(command::CollapseSelectedLines, ProjectViewVisualWindow::onNetworkCollapseSelected)
  EVT_MENU(command::GroupByActivityCodes, ProjectViewVisualWindow::onNetworkGroupByActivityCodes)
  EVT_KEY_DOWN(ProjectViewVisualWindow::onKeyDown)
  EVT_SIZE(ProjectViewVisualWindow::onSize)
wxEND_EVENT_TABLE()
    // clang-format on

    ProjectViewVisualWindow::ProjectViewVisualWindow()
    : regions_(std::make_unique<visualization::MouseRegionList>()) {}

ProjectViewVisualWindow::ProjectViewVisualWindow(visualization::ScheduleVisualizer* visualizer, ViewHost* view,
                                                 wxWindow* parent)
    : wxHVScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "panel"),
      visualizer_(visualizer),
      view_(view),
      regions_(std::make_unique<visualization::MouseRegionList>()) {
  // onPaint covers the client area with its image, so the system need not erase the background
  // first, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

// Defaulted here, where mouseregionlist.h is included, because the unique_ptr needs the complete
// type to delete the regions.
ProjectViewVisualWindow::~ProjectViewVisualWindow() = default;

// ---- Units ----

schedule::Layout* ProjectViewVisualWindow::activeLayout() const {
  schedule::ProjectManager* project = view_ && view_->GetDocument() ? view_->getVisualizedProject() : nullptr;
  return project ? editing::activeLayoutOrNull(*project) : nullptr;
}

std::int32_t ProjectViewVisualWindow::viewType() const {
  const schedule::Layout* layout = activeLayout();
  return layout ? layout->getViewKind() : schedule::Layout::BarChart;
}

double ProjectViewVisualWindow::zoom() const {
  const schedule::Layout* layout = activeLayout();
  // The fallback is 1.0 and not 0, since windowToCanvas divides by the zoom.
  return layout ? layout->getZoom() : 1.0;
}

double ProjectViewVisualWindow::scaleX() const {
  return visualization::screenScale(getScreenPpi(const_cast<ProjectViewVisualWindow&>(*this)).x);
}

double ProjectViewVisualWindow::scaleY() const {
  return visualization::screenScale(getScreenPpi(const_cast<ProjectViewVisualWindow&>(*this)).y);
}

// Refreshes the cached offsets on the way out, although the method is const. When the refresh
// reports a change, the kept pixel offsets of both charts are marked stale, as the same first row
// may now lie at another height.
const visualization::RowOffsets& ProjectViewVisualWindow::rowOffsets() const {
  const schedule::Organization* organization = view_ ? view_->getActiveOrganization() : nullptr;
  schedule::ProjectManager* project = view_ && view_->GetDocument() ? view_->getVisualizedProject() : nullptr;
  if (organization == nullptr || project == nullptr) {
    rowOffsets_.clear();
  } else if (rowOffsets_.refresh(*organization, *project, zoom(), scaleY())) {
    barOffsetStale_ = true;
    networkOffsetStale_ = true;
  }
  return rowOffsets_;
}

wxCoord ProjectViewVisualWindow::OnGetRowHeight(size_t row) const { return rowOffsets().heightOf(row); }

// The column index is ignored: columns share one width. That is why the offsets in this file can
// be computed as the first column times OnGetColumnWidth(0).
wxCoord ProjectViewVisualWindow::OnGetColumnWidth(size_t) const {
  return visualization::columnPixels(zoom(), getScreenPpi(const_cast<ProjectViewVisualWindow&>(*this)).x);
}

// The top of the row after the last one is the sum of the heights before it: rows of 20, 20 and 30
// pixels give 70.
wxCoord ProjectViewVisualWindow::EstimateTotalHeight() const {
  return static_cast<wxCoord>(rowOffsets().topOf(GetRowCount()));
}

// ---- Positions ----

int ProjectViewVisualWindow::getHorizontalScrollOffset() const {
  unsigned first = static_cast<unsigned>(GetVisibleColumnsBegin());
  if (viewType() == schedule::Layout::BarChart) first = barFirstColumn_;
  if (viewType() == schedule::Layout::Network) first = networkFirstColumn_;
  return static_cast<int>(first) * OnGetColumnWidth(0);
}

int ProjectViewVisualWindow::getVerticalScrollOffset() const {
  const std::int32_t type = viewType();
  if (type != schedule::Layout::BarChart && type != schedule::Layout::Network) return 0;
  // This call must come before the stale flag is read, because refreshing the offsets may set that
  // flag.
  const visualization::RowOffsets& offsets = rowOffsets();
  bool& stale = type == schedule::Layout::BarChart ? barOffsetStale_ : networkOffsetStale_;
  int& offset = type == schedule::Layout::BarChart ? barOffset_ : networkOffset_;
  if (stale) {
    offset = static_cast<int>(offsets.topOf(GetVisibleRowsBegin()));
    stale = false;
  }
  return offset;
}

unsigned ProjectViewVisualWindow::getFirstColumn() const {
  const std::int32_t type = viewType();
  if (type != schedule::Layout::BarChart && type != schedule::Layout::Network) return 1;
  const unsigned stored = type == schedule::Layout::BarChart ? barFirstColumn_ : networkFirstColumn_;
  const auto count = static_cast<unsigned>(GetColumnCount());
  // The stored column may come from a time when the chart was wider, so it is held to the last
  // one: 40 stored with 25 columns gives 24.
  return std::min(stored, count - 1);
}

unsigned ProjectViewVisualWindow::getFirstRow() const {
  const std::int32_t type = viewType();
  if (type != schedule::Layout::BarChart && type != schedule::Layout::Network) {
    return static_cast<unsigned>(GetVisibleRowsBegin());
  }
  const unsigned stored = type == schedule::Layout::BarChart ? barFirstRow_ : networkFirstRow_;
  const auto count = static_cast<unsigned>(GetRowCount());
  return std::min(stored, count - 1);
}

// Stores the column for the chart now shown and moves the timescale along with it. The overload
// with a type just stores, which suits a chart that is not on screen.
void ProjectViewVisualWindow::setFirstColumn(unsigned position) {
  setFirstColumn(position, viewType());
  if (TimescaleWindow* timescale = view_ ? view_->getTimescaleWindow() : nullptr) {
    timescale->setScrollPosition(static_cast<int>(position) * OnGetColumnWidth(0));
  }
}

void ProjectViewVisualWindow::setFirstColumn(unsigned position, std::int32_t type) {
  if (type == schedule::Layout::BarChart) barFirstColumn_ = position;
  if (type == schedule::Layout::Network) networkFirstColumn_ = position;
}

// The windows that share the chart's rows are refreshed too, so that they stay level with it.
void ProjectViewVisualWindow::setFirstRow(unsigned position) {
  setFirstRow(position, viewType());
  if (view_) view_->refreshRowWindows();
}

// Marks the offset of the one chart stale whose row changed. The other chart keeps its own row and
// offset.
void ProjectViewVisualWindow::setFirstRow(unsigned position, std::int32_t type) {
  if (type == schedule::Layout::BarChart) {
    barFirstRow_ = position;
    barOffsetStale_ = true;
  }
  if (type == schedule::Layout::Network) {
    networkFirstRow_ = position;
    networkOffsetStale_ = true;
  }
}

// Adds the scroll offset in pixels, then takes out zoom and screen scale. At zoom 2, scale 1 and
// an offset of 300, window x 100 becomes (100 + 300) / 2 = 200.
wxRealPoint ProjectViewVisualWindow::windowToCanvas(double x, double y) const {
  const double z = zoom();
  return {(std::round(x) + getHorizontalScrollOffset()) / z / scaleX(),
          (std::round(y) + getVerticalScrollOffset()) / z / scaleY()};
}

// The inverse of windowToCanvas, up to rounding: canvas x 200 at zoom 2 and scale 1 is 400, less
// an offset of 300 gives 100. Rounding comes before the subtraction, so the result is a whole
// pixel.
wxRealPoint ProjectViewVisualWindow::canvasToWindow(double x, double y) const {
  const double z = zoom();
  return {std::round(x * z * scaleX()) - getHorizontalScrollOffset(),
          std::round(y * z * scaleY()) - getVerticalScrollOffset()};
}

// Scrolled positions are pixels from the chart's origin, with zoom and screen scale still in them,
// unlike canvas units.
wxPoint ProjectViewVisualWindow::windowToScrolled(int x, int y) const {
  return {x + getHorizontalScrollOffset(), y + getVerticalScrollOffset()};
}

wxPoint ProjectViewVisualWindow::scrolledToWindow(int x, int y) const {
  return {x - getHorizontalScrollOffset(), y - getVerticalScrollOffset()};
}

void ProjectViewVisualWindow::forgetRegions() { regions_->clear(); }

// ---- Scroll bars ----

void ProjectViewVisualWindow::syncScrollbars(bool restore) {
  schedule::ProjectManager* project = view_ && view_->GetDocument() ? view_->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* schedule = project ? editing::activeScheduleOrNull(*project) : nullptr;
  const schedule::Organization* organization = view_ ? view_->getActiveOrganization() : nullptr;
  const double finish = schedule && visualizer_ ? visualizer_->getDevUnitsForDate(schedule->getLatestFinish()) : NAN;
  const std::size_t columns =
      std::max<std::size_t>(visualization::chartColumnCount(GetClientSize().x, finish), std::size_t{1});
  // At least one row is assumed, even for an empty organization. The value is unsigned, so rows -
  // 1 further down would otherwise wrap to a huge number.
  const std::size_t rows = std::max<std::size_t>(organization ? organization->getRowCount() : 0, std::size_t{1});
  // Read before the restore and the new counts below, which can both move the first visible row.
  const std::size_t firstRowBefore = GetVisibleRowsBegin();
  if (restore) {
    ScrollToRow(getFirstRow());
    ScrollToColumn(getFirstColumn());
    // The timescale follows the column the window really reached, which is read back from the
    // toolkit instead of taken from the stored value.
    if (TimescaleWindow* timescale = view_ ? view_->getTimescaleWindow() : nullptr) {
      timescale->setScrollPosition(static_cast<int>(GetVisibleColumnsBegin()) * OnGetColumnWidth(0));
    }
  }
  SetRowCount(rows + kSpareRows);
  SetColumnCount(columns);
  // The view started in the spare rows, below the last real line. With 40 rows the last index is
  // 39, so a first row of 42 sends one line-up event. It passes through OnScroll, which stores the
  // new position like a scroll by the user.
  if (firstRowBefore > rows - 1) {
    wxScrollWinEvent lineUp(wxEVT_SCROLLWIN_LINEUP, 0, wxVERTICAL);
    lineUp.SetEventObject(this);
    ProcessWindowEvent(lineUp);
  }
}

// ---- Painting ----

visualization::RenderContext ProjectViewVisualWindow::beginRender() {
  // The regions describe the previous picture. They are emptied before rendering, which fills them
  // again through the drawing calls.
  regions_->clear();
  const wxSize client = GetClientSize();
  visualization::ChartFrame frame;
  frame.clientWidth = client.x;
  frame.clientHeight = client.y;
  frame.offsetX = getHorizontalScrollOffset();
  frame.offsetY = getVerticalScrollOffset();
  frame.zoom = zoom();
  const PixelsPerInch ppi = getScreenPpi(*this);
  frame.dpiX = visualization::wholePpi(ppi.x);
  frame.dpiY = visualization::wholePpi(ppi.y);
  return image_.begin(frame);
}

void ProjectViewVisualWindow::renderBackground(const visualization::RenderContext& context) {
  visualization::renderBackground(*visualizer_, context, *regions_, viewType());
}

void ProjectViewVisualWindow::renderNetwork(const visualization::RenderContext& context) {
  if (viewType() != schedule::Layout::Network) return;
  visualization::drawNetworkCodeHeadings(*visualizer_, context, *regions_,
                                         view_->getUpdatePipeline().getBarOrganization());
  visualization::drawNetworkLooseTexts(*visualizer_, context, *regions_);
  visualization::drawNetworkLooseImages(*visualizer_, context, *regions_);
}

int ProjectViewVisualWindow::flushRenderOperations(const visualization::RenderContext& context) {
  return visualizer_->renderOperations(context.cairo);
}

void ProjectViewVisualWindow::onPaint(wxPaintEvent&) {
  // The paint DC is created before the early return below. Windows keeps sending paint events for
  // an area until a paint DC has been made for it.
  wxPaintDC dc(this);
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onPaint")) return;
  visualization::FpsCounter& statistics = renderStatistics();
  statistics.start();
  const visualization::RenderContext context = beginRender();
  renderBackground(context);
  renderNetwork(context);
  const int drawn = flushRenderOperations(context);
  image_.restore();
  statistics.update(drawn, visualizer_->getRenderCapacity());
  const wxSize client = GetClientSize();
  if (view_->isFpsShown()) {
    // The counter is drawn after the chart's own state has been restored, so zoom and scroll do
    // not affect it. In an 800 by 600 window it is placed at 795, 595.
    cairo_save(image_.context());
    statistics.draw(image_.context(), client.x - 5.0, client.y - 5.0);
    cairo_restore(image_.context());
  }
  copyChartImage(image_, dc, client);
  // Sorting waits until the drawing calls have added their regions.
  regions_->sort();
}

// ---- Scrolling and sizing ----

void ProjectViewVisualWindow::OnScroll(wxScrollWinEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::OnScroll")) return;
  // Shared by every chart window: a scroll that a scroll causes is dropped.
  static int scrolling = 0;
  if (scrolling > 0) return;
  // Paired with the decrement at the end. A return between the two would leave the count above
  // zero, and later scrolls in every chart window would be dropped.
  ++scrolling;
  schedule::Layout* layout = activeLayout();
  if (event.GetOrientation() == wxHORIZONTAL) {
    // The helper is named explicitly because the window inherits one for each direction.
    const auto column = static_cast<unsigned>(wxVarHScrollHelper::GetNewScrollPosition(event));
    setFirstColumn(column);
    if (layout) layout->setModified(true);
    Refresh();
    // Skipping lets the toolkit carry out the scroll itself after this handler has stored the
    // position.
    event.Skip();
  } else if (event.GetOrientation() == wxVERTICAL) {
    setFirstRow(static_cast<unsigned>(wxVarVScrollHelper::GetNewScrollPosition(event)));
    if (layout) layout->setModified(true);
    Refresh();
    event.Skip();
  }
  --scrolling;
}

void ProjectViewVisualWindow::onMouseWheel(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onMouseWheel")) return;
  event.Skip();
  // The toolkit scrolls after this handler: the new first row is known then.
  CallAfter([this] {
    // Checked again, since this part runs later from the event loop and the window may have begun
    // to close in the meantime.
    if (closing_) return;
    setFirstRow(static_cast<unsigned>(GetVisibleRowsBegin()));
    if (schedule::Layout* layout = activeLayout()) layout->setModified(true);
    Refresh();
  });
}

void ProjectViewVisualWindow::onSize(wxSizeEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onSize")) return;
  // The whole window is repainted, as the image is rendered for the full client size.
  Refresh();
  event.Skip();
}

}  // namespace orvanto
