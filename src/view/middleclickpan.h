#pragma once
// Panning the chart with the middle button held: the content follows the
// pointer by whole columns and rows. The chart window starts it on any
// middle press; the middle release ends it.

#include "view/mousehandler.h"

namespace orvanto {

class ViewHost;

class MA_MiddleClick : public MouseAction {
 public:
  // `x`, `y`: the press in window pixels, where the counting starts.
  MA_MiddleClick(ViewHost* view, double x, double y);

  wxCursor getCursor() const override;
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

 private:
  // The pointer at the last scroll: a move counts from there, so the part of
  // a move beyond whole steps is dropped.
  double lastX_;
  double lastY_;
};

}  // namespace orvanto
