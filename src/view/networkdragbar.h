#pragma once
// Moving network boxes to other lines: a press on a box's body drags the
// selected boxes, a press on a code heading the whole group of that code.
// The boxes float while the pointer moves (their loose copies follow it), and
// the release puts them on the lines their copies reached as one "Change
// multiple activity line numbers". Whatever way the gesture ends (release,
// Escape, a lost capture, the view closing), the loose copies go.
//
//   registerNetworkDragBars();   // the chart's presses on boxes and headings start them
//
// GUI thread only.

#include "view/mousehandler.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <wx/cursor.h>

namespace schedule {
class Activity;
class NetworkOrganization;
}  // namespace schedule

namespace orvanto {

class ProjectViewVisualWindow;
struct GestureRequest;

void registerNetworkDragBars();

class MA_NetworkDragBar : public MouseAction {
 public:
  // `pressY` in chart units.
  MA_NetworkDragBar(ViewHost* view, std::vector<const schedule::Activity*> activities, double pressY);
  ~MA_NetworkDragBar() override;

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

  // The (activity, line) pairs the last event gave.
  const std::vector<std::pair<const schedule::Activity*, std::int32_t>>& getTargets() const { return targets_; }

 protected:
  MA_NetworkDragBar(ViewHost* view, Type type, std::vector<const schedule::Activity*> activities, double pressY,
                    const char* reason);

 private:
  schedule::NetworkOrganization& network() const;
  std::vector<schedule::Activity*> dragged() const;
  void follow(double pointerY);
  void commit();

  ViewHost* projectView_;
  ProjectViewVisualWindow* chart_;
  std::vector<const schedule::Activity*> activities_;
  double pressY_;
  const char* reason_;
  std::vector<std::pair<const schedule::Activity*, std::int32_t>> targets_;
  bool committed_ = false;
};

// The drag of a code heading: the activities carrying every code value of the
// heading become the selection and move together.
class MA_NetworkActivityCodeHeading : public MA_NetworkDragBar {
 public:
  MA_NetworkActivityCodeHeading(ViewHost* view, std::vector<const schedule::Activity*> group, double pressY);
};

// The gestures a press asks for; null without a view, an event or (for a
// heading) a code heading region.
std::shared_ptr<MouseAction> makeNetworkDragBar(const GestureRequest& request);
std::shared_ptr<MouseAction> makeNetworkCodeHeadingDrag(const GestureRequest& request);

}  // namespace orvanto
