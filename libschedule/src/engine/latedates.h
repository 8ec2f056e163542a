#pragma once
// The rules of the backward pass: what each relationship out of an activity
// allows it (its candidates for total, free and path float), and the late
// data an activity takes from all of them.
//
// Every relationship out of an activity is evaluated once, with its
// successor's final late data; an activity nothing follows is measured
// against the end of the schedule instead:
//
//   LateCandidates candidates;
//   for (each relationship r out of p) candidates.add(candidate(context, p, s, r.type, r.lag));
//   if (candidates.count == 0) candidates.add(endCandidate(context, p));
//   placeLateData(p, candidates, context);
//
// Total float is the smallest candidate; free float the smallest gap, never
// negative, and not held within the total float: a late constraint that takes
// the total float to 0 or below leaves the room before the successors as it
// is, as P6 and Microsoft Project store it. Path float prefers the routes to
// the end that pass no negative float.

#include "engine/runactivity.h"

#include <cstdint>
#include <limits>

namespace schedule::engine {

struct LateCandidate {
  std::int32_t total;
  std::int32_t free;
  std::int32_t path;
  bool pathValid;
};

// What the end of the schedule allows an activity: the working time from its
// early finish to the project finish, its total float also cut by its late
// constraint.
LateCandidate endCandidate(const RunContext& context, const RunActivity& activity);
// What the relationship of `type` and `lag` to `successor` allows
// `predecessor`. A relationship of unknown type, or one whose successor's side
// has closed under status on current, holds nothing back: the end candidate.
LateCandidate candidate(const RunContext& context, const RunActivity& predecessor, const RunActivity& successor,
                        std::int32_t type, const BaseSpan& lag);

// Candidates folded as they arrive.
struct LateCandidates {
  std::int32_t total = std::numeric_limits<std::int32_t>::max();
  std::int32_t free = std::numeric_limits<std::int32_t>::max();
  std::int32_t validPath = std::numeric_limits<std::int32_t>::max();
  std::int32_t anyPath = std::numeric_limits<std::int32_t>::max();
  bool anyValidPath = false;
  std::int32_t count = 0;

  void add(const LateCandidate& c);
  // The candidates an activity's late data already stands for, so that one
  // more can be folded in.
  static LateCandidates of(const RunActivity& activity);
};

// Late dates, floats and the path-float flag from the candidates (at least one).
void placeLateData(RunActivity& activity, const LateCandidates& candidates, const RunContext& context);

}  // namespace schedule::engine
