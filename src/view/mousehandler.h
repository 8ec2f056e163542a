#pragma once
// The process-wide mouse handler of the schedule windows: it holds the mouse
// action in progress (a drag, a rubber band, a new relationship being drawn),
// if any, and the kind of window that started it. Whoever needs the action
// takes a copy of the shared pointer, so the action outlives a cancel made
// while it is being looked at.
//
//   auto& mouse = orvanto::MouseHandler::instance();
//   if (mouse.startAction(drag, orvanto::MouseSource::BarChart)) window->CaptureMouse();
//   ...
//   if (auto action = mouse.getAction(); action && action->onMouseEvent(event, region)) mouse.cancelAction();
//
// One action for the whole program, not one per view: a window checks that
// the action works on its own view before it hands it an event. GUI thread
// only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class wxCursor;
class wxMouseEvent;
class wxView;

namespace visualization {
class MouseRegion;
struct GestureRecord;
}  // namespace visualization

namespace orvanto {

class ViewHost;

// Milliseconds from any fixed point, never going back: what a gesture's
// stopwatch reads.
using MillisecondClock = std::function<std::int64_t()>;

// Where a pointer at `position` along an axis `extent` pixels long makes an
// automatic scroll go: -1 within 30 pixels of the start (a line back), +1
// within 30 pixels of the end (a line forward), 0 elsewhere.
int edgeScrollStep(int position, int extent);

// The kind of window a gesture started in.
enum class MouseSource : std::int32_t {
  ColumnHeader = 0,
  ActivityTable = 1,
  Timescale = 2,
  BarChart = 3,
  NetworkChart = 4,
  None = 5,
};

// One gesture of the mouse in one view. The destructor is where a gesture
// that did not finish undoes its live preview.
class MouseAction {
 public:
  // The gesture kinds, as the drawing passes number them.
  enum Type : std::int32_t {
    NoType = 0,
    TimescaleStretch = 1,
    ColumnHeaderStretch = 2,
    ColumnHeaderMove = 3,
    ColumnDragSelect = 4,
    BoxSelect = 5,
    ActivityDragRight = 7,
    ActivityDragLeft = 8,
    NetworkDragBar = 10,
    DataDateDrag = 11,
    DrawNetworkActivity = 12,
    NetworkActivityCodeHeading = 13,
    DrawNetworkText = 14,
    DrawNetworkImage = 15,
    MiddleClick = 16,
  };

  explicit MouseAction(wxView* view, Type type = NoType);
  virtual ~MouseAction() = default;
  MouseAction(const MouseAction&) = delete;
  MouseAction& operator=(const MouseAction&) = delete;

  // What the window shows while the gesture runs: the arrow unless the
  // gesture says otherwise.
  virtual wxCursor getCursor() const;
  // Takes one mouse event with the window's copy of the region under the
  // pointer (null over nothing); true when the gesture has finished, which
  // a gesture that does nothing more is at once.
  virtual bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region);
  // Whether the gesture goes on through an event with no button held; none
  // does.
  virtual bool continuesWithoutButton() const { return false; }
  // Fills in what the chart's overlays draw of the running gesture (the
  // rubber band, the tie line of an end drag); the view has already put in
  // the type and the source. Most gestures show nothing of their own.
  virtual void describe(visualization::GestureRecord& /*record*/) const {}

  // The view the gesture started in.
  wxView* getView() const { return view_; }
  Type getType() const { return type_; }

  // True, and the stopwatch starts again, when more than 120 ms have passed
  // since it last started (at construction or at the last true answer): the
  // pace of automatic scrolling, whatever the rate of mouse events.
  bool scrollDue();
  // Within 30 pixels of the left or right edge of the view's chart window,
  // scrolls the chart one column back or forward through the window's own
  // scroll handling and answers ProjectViewUpdateHints::TimescaleScrolled; 0
  // otherwise, or when the view has no chart window.
  unsigned autoScrollX(const wxMouseEvent& event) const;
  // The same with the top and bottom edges and one row; answers `flags`
  // after a scroll, so that the caller names the windows its rows touch.
  unsigned autoScrollY(const wxMouseEvent& event, unsigned flags) const;
  // When a scroll is due, the automatic scroll of both axes near the chart's
  // edges; the windows it touched (TimescaleScrolled, RowsScrolled), 0 when
  // none.
  unsigned autoScrollIfDue(const wxMouseEvent& event);

  // The clock every stopwatch reads from now on; an empty function puts the
  // steady clock back. Tests put in their own, so pacing needs no sleeping.
  static void setClock(MillisecondClock clock);

 protected:
  // The view as a project view; null when it is none.
  ViewHost* getProjectView() const;
  // Sends one update hint to every view of the gesture's document; nothing
  // without a document.
  void postHints(unsigned flags, const std::string& reason) const;

 private:
  static std::int64_t now();

  wxView* view_;
  Type type_;
  std::int64_t stopwatchStart_;
};

class MouseHandler {
 public:
  // The handler of the program, made on first use.
  static MouseHandler& instance();

  // Makes `action` current, started by `source`. While another action is
  // current the new one is refused (false, logged at ERROR) and the current
  // one goes on; a null action is refused too, without a line.
  bool startAction(std::shared_ptr<MouseAction> action, MouseSource source);
  // A copy of the pointer to the action in progress; null when there is none.
  std::shared_ptr<MouseAction> getAction() const { return current_; }
  // The kind of window of the current action; None when there is none.
  MouseSource getSource() const { return source_; }
  // Drops the action in progress (a copy someone still holds stays valid)
  // and answers true; while locked, answers false and keeps it.
  bool cancelAction();

  // A gesture locks the handler while it shows a modal dialog from inside
  // its own event, so that nobody drops it while it is still on the stack.
  void lock() { locked_ = true; }
  void unlock() { locked_ = false; }
  bool isLocked() const { return locked_; }

 private:
  std::shared_ptr<MouseAction> current_;
  MouseSource source_ = MouseSource::None;
  bool locked_ = false;
};

}  // namespace orvanto
