#pragma once
// Collections of activities that tell others when they change: the schedule
// itself, cost accounts and selections.
//
// An ExplicitActivityView holds an explicit set of one schedule's activities and
// keeps it consistent with that schedule: when the schedule deletes an activity,
// the view drops it and passes the removal on (many deleted at once, it drops
// them and emits activitiesChanged once), so a selection or a cost account
// never holds a pointer to a freed activity.
//
//   ExplicitActivityView<ActivityManager> picked(&manager);
//   picked.addActivity(a);                       // emits picked.activityAdded(a, nullptr)
//   auto c = picked.connectActivityRemoved(...); // also fires when the schedule deletes a
//
// Slots run synchronously on the emitting thread, in connection order.

#include "activitymembers.h"

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/trackable.hpp>

#include <cstddef>
#include <vector>

namespace schedule {

class Activity;

class ActivitySource : public boost::signals2::trackable {
 public:
  using ActivitiesChangedSignal = boost::signals2::signal<void()>;
  // The added activity, then an argument no emitter fills (always null).
  using ActivityAddedSignal = boost::signals2::signal<void(const Activity*, const Activity*)>;
  // Emitted while the activity still exists.
  using ActivityRemovedSignal = boost::signals2::signal<void(const Activity*)>;

  ActivitySource() = default;
  ActivitySource(const ActivitySource&) = delete;
  ActivitySource& operator=(const ActivitySource&) = delete;
  virtual ~ActivitySource() = default;

  boost::signals2::connection connectActivitiesChanged(const ActivitiesChangedSignal::slot_type& slot) {
    return activitiesChanged.connect(slot);
  }
  boost::signals2::connection connectActivityAdded(const ActivityAddedSignal::slot_type& slot) {
    return activityAdded.connect(slot);
  }
  boost::signals2::connection connectActivityRemoved(const ActivityRemovedSignal::slot_type& slot) {
    return activityRemoved.connect(slot);
  }

  // The collection changed as a whole.
  ActivitiesChangedSignal activitiesChanged;
  ActivityAddedSignal activityAdded;
  ActivityRemovedSignal activityRemoved;
};

// An explicit set of activities of one Manager (an ActivityManager), bound to it
// for life. Iterates in the order the activities were added; adding may
// leave an iterator stale, removing does not.
template <class Manager>
class ExplicitActivityView : public ActivitySource {
 public:
  using const_iterator = ActivityMembers::const_iterator;

  explicit ExplicitActivityView(Manager* viewedManager) : manager(viewedManager) {
    activitiesChangedConnection = viewedManager->connectActivitiesChanged([this] { onActivitiesChanged(); });
    activityAddedConnection =
        viewedManager->connectActivityAdded([this](const Activity* a, const Activity* b) { onActivityAdded(a, b); });
    activityRemovedConnection =
        viewedManager->connectActivityRemoved([this](const Activity* a) { onActivityRemoved(a); });
    activitiesRemovedConnection = viewedManager->connectActivitiesRemoved(
        [this](const std::vector<const Activity*>& removed) { onActivitiesRemoved(removed); });
  }

  ~ExplicitActivityView() override {
    activitiesChangedConnection.disconnect();
    activityAddedConnection.disconnect();
    activityRemovedConnection.disconnect();
    activitiesRemovedConnection.disconnect();
    activities.clear();
  }

  Manager* getManager() const { return manager; }

  // Adding an activity already held does nothing and emits nothing.
  void addActivity(const Activity* activity) {
    if (activities.insert(activity)) activityAdded(activity, nullptr);
  }
  void removeActivity(const Activity* activity) {
    if (activities.erase(activity)) activityRemoved(activity);
  }
  // True when the activity was added, false when it was removed.
  bool toggleActivity(const Activity* activity) {
    if (contains(activity)) {
      removeActivity(activity);
      return false;
    }
    addActivity(activity);
    return true;
  }
  // Empties the view and tells listeners once, as for a change as a whole.
  void removeAll() {
    activities.clear();
    activitiesChanged();
  }
  bool contains(const Activity* activity) const { return activities.contains(activity); }
  // Loads what telling whether the activity is held reads, so that a caller
  // going through many activities can ask for later ones meanwhile.
  void prefetch(const Activity* activity) const { activities.prefetch(activity); }

  const_iterator begin() const { return activities.begin(); }
  const_iterator end() const { return activities.end(); }
  std::size_t size() const { return activities.size(); }
  bool empty() const { return activities.empty(); }

 protected:
  // The schedule changed as a whole: drop, silently, every activity it no
  // longer holds, then tell listeners once.
  virtual void onActivitiesChanged() {
    activities.keepOnly(
        [this](const Activity* held) { return manager->findActivity(held) != manager->activitiesEnd(); });
    activitiesChanged();
  }
  // An activity the schedule gains does not enter an explicit view by itself.
  virtual void onActivityAdded(const Activity*, const Activity*) {}
  virtual void onActivityRemoved(const Activity* activity) { removeActivity(activity); }
  // Many activities left the schedule at once: drop those held, then tell
  // listeners once, as for a change as a whole.
  virtual void onActivitiesRemoved(const std::vector<const Activity*>& removed) {
    bool dropped = false;
    for (const Activity* activity : removed) dropped = activities.erase(activity) || dropped;
    if (dropped) activitiesChanged();
  }

 private:
  Manager* manager;
  ActivityMembers activities;
  boost::signals2::scoped_connection activitiesChangedConnection;
  boost::signals2::scoped_connection activityAddedConnection;
  boost::signals2::scoped_connection activityRemovedConnection;
  boost::signals2::scoped_connection activitiesRemovedConnection;
};

}  // namespace schedule
