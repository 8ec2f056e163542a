#include "projectmanager.h"

#include "calendar.h"
#include "clock.h"
#include "layout/dateformat.h"
#include "schedulingsupport.h"

#include <glog/logging.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <regex>
#include <string_view>
#include <system_error>
#include <utility>

namespace schedule {

namespace {

struct SdefCodeField {
  std::string_view name;
  std::int32_t length;
};

// Indexed by field number minus one.
constexpr std::array<SdefCodeField, 8> kSdefCodeFields = {{
    {"Workers Per Day", 3},
    {"Responsibility Code", 4},
    {"Work Area Code", 4},
    {"Mod/Claim Code", 6},
    {"Bid Item Code", 6},
    {"Phase of Work Code", 2},
    {"Category of Work Code", 1},
    {"Feature of Work", 30},
}};

const SdefCodeField* sdefCodeField(std::int32_t field) {
  if (field < 1 || field > static_cast<std::int32_t>(kSdefCodeFields.size())) return nullptr;
  return &kSdefCodeFields[static_cast<std::size_t>(field - 1)];
}

constexpr std::array<std::string_view, 7> kBaseUnitNames = {"Seconds", "Minutes", "Hours", "Days",
                                                            "Weeks",   "Months",  "Years"};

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

ProjectManager::ProjectManager() : creationTime(currentTime()) {
  activeLayoutRelay = activeLayoutChanged.connect([this](const Uuid&) { changed(); });
  activeStorepointRelay = activeStorepointChanged.connect([this](const Uuid&) { changed(); });
}

ProjectManager::~ProjectManager() = default;

// ---- Settings ----

// The kept update copy keeps its unit: it is the schedule as it was.
void ProjectManager::setBaseUnit(BaseUnit unit) {
  baseUnit = unit;
  for (const auto& storepoint : storepoints) {
    if (storepoint && storepoint->activityManager) storepoint->activityManager->setBaseUnit(unit);
  }
}

std::string ProjectManager::getBaseUnitName() const {
  if (!isValidBaseUnit(baseUnit)) return {};
  return std::string(kBaseUnitNames[static_cast<std::size_t>(baseUnit)]);
}

bool ProjectManager::getWorkRemaining() const {
  const Layout* layout = getActiveLayout();
  return layout != nullptr && layout->getWorkRemaining();
}

std::string ProjectManager::formatDate(const Instant& t) const {
  const Layout* layout = getActiveLayout();
  if (layout == nullptr) return {};
  return formatDateForUnit(baseUnit, layout->getDateFormat(), t);
}

std::string ProjectManager::sdefCodeFieldName(std::int32_t field) {
  const SdefCodeField* entry = sdefCodeField(field);
  return entry ? std::string(entry->name) : std::string();
}

std::int32_t ProjectManager::sdefCodeFieldFromName(const std::string& name) {
  for (std::size_t i = 0; i < kSdefCodeFields.size(); ++i) {
    if (kSdefCodeFields[i].name == name) return static_cast<std::int32_t>(i + 1);
  }
  return 0;
}

std::int32_t ProjectManager::sdefCodeFieldLength(std::int32_t field) {
  const SdefCodeField* entry = sdefCodeField(field);
  return entry ? entry->length : 0;
}

// ---- Storepoints ----

Storepoint* ProjectManager::createStorepoint(const std::string& name, bool withDefaultCalendars) {
  auto schedule = std::make_unique<ActivityManager>(baseUnit);
  if (withDefaultCalendars) {
    for (const auto& calendar : makeDefaultCalendars()) schedule->addCalendar(calendar);
  }
  schedule->setProjectStart(Instant(currentTime().date()));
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
    const std::string digits = match[2].str();
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // A number too long to count on is kept as part of the prefix.
    if (error == std::errc() && end == digits.data() + digits.size() &&
        number < std::numeric_limits<std::int64_t>::max()) {
      prefix = match[1].str();
      counter = number + 1;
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

// ---- The active chain ----

Layout* ProjectManager::getActiveLayout() {
  if (activeLayoutUuid.is_nil()) LOG(ERROR) << "no active layout";
  return getLayout(activeLayoutUuid);
}

const Layout* ProjectManager::getActiveLayout() const {
  if (activeLayoutUuid.is_nil()) LOG(ERROR) << "no active layout";
  const Layout* layout = getLayout(activeLayoutUuid);
  if (layout == nullptr) LOG(ERROR) << "active layout is missing";
  return layout;
}

Storepoint* ProjectManager::getActiveStorepoint() {
  const Layout* layout = getActiveLayout();
  return layout ? getStorepoint(layout->getStorepointUuid()) : nullptr;
}

const Storepoint* ProjectManager::getActiveStorepoint() const {
  const Layout* layout = getActiveLayout();
  return layout ? getStorepoint(layout->getStorepointUuid()) : nullptr;
}

ActivityManager* ProjectManager::getActiveActivityManager() {
  Storepoint* storepoint = getActiveStorepoint();
  return storepoint ? storepoint->activityManager.get() : nullptr;
}

const ActivityManager* ProjectManager::getActiveActivityManager() const {
  const Storepoint* storepoint = getActiveStorepoint();
  return storepoint ? storepoint->activityManager.get() : nullptr;
}

// ---- Layouts ----

bool ProjectManager::addLayout(std::unique_ptr<Layout> layout) {
  if (!layout) {
    LOG(ERROR) << "Attempting to add null layout";
    return false;
  }
  const bool nameTaken = std::any_of(layouts.begin(), layouts.end(), [&layout](const auto& present) {
    return present->getName() == layout->getName();
  });
  if (nameTaken) {
    LOG(WARNING) << "Layout with name '" << layout->getName() << "' is already added";
    return false;
  }
  layouts.push_back(std::move(layout));
  return true;
}

bool ProjectManager::deleteLayout(const Uuid& uuid) {
  if (layouts.size() == 1) {
    LOG(WARNING) << "Attempting to delete the only layout";
    return false;
  }
  const auto found = findLayout(uuid);
  if (found == layouts.end()) {
    LOG(ERROR) << "Cannot find layout '" << uuidToString(uuid) << "' to remove";
    return false;
  }
  if (uuid == activeLayoutUuid) layoutStorepointConnection.disconnect();
  layouts.erase(found);
  setActiveLayout(layouts.front()->getUuid());
  return true;
}

Layout* ProjectManager::getLayout(const Uuid& uuid) {
  return const_cast<Layout*>(std::as_const(*this).getLayout(uuid));
}

const Layout* ProjectManager::getLayout(const Uuid& uuid) const {
  const auto found = findLayout(uuid);
  if (found == layouts.end()) {
    LOG(ERROR) << "layout \"" << uuidToString(uuid) << "\" is missing";
    return nullptr;
  }
  return found->get();
}

bool ProjectManager::hasLayout(const Uuid& uuid) const { return findLayout(uuid) != layouts.end(); }

bool ProjectManager::setActiveLayout(const Uuid& uuid) {
  const auto found = findLayout(uuid);
  if (found == layouts.end()) {
    LOG(ERROR) << "Cannot find layout '" << uuidToString(uuid) << "' to make active";
    return false;
  }
  Layout& layout = **found;
  layoutStorepointConnection.disconnect();
  activeLayoutUuid = uuid;

  if (layout.getStorepointUuid().is_nil() || !hasStorepoint(layout.getStorepointUuid())) {
    if (const Storepoint* newest = getNewestStorepoint()) {
      layout.setActiveStorepoint(newest->uuid, newest->name);
      layout.clearComparisons();
    }
  }
  syncActiveCodeOptions();
  layoutStorepointConnection =
      layout.connectStorepointChanged([this](const Uuid& storepoint) { onActiveStorepointChanged(storepoint); });
  const Storepoint* shown = currentStorepoint();
  followActivityManager(shown ? shown->activityManager.get() : nullptr);

  activeLayoutChanged(uuid);
  return true;
}

bool ProjectManager::addDefaultLayout() {
  if (!layouts.empty()) {
    LOG(WARNING) << "Attempt to add default layout when not needed";
    return false;
  }
  const Storepoint* newest = getNewestStorepoint();
  if (newest == nullptr) {
    LOG(ERROR) << "Cannot add a default layout to a project without storepoints";
    return false;
  }
  auto layout = std::make_unique<Layout>("Default Layout", newUuid());
  layout->addComparison(newest->name, newest->uuid);
  layout->trackNewestStorepoint(newest->uuid);
  const Uuid uuid = layout->getUuid();
  if (!addLayout(std::move(layout))) {
    LOG(ERROR) << "Could not add default layout";
    return false;
  }
  if (!setActiveLayout(uuid)) return false;
  syncActiveCodeOptions();
  return true;
}

// ---- Filters and CPM checker ----

void ProjectManager::getFilters(std::vector<ActivityFilter>& out) const { out = filters; }

void ProjectManager::setFilters(std::vector<ActivityFilter>& in) {
  filters = std::move(in);
  in.clear();
}

bool ProjectManager::addFilter(const ActivityFilter& filter) {
  const bool nameTaken = std::any_of(filters.begin(), filters.end(),
                                     [&filter](const ActivityFilter& f) { return f.getName() == filter.getName(); });
  if (nameTaken) {
    LOG(WARNING) << "Attempting to add filter with name that already exists: " << filter.getName();
    return false;
  }
  filters.push_back(filter);
  return true;
}

bool ProjectManager::addDefaultFilters() {
  const auto makeFilter = [](const std::string& name, const FilterCriterion& criterion) {
    ActivityFilter filter(name, true);
    filter.addCriterion(criterion);
    return filter;
  };
  bool added = false;
  added |= addFilter(makeFilter("Critical", {"Total Float", CriteriaComparison::LessThanOrEqualTo, 0.0}));
  added |= addFilter(makeFilter("Near Critical", {"Total Float", CriteriaComparison::LessThan, 6.0}));
  added |= addFilter(makeFilter("Remaining Work", {"Percent Complete", CriteriaComparison::LessThan, 100.0}));
  added |=
      addFilter(makeFilter("Work In-Progress", {"Percent Complete", CriteriaComparison::WithinRange, 0.01, 99.99}));
  added |= addFilter(makeFilter("Unstarted Work", {"Percent Complete", CriteriaComparison::IsEqualTo, 0.0}));

  const Storepoint* active = getActiveStorepoint();
  if (active == nullptr) {
    LOG(ERROR) << "Cannot add the Lookahead filter without an active storepoint";
    return added;
  }
  const Instant from = active->dataDate;
  const Instant to = from + BaseSpan(1, BaseUnit::Months);
  added |= addFilter(makeFilter("Lookahead", {"Current Dates", CriteriaComparison::WithinRange, from, to}));
  return added;
}

void ProjectManager::setCheckerResults(const CheckerResults& results) {
  checkerResults = results;
  checkerResultsPresent = true;
}

// ---- Timescaled graph definitions ----

bool ProjectManager::addTimescaledGraph(std::unique_ptr<TimescaledGraph> graph) {
  if (!graph) {
    LOG(ERROR) << "Attempting to add null timescaled graph";
    return false;
  }
  if (getTimescaledGraph(graph->getUuid()) != nullptr) {
    LOG(ERROR) << "Attempting to add timescaled graph (" << uuidToString(graph->getUuid())
               << ") with uuid that already exists";
    return false;
  }
  timescaledGraphs.push_back(std::move(graph));
  return true;
}

TimescaledGraph* ProjectManager::getTimescaledGraph(const Uuid& uuid) {
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  return found == timescaledGraphs.end() ? nullptr : found->get();
}

TimescaledGraph* ProjectManager::findTimescaledGraphByName(const std::string& name) {
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&name](const auto& graph) { return graph->getName() == name; });
  return found == timescaledGraphs.end() ? nullptr : found->get();
}

bool ProjectManager::replaceTimescaledGraph(std::unique_ptr<TimescaledGraph> graph) {
  if (!graph) {
    LOG(ERROR) << "Attempting to replace a timescaled graph with a null one";
    return false;
  }
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&graph](const auto& present) { return present->getUuid() == graph->getUuid(); });
  if (found == timescaledGraphs.end()) return false;
  *found = std::move(graph);
  return true;
}

