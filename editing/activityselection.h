#pragma once
// The activities the planner has selected and the one of them that has the
// focus (the one the editor panes show and keyboard commands act on), kept by
// uuid. An edit may replace an activity by a copy with the same uuid, as the
// commands do, and the selection still names it; it never holds a pointer
// across edits, so it is asked for the activities anew, from the schedule on
// show, whenever they are needed.
//
//   ActivitySelection selection;
//   selection.add(schedule, design->getUuid());    // the only one: focused
//   selection.add(schedule, build->getUuid());     // the focus stays on design
//   ... an edit deletes design ...
//   selection.dropMissing(schedule);                // the focus moves to build
//   for (schedule::Activity* activity : selection.getActivities(schedule)) ...
//
// The selection is a set: it lists its activities in ascending uuid order,
// and when the focused activity leaves it the focus goes to the first of them
// in that order, whatever order they were selected in. GUI thread only.

#include "activitymanager.h"
#include "uuid.h"

#include <cstddef>
#include <set>
#include <vector>

namespace editing {

class ActivitySelection {
 public:
  // Nothing selected, nothing focused.
  ActivitySelection() = default;

  // Adds the activity when `schedule` holds it and it is not selected yet;
  // the first activity of an empty selection takes the focus. False, and
  // nothing changes, otherwise.
  bool add(const schedule::ActivityManager& schedule, const schedule::Uuid& activity);
  // Gives the activity the focus, selecting it first when it is not. False for
  // the activity that has the focus already and, nothing changed, for one the
  // schedule does not hold; the nil uuid is refused with a logged ERROR.
  bool setFocused(const schedule::ActivityManager& schedule, const schedule::Uuid& activity);
  // Takes the activity out; when it had the focus, the focus moves on (see
  // above). False when it was not selected.
  bool remove(const schedule::Uuid& activity);
  // Nothing selected, nothing focused.
  void clear();
  // Takes out every activity the schedule no longer holds, moving the focus
  // on when it goes; answers whether any went. What an edit leaves behind is
  // dropped here, never while the edit runs.
  bool dropMissing(const schedule::ActivityManager& schedule);

  bool contains(const schedule::Uuid& activity) const { return selected_.contains(activity); }
  std::size_t size() const { return selected_.size(); }
  bool empty() const { return selected_.empty(); }
  // Ascending uuid order.
  const std::set<schedule::Uuid>& getSelected() const { return selected_; }
  // The nil uuid when nothing has the focus.
  const schedule::Uuid& getFocused() const { return focused_; }

  // The selected activities `schedule` holds now, in ascending uuid order;
  // valid until the schedule next changes.
  std::vector<schedule::Activity*> getActivities(const schedule::ActivityManager& schedule) const;
  // The focused activity as `schedule` holds it now; null when nothing has
  // the focus or the schedule does not hold it.
  schedule::Activity* getFocusedActivity(const schedule::ActivityManager& schedule) const;

 private:
  // After the focused activity left: the first remaining, or none.
  void moveFocusOn();

  std::set<schedule::Uuid> selected_;
  schedule::Uuid focused_{};
};

}  // namespace editing
