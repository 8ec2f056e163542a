// Relationship editing of the schedule. Every relationship lives as two equal
// copies, one in its predecessor's successor list and one in its successor's
// predecessor list; the operations here keep both lists in step.

#include "activitymanager.h"
#include "engine/run.h"
#include "organization/activityitemindex.h"
#include "relationshiprules.h"
#include "relationshipset.h"
#include "slotreach.h"

#include <glog/logging.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace schedule {

namespace {

// Spelled from the ends the type joins rather than from the type's name, so an
// unexpected value still reads as a pair of ends in the log.
std::string endsCode(std::int32_t type) {
  const bool startsOnPredecessor = type == Relationship::SS || type == Relationship::SF;
  const bool finishesOnSuccessor = type == Relationship::SF || type == Relationship::FF;
  return std::string(startsOnPredecessor ? "S" : "F") + (finishesOnSuccessor ? "F" : "S");
}

std::string addressText(const void* address) {
  char digits[2 * sizeof(std::uintptr_t)];
  const auto result = std::to_chars(digits, digits + sizeof(digits), reinterpret_cast<std::uintptr_t>(address), 16);
  return "0x" + std::string(digits, result.ptr);
}

// Whether `successor` already reaches `predecessor` downstream. The visited
// set is the caller's: `markVisited(a)` marks a and answers whether it was
// unvisited before.
template <typename MarkVisited>
bool reachesDownstream(const Activity* successor, const Activity* predecessor, std::vector<const Activity*>& queue,
                       MarkVisited&& markVisited) {
  // Most adds while a network is built join a fresh end; neither needs a walk.
  if (!successor->hasSuccessors() || !predecessor->hasPredecessors()) return false;
  queue.clear();
  markVisited(predecessor);
  markVisited(successor);
  queue.push_back(successor);
  // The queue only grows while walking; `next` is its front.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const Relationship& r : queue[next]->getSuccessors()) {
      const Activity* downstream = r.getSuccessor();
      if (downstream == predecessor) return true;
      if (downstream != nullptr && markVisited(downstream)) queue.push_back(downstream);
    }
  }
  return false;
}

}  // namespace

bool wouldCreateLoop(const Activity* predecessor, const Activity* successor) {
  if (predecessor == nullptr || successor == nullptr) return false;
  if (predecessor == successor) return true;
  std::unordered_set<const Activity*> visited;
  std::vector<const Activity*> queue;
  return reachesDownstream(successor, predecessor, queue,
                           [&visited](const Activity* a) { return visited.insert(a).second; });
}

bool ActivityManager::wouldCloseLoop(const Activity* predecessor, const Activity* successor) {
  if (predecessor == successor) return true;
  // Deleted activities leave stale entries behind; drop them before the map
  // outgrows the schedule.
  if (loopCheckVisits.size() > 2 * activities.size() + 1024) loopCheckVisits.clear();
  const std::uint64_t generation = ++loopCheckGeneration;
  return reachesDownstream(successor, predecessor, loopCheckQueue, [this, generation](const Activity* a) {
    std::uint64_t& visitedIn = loopCheckVisits[a];
    if (visitedIn == generation) return false;
    visitedIn = generation;
    return true;
  });
}

std::optional<RelationshipStatus> ActivityManager::refuseRelationship(const Relationship& r, Relationship& stored,
                                                                      AddReport report) const {
  Activity* predecessor = r.getPredecessor();
  Activity* successor = r.getSuccessor();
  if (predecessor == nullptr || successor == nullptr) {
    LOG(ERROR) << "Could not add relationship with a NULL activity. Predecessor: " << addressText(predecessor)
               << " Successor: " << addressText(successor);
    return RelationshipStatus::RelationshipInvalidActivity;
  }
  if (predecessor == successor) {
    LOG(ERROR) << "Attempt to relate an activity to itself (" << predecessor->getId() << ")";
    return RelationshipStatus::RelationshipToSelf;
  }

  std::int32_t type = r.getType();
  // An unknown type would be stored with no meaning to any pass; a known type
  // the activity types do not allow is kept, as files carry such networks.
  if (!Relationship::isKnownType(type)) {
    LOG(ERROR) << "Invalid relationship type " << predecessor->getId() << " -> " << successor->getId() << ".";
    return RelationshipStatus::RelationshipInvalidActivity;
  }
  if (report == AddReport::Logged &&
      !allowedRelationshipTypes(predecessor->getType(), successor->getType()).test(type)) {
    LOG(ERROR) << "Invalid relationship type " << predecessor->getId() << " -> " << successor->getId() << ".";
  }

  // A hammock spans its neighbours, so it is always the successor.
  stored = r;
  if (predecessor->getType() == Activity::Hammock) {
    if (type == Relationship::FS) {
      type = Relationship::SF;
    } else if (type == Relationship::SF) {
      type = Relationship::FS;
    }
    stored.setPredecessor(successor);
    stored.setSuccessor(predecessor);
    stored.setType(type);
  }
  return std::nullopt;
}

