#include "activitymanager.h"

#include "calendar.h"
#include "costaccount.h"

#include <glog/logging.h>
#include <boost/container_hash/hash.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <cassert>
#include <sstream>

using schedule::Instant;
using schedule::Uuid;
using schedule::uuidToString;

namespace {

std::string idText(const ActivityIdComponents& components) {
  std::ostringstream out;
  out << components;
  return out.str();
}

std::string missingActivityMessage(const std::string& key) {
  return "Invalid Activity requested \"" + key + "\" (deleted?)";
}

}  // namespace

// ---- Construction, copy and destruction ----

ActivityManager::ActivityManager(schedule::BaseUnit baseUnit)
    : baseUnit(baseUnit),
      projectStart(boost::posix_time::second_clock::local_time().date()),
      earliestEarlyStart(boost::posix_time::not_a_date_time),
      latestEarlyFinish(boost::posix_time::not_a_date_time),
      earliestLateStart(boost::posix_time::not_a_date_time),
      latestLateFinish(boost::posix_time::not_a_date_time) {}

ActivityManager::ActivityManager(const ActivityManager& other) : ActivityManager(schedule::BaseUnit::Days) {
  copyFrom(other);
}

ActivityManager::~ActivityManager() {
  for (Activity* activity : activities.get<ByOrder>()) delete activity;
}

void ActivityManager::copyFrom(const ActivityManager& other) {
  if (&other == this) return;
  baseUnit = other.baseUnit;

  for (const Activity* activity : other.activities.get<ByOrder>()) addActivity(*activity);

  for (const auto& calendar : other.calendars) {
    auto copy = std::make_shared<schedule::Calendar>(*calendar);
    addCalendar(copy);
    if (other.defaultCalendar && calendar->getName() == other.defaultCalendar->getName()) defaultCalendar = copy;
    for (const Activity* assigned : other.getActivitiesWithCalendar(calendar)) {
      auto it = activities.get<ById>().find(assigned->getId());
      if (it != activities.get<ById>().end()) assignCalendar(*it, copy);
    }
  }

  for (const Activity* activity : other.activities.get<ByOrder>()) {
    for (const Relationship& original : activity->getSuccessors()) {
      auto& byId = activities.get<ById>();
      auto predecessor = byId.find(original.getPredecessor()->getId());
      auto successor = byId.find(original.getSuccessor()->getId());
      if (predecessor == byId.end() || successor == byId.end()) continue;
      Relationship copy(*predecessor, *successor);
      copy.setType(original.getType());
      copy.setLag(original.getLag());
      addRelationship(copy, false);
    }
  }

  activityCodes = other.activityCodes;
  resources = other.resources;
  resources.rebindActivities(*this);
  userDefinedFields = other.userDefinedFields;
  codeUserDefinedFields = other.codeUserDefinedFields;
  codeValueUserDefinedFields = other.codeValueUserDefinedFields;

  projectStart = other.projectStart;
  earliestEarlyStart = other.earliestEarlyStart;
  latestEarlyFinish = other.latestEarlyFinish;
  earliestLateStart = other.earliestLateStart;
  latestLateFinish = other.latestLateFinish;

  rootCostAccount = other.rootCostAccount ? other.rootCostAccount->clone(this) : nullptr;

  forwardCount = other.forwardCount;
  backwardCount = other.backwardCount;
  codeAssignments = other.codeAssignments;
  activitiesByCodeValue = other.activitiesByCodeValue;
  checker = other.checker;
}

// ---- The activity store ----

Activity* ActivityManager::addActivity(const Activity& activity) {
  if (hasActivity(activity.getId())) {
    LOG(ERROR) << "Activity '" << activity.getId() << "' (" << uuidToString(activity.getUuid())
               << ") not created. An activity with this ID already exists";
    return nullptr;
  }
  if (hasActivityUuid(activity.getUuid())) {
    LOG(ERROR) << "Activity '" << activity.getId() << "' (" << uuidToString(activity.getUuid())
               << ") not created. An activity with this uuid already exists";
    return nullptr;
  }
  auto* added = new Activity(activity);
  activities.get<ByOrder>().push_back(added);
  addToCostAccount(added);
  indexDates(added);
  activityAdded(added, nullptr);
  return added;
}

bool ActivityManager::setRootCostAccount(const std::shared_ptr<schedule::CostAccount>& root) {
  if (root && !root->isWellFormed()) {
    LOG(ERROR) << "Cost account tree of '" << root->getName() << "' refused: it repeats an account or has a cycle";
    return false;
  }
  rootCostAccount = root;
  return true;
}

