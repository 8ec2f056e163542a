#pragma once
// The two gestures of the column header strip: stretching a column by the
// grip at its right edge, and moving a column by dragging its header. Both
// write into the active layout's table at every event and mark the layout
// modified, so the widths and the order are saved with it; nothing is put
// back when the gesture is cancelled.
//
//   auto stretch = std::make_shared<MA_ColumnHeaderStretch>(view, header, event);
//   startGesture(*headerWindow, stretch, MouseSource::ColumnHeader);
//
// GUI thread only.

#include "columns/column.h"
#include "view/mousehandler.h"

namespace visualization {
class MR_ColumnHeader;
}

namespace orvanto {

class ViewHost;

class MA_ColumnHeaderStretch : public MouseAction {
 public:
  // `header` is the pressed header's region, `press` the press on its grip.
  MA_ColumnHeaderStretch(ViewHost* view, const visualization::MR_ColumnHeader& header, const wxMouseEvent& press);

  wxCursor getCursor() const override;
  // Finished at the left button's release.
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

 private:
  // The pointer's x in the header's painted pixels, which follow the table's
  // horizontal scrolling.
  double paintedX(const wxMouseEvent& event) const;

  ViewHost* view_;
  schedule::TableColumn entry_;
  int index_;
  int pressWidth_;
  double pressX_;
};

class MA_ColumnHeaderMove : public MouseAction {
 public:
  MA_ColumnHeaderMove(ViewHost* view, const visualization::MR_ColumnHeader& header);

  wxCursor getCursor() const override;
  // Finished at the left button's release, or at once when the dragged entry
  // is no longer in the table.
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

 private:
  ViewHost* view_;
  schedule::TableColumn entry_;
};

}  // namespace orvanto
