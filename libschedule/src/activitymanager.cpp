#include "activitymanager.h"

#include "calendar.h"
#include "clock.h"
#include "costaccount.h"
#include "engine/run.h"

#include <glog/logging.h>
#include <boost/container_hash/hash.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <iterator>
#include <optional>
#include <sstream>
#include <utility>

namespace schedule {

namespace {

std::string idText(const ActivityIdComponents& components) {
  std::ostringstream out;
  out << components;
  return out.str();
}

std::string missingActivityMessage(const std::string& key) {
  return "Invalid Activity requested \"" + key + "\" (deleted?)";
}

// Asks for the cache lines from `first` to `last` (inclusive) to be loaded.
void prefetchBytes(const void* first, const void* last) {
  constexpr std::uintptr_t line = 64;
  for (auto at = reinterpret_cast<std::uintptr_t>(first) & ~(line - 1); at <= reinterpret_cast<std::uintptr_t>(last);
       at += line)
    __builtin_prefetch(reinterpret_cast<const void*>(at));
}

void prefetchActivity(const Activity* activity) {
  prefetchBytes(activity, reinterpret_cast<const char*>(activity) + sizeof(Activity) - 1);
}

// The activity pool slot `slot` holds, read through `pool`; null when the slot
// lies past `positionOfSlot` or holds none (its position is `end`).
Activity* storedInSlot(ActivityPool::SlotReader& pool,
                       const std::vector<ActivityManager::ActivityIterator>& positionOfSlot,
                       ActivityManager::ActivityIterator end, std::size_t slot) {
  return slot < positionOfSlot.size() && positionOfSlot[slot] != end ? pool.at(slot) : nullptr;
}

// Calls `early` on each element of a range some places before the walk that
// steps along reaches it, so that what `early` asks the cache for has arrived
// when it is needed.
template <typename Range, typename Early>
class LookAhead {
 public:
  LookAhead(const Range& range, int distance, Early prefetch) : next(range.begin()), end(range.end()), early(prefetch) {
    for (int i = 0; i < distance && next != end; ++i) this->early(*next++);
  }
  // Once for every element the walk visits.
  void step() {
    if (next != end) early(*next++);
  }