void ActivityManager::addToCostAccount(Activity* activity) {
  if (!rootCostAccount) return;
  std::shared_ptr<schedule::CostAccount> account;
  if (!activity->getCostAccount().is_nil()) account = rootCostAccount->findCostAccount(activity->getCostAccount());
  if (!account) {
    account = rootCostAccount;
    activity->setCostAccountUuid(account->getUuid());
  }
  account->addActivity(activity);
}

bool ActivityManager::setActivity(const Activity& activity, const std::string& oldId) {
  const bool renaming = oldId != "-1";
  const std::string& lookedUp = renaming ? oldId : activity.getId();
  auto& byId = activities.get<ById>();
  auto found = byId.find(lookedUp);
  if (found == byId.end()) {
    LOG(ERROR) << "setActivity attempted on activity that could not be found: " << lookedUp;
    return false;
  }
  Activity* stored = *found;
  // The uuid index is keyed on the stored object, so its uuid must not change
  // under it; a rename must not take an ID or uuid another activity holds.
  if (!renaming && activity.getUuid() != stored->getUuid()) {
    LOG(ERROR) << "setActivity refused for activity '" << lookedUp << "': the uuid " << uuidToString(activity.getUuid())
               << " is not the stored activity's " << uuidToString(stored->getUuid());
    return false;
  }
  if (renaming) {
    auto sameId = byId.find(activity.getId());
    auto sameUuid = activities.get<ByUuid>().find(activity.getUuid());
    if ((sameId != byId.end() && *sameId != stored) ||
        (sameUuid != activities.get<ByUuid>().end() && *sameUuid != stored)) {
      LOG(ERROR) << "setActivity refused: renaming activity '" << oldId << "' to '" << activity.getId()
                 << "' would duplicate another activity's ID or uuid";
      return false;
    }
  }

  if (rootCostAccount && activity.getCostAccount() != stored->getCostAccount()) {
    if (auto old = rootCostAccount->findCostAccount(stored->getCostAccount())) old->removeActivity(stored);
  }

  auto& ordered = activities.get<ByOrder>();
  if (renaming) {
    // Re-entering keeps the activity's place in the iteration order.
    auto position = activities.project<ByOrder>(found);
    auto next = std::next(position);
    ordered.erase(position);
    *stored = activity;
    ordered.insert(next, stored);
  } else {
    *stored = activity;
  }

  if (rootCostAccount) {
    auto account = rootCostAccount->findCostAccount(stored->getCostAccount());
    if (!account) {
      account = rootCostAccount;
      stored->setCostAccountUuid(account->getUuid());
    }
    if (!account->contains(stored)) account->addActivity(stored);
  }

  unindexDates(stored);
  indexDates(stored);
  return true;
}

bool ActivityManager::deleteActivity(const Activity* activity) {
  auto& byId = activities.get<ById>();
  auto found = activity ? byId.find(activity->getId()) : byId.end();
  if (found == byId.end()) {
    LOG(ERROR) << "Attempt to delete an activity not in the ActivityManager.";
    return false;
  }
  Activity* stored = *found;
  unassignAllActivityCodes(stored->getUuid());
  unassignCalendar(stored);
  deleteRelationshipsOf(stored);
  resources.removeAssignmentsOf(stored);
  unindexDates(stored);
  byId.erase(found);
  activityRemoved(stored);
  delete stored;
  return true;
}

void ActivityManager::clearActivities() {
  // Everything keyed by the activities' pointers goes with them, so that an
  // activity later allocated at a freed address inherits nothing.
  for (const Activity* activity : activities.get<ByOrder>()) {
    while (resources.getAssignments(activity).begin() != resources.getAssignments(activity).end()) {
      const ResourceAssignment& assignment = *resources.getAssignments(activity).begin();
      resources.eraseAssignment(activity, assignment.getResourceUuid());
    }
  }
  std::vector<Activity*> doomed(activities.get<ByOrder>().begin(), activities.get<ByOrder>().end());
  activities.clear();
  startDates.clear();
  finishDates.clear();
  dateEntries.clear();
  calendarAssignments.clear();
  calendarUseCounts.clear();
  codeAssignments.clear();
  activitiesByCodeValue.clear();
  retainedLogicRelationships.clear();
  retainedLogicIndex.clear();
  retainedLogicBySuccessor.clear();
  replacements.clear();
  // Views (cost accounts, selections) drop the pointers before they dangle.
  activitiesChanged();
  for (Activity* activity : doomed) delete activity;
}

std::optional<Activity*> ActivityManager::getActivity(const std::string& id) const {
  auto& byId = activities.get<ById>();
  auto found = byId.find(id);
  if (found == byId.end()) {
    LOG(ERROR) << missingActivityMessage(id);
    return std::nullopt;
  }
  return *found;
}