RelationshipStatus ActivityManager::joinRelationship(const Relationship& stored, bool duplicate, bool checkLoops,
                                                     AddReport report) {
  Activity* predecessor = stored.getPredecessor();
  Activity* successor = stored.getSuccessor();
  if (duplicate) {
    if (report == AddReport::Logged) {
      LOG(ERROR) << "Relationship already exists (" << predecessor->getId() << " <=" << endsCode(stored.getType())
                 << "=> " << successor->getId() << ")";
    }
    return RelationshipStatus::RelationshipExists;
  }
  if (checkLoops && wouldCloseLoop(predecessor, successor)) {
    LOG(ERROR) << "New Relationship would cause a loop in the schedule (" << predecessor->getId()
               << " ==" << endsCode(stored.getType()) << "=> " << successor->getId() << ")";
    return RelationshipStatus::RelationshipLoop;
  }

  predecessor->addSuccessorRelationship(stored);
  successor->addPredecessorRelationship(stored);
  networkChanged();
  return RelationshipStatus::RelationshipAdded;
}

RelationshipStatus ActivityManager::addRelationship(const Relationship& r, bool checkLoops) {
  Relationship stored;
  if (const std::optional<RelationshipStatus> refused = refuseRelationship(r, stored, AddReport::Logged))
    return *refused;
  const auto& existing = stored.getPredecessor()->getSuccessors();
  const bool duplicate = std::any_of(existing.begin(), existing.end(), [&stored](const Relationship& other) {
    return other.getSuccessor() == stored.getSuccessor() && other.getType() == stored.getType();
  });
  return joinRelationship(stored, duplicate, checkLoops, AddReport::Logged);
}

std::vector<RelationshipStatus> ActivityManager::addRelationships(std::span<const Relationship> added, bool checkLoops,
                                                                  AddReport report) {
  // A duplicate has the ends and type of a relationship in the successor
  // list it would join, whatever its lag; a copy in that list counts as the
  // list's own activity's, whichever predecessor it names.
  const auto joining = [](Activity* predecessor, const Relationship& r) {
    Relationship ends(predecessor, r.getSuccessor());
    ends.setType(r.getType());
    return ends;
  };
  // The lists the relationships would join, each once: that of the
  // successor for a hammock predecessor, as it is stored.
  std::vector<Activity*> predecessors;
  ActivityIndex<bool> listed;
  std::size_t most = added.size();
  for (const Relationship& r : added) {
    Activity* predecessor = r.getPredecessor();
    if (predecessor != nullptr && predecessor->getType() == Activity::Hammock) predecessor = r.getSuccessor();
    if (predecessor == nullptr || listed.find(predecessor)) continue;
    listed.set(predecessor, true);
    predecessors.push_back(predecessor);
    most += predecessor->getSuccessors().size();
  }
  RelationshipSet joined(most);
  for (Activity* predecessor : predecessors) {
    for (const Relationship& r : predecessor->getSuccessors()) joined.enter(joining(predecessor, r));
  }

  std::vector<RelationshipStatus> statuses;
  statuses.reserve(added.size());
  for (const Relationship& r : added) {
    Relationship stored;
    if (const std::optional<RelationshipStatus> refused = refuseRelationship(r, stored, report)) {
      statuses.push_back(*refused);
      continue;
    }
    const Relationship ends = joining(stored.getPredecessor(), stored);
    const bool duplicate = joined.find(ends) != RelationshipSet::npos;
    statuses.push_back(joinRelationship(stored, duplicate, checkLoops, report));
    if (statuses.back() == RelationshipStatus::RelationshipAdded) joined.enter(ends);
  }
  return statuses;
}

