#pragma once
// Dragging the proposed data date of a schedule update along the chart: the
// chart window starts it on a left press on the data date line while an
// update is in progress. Every move makes the date under the pointer's next
// day the proposed data date; the release reschedules with it. A cancelled
// drag keeps the last date it set.

#include "view/mousehandler.h"

namespace orvanto {

class ViewHost;

class MA_DataDateDrag : public MouseAction {
 public:
  // Gives the view's chart window the keyboard focus, so that Escape reaches
  // it, and repaints the chart.
  explicit MA_DataDateDrag(ViewHost* view);

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;
};

}  // namespace orvanto
