// The project's storepoints: making, copying, adding, replacing and removing
// them, with the tracking layouts following along, and which one is the newest.

#include "projectmanager.h"

#include "calendar.h"
#include "clock.h"
#include "decimaltext.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <regex>
#include <utility>

namespace schedule {

namespace {

// How one key of the newest-storepoint order decides between the best so far
// and a later candidate.
enum class KeyVerdict { Equal, LaterWins, BestStays };

// An unset instant is equal only to another unset instant and neither before
// nor after anything else, which ends the comparison in favour of the best so
// far. Spelled out: this Boost orders not-a-date-time by its ticks, after every
// proper instant.
KeyVerdict compareKey(const Instant& best, const Instant& candidate) {
  if (best.is_not_a_date_time() || candidate.is_not_a_date_time()) {
    return best.is_not_a_date_time() && candidate.is_not_a_date_time() ? KeyVerdict::Equal : KeyVerdict::BestStays;
  }
  if (best == candidate) return KeyVerdict::Equal;
  return best < candidate ? KeyVerdict::LaterWins : KeyVerdict::BestStays;
}

KeyVerdict compareKey(const std::string& best, const std::string& candidate) {
  if (best == candidate) return KeyVerdict::Equal;
  return best < candidate ? KeyVerdict::LaterWins : KeyVerdict::BestStays;
}

// The latest activity creation time; a special running value (unset or
// infinite) gives way to whatever the next activity holds, while an unset
// creation time never beats a set maximum.
Instant latestActivityCreation(const ActivityManager& schedule) {
  Instant latest;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
    const Instant& created = (*it)->getCreationTime();
    if (latest.is_special() || (!created.is_not_a_date_time() && latest < created)) latest = created;
  }
  return latest;
}

Instant latestActivityCreation(const Storepoint& storepoint) {
  return storepoint.activityManager ? latestActivityCreation(*storepoint.activityManager) : Instant();
}

bool isNewerThan(const Storepoint& candidate, const Storepoint& best) {
  KeyVerdict verdict = compareKey(best.creationTime, candidate.creationTime);
  if (verdict == KeyVerdict::Equal) verdict = compareKey(best.dataDate, candidate.dataDate);
  if (verdict == KeyVerdict::Equal) verdict = compareKey(best.proposedDataDate, candidate.proposedDataDate);
  // Walks every activity of both: asked only when all the storepoint dates tie.
  if (verdict == KeyVerdict::Equal) {
    verdict = compareKey(latestActivityCreation(best), latestActivityCreation(candidate));
  }
  if (verdict == KeyVerdict::Equal) verdict = compareKey(best.name, candidate.name);
  return verdict == KeyVerdict::LaterWins;
}

const StorepointComparison* findKeyComparison(const Layout& layout) {
  const auto& comparisons = layout.getComparisons();
  const auto key = std::find_if(comparisons.begin(), comparisons.end(), [&layout](const StorepointComparison& c) {
    return c.uuid == layout.getStorepointUuid();
  });
  return key == comparisons.end() ? nullptr : &*key;
}

}  // namespace

// ---- Storepoints ----

Storepoint* ProjectManager::createStorepoint(const std::string& name, bool withDefaultCalendars) {
  auto schedule = std::make_unique<ActivityManager>(baseUnit);
  if (withDefaultCalendars) {
    for (const auto& calendar : makeDefaultCalendars()) schedule->addCalendar(calendar);
  }
  schedule->setProjectStart(Instant(base::currentTime().date()));
  storepoints.push_back(std::make_unique<Storepoint>(name, std::move(schedule)));
  return storepoints.back().get();
}

Storepoint* ProjectManager::copyStorepoint(const std::string& name, const Uuid& uuid) {
  const Storepoint* source = getStorepoint(uuid);
  if (source == nullptr) {
    LOG(ERROR) << "Cannot copy storepoint (" << uuidToString(uuid) << ") which does not exist";
    return nullptr;
  }
  auto copy = source->cloneAs(name);
  Storepoint* added = copy.get();
  return addStorepoint(std::move(copy)) ? added : nullptr;
}

