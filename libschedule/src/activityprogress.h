#pragma once
// What progressing an activity changes in it, and what a schedule run writes
// in it afterwards: its dates, durations, floats, pass counters and billed
// cost. A copy of these gives an activity back its state before an update
// for a third of a whole copy's bytes, with no heap of its own (no texts, no
// relationship lists), so a history holding thousands of them stays small.
//
//   std::vector<ActivityProgress> kept = schedule.copyProgress(picked);
//   ... the schedule is progressed, perhaps rescheduled ...
//   schedule.setProgress(kept);

#include "currency.h"
#include "timebase.h"
#include "uuid.h"

#include <cstddef>
#include <cstdint>

namespace schedule {

class Activity;

struct ActivityProgress {
  // The values of `activity`, which lies in pool slot `slot`.
  static ActivityProgress of(const Activity& activity, std::size_t slot);
  // Puts the values into `activity` as they were copied, without the
  // consequences the setters have for one another.
  void writeTo(Activity& activity) const;

  Uuid uuid;
  // Where the activity lay when copied: found there again unless it has
  // since moved, which only a delete and a re-add bring about.
  std::size_t slot = 0;
  Period currentPeriod;
  Period actualPeriod;
  Period earlyPeriod;
  Period latePeriod;
  Period scratchPeriod;
  BaseSpan originalDuration;
  BaseSpan actualDuration;
  BaseSpan durationAtCompletion;
  BaseSpan remainingDuration;
  BaseSpan freeFloat;
  BaseSpan totalFloat;
  BaseSpan pathFloat;
  currency_t billed;
  std::int32_t forwardHits = 0;
  std::int32_t backwardHits = 0;
  std::int32_t topologicalIndex = 0;
  bool pathFloatInvalid = false;
};

}  // namespace schedule
