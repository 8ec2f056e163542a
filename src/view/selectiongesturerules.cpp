/*
 * Turns a drag into a selection. bandBetween gives the rectangle, boxedActivities picks the
 * activities out of the regions found in it, and BoxSelectionStart::apply merges them with the
 * selection copied at the press. selectRowRun does the like for table rows, from an anchor to the
 * activity reached. Both start by clearing the selection, so the result hangs on the press and the
 * present pointer, not on the events between.
 */
#include "view/selectiongesturerules.h"

#include "activityselection.h"
#include "mouseregionsactivity.h"
#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivity.h"

#include <algorithm>
#include <cmath>

namespace orvanto {

BoxBand bandBetween(double pressX, double pressY, double x, double y) {
  // A press at (50, 80) with the pointer at (20, 100) gives x 20, y 80, width 30, height 20.
  return {std::min(pressX, x), std::min(pressY, y), std::abs(x - pressX), std::abs(y - pressY)};
}

std::vector<const schedule::Activity*> boxedActivities(const std::vector<visualization::MouseRegion*>& regions) {
  std::vector<const schedule::Activity*> activities;
  activities.reserve(regions.size());
  for (const visualization::MouseRegion* region : regions) {
    if (region->getType() == visualization::MR_BARCHARTACTIVITY) {
      // The type tag just tested is what makes this unchecked cast valid.
      activities.push_back(static_cast<const visualization::MR_BarchartActivity*>(region)->getActivity());
    } else if (region->getType() == visualization::MR_NETWORKACTIVITY) {
      activities.push_back(static_cast<const visualization::MR_NetworkActivity*>(region)->getActivity());
    }
  }
  return activities;
}

BoxSelectionStart::BoxSelectionStart(const editing::ActivitySelection& selection, bool control, bool shift)
    : initial_(selection.getActivities()), control_(control), shift_(shift) {
  wasSelected_.reserve(initial_.size());
  for (const schedule::Activity* activity : initial_) wasSelected_.set(activity, true);
}

void BoxSelectionStart::apply(editing::ActivitySelection& selection,
                              const std::vector<const schedule::Activity*>& boxed, bool draggedDown) const {
  selection.clear();
  if (control_ || shift_) {
    for (const schedule::Activity* activity : initial_) selection.addActivity(activity);
  }
  for (const schedule::Activity* activity : boxed) {
    // Membership is asked of the press, not of the selection being rebuilt: with A and B selected
    // then, a Ctrl band over B and C leaves A and C.
    if (control_ && wasSelected_.find(activity)) {
      selection.removeActivity(activity);
    } else {
      selection.addActivity(activity);
    }
  }
  // front() and back() below need a list that is not empty.
  if (boxed.empty() || (control_ && !initial_.empty())) return;
  selection.setFocusedActivity(draggedDown ? boxed.front() : boxed.back());
}

void selectRowRun(editing::ActivitySelection& selection, const schedule::ActivityCodeBarOrganization& bars,
                  const schedule::Activity* anchor, const schedule::Activity* reached) {
  selection.clear();
  if (anchor == nullptr) return;
  selection.setFocusedActivity(anchor);
  const int from = bars.getRowOfActivity(anchor);
  const int to = bars.getRowOfActivity(reached);
  // A negative row stands for no row and must not reach the indexing below.
  if (from < 0 || to < 0) return;
  const std::vector<schedule::OrganizedItem*>& rows = bars.getRows();
  // The smaller row comes first, so a drag from row 7 up to row 4 visits 4 to 7.
  for (int row = std::min(from, to); row <= std::max(from, to); ++row) {
    if (rows[row]->kind() != schedule::OrganizedItem::BarActivity) continue;
    selection.addActivity(static_cast<const schedule::OrganizedActivity*>(rows[row])->getActivity());
  }
}

}  // namespace orvanto
