// Relationship editing of the schedule. Every relationship lives as two equal
// copies, one in its predecessor's successor list and one in its successor's
// predecessor list; the operations here keep both lists in step.

#include "activitymanager.h"
#include "organization/activityitemindex.h"
#include "pendingslots.h"
#include "relationshiprules.h"

#include <glog/logging.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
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

void appendUnique(std::vector<const Activity*>& walk, std::unordered_set<const Activity*>& seen, const Activity* a) {
  if (a != nullptr && seen.insert(a).second) walk.push_back(a);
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

RelationshipStatus ActivityManager::addRelationship(const Relationship& r, bool checkLoops) {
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
  if (!Relationship::isKnownType(type) ||
      !allowedRelationshipTypes(predecessor->getType(), successor->getType()).test(type)) {
    LOG(ERROR) << "Invalid relationship type " << predecessor->getId() << " -> " << successor->getId() << ".";
    if (!Relationship::isKnownType(type)) return RelationshipStatus::RelationshipInvalidActivity;
  }

  // A hammock spans its neighbours, so it is always the successor.
  Relationship stored(r);
  if (predecessor->getType() == Activity::Hammock) {
    std::swap(predecessor, successor);
    if (type == Relationship::FS) {
      type = Relationship::SF;
    } else if (type == Relationship::SF) {
      type = Relationship::FS;
    }
    stored.setPredecessor(predecessor);
    stored.setSuccessor(successor);
    stored.setType(type);
  }

  const auto& existing = predecessor->getSuccessors();
  const bool duplicate = std::any_of(existing.begin(), existing.end(), [&](const Relationship& other) {
    return other.getSuccessor() == successor && other.getType() == type;
  });
  if (duplicate) {
    LOG(ERROR) << "Relationship already exists (" << predecessor->getId() << " <=" << endsCode(type) << "=> "
               << successor->getId() << ")";
    return RelationshipStatus::RelationshipExists;
  }
  if (checkLoops && wouldCloseLoop(predecessor, successor)) {
    LOG(ERROR) << "New Relationship would cause a loop in the schedule (" << predecessor->getId()
               << " ==" << endsCode(type) << "=> " << successor->getId() << ")";
    return RelationshipStatus::RelationshipLoop;
  }

  predecessor->addSuccessorRelationship(stored);
  successor->addPredecessorRelationship(stored);
  networkChanged();
  return RelationshipStatus::RelationshipAdded;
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

bool ActivityManager::deleteRelationshipsOf(const Activity* activity) {
  if (activity == nullptr) {
    LOG(ERROR) << "Could not delete the relationships of a NULL activity.";
    return false;
  }
  bool allDeleted = true;
  const RelationshipList predecessorsCopy = activity->getPredecessors();
  for (const Relationship& r : predecessorsCopy) allDeleted = deleteRelationship(r) && allDeleted;
  const RelationshipList successorsCopy = activity->getSuccessors();
  for (const Relationship& r : successorsCopy) allDeleted = deleteRelationship(r) && allDeleted;

  // The retained-logic stores may still point here even when deleting the
  // relationships above has emptied the replacement map.
  forgetRetainedLogicOf(activity);
  if (replacements.empty()) return allDeleted;
  const auto touches = [activity](const Relationship& r) {
    return r.getPredecessor() == activity || r.getSuccessor() == activity;
  };
  for (auto entry = replacements.begin(); entry != replacements.end();) {
    std::erase_if(entry->second, touches);
    // An entry for a relationship of the activity would keep a pointer to it
    // once it is freed.
    if (entry->second.empty() || touches(entry->first)) {
      entry = replacements.erase(entry);
    } else {
      ++entry;
    }
  }
  return allDeleted;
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

std::vector<Relationship> ActivityManager::getRelationshipsAmong(const std::vector<const Activity*>& list) const {
  std::vector<const Activity*> members;
  std::unordered_set<const Activity*> memberSet;
  for (const Activity* activity : list) appendUnique(members, memberSet, activity);

  std::vector<Relationship> result;
  for (const Activity* activity : members) {
    for (const Relationship& r : activity->getSuccessors()) {
      if (memberSet.contains(r.getSuccessor())) result.push_back(r);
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
  // another schedule, which no slot holds, are marked in an index of their own
  // and visited in the order they are reached.
  // A walk takes what it reached in slot order, which is the order of memory,
  // rather than in the order it reached them: in a large schedule the
  // activities one step apart in the network lie far apart (a step reaches
  // one activity in each of many parallel chains), and each would wait on
  // memory. Downstream takes the lowest slot first and upstream the highest,
  // since activities are mostly made after those they follow: a walk then
  // sweeps the slots about once. What it reaches behind its place is taken on
  // a sweep after, from the first slot again.
  constexpr unsigned char upstream = 1;
  constexpr unsigned char downstream = 2;
  constexpr unsigned char start = 4;
  std::vector<unsigned char> marksOfSlot(activityPool.slotCount(), 0);
  ActivityIndex<unsigned char> marksOfStranger;
  ActivityPool::SlotFinder slots(activityPool);
  const auto marksOf = [&](const Activity* activity, std::size_t slot) {
    return slot != ActivityPool::noSlot ? marksOfSlot[slot] : marksOfStranger.find(activity);
  };
  // Adds the marks; whether the activity lacked any of them.
  const auto mark = [&](const Activity* activity, std::size_t slot, unsigned char added) {
    const unsigned char marks = marksOf(activity, slot);
    if ((marks & added) == added) return false;
    if (slot != ActivityPool::noSlot) {
      marksOfSlot[slot] = static_cast<unsigned char>(marks | added);
    } else {
      marksOfStranger.set(activity, static_cast<unsigned char>(marks | added));
    }
    return true;
  };

  std::vector<const Activity*> connected;
  const auto list = [&](const Activity* activity) {
    connected.push_back(activity);
    if (listed) listed(*activity);
  };
  PendingSlots pending(activityPool.slotCount());
  std::vector<const Activity*> strangers;
  const auto reach = [&](const Activity* activity, unsigned char walk) {
    const std::size_t slot = slots.slotOf(activity);
    if (!mark(activity, slot, walk)) return;
    if (slot != ActivityPool::noSlot) {
      pending.add(slot);
    } else {
      strangers.push_back(activity);
    }
  };
  const auto walkFrom = [&](unsigned char walk) {
    const bool lowestFirst = walk == downstream;
    const auto relationshipsOf = [walk](const Activity* activity) -> const RelationshipList& {
      return walk == upstream ? activity->getPredecessors() : activity->getSuccessors();
    };
    // The slots a sweep takes lie close together but a whole activity apart,
    // which the processor does not fetch ahead on its own: what the walk and
    // the caller read of the activity a few slots on is fetched meanwhile.
    // The slots of a block lie one activity apart. That slot may hold no
    // activity, lie past the block or be one the walk never reaches: only
    // addresses are taken, from the activity in hand, and nothing is read.
    constexpr std::uintptr_t ahead = 6 * sizeof(Activity);
    const auto fetchAhead = [&](const Activity* inHand) {
      const auto address = [inHand, lowestFirst](const void* member) {
        const auto here = reinterpret_cast<std::uintptr_t>(member);
        return reinterpret_cast<const char*>(lowestFirst ? here + ahead : here - ahead);
      };
      const char* relationships = address(&relationshipsOf(inHand));
      __builtin_prefetch(relationships);
      __builtin_prefetch(relationships + sizeof(RelationshipList) - 1);
      if (listed) __builtin_prefetch(address(&inHand->getId()));
    };
    const auto visit = [&](const Activity* activity, unsigned char marks) {
      // The starts were listed first; downstream, what upstream listed.
      if (!(marks & (walk == upstream ? start : upstream))) list(activity);
      for (const Relationship& r : relationshipsOf(activity)) {
        const Activity* other = walk == upstream ? r.getPredecessor() : r.getSuccessor();
        if (other != nullptr) reach(other, walk);
      }
    };
    std::size_t place = lowestFirst ? 0 : PendingSlots::noSlot;
    for (std::size_t nextStranger = 0; !pending.empty() || nextStranger < strangers.size();) {
      if (nextStranger < strangers.size()) {
        const Activity* stranger = strangers[nextStranger++];
        visit(stranger, marksOfStranger.find(stranger));
        continue;
      }
      const std::size_t slot = lowestFirst ? pending.takeAtOrAbove(place) : pending.takeAtOrBelow(place);
      if (slot == PendingSlots::noSlot) {
        place = lowestFirst ? 0 : PendingSlots::noSlot;
        continue;
      }
      place = slot;
      const Activity* activity = activityPool.at(slot);
      fetchAhead(activity);
      visit(activity, marksOfSlot[slot]);
    }
    strangers.clear();
  };

  for (const Activity* activity : starts) {
    if (activity == nullptr) continue;
    const std::size_t slot = slots.slotOf(activity);
    if (!mark(activity, slot, upstream | start)) continue;
    list(activity);
    if (slot != ActivityPool::noSlot) {
      pending.add(slot);
    } else {
      strangers.push_back(activity);
    }
  }
  walkFrom(upstream);
  for (const Activity* activity : starts) {
    if (activity != nullptr) reach(activity, downstream);
  }
  walkFrom(downstream);
  return connected;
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