bool ActivityManager::removeRelationshipCopies(Activity* predecessor, Activity* successor, const Relationship& r) {
  const auto removeEqual = [&r](RelationshipList& list) {
    const auto kept = std::remove(list.begin(), list.end(), r);
    const auto removed = list.end() - kept;
    list.erase(kept, list.end());
    return removed;
  };
  const auto fromPredecessors = removeEqual(successor->predecessors);
  const auto fromSuccessors = removeEqual(predecessor->successors);
  if (fromPredecessors + fromSuccessors > 0) networkChanged();
  return fromPredecessors == fromSuccessors;
}

bool ActivityManager::deleteRelationship(const Relationship& r) {
  // Callers may pass an element of the very lists edited below.
  const Relationship doomed(r);
  Activity* predecessor = doomed.getPredecessor();
  Activity* successor = doomed.getSuccessor();
  if (predecessor == nullptr || successor == nullptr) {
    LOG(ERROR) << "Could not delete relationship due to NULL activities in relationship. Predecessor: "
               << addressText(predecessor) << " Successor: " << addressText(successor);
    return false;
  }
  const bool inStep = removeRelationshipCopies(predecessor, successor, doomed);
  replacements.erase(doomed);
  return inStep;
}

bool ActivityManager::deleteRelationships(std::span<const Relationship> doomed) {
  // Held by value, so that repeats count once and nothing below reads
  // `doomed`, whose elements may move as the lists are edited; with the
  // copies found of each in either list, by place.
  RelationshipSet distinct(doomed.size());
  std::vector<std::size_t> amongPredecessors;
  std::vector<std::size_t> amongSuccessors;
  // The activities whose lists hold the copies, each once.
  std::vector<Activity*> successors;
  std::vector<Activity*> predecessors;
  ActivityIndex<bool> successorListed;
  ActivityIndex<bool> predecessorListed;
  const auto listOnce = [](std::vector<Activity*>& list, ActivityIndex<bool>& listed, Activity* activity) {
    if (listed.find(activity)) return;
    listed.set(activity, true);
    list.push_back(activity);
  };
  bool allInStep = true;
  for (const Relationship& r : doomed) {
    Activity* predecessor = r.getPredecessor();
    Activity* successor = r.getSuccessor();
    if (predecessor == nullptr || successor == nullptr) {
      LOG(ERROR) << "Could not delete relationship due to NULL activities in relationship. Predecessor: "
                 << addressText(predecessor) << " Successor: " << addressText(successor);
      allInStep = false;
      continue;
    }
    if (!distinct.enter(r).second) continue;
    listOnce(successors, successorListed, successor);
    listOnce(predecessors, predecessorListed, predecessor);
  }
  amongPredecessors.assign(distinct.values().size(), 0);
  amongSuccessors.assign(distinct.values().size(), 0);

  // A list gives up only the copies whose own end it is: a copy that strayed
  // into another activity's list is not where deleting it looks.
  std::size_t removed = 0;
  const auto removeCopies = [&](RelationshipList& list, auto&& ownsCopy, std::vector<std::size_t>& found) {
    const auto kept = std::remove_if(list.begin(), list.end(), [&](const Relationship& r) {
      if (!ownsCopy(r)) return false;
      const std::size_t place = distinct.find(r);
      if (place == RelationshipSet::npos) return false;
      ++found[place];
      return true;
    });
    removed += static_cast<std::size_t>(list.end() - kept);
    list.erase(kept, list.end());
  };
  for (Activity* successor : successors) {
    removeCopies(
        successor->predecessors, [successor](const Relationship& r) { return r.getSuccessor() == successor; },
        amongPredecessors);
  }
  for (Activity* predecessor : predecessors) {
    removeCopies(
        predecessor->successors, [predecessor](const Relationship& r) { return r.getPredecessor() == predecessor; },
        amongSuccessors);
  }
  if (removed > 0) networkChanged();

  for (std::size_t place = 0; place < distinct.values().size(); ++place) {
    allInStep = allInStep && amongPredecessors[place] == amongSuccessors[place];
    if (!replacements.empty()) replacements.erase(distinct.values()[place]);
  }
  return allInStep;
}

