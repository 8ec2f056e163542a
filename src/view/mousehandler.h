#pragma once
// The process-wide mouse handler of the schedule windows: it holds the mouse
// action in progress (a drag, a rubber band, a new relationship being drawn),
// if any. Whoever needs the action takes a copy of the shared pointer, so the
// action outlives a cancel made while it is being looked at.
//
//   auto& mouse = orvanto::MouseHandler::instance();
//   if (auto action = mouse.getCurrentAction(); action && action->getView() == view) mouse.cancelAction();
//
// GUI thread only.

#include <memory>

class wxView;

namespace orvanto {

// One gesture of the mouse in one view.
class MouseAction {
 public:
  explicit MouseAction(wxView* view) : view_(view) {}
  virtual ~MouseAction() = default;
  MouseAction(const MouseAction&) = delete;
  MouseAction& operator=(const MouseAction&) = delete;

  // The view the gesture started in.
  wxView* getView() const { return view_; }

 private:
  wxView* view_;
};

class MouseHandler {
 public:
  // The handler of the program, made on first use.
  static MouseHandler& instance();

  // Null while no action is in progress.
  std::shared_ptr<MouseAction> getCurrentAction() const { return current_; }
  void setCurrentAction(std::shared_ptr<MouseAction> action) { current_ = std::move(action); }
  // Drops the action in progress; a copy someone still holds stays valid.
  void cancelAction() { current_.reset(); }

 private:
  std::shared_ptr<MouseAction> current_;
};

}  // namespace orvanto
