#pragma once
// A storepoint: one complete, named and dated schedule of a project. It owns
// its ActivityManager and adds the data date and the proposed data date of the
// next update. A project keeps several side by side: the current schedule and
// the snapshots (baselines, earlier updates) that layouts compare it with.
//
//   Storepoint baseline("Baseline", std::make_unique<ActivityManager>(BaseUnit::Days));
//   baseline.setDataDate(Instant(date(2025, 3, 3), hours(15)));   // stored as 3 March 00:00
//   auto update = baseline.cloneAs("Update 1");                   // new uuid, parentUuid = baseline.uuid
//
// Storepoints are created, copied, replaced and removed only through the
// ProjectManager.

#include "activitymanager.h"
#include "timebase.h"
#include "uuid.h"

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace schedule {

class Storepoint {
 public:
  // A new random uuid, no parent, created now, data dates today at midnight.
  Storepoint(const std::string& storepointName, std::unique_ptr<ActivityManager> manager);
  Storepoint(const Storepoint&) = delete;
  Storepoint& operator=(const Storepoint&) = delete;
  ~Storepoint();

  std::string getName() const { return name; }

  // Stores the date of the instant at midnight. A special instant (unset, an
  // infinity) is stored as it is.
  void setDataDate(const Instant& t);
  void setProposedDataDate(const Instant& t);

  // An exact copy, uuid included, with a deep copy of the schedule.
  std::unique_ptr<Storepoint> clone() const;
  // A copy under a new identity: new name and uuid, this storepoint as parent,
  // created now.
  std::unique_ptr<Storepoint> cloneAs(const std::string& newName) const;

  bool hasMetadata(const std::string& key) const;
  // Inserts an empty value for a missing key first.
  std::any& metadata(const std::string& key);

  // Whether the activity is in the update window: it still has work at or
  // after the data date and starts no later than the proposed data date, or
  // it should be done but has no complete actual dates. An unset date here is
  // neither before nor after any other, so an activity without current dates
  // is in the window unless it is complete. A null activity is logged and
  // answers false.
  bool isActivityInWindow(const Activity* activity) const;

  std::string name;
  Uuid uuid;
  Uuid parentUuid{};
  Instant creationTime;
  std::unique_ptr<ActivityManager> activityManager;
  Instant dataDate;
  Instant proposedDataDate;
  std::unordered_map<std::string, std::any> metadataValues;
  std::int32_t idIncrement = 10;
};

// Strict orderings for sorting storepoint lists: by name (bytes, a prefix
// first), by data date, by creation time. Dates compare by Instant's own
// operator<, which orders ticks: an unset date sorts after every proper date
// (and before plus infinity), so sorting lists with unset dates stays defined.
bool storepointNameLess(const Storepoint& a, const Storepoint& b);
bool storepointDataDateLess(const Storepoint& a, const Storepoint& b);
bool storepointCreationLess(const Storepoint& a, const Storepoint& b);

// The project start that ordinal dates count from: the schedule's project start
// when it is a proper date; none for a null storepoint, one without a schedule,
// or an unset or infinite project start.
std::optional<Instant> projectStartOf(const Storepoint* storepoint);

}  // namespace schedule