bool ProjectManager::removeTimescaledGraph(const Uuid& uuid) {
  const auto found = std::find_if(timescaledGraphs.begin(), timescaledGraphs.end(),
                                  [&uuid](const auto& graph) { return graph->getUuid() == uuid; });
  if (found == timescaledGraphs.end()) return false;
  timescaledGraphs.erase(found);
  return true;
}

// ---- Schedule update ----

void ProjectManager::setUpdateStorepoint(std::unique_ptr<Storepoint> storepoint) {
  updateStorepoint = std::move(storepoint);
  updateUuid = updateStorepoint ? updateStorepoint->uuid : Uuid{};
  updateParentUuid = Uuid{};
}

bool ProjectManager::beginUpdate(const std::string& name, bool asNewStorepoint) {
  const Storepoint* active = getActiveStorepoint();
  if (active == nullptr) {
    LOG(ERROR) << "Cannot begin an update without an active storepoint";
    return false;
  }
  // A copy left from an earlier update would be restored by endUpdate in place
  // of this update's storepoint.
  forgetUpdate();
  if (asNewStorepoint) {
    const Storepoint* copy = copyActiveStorepoint(name);
    if (copy == nullptr) return false;
    updateUuid = copy->uuid;
    updateParentUuid = copy->parentUuid;
  } else {
    updateStorepoint = active->clone();
    updateUuid = active->uuid;
  }
  updateMode = true;
  return true;
}

