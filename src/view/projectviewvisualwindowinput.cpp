/*
 * Turns the chart's mouse, keyboard, idle and menu events into gestures, selection changes,
 * tooltips and pointer dates. One mouse event passes through onMouse in a fixed order: a running
 * gesture sees it first, a gesture left without a button is dropped, the activity editor's typing
 * is entered, a new gesture may start, and then come cursor, selection, context menu and pointer
 * date. What lies under the pointer is read from the regions of the last paint, in chart units.
 * The running gesture sits in the shared MouseHandler, so the steps ask there whether one is
 * active. Selection changes reach the panes through UpdateAllViews with a hint that names the
 * panes and the reason.
 */
#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "document/projectdocument.h"
#include "document/projectviewupdatehintsobject.h"
#include "editedproject.h"
#include "ground/orvantostatusbar.h"
#include "ground/settingsstore.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "mouseregionsnetwork.h"
#include "mouseregionsoverlay.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "textutf8.h"
#include "updatepipeline.h"
#include "view/chartcommands.h"
#include "view/chartcontextmenus.h"
#include "view/chartgestures.h"
#include "view/chartinputrules.h"
#include "view/dockpanes.h"
#include "view/mousehandler.h"
#include "view/projectviewvisualwindow.h"
#include "view/shell.h"
#include "view/viewhost.h"
#include "view/viewmenuhandlers.h"
#include "view/viewwindowguard.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <glog/logging.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/cursor.h>
#include <wx/datetime.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/tooltip.h>
#include <boost/date_time/posix_time/posix_time.hpp>

namespace orvanto {

namespace {

using visualization::MouseRegion;

// The network box's parts and the bar's ends, as the regions number them.
constexpr std::int32_t kBoxBody = visualization::MR_NetworkActivity::Box;
constexpr std::int32_t kStartTie = visualization::MR_NetworkActivity::StartTie;
constexpr std::int32_t kFinishTie = visualization::MR_NetworkActivity::FinishTie;

// The balloon-note region of the last left press, shared by every chart
// window: 0 none, else the region kind of the note or of its button.
int& balloonPressKind() {
  static int kind = 0;
  return kind;
}

// The date last shown from the pointer, shared by every chart window.
schedule::Instant& lastPointerDate() {
  // Begins as the local time of the first call. Leaving the window sets it to not_a_date_time,
  // which compares equal to no real date, so the next date is shown again.
  static schedule::Instant shown = boost::posix_time::second_clock::local_time();
  return shown;
}

// How many commands the document had done at the last left press on a
// network box, shared by every chart window: a release with the same count
// ran no command, so the press dragged nothing.
std::size_t& commandsAtNetworkPress() {
  static std::size_t count = 0;
  return count;
}

// Null when the view has no project document, so callers check before use. The selection belongs
// to the document's edited project, not to the caller.
editing::ActivitySelection* selectionOf(const ViewHost* view) {
  ProjectDocument* document = projectDocumentOf(view);
  return document ? &document->getEditedProject().getSelection() : nullptr;
}

// Gives 0 when there is no document or no command processor. updateNetworkSelection compares a
// reading from the press with one from the release, and only for equality.
std::size_t commandCount(const ViewHost* view) {
  ProjectDocument* document = projectDocumentOf(view);
  wxCommandProcessor* commands = document ? document->GetCommandProcessor() : nullptr;
  return commands ? commands->GetCommands().GetCount() : 0;
}

// The hints can live on the stack because UpdateAllViews calls the views before it returns. The
// null sender means that no view is left out, not even the one that was clicked. Without a view or
// a document nothing happens.
void updateAllViews(ViewHost* view, unsigned flags, const std::string& reason) {
  if (wxDocument* document = view ? view->GetDocument() : nullptr) {
    ProjectViewUpdateHints hints(flags, reason);
    document->UpdateAllViews(nullptr, &hints);
  }
}

// Looked up afresh on each call, and null when there is no application, no top frame or a status
// bar of another class. Callers have to allow for null.
OrvantoStatusBar* statusBar() {
  auto* frame = wxDynamicCast(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, wxFrame);
  return frame ? dynamic_cast<OrvantoStatusBar*>(frame->GetStatusBar()) : nullptr;
}

// wxWidgets asserts when ReleaseMouse is called on a window that does not hold the capture. With
// the check, callers need not know who holds it.
void releaseCapture(wxWindow& window) {
  if (window.HasCapture()) window.ReleaseMouse();
}

// Asks for the state of the buttons, not for a press: it is also true for a move with a button
// held, and false once the last button is up.
bool anyButtonDown(const wxMouseEvent& event) { return event.ButtonIsDown(wxMOUSE_BTN_ANY); }

// The region's type number decides which static_cast is valid, so it must be tested before the
// cast. Null and the other region kinds give null.
const schedule::Activity* activityOf(const MouseRegion* region) {
  if (region == nullptr) return nullptr;
  if (region->getType() == visualization::MR_BARCHARTACTIVITY) {
    return static_cast<const visualization::MR_BarchartActivity*>(region)->getActivity();
  }
  if (region->getType() == visualization::MR_NETWORKACTIVITY) {
    return static_cast<const visualization::MR_NetworkActivity*>(region)->getActivity();
  }
  return nullptr;
}

// The number has a meaning only together with the region's type: a bar's part, a box's part or an
// image's corner. Compare it only once the type is known. Null and the other kinds give 0.
std::int32_t partOf(const MouseRegion* region) {
  if (region == nullptr) return 0;
  if (region->getType() == visualization::MR_BARCHARTACTIVITY) {
    return static_cast<const visualization::MR_BarchartActivity*>(region)->getPart();
  }
  if (region->getType() == visualization::MR_NETWORKACTIVITY) {
    return static_cast<const visualization::MR_NetworkActivity*>(region)->getPart();
  }
  if (region->getType() == visualization::MR_NETWORKLOOSEIMAGESIZER) {
    return static_cast<const visualization::MR_NetworkLooseImageSizer*>(region)->getCorner();
  }
  return 0;
}

// The tooltip texts of the regions, one a line, empty ones left out.
wxString tooltipOf(const std::vector<MouseRegion*>& regions) {
  std::string text;
  for (const MouseRegion* region : regions) {
    const std::string tip = region->getTooltip();
    if (tip.empty()) continue;
    // The line break goes in only when some text already stands before it, so the tips "A", "" and
    // "B" give two lines with no blank one at the start, between them or at the end.
    if (!text.empty()) text += '\n';
    text += visualization::drawableText(tip);
  }
  // FromUTF8 gives an empty string for bytes that are not valid UTF-8, and showTooltip then
  // removes the tooltip.
  return wxString::FromUTF8(text);
}

// Runs on mouse moves, so a text that already stands is not set again. An empty text takes the
// tooltip away.
void showTooltip(wxWindow& window, const wxString& text) {
  if (text.empty()) {
    window.UnsetToolTip();
  } else if (window.GetToolTipText() != text) {
    window.SetToolTip(text);
  }
}

// Keeps the count of handlers running and the view's updates held for one
// mouse event, however the event ends.
class MouseEventScope {
 public:
  MouseEventScope(int& running, ViewHost& view) : running_(running), view_(view) {
    ++running_;
    view_.holdUpdates();
  }
  ~MouseEventScope() {
    // The updates are released while the count is still raised. If that leads straight back into
    // onMouse, the nested event is still refused.
    view_.releaseUpdates();
    --running_;
  }
  // A copy would release the updates and lower the count a second time.
  MouseEventScope(const MouseEventScope&) = delete;
  MouseEventScope& operator=(const MouseEventScope&) = delete;

