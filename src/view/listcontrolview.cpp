/*
 * Paints the rows of the activity table and turns clicks, wheel turns and keys into changes of the
 * selection, the layout or the chart's scroll position. A paint refills regions_ in canvas units;
 * a mouse event is converted by windowToCanvas, looked up there, and offered first to the gesture
 * under way, then as the start of a new one, then to the cell or empty-area handling. The gesture
 * lives in the shared MouseHandler, not in this window. Changes go out as update hints to the
 * document's views, and the vertical offset is read from the chart window whenever it is needed.
 */
#include "view/listcontrolview.h"

#include "activechain.h"
#include "activityselection.h"
#include "chartunits.h"
#include "dialogs/formatpagetable.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "fpscounter.h"
#include "ground/commandids.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "mouseregionstable.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "screenresolution.h"
#include "view/chartgestures.h"
#include "view/chartimagepaint.h"
#include "view/formatmenu.h"
#include "view/mousehandler.h"
#include "view/projectviewvisualwindow.h"
#include "view/shell.h"
#include "view/viewhost.h"
#include "view/viewmenuhandlers.h"
#include "view/viewwindowguard.h"

#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cmath>

namespace orvanto {

namespace {

using visualization::MouseRegion;

// Every table window of every view counts its paints in one place, apart from
// the charts.
visualization::FpsCounter& tableFrameStatistics() {
  static visualization::FpsCounter statistics;
  return statistics;
}

}  // namespace

// With selectedCount 0, Fill Cell and Copy Cells To stay in the menu but are passed false, while
// Renumber is passed no flag; the link submenus get the count itself.
std::vector<ChartMenuEntry> tableContextMenu(std::size_t selectedCount, bool developerTools) {
  const bool anySelected = selectedCount > 0;
  std::vector<ChartMenuEntry> menu;
  addClipboard(menu, anySelected, anySelected);
  menu.push_back(separator());
  menu.push_back(item(command::FillCell, "Fill Cell\tCtrl+E", anySelected));
  // The view fills it with the columns that can take the focused column's
  // values as the menu opens.
  menu.push_back({ChartMenuEntry::Submenu, 1, "Copy Cells To", {}, anySelected, {}});
  menu.push_back(separator());
  menu.push_back(item(command::RenumberSelected, "Renumber..."));
  // The separator goes in together with its entry, so without the developer tools no two
  // separators stand in a row.
  if (developerTools) {
    menu.push_back(separator());
    menu.push_back(item(command::ViewHideOtherPaths, "Hide Other Paths (feature preview)", anySelected));
  }
  menu.push_back(separator());
  addLinkSubmenus(menu, selectedCount);
  menu.push_back(separator());
  menu.push_back(item(command::FormatColumns, "&Format Columns...", formatPageOpens(formatpage::Columns)));
  return menu;
}

wxIMPLEMENT_DYNAMIC_CLASS(ListControlView, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(ListControlView, wxPanel)
  EVT_PAINT(ListControlView::onPaint)
  EVT_MOUSE_EVENTS(ListControlView::onMouseEvent)
  EVT_MOUSEWHEEL(ListControlView::onMouseWheel)
  EVT_SIZE(ListControlView::onSize)
  EVT_MOUSE_CAPTURE_LOST(ListControlView::OnMouseCaptureLost)
  EVT_CHAR(ListControlView::onChar)
  EVT_MENU(command::FormatColumns, ListControlView::onFormatColumns)
wxEND_EVENT_TABLE()
    // clang-format on

    ListControlView::ListControlView() {
  // The dynamic class macro needs a constructor without arguments. An object made here has a null
  // view and visualizer and an empty menu presenter.
  wxASSERT(false);
}

ListControlView::ListControlView(visualization::ScheduleVisualizer* visualizer, ViewHost* view, wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxWANTS_CHARS, "panel"),
      visualizer_(visualizer),
      view_(view),
      presentMenu_([](wxWindow& window, wxMenu& menu, const wxPoint& at) { window.PopupMenu(&menu, at); }) {
  // Keeps the toolkit from erasing the background before a paint; onPaint copies an image of the
  // whole client area, so erasing would only flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
}

ListControlView::~ListControlView() {
  // wxWidgets keeps track of the window that holds the capture, so it must be given back before
  // the window is destroyed.
  if (HasCapture()) ReleaseMouse();
}

// Null without a view, a visualized project or an active layout; callers test the result. A
// non-null result also proves that view_ is set, which onChar relies on.
schedule::Layout* ListControlView::activeLayout() const {
  schedule::ProjectManager* project = view_ ? view_->getVisualizedProject() : nullptr;
  return project ? editing::activeLayoutOrNull(*project) : nullptr;
}

// Points into the document's edited project and is not owned. Null without a view, or when its
// document is missing or is not a ProjectDocument.
editing::ActivitySelection* ListControlView::selection() const {
  auto* document = view_ ? dynamic_cast<ProjectDocument*>(view_->GetDocument()) : nullptr;
  return document ? &document->getEditedProject().getSelection() : nullptr;
}

ProjectViewVisualWindow* ListControlView::chartWindow() const { return view_ ? view_->getChartWindow() : nullptr; }

int ListControlView::chartVerticalOffset() const {
  const ProjectViewVisualWindow* chart = chartWindow();
  return chart ? chart->getVerticalScrollOffset() : 0;
}

// The fallback of 1.0 keeps the divisions in windowToCanvas valid when there is no layout.
double ListControlView::zoom() const {
  const schedule::Layout* layout = activeLayout();
  return layout ? layout->getZoom() : 1.0;
}

wxSize ListControlView::screenPpi() const {
  // Measuring the density only remembers it for this window.
  const PixelsPerInch ppi = getScreenPpi(const_cast<ListControlView&>(*this));
  return {visualization::wholePpi(ppi.x), visualization::wholePpi(ppi.y)};
}

// Undoes the scaling and offset that onPaint hands to the image, so both must use the same zoom,
// density and chart offset or clicks miss their cells. With zoom 1.5, 192 pixels per inch and a
// chart offset of 240, the window point (300, 60) gives 300 / 1.5 / 2 = 100 and (60 + 240) / 1.5 /
// 2 = 100.
wxRealPoint ListControlView::windowToCanvas(double x, double y) const {
  const wxSize ppi = screenPpi();
  const double scale = zoom();
  return {x / scale / (ppi.x / 96.0), (y + chartVerticalOffset()) / scale / (ppi.y / 96.0)};
}

// The null sender leaves no view out, so the view that holds this table is told too. The hints
// live on the stack and are valid only during the call.
void ListControlView::updateAllViews(unsigned flags, const char* reason) const {
  wxDocument* document = view_ ? view_->GetDocument() : nullptr;
  if (document == nullptr) return;
  ProjectViewUpdateHints hints(flags, reason);
  document->UpdateAllViews(nullptr, &hints);
}

wxDragResult ListControlView::onDropTarget(wxCoord, wxCoord, wxDragResult) {
  wxLogDebug("Dropped Activity on Columns");
  return wxDragNone;
}

wxDragResult ListControlView::onDragOver(wxCoord, wxCoord, wxDragResult) {
  wxLogDebug("Dragged Activity on Columns");
  return wxDragNone;
}

void ListControlView::onPaint(wxPaintEvent&) {
  // A paint handler always takes its paint, or the toolkit asks again.
  wxPaintDC dc(this);
  if (!mayHandleViewEvent(closing_, view_, "ListControlView::onPaint")) return;
  visualization::FpsCounter& statistics = tableFrameStatistics();
  statistics.start();
  // The table pass below adds its regions to this list, so those of the previous paint must go
  // first.
  regions_.clear();
  const wxSize client = GetClientSize();
  const wxSize ppi = screenPpi();
  // The horizontal offset stays 0 because the column panel moves the whole window; the vertical
  // one is the chart's, which keeps the rows level with the bars.
  const visualization::RenderContext context =
      image_.begin({client.x, client.y, 0.0, static_cast<double>(chartVerticalOffset()), zoom(), ppi.x, ppi.y});
  visualizer_->drawColumnRows(context, true, -1, true, regions_);
  const int drawn = visualizer_->renderOperations(context.cairo);
  image_.restore();
  statistics.update(drawn, visualizer_->getRenderCapacity());
  // The counter is placed in window pixels, five in from the right and bottom edges, so it is
  // drawn after the image's restore, when the zoom and offset no longer apply.
  if (view_->isFpsShown()) {
    cairo_save(context.cairo);
    statistics.draw(context.cairo, client.x - 5.0, client.y - 5.0);
    cairo_restore(context.cairo);
  }
  copyChartImage(image_, dc, client);
  // The mouse handling takes the first region found at a point, so the list has to be in
  // front-most order before the next event.
  regions_.sort();
}

void ListControlView::onMouseEvent(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ListControlView::onMouseEvent")) return;
  if (event.Leaving()) {
    event.Skip();
    return;
  }
  // Paired with releaseUpdates at the end; a return added in between would leave the view's
  // updates held.
  view_->holdUpdates();
  if (event.LeftDown() || event.RightDown()) {
    view_->enterActivityEdits();
    SetFocus();
  }
  const wxRealPoint at = windowToCanvas(event.GetX(), event.GetY());
  // The hit is cloned because handling the event can repaint the table: the right-click path in
  // onCellMouse calls Update(), which runs onPaint and clears regions_ while the region is still
  // in use.
  std::unique_ptr<MouseRegion> region;
  if (MouseRegion* hit = regions_.findFirstAt(at.x, at.y)) region = hit->clone();

  // The running gesture sees the event before a new one may start. A button release that ends a
  // gesture cannot start another, since startGesture answers only to a left press or a left double
  // click.
  runGesture(event, region.get());
  MouseHandler& mouse = MouseHandler::instance();
  if (!mouse.getAction()) startGesture(event, region.get());
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  SetCursor(action ? action->getCursor() : *wxSTANDARD_CURSOR);

  if (region && region->getType() == visualization::MR_COLUMNCELL) {
    onCellMouse(event, *region);
  } else if (!region) {
    onEmptyMouse(event);
  }
  // Comes after onCellMouse, which has made the clicked column the focused one; the Copy Cells To
  // submenu is filled from that column.
  if (event.RightUp()) showContextMenu(event.GetPosition());
  view_->releaseUpdates();
  event.Skip();
}

void ListControlView::runGesture(wxMouseEvent& event, const MouseRegion* region) {
  MouseHandler& mouse = MouseHandler::instance();
  // The shared pointer keeps the gesture alive through its own onMouseEvent, even if the handler
  // drops it meanwhile. A true result means the gesture is finished. Gestures begun in another
  // window or for another view are not fed from here.
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  if (action && mouse.getSource() == MouseSource::ActivityTable && action->getView() == view_ &&
      action->onMouseEvent(event, region)) {
    mouse.cancelAction();
    if (HasCapture()) ReleaseMouse();
  }
  // A gesture whose button went up outside every window of the view ends here.
  if (mouse.getAction() && !event.ButtonIsDown(wxMOUSE_BTN_ANY)) {
    view_->releaseMouseCaptures();
    mouse.cancelAction();
  }
}

void ListControlView::startGesture(wxMouseEvent& event, const MouseRegion* region) {
  // A press with Ctrl starts no drag, because onCellMouse toggles the activity when that button
  // comes up.
  if (region && region->getType() == visualization::MR_COLUMNCELL && event.LeftDown() && !event.ControlDown()) {
    const auto& cell = static_cast<const visualization::MR_ColumnCell&>(*region);
    GestureRequest request(MouseAction::ColumnDragSelect, view_);
    request.activity = cell.getActivity();
    const editing::ActivitySelection* selected = selection();
    // With Shift and something selected, the gesture begins at the focused activity instead of the
    // pressed one; the region still tells which cell was pressed.
    if (event.ShiftDown() && selected && !selected->empty()) request.activity = selected->getFocusedActivity();
    // The event and the region are gone once onMouseEvent returns, so these pointers hold only
    // while the gesture handles this press.
    request.event = &event;
    request.region = region;
    // The namespace is spelled out because the member of the same name hides the free function.
    orvanto::startGesture(*this, makeGesture(request), MouseSource::ActivityTable);
    return;
  }
  if (region && region->getType() == visualization::MR_COLUMNACTIVITYCODE && event.LeftDClick()) {
    schedule::Layout* layout = activeLayout();
    if (layout == nullptr) return;
    const auto& heading = static_cast<const visualization::MR_ColumnActivityCode&>(*region);
    const schedule::RolledUpChain& group = heading.getPath();
    if (layout->isRolledUp(group)) {
      layout->clearRolledUp(group);
    } else {
      layout->setRolledUp(group);
    }
    // The rolled-up state belongs to the layout, so the document is marked as changed before the
    // views reorganize their rows.
    view_->GetDocument()->Modify(true);
    updateAllViews(editing::ProjectViewUpdateHints::ReorganizedChartAndTable, "columns mouse activity code");
  }
}

void ListControlView::onCellMouse(wxMouseEvent& event, const MouseRegion& region) {
  const auto& cell = static_cast<const visualization::MR_ColumnCell&>(region);
  editing::ActivitySelection* selected = selection();
  // Focus moves to the cell only when toggleActivity returns true, but the views are updated
  // either way.
  if (selected && event.LeftUp() && event.ControlDown()) {
    if (selected->toggleActivity(cell.getActivity())) {
      selected->setFocusedActivity(cell.getActivity());
      selected->setFocusedColumn(cell.getColumn());
    }
    updateAllViews(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "columns mouse cell");
  } else if (selected && event.RightUp()) {
    // Update() paints at once, so the new focused column is already visible when the context menu
    // opens and blocks this handler.
    selected->setFocusedColumn(cell.getColumn());
    Refresh();
    Update();
  }
  // Tips are left alone during a gesture. Enable acts on the whole application and onEmptyMouse
  // turns tips off, so they must be turned on again here; comparing the text first avoids setting
  // the same tip on every mouse move.
  if (!MouseHandler::instance().getAction()) {
    wxToolTip::Enable(true);
    const wxString tip = wxString::FromUTF8(cell.getTooltip());
    if (tip.empty()) {
      UnsetToolTip();
    } else if (GetToolTipText() != tip) {
      SetToolTip(tip);
    }
  }
}

void ListControlView::onEmptyMouse(wxMouseEvent& event) {
  if (event.ButtonDown()) SetFocus();
  if (event.LeftDown()) emptyAreaPressed_ = true;
  if (event.LeftUp()) {
    // Ctrl or Shift held at the release suppresses the insertion.
    if (emptyAreaPressed_ && !event.ControlDown() && !event.ShiftDown()) view_->insertActivity();
    emptyAreaPressed_ = false;
  }
  if (!MouseHandler::instance().getAction()) {
    wxToolTip::Enable(false);
    UnsetToolTip();
  }
}

void ListControlView::showContextMenu(const wxPoint& at) {
  const editing::ActivitySelection* selected = selection();
  ShellApplication* app = shellApplication();
  // Without an application object, or when the setting is absent, the developer entries are left
  // out.
  const bool developerTools = app && app->settings().getBoolSetting("developer.tools.enable").value_or(false);
  // The menu is destroyed when this method returns, so a presenter must be done with it before it
  // returns.
  const std::unique_ptr<wxMenu> menu = makeMenu(tableContextMenu(selected ? selected->size() : 0, developerTools));
  // 1 is the id tableContextMenu gives the Copy Cells To submenu; the two have to change together.
  const wxMenuItem* copyCellsTo = menu->FindItem(1);
  if (view_ != nullptr && copyCellsTo != nullptr && copyCellsTo->GetSubMenu() != nullptr) {
    view_->getMenuHandlers().get<EditMenu>().fillCopyCellsMenu(*copyCellsTo->GetSubMenu());
  }
  presentMenu_(*this, *menu, at);
}

void ListControlView::onMouseWheel(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ListControlView::onMouseWheel")) return;
  ProjectViewVisualWindow* chart = chartWindow();
  if (chart == nullptr) return;
  scrollChartRows(*chart, event);
  // The copy names the chart as its source, so the chart's handlers see it as their own event. The
  // table's event is not skipped and counts as handled here.
  wxMouseEvent scroll(event);
  scroll.SetEventObject(chart);
  scroll.SetId(chart->GetId());
  chart->GetEventHandler()->ProcessEvent(scroll);
}

// Adds up rotation until it makes whole notches and keeps the rest. With a delta of 120, three
// turns of 50 add up to 50, 100 and 150: the third gives one notch and leaves 30. Division
// truncates toward zero, so -150 gives -1 and leaves -30.
void ListControlView::scrollChartRows(ProjectViewVisualWindow& chart, const wxMouseEvent& event) {
  if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
  wheelRotation_ += event.GetWheelRotation();
  // A delta of zero would divide by zero below.
  const int delta = event.GetWheelDelta() > 0 ? event.GetWheelDelta() : 120;
  const int notches = wheelRotation_ / delta;
  if (notches == 0) return;
  wheelRotation_ -= notches * delta;
  // A turn away from the user shows earlier rows.
  if (event.IsPageScroll()) {
    chart.ScrollRowPages(-notches);
  } else {
    chart.ScrollRows(-notches * std::max(event.GetLinesPerAction(), 1));
  }
}

void ListControlView::onSize(wxSizeEvent& event) {
  Refresh();
  event.Skip();
}

// wxWidgets expects a window that captures the mouse to handle this event. The button's release
// may never arrive after it, so the gesture is dropped here.
void ListControlView::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
  if (view_) view_->releaseMouseCaptures();
  MouseHandler::instance().cancelAction();
}

void ListControlView::onChar(wxKeyEvent& event) {
  const schedule::Layout* layout = activeLayout();
  if (layout == nullptr || layout->getViewKind() != schedule::Layout::BarChart) {
    event.Skip();
    return;
  }
  const editing::ActivitySelection* selected = selection();
  const bool oneSelected = selected && selected->size() == 1;
  int key = event.GetKeyCode();
  // Tab is turned into an arrow key before the switch, so it moves through the columns and wraps
  // round just as the arrows do.
  if (key == WXK_TAB || key == WXK_NUMPAD_TAB) key = event.ShiftDown() ? WXK_LEFT : WXK_RIGHT;
  switch (key) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      // Enter is consumed even when not exactly one activity is selected; it just does nothing
      // then.
      if (oneSelected) view_->focusActivityEditorField(selected->getFocusedColumn(), nullptr);
      return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
      moveFocusedColumn(-1);
      return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
      moveFocusedColumn(1);
      return;
    case WXK_UP:
    case WXK_NUMPAD_UP:
      view_->selectPrevious(event.ControlDown());
      return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      view_->selectNext(event.ControlDown(), true, true);
      return;
    default:
      break;
  }
  // Only the printable ASCII characters from 33 to 126 start typing in the editor, as 'A' (65)
  // does; the space (32), function keys and Ctrl or Alt combinations go on to the toolkit. Unlike
  // Enter, typing passes its key event along.
  if (event.ControlDown() || event.AltDown() || key < 33 || key > 126) {
    event.Skip();
    return;
  }
  if (oneSelected) view_->focusActivityEditorField(selected->getFocusedColumn(), &event);
}