Storepoint* ProjectManager::copyActiveStorepoint(const std::string& name) {
  const Layout* layout = getActiveLayout();
  if (layout == nullptr) return nullptr;
  return copyStorepoint(name, layout->getStorepointUuid());
}

bool ProjectManager::addStorepoint(std::unique_ptr<Storepoint> storepoint) {
  if (!storepoint) {
    LOG(ERROR) << "Attempting to add null storepoint";
    return false;
  }
  if (hasStorepoint(storepoint->uuid)) {
    LOG(ERROR) << "Attempting to add storepoint with uuid that already exists";
    return false;
  }
  const Uuid uuid = storepoint->uuid;
  const std::string name = storepoint->name;
  storepoints.push_back(std::move(storepoint));

  // By index: a slot reached through a layout's signal may add layouts.
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    Layout& layout = *layouts[i];
    if (!layout.isTrackingNewest()) continue;
    if (const StorepointComparison* key = findKeyComparison(layout)) {
      StorepointComparison moved = *key;
      moved.uuid = uuid;
      moved.listName = name;
      layout.replaceComparison(layout.getStorepointUuid(), moved);
      layout.trackNewestStorepoint(uuid);
    } else {
      // Without a key comparison there are no colours to carry over; the layout
      // still follows the new storepoint and gets a key comparison for it.
      if (!layout.setActiveStorepoint(uuid, name)) layout.trackNewestStorepoint(uuid);
      if (findKeyComparison(layout) == nullptr) layout.addComparison(name, uuid);
    }
  }
  return true;
}

bool ProjectManager::removeStorepoint(const Uuid& uuid) {
  if (uuid.is_nil()) {
    LOG(ERROR) << "Attempting to remove nil uuid storepoint";
    return false;
  }
  const auto found = findStorepoint(uuid);
  if (found == storepoints.end()) {
    LOG(ERROR) << "Could not find storepoint (" << uuidToString(uuid) << ") that was asked to be removed";
    return false;
  }
  // Every layout must be able to show some storepoint.
  if (storepoints.size() == 1) {
    LOG(ERROR) << "Attempting to remove the only storepoint";
    return false;
  }
  // Kept alive until the layouts have moved away: their slots may still read it.
  std::unique_ptr<Storepoint> removed = std::move(*found);
  storepoints.erase(found);

  const Storepoint* newest = getNewestStorepoint();
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    Layout& layout = *layouts[i];
    if (layout.getStorepointUuid() != uuid || newest == nullptr) continue;
    layout.setActiveStorepoint(newest->uuid, newest->name);
    layout.clearComparisons();
  }
  return true;
}

bool ProjectManager::removeStorepoint(const Storepoint* storepoint) {
  if (storepoint == nullptr) {
    LOG(ERROR) << "Attempting to remove null storepoint";
    return false;
  }
  return removeStorepoint(storepoint->uuid);
}

bool ProjectManager::replaceStorepoint(const Uuid& uuid, std::unique_ptr<Storepoint> storepoint) {
  if (uuid.is_nil()) {
    LOG(ERROR) << "Attempting to remove nil uuid storepoint";
    return false;
  }
  const auto found = findStorepoint(uuid);
  if (found == storepoints.end()) {
    LOG(ERROR) << "Attempting to replace storepoint (" << uuidToString(uuid) << ") which does not exist";
    return false;
  }
  if (!storepoint) {
    LOG(ERROR) << "Attempting to replace storepoint (" << uuidToString(uuid) << ") with a null storepoint";
    return false;
  }
  const Uuid newUuid = storepoint->uuid;
  if (newUuid != uuid && hasStorepoint(newUuid)) {
    LOG(ERROR) << "Attempting to replace storepoint (" << uuidToString(uuid) << ") with storepoint ("
               << uuidToString(newUuid) << ") whose uuid already exists";
    return false;
  }
  const std::string newName = storepoint->name;

  Layout* active = currentLayout();
  const bool activeShowedIt = active != nullptr && active->getStorepointUuid() == uuid;
  // Destroyed on return, after the project has stopped listening to it.
  std::unique_ptr<Storepoint> replaced = std::move(*found);
  storepoints.erase(found);
  storepoints.push_back(std::move(storepoint));
  if (activeShowedIt) active->clearComparisons();

  if (newUuid != uuid) {
    // A layout naming a storepoint that no longer exists would leave the views
    // without a schedule; the active one reaches onActiveStorepointChanged.
    for (std::size_t i = 0; i < layouts.size(); ++i) {
      if (layouts[i]->getStorepointUuid() == uuid) layouts[i]->setActiveStorepoint(newUuid, newName);
    }
  } else if (activeShowedIt) {
    // Same uuid, so the layout has nothing to signal; the schedule shown changed all the same.
    onActiveStorepointChanged(uuid);
  }
  return true;
}