std::optional<Activity*> ActivityManager::getActivityByUuid(const Uuid& uuid) const {
  auto& byUuid = activities.get<ByUuid>();
  auto found = byUuid.find(uuid);
  if (found == byUuid.end()) {
    LOG(ERROR) << missingActivityMessage(uuidToString(uuid));
    return std::nullopt;
  }
  return *found;
}

bool ActivityManager::hasActivity(const std::string& id) const { return activities.get<ById>().count(id) > 0; }

bool ActivityManager::hasActivityUuid(const Uuid& uuid) const { return activities.get<ByUuid>().count(uuid) > 0; }

ActivityManager::ActivityIterator ActivityManager::findActivity(const Activity* activity) const {
  auto& byPointer = activities.get<ByPointer>();
  auto found = byPointer.find(const_cast<Activity*>(activity));
  if (found == byPointer.end()) return activitiesEnd();
  return activities.project<ByOrder>(found);
}

void ActivityManager::getActivities(std::vector<Activity*>& out) const {
  out.insert(out.end(), activitiesBegin(), activitiesEnd());
}

void ActivityManager::cloneActivities(std::vector<Activity*>& out) const {
  out.reserve(out.size() + activities.size());
  for (const Activity* activity : activities.get<ByOrder>()) out.push_back(new Activity(*activity));
}

// ---- Date indexes ----

void ActivityManager::indexDates(const Activity* activity) {
  dateEntries[activity] = {startDates.insert(activity->getCurrentStart()),
                           finishDates.insert(activity->getCurrentFinish())};
}

void ActivityManager::unindexDates(const Activity* activity) {
  auto found = dateEntries.find(activity);
  if (found == dateEntries.end()) return;
  startDates.erase(found->second.start);
  finishDates.erase(found->second.finish);
  dateEntries.erase(found);
}

void ActivityManager::rebuildDateIndexes() {
  startDates.clear();
  finishDates.clear();
  dateEntries.clear();
  dateEntries.reserve(activities.size());
  for (const Activity* activity : activities.get<ByOrder>()) indexDates(activity);
}

// An activity without dates is in the indexes as not-a-date-time, which orders
// after every proper date; it is no one's earliest start or latest finish.
Instant ActivityManager::getEarliestStart() const {
  auto first = startDates.begin();
  if (first == startDates.end() || first->is_not_a_date_time()) return projectStart;
  return *first;
}

Instant ActivityManager::getLatestFinish() const {
  for (auto it = finishDates.rbegin(); it != finishDates.rend(); ++it) {
    if (!it->is_not_a_date_time()) return *it;
  }
  return projectStart;
}

// ---- Activity IDs ----

void ActivityManager::getIdNumbersWithPrefix(std::vector<std::uint32_t>& numbers,
                                             const ActivityIdComponents& prefix) const {
  for (const Activity* activity : activities.get<ByOrder>()) {
    if (activity->getIdComponents().hasSameTextParts(prefix))
      numbers.push_back(activity->getIdComponents().getLastNumber());
  }
  std::sort(numbers.begin(), numbers.end());
}

std::string ActivityManager::getNextAvailableId(const ActivityIdComponents& prefix, std::uint32_t start,
                                                std::uint32_t step, std::vector<std::uint32_t>& used) const {
  if (used.empty()) getIdNumbersWithPrefix(used, prefix);
  std::uint64_t n = start;
  auto it = std::lower_bound(used.begin(), used.end(), start);
  if (it != used.end() && *it == start) {
    for (; it != used.end(); ++it) {
      if (*it < n) continue;
      if (*it > n) break;
      n += step;
    }
  }
  return idText(prefix.withNumber(static_cast<std::uint32_t>(n)));
}

std::string suggestActivityId(const ActivityManager& manager, const std::string& id, std::uint32_t step) {
  const ActivityIdComponents wanted(id);
  std::vector<const Activity*> alike;
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    if ((*it)->getIdComponents().hasSameTextParts(wanted)) alike.push_back(*it);
  }
  if (alike.empty()) return "10";
  std::sort(alike.begin(), alike.end(),
            [](const Activity* a, const Activity* b) { return a->getIdComponents() < b->getIdComponents(); });

  std::size_t i = 0;
  while (i + 1 < alike.size() && alike[i]->getId() != id) ++i;
  if (i + 1 >= alike.size()) return idText(alike.back()->getIdComponents().incremented(step));

  // Consecutive IDs leave no room between them: move on to the next pair
  // until one has a gap.
  for (; i + 1 < alike.size(); ++i) {
    const ActivityIdComponents& a = alike[i]->getIdComponents();
    const ActivityIdComponents& b = alike[i + 1]->getIdComponents();
    const std::int64_t gap = std::int64_t{b.getLastNumber()} - std::int64_t{a.getLastNumber()};
    if (!b.hasSameTextParts(a) || gap > std::int64_t{step}) return idText(a.incremented(step));
    if (gap > 1) return idText(a.withNumber(static_cast<std::uint32_t>(a.getLastNumber() + gap / 2)));
  }
  return idText(alike.back()->getIdComponents().incremented(step));
}

