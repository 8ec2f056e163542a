/*
 * Registers factories that build the three time-axis gestures from a GestureRequest. Each one
 * first tests the pointers it is about to use and returns null if one is missing.
 */
#include "view/timeaxisgestures.h"

#include "view/chartgestures.h"
#include "view/datadatedrag.h"
#include "view/middleclickpan.h"
#include "view/timescalemousestretch.h"
#include "view/viewhost.h"

#include <wx/event.h>

namespace orvanto {

void registerTimeAxisGestures() {
  // The return type is spelled out because the lambda returns both nullptr and a pointer to a
  // derived class.
  setGestureFactory(MouseAction::DataDateDrag, [](const GestureRequest& request) -> std::shared_ptr<MouseAction> {
    if (request.view == nullptr) return nullptr;
    return std::make_shared<MA_DataDateDrag>(request.view);
  });
  setGestureFactory(MouseAction::MiddleClick, [](const GestureRequest& request) -> std::shared_ptr<MouseAction> {
    if (request.view == nullptr || request.event == nullptr) return nullptr;
    return std::make_shared<MA_MiddleClick>(request.view, request.event->GetX(), request.event->GetY());
  });
  // The view is tested first, as the timescale window is reached through it.
  setGestureFactory(MouseAction::TimescaleStretch, [](const GestureRequest& request) -> std::shared_ptr<MouseAction> {
    if (request.view == nullptr || request.view->getTimescaleWindow() == nullptr) return nullptr;
    return std::make_shared<TimescaleMouseStretch>(request.view, request.view->getTimescaleWindow(),
                                                   request.timescaleX);
  });
}

}  // namespace orvanto
