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
  // activity at each place.
  std::vector<std::int32_t> ordered;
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
