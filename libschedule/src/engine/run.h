#pragma once
// One schedule run on packed data: the activities, the relationships, the
// order, and the passes that compute early dates, hammocks, late data and the
// as-late-as-possible moves.
//
// The schedule fills a Run (activities in store order, its relationships
// grouped by predecessor in store order, then the retained-logic
// replacements), the passes work on it, and the schedule writes the results
// back:
//
//   Run run(context, activityCount);
//   ... fill run.activities and run.network, then run.prepare() ...
//   forwardPass(run, progress);
//   if (run.order.loops.empty()) { placeHammocks(run); backwardPass(run, progress); asLateAsPossiblePass(run); }
//
// Each relationship is evaluated once forward and once backward; the order is
// computed once, in O(activities + relationships).

#include "engine/network.h"
#include "engine/runactivity.h"
#include "engine/uninitialisedallocator.h"
#include "progress.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace schedule::engine {

// Reports a pass's evaluations to the observer as steps done of the expected
// total, at most once per hundredth of that total and once at the end: the
// pass itself counts without a call per activity.
class Progress {
 public:
  Progress(const base::Progress& observer, std::int32_t expectedCount, std::string stepName,
           std::int32_t countOffset = 0);
  void add(std::int32_t evaluations) {
    count += evaluations;
    if (count >= nextReport) report();
  }
  // The last report of the pass, when the last evaluations have not been reported yet.
  void finish() {
    if (count != reported) report();
  }
  std::int32_t evaluations() const { return count; }

 private:
  void report();

  const base::Progress& observer;
  std::int32_t expected;
  std::string step;
  std::int32_t offset;
  std::int32_t stride;
  std::int32_t count = 0;
  std::int32_t reported = 0;
  std::int32_t nextReport;
};

// A set of an order's positions, one bit each, that a pass takes from the
// front or the back while its visits add positions further on.
class PositionSet {
 public:
  // Empties the set for positions below `size`.
  void reset(std::int32_t size) { words.assign((static_cast<std::size_t>(size) + 63) / 64, 0); }
  void insert(std::int32_t position) { words[wordOf(position)] |= bitOf(position); }
  void erase(std::int32_t position) { words[wordOf(position)] &= ~bitOf(position); }
  bool contains(std::int32_t position) const { return (words[wordOf(position)] & bitOf(position)) != 0; }
  // Adds every position of `other` (of the same size).
  void insertAll(const PositionSet& other) {
    for (std::size_t w = 0; w < words.size(); ++w) words[w] |= other.words[w];
  }
  // Visits each position in ascending order, taking it out first; positions
  // added behind the one visited are visited in their turn. `passing` hears
  // of every position reached that is a multiple of `every`, in the set or not.
  template <typename Visit, typename Pass>
  void drainAscending(Visit&& visit, Pass&& passing, std::int32_t every) {
    const auto step = static_cast<std::size_t>(std::max(every, 1));
    for (std::size_t w = 0; w < words.size(); ++w) {
      for (std::size_t q = (w * 64 + step - 1) / step * step; q < w * 64 + 64; q += step)
        passing(static_cast<std::int32_t>(q));
      while (words[w] != 0) {
        const auto bit = static_cast<std::int32_t>(__builtin_ctzll(words[w]));
        words[w] &= words[w] - 1;
        visit(static_cast<std::int32_t>(w * 64) + bit);
      }
    }
  }
  // The same in descending order, for positions added before the one
  // visited.
  template <typename Visit, typename Pass>
  void drainDescending(Visit&& visit, Pass&& passing, std::int32_t every) {
    const auto step = static_cast<std::size_t>(std::max(every, 1));
    for (std::size_t w = words.size(); w-- > 0;) {
      for (std::size_t q = (w * 64 + 63) / step * step + step; q > w * 64 && q - step >= w * 64;) {
        q -= step;
        passing(static_cast<std::int32_t>(q));
      }
      while (words[w] != 0) {
        const auto bit = 63 - static_cast<std::int32_t>(__builtin_clzll(words[w]));
        words[w] &= ~(std::uint64_t{1} << bit);
        visit(static_cast<std::int32_t>(w * 64) + bit);
      }
    }
  }
  // Visits each position in ascending order, leaving the set as it is.
  template <typename Visit>
  void forEach(Visit&& visit) const {
    for (std::size_t w = 0; w < words.size(); ++w)
      for (std::uint64_t bits = words[w]; bits != 0; bits &= bits - 1)
        visit(static_cast<std::int32_t>(w * 64) + static_cast<std::int32_t>(__builtin_ctzll(bits)));
  }
  std::size_t size() const { return words.size() * 64; }

 private:
  static std::size_t wordOf(std::int32_t position) { return static_cast<std::size_t>(position) / 64; }
  static std::uint64_t bitOf(std::int32_t position) { return std::uint64_t{1} << (position % 64); }
  std::vector<std::uint64_t> words;
};

struct Run {
  Run(RunContext runContext, std::int32_t activityCount) : context(std::move(runContext)), network(activityCount) {
    activities.reserve(static_cast<std::size_t>(activityCount));
  }

  // Empties the run for a new one, keeping the room of the packed activities
  // (the largest array, which a large schedule would otherwise allocate and
  // touch for the first time on every run).
  void restart(RunContext runContext, std::int32_t activityCount);

