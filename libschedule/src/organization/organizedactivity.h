#pragma once
// What every activity item shares: the activity it stands for in each compared
// storepoint, with the bar style drawn for that storepoint, and which of the
// storepoints is the active one.
//
//   bar.addStorepoint(current, true, currentStorepoint.uuid);
//   bar.addStorepoint(baseline, false, baselineStorepoint.uuid);
//   bar.addDrawingInfo(style, baselineStorepoint.uuid);
//   Activity* shown = bar.getActivity();   // `current`
//
// Refusals log one ERROR line and answer false or null; only getDrawingInfo,
// whose callers cannot draw without an answer, throws.

#include "organization/organizeditem.h"
#include "uuid.h"

#include <boost/container/small_vector.hpp>

#include <memory>
#include <utility>

namespace schedule {

class Activity;
class BarDrawingInfo;

class OrganizedActivity : public OrganizedItem {
 public:
  struct StorepointEntry {
    Activity* activity = nullptr;  // of that storepoint's activity manager; not owned
    std::shared_ptr<BarDrawingInfo> drawingInfo;
  };
  // In the order added, which is the layout's order of comparisons. Rows
  // compare one or two storepoints: kept inline, a large chart's hundred
  // thousand rows cost no allocation for them.
  using StorepointEntries = boost::container::small_vector<std::pair<Uuid, StorepointEntry>, 2>;

  // Adds {activity, no drawing info} for the storepoint and, when makeActive,
  // makes it the active one. A storepoint already present: logged, unchanged, false.
  bool addStorepoint(Activity* activity, bool makeActive, const Uuid& storepoint);
  // Replaces the storepoint's drawing info. An uncompared storepoint: logged, false.
  bool addDrawingInfo(std::shared_ptr<BarDrawingInfo> info, const Uuid& storepoint);
  // An uncompared storepoint: logged, unchanged, false.
  bool setActiveStorepoint(const Uuid& storepoint);
  const Uuid& getActiveStorepoint() const { return activeStorepoint_; }

  // The storepoint's activity; an uncompared storepoint is logged and gives null.
  Activity* getActivity(const Uuid& storepoint) const;
  Activity* getActivity() const { return getActivity(activeStorepoint_); }
  // The storepoint's drawing info, empty when none was given. Throws
  // std::runtime_error("invalid storepoint specified") for an uncompared storepoint.
  std::shared_ptr<BarDrawingInfo> getDrawingInfo(const Uuid& storepoint) const;
  std::shared_ptr<BarDrawingInfo> getDrawingInfo() const { return getDrawingInfo(activeStorepoint_); }

  const StorepointEntries& getStorepoints() const { return storepoints_; }

 protected:
  explicit OrganizedActivity(Kind kind);
  OrganizedActivity(const OrganizedActivity&) = default;
  OrganizedActivity& operator=(const OrganizedActivity&) = default;

 private:
  StorepointEntries::iterator findEntry(const Uuid& storepoint);
  StorepointEntries::const_iterator findEntry(const Uuid& storepoint) const;

  Uuid activeStorepoint_{};
  // Copies share the drawing infos.
  StorepointEntries storepoints_;
};

// One activity row of the bar chart.
class OrganizedBarActivity : public OrganizedActivity {
 public:
  OrganizedBarActivity() : OrganizedActivity(BarActivity) {}
  std::unique_ptr<OrganizedItem> clone() const override;

  // Position in the sorted, filtered list of the run that made the row,
  // counting the activities that run then dropped.
  int sortIndex = 0;
  double top = 0.0;
  double height = 0.0;
  // Under a rolled-up heading: not drawn.
  bool hidden = false;
};

}  // namespace schedule
