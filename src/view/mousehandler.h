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
//   if (auto action = mouse.getCurrentAction(); action && action->onMouseEvent(event, region)) mouse.cancelAction();
//
// One action for the whole program, not one per view: a window checks that
// the action works on its own view before it hands it an event. GUI thread
// only.

#include <cstdint>
#include <memory>

class wxCursor;
class wxMouseEvent;
class wxView;

namespace visualization {
class MouseRegion;
}

namespace orvanto {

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

  explicit MouseAction(wxView* view, Type type = NoType) : view_(view), type_(type) {}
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

  // The view the gesture started in.
  wxView* getView() const { return view_; }
  Type getType() const { return type_; }

 private:
  wxView* view_;
  Type type_;
};

class MouseHandler {
 public:
  // The handler of the program, made on first use.
  static MouseHandler& instance();

  // Makes `action` current, started by `source`. While another action is
  // current the new one is refused (false, logged at ERROR) and the current
  // one goes on; a null action is refused too, without a line.
  bool startAction(std::shared_ptr<MouseAction> action, MouseSource source);
  // Null while no action is in progress.
  std::shared_ptr<MouseAction> getCurrentAction() const { return current_; }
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
