#include "relationshipspec.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>

namespace editing {

using schedule::Activity;
using schedule::Relationship;
using schedule::RelationshipStatus;

RelationshipSpec::RelationshipSpec(const Relationship& relationship)
    : type(relationship.getType()),
      predecessorId(relationship.getPredecessor() != nullptr ? relationship.getPredecessor()->getId() : std::string()),
      successorId(relationship.getSuccessor() != nullptr ? relationship.getSuccessor()->getId() : std::string()),
      lag(relationship.getLag()) {}

Relationship RelationshipSpec::toRelationship(const schedule::ActivityManager& schedule) const {
  Activity* predecessor = schedule.findActivityById(predecessorId);
  if (predecessor == nullptr) {
    LOG(ERROR) << "could not retreive predecessor to create direct relationship (" << predecessorId << ")";
  }
  Activity* successor = schedule.findActivityById(successorId);
  if (successor == nullptr) {
    LOG(ERROR) << "could not retreive successor to create direct relationship (" << successorId << ")";
  }
  Relationship relationship(predecessor, successor);
  relationship.setType(type);
  relationship.setLag(lag);
  return relationship;
}

std::vector<RelationshipSpec> specsOf(const std::vector<Relationship>& relationships) {
  std::vector<RelationshipSpec> specs;
  specs.reserve(relationships.size());
  for (const Relationship& relationship : relationships) specs.emplace_back(relationship);
  return specs;
}

RelationshipRule checkRelationship(std::int32_t predecessorType, std::int32_t successorType, std::int32_t type) {
  const bool finishOfPredecessor = type == Relationship::FF || type == Relationship::FS;
  const bool startOfPredecessor = type == Relationship::SS || type == Relationship::SF;
  const bool finishOfSuccessor = type == Relationship::FF || type == Relationship::SF;
  const bool startOfSuccessor = type == Relationship::SS || type == Relationship::FS;
  if (predecessorType == Activity::StartFlag || predecessorType == Activity::FinishFlag) {
    return RelationshipRule::FlagPredecessor;
  }
  if (predecessorType == Activity::StartMilestone && finishOfPredecessor) {
    return RelationshipRule::StartMilestonePredecessor;
  }
  if (successorType == Activity::StartMilestone && finishOfSuccessor) return RelationshipRule::StartMilestoneSuccessor;
  if (predecessorType == Activity::FinishMilestone && startOfPredecessor) {
    return RelationshipRule::FinishMilestonePredecessor;
  }
  if (successorType == Activity::FinishMilestone && startOfSuccessor) return RelationshipRule::FinishMilestoneSuccessor;
  if (successorType == Activity::StartFlag && finishOfSuccessor) return RelationshipRule::StartFlagSuccessor;
  if (successorType == Activity::FinishFlag && startOfSuccessor) return RelationshipRule::FinishFlagSuccessor;
  return RelationshipRule::Allowed;
}

RelationshipRule checkRelationship(const Relationship& relationship) {
  return checkRelationship(relationship.getPredecessor()->getType(), relationship.getSuccessor()->getType(),
                           relationship.getType());
}

std::string relationshipRuleMessage(RelationshipRule rule, const Relationship& relationship, bool flagFullStop) {
  const std::string& predecessor = relationship.getPredecessor()->getId();
  const std::string& successor = relationship.getSuccessor()->getId();
  switch (rule) {
    case RelationshipRule::Allowed:
      return {};
    case RelationshipRule::FlagPredecessor:
      return "Activity " + predecessor + " is a flag activity and may not have successors" + (flagFullStop ? "." : "");
    case RelationshipRule::StartMilestonePredecessor:
      return "Activity " + predecessor + " is a Start Milestone and may not have its finish relate to anything.";
    case RelationshipRule::StartMilestoneSuccessor:
      return "Activity " + successor + " is a Start Milestone and may not have its finish relate to anything.";
    case RelationshipRule::FinishMilestonePredecessor:
      return "Activity " + predecessor + " is a Finish Milestone and may not have its start relate to anything.";
    case RelationshipRule::FinishMilestoneSuccessor:
      return "Activity " + successor + " is a Finish Milestone and may not have its start relate to anything.";
    case RelationshipRule::StartFlagSuccessor:
      return "Activity " + successor + " is a Start Flag and may not have its finish relate to anything.";
    case RelationshipRule::FinishFlagSuccessor:
      return "Activity " + successor + " is a Finish Flag and may not have its start relate to anything.";
  }
  return {};
}

std::string relationshipStatusMessage(RelationshipStatus status) {
  switch (status) {
    case RelationshipStatus::RelationshipToSelf:
      return "You cannot relate an activity to itself";
    case RelationshipStatus::RelationshipExists:
      return "The specified relationship already exists";
    case RelationshipStatus::RelationshipLoop:
      return "The specified relationship would create a loop in the schedule which makes scheduling impossible";
    case RelationshipStatus::RelationshipInvalidActivity:
    case RelationshipStatus::RelationshipAdded:
      break;
  }
  return {};
}

Relationship hammockAsSuccessor(const Relationship& relationship, bool dropLag) {
  Activity* hammock = relationship.getPredecessor();
  if (hammock == nullptr || hammock->getType() != Activity::Hammock) return relationship;
  Relationship reversed(relationship.getSuccessor(), hammock);
  std::int32_t type = relationship.getType();
  if (type == Relationship::SF) {
    type = Relationship::FS;
  } else if (type == Relationship::FS) {
    type = Relationship::SF;
  }
  reversed.setType(type);
  reversed.setLag(dropLag ? schedule::BaseSpan(0, hammock->getBaseUnit()) : relationship.getLag());
  return reversed;
}

namespace {

// Adding a relationship reads the type and the relationship lists of both
// ends, which lie together from the predecessor list on. In a large batch the
// ends lie far apart in memory, so the relationship a few places ahead has
// its ends asked for while the adds before it run.
void askForEnds(const Relationship& relationship) {
  constexpr std::uintptr_t kListsAndType = 256;
  constexpr std::uintptr_t kLine = 64;
  for (const Activity* end : {relationship.getPredecessor(), relationship.getSuccessor()}) {
    if (end == nullptr) continue;
    const auto from = reinterpret_cast<std::uintptr_t>(&end->getPredecessors());
    for (std::uintptr_t offset = 0; offset < kListsAndType; offset += kLine)
      __builtin_prefetch(reinterpret_cast<const void*>(from + offset));
  }
}

// Adds the relationships without the loop check, then asks `closesLoop`
// whether those the schedule took closed one; only then are they taken out
// and added again one by one with the check. `closesLoop` is told, for each,
// whether the schedule stored it turned round: asking the predecessor again
// afterwards would wait on memory once more for every relationship of a large
// batch, while it is at hand just after the add.
template <typename ClosesLoop>
std::vector<RelationshipStatus> addThenLookForLoop(schedule::ActivityManager& schedule,
                                                   const std::vector<Relationship>& relationships,
                                                   ClosesLoop&& closesLoop) {
  std::vector<RelationshipStatus> statuses;
  statuses.reserve(relationships.size());
  std::vector<bool> turnedRound(relationships.size(), false);
  const std::size_t ahead = std::min(schedule::storeLookAhead, relationships.size());
  for (std::size_t at = 0; at < ahead; ++at) askForEnds(relationships[at]);
  for (std::size_t at = 0; at < relationships.size(); ++at) {
    if (at + ahead < relationships.size()) askForEnds(relationships[at + ahead]);
    statuses.push_back(schedule.addRelationship(relationships[at], false));
    if (statuses.back() == RelationshipStatus::RelationshipAdded)
      turnedRound[at] = relationships[at].getPredecessor()->getType() == Activity::Hammock;
  }
  if (!closesLoop(statuses, turnedRound)) return statuses;

  // Which of them closed a loop, and whether an earlier one would have kept a
  // later one out, only adding them in order with the check tells.
  for (std::size_t at = 0; at < relationships.size(); ++at) {
    if (statuses[at] == RelationshipStatus::RelationshipAdded) {
      schedule.deleteRelationship(hammockAsSuccessor(relationships[at], false));
    }
  }
  for (std::size_t at = 0; at < relationships.size(); ++at) {
    statuses[at] = schedule.addRelationship(relationships[at], true);
  }
  return statuses;
}

}  // namespace

std::vector<RelationshipStatus> addRelationships(schedule::ActivityManager& schedule,
                                                 const std::vector<Relationship>& relationships) {
  return addThenLookForLoop(schedule, relationships, [&](const auto& statuses, const auto& turnedRound) {
    // A loop one of them closed passes through it, so lies downstream of its
    // successor as stored.
    std::vector<const Activity*> successors;
    successors.reserve(relationships.size());
    for (std::size_t at = 0; at < relationships.size(); ++at) {
      if (statuses[at] != RelationshipStatus::RelationshipAdded) continue;
      const Relationship& r = relationships[at];
      successors.push_back(turnedRound[at] ? r.getPredecessor() : r.getSuccessor());
    }
    return schedule.reachesLoop(successors);
  });
}

std::vector<RelationshipStatus> addRelationshipsAmongNew(schedule::ActivityManager& schedule,
                                                         const std::vector<Relationship>& relationships,
                                                         const std::vector<std::pair<std::size_t, std::size_t>>& ends,
                                                         std::size_t count) {
  return addThenLookForLoop(schedule, relationships, [&](const auto& statuses, const auto& turnedRound) {
    // The taken relationships as stored (a hammock's turned round), by
    // predecessor: then every activity with none left before it is taken away
    // in turn, and whatever is never taken away lies on a loop.
    const auto storedEnds = [&](std::size_t at) {
      const auto [from, to] = ends[at];
      return turnedRound[at] ? std::pair(to, from) : std::pair(from, to);
    };
    std::vector<std::uint32_t> firstOut(count + 1, 0);
    std::vector<std::uint32_t> before(count, 0);
    for (std::size_t at = 0; at < relationships.size(); ++at) {
      if (statuses[at] != RelationshipStatus::RelationshipAdded) continue;
      const auto [from, to] = storedEnds(at);
      ++firstOut[from];
      ++before[to];
    }
    // Where each one's successors end, then, filled from there backwards,
    // where they begin.
    for (std::size_t at = 1; at <= count; ++at) firstOut[at] += firstOut[at - 1];
    std::vector<std::uint32_t> successors(firstOut[count]);
    for (std::size_t at = relationships.size(); at-- > 0;) {
      if (statuses[at] != RelationshipStatus::RelationshipAdded) continue;
      const auto [from, to] = storedEnds(at);
      successors[--firstOut[from]] = static_cast<std::uint32_t>(to);
    }
    std::vector<std::uint32_t> free;
    for (std::size_t at = 0; at < count; ++at) {
      if (before[at] == 0) free.push_back(static_cast<std::uint32_t>(at));
    }
    std::size_t takenAway = 0;
    while (!free.empty()) {
      const std::uint32_t at = free.back();
      free.pop_back();
      ++takenAway;
      for (std::uint32_t k = firstOut[at]; k < firstOut[at + 1]; ++k) {
        if (--before[successors[k]] == 0) free.push_back(successors[k]);
      }
    }
    return takenAway != count;
  });
}

std::vector<RelationshipStatus> addRelationships(schedule::ActivityManager& schedule,
                                                 const std::vector<RelationshipSpec>& relationships) {
  std::vector<Relationship> built;
  built.reserve(relationships.size());
  for (const RelationshipSpec& spec : relationships) built.push_back(spec.toRelationship(schedule));
  return addRelationships(schedule, built);
}

}  // namespace editing