bool ActivityManager::deleteRelationshipsOf(const Activity* activity) {
  if (activity == nullptr) {
    LOG(ERROR) << "Could not delete the relationships of a NULL activity.";
    return false;
  }
  std::vector<Relationship> doomed;
  doomed.reserve(activity->getPredecessors().size() + activity->getSuccessors().size());
  doomed.insert(doomed.end(), activity->getPredecessors().begin(), activity->getPredecessors().end());
  doomed.insert(doomed.end(), activity->getSuccessors().begin(), activity->getSuccessors().end());
  const bool allDeleted = deleteRelationships(doomed);

  // The retained-logic stores may still point here even when deleting the
  // relationships above has emptied the replacement map.
  forgetRetainedLogicOf(activity);
  forgetReplacementsTouching([activity](const Activity* end) { return end == activity; });
  return allDeleted;
}

void ActivityManager::forgetReplacementsTouching(const std::function<bool(const Activity*)>& touched) {
  if (replacements.empty()) return;
  const auto touches = [&touched](const Relationship& r) {
    return touched(r.getPredecessor()) || touched(r.getSuccessor());
  };
  for (auto entry = replacements.begin(); entry != replacements.end();) {
    std::erase_if(entry->second, touches);
    // An entry for a relationship of a deleted activity would keep a pointer
    // to it once it is freed.
    if (entry->second.empty() || touches(entry->first)) {
      entry = replacements.erase(entry);
    } else {
      ++entry;
    }
  }
}

void ActivityManager::deleteRelationshipsOfAll(const std::vector<Activity*>& doomed,
                                               const std::function<bool(const Activity*)>& isDoomed) {
  // Only the copies in the lists of activities that stay need finding; a
  // relationship between two doomed activities goes with their lists.
  const auto removeFrom = [](RelationshipList& list, const Relationship& r) {
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
  };
  for (Activity* activity : doomed) {
    for (const Relationship& r : activity->predecessors) {
      if (r.getPredecessor() != nullptr && !isDoomed(r.getPredecessor())) removeFrom(r.getPredecessor()->successors, r);
    }
    for (const Relationship& r : activity->successors) {
      if (r.getSuccessor() != nullptr && !isDoomed(r.getSuccessor())) removeFrom(r.getSuccessor()->predecessors, r);
    }
    activity->predecessors.clear();
    activity->successors.clear();
  }
  networkChanged();
  forgetRetainedLogicTouching(isDoomed);
  forgetReplacementsTouching(isDoomed);
}

std::optional<Relationship> ActivityManager::findRelationship(const Activity* predecessor, const Activity* successor,
                                                              std::int32_t type) const {
  if (predecessor == nullptr) return std::nullopt;
  for (const Relationship& r : predecessor->getSuccessors()) {
    if (r.getSuccessor() == successor && r.getType() == type) return r;
  }
  return std::nullopt;
}

bool ActivityManager::hasRelationship(const Activity* predecessor, const Activity* successor, std::int32_t type) const {
  return findRelationship(predecessor, successor, type).has_value();
}

bool ActivityManager::areRelated(const Activity* a, const Activity* b) const {
  return !getRelationshipsAmong({a, b}).empty();
}

std::vector<Relationship> ActivityManager::getRelationshipsOf(const Activity* activity) const {
  return getRelationshipsOf(std::vector<const Activity*>{activity});
}

std::vector<Relationship> ActivityManager::getRelationshipsOf(const std::vector<const Activity*>& list) const {
  std::vector<Relationship> result;
  for (const Activity* activity : list) {
    if (activity == nullptr) continue;
    result.insert(result.end(), activity->getSuccessors().begin(), activity->getSuccessors().end());
    result.insert(result.end(), activity->getPredecessors().begin(), activity->getPredecessors().end());
  }
  return result;
}

namespace {

// The activities of a list, each once in list order, with a flat index that
// tells them: looked up once per relationship, where a hashed set would cost
// a node each.
struct Members {
  explicit Members(const std::vector<const Activity*>& list) {
    index.reserve(list.size());
    ordered.reserve(list.size());
    for (const Activity* activity : list) {
      if (activity == nullptr || index.find(activity)) continue;
      index.set(activity, true);
      ordered.push_back(activity);
    }
  }
  bool contains(const Activity* activity) const { return index.find(activity); }

  ActivityIndex<bool> index;
  std::vector<const Activity*> ordered;
};

}  // namespace