void ListControlView::moveFocusedColumn(int step) {
  const schedule::Layout* layout = activeLayout();
  editing::ActivitySelection* selected = selection();
  if (layout == nullptr || selected == nullptr) return;
  const std::vector<schedule::TableColumn>& columns = layout->getTableManager().getColumns();
  if (columns.empty()) return;
  // Signed, because a step to the left can make the index negative; in unsigned arithmetic the
  // wrap below would go wrong.
  const auto count = static_cast<std::ptrdiff_t>(columns.size());
  const auto focused = std::find_if(columns.begin(), columns.end(), [&](const schedule::TableColumn& entry) {
    return entry.column == selected->getFocusedColumn();
  });
  // A column the table does not show counts as one before the first.
  const std::ptrdiff_t from = focused == columns.end() ? (step > 0 ? -1 : 0) : focused - columns.begin();
  // Adding count turns the negative remainder C++ gives into a valid index. With 4 columns, a step
  // right from 3 gives 4 % 4 = 0, and a step left from 0 gives (-1 + 4) % 4 = 3. A column not
  // shown leads to 0 going right and to 3 going left.
  const std::ptrdiff_t to = ((from + step) % count + count) % count;
  selected->setFocusedColumn(columns[static_cast<std::size_t>(to)].column);
  updateAllViews(editing::ProjectViewUpdateHints::AllPanesAndSidePanes, "columns key down");
}

void ListControlView::onFormatColumns(wxCommandEvent&) {
  if (!mayHandleViewEvent(closing_, view_, "ListControlView::onFormatColumns")) return;
  view_->showFormatOptions(ViewHost::ColumnsPage);
}

}  // namespace orvanto
