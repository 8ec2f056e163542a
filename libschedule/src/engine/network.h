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
//   network.indexOutgoing();
//   const Order order = orderActivities(network);
//   network.link(order.activities, placeOf);    // placeOf: each activity's place in the order
//   for (const Link& in : network.linksIn(successor)) ...
//
// The order is topological (Kahn's algorithm, O(activities + relationships),
// no recursion); the relationships inside a loop are left out of it and
// reported, so every activity gets a place.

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
  explicit Network(std::int32_t activityTotal) : activityCount(activityTotal) {}

  // Empties the network for a new one of `activityTotal` activities.
  void clear(std::int32_t activityTotal);

  // ---- While the network is built and ordered ----
  // Room for the relationships added next; later ones go to a list of their
  // own rather than making the first one grow (which would copy it all).
  void reserve(std::size_t relationships) {
    relationships_.reserve(relationships);
    reserved = true;
  }
  std::int32_t add(const RunRelationship& r) {
    (reserved && relationships_.size() == relationships_.capacity() ? later : relationships_).push_back(r);
    inPredecessorOrder = inPredecessorOrder && r.predecessor >= lastPredecessor;
    lastPredecessor = r.predecessor;
    return relationshipCount++;
  }
  const RunRelationship& operator[](std::int32_t r) const {
    const auto i = static_cast<std::size_t>(r);
    return i < relationships_.size() ? relationships_[i] : later[i - relationships_.size()];
  }
  // Builds the lists of relationships out of each activity, in the order
  // they were added, as the successors they lead to (again only when some
  // were added).
  void indexOutgoing();
  // The numbers of the relationships out of `activity`, in the order added.
  auto outgoing(std::int32_t activity) const {
    const auto a = static_cast<std::size_t>(activity);
    return std::views::iota(outgoingOffsets[a], outgoingOffsets[a + 1]) |
           std::views::transform([this](std::int32_t k) { return numberAt(k); });
  }
  // The successors of outgoing(activity), in the same order: a walk of the
  // order reads them without going through the relationships.
  std::span<const std::int32_t> successorsOf(std::int32_t activity) const {
    const auto a = static_cast<std::size_t>(activity);
    return {outgoingSuccessors.data() + outgoingOffsets[a], outgoingSuccessors.data() + outgoingOffsets[a + 1]};
  }
  // Where each activity's lists start in all activities' lists, one more
  // than activities; and every successor list, one after another.
  std::span<const std::int32_t> outgoingStarts() const { return outgoingOffsets; }
  std::span<const std::int32_t> allSuccessors() const { return outgoingSuccessors; }
  // Moves every relationship's successor end to the activities' new numbers
  // (activity a becomes number[a]); indexes the outgoing lists on the way
  // when the relationships were added in predecessor order.
  void renumberSuccessors(const std::vector<std::int32_t>& number);

  // ---- Once linked, for the passes ----
  // Replaces the relationships by the links into and out of each activity,
  // numbered by their places in an order (the activity at place p is
  // order[p]; activity a is at place[a]): out of it in the order the
  // relationships were added, into it in the order of their predecessors'
  // places, so that a pass reads an activity's relationships in one stretch.
  // Needs the outgoing lists, which it reads in the order's sequence and
  // writes the links out one after another; the links in are made from those.
  void link(std::span<const std::int32_t> order, std::span<const std::int32_t> place);
  std::span<const Link> linksIn(std::int32_t activity) const { return linksOf(in, activity); }
  std::span<const Link> linksOut(std::int32_t activity) const { return linksOf(out, activity); }

  std::int32_t activities() const { return activityCount; }
  std::int32_t size() const { return relationshipCount; }

 private:
  struct Links {
    std::vector<std::int32_t> offsets;  // activityCount + 1
    std::vector<Link> links;
  };
  static std::span<const Link> linksOf(const Links& links, std::int32_t activity) {
    const auto a = static_cast<std::size_t>(activity);
    return {links.links.data() + links.offsets[a], links.links.data() + links.offsets[a + 1]};
  }
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (const RunRelationship& r : relationships_) visit(r);
    for (const RunRelationship& r : later) visit(r);
  }
  // Offsets of the lists by predecessor (counting sort).
  void offsetsByPredecessor(std::vector<std::int32_t>& offsets) const;
  // Turns counts (counts[a + 1] of activity a) into offsets, in place.
  static void offsetsFrom(std::vector<std::int32_t>& counts);

  std::int32_t activityCount;
  std::int32_t relationshipCount = 0;
  std::vector<RunRelationship> relationships_;
  std::vector<RunRelationship> later;
  bool reserved = false;
  // Whether each relationship was added after those of lower-numbered
  // predecessors, as a walk of the activities adds them: the lists out of
  // each activity then stand in the order added, with nothing to sort.
  bool inPredecessorOrder = true;
  std::int32_t lastPredecessor = 0;
  std::vector<std::int32_t> outgoingOffsets;
  std::vector<std::int32_t> outgoingSuccessors;
  // The type and lag of each place of the outgoing lists: linking reads
  // these, 8 bytes of a relationship's 20, in the order's sequence.
  std::vector<LinkTerms> outgoingTerms;
  // The relationship at each place of the outgoing lists; empty when each
  // relationship's place is its number (added in predecessor order).
  std::vector<std::int32_t> outgoingNumbers;
  std::int32_t numberAt(std::int32_t k) const {
    return outgoingNumbers.empty() ? k : outgoingNumbers[static_cast<std::size_t>(k)];
  }
  // Frees the outgoing lists.
  void dropOutgoing();
  // Builds the outgoing lists of relationships added in predecessor order,
  // moving each successor end to renumber(successor) first.
  template <typename Renumber>
  void indexInPredecessorOrder(Renumber&& renumber);
  Links in;
  Links out;
};

struct Order {
  // Every activity once; each relationship's predecessor before its successor,
  // except for the relationships inside a loop.
  std::vector<std::int32_t> activities;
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