std::vector<Relationship> ActivityManager::getRelationshipsAmong(const std::vector<const Activity*>& list) const {
  const Members members(list);
  std::vector<Relationship> result;
  for (const Activity* activity : members.ordered) {
    for (const Relationship& r : activity->getSuccessors()) {
      if (members.contains(r.getSuccessor())) result.push_back(r);
    }
  }
  return result;
}

std::vector<Relationship> ActivityManager::getRelationshipsTouching(const std::vector<const Activity*>& list) const {
  const Members members(list);
  std::vector<Relationship> result;
  for (const Activity* activity : members.ordered) {
    result.insert(result.end(), activity->getSuccessors().begin(), activity->getSuccessors().end());
  }
  for (const Activity* activity : members.ordered) {
    for (const Relationship& r : activity->getPredecessors()) {
      if (!members.contains(r.getPredecessor())) result.push_back(r);
    }
  }
  return result;
}

std::unordered_set<const Activity*> ActivityManager::getConnectedActivities(const Activity* activity) const {
  return getConnectedActivities(std::vector<const Activity*>{activity});
}

std::unordered_set<const Activity*> ActivityManager::getConnectedActivities(
    const std::vector<const Activity*>& starts) const {
  const std::vector<const Activity*> list = listConnectedActivities(starts);
  return std::unordered_set<const Activity*>(list.begin(), list.end());
}

std::vector<const Activity*> ActivityManager::listConnectedActivities(
    const std::vector<const Activity*>& starts) const {
  return listConnectedActivities(starts, nullptr);
}

std::vector<const Activity*> ActivityManager::listConnectedActivities(
    const std::vector<const Activity*>& starts, const std::function<void(const Activity&)>& listed) const {
  // Upstream and downstream are walked separately: in a loop an activity can be
  // both, and what lies below it must still be reached. Each walk starts from
  // all the activities at once, so that every activity is visited once per walk,
  // however many of them lie on one chain. What each walk reached is marked by
  // pool slot, one byte per activity: a hash set of pointers allocated a node
  // per activity and dominated the walk of a large schedule. Activities of
  // another schedule, which no slot holds, are marked in an index of their own.
  // Clearing the marks costs a byte per activity of the schedule, however few
  // are reached.
  // The walks read each activity once, far apart in a large schedule: what
  // they read of the activity a few places ahead in the queue is fetched
  // meanwhile, and the caller reads the activity then too, rather than in a
  // pass of its own that would wait on memory again.
  constexpr unsigned char upstream = 1;
  constexpr unsigned char downstream = 2;
  std::vector<unsigned char> marksOfSlot(activityPool.slotCount(), 0);
  ActivityIndex<unsigned char> marksOfStranger;
  ActivityPool::SlotFinder slots(activityPool);
  const auto marksOf = [&](const Activity* activity) {
    const std::size_t slot = slots.slotOf(activity);
    return slot != ActivityPool::noSlot ? marksOfSlot[slot] : marksOfStranger.find(activity);
  };
  // Marks the activity as reached by the walk; whether it was not before.
  const auto mark = [&](const Activity* activity, unsigned char walk) {
    const std::size_t slot = slots.slotOf(activity);
    if (slot != ActivityPool::noSlot) {
      if (marksOfSlot[slot] & walk) return false;
      marksOfSlot[slot] |= walk;
      return true;
    }
    const unsigned char marks = marksOfStranger.find(activity);
    if (marks & walk) return false;
    marksOfStranger.set(activity, static_cast<unsigned char>(marks | walk));
    return true;
  };
  const auto relationshipsOf = [](const Activity* activity, unsigned char walk) -> const RelationshipList& {
    return walk == upstream ? activity->getPredecessors() : activity->getSuccessors();
  };
  const auto fetch = [&](const Activity* activity, unsigned char walk) {
    const char* list = reinterpret_cast<const char*>(&relationshipsOf(activity, walk));
    __builtin_prefetch(list);
    __builtin_prefetch(list + sizeof(RelationshipList) - 1);
    // What callers read most.
    if (listed) __builtin_prefetch(&activity->getId());
  };
  // Queues what the walk reaches from the starts, each once.
  const auto walkFrom = [&](std::vector<const Activity*>& queue, unsigned char walk) {
    constexpr std::size_t ahead = 8;
    for (std::size_t i = 0; i < std::min(ahead, queue.size()); ++i) fetch(queue[i], walk);
    for (std::size_t next = 0; next < queue.size(); ++next) {
      if (next + ahead < queue.size()) fetch(queue[next + ahead], walk);
      const Activity* activity = queue[next];
      if (listed && (walk == upstream || !(marksOf(activity) & upstream))) listed(*activity);
      for (const Relationship& r : relationshipsOf(activity, walk)) {
        const Activity* other = walk == upstream ? r.getPredecessor() : r.getSuccessor();
        if (other == nullptr || !mark(other, walk)) continue;
        queue.push_back(other);
        // Queued within reach of the look-ahead, which has passed its place.
        if (queue.size() <= next + ahead + 1) fetch(other, walk);
      }
    }
  };

  std::vector<const Activity*> connected;
  for (const Activity* activity : starts) {
    if (activity != nullptr && mark(activity, upstream)) connected.push_back(activity);
  }
  walkFrom(connected, upstream);
  const std::size_t upstreamCount = connected.size();

  std::vector<const Activity*> walk;
  for (const Activity* activity : starts) {
    if (activity != nullptr && mark(activity, downstream)) walk.push_back(activity);
  }
  walkFrom(walk, downstream);
  connected.reserve(upstreamCount + walk.size());
  for (const Activity* activity : walk) {
    // Marked by both walks: listed upstream already.
    if (!mark(activity, upstream)) continue;
    connected.push_back(activity);
  }
  return connected;
}