  // Orders the activities once the network is complete, and moves them (and
  // the relationships' ends) to the order the passes visit them in, so that
  // each pass reads them front to back.
  void prepare();
  // prepare() in two halves, for a run that loads its activities straight
  // into their places between them rather than moving them there after:
  // the order (position) first, then the links in the order's numbers.
  void orderNetwork();
  void linkNetwork();
  RunActivity& atStore(std::int32_t storeIndex) {
    return activities[static_cast<std::size_t>(position[static_cast<std::size_t>(storeIndex)])];
  }
  const RunActivity& atStore(std::int32_t storeIndex) const {
    return activities[static_cast<std::size_t>(position[static_cast<std::size_t>(storeIndex)])];
  }

  RunContext context;
  // Packed in store order; after prepare(), in the order of the passes. A
  // resize leaves the new ones unwritten: the load writes every one.
  std::vector<RunActivity, UninitialisedAllocator<RunActivity>> activities;
  // After prepare(): where the schedule's activity of each store index went.
  std::vector<std::int32_t> position;
  // Between orderNetwork() and linkNetwork(): the store index of the
  // activity at each place, and the relationships into it.
  std::vector<std::int32_t> ordered;
  std::vector<std::int32_t> predecessorCounts;
  Network network;
  // Relationships [0, storedRelationships) are the schedule's own; the rest
  // are retained-logic replacements.
  std::int32_t storedRelationships = 0;
  // The loops, by store index; their members' relationships with each other
  // are never evaluated.
  std::vector<std::vector<std::int32_t>> loops;
  // By position: the loop each activity is part of, or -1; empty without loops.
  std::vector<std::int32_t> loopOf;
  // The hammocks in store order (positions after prepare()), and the working
  // time each spans once placed, in the schedule's unit (its new original
  // duration).
  std::vector<std::int32_t> hammocks;
  std::vector<BaseSpan> hammockDurations;
  // Whether the forward pass starts each activity afresh as it reaches it
  // (early start at the start of the run, nothing reached): a run that kept
  // the last run's results then tells which of them changed.
  bool startsActivitiesAfresh = false;

  // A run on a loop-free network whose activities all hold the last run's
  // results, but for the values reloaded since (each noted by revisit()),
  // needs to visit only what those values reach: forward, the reloaded
  // activities and whatever follows an activity whose early dates changed;
  // backward, the same against the flow, unless the project finish moved.
  // The passes then answer the last run's evaluations, which depend on the
  // network alone.
  bool revisitsOnly = false;
  PositionSet revisitEarly;
  PositionSet revisitLate;
  // Empties both sets for a new run.
  void startRevisits();
  // Notes that the activity at position `at` was reloaded.
  void revisit(std::int32_t at);
  // The not complete as-late-as-possible activities but hammocks, by
  // position, once a pass over every activity listed them: their early dates
  // moved after the forward pass, so a run that revisits starts them afresh.
  PositionSet lateCandidates;
  bool lateCandidatesListed = false;
  // What the last whole passes evaluated, and the project finish the late
  // data was last measured against.
  std::int32_t forwardEvaluations = 0;
  std::int32_t backwardEvaluations = 0;
  Ticks lateDataFinish = notADateTimeTicks;

  // Whether the forward pass evaluates a relationship between the activities
  // at these positions: its predecessor was reached and it is not inside a loop.
  bool evaluated(std::int32_t predecessor, std::int32_t successor) const {
    return activities[static_cast<std::size_t>(predecessor)].forwardHits > 0 && !insideLoop(predecessor, successor);
  }
  bool insideLoop(std::int32_t predecessor, std::int32_t successor) const {
    if (loopOf.empty()) return false;
    const std::int32_t loop = loopOf[static_cast<std::size_t>(predecessor)];
    return loop >= 0 && loop == loopOf[static_cast<std::size_t>(successor)];
  }
};

// Early dates of every activity the network reaches from the activities
// without predecessors; relationships inside a loop are not evaluated.
// Every pass marks the activities whose results it changed (`changed`).
// Returns the number of relationships evaluated.
std::int32_t forwardPass(Run& run, Progress& progress);
// Places every hammock over the activities it spans (after the forward pass).
void placeHammocks(Run& run);
// One relationship into a hammock, with its predecessor as it stands.
struct HammockLink {
  const RunActivity* predecessor;
  std::int32_t type;
  BaseSpan lag;
};
// Places one hammock from the start-side relationships into it (the earliest
// start they ask) and the finish-side ones (the latest finish), or the next
// working start of the run when nothing asks; progress keeps its actual dates.
// Answers the working time it spans, in the schedule's unit.
BaseSpan placeHammock(RunActivity& hammock, const std::vector<HammockLink>& links, const RunContext& context);
// Late dates and floats of every activity but hammocks (a loop-free run).
// Returns the number of relationships evaluated.
std::int32_t backwardPass(Run& run, Progress* progress);
// Moves the not complete As late as possible activities later by their free
// float, but never past their late dates (by the smaller of the free float and
// the total float, or not at all when that is negative), round by round, the
// late data computed again after each round.
void asLateAsPossiblePass(Run& run);

// The earliest start and latest finish of a set of activities, unset dates
// ordering as in the order of instants (an unset date is no one's earliest).
struct Extremes {
  Ticks earliest = notADateTimeTicks;
  Ticks latest = notADateTimeTicks;
  void include(Ticks start, Ticks finish) {
    if (earliest == notADateTimeTicks || start < earliest) earliest = start;
    if (latest == notADateTimeTicks || latest < finish) latest = finish;
  }
};
// Of the early dates of every activity but hammocks.
Extremes earlyExtremes(const Run& run);

}  // namespace schedule::engine
