/*
 * Keeps one factory per gesture kind in a shared map, makes actions through it and starts them
 * with the mouse captured.
 */
#include "view/chartgestures.h"

#include "view/projectviewvisualwindow.h"
#include "view/viewhost.h"

#include <wx/window.h>

#include <map>

namespace orvanto {

namespace {

std::map<MouseAction::Type, GestureFactory>& factories() {
  static std::map<MouseAction::Type, GestureFactory> registered;
  return registered;
}

}  // namespace

void setGestureFactory(MouseAction::Type type, GestureFactory factory) {
  if (factory) {
    factories()[type] = std::move(factory);
  } else {
    // Erasing, rather than storing the empty function, lets makeGesture call whatever it finds
    // without testing it.
    factories().erase(type);
  }
}

std::shared_ptr<MouseAction> makeGesture(const GestureRequest& request) {
  const auto found = factories().find(request.type);
  if (found == factories().end()) return nullptr;
  return found->second(request);
}

bool startGesture(wxWindow& window, std::shared_ptr<MouseAction> action, MouseSource source) {
  if (!MouseHandler::instance().startAction(std::move(action), source)) return false;
  // Capture comes after the handler accepts, so a refused action leaves the mouse free. wxWidgets
  // stacks captures, so a second one would need a second release.
  if (!window.HasCapture()) window.CaptureMouse();
  return true;
}

std::optional<wxRealPoint> pressOnChart(const GestureRequest& request) {
  if (request.view == nullptr || request.event == nullptr) return std::nullopt;
  ProjectViewVisualWindow* chart = request.view->getChartWindow();
  if (chart == nullptr) return std::nullopt;
  return chart->windowToCanvas(request.event->GetX(), request.event->GetY());
}

}  // namespace orvanto
