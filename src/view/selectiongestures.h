#pragma once
// The two selection gestures: dragging over the activity table's cells
// selects the run of rows from the pressed (or, with Shift, the focused)
// activity to the row under the pointer; a rubber band dragged over empty
// chart selects the bars it holds whole. Each event rebuilds the selection,
// and nothing is put back when the gesture is cancelled.
//
//   auto band = std::make_shared<MA_BoxSelect>(view, event.GetPosition(), event.ControlDown(), event.ShiftDown());
//   startGesture(*chart, band, MouseSource::BarChart);
//
// GUI thread only.

#include "view/mousehandler.h"
#include "view/selectiongesturerules.h"

#include <wx/gdicmn.h>

#include <optional>

namespace schedule {
class Activity;
}

namespace orvanto {

class ViewHost;

class MA_ColumnDragSelect : public MouseAction {
 public:
  // `anchor` is where the run starts: the pressed cell's activity, or the
  // focused one for a Shift press.
  MA_ColumnDragSelect(ViewHost* view, const schedule::Activity* anchor);

  // Finished at the left or the right button's release.
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;

 private:
  ViewHost* view_;
  const schedule::Activity* anchor_;
};

class MA_BoxSelect : public MouseAction {
 public:
  // `windowPoint` is the press in the chart window's pixels; the band is
  // kept in chart units, so that it stays on the bars while the chart
  // scrolls under it.
  MA_BoxSelect(ViewHost* view, wxPoint windowPoint, bool controlDown, bool shiftDown);

  // Finished at the left or the right button's release.
  bool onMouseEvent(wxMouseEvent& event, const visualization::MouseRegion* region) override;
  // The band, which the chart draws until the button goes up.
  void describe(visualization::GestureRecord& record) const override;

  // The band in chart units and whether the button went up.
  const BoxBand& getBand() const { return band_; }
  bool isFinished() const { return finished_; }

 private:
  ViewHost* view_;
  wxRealPoint press_;
  BoxBand band_;
  std::optional<BoxSelectionStart> start_;
  bool finished_ = false;
};

// Gives the column header, the table and the chart the factories of the
// column and selection gestures.
void registerSelectionGestures();

}  // namespace orvanto