void ProjectManager::cancelUpdate() {
  forgetUpdate();
  updateMode = false;
}

void ProjectManager::endUpdate() {
  if (!updateMode) return;

  if (updateStorepoint) {
    std::unique_ptr<Storepoint> kept = std::move(updateStorepoint);
    const Uuid uuid = kept->uuid;
    const std::string name = kept->name;
    const bool restored =
        hasStorepoint(uuid) ? replaceStorepoint(uuid, std::move(kept)) : addStorepoint(std::move(kept));
    if (Layout* active = currentLayout(); restored && active != nullptr) active->setActiveStorepoint(uuid, name);
  } else {
    Uuid target = updateUuid;
    Uuid parent = updateParentUuid;
    if (target.is_nil()) {
      // Reloaded from a file, which does not say which storepoint the update made.
      const Storepoint* shown = currentStorepoint();
      if (shown != nullptr && !shown->parentUuid.is_nil() && hasStorepoint(shown->parentUuid)) {
        target = shown->uuid;
        parent = shown->parentUuid;
      } else {
        LOG(ERROR) << "Cannot tell which storepoint the update created; no storepoint is removed";
      }
    }
    if (!target.is_nil()) {
      if (hasStorepoint(target)) removeStorepoint(target);
      Layout* active = currentLayout();
      const Storepoint* returnTo = getStorepoint(parent);
      if (returnTo == nullptr) returnTo = getNewestStorepoint();
      if (active != nullptr && returnTo != nullptr) active->setActiveStorepoint(returnTo->uuid, returnTo->name);
    }
  }
  forgetUpdate();
  updateMode = false;
}

