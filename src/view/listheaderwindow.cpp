/*
 * Draws the column headers and turns mouse events on them into sorting, stretching, moving or the
 * format menu. A paint records the headers as regions in canvas units, and onMouseEvent looks up
 * the point there, feeds the gesture under way, and only then considers a new gesture, a double
 * click or the menu. Painting and hit testing share the zoom, the screen scale and
 * getHorizontalOffset, so a change to one must be made to the other. The current gesture is kept
 * in the shared MouseHandler, which is why its source and view are checked before it gets an
 * event.
 */
#include "view/listheaderwindow.h"

#include "activechain.h"
#include "chartunits.h"
#include "columnheaders.h"
#include "dialogs/formatpagetable.h"
#include "document/projectviewupdatehintsobject.h"
#include "ground/commandids.h"
#include "headersort.h"
#include "layout/layout.h"
#include "mouseregionstable.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "view/chartgestures.h"
#include "view/chartimagepaint.h"
#include "view/formatmenu.h"
#include "view/mousehandler.h"
#include "view/viewhost.h"
#include "view/viewwindowguard.h"

#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/tooltip.h>

#include <memory>

namespace orvanto {

namespace {

// The header's context menu: the column format.

bool isViewAction(ViewHost* view) {
  // True for a gesture of this view whichever of its windows started it; gestures of other views
  // do not count.
  const auto action = MouseHandler::instance().getAction();
  return action && action->getView() == view;
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(ListHeaderWindow, wxPanel)
  EVT_PAINT(ListHeaderWindow::onPaint)
  EVT_MOUSE_EVENTS(ListHeaderWindow::onMouseEvent)
  EVT_MOUSE_CAPTURE_LOST(ListHeaderWindow::OnMouseCaptureLost)
  EVT_MENU(command::FormatColumns, ListHeaderWindow::onFormatColumns)
  EVT_LEAVE_WINDOW(ListHeaderWindow::onMouseLeave)
wxEND_EVENT_TABLE()
    // clang-format on

    ListHeaderWindow::ListHeaderWindow(visualization::ScheduleVisualizer* visualizer, wxWindow* parent, ViewHost* view)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel"),
      visualizer_(visualizer),
      view_(view),
      columnPanel_(dynamic_cast<wxScrolledWindow*>(parent)) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

double ListHeaderWindow::zoom() const {
  schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
  const schedule::Layout* layout = project ? editing::activeLayoutOrNull(*project) : nullptr;
  return layout ? layout->getZoom() : 1.0;
}

// The offset is in pixels, so it is added before the division. With a screen scale of 1, an offset
// of 50 and a zoom of 1.5, x = 100 gives 150 / 1.5 = 100.
wxRealPoint ListHeaderWindow::windowToCanvas(double x, double y) {
  const PixelsPerInch ppi = getScreenPpi(*this);
  return {(x + getHorizontalOffset()) / zoom() / visualization::screenScale(ppi.x),
          y / zoom() / visualization::screenScale(ppi.y)};
}

int ListHeaderWindow::getHorizontalOffset() const {
  // Null when the parent is not a wxScrolledWindow; the strip then paints from its left edge.
  if (!columnPanel_) return 0;
  int unit = 0;
  columnPanel_->GetScrollPixelsPerUnit(&unit, nullptr);
  // With 10 pixels per unit and a view start of 12, the panel is scrolled by 120. If it moved this
  // window to -120 the sum is 0; if the window stayed at 0, the paint itself must shift by 120.
  return columnPanel_->GetViewStart().x * unit + GetPosition().x;
}

void ListHeaderWindow::onPaint(wxPaintEvent&) {
  // A window of a closing view paints nothing, not even through a paint DC.
  if (!mayHandleViewEvent(closing_, view_, "ListHeaderWindow::onPaint")) return;
  wxPaintDC dc(this);
  schedule::Layout* layout = editing::activeLayoutOrNull(*view_->getVisualizedProject());
  const wxSize client = GetClientSize();
  regions_.clear();
  const visualization::RenderContext context =
      image_.begin(chartFrameOf(client, zoom(), getScreenPpi(*this), getHorizontalOffset(), 0.0));
  // Without a layout no header is drawn or registered, so the mouse handling finds no region.
  if (layout) visualization::drawColumnHeaders(*visualizer_, context, regions_, layout->getTableManager());
  visualizer_->renderOperations(context.cairo);
  copyChartImage(image_, dc, client);
  regions_.sort();
}

void ListHeaderWindow::onMouseEvent(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ListHeaderWindow::onMouseEvent")) return;
  if (event.Leaving()) {
    event.Skip();
    return;
  }
  // Held until releaseUpdates at the end, so no path in between may return early.
  view_->holdUpdates();
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  visualization::MouseRegion* found = regions_.findFirstAt(canvas.x, canvas.y);
  // A clone, because the format command chosen from the menu below can repaint the strip and clear
  // regions_ while the header is still needed for its tip.
  const std::unique_ptr<visualization::MouseRegion> region = found ? found->clone() : nullptr;

  runGesture(event, region.get());

  // The arrow is only the starting choice: the header part under the pointer replaces it, and a
  // gesture's own cursor, set last, wins over both.
  SetCursor(wxCursor(wxCURSOR_ARROW));
  const auto* header = region && region->getType() == visualization::MR_COLUMNHEADER
                           ? dynamic_cast<const visualization::MR_ColumnHeader*>(region.get())
                           : nullptr;
  // The second press of a double click arrives as LeftDClick rather than LeftDown, so it sorts the
  // rows and does not start another move.
  if (header && event.LeftDown() && !MouseHandler::instance().getAction()) startGesture(event, *header);
  if (!region) {
    if (!MouseHandler::instance().getAction()) wxToolTip::Enable(false);
  } else if (header && header->getPart() == visualization::MR_ColumnHeader::Grip) {
    SetCursor(wxCursor(wxCURSOR_SIZEWE));
  } else if (header && header->getPart() == visualization::MR_ColumnHeader::Cell) {
    if (event.LeftDClick()) sortByHeader(*header);
    if (event.RightUp()) {
      wxMenu menu;
      menu.Append(command::FormatColumns, "Format Columns...");
      menu.Enable(command::FormatColumns, formatPageOpens(formatpage::Columns));
      PopupMenu(&menu, event.GetPosition());
    }
    SetCursor(wxCursor(wxCURSOR_HAND));
    const wxString tip = wxString::FromUTF8(header->getTooltip());
    // Setting the tip only when its text changes spares resetting it on every mouse move.
    if ((!GetToolTip() || GetToolTipText() != tip) && !MouseHandler::instance().getAction()) {
      wxToolTip::Enable(true);
      SetToolTip(tip);
    }
  }
  if (const auto action = MouseHandler::instance().getAction()) SetCursor(action->getCursor());
  view_->releaseUpdates();
  event.Skip();
}

void ListHeaderWindow::runGesture(wxMouseEvent& event, const visualization::MouseRegion* region) {
  MouseHandler& mouse = MouseHandler::instance();
  // A copy: the gesture may be dropped while it handles the event.
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  // Only gestures begun on a header strip and belonging to this view get the event; a true result
  // means the gesture is finished.
  if (action && mouse.getSource() == MouseSource::ColumnHeader && action->getView() == view_ &&
      action->onMouseEvent(event, region)) {
    mouse.cancelAction();
    if (HasCapture()) ReleaseMouse();
  }
  // A gesture of this view still current once every button is up has lost
  // its release: it ends here.
  if (isViewAction(view_) && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
    view_->releaseMouseCaptures();
    mouse.cancelAction();
  }
}

void ListHeaderWindow::startGesture(wxMouseEvent& event, const visualization::MR_ColumnHeader& header) {
  MouseAction::Type type = MouseAction::NoType;
  if (header.getPart() == visualization::MR_ColumnHeader::Grip) type = MouseAction::ColumnHeaderStretch;
  if (header.getPart() == visualization::MR_ColumnHeader::Cell) type = MouseAction::ColumnHeaderMove;
  // A header part that is neither grip nor cell starts nothing.
  if (type == MouseAction::NoType) return;
  GestureRequest request(type, view_);
  request.event = &event;
  request.region = &header;
  // The source given here is the one runGesture tests for; with another, the strip would never
  // pass later events to this gesture.
  orvanto::startGesture(*this, makeGesture(request), MouseSource::ColumnHeader);
}

void ListHeaderWindow::sortByHeader(const visualization::MR_ColumnHeader& header) {
  schedule::Layout* layout = editing::activeLayoutOrNull(*view_->getVisualizedProject());
  if (!layout) return;
  auto sorted = editing::sortAfterHeaderDoubleClick(layout->getSortColumns(), header.getColumn().column);
  // An empty result leaves the layout unmodified and sends no update.
  if (!sorted) return;
  layout->setSortColumns(std::move(*sorted));
  layout->setModified(true);
  ProjectViewUpdateHints hints(editing::ProjectViewUpdateHints::Reorganized, "columns header mouse double click");
  view_->GetDocument()->UpdateAllViews(nullptr, &hints);
}

void ListHeaderWindow::onFormatColumns(wxCommandEvent&) {
  if (!mayHandleViewEvent(closing_, view_, "ListHeaderWindow::onFormatColumns")) return;
  view_->showFormatOptions(ViewHost::ColumnsPage);
  Refresh();
  Update();
}

// EVT_MOUSE_EVENTS stands earlier in the event table, so onMouseEvent sees the leave first; its
// Skip() lets the event come on to this handler.
void ListHeaderWindow::onMouseLeave(wxMouseEvent& event) {
  wxSetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
}

// The button's release may never reach the strip once the capture is lost, so the gesture is ended
// here.
void ListHeaderWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
  if (view_) view_->releaseMouseCaptures();
  MouseHandler::instance().cancelAction();
}

}  // namespace orvanto
