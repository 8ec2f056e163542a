#pragma once
// The relationships of one run as index pairs, and the order the passes visit
// activities in.
//
// Activities are numbered densely (the schedule's store order); relationships
// are kept once, with their incoming and outgoing lists as compressed rows of
// relationship numbers:
//
//   Network network(activityCount);
//   network.add({predecessor, successor, Relationship::FS, lag});   // grouped by predecessor
//   network.index();
//   for (std::int32_t r : network.incoming(successor)) ...
//   const Order order = orderActivities(network);
//
// The order is topological (Kahn's algorithm, O(activities + relationships),
// no recursion); the relationships inside a loop are left out of it and
// reported, so every activity gets a place.

#include "timebase.h"

#include <cstdint>
#include <span>
#include <vector>

namespace schedule::engine {

struct RunRelationship {
  std::int32_t predecessor;
  std::int32_t successor;
  std::int32_t type;
  BaseSpan lag;
};

class Network {
 public:
  explicit Network(std::int32_t activityCount) : activityCount(activityCount) {}

  void reserve(std::size_t relationships) { relationships_.reserve(relationships); }
  std::int32_t add(const RunRelationship& r) {
    relationships_.push_back(r);
    return static_cast<std::int32_t>(relationships_.size() - 1);
  }
  // Builds the incoming and outgoing lists; call once every relationship is in.
  void index();
  // Moves every relationship's ends to the activities' new numbers (activity
  // a becomes number[a]) and builds the lists again.
  void renumber(const std::vector<std::int32_t>& number);

  std::int32_t activities() const { return activityCount; }
  std::int32_t size() const { return static_cast<std::int32_t>(relationships_.size()); }
  const RunRelationship& operator[](std::int32_t r) const { return relationships_[static_cast<std::size_t>(r)]; }
  // Relationship numbers, each list in the order the relationships were added.
  std::span<const std::int32_t> incoming(std::int32_t activity) const { return rows(incomingRows, activity); }
  std::span<const std::int32_t> outgoing(std::int32_t activity) const { return rows(outgoingRows, activity); }

 private:
  struct Rows {
    std::vector<std::int32_t> offsets;  // activityCount + 1
    std::vector<std::int32_t> entries;
  };
  static std::span<const std::int32_t> rows(const Rows& rows, std::int32_t activity) {
    const auto a = static_cast<std::size_t>(activity);
    return {rows.entries.data() + rows.offsets[a], rows.entries.data() + rows.offsets[a + 1]};
  }
  void fill(Rows& rows, bool bySuccessor);

  std::int32_t activityCount;
  std::vector<RunRelationship> relationships_;
  Rows incomingRows;
  Rows outgoingRows;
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

  bool insideLoop(const RunRelationship& r) const {
    if (loopOf.empty()) return false;
    const std::int32_t loop = loopOf[static_cast<std::size_t>(r.predecessor)];
    return loop >= 0 && loop == loopOf[static_cast<std::size_t>(r.successor)];
  }
};

Order orderActivities(const Network& network);

}  // namespace schedule::engine