 private:
  int& running_;
  ViewHost& view_;
};

// Any view type other than the network counts as the bar chart.
MouseSource sourceFor(std::int32_t viewType) {
  return viewType == schedule::Layout::Network ? MouseSource::NetworkChart : MouseSource::BarChart;
}

// Starts a gesture of the network's drawing tools: on a left or right press,
// in the network, with `tool` chosen.
void startDrawing(wxWindow& window, ViewHost* view, std::int32_t viewType, wxMouseEvent& event, MouseRegion* region,
                  int tool, MouseAction::Type type) {
  if (!event.LeftDown() && !event.RightDown()) return;
  // Because the chosen tool is compared here, callers may offer the same press to several tools in
  // turn: a tool that is not the chosen one simply does nothing.
  if (viewType != schedule::Layout::Network || view->isPlainEdit() || view->getDrawingMode() != tool) return;
  GestureRequest request(type, view);
  request.event = &event;
  request.region = region;
  startGesture(window, makeGesture(request), MouseSource::NetworkChart);
}

// What the right-button menu needs to know of the click at `hits` (front-most
// first) and of the view.
ChartMenuFacts contextMenuFacts(ViewHost& view, const schedule::Layout* layout, const std::vector<MouseRegion*>& hits) {
  ChartMenuFacts facts;
  const editing::ActivitySelection* selection = selectionOf(&view);
  facts.selectedCount = selection ? selection->size() : 0;
  // Without the application object, or with the setting not stored, the developer tools count as
  // off.
  facts.developerTools =
      shellApplication() && shellApplication()->settings().getBoolSetting("developer.tools.enable").value_or(false);
  facts.activityEditorShown = view.isDockPaneShown(dockpane::ActivityEditor);
  // A click on an empty spot still carries the facts gathered so far, the selected count among
  // them. What follows needs a front-most region.
  if (hits.empty()) return facts;
  const MouseRegion* front = hits.front();
  if (const schedule::Activity* activity = activityOf(front)) {
    facts.activityPart = partOf(front);
    if (layout) {
      facts.startNodeDateShown = layout->getStartNodeDate(activity->getId()).shown;
      facts.finishNodeDateShown = layout->getFinishNodeDate(activity->getId()).shown;
    }
  }
  facts.onLooseImage = front->getType() == visualization::MR_NETWORKLOOSEIMAGE;
  const auto* line = front->getType() == visualization::MR_RELATIONSHIP
                         ? static_cast<const visualization::MR_Relationship*>(front)
                         : nullptr;
  // The relationship facts are gathered only when the front-most region is a line that retained
  // logic did not draw. The bar, box and image facts above are already filled in by then.
  if (line == nullptr || line->getRetainsLogic()) return facts;
  schedule::ProjectManager* project = view.getVisualizedProject();
  const schedule::ActivityManager* schedule = project ? editing::activeScheduleOrNull(*project) : nullptr;
  for (const MouseRegion* hit : hits) {
    if (hit->getType() != visualization::MR_RELATIONSHIP) continue;
    const auto* relationship = static_cast<const visualization::MR_Relationship*>(hit);
    // Counts the lines under the pointer whether or not the schedule holds them, while the
    // relationship below is set only for one the schedule finds.
    ++facts.relationshipRegions;
    if (schedule && schedule->findRelationship(relationship->getPredecessor(), relationship->getSuccessor(),
                                               relationship->getRelationshipType())) {
      facts.relationship =
          ChartMenuFacts::Relationship{relationship->getPredecessor()->getId(), relationship->getSuccessor()->getId()};
    }
  }
  // The menu gets a relationship only when it is unambiguous. Two lines crossing under the pointer
  // give a count of 2 and no relationship, even if the schedule holds just one of them.
  if (facts.relationshipRegions != 1) facts.relationship.reset();
  return facts;
}

// The relationships the schedule holds among the lines at `hits`, when the
// front-most region is a line of its own (not one retained logic draws): what
// the menu's relationship commands work on.
std::vector<schedule::Relationship> relationshipsUnderPointer(ViewHost& view, const std::vector<MouseRegion*>& hits) {
  std::vector<schedule::Relationship> found;
  if (hits.empty() || hits.front()->getType() != visualization::MR_RELATIONSHIP) return found;
  if (static_cast<const visualization::MR_Relationship*>(hits.front())->getRetainsLogic()) return found;
  schedule::ProjectManager* project = view.getVisualizedProject();
  const schedule::ActivityManager* schedule = project ? editing::activeScheduleOrNull(*project) : nullptr;
  if (!schedule) return found;
  for (const MouseRegion* hit : hits) {
    if (hit->getType() != visualization::MR_RELATIONSHIP) continue;
    const auto* line = static_cast<const visualization::MR_Relationship*>(hit);
    // Retained-logic lines lying behind the front-most one are left out one by one. Unlike
    // contextMenuFacts, crossing lines do not cancel each other here: two that the schedule holds
    // give two entries.
    if (line->getRetainsLogic()) continue;
    if (const auto stored =
            schedule->findRelationship(line->getPredecessor(), line->getSuccessor(), line->getRelationshipType())) {
      // Stores the relationship itself, not the region. The list is used when a menu command runs,
      // and the regions may have been replaced by a paint by then.
      found.push_back(*stored);
    }
  }
  return found;
}

// The double click is listed separately because wxWidgets reports the second press of a double
// click as LeftDClick instead of another LeftDown.
bool startsGesture(const wxMouseEvent& event) { return event.LeftDown() || event.RightDown() || event.LeftDClick(); }

}  // namespace

// ---- The mouse ----

void ProjectViewVisualWindow::onMouse(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onMouse")) return;
  // Leaving and the wheel have handlers of their own. Skip lets wxWidgets go on to them.
  if (event.Leaving() || event.GetEventType() == wxEVT_MOUSEWHEEL) {
    event.Skip();
    return;
  }
  // Shared by every chart window: a modal loop inside one event (a context
  // menu, a gesture's dialog) must not start a second.
  static int running = 0;
  if (running > 0) {
    LOG(ERROR) << "Re-entry attempt in ProjectViewVisualWindow::onMouse() blocked.";
    return;
  }
  // Has to come after the check above, since it raises the same counter and the event would
  // otherwise refuse itself. From here on each way out, an exception included, lowers the count
  // and releases the held updates.
  MouseEventScope scope(running, *view_);

  // The regions go with the next paint, which the event may cause: the
  // event works on a copy.
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  // Stays null when nothing lies at the point, so the steps below must allow for a null region.
  std::unique_ptr<MouseRegion> region;
  if (MouseRegion* hit = regions_->findFirstAt(canvas.x, canvas.y)) region = hit->clone();

  MouseHandler& mouse = MouseHandler::instance();
  // The local shared_ptr keeps the action alive while it handles the event, even if that makes the
  // MouseHandler let go of it.
  if (const std::shared_ptr<MouseAction> action = mouse.getAction()) {
    const MouseSource source = mouse.getSource();
    // The event is fed only to a gesture that began on a chart of this same view. One begun on
    // another pane or in another view does not see it.
    const bool ours = (source == MouseSource::BarChart || source == MouseSource::NetworkChart) &&
                      action->getView() == static_cast<wxView*>(view_);
    // A true answer means that the gesture is finished. It is then taken out of the MouseHandler
    // and the capture is given back, in that order.
    if (ours && action->onMouseEvent(event, region.get())) {
      mouse.cancelAction();
      releaseCapture(*this);
    }
  }
  // Asked again because the block above may have ended the gesture. This catches a release the
  // gesture did not end on, or one that never arrived: the next event with no button down cancels
  // it, unless the action says that it goes on without a button. There is no check of the view
  // here.
  if (const std::shared_ptr<MouseAction> action = mouse.getAction()) {
    if (!anyButtonDown(event) && !action->continuesWithoutButton()) {
      view_->releaseMouseCaptures();
      releaseCapture(*this);
      mouse.cancelAction();
    }
  }

  // The editor's typing belongs to the activity it shows: it goes there
  // before the press moves the selection or a gesture copies the activity.
  EditorPressFacts press;
  press.networkView = viewType() == schedule::Layout::Network;
  press.leftDown = event.LeftDown();
  press.rightDown = event.RightDown();
  press.regionType = region ? region->getType() : 0;
  press.part = partOf(region.get());
  // Read after the two blocks above, so a gesture that has just ended in this event no longer
  // counts as running.
  press.gestureRunning = mouse.getAction() != nullptr;
  press.networkDrawing = press.networkView && !view_->isPlainEdit();
  if (pressEntersEditorEdits(press)) {
    view_->enterActivityEdits();
    // The commit hands the keys to the table; the press was meant for the
    // chart, whose keys type into the network's boxes.
    SetFocus();
  }

  // A new gesture starts only when none is running, wherever that one began. One that ended
  // earlier in this event does not stand in the way.
  if (!mouse.getAction()) {
    // Plain edit takes precedence over the drawing tool the view has stored.
    const int mode = view_->isPlainEdit() ? 0 : view_->getDrawingMode();
    if (region) {
      switch (mode) {
        case ViewFacts::Edit:
          // Each of these four tests for its own region type, and a region has one type, so at
          // most one of them starts a gesture.
          onNetworkActivityMouse(event, region.get());
          onBarActivityMouse(event, region.get());
          onDataDateMouse(event, region.get());
          onCodeHeadingMouse(event, region.get());
          break;
        case ViewFacts::DrawActivity:
          // A press on an existing box goes to that box's handler, which can drag it by its body
          // or draw from one of its ties. Any other region is treated like empty chart, so the
          // drawing gets no region.
          if (region->getType() == visualization::MR_NETWORKACTIVITY) {
            onNetworkActivityMouse(event, region.get());
          } else {
            onDrawActivityMouse(event, nullptr);
          }
          break;
        case ViewFacts::DrawText:
          onDrawTextMouse(event, region.get());
          break;
        case ViewFacts::DrawImage:
          onDrawImageMouse(event, region.get());
          break;
        default:
          break;
      }
    } else {
      // At most one of these four starts a gesture. Box selection refuses in the network outside
      // plain edit, and the drawing tools refuse everywhere else and when another tool is chosen.
      onEmptyMouse(event);
      if (mode == ViewFacts::DrawActivity) onDrawActivityMouse(event, nullptr);
      if (mode == ViewFacts::DrawText) onDrawTextMouse(event, nullptr);
      if (mode == ViewFacts::DrawImage) onDrawImageMouse(event, nullptr);
    }
    if (event.MiddleDown()) onMiddleMouse(event);
  }

  updateHoverCursor(event, region.get());
  // The steps below look the regions up again instead of taking the copy, because tooltips and
  // menus need all the regions at the point, not only the front-most.
  if (viewType() == schedule::Layout::Network) {
    updateNetworkSelection(event);
    showNetworkContextMenu(event);
  } else {
    updateBarchartSelection(event);
    showBarchartContextMenu(event);
  }
  updatePointerDate(event);
  event.Skip();
}

// ---- Gesture starts ----

void ProjectViewVisualWindow::onBarActivityMouse(wxMouseEvent& event, MouseRegion* region) {
  if (region == nullptr || region->getType() != visualization::MR_BARCHARTACTIVITY || !event.LeftDown()) return;
  const auto* bar = static_cast<visualization::MR_BarchartActivity*>(region);
  // A press on a part other than the two ends leaves NoType and starts nothing. The bar is still
  // selected, later in the same event, by updateBarchartSelection.
  MouseAction::Type type = MouseAction::NoType;
  if (bar->getPart() == visualization::MR_BarchartActivity::LeftEnd) type = MouseAction::ActivityDragLeft;
  if (bar->getPart() == visualization::MR_BarchartActivity::RightEnd) type = MouseAction::ActivityDragRight;
  if (type == MouseAction::NoType) return;
  GestureRequest request(type, view_);
  request.activity = bar->getActivity();
  request.event = &event;
  request.region = region;
  startGesture(*this, makeGesture(request), MouseSource::BarChart);
}

// A press on the body drags boxes. A press on the start or finish tie draws when a drawing tool is
// in use, and otherwise moves that end of the activity. Other parts and other buttons start
// nothing here.
void ProjectViewVisualWindow::onNetworkActivityMouse(wxMouseEvent& event, MouseRegion* region) {
  if (region == nullptr || region->getType() != visualization::MR_NETWORKACTIVITY || !startsGesture(event)) return;
  const auto* box = static_cast<visualization::MR_NetworkActivity*>(region);
  const std::int32_t part = box->getPart();
  const bool drawing = viewType() == schedule::Layout::Network && !view_->isPlainEdit();
  // With Ctrl held no drag starts, and the press is left to updateNetworkSelection, which toggles
  // the box in the selection.
  if (part == kBoxBody && event.LeftDown() && !event.ControlDown()) {
    editing::ActivitySelection* selection = selectionOf(view_);
    if (selection == nullptr) return;
    // Pressing an unselected box drags it alone; a selected one drags the
    // whole selection with it.
    if (!selection->contains(box->getActivity())) {
      selection->clear();
      selection->addActivity(box->getActivity());
      updateAllViews(view_, editing::ProjectViewUpdateHints::SidePanes, "mouse network activity");
    }
    GestureRequest request(MouseAction::NetworkDragBar, view_);
    // Read after the selection has been settled. With A and B selected, a press on C makes C the
    // whole selection and drags C alone, while a press on A drags both A and B.
    request.activities = selection->getActivities();
    request.event = &event;
    startGesture(*this, makeGesture(request), MouseSource::NetworkChart);
    return;
  }
  if ((part == kStartTie || part == kFinishTie) && event.LeftDown()) {
    if (drawing) {
      if (view_->getDrawingMode() != ViewFacts::DrawActivity) return;
      onDrawActivityMouse(event, region);
      onDrawTextMouse(event, region);
      return;
    }
    // Uses the same two actions as the ends of a bar in onBarActivityMouse: the start tie drags
    // the left end, the finish tie the right one.
    GestureRequest request(part == kStartTie ? MouseAction::ActivityDragLeft : MouseAction::ActivityDragRight, view_);
    request.activity = box->getActivity();
    request.event = &event;
    request.region = region;
    startGesture(*this, makeGesture(request), MouseSource::NetworkChart);
  }
  // A double click on the description or the duration edits it in place,
  // in the box that the in-place text editing brings.
}

void ProjectViewVisualWindow::onDataDateMouse(wxMouseEvent& event, MouseRegion* region) {
  if (region == nullptr || region->getType() != visualization::MR_DATADATE || !event.LeftDown()) return;
  // The data date can be dragged only while the view has an update in progress. updateHoverCursor
  // passes the same fact on, so the cursor can follow the same rule.
  if (!view_->isUpdateInProgress()) return;
  startGesture(*this, makeGesture(GestureRequest(MouseAction::DataDateDrag, view_)), sourceFor(viewType()));
}

void ProjectViewVisualWindow::onCodeHeadingMouse(wxMouseEvent& event, MouseRegion* region) {
  if (region == nullptr || region->getType() != visualization::MR_NETWORKCODEHEADING || !event.LeftDown()) return;
  GestureRequest request(MouseAction::NetworkActivityCodeHeading, view_);
  request.event = &event;
  request.region = region;
  startGesture(*this, makeGesture(request), sourceFor(viewType()));
}

void ProjectViewVisualWindow::onEmptyMouse(wxMouseEvent& event) {
  if (!event.LeftDown()) return;
  // In the network with a drawing tool in use, a press on empty chart belongs to the tool, not to
  // box selection.
  if (viewType() == schedule::Layout::Network && !view_->isPlainEdit()) return;
  GestureRequest request(MouseAction::BoxSelect, view_);
  // This request gets no event pointer. The position, in window pixels and not in chart units, and
  // the two modifier keys are copied out of the event instead.
  request.windowPoint = event.GetPosition();
  request.controlDown = event.ControlDown();
  request.shiftDown = event.ShiftDown();
  startGesture(*this, makeGesture(request), sourceFor(viewType()));
}

void ProjectViewVisualWindow::onDrawActivityMouse(wxMouseEvent& event, MouseRegion* region) {
  startDrawing(*this, view_, viewType(), event, region, ViewFacts::DrawActivity, MouseAction::DrawNetworkActivity);
}

void ProjectViewVisualWindow::onDrawTextMouse(wxMouseEvent& event, MouseRegion* region) {
  startDrawing(*this, view_, viewType(), event, region, ViewFacts::DrawText, MouseAction::DrawNetworkText);
}

void ProjectViewVisualWindow::onDrawImageMouse(wxMouseEvent& event, MouseRegion* region) {
  // startDrawing would accept a right press too, so the image tool is narrowed to the left button
  // here.
  if (!event.LeftDown()) return;
  try {
    startDrawing(*this, view_, viewType(), event, region, ViewFacts::DrawImage, MouseAction::DrawNetworkImage);
  } catch (const std::runtime_error& failure) {
    // An image that cannot be read starts no gesture.
    LOG(WARNING) << "No image gesture: " << failure.what();
  }
}

// Tests nothing itself: onMouse calls it only for a middle press and only when no gesture was
// running.
void ProjectViewVisualWindow::onMiddleMouse(wxMouseEvent& event) {
  GestureRequest request(MouseAction::MiddleClick, view_);
  request.event = &event;
  startGesture(*this, makeGesture(request), sourceFor(viewType()));
}

// ---- Cursor, selection, tooltips ----

void ProjectViewVisualWindow::updateHoverCursor(wxMouseEvent&, MouseRegion* region) {
  // A running gesture decides the cursor, even one that this very event started, because onMouse
  // calls this after the gesture starts.
  if (const std::shared_ptr<MouseAction> action = MouseHandler::instance().getAction()) {
    SetCursor(action->getCursor());
    return;
  }
  HoverFacts facts;
  facts.regionType = region ? region->getType() : 0;
  facts.part = partOf(region);
  // Loose texts and loose images keep this state under different names; both feed the single
  // `selected` fact.
  if (region && region->getType() == visualization::MR_NETWORKLOOSETEXT) {
    facts.selected = static_cast<const visualization::MR_NetworkLooseText*>(region)->isFrame();
  }
  if (region && region->getType() == visualization::MR_NETWORKLOOSEIMAGE) {
    facts.selected = static_cast<const visualization::MR_NetworkLooseImage*>(region)->getFlag();
  }
  facts.updateInProgress = view_->isUpdateInProgress();
  facts.pointerMode = view_->isPlainEdit();
  facts.tool = view_->getDrawingMode();
  facts.networkView = viewType() == schedule::Layout::Network;
  const HoverCursor cursor = hoverCursor(facts);
  // Unchanged keeps whatever cursor the window has, so one set elsewhere is not overwritten on
  // each move.
  if (cursor != HoverCursor::Unchanged) SetCursor(cursorFor(cursor));
}

// Only a left press on a bar changes the selection: Ctrl toggles the bar, Shift selects a range
// from the focused activity, and a plain press selects it alone. The tooltip, the balloon notes
// and the pressed activity are looked after on other events as well.
void ProjectViewVisualWindow::updateBarchartSelection(wxMouseEvent& event) {
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  // These pointers belong to regions_ and are read again after updateAllViews below, so nothing in
  // between may replace the region list. onMouse holds the view's updates until the event ends.
  const std::vector<MouseRegion*> hits = regions_->findAllAt(canvas.x, canvas.y, visualization::MR_ANY);
  editing::ActivitySelection* selection = selectionOf(view_);
  if (!hits.empty() && hits.front()->getType() == visualization::MR_BARCHARTACTIVITY && event.LeftDown() &&
      selection != nullptr) {
    const schedule::Activity* clicked = activityOf(hits.front());
    pressedActivity_ = clicked;
    std::string reason;
    if (event.ControlDown()) {
      // The clicked activity takes the focus only when toggleActivity answers true.
      if (selection->toggleActivity(clicked)) selection->setFocusedActivity(clicked);
      reason = "mouse barchart control selection";
    } else if (event.ShiftDown()) {
      // The focused activity and column are read before the selection is cleared and set again
      // afterwards, so that the range keeps its starting point and the column stays the same.
      // Either may be null.
      const schedule::Activity* anchor = selection->getFocusedActivity();
      const std::shared_ptr<schedule::Column> column = selection->getFocusedColumn();
      if (!selection->empty()) {
        selection->clear();
        if (anchor) selection->setFocusedActivity(anchor);
        selection->setFocusedColumn(column);
      }
      for (const schedule::Activity* activity :
           shiftClickRange(view_->getUpdatePipeline().getBarOrganization().getRows(), anchor, clicked)) {
        selection->addActivity(activity);
      }
      // With no focused activity to start from, the clicked one takes the focus and becomes the
      // starting point of the next Shift click.
      if (anchor == nullptr) selection->setFocusedActivity(clicked);
      reason = "mouse barchart shift selection";
    } else {
      selection->clear();
      selection->addActivity(clicked);
      reason = "mouse barchart selection";
    }
    updateAllViews(view_, editing::ProjectViewUpdateHints::AllPanesAndSidePanes, reason);
  }
  // A running gesture leaves the tooltip as it is. With no hits the text is empty, which removes
  // the old tooltip.
  if (!MouseHandler::instance().getAction()) showTooltip(*this, tooltipOf(hits));
  if (!hits.empty()) onBalloonNoteMouse(event, hits.front());
  if (event.LeftUp()) pressedActivity_ = nullptr;
}

void ProjectViewVisualWindow::updateNetworkSelection(wxMouseEvent& event) {
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  const std::vector<MouseRegion*> hits = regions_->findAllAt(canvas.x, canvas.y, visualization::MR_ANY);
  // Taken once for the whole method. A press that has just started a gesture already counts as not
  // idle, because onMouse starts gestures first.
  const bool idle = !MouseHandler::instance().getAction();
  if (hits.empty()) {
    const bool drawing = !view_->isPlainEdit();
    if (drawing && idle) {
      // Placing a new activity: the tooltip tells the day it would start.
      const schedule::Instant date = visualizer_->getDateForDevUnits(canvas.x);
      // to_tm throws for special values such as not_a_date_time, so the date is tested first, and
      // for those the old tooltip stays. An ordinary date reads like "Mon, 05 Jan 2026".
      if (!date.is_special()) showTooltip(*this, wxDateTime(boost::posix_time::to_tm(date)).Format("%a, %d %b %Y"));
    } else if (idle) {
      showTooltip(*this, wxString());
    }
  }
  editing::ActivitySelection* selection = selectionOf(view_);
  if (!hits.empty() && hits.front()->getType() == visualization::MR_NETWORKACTIVITY && selection != nullptr) {
    const auto* box = static_cast<const visualization::MR_NetworkActivity*>(hits.front());
    const schedule::Activity* activity = box->getActivity();
    // A right press only notes the activity. It does not change the selection.
    if (event.RightDown()) pressedActivity_ = activity;
    if (event.LeftDown()) {
      // The reading that the release is compared with. A plain press on the body changes no
      // selection here: an unselected box was already selected by onNetworkActivityMouse, and a
      // selected one waits for the release.
      commandsAtNetworkPress() = commandCount(view_);
      pressedActivity_ = activity;
      if (event.ControlDown()) {
        if (selection->toggleActivity(activity)) selection->setFocusedActivity(activity);
        updateAllViews(view_, editing::ProjectViewUpdateHints::ChartAndSidePanes, "network mouse control selection");
      }
      // The editor's typing went to its activity as the press began.
      if (box->getPart() == kStartTie || box->getPart() == kFinishTie) {
        selection->clear();
        selection->addActivity(activity);
        updateAllViews(view_, editing::ProjectViewUpdateHints::ChartAndSidePanes, "network mouse endpoint selection");
      }
    }
    // Tells a click from a drag. With A and B selected, the press on A keeps both, since a drag
    // may follow. If the count is 5 at the press and still 5 at the release, it was a click and A
    // alone stays selected. If a drag ran a command and the count is 6, both stay selected. Ctrl
    // is left out because its toggle was done at the press.
    if (event.LeftUp() && commandCount(view_) == commandsAtNetworkPress() && !event.ControlDown()) {
      view_->enterActivityEdits();
      selection->clear();
      selection->addActivity(activity);
      updateAllViews(view_, editing::ProjectViewUpdateHints::ChartAndSidePanes, "network mouse left up selection");
    }
  }
  if (!hits.empty() && idle) showTooltip(*this, tooltipOf(hits));
  // In the network, Shift keeps the press and the release from the balloon notes. The bar chart
  // makes no such exception.
  if (!event.ShiftDown() && !hits.empty()) onBalloonNoteMouse(event, hits.front());
  if (event.LeftUp()) pressedActivity_ = nullptr;
}

void ProjectViewVisualWindow::onBalloonNoteMouse(wxMouseEvent& event, MouseRegion* region) {
  // A reference, so the assignments below write the shared value, and a later release still knows
  // what was pressed.
  int& pressed = balloonPressKind();
  if (event.LeftDown()) {
    if (region->getType() == visualization::MR_BALLOONNOTE) {
      pressed = visualization::MR_BALLOONNOTE;
      SetCursor(wxCursor(wxCURSOR_HAND));
    } else if (region->getType() == visualization::MR_NOTEBUTTON) {
      pressed = visualization::MR_NOTEBUTTON;
    }
  }
  if (!event.LeftUp()) return;
  if (pressed == visualization::MR_BALLOONNOTE) SetCursor(*wxSTANDARD_CURSOR);
  // A release on a note's button after a press on one answers the note.
  if (pressed == visualization::MR_NOTEBUTTON && region->getType() == visualization::MR_NOTEBUTTON) {
    const auto* button = static_cast<const visualization::MR_BalloonNoteButton*>(region);
    view_->getMenuHandlers().get<CpmCheckerWalk>().clickBalloonNote(button->getNote(), button->getButton());
  }
  // Cleared whichever region the release lands on, so one press answers at most one note.
  pressed = 0;
}

// ---- Status bar ----

void ProjectViewVisualWindow::updatePointerDate(wxMouseEvent& event) {
  OrvantoStatusBar* bar = statusBar();
  if (bar == nullptr) return;
  const schedule::Instant date = visualizer_->getDateForDevUnits(windowToCanvas(event.GetX(), event.GetY()).x);
  // Mouse moves within the same date leave the status bar alone. Special values are no dates on
  // the time axis and are not shown.
  if (date.is_special() || date == lastPointerDate()) return;
  bar->showPointerDate(*view_, date);
  lastPointerDate() = date;
}

void ProjectViewVisualWindow::onMouseLeave(wxMouseEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onMouseLeave")) return;
  if (OrvantoStatusBar* bar = statusBar()) {
    bar->showPointerDate(*view_, schedule::Instant(boost::posix_time::not_a_date_time));
  }
  // Coming back at the same date must show it again.
  lastPointerDate() = schedule::Instant(boost::posix_time::not_a_date_time);
  // Made at the first leave, when the toolkit is already running, and then reused.
  static const wxCursor arrow(wxCURSOR_ARROW);
  wxSetCursor(arrow);
  event.Skip();
}

void ProjectViewVisualWindow::onIdle(wxIdleEvent& event) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onIdle")) return;
  OrvantoStatusBar* bar = statusBar();
  if (bar != nullptr && bar->isPointerDateShown()) {
    // wxGetMousePosition answers in screen coordinates, so the client area is moved there before
    // the two are compared. With the area at (200, 100) and 800 by 600 pixels, x runs from 200 to
    // 999, and a pointer at (1000, 300) is outside. This clears a date that is still shown
    // although the pointer is no longer here.
    const wxRect client(ClientToScreen(wxPoint(0, 0)), GetClientSize());
    if (!client.Contains(wxGetMousePosition())) {
      bar->clearPointerDate();
      lastPointerDate() = schedule::Instant(boost::posix_time::not_a_date_time);
    }
  }
  event.Skip();
}

