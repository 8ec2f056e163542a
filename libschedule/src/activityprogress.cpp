/*
 * Copies an activity's dates, durations, floats, cost and counters into a plain value, and later
 * assigns them back. The uuid and slot are recorded but not written back, because they only serve
 * to find the activity again. The caller must therefore have matched the right activity before
 * calling writeTo, which does no check of its own.
 */
#include "activityprogress.h"

#include "activity.h"

namespace schedule {

ActivityProgress ActivityProgress::of(const Activity& activity, std::size_t slot) {
  // Designated initialisers must follow the order in which the struct declares its members. One
  // left out here compiles and takes its default, so a new field has to be added both here and in
  // writeTo.
  return ActivityProgress{.uuid = activity.uuid,
                          .slot = slot,
                          .currentPeriod = activity.currentPeriod,
                          .actualPeriod = activity.actualPeriod,
                          .earlyPeriod = activity.earlyPeriod,
                          .latePeriod = activity.latePeriod,
                          .scratchPeriod = activity.scratchPeriod,
                          .originalDuration = activity.originalDuration,
                          .actualDuration = activity.actualDuration,
                          .durationAtCompletion = activity.durationAtCompletion,
                          .remainingDuration = activity.remainingDuration,
                          .freeFloat = activity.freeFloat,
                          .totalFloat = activity.totalFloat,
                          .pathFloat = activity.pathFloat,
                          .billed = activity.billed,
                          .forwardHits = activity.forwardHits,
                          .backwardHits = activity.backwardHits,
                          .topologicalIndex = activity.topologicalIndex,
                          .pathFloatInvalid = activity.pathFloatInvalid};
}

void ActivityProgress::writeTo(Activity& activity) const {
  activity.currentPeriod = currentPeriod;
  activity.actualPeriod = actualPeriod;
  activity.earlyPeriod = earlyPeriod;
  activity.latePeriod = latePeriod;
  activity.scratchPeriod = scratchPeriod;
  activity.originalDuration = originalDuration;
  activity.actualDuration = actualDuration;
  activity.durationAtCompletion = durationAtCompletion;
  activity.remainingDuration = remainingDuration;
  activity.freeFloat = freeFloat;
  activity.totalFloat = totalFloat;
  activity.pathFloat = pathFloat;
  activity.billed = billed;
  activity.forwardHits = forwardHits;
  activity.backwardHits = backwardHits;
  activity.topologicalIndex = topologicalIndex;
  // Goes back together with pathFloat, so that the pair reads as it did when copied.
  activity.pathFloatInvalid = pathFloatInvalid;
}

}  // namespace schedule
