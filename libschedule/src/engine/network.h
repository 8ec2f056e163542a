#pragma once
// The relationships of one run as index pairs, and the order the passes visit
// activities in.
//
// Activities are numbered densely; relationships are added as pairs of
// those numbers, ordered, moved to the new numbers of the order, then linked
// for the passes:
//
//   Network network(activityCount);
//   network.add({predecessor, successor, Relationship::FS, lag});
//   network.indexOutgoing();                     // the lists out of each activity
//   const Order order = orderActivities(network);
//   network.link(order.activities, placeOf, order.predecessorCounts);   // placeOf: each activity's place
//   for (const Link& in : network.linksIn(successor)) ...
//
// The order is topological (Kahn's algorithm, O(activities + relationships),
// no recursion); the relationships inside a loop are left out of it and
// reported, so every activity gets a place.

#include "engine/uninitialisedallocator.h"
#include "timebase.h"

#include <cstdint>
#include <ranges>
#include <span>
#include <vector>

namespace schedule::engine {

struct RunRelationship {
  std::int32_t predecessor;
  std::int32_t successor;
  std::int32_t type;
  BaseSpan lag;
};

// One relationship as one of its ends sees it, with everything a pass reads
// of it at hand.
struct Link {
  std::int32_t activity;  // the other end
  std::int32_t lagCount;
  std::int8_t type;
  std::uint8_t lagUnit;

  BaseSpan lag() const { return BaseSpan(lagCount, static_cast<BaseUnit>(lagUnit)); }
};

// What a link carries beside its other end.
struct LinkTerms {
  std::int32_t lagCount;
  std::int8_t type;
  std::uint8_t lagUnit;
};

class Network {
 public:
  explicit Network(std::int32_t activityTotal) { clear(activityTotal); }

  // Empties the network for a new one of `activityTotal` activities.
  void clear(std::int32_t activityTotal);

  // ---- While the network is built and ordered ----
  // Room for the relationships added next.
  void reserve(std::size_t relationships) {
    outgoingSuccessors.reserve(relationships);
    outgoingTerms.reserve(relationships);
  }
  // Relationships added in predecessor order, as a walk of the activities
  // adds them, go straight into the outgoing lists: nothing is written twice.
  // The rest wait for indexOutgoing().
  std::int32_t add(const RunRelationship& r) {
    if (!indexed && pending.empty() && r.predecessor >= lastPredecessor) {
      ++outgoingOffsets[static_cast<std::size_t>(r.predecessor) + 1];
      outgoingSuccessors.push_back(r.successor);
      outgoingTerms.push_back(termsOf(r));
      lastPredecessor = r.predecessor;
    } else {
      pending.push_back(r);
    }
    return relationshipCount++;
  }
  // Completes the lists of relationships out of each activity, in the order
  // they were added (again only when some were added since).
  void indexOutgoing();
  // Moves every successor end to the activities' new numbers (activity a
  // becomes number[a]).
  void renumberSuccessors(const std::vector<std::int32_t>& number);

  // ---- Once indexed ----
  // The places of the relationships out of `activity` in all activities'
  // lists, in the order added; what each place holds is read below.
  auto outgoingPlaces(std::int32_t activity) const {
    const auto a = static_cast<std::size_t>(activity);
    return std::views::iota(outgoingOffsets[a], outgoingOffsets[a + 1]);
  }
  std::int32_t successorAt(std::int32_t place) const { return outgoingSuccessors[static_cast<std::size_t>(place)]; }
  const LinkTerms& termsAt(std::int32_t place) const { return outgoingTerms[static_cast<std::size_t>(place)]; }
  // The number of the relationship at a place: the count of those added
  // before it.
  std::int32_t numberAt(std::int32_t place) const {
    return outgoingNumbers.empty() ? place : outgoingNumbers[static_cast<std::size_t>(place)];
  }
  // The numbers of the relationships out of `activity`, in the order added.
  auto outgoing(std::int32_t activity) const {
    return outgoingPlaces(activity) | std::views::transform([this](std::int32_t k) { return numberAt(k); });
  }
  // The successors of outgoing(activity), in the same order.
  std::span<const std::int32_t> successorsOf(std::int32_t activity) const {
    const auto a = static_cast<std::size_t>(activity);
    return {outgoingSuccessors.data() + outgoingOffsets[a], outgoingSuccessors.data() + outgoingOffsets[a + 1]};
  }
  // Where each activity's lists start in all activities' lists, one more
  // than activities; and every successor list, one after another.
  std::span<const std::int32_t> outgoingStarts() const { return outgoingOffsets; }
  std::span<const std::int32_t> allSuccessors() const { return outgoingSuccessors; }