// The toolkit has already taken the capture away, so unlike the other places that cancel a
// gesture, this one does not call releaseCapture. A gesture of another view is left running.
void ProjectViewVisualWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::OnMouseCaptureLost")) return;
  view_->releaseMouseCaptures();
  MouseHandler& mouse = MouseHandler::instance();
  const std::shared_ptr<MouseAction> action = mouse.getAction();
  if (action && action->getView() == static_cast<wxView*>(view_)) mouse.cancelAction();
}

// ---- Keyboard ----

void ProjectViewVisualWindow::onKeyDown(wxKeyEvent& event) {
  // Escape drops the gesture only when it belongs to this view, and then has the view's panes
  // updated. The key is passed on whether or not there was a gesture to drop.
  if (event.GetKeyCode() == WXK_ESCAPE) {
    MouseHandler& mouse = MouseHandler::instance();
    const std::shared_ptr<MouseAction> action = mouse.getAction();
    if (action && view_ && action->getView() == static_cast<wxView*>(view_)) {
      view_->releaseMouseCaptures();
      releaseCapture(*this);
      mouse.cancelAction();
      updateAllViews(view_, editing::ProjectViewUpdateHints::AllPanesOfCurrentView, "visual view key down");
    }
    event.Skip();
    return;
  }
  const editing::ActivitySelection* selection = selectionOf(view_);
  bool focusedBoxShown = false;
  // Only a single selected activity can take typed characters, and only if the last paint recorded
  // a box for it. An activity without such a box does not count as shown.
  if (selection != nullptr && selection->size() == 1) {
    for (const auto& region : regions_->getRegions()) {
      if (region->getType() == visualization::MR_NETWORKACTIVITY &&
          activityOf(region.get()) == selection->getFocusedActivity()) {
        focusedBoxShown = true;
        break;
      }
    }
  }
  const NetworkKey outcome = networkKeyOutcome(event.GetKeyCode(), view_ && viewType() == schedule::Layout::Network,
                                               selection ? selection->size() : 0, focusedBoxShown);
  // A character for the one shown box starts its description, typed in the
  // box the in-place text editing brings; until then the key is kept, as
  // one with no box to type into is.
  if (outcome == NetworkKey::Skip) event.Skip();
}

