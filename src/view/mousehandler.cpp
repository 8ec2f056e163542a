/*
 * Holds what mouse actions share, and the one slot for the action in progress. An action measures
 * time with its own stopwatch and, once a pause has passed, scrolls the chart when the pointer is
 * near an edge; the scroll calls return hint flags that the caller can post to the document's
 * views. The handler takes a new action only while its slot is empty, so a running one has to be
 * cancelled first.
 */
#include "view/mousehandler.h"

#include "document/projectviewupdatehintsobject.h"
#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <glog/logging.h>
#include <wx/cursor.h>
#include <wx/event.h>

#include <chrono>

namespace orvanto {

namespace {

// Edge zone of automatic scrolling, in window pixels.
constexpr int kEdgeZone = 30;
// Stopwatch milliseconds that must have passed, more than this, for one
// automatic scroll step.
constexpr std::int64_t kScrollPause = 120;

// Empty until setClock installs one, and now() then falls back to the steady clock.
MillisecondClock& clock() {
  static MillisecondClock installed;
  return installed;
}

// Steady time never runs backwards, so a change of the system time cannot stall or hasten
// scrolling.
std::int64_t steadyMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

wxWindow* chartWindowOf(wxView* view) {
  auto* projectView = dynamic_cast<ViewHost*>(view);
  return projectView ? projectView->getChartWindow() : nullptr;
}

// One line of scrolling in `orientation`, as the window's scroll bar would
// send it, so that the window's own handling moves it and its neighbours.
bool scrollLine(wxWindow* window, int step, int orientation) {
  // True says that a scroll event was sent, not that the window moved; at the end of the range it
  // may stay where it is.
  if (window == nullptr || step == 0) return false;
  wxScrollWinEvent scroll(step < 0 ? wxEVT_SCROLLWIN_LINEUP : wxEVT_SCROLLWIN_LINEDOWN, 0, orientation);
  scroll.SetEventObject(window);
  window->ProcessWindowEvent(scroll);
  return true;
}

}  // namespace

// With an extent of 500, positions up to 30 give -1 and from 470 on give 1; positions outside the
// window count as their nearer edge. Below an extent of 60 the zones overlap and -1 wins.
int edgeScrollStep(int position, int extent) {
  if (position <= kEdgeZone) return -1;
  if (position >= extent - kEdgeZone) return 1;
  return 0;
}

// The stopwatch starts with the action, so a press close to an edge does not scroll at once.
MouseAction::MouseAction(wxView* view, Type type) : view_(view), type_(type), stopwatchStart_(now()) {}

wxCursor MouseAction::getCursor() const { return *wxSTANDARD_CURSOR; }

bool MouseAction::onMouseEvent(wxMouseEvent&, const visualization::MouseRegion*) { return true; }

// Applies to every action, also those already running, whose start readings came from the former
// clock. An empty one brings the steady clock back.
void MouseAction::setClock(MillisecondClock installed) { clock() = std::move(installed); }

std::int64_t MouseAction::now() { return clock() ? clock()() : steadyMilliseconds(); }

// A true answer restarts the stopwatch, so asking uses up the pause: 120 ms after the last start
// is still false, 121 is true.
bool MouseAction::scrollDue() {
  const std::int64_t reading = now();
  if (reading - stopwatchStart_ <= kScrollPause) return false;
  stopwatchStart_ = reading;
  return true;
}

ViewHost* MouseAction::getProjectView() const { return dynamic_cast<ViewHost*>(view_); }

// The hints live on the stack, which suffices because the views are updated before UpdateAllViews
// returns. The null sender leaves no view out.
void MouseAction::postHints(unsigned flags, const std::string& reason) const {
  wxDocument* document = view_ ? view_->GetDocument() : nullptr;
  if (document == nullptr) return;
  ProjectViewUpdateHints hints(flags, reason);
  document->UpdateAllViews(nullptr, &hints);
}

unsigned MouseAction::autoScrollIfDue(const wxMouseEvent& event) {
  // The pause is asked for once for both axes; a second question would be answered false and a
  // corner could not scroll diagonally. The pause is spent even when the pointer is in no edge
  // zone.
  return scrollDue() ? autoScrollX(event) | autoScrollY(event, editing::ProjectViewUpdateHints::RowsScrolled) : 0;
}

unsigned MouseAction::autoScrollX(const wxMouseEvent& event) const {
  wxWindow* chart = chartWindowOf(view_);
  if (chart == nullptr) return 0;
  return scrollLine(chart, edgeScrollStep(event.GetX(), chart->GetClientSize().x), wxHORIZONTAL)
             ? editing::ProjectViewUpdateHints::TimescaleScrolled
             : 0;
}

// The caller chooses the flags that report a vertical scroll; they come back unchanged if a step
// was sent, else 0.
unsigned MouseAction::autoScrollY(const wxMouseEvent& event, unsigned flags) const {
  wxWindow* chart = chartWindowOf(view_);
  if (chart == nullptr) return 0;
  return scrollLine(chart, edgeScrollStep(event.GetY(), chart->GetClientSize().y), wxVERTICAL) ? flags : 0;
}

MouseHandler& MouseHandler::instance() {
  static MouseHandler handler;
  return handler;
}

// A refused action is not kept, and the running one goes on with its source untouched.
bool MouseHandler::startAction(std::shared_ptr<MouseAction> action, MouseSource source) {
  if (!action) return false;
  if (current_) {
    LOG(ERROR) << "There is already a mouse action in progress, no new mouse action can be created.";
    return false;
  }
  current_ = std::move(action);
  source_ = source;
  return true;
}

bool MouseHandler::cancelAction() {
  // While locked, the action and its source stay as they are. Without a lock the answer is true
  // even if no action was running.
  if (locked_) return false;
  // The action's destructor may post hints whose updates ask the handler:
  // by then it is idle.
  const std::shared_ptr<MouseAction> dropped = std::move(current_);
  current_.reset();
  source_ = MouseSource::None;
  return true;
}

}  // namespace orvanto