namespace {

// The slots connected to `startSlots` through a run's network, walked by its
// places (`slotOfPlace` the slot of the activity at each); nothing when a
// start has no place.
std::optional<SlotSet> connectedThroughRun(const engine::Network& network, std::span<const std::uint32_t> slotOfPlace,
                                           std::size_t slotCount, std::span<const std::uint32_t> startSlots) {
  SlotSet startSet(slotCount);
  std::size_t distinct = 0;
  for (const std::uint32_t slot : startSlots) distinct += startSet.insert(slot) ? 1 : 0;
  std::vector<std::uint32_t> startPlaces;
  startPlaces.reserve(distinct);
  for (std::size_t place = 0; place < slotOfPlace.size(); ++place) {
    if (startSet.contains(slotOfPlace[place])) startPlaces.push_back(static_cast<std::uint32_t>(place));
  }
  if (startPlaces.size() != distinct) return std::nullopt;
  const auto each = [](std::span<const engine::Link> links, auto&& reach) {
    for (const engine::Link& link : links) reach(static_cast<std::uint32_t>(link.activity));
  };
  const SlotSet reachedPlaces = connectedThrough(
      slotOfPlace.size(), startPlaces,
      [&](std::uint32_t place, auto&& reach) { each(network.linksIn(static_cast<std::int32_t>(place)), reach); },
      [&](std::uint32_t place, auto&& reach) { each(network.linksOut(static_cast<std::int32_t>(place)), reach); });
  SlotSet reached(slotCount);
  reachedPlaces.forEach([&](std::uint32_t place) { reached.insert(slotOfPlace[place]); });
  return reached;
}

}  // namespace

std::vector<const Activity*> ActivityManager::listConnectedActivitiesInSlotOrder(
    const std::vector<const Activity*>& starts) const {
  std::vector<std::uint32_t> startSlots;
  startSlots.reserve(starts.size());
  ActivityPool::SlotFinder slots(activityPool);
  for (const Activity* activity : starts) {
    if (activity == nullptr) continue;
    const std::size_t slot = slots.slotOf(activity);
    if (slot == ActivityPool::noSlot) return listConnectedActivities(starts);
    startSlots.push_back(static_cast<std::uint32_t>(slot));
  }
  if (startSlots.empty()) return {};
  std::vector<const Activity*> connected;
  // The last run's network by its places, when it is the store's network as
  // it stands (retained-logic replacements leave the kept revision unset).
  if (keptRun && keptRunRevision == networkRevision && keptSlots.size() == activities.size() &&
      static_cast<std::size_t>(keptRun->network.activities()) == keptSlots.size()) {
    if (const std::optional<SlotSet> reached =
            connectedThroughRun(keptRun->network, keptSlots, activityPool.slotCount(), startSlots)) {
      connected.reserve(reached->count());
      ActivityPool::SlotReader inOrder(activityPool);
      reached->forEach([&](std::uint32_t slot) { connected.push_back(inOrder.at(slot)); });
      return connected;
    }
  }
  std::vector<const Activity*> activityOfSlot;
  const std::optional<SlotNetwork> network = slotNetwork(activityOfSlot);
  // A start in the pool but not in the store.
  const auto stored = [&activityOfSlot](std::uint32_t slot) { return activityOfSlot[slot] != nullptr; };
  if (!network || !std::all_of(startSlots.begin(), startSlots.end(), stored)) return listConnectedActivities(starts);
  const SlotSet reached = network->connectedTo(startSlots);
  connected.reserve(reached.count());
  reached.forEach([&](std::uint32_t slot) { connected.push_back(activityOfSlot[slot]); });
  return connected;
}

