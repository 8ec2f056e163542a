#pragma once
// The activities the planner has selected in one schedule, the one of them
// that has the focus (the one the editor panes show and keyboard commands act
// on) and the table column that has the focus (the one Fill Cell and Copy
// Cells To read). Bound for life to the schedule it was made on: it holds
// only that schedule's activities and follows its deletions, so it never
// hands out a pointer to a freed activity.
//
//   ActivitySelection selection(&schedule);
//   auto focus = selection.connectFocusChanged([](const Activity* a) { ... });
//   selection.addActivity(design);           // the only one: focused
//   selection.addActivity(build);            // the focus stays on design
//   schedule.deleteActivity(design);         // leaves the selection; the focus moves to build
//   for (const Activity* a : selection.getActivities()) ...
//
// It is itself an ActivitySource. Its signals come synchronously, each once
// per change, never held back: activityAdded when an activity enters,
// activityRemoved (while the activity still exists) when one leaves,
// activitiesChanged when the set changed as a whole (clear, or the schedule
// lost activities wholesale or many in one deletion), and focus-changed with the new focus (null when
// nothing has it) after the set signal that moved the focus:
//
//   on an empty selection   addActivity(A)          added A, focus A
//                           addActivity(B)          added B
//                           removeActivity(A)       removed A, focus B
//                           removeActivity(B)       removed B, focus null
//   on an empty selection   setFocusedActivity(C)   added C, focus C, focus C
//
// Focus rules: the first activity of an empty selection takes the focus; when
// the focused activity leaves, the focus goes to the selected activity of
// the smallest uuid, so that where it goes does not depend on the order the
// activities were selected in. The selection lists its activities in that
// order too. GUI thread only.

#include "activitymanager.h"
#include "activitysource.h"
#include "organization/activityitemindex.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace schedule {
class Column;
}

namespace editing {

class ActivitySelection : public schedule::ActivitySource {
 public:
  using FocusChangedSignal = boost::signals2::signal<void(const schedule::Activity*)>;

  // Nothing selected, nothing focused, on `schedule`; a null schedule gives a
  // selection that takes nothing (a project without storepoints).
  explicit ActivitySelection(schedule::ActivityManager* schedule);
  ~ActivitySelection() override;

  // The schedule the selection belongs to; null for none.
  schedule::ActivityManager* getManager() const { return manager_; }

  // Adds an activity of the selection's schedule that is not selected yet;
  // false, and nothing changes, for another schedule's activity, null, or one
  // already selected.
  bool addActivity(const schedule::Activity* activity);
  // addActivity for each of `activities` in turn (nulls are skipped), with
  // the same signals; the number added. Faster for many: on a large
  // selection each addition is a cache miss, and here several overlap.
  std::size_t addActivities(std::span<const schedule::Activity* const> activities);
  // Takes the activity out; false when it was not selected.
  bool removeActivity(const schedule::Activity* activity);
  // Adds the activity when it is not selected, else takes it out; true when
  // it was added.
  bool toggleActivity(const schedule::Activity* activity);
  // Gives the activity the focus, adding it first when it is not selected.
  // False, without a signal, for the activity that has the focus already and
  // for one addActivity refuses; null is refused with a logged ERROR.
  bool setFocusedActivity(const schedule::Activity* activity);
  // Room for `count` more members, made once before as many addActivity
  // calls: growing step by step moves every member at each doubling.
  void reserve(std::size_t count) { members_.reserve(members_.size() + count); }
  // Nothing selected, nothing focused.
  void clear();

  bool contains(const schedule::Activity* activity) const { return members_.find(activity); }
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  // In ascending uuid order; valid until the schedule next deletes one.
  std::vector<const schedule::Activity*> getActivities() const;
  // Null when nothing is focused; never null while anything is selected.
  const schedule::Activity* getFocusedActivity() const { return focused_; }

  // Empty until the table chooses one; the selection does not change it.
  const std::shared_ptr<schedule::Column>& getFocusedColumn() const { return focusedColumn_; }
  void setFocusedColumn(std::shared_ptr<schedule::Column> column) { focusedColumn_ = std::move(column); }

  boost::signals2::connection connectFocusChanged(const FocusChangedSignal::slot_type& slot) {
    return focusChanged_.connect(slot);
  }

 private:
  // Takes a member out and tells listeners; the focus rule follows.
  void erase(const schedule::Activity* activity);
  // After the focused activity may have left: the first in uuid order, or
  // none, announced when it changed.
  void refocus();
  void focus(const schedule::Activity* activity);
  // The selected activity of the smallest uuid; null when none.
  const schedule::Activity* firstInOrder() const;
  // Brings `ordered_` up to the members, when activities came in since it was
  // sorted.
  void sortMembers() const;

  void onActivityRemovedFromSchedule(const schedule::Activity* activity);
  void onScheduleChangedWholesale();
  // Takes out those of `gone` that are members, then tells listeners once.
  void dropMembers(const std::vector<const schedule::Activity*>& gone);

  schedule::ActivityManager* manager_;
  // Open-addressed: selecting a whole large chart allocates a few times, not
  // once per activity.
  schedule::ActivityIndex<bool> members_;
  // The members by ascending uuid, sorted when asked for after an addition;
  // between additions members only leave, so it may hold former members, which
  // the readers skip (by membership, never dereferencing them). Entries before
  // `orderedStart_` are all former members.
  mutable std::vector<const schedule::Activity*> ordered_;
  mutable std::size_t orderedStart_ = 0;
  mutable bool orderedStale_ = false;
  const schedule::Activity* focused_ = nullptr;
  std::shared_ptr<schedule::Column> focusedColumn_;
  FocusChangedSignal focusChanged_;
  boost::signals2::scoped_connection removedConnection_;
  boost::signals2::scoped_connection changedConnection_;
  boost::signals2::scoped_connection manyRemovedConnection_;
};

}  // namespace editing