// ---- Context menus ----

void ProjectViewVisualWindow::showBarchartContextMenu(wxMouseEvent& event) {
  if (!event.RightUp()) return;
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  const std::vector<MouseRegion*> hits = regions_->findAllAt(canvas.x, canvas.y, visualization::MR_ANY);
  // The facts and the relationships are gathered from the hits before the menu opens, since a
  // paint during the menu's own loop can replace the regions.
  const ChartMenuFacts facts = contextMenuFacts(*view_, activeLayout(), hits);
  // Has to be set before the menu pops up, because the chosen command works on this list. An empty
  // list replaces that of an earlier menu.
  view_->getMenuHandlers().get<ChartCommands>().setRelationshipsUnderPointer(relationshipsUnderPointer(*view_, hits));
  popUpChartMenu(*this, barchartContextMenu(facts), event.GetPosition());
}

void ProjectViewVisualWindow::showNetworkContextMenu(wxMouseEvent& event) {
  if (!event.RightUp()) return;
  const wxRealPoint canvas = windowToCanvas(event.GetX(), event.GetY());
  const std::vector<MouseRegion*> hits = regions_->findAllAt(canvas.x, canvas.y, visualization::MR_ANY);
  const ChartMenuFacts facts = contextMenuFacts(*view_, activeLayout(), hits);
  view_->getMenuHandlers().get<ChartCommands>().setRelationshipsUnderPointer(relationshipsUnderPointer(*view_, hits));
  // The node date entries act on the box the menu was opened on.
  view_->getMenuHandlers().get<ViewMenu>().setContextActivity(hits.empty() ? nullptr : activityOf(hits.front()));
  // The casts drop the fraction, so a chart position of 120.7 is kept as 120. It is stored before
  // the menu opens because onNetworkGroupByActivityCodes reads it when its entry is chosen.
  contextPoint_ = wxPoint(static_cast<int>(canvas.x), static_cast<int>(canvas.y));
  popUpChartMenu(*this, networkContextMenu(facts), event.GetPosition());
}

// ---- The network's commands ----

void ProjectViewVisualWindow::onNetworkCollapseSelected(wxCommandEvent&) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onNetworkCollapseSelected")) return;
  view_->getMenuHandlers().get<EditMenu>().collapseSelectedLines();
}

void ProjectViewVisualWindow::onNetworkGroupByActivityCodes(wxCommandEvent&) {
  if (!mayHandleViewEvent(closing_, view_, "ProjectViewVisualWindow::onNetworkGroupByActivityCodes")) return;
  // The height is that of the last network context menu in chart units, not where the pointer is
  // when the command runs.
  view_->getMenuHandlers().get<ChartCommands>().groupNetworkLinesByActivityCodes(contextPoint_.y);
}

// ---- Drops ----

wxDragResult ProjectViewVisualWindow::onDropTarget(wxCoord, wxCoord, wxDragResult) {
  wxLogDebug("Dropped Activity");
  return wxDragNone;
}

wxDragResult ProjectViewVisualWindow::onDragOver(wxCoord, wxCoord, wxDragResult) {
  wxLogDebug("Dragged Activity");
  return wxDragNone;
}

}  // namespace orvanto