 private:
  typename Range::const_iterator next;
  typename Range::const_iterator end;
  Early early;
};

}  // namespace

// ---- Construction, copy and destruction ----

ActivityManager::ActivityManager(BaseUnit unit)
    : baseUnit(unit),
      activities(Store::ctor_args_list(), base::ArenaAllocator<Activity*>(&orderNodes)),
      activitiesById(activityPool),
      activitiesByUuid(activityPool),
      projectStart(base::currentTime().date()),
      earliestEarlyStart(boost::posix_time::not_a_date_time),
      latestEarlyFinish(boost::posix_time::not_a_date_time),
      earliestLateStart(boost::posix_time::not_a_date_time),
      latestLateFinish(boost::posix_time::not_a_date_time) {}

ActivityManager::ActivityManager(const ActivityManager& other) : ActivityManager(BaseUnit::Days) { copyFrom(other); }

ActivityManager::~ActivityManager() {
  for (Activity* activity : activities.get<ByOrder>()) activityPool.destroy(activity);
}

void ActivityManager::copyFrom(const ActivityManager& other) {
  if (&other == this) return;
  baseUnit = other.baseUnit;
  // Into a new manager the relationships are copied as they stand; into one
  // that already holds activities they go through addRelationship, which
  // refuses what those activities already have.
  const bool startedEmpty = activities.empty();

  // Each original's counterpart here, by the original's slot: the copy is a
  // copy, not a reload, so nothing is looked up by ID.
  const std::size_t count = other.activities.size();
  // Into a new manager nobody listens to, every key is known to be free and
  // the look-ups are copied whole once the activities are in.
  const bool copyKeys = startedEmpty && activityAdded.empty();
  activityPool.reserve(count);
  if (!copyKeys) {
    activitiesById.reserve(activities.size() + count);
    activitiesByUuid.reserve(activities.size() + count);
  }
  std::vector<Activity*> counterparts(other.activityPool.slotCount(), nullptr);
  ActivityPool::SlotFinder originals(other.activityPool);
  const auto counterpartOf = [&](const Activity* original) -> Activity* {
    const std::size_t slot = original == nullptr ? ActivityPool::noSlot : originals.slotOf(original);
    return slot == ActivityPool::noSlot ? nullptr : counterparts[slot];
  };
  // In a large schedule every original and each add's probes of the look-ups
  // miss the cache: ask for the originals some way ahead, and for the
  // probes' places once their originals have arrived.
  const auto& originalsInOrder = other.activities.get<ByOrder>();
  LookAhead loading(originalsInOrder, 16, prefetchActivity);
  LookAhead probing(originalsInOrder, 8, [this](const Activity* ahead) {
    activitiesById.prefetch(ahead->getId());
    activitiesByUuid.prefetch(ahead->getUuid());
  });
  for (const Activity* original : originalsInOrder) {
    loading.step();
    if (!copyKeys) probing.step();
    Activity* copy = copyKeys ? appendActivity(*original) : addActivity(*original);
    if (copy == nullptr) {
      // Refused as a duplicate: the activity of that ID here stands in for it.
      copy = activitiesById.find(original->getId());
      if (copy == nullptr) continue;
    } else {
      copy->predecessors.reserve(original->predecessors.size());
      copy->successors.reserve(original->successors.size());
    }
    counterparts[originals.slotOf(original)] = copy;
  }
  if (copyKeys) {
    std::vector<std::uint32_t> slotFor(counterparts.size(), 0);
    for (std::size_t slot = 0; slot < counterparts.size(); ++slot)
      if (counterparts[slot] != nullptr)
        slotFor[slot] = static_cast<std::uint32_t>(activityPool.slotOf(counterparts[slot]));
    activitiesById.copyMapped(other.activitiesById, slotFor);
    activitiesByUuid.copyMapped(other.activitiesByUuid, slotFor);
  }

  std::unordered_map<const Calendar*, std::shared_ptr<Calendar>> calendarCopies;
  calendarCopies.reserve(other.calendars.size());
  for (const auto& calendar : other.calendars) {
    auto copy = std::make_shared<Calendar>(*calendar);
    addCalendar(copy);
    if (other.defaultCalendar && calendar->getName() == other.defaultCalendar->getName()) defaultCalendar = copy;
    calendarCopies.emplace(calendar.get(), std::move(copy));
  }
  // The assignments keep their order per calendar, after any made here before.
  calendarAssignments.reserve(calendarAssignments.size() + other.calendarAssignments.size());
  for (const auto& [original, assignment] : other.calendarAssignments) {
    const auto calendar = calendarCopies.find(assignment.calendar.get());
    Activity* copy = counterpartOf(original);
    if (calendar == calendarCopies.end() || copy == nullptr) continue;
    unassignCalendar(copy);
    calendarAssignments[copy] = CalendarAssignment{calendar->second, calendarAssignmentSequence + assignment.sequence};
    setCalendarOfSlot(copy, calendar->second.get());
    ++calendarUseCounts[calendar->second.get()];
  }
  calendarAssignmentSequence += other.calendarAssignmentSequence;

  // Counters describe runs of the original; the copies start without them.
  const auto relinked = [&](const Relationship& r, const Activity* original, Activity* copy) {
    const auto counterpart = [&](const Activity* end) { return end == original ? copy : counterpartOf(end); };
    Relationship made(counterpart(r.getPredecessor()), counterpart(r.getSuccessor()));
    made.setType(r.getType());
    made.setLag(r.getLag());
    return made;
  };
  if (startedEmpty) {
    // Every activity takes both lists as its original holds them, so that
    // both schedules are read and written in store order, side by side.
    auto copies = activities.get<ByOrder>().begin();
    // The originals' lists are asked for ahead, and what they hold once they
    // have arrived.
    LookAhead lists(originalsInOrder, 8, [](const Activity* ahead) {
      prefetchBytes(&ahead->getPredecessors(), &ahead->getSuccessors() + 1);
    });
    LookAhead entries(originalsInOrder, 2, [](const Activity* ahead) {
      for (const RelationshipList* list : {&ahead->getPredecessors(), &ahead->getSuccessors()})
        prefetchBytes(list->data(), list->data() + list->size());
    });
    for (const Activity* original : originalsInOrder) {
      lists.step();
      entries.step();
      Activity* copy = *copies++;
      // Only a listener adding activities of its own could put another one here.
      if (copy->getUuid() != original->getUuid()) copy = counterpartOf(original);
      for (const Relationship& r : original->predecessors) copy->predecessors.push_back(relinked(r, original, copy));
      for (const Relationship& r : original->successors) copy->successors.push_back(relinked(r, original, copy));
    }
    networkChanged();
  } else {
    for (const Activity* original : other.activities.get<ByOrder>()) {
      for (const Relationship& r : original->successors) {
        const Relationship made = relinked(r, nullptr, nullptr);
        if (made.getPredecessor() != nullptr && made.getSuccessor() != nullptr) addRelationship(made, false);
      }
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
  copyCodeAssignmentsFrom(other, counterparts);
  checker = other.checker;
}

// ---- The activity store ----

template <class Source>
Activity* ActivityManager::storeActivity(Source&& activity) {
  // Everything that can run out of memory comes before the activity enters
  // anything, so that a failure leaves the store as it was.
  activitiesById.reserve(activities.size() + 1);
  activitiesByUuid.reserve(activities.size() + 1);
  const KeyHashes keys{ActivityIdTable::hashOf(activity.getId()), ActivityUuidTable::hashOf(activity.getUuid())};
  // In a large schedule both look-ups miss the cache: they load while the
  // copy is made, which a refusal throws away.
  activitiesById.prefetchHashed(keys.id);
  activitiesByUuid.prefetchHashed(keys.uuid);
  Activity* added = activityPool.create(std::forward<Source>(activity));
  const bool idTaken = activitiesById.find(added->getId(), keys.id) != nullptr;
  if (idTaken || activitiesByUuid.find(added->getUuid(), keys.uuid) != nullptr) {
    LOG(ERROR) << "Activity '" << added->getId() << "' (" << uuidToString(added->getUuid())
               << ") not created. An activity with this " << (idTaken ? "ID" : "uuid") << " already exists";
    activityPool.destroy(added);
    return nullptr;
  }
  return enterActivity(added, &keys);
}

Activity* ActivityManager::addActivity(const Activity& activity) { return storeActivity(activity); }

Activity* ActivityManager::addActivity(Activity&& activity) { return storeActivity(std::move(activity)); }

void ActivityManager::reserveActivities(std::size_t count) {
  activityPool.reserve(count);
  activitiesById.reserve(activities.size() + count);
  activitiesByUuid.reserve(activities.size() + count);
  // A schedule that holds no codes keeps no lists.
  if (!codesOfSlot.empty()) growCodeSlots(activityPool.slotCount());
}

void ActivityManager::prefetchForAdding(const Activity& upcoming) const {
  activitiesById.prefetch(upcoming.getId());
  activitiesByUuid.prefetch(upcoming.getUuid());
}

Activity* ActivityManager::appendActivity(const Activity& activity) {
  return enterActivity(activityPool.create(activity), nullptr);
}

Activity* ActivityManager::enterActivity(Activity* added, const KeyHashes* keys) {
  const std::size_t slot = activityPool.slotOf(added);
  try {
    if (positionOfSlot.size() < activityPool.slotCount())
      positionOfSlot.resize(activityPool.slotCount(), activitiesEnd());
    positionOfSlot[slot] = activities.get<ByOrder>().push_back(added).first;
  } catch (...) {
    activityPool.destroy(added);
    throw;
  }
  networkChanged();
  if (keys != nullptr) {
    activitiesById.insertAbsent(keys->id, slot);
    activitiesByUuid.insertAbsent(keys->uuid, slot);
  }
  ++activitiesTakenIn;
  addToCostAccount(added);
  dateExtremes.include(added->getCurrentStart(), added->getCurrentFinish());
  activityAdded(added, nullptr);
  return added;
}

bool ActivityManager::setRootCostAccount(const std::shared_ptr<CostAccount>& root) {
  if (root && !root->isWellFormed()) {
    LOG(ERROR) << "Cost account tree of '" << root->getName() << "' refused: it repeats an account or has a cycle";
    return false;
  }
  rootCostAccount = root;
  return true;
}

// A run of charges names few accounts, and most activities share one: each
// uuid is looked up in the tree once, and its account held raw (the tree
// holds it) for the rest of the run.
class ActivityManager::AccountLookup {
 public:
  explicit AccountLookup(CostAccount& treeRoot) : root(treeRoot) {}
  CostAccount& getRoot() const { return root; }
  CostAccount* find(const Uuid& uuid) {
    for (const Known& known : recent) {
      if (known.filled && known.uuid == uuid) return known.account;
    }
    Known& entry = recent[next++ % recent.size()];
    entry = {true, uuid, root.findCostAccount(uuid).get()};
    return entry.account;
  }

 private:
  struct Known {
    bool filled = false;
    Uuid uuid{};
    CostAccount* account = nullptr;
  };
  CostAccount& root;
  std::array<Known, 4> recent{};
  std::size_t next = 0;
};

void ActivityManager::addToCostAccount(Activity* activity) {
  if (!rootCostAccount) return;
  AccountLookup accounts(*rootCostAccount);
  addToCostAccount(activity, accounts);
}

void ActivityManager::addToCostAccount(Activity* activity, AccountLookup& accounts) {
  CostAccount* account = activity->getCostAccount().is_nil() ? nullptr : accounts.find(activity->getCostAccount());
  if (account == nullptr) {
    account = &accounts.getRoot();
    activity->setCostAccountUuid(account->getUuid());
  }
  account->addActivity(activity);
}

void ActivityManager::takeOutOfCostAccount(Activity& stored, const Uuid& next) {
  if (!rootCostAccount || next == stored.getCostAccount()) return;
  AccountLookup accounts(*rootCostAccount);
  takeOutOfCostAccount(stored, next, accounts);
}

void ActivityManager::takeOutOfCostAccount(Activity& stored, const Uuid& next, AccountLookup& accounts) {
  if (next == stored.getCostAccount()) return;
  if (CostAccount* old = accounts.find(stored.getCostAccount())) old->removeActivity(&stored);
}

void ActivityManager::regatherCostAccounts() {
  if (!rootCostAccount) return;
  std::vector<CostAccount*> pending{rootCostAccount.get()};
  while (!pending.empty()) {
    CostAccount* account = pending.back();
    pending.pop_back();
    account->removeAll();
    for (const auto& child : account->children) pending.push_back(child.get());
  }
  AccountLookup accounts(*rootCostAccount);
  for (Activity* activity : activities.get<ByOrder>()) addToCostAccount(activity, accounts);
}

bool ActivityManager::setActivity(const Activity& activity) { return replaceStoredActivity(activity, nullptr); }

bool ActivityManager::setActivity(const Activity& activity, const std::string& oldId) {
  return replaceStoredActivity(activity, oldId == "-1" ? nullptr : &oldId);
}

bool ActivityManager::replaceStoredActivity(const Activity& activity, const std::string* renamedFrom) {
  const bool renaming = renamedFrom != nullptr;
  const std::string& lookedUp = renaming ? *renamedFrom : activity.getId();
  Activity* stored = activitiesById.find(lookedUp);
  if (stored == nullptr) {
    LOG(ERROR) << "setActivity attempted on activity that could not be found: " << lookedUp;
    return false;
  }
  // The look-ups are keyed on the stored object, so its uuid must not change
  // under them; a rename must not take an ID or uuid another activity holds.
  if (!renaming && activity.getUuid() != stored->getUuid()) {
    LOG(ERROR) << "setActivity refused for activity '" << lookedUp << "': the uuid " << uuidToString(activity.getUuid())
               << " is not the stored activity's " << uuidToString(stored->getUuid());
    return false;
  }
  if (renaming) {
    const Activity* sameId = activitiesById.find(activity.getId());
    const Activity* sameUuid = activitiesByUuid.find(activity.getUuid());
    if ((sameId != nullptr && sameId != stored) || (sameUuid != nullptr && sameUuid != stored)) {
      LOG(ERROR) << "setActivity refused: renaming activity '" << lookedUp << "' to '" << activity.getId()
                 << "' would duplicate another activity's ID or uuid";
      return false;
    }
  }

  const Instant oldStart = stored->getCurrentStart();
  const Instant oldFinish = stored->getCurrentFinish();
  const Activity::Type oldType = stored->getType();
  takeOutOfCostAccount(*stored, activity.getCostAccount());

  if (renaming) {
    // Only the look-ups are keyed: the place in the order stays.
    const std::size_t slot = activityPool.slotOf(stored);
    const Uuid oldUuid = stored->getUuid();
    activitiesById.erase(stored->getId(), slot);
    activitiesByUuid.erase(oldUuid, slot);
    *stored = activity;
    activitiesById.insert(stored, slot);
    activitiesByUuid.insert(stored, slot);
    if (stored->getUuid() != oldUuid) codeHolderRenamed(oldUuid, *stored);
  } else {
    *stored = activity;
  }
  // The copy may carry results an earlier run gave it: a run that writes back
  // only what it changed must load it afresh.
  stored->valuesChanged();
  // A hammock is placed apart from the order; the kept order lists them.
  if (stored->getType() != oldType) networkChanged();

  addToCostAccount(stored);

  noteCurrentDatesMoved(oldStart, oldFinish, *stored);
  return true;
}

std::size_t ActivityManager::setActivities(std::span<const Activity> copies) {
  // Each copy goes through three steps, each a few places behind the one
  // before: load the ID table's part, load the activity it most likely
  // finds, set it.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = copies.size();
  std::size_t set = 0;
  for (std::size_t at = 0; at < count + 2 * kAhead; ++at) {
    if (at >= 2 * kAhead && at - 2 * kAhead < count && setActivity(copies[at - 2 * kAhead])) ++set;
    if (at >= kAhead && at - kAhead < count) activitiesById.prefetchMatch(copies[at - kAhead].getId());
    if (at < count) activitiesById.prefetch(copies[at].getId());
  }
  return set;
}

std::vector<ActivityProgress> ActivityManager::copyProgress(const std::function<bool(const Activity&)>& picked) const {
  // One walk of the pool in slot order, in three steps some places apart:
  // ask for an activity's current dates, test it once they have come (then
  // asking for the rest of a picked one), copy it. Beyond the cache each
  // step would otherwise wait on memory; the dates are asked for far ahead,
  // as the test does little else. The copies gather in scratch kept from one
  // walk to the next, and the history gets them in one allocation with no
  // spare room.
  constexpr std::size_t kDatesAhead = 64;
  constexpr std::size_t kCopyBehind = 8;
  thread_local std::vector<ActivityProgress> gathered;
  gathered.clear();
  ActivityPool::SlotReader pool(activityPool);
  ActivityPool::SlotReader ahead(activityPool);
  std::array<std::size_t, kCopyBehind> waiting{};
  std::size_t taken = 0;
  std::size_t copied = 0;
  const auto copyOldest = [&] {
    const std::size_t slot = waiting[copied++ % kCopyBehind];
    gathered.push_back(ActivityProgress::of(*pool.at(slot), slot));
  };
  const std::size_t slotCount = positionOfSlot.size();
  for (std::size_t slot = 0; slot < slotCount; ++slot) {
    if (slot + kDatesAhead < slotCount && positionOfSlot[slot + kDatesAhead] != activitiesEnd())
      __builtin_prefetch(&ahead.at(slot + kDatesAhead)->currentPeriod);
    if (positionOfSlot[slot] == activitiesEnd()) continue;
    const Activity* activity = pool.at(slot);
    if (!picked(*activity)) continue;
    if (taken - copied == kCopyBehind) copyOldest();
    prefetchActivity(activity);
    waiting[taken++ % kCopyBehind] = slot;
  }
  while (copied < taken) copyOldest();
  return {gathered.begin(), gathered.end()};
}

Activity* ActivityManager::findProgressed(ActivityPool::SlotReader& pool, const ActivityProgress& copy,
                                          std::size_t& slot) const {
  Activity* there = storedInSlot(pool, positionOfSlot, activitiesEnd(), copy.slot);
  if (there != nullptr && there->getUuid() == copy.uuid) {
    slot = copy.slot;
    return there;
  }
  Activity* moved = activitiesByUuid.find(copy.uuid);
  if (moved != nullptr) slot = activityPool.slotOf(moved);
  return moved;
}

std::size_t ActivityManager::setProgress(std::span<const ActivityProgress> copies) {
  // Copies in slot order walk the pool forwards; the look-ahead covers the
  // stretches a copy skips.
  ActivityPool::SlotReader pool(activityPool);
  constexpr std::size_t kAhead = 8;
  std::size_t set = 0;
  for (std::size_t at = 0; at < copies.size(); ++at) {
    if (at + kAhead < copies.size())
      if (const Activity* ahead = storedInSlot(pool, positionOfSlot, activitiesEnd(), copies[at + kAhead].slot))
        prefetchActivity(ahead);
    const ActivityProgress& copy = copies[at];
    std::size_t slot = 0;
    Activity* stored = findProgressed(pool, copy, slot);
    if (stored == nullptr) {
      LOG(ERROR) << "setProgress attempted on activity that could not be found: " << uuidToString(copy.uuid);
      continue;
    }
    const Instant oldStart = stored->getCurrentStart();
    const Instant oldFinish = stored->getCurrentFinish();
    copy.writeTo(*stored);
    // As setActivity: a run that kept what it loaded must load it afresh.
    stored->valuesChanged();
    noteCurrentDatesMoved(oldStart, oldFinish, *stored);
    ++set;
  }
  return set;
}

void ActivityManager::updateOnSchedule(const Instant& date, std::span<const ActivityProgress> kept) {
  if (!isProperDate(date)) {
    LOG(ERROR) << "Could not update the schedule on plan: the update date is not a date.";
    return;
  }
  ActivityPool::SlotReader pool(activityPool);
  constexpr std::size_t kAhead = 8;
  for (std::size_t at = 0; at < kept.size(); ++at) {
    if (at + kAhead < kept.size())
      if (const Activity* ahead = storedInSlot(pool, positionOfSlot, activitiesEnd(), kept[at + kAhead].slot))
        prefetchActivity(ahead);
    std::size_t slot = 0;
    Activity* activity = findProgressed(pool, kept[at], slot);
    if (activity == nullptr) {
      LOG(ERROR) << "Could not update activity " << uuidToString(kept[at].uuid)
                 << " on plan: it is no longer in the schedule.";
      continue;
    }
    progressOnSchedule(*activity, slot, date);
  }
}

bool ActivityManager::stores(const Activity& activity) const {
  return activityPool.slotOf(&activity) != ActivityPool::noSlot &&
         activitiesByUuid.find(activity.getUuid()) == &activity;
}

bool ActivityManager::renameActivity(Activity& activity, const std::string& id) {
  if (!stores(activity)) {
    LOG(ERROR) << "renameActivity attempted on activity that could not be found: " << activity.getId();
    return false;
  }
  const std::size_t slot = activityPool.slotOf(&activity);
  // The ID is trimmed as it is set: the held IDs are checked after.
  std::string oldId = activity.getId();
  activitiesById.erase(oldId, slot);
  if (!activity.setId(id) || activitiesById.find(activity.getId()) != nullptr) {
    LOG(ERROR) << "renameActivity refused: renaming activity '" << oldId << "' to '" << id
               << "' would leave it no ID or duplicate another activity's ID";
    activity.setId(oldId);
    activitiesById.insert(&activity, slot);
    return false;
  }
  activitiesById.insert(&activity, slot);
  return true;
}

std::size_t ActivityManager::renameActivities(std::span<const Renaming> renamings) {
  // Four steps a few places apart: load the activity's ID and uuid, load the
  // tables' parts for the old and new IDs and the uuid, load the activity the
  // new ID most likely finds, rename. Hashing an ID or uuid the cache lacks
  // would otherwise wait on the activity in the second step.
  constexpr std::size_t kAhead = 8;
  const std::size_t count = renamings.size();
  std::size_t renamed = 0;
  for (std::size_t at = 0; at < count + 3 * kAhead; ++at) {
    if (at >= 3 * kAhead && at - 3 * kAhead < count) {
      const Renaming& renaming = renamings[at - 3 * kAhead];
      if (renameActivity(*renaming.activity, *renaming.id)) ++renamed;
    }
    if (at >= 2 * kAhead && at - 2 * kAhead < count) activitiesById.prefetchMatch(*renamings[at - 2 * kAhead].id);
    if (at >= kAhead && at - kAhead < count) {
      const Renaming& renaming = renamings[at - kAhead];
      activitiesById.prefetch(*renaming.id);
      activitiesById.prefetch(renaming.activity->getId());
      activitiesByUuid.prefetch(renaming.activity->getUuid());
    }
    if (at < count) {
      __builtin_prefetch(&renamings[at].activity->id);
      __builtin_prefetch(&renamings[at].activity->uuid);
    }
  }
  return renamed;
}

Activity* ActivityManager::findActivityInSlot(std::size_t slot, const Uuid& uuid) const {
  ActivityPool::SlotReader pool(activityPool);
  Activity* there = storedInSlot(pool, positionOfSlot, activitiesEnd(), slot);
  if (there != nullptr && there->getUuid() == uuid) return there;
  return activitiesByUuid.find(uuid);
}

bool ActivityManager::setCostAccountOf(Activity& activity, const Uuid& account) {
  if (!stores(activity)) {
    LOG(ERROR) << "setCostAccountOf attempted on activity that could not be found: " << activity.getId();
    return false;
  }
  takeOutOfCostAccount(activity, account);
  activity.setCostAccountUuid(account);
  addToCostAccount(&activity);
  return true;
}

void ActivityManager::chargeCostAccounts(std::span<const AccountCharge> charges,
                                         const std::function<void(std::size_t, const Activity*)>& found) {
  // The look-up loads each uuid's place, then its match, ahead; each
  // activity found then waits a few charges more while the places of the
  // activity in the member sets of the account it leaves and the one it
  // joins are loaded, so that on a large schedule every cache miss of a
  // charge overlaps with the work of earlier ones.
  constexpr std::size_t kAhead = 8;
  std::array<Activity*, kAhead> waiting{};
  std::size_t applied = 0;
  std::optional<AccountLookup> accounts;
  if (rootCostAccount) accounts.emplace(*rootCostAccount);
  const auto apply = [&] {
    const std::size_t i = applied++;
    Activity* activity = waiting[i % kAhead];
    found(i, activity);
    if (activity == nullptr) return;
    if (accounts) takeOutOfCostAccount(*activity, charges[i].account, *accounts);
    activity->setCostAccountUuid(charges[i].account);
    if (accounts) addToCostAccount(activity, *accounts);
  };
  const auto uuidAt = [&](std::size_t at) -> const Uuid& { return charges[at].activity; };
  const auto wait = [&](std::size_t at, Activity* activity) {
    if (at - applied == kAhead) apply();
    if (activity != nullptr && accounts) {
      if (const CostAccount* from = accounts->find(activity->getCostAccount())) from->prefetch(activity);
      const CostAccount* to = accounts->find(charges[at].account);
      (to != nullptr ? to : &accounts->getRoot())->prefetch(activity);
    }
    waiting[at % kAhead] = activity;
  };
  findEachIn(activitiesByUuid, charges.size(), uuidAt, wait);
  while (applied < charges.size()) apply();
}

Activity* ActivityManager::storedForDeletion(const Activity* activity) const {
  // The schedule's own activity is known by its address; only a copy is
  // looked up by its ID, which costs a hashed text per deletion.
  const ActivityIterator own = findActivity(activity);
  return own != activitiesEnd() ? *own : activity ? activitiesById.find(activity->getId()) : nullptr;
}

void ActivityManager::unstoreActivity(Activity* stored) {
  if (dateExtremes.restsOnStart(stored->getCurrentStart()) || dateExtremes.restsOnFinish(stored->getCurrentFinish()))
    dateExtremesStale = true;
  const std::size_t slot = activityPool.slotOf(stored);
  activitiesById.erase(stored->getId(), slot);
  activitiesByUuid.erase(stored->getUuid(), slot);
  activities.erase(positionOfSlot[slot]);
  positionOfSlot[slot] = activitiesEnd();
}

bool ActivityManager::deleteActivity(const Activity* activity) {
  Activity* stored = storedForDeletion(activity);
  if (stored == nullptr) {
    LOG(ERROR) << "Attempt to delete an activity not in the ActivityManager.";
    return false;
  }
  unassignAllActivityCodes(stored->getUuid());
  unassignCalendar(stored);
  deleteRelationshipsOf(stored);
  resources.removeAssignmentsOf(stored);
  unstoreActivity(stored);
  networkChanged();
  activityRemoved(stored);
  activityPool.destroy(stored);
  return true;
}

std::size_t ActivityManager::deleteActivities(const std::vector<const Activity*>& list) {
  // Every entry is found before anything is freed, so that neither a repeat
  // nor a copy is read after its activity went.
  std::vector<char> doomedSlots(activityPool.slotCount(), 0);
  std::vector<Activity*> doomed;
  std::vector<std::size_t> slotOfDoomed;
  doomed.reserve(list.size());
  slotOfDoomed.reserve(list.size());
  for (const Activity* activity : list) {
    Activity* stored = storedForDeletion(activity);
    const std::size_t slot = stored != nullptr ? activityPool.slotOf(stored) : ActivityPool::noSlot;
    if (slot == ActivityPool::noSlot || doomedSlots[slot]) {
      LOG(ERROR) << "Attempt to delete an activity not in the ActivityManager.";
      continue;
    }
    doomedSlots[slot] = 1;
    doomed.push_back(stored);
    slotOfDoomed.push_back(slot);
  }
  if (doomed.empty()) return 0;

  // The codes lie by slot, known here: looking each activity up by its uuid
  // again would miss the cache once per activity on a large schedule.
  for (std::size_t k = 0; k < doomed.size(); ++k) {
    if (slotOfDoomed[k] >= codesOfSlot.size()) continue;
    CodeAssignmentList& held = codesOfSlot[slotOfDoomed[k]];
    for (const auto& [code, value] : held.held()) forgetCodeHolder(code, value, doomed[k]->getUuid());
    held.clear();
  }
  if (!calendarAssignments.empty()) {
    for (const Activity* stored : doomed) unassignCalendar(stored);
  }
  ActivityPool::SlotFinder slots(activityPool);
  deleteRelationshipsOfAll(doomed, [&](const Activity* activity) {
    const std::size_t slot = activity != nullptr ? slots.slotOf(activity) : ActivityPool::noSlot;
    return slot != ActivityPool::noSlot && doomedSlots[slot] != 0;
  });
  if (resources.getAssignmentCount() > 0) {
    // Each removal signals, and a signal takes a lock, past which no later
    // load starts early: the look-ups of a few activities' assignments are
    // loaded first, together, so that their cache misses overlap rather than
    // come one after another.
    constexpr std::size_t kBatch = 16;
    for (std::size_t first = 0; first < doomed.size(); first += kBatch) {
      const std::size_t end = std::min(first + kBatch, doomed.size());
      for (std::size_t k = first; k < end; ++k) {
        for (const ResourceAssignment& assignment : resources.getAssignments(doomed[k])) {
          const auto pair = resources.findAssignment(doomed[k], assignment.getResourceUuid());
          if (pair != resources.endOfPairs()) __builtin_prefetch(&*pair);
        }
      }
      for (std::size_t k = first; k < end; ++k) resources.removeAssignmentsOf(doomed[k]);
    }
  }
  // Each activity's keys are loaded, then the tables' parts they hash to, a
  // few activities ahead of its removal, so that on a large schedule the
  // cache misses of several removals overlap.
  constexpr std::size_t kAhead = 8;
  for (std::size_t at = 0; at < doomed.size() + 2 * kAhead; ++at) {
    if (at >= 2 * kAhead && at - 2 * kAhead < doomed.size()) unstoreActivity(doomed[at - 2 * kAhead]);
    if (at >= kAhead && at - kAhead < doomed.size()) {
      const Activity& next = *doomed[at - kAhead];
      activitiesById.prefetch(next.getId());
      activitiesByUuid.prefetch(next.getUuid());
    }
    if (at < doomed.size()) {
      __builtin_prefetch(doomed[at]->getId().data());
      __builtin_prefetch(&positionOfSlot[slotOfDoomed[at]]);
    }
  }
  networkChanged();
  activitiesRemoved(std::vector<const Activity*>(doomed.begin(), doomed.end()));
  for (Activity* stored : doomed) activityPool.destroy(stored);
  return doomed.size();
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
  activitiesById.clear();
  activitiesByUuid.clear();
  positionOfSlot = std::vector<ActivityIterator>();
  dateExtremes = CurrentDateExtremes();
  dateExtremesStale = false;
  calendarAssignments.clear();
  calendarOfSlot.clear();
  slotCalendars.clear();
  ++calendarRevision;
  calendarUseCounts.clear();
  codesOfSlot = std::vector<CodeAssignmentList>();
  activitiesByCodeValue.clear();
  retainedLogicRelationships.clear();
  retainedLogicIndex.clear();
  retainedLogicBySuccessor.clear();
  replacements.clear();
  keptRun.reset();
  networkChanged();
  // Views (cost accounts, selections) drop the pointers before they dangle.
  activitiesChanged();
  for (Activity* activity : doomed) activityPool.destroy(activity);
  activityPool.releaseBlocks();
}

std::optional<Activity*> ActivityManager::getActivity(const std::string& id) const {
  Activity* found = activitiesById.find(id);
  if (found == nullptr) {
    LOG(ERROR) << missingActivityMessage(id);
    return std::nullopt;
  }
  return found;
}

std::optional<Activity*> ActivityManager::getActivityByUuid(const Uuid& uuid) const {
  Activity* found = activitiesByUuid.find(uuid);
  if (found == nullptr) {
    LOG(ERROR) << missingActivityMessage(uuidToString(uuid));
    return std::nullopt;
  }
  return found;
}

bool ActivityManager::hasActivity(const std::string& id) const { return activitiesById.find(id) != nullptr; }

bool ActivityManager::hasActivityUuid(const Uuid& uuid) const { return activitiesByUuid.find(uuid) != nullptr; }

Activity* ActivityManager::findActivityById(const std::string& id) const { return activitiesById.find(id); }

Activity* ActivityManager::findActivityByUuid(const Uuid& uuid) const { return activitiesByUuid.find(uuid); }

ActivityManager::ActivityIterator ActivityManager::findActivity(const Activity* activity) const {
  // Never dereferenced: the pointer may be foreign or freed.
  const std::size_t slot = activityPool.slotOf(activity);
  if (slot >= positionOfSlot.size()) return activitiesEnd();
  return positionOfSlot[slot];
}

void ActivityManager::getActivities(std::vector<Activity*>& out) const {
  out.insert(out.end(), activitiesBegin(), activitiesEnd());
}

void ActivityManager::cloneActivities(std::vector<Activity*>& out) const {
  out.reserve(out.size() + activities.size());
  for (const Activity* activity : activities.get<ByOrder>()) out.push_back(new Activity(*activity));
}

// ---- Current date extremes ----

void ActivityManager::rebuildDateIndexes() {
  dateExtremesStale = true;
  currentDateExtremes();
}

void ActivityManager::adoptCurrentDateExtremes(const CurrentDateExtremes& extremes) {
  dateExtremes = extremes;
  dateExtremesStale = false;
}

void ActivityManager::noteCurrentDatesMoved(const Instant& oldStart, const Instant& oldFinish, const Activity& edited) {
  const Instant start = edited.getCurrentStart();
  const Instant finish = edited.getCurrentFinish();
  // Counted first: a date that moved outward holds the extreme itself, and
  // only an old date still equal to the extreme may have been its one holder.
  dateExtremes.include(start, finish);
  if ((start != oldStart && dateExtremes.restsOnStart(oldStart)) ||
      (finish != oldFinish && dateExtremes.restsOnFinish(oldFinish)))
    dateExtremesStale = true;
}

const CurrentDateExtremes& ActivityManager::currentDateExtremes() const {
  if (dateExtremesStale) {
    CurrentDateExtremes recounted;
    for (const Activity* activity : activities.get<ByOrder>())
      recounted.include(activity->getCurrentStart(), activity->getCurrentFinish());
    dateExtremes = recounted;
    dateExtremesStale = false;
  }
  return dateExtremes;
}

Instant ActivityManager::getEarliestStart() const { return currentDateExtremes().earliestStart(projectStart); }

Instant ActivityManager::getLatestFinish() const { return currentDateExtremes().latestFinish(projectStart); }

// ---- Activity IDs ----

void ActivityManager::getIdNumbersWithPrefix(std::vector<std::uint32_t>& numbers,
                                             const ActivityIdComponents& prefix) const {
  for (const Activity* activity : activities.get<ByOrder>()) {
    const ActivityIdComponents id = activity->getIdComponents();
    if (id.hasSameTextParts(prefix)) numbers.push_back(id.getLastNumber());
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
  // Each ID split once, with the activity it belongs to.
  std::vector<std::pair<ActivityIdComponents, const Activity*>> alike;
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    ActivityIdComponents components = (*it)->getIdComponents();
    if (components.hasSameTextParts(wanted)) alike.emplace_back(std::move(components), *it);
  }
  if (alike.empty()) return "10";
  std::sort(alike.begin(), alike.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::size_t i = 0;
  while (i + 1 < alike.size() && alike[i].second->getId() != id) ++i;
  if (i + 1 >= alike.size()) return idText(alike.back().first.incremented(step));

  // Consecutive IDs leave no room between them: move on to the next pair
  // until one has a gap.
  for (; i + 1 < alike.size(); ++i) {
    const ActivityIdComponents& a = alike[i].first;
    const ActivityIdComponents& b = alike[i + 1].first;
    const std::int64_t gap = std::int64_t{b.getLastNumber()} - std::int64_t{a.getLastNumber()};
    if (!b.hasSameTextParts(a) || gap > std::int64_t{step}) return idText(a.incremented(step));
    if (gap > 1) return idText(a.withNumber(static_cast<std::uint32_t>(a.getLastNumber() + gap / 2)));
  }
  return idText(alike.back().first.incremented(step));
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
  for (CodeAssignmentList& held : codesOfSlot) held.erase(code);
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
    dropCodeValueOf(code, value, members->second.sortedUuids());
    activitiesByCodeValue.erase(members);
  }
  changed();
  return true;
}

// ---- Code-value index helpers ----

std::size_t ActivityManager::CodeValueKeyHash::operator()(const CodeValueKey& key) const noexcept {
  std::size_t seed = 0;
  boost::hash_combine(seed, UuidHash{}(key.code));
  boost::hash_combine(seed, UuidHash{}(key.value));
  return seed;
}

void ActivityManager::CodeValueMembers::erase(const Uuid& uuid) {
  erased.push_back(uuid);
  compactWhenGrown();
}

void ActivityManager::CodeValueMembers::compactWhenGrown() {
  // Assigning and removing over and over without a reader would otherwise
  // grow both lists without bound; compacting once the lists doubled keeps
  // the cost per change logarithmic.
  if (uuids.size() + erased.size() > 2 * settled + 1024) sortedUuids();
}

const std::vector<Uuid>& ActivityManager::CodeValueMembers::sortedUuids() {
  if (!sorted) {
    // Holders are appended to a sorted list: only what came since is sorted,
    // then merged in, rather than sorting the whole list again.
    const auto tail = std::is_sorted_until(uuids.begin(), uuids.end());
    std::sort(tail, uuids.end());
    std::inplace_merge(uuids.begin(), tail, uuids.end());
  }
  if (!erased.empty()) {
    // Each removal takes away one insertion of its activity: what is left
    // holds every present holder once.
    std::sort(erased.begin(), erased.end());
    std::vector<Uuid> kept;
    kept.reserve(uuids.size() - std::min(uuids.size(), erased.size()));
    std::set_difference(uuids.begin(), uuids.end(), erased.begin(), erased.end(), std::back_inserter(kept));
    uuids = std::move(kept);
    erased.clear();
    erased.shrink_to_fit();
  }
  if (!sorted) {
    uuids.erase(std::unique(uuids.begin(), uuids.end()), uuids.end());
    sorted = true;
  }
  settled = uuids.size();
  return uuids;
}

}  // namespace schedule