std::optional<SlotNetwork> ActivityManager::slotNetwork(std::vector<const Activity*>& activityOfSlot) const {
  activityOfSlot.assign(activityPool.slotCount(), nullptr);
  SlotNetwork network(activityPool.slotCount());
  ActivityPool::SlotFinder inOrder(activityPool);
  ActivityPool::SlotFinder ends(activityPool);
  bool outside = false;
  const auto ask = [](const Activity& activity) {
    __builtin_prefetch(&activity.predecessors);
    __builtin_prefetch(&activity.successors);
  };
  visitAsking(activities.get<ByOrder>(), ask, [&](const Activity& activity) {
    if (outside) return;
    const std::size_t slot = inOrder.slotOf(&activity);
    activityOfSlot[slot] = &activity;
    network.startSlot(static_cast<std::uint32_t>(slot), activity.predecessors.size());
    for (const Relationship& r : activity.successors) {
      const std::size_t successor = r.getSuccessor() == nullptr ? ActivityPool::noSlot : ends.slotOf(r.getSuccessor());
      if (successor == ActivityPool::noSlot) {
        outside = true;
        return;
      }
      network.addSuccessor(static_cast<std::uint32_t>(successor));
    }
  });
  if (outside || !network.complete()) return std::nullopt;
  return network;
}

bool ActivityManager::reachesLoop(const std::vector<const Activity*>& starts) const {
  // Depth first, marked by pool slot: an activity met again while it is still
  // on the path walked closes a loop; one whose successors were all walked
  // leads to none.
  constexpr unsigned char onPath = 1;
  constexpr unsigned char walked = 2;
  std::vector<unsigned char> marks(activityPool.slotCount(), 0);
  ActivityPool::SlotFinder slots(activityPool);
  struct Step {
    const Activity* activity;
    std::size_t slot;
    std::size_t next;
  };
  std::vector<Step> path;
  const auto enter = [&](const Activity* activity) {
    const std::size_t slot = activity != nullptr ? slots.slotOf(activity) : ActivityPool::noSlot;
    if (slot == ActivityPool::noSlot || marks[slot] == walked) return false;
    if (marks[slot] == onPath) return true;
    marks[slot] = onPath;
    path.push_back({activity, slot, 0});
    return false;
  };
  for (const Activity* start : starts) {
    if (enter(start)) return true;
    while (!path.empty()) {
      Step& step = path.back();
      const RelationshipList& successors = step.activity->getSuccessors();
      if (step.next == successors.size()) {
        marks[step.slot] = walked;
        path.pop_back();
        continue;
      }
      if (enter(successors[step.next++].getSuccessor())) return true;
    }
  }
  return false;
}

void ActivityManager::getRelationships(std::vector<Relationship>& out) const {
  for (auto it = activitiesBegin(); it != activitiesEnd(); ++it) {
    const RelationshipList& successors = (*it)->getSuccessors();
    out.insert(out.end(), successors.begin(), successors.end());
  }
}

bool ActivityManager::isDrivingRelationship(const Relationship& r) const {
  if (!Relationship::isKnownType(r.getType())) return false;
  if (r.getPredecessor() == nullptr || r.getSuccessor() == nullptr) return false;
  const std::shared_ptr<Calendar>& predecessorCalendar = getCalendar(r.getPredecessor());
  const std::shared_ptr<Calendar>& successorCalendar = getCalendar(r.getSuccessor());
  if (!predecessorCalendar || !successorCalendar) return false;
  return r.isDriving(predecessorCalendar, successorCalendar);
}

}  // namespace schedule