Storepoint* ProjectManager::getStorepoint(const Uuid& uuid) {
  const auto found = findStorepoint(uuid);
  return found == storepoints.end() ? nullptr : found->get();
}

const Storepoint* ProjectManager::getStorepoint(const Uuid& uuid) const {
  const auto found = findStorepoint(uuid);
  return found == storepoints.end() ? nullptr : found->get();
}

bool ProjectManager::hasStorepoint(const Uuid& uuid) const { return findStorepoint(uuid) != storepoints.end(); }

bool ProjectManager::hasStorepoint(const Storepoint* storepoint) const {
  return storepoint != nullptr && std::any_of(storepoints.begin(), storepoints.end(),
                                              [storepoint](const auto& owned) { return owned.get() == storepoint; });
}

Storepoint* ProjectManager::getNewestStorepoint() {
  return const_cast<Storepoint*>(std::as_const(*this).getNewestStorepoint());
}

const Storepoint* ProjectManager::getNewestStorepoint() const {
  const Storepoint* best = nullptr;
  for (const auto& storepoint : storepoints) {
    if (best == nullptr || isNewerThan(*storepoint, *best)) best = storepoint.get();
  }
  return best;
}

std::string ProjectManager::makeUniqueStorepointName(const std::string& proposed) const {
  static const std::regex kTrailingNumber(R"((.*?)(\d+$))");
  std::string prefix = proposed;
  std::int64_t counter = 1;
  std::smatch match;
  if (std::regex_match(proposed, match, kTrailingNumber)) {
    const std::optional<std::int64_t> number = base::readInteger<std::int64_t>(match[2].str());
    // A number too long to count on is kept as part of the prefix.
    if (number && *number < std::numeric_limits<std::int64_t>::max()) {
      prefix = match[1].str();
      counter = *number + 1;
    }
  }
  const auto isUsed = [this](const std::string& name) {
    return std::any_of(storepoints.begin(), storepoints.end(),
                       [&name](const auto& storepoint) { return storepoint->name == name; });
  };
  std::string candidate = prefix + " " + std::to_string(counter);
  while (isUsed(candidate)) candidate = prefix + " " + std::to_string(++counter);
  return candidate;
}

void ProjectManager::collectActivityUuidsById(std::map<std::string, Uuid>& uuidsById) const {
  std::vector<const Storepoint*> oldestFirst;
  for (const auto& storepoint : storepoints) oldestFirst.push_back(storepoint.get());
  // Tick order: a strict order even when a creation time is unset.
  std::stable_sort(oldestFirst.begin(), oldestFirst.end(), [](const Storepoint* a, const Storepoint* b) {
    return engine::isEarlier(a->creationTime, b->creationTime);
  });
  for (const Storepoint* storepoint : oldestFirst) {
    if (!storepoint->activityManager) continue;
    const ActivityManager& schedule = *storepoint->activityManager;
    for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd(); ++it) {
      uuidsById.try_emplace((*it)->getId(), (*it)->getUuid());
    }
  }
}

// ---- Look-up ----

ProjectManager::Storepoints::iterator ProjectManager::findStorepoint(const Uuid& uuid) {
  return std::find_if(storepoints.begin(), storepoints.end(),
                      [&uuid](const auto& storepoint) { return storepoint->uuid == uuid; });
}

ProjectManager::Storepoints::const_iterator ProjectManager::findStorepoint(const Uuid& uuid) const {
  return std::find_if(storepoints.begin(), storepoints.end(),
                      [&uuid](const auto& storepoint) { return storepoint->uuid == uuid; });
}

}  // namespace schedule