// ---- Activity-code look-ups ----

ActivityCode* ActivityManager::getActivityCode(const Uuid& code) {
  return const_cast<ActivityCode*>(std::as_const(*this).getActivityCode(code));
}

const ActivityCode* ActivityManager::getActivityCode(const Uuid& code) const {
  for (const ActivityCode& candidate : activityCodes) {
    if (candidate.getUuid() == code) return &candidate;
  }
  LOG(ERROR) << "Invalid code requested " << uuidToString(code);
  return nullptr;
}

ActivityCode* ActivityManager::findActivityCodeByName(const std::string& name) {
  for (ActivityCode& candidate : activityCodes) {
    if (candidate.getName() == name) return &candidate;
  }
  return nullptr;
}

bool ActivityManager::hasActivityCode(const Uuid& code) const {
  return std::any_of(activityCodes.begin(), activityCodes.end(),
                     [&](const ActivityCode& candidate) { return candidate.getUuid() == code; });
}

bool ActivityManager::hasActivityCodeNamed(const std::string& name) const {
  return std::any_of(activityCodes.begin(), activityCodes.end(),
                     [&](const ActivityCode& candidate) { return candidate.getName() == name; });
}

bool ActivityManager::updateActivityCode(const ActivityCode& code) {
  ActivityCode* stored = findActivityCodeByName(code.getName());
  if (!stored) return false;
  *stored = code;
  return true;
}

bool ActivityManager::deleteActivityCode(const Uuid& code) {
  auto found = std::find_if(activityCodes.begin(), activityCodes.end(),
                            [&](const ActivityCode& candidate) { return candidate.getUuid() == code; });
  if (found == activityCodes.end()) return false;
  activityCodes.erase(found);
  // Every member list of the code goes as a whole, so no list is searched
  // once per holder.
  for (auto held = codeAssignments.begin(); held != codeAssignments.end();) {
    held->second.erase(code);
    held = held->second.empty() ? codeAssignments.erase(held) : std::next(held);
  }
  std::erase_if(activitiesByCodeValue, [&](const auto& entry) { return entry.first.code == code; });
  changed();
  return true;
}

bool ActivityManager::deleteActivityCodeValue(const Uuid& code, const Uuid& value) {
  auto found = std::find_if(activityCodes.begin(), activityCodes.end(),
                            [&](const ActivityCode& candidate) { return candidate.getUuid() == code; });
  if (found == activityCodes.end() || !found->removeValue(value)) return false;
  // The whole member list goes at once: unassigning holder by holder would
  // erase from the same vector once per holder.
  auto members = activitiesByCodeValue.find({code, value});
  if (members != activitiesByCodeValue.end()) {
    for (const Uuid& activity : members->second.uuids) {
      auto held = codeAssignments.find(activity);
      if (held == codeAssignments.end()) continue;
      held->second.erase(code);
      if (held->second.empty()) codeAssignments.erase(held);
    }
    activitiesByCodeValue.erase(members);
  }
  changed();
  return true;
}

// ---- Code-value index helpers ----

std::size_t ActivityManager::CodeValueKeyHash::operator()(const CodeValueKey& key) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, schedule::UuidHash{}(key.code));
  boost::hash_combine(seed, schedule::UuidHash{}(key.value));
  return seed;
}

void ActivityManager::CodeValueMembers::insert(const Uuid& uuid) {
  if (!uuids.empty() && !(uuids.back() < uuid)) sorted = false;
  uuids.push_back(uuid);
}

void ActivityManager::CodeValueMembers::erase(const Uuid& uuid) {
  const auto& ordered = sortedUuids();
  auto found = std::lower_bound(ordered.begin(), ordered.end(), uuid);
  if (found != ordered.end() && *found == uuid) uuids.erase(found);
}

const std::vector<Uuid>& ActivityManager::CodeValueMembers::sortedUuids() {
  if (!sorted) {
    std::sort(uuids.begin(), uuids.end());
    uuids.erase(std::unique(uuids.begin(), uuids.end()), uuids.end());
    sorted = true;
  }
  return uuids;
}