void ProjectManager::forgetUpdate() {
  updateStorepoint.reset();
  updateUuid = Uuid{};
  updateParentUuid = Uuid{};
}

// ---- Signals ----

void ProjectManager::onActiveStorepointChanged(const Uuid& uuid) {
  Storepoint* storepoint = getStorepoint(uuid);
  ActivityManager* schedule = storepoint ? storepoint->activityManager.get() : nullptr;
  Layout* layout = currentLayout();
  if (layout != nullptr && schedule != nullptr) layout->syncCodeOptions(schedule->getActivityCodes());
  followActivityManager(schedule);
  activeStorepointChanged(uuid);
  changed();
}

void ProjectManager::onActivityManagerChanged() {
  syncActiveCodeOptions();
  changed();
}

// ---- Helpers ----

ProjectManager::Storepoints::iterator ProjectManager::findStorepoint(const Uuid& uuid) {
  return std::find_if(storepoints.begin(), storepoints.end(),
                      [&uuid](const auto& storepoint) { return storepoint->uuid == uuid; });
}

ProjectManager::Storepoints::const_iterator ProjectManager::findStorepoint(const Uuid& uuid) const {
  return std::find_if(storepoints.begin(), storepoints.end(),
                      [&uuid](const auto& storepoint) { return storepoint->uuid == uuid; });
}

ProjectManager::Layouts::iterator ProjectManager::findLayout(const Uuid& uuid) {
  return std::find_if(layouts.begin(), layouts.end(),
                      [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
}

ProjectManager::Layouts::const_iterator ProjectManager::findLayout(const Uuid& uuid) const {
  return std::find_if(layouts.begin(), layouts.end(),
                      [&uuid](const auto& layout) { return layout->getUuid() == uuid; });
}

Layout* ProjectManager::currentLayout() const {
  if (activeLayoutUuid.is_nil()) return nullptr;
  const auto found = findLayout(activeLayoutUuid);
  return found == layouts.end() ? nullptr : found->get();
}

Storepoint* ProjectManager::currentStorepoint() const {
  const Layout* layout = currentLayout();
  if (layout == nullptr) return nullptr;
  const auto found = findStorepoint(layout->getStorepointUuid());
  return found == storepoints.end() ? nullptr : found->get();
}

void ProjectManager::syncActiveCodeOptions() {
  Layout* layout = currentLayout();
  const Storepoint* storepoint = currentStorepoint();
  if (layout != nullptr && storepoint != nullptr && storepoint->activityManager) {
    layout->syncCodeOptions(storepoint->activityManager->getActivityCodes());
  }
}

void ProjectManager::followActivityManager(ActivityManager* schedule) {
  if (schedule == nullptr) {
    activityManagerConnection.disconnect();
    return;
  }
  // Assigning cuts the previous connection.
  activityManagerConnection = schedule->connectChanged([this] { onActivityManagerChanged(); });
}

}  // namespace schedule
