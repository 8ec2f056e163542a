#pragma once
// What the rubber band in the chart and the drag over the table's cells
// select, apart from any window.
//
//   BoxSelectionStart start(selection, event.ControlDown(), event.ShiftDown());
//   BoxBand band = bandBetween(press, pointer);
//   start.apply(selection, boxedActivities(regions.findAllInside(band.x, band.y, band.width, band.height)),
//               band.y == press.y);
//
//   selectRowRun(selection, bars, anchor, cellActivity);
//
// Both rebuild the selection on every event from what they kept at the
// press, so a pointer that goes back leaves what it passed unselected again.

#include "organization/activityitemindex.h"

#include <vector>

namespace editing {
class ActivitySelection;
}

namespace schedule {
class Activity;
class ActivityCodeBarOrganization;
}  // namespace schedule

namespace visualization {
class MouseRegion;
}

namespace orvanto {

// The rubber band between two points: left and top the smaller coordinates,
// width and height the distances.
struct BoxBand {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};
BoxBand bandBetween(double pressX, double pressY, double x, double y);

// The activities of the bars and network boxes among `regions`, in their
// order; other regions are passed over.
std::vector<const schedule::Activity*> boxedActivities(const std::vector<visualization::MouseRegion*>& regions);

// The selection as it stood when a rubber band began, and the keys held at
// the press.
class BoxSelectionStart {
 public:
  BoxSelectionStart(const editing::ActivitySelection& selection, bool control, bool shift);

  // Rebuilds `selection` for the activities the band holds, nearest the
  // press first or last as `draggedDown` says. Without Ctrl or Shift the
  // band's activities alone are selected; with either the band adds to what
  // was selected at the press, and with Ctrl it takes those it holds out.
  // The activity nearest the press takes the focus, except with Ctrl over a
  // selection that was not empty.
  void apply(editing::ActivitySelection& selection, const std::vector<const schedule::Activity*>& boxed,
             bool draggedDown) const;

 private:
  std::vector<const schedule::Activity*> initial_;
  schedule::ActivityIndex<bool> wasSelected_;
  bool control_;
  bool shift_;
};

// Selects the activity rows of the bar chart from `anchor` to `reached`,
// both included, in whichever direction, with `anchor` focused; heading rows
// in between are passed over. An activity without a row (rolled up under
// its heading) selects nothing but the anchor.
void selectRowRun(editing::ActivitySelection& selection, const schedule::ActivityCodeBarOrganization& bars,
                  const schedule::Activity* anchor, const schedule::Activity* reached);

}  // namespace orvanto
