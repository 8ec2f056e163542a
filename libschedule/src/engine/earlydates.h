#pragma once
// The rules of the forward pass: what a relationship asks of its successor's
// early dates, and the early dates an activity takes from everything asked
// of it.
//
// Every relationship into an activity is evaluated once, with its
// predecessor's final dates; the answer does not depend on the order the asks
// arrive in:
//
//   EarlyAsks asks;
//   for (each relationship r into s) asks.add(ask(context, p, s, r.type, r.lag));
//   if (s has no predecessors) asks.add(seedAsk(context));
//   placeEarlyDates(s, asks, context);
//
// A must-start-on or must-finish-on date replaces what every relationship
// asks; actual dates, the data date, the project start and the retained-logic
// floor still apply after it.

#include "engine/runactivity.h"

#include <cstdint>

namespace schedule::engine {

// One relationship's ask: the start it asks of the successor (a finish-side
// ask already converted to a start by the successor's duration), the finish it
// names (finish-side asks only) and, under retained logic, the remaining
// start of a started start-to-start predecessor, which no constraint lifts.
struct EarlyAsk {
  Ticks start = minusInfinityTicks;
  Ticks finish = minusInfinityTicks;
  Ticks remainingFloor = minusInfinityTicks;
  bool finishSide = false;
};

// What the relationship of `type` and `lag` from `predecessor` asks of
// `successor`; an unknown type asks nothing.
EarlyAsk ask(const RunContext& context, const RunActivity& predecessor, const RunActivity& successor, std::int32_t type,
             const BaseSpan& lag);
// What an activity without predecessors is asked: the project start.
EarlyAsk seedAsk(const RunContext& context);

// Everything asked of one activity, folded as it arrives. The constraint is
// applied when the dates are placed: it acts on every ask alike.
struct EarlyAsks {
  Ticks latestStart = minusInfinityTicks;            // the start every ask asks for
  Ticks latestFinishSideStart = minusInfinityTicks;  // the same over finish-side asks
  Ticks latestStartSideStart = minusInfinityTicks;   // the same over start-side asks
  Ticks latestFinish = minusInfinityTicks;           // the finishes finish-side asks name
  Ticks latestRemainingFloor = minusInfinityTicks;
  std::int32_t count = 0;
  std::int32_t finishSideCount = 0;

  void add(const EarlyAsk& ask);
};

// The early dates of an activity from all its asks (a run's single visit).
void placeEarlyDates(RunActivity& activity, const EarlyAsks& asks, const RunContext& context);

// One more ask on top of early dates already placed: the dates only move
// later. True when they changed.
bool raiseEarlyDates(RunActivity& activity, const EarlyAsk& ask, const RunContext& context);

}  // namespace schedule::engine
