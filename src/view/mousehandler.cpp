#include "view/mousehandler.h"

#include <glog/logging.h>
#include <wx/cursor.h>
#include <wx/event.h>

namespace orvanto {

wxCursor MouseAction::getCursor() const { return *wxSTANDARD_CURSOR; }

bool MouseAction::onMouseEvent(wxMouseEvent&, const visualization::MouseRegion*) { return true; }

MouseHandler& MouseHandler::instance() {
  static MouseHandler handler;
  return handler;
}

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
  if (locked_) return false;
  current_.reset();
  source_ = MouseSource::None;
  return true;
}

}  // namespace orvanto
