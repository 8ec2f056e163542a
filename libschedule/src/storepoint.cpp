#include "storepoint.h"

#include "clock.h"

#include <glog/logging.h>

#include <utility>

namespace schedule {

namespace {

// Unset and infinite instants have no date to keep; they pass through so that
// a reader can carry a missing date without inventing one.
Instant midnightOf(const Instant& t) { return t.is_special() ? t : Instant(t.date()); }

// The window reads an unset date as unknown, so it is neither before nor after
// anything. Instant's own operator< orders by ticks and would put it after
// every proper date.
bool isKnownBefore(const Instant& a, const Instant& b) {
  return !a.is_not_a_date_time() && !b.is_not_a_date_time() && a < b;
}

}  // namespace

Storepoint::Storepoint(const std::string& storepointName, std::unique_ptr<ActivityManager> manager)
    : name(storepointName),
      uuid(newUuid()),
      creationTime(base::currentTime()),
      activityManager(std::move(manager)),
      // From the same clock reading as the creation time, so both agree on the day.
      dataDate(midnightOf(creationTime)),
      proposedDataDate(dataDate) {}

Storepoint::~Storepoint() = default;

void Storepoint::setDataDate(const Instant& t) { dataDate = midnightOf(t); }

void Storepoint::setProposedDataDate(const Instant& t) { proposedDataDate = midnightOf(t); }

std::unique_ptr<Storepoint> Storepoint::clone() const {
  auto copy = cloneAs(name);
  copy->uuid = uuid;
  copy->parentUuid = parentUuid;
  copy->creationTime = creationTime;
  return copy;
}

std::unique_ptr<Storepoint> Storepoint::cloneAs(const std::string& newName) const {
  auto schedule = activityManager ? std::make_unique<ActivityManager>(*activityManager) : nullptr;
  auto copy = std::make_unique<Storepoint>(newName, std::move(schedule));
  copy->parentUuid = uuid;
  copy->dataDate = dataDate;
  copy->proposedDataDate = proposedDataDate;
  copy->metadataValues = metadataValues;
  copy->idIncrement = idIncrement;
  return copy;
}

bool Storepoint::hasMetadata(const std::string& key) const { return metadataValues.contains(key); }

std::any& Storepoint::metadata(const std::string& key) { return metadataValues[key]; }

bool Storepoint::isActivityInWindow(const Activity* activity) const {
  if (!activity) {
    LOG(ERROR) << "Cannot test a null activity against the update window of storepoint '" << name << "' ("
               << uuidToString(uuid) << ")";
    return false;
  }
  // An activity without current dates falls to the progress test.
  if (isKnownBefore(dataDate, activity->getCurrentLast()))
    return !isKnownBefore(proposedDataDate, activity->getCurrentStart());
  return !activity->isComplete();
}

bool storepointNameLess(const Storepoint& a, const Storepoint& b) { return a.name < b.name; }

bool storepointDataDateLess(const Storepoint& a, const Storepoint& b) { return a.dataDate < b.dataDate; }

bool storepointCreationLess(const Storepoint& a, const Storepoint& b) { return a.creationTime < b.creationTime; }

std::optional<Instant> projectStartOf(const Storepoint* storepoint) {
  if (storepoint == nullptr || !storepoint->activityManager) return std::nullopt;
  const Instant& start = storepoint->activityManager->getProjectStart();
  if (!isProperDate(start)) return std::nullopt;
  return start;
}

}  // namespace schedule
