#pragma once
// How the chart window starts a mouse gesture: it asks the factory of the
// gesture's kind for the action, hands it to the MouseHandler and captures
// the mouse.
//
//   GestureRequest request(MouseAction::ActivityDragRight, view);
//   request.activity = bar->getActivity();
//   request.event = &event;
//   request.region = bar;
//   startGesture(*window, makeGesture(request), MouseSource::BarChart);
//
// Each kind has one factory. A kind whose gesture class is not part of the
// program yet has none: its requests make no action and start nothing. The
// gestures register their factories with setGestureFactory; tests put their
// own in to see which gesture a click asks for. GUI thread only.

#include "view/mousehandler.h"

#include <wx/gdicmn.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class wxWindow;

namespace schedule {
class Activity;
}

namespace orvanto {

class ViewHost;

// What a gesture is made from; each kind reads the fields its constructor takes.
struct GestureRequest {
  explicit GestureRequest(MouseAction::Type kind, ViewHost* onView = nullptr) : type(kind), view(onView) {}

  MouseAction::Type type = MouseAction::NoType;
  ViewHost* view = nullptr;
  // The activity of the bar or box pressed (the end drags).
  const schedule::Activity* activity = nullptr;
  // The selected activities a network box drag moves.
  std::vector<const schedule::Activity*> activities;
  // The event that starts the gesture; valid during the call only.
  wxMouseEvent* event = nullptr;
  // The window's copy of the region under the pointer, or null; valid during
  // the call only, so a gesture keeps its own clone.
  const visualization::MouseRegion* region = nullptr;
  // The rubber band: the press in window pixels and the keys held.
  wxPoint windowPoint;
  bool controlDown = false;
  bool shiftDown = false;
  // The timescale stretch: the press x in the timescale's stage units.
  double timescaleX = 0.0;
};

// The request's press in the chart's canvas units; none without a view, an
// event or a chart window.
std::optional<wxRealPoint> pressOnChart(const GestureRequest& request);

// The gesture `Gesture` made at the request's press on the chart over the
// pressed region; null without a press on the chart.
template <class Gesture>
std::shared_ptr<MouseAction> makeAtPressOnChart(const GestureRequest& request) {
  const std::optional<wxRealPoint> press = pressOnChart(request);
  if (!press) return nullptr;
  return std::make_shared<Gesture>(request.view, press->x, press->y, request.region);
}

using GestureFactory = std::function<std::shared_ptr<MouseAction>(const GestureRequest&)>;

// Makes `factory` the one of its kind; an empty function takes the kind's
// factory away.
void setGestureFactory(MouseAction::Type type, GestureFactory factory);
// The action the factory of the request's kind makes; null when the kind has
// no factory or the factory made none.
std::shared_ptr<MouseAction> makeGesture(const GestureRequest& request);

// Hands `action` to the MouseHandler as started by `source` and, when it
// became current, captures the mouse for `window` (unless it holds it
// already); false when there was no action or the handler refused it.
bool startGesture(wxWindow& window, std::shared_ptr<MouseAction> action, MouseSource source);

}  // namespace orvanto