  // ---- Once linked, for the passes ----
  // Replaces the outgoing lists by the links into and out of each activity,
  // numbered by their places in an order (the activity at place p is
  // order[p]; activity a is at place[a]): out of it in the order the
  // relationships were added, into it in the order of their predecessors'
  // places, so that a pass reads an activity's relationships in one stretch.
  // Reads the outgoing lists in the order's sequence and writes the links
  // out one after another; the links in are made from those, into lists as
  // long as `predecessorCounts` says (per place, as Order gives them).
  void link(std::span<const std::int32_t> order, std::span<const std::int32_t> place,
            std::span<const std::int32_t> predecessorCounts);
  std::span<const Link> linksIn(std::int32_t activity) const { return linksOf(in, activity); }
  std::span<const Link> linksOut(std::int32_t activity) const { return linksOf(out, activity); }

  std::int32_t activities() const { return activityCount; }
  std::int32_t size() const { return relationshipCount; }

 private:
  struct Links {
    std::vector<std::int32_t> offsets;  // activityCount + 1
    // Written in full as soon as sized.
    std::vector<Link, UninitialisedAllocator<Link>> links;
  };
  static std::span<const Link> linksOf(const Links& links, std::int32_t activity) {
    const auto a = static_cast<std::size_t>(activity);
    return {links.links.data() + links.offsets[a], links.links.data() + links.offsets[a + 1]};
  }
  static LinkTerms termsOf(const RunRelationship& r) {
    return {r.lag.count, static_cast<std::int8_t>(r.type), static_cast<std::uint8_t>(r.lag.unit)};
  }
  // Turns counts (counts[a + 1] of activity a) into offsets, in place.
  static void offsetsFrom(std::vector<std::int32_t>& counts);
  // Moves the waiting relationships into the outgoing lists.
  void mergePending();

  std::int32_t activityCount = 0;
  std::int32_t relationshipCount = 0;
  // Until indexed, outgoingOffsets[a + 1] counts the relationships out of
  // activity a; after, each activity's list starts at outgoingOffsets[a].
  bool indexed = false;
  std::int32_t lastPredecessor = 0;
  std::vector<std::int32_t> outgoingOffsets;
  std::vector<std::int32_t> outgoingSuccessors;
  // The type and lag of each place of the outgoing lists: linking reads
  // these, 8 bytes, in the order's sequence.
  std::vector<LinkTerms> outgoingTerms;
  // The relationship at each place; empty while each relationship's place is
  // its number (all added in predecessor order).
  std::vector<std::int32_t> outgoingNumbers;
  // Relationships added out of predecessor order, or after indexing, in the
  // order added: the last pending.size() numbers.
  std::vector<RunRelationship> pending;
  // Frees the outgoing lists.
  void dropOutgoing();
  Links in;
  Links out;
};

struct Order {
  // Every activity once; each relationship's predecessor before its successor,
  // except for the relationships inside a loop.
  std::vector<std::int32_t> activities;
  // Per place of `activities`: how many relationships lead into the activity
  // there, those inside a loop included.
  std::vector<std::int32_t> predecessorCounts;
  // The loops: groups of more than one activity that reach each other, each in
  // ascending activity number, ordered by their first member.
  std::vector<std::vector<std::int32_t>> loops;
  // Per activity, the loop it is part of, or -1; empty when there is no loop.
  std::vector<std::int32_t> loopOf;

  bool insideLoop(std::int32_t predecessor, std::int32_t successor) const {
    if (loopOf.empty()) return false;
    const std::int32_t loop = loopOf[static_cast<std::size_t>(predecessor)];
    return loop >= 0 && loop == loopOf[static_cast<std::size_t>(successor)];
  }
};

// Needs the outgoing lists.
Order orderActivities(const Network& network);

}  // namespace schedule::engine
