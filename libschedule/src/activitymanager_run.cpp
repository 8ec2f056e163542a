// Packing the schedule into a run of the engine and writing the run's results
// back: one pass over the activities each way.

#include "activitymanager.h"
#include "calendar.h"
#include "engine/run.h"

#include <glog/logging.h>

#include <optional>

namespace schedule {

using engine::Run;
using engine::RunActivity;
using engine::RunContext;

RunContext ActivityManager::runContext(const Instant& dataDate, const ScheduleOptions& options) const {
  return RunContext(options, dataDate, projectStart, baseUnit);
}

std::vector<const Activity*> ActivityManager::activitiesWithoutCalendar() const {
  std::vector<const Activity*> without;
  if (defaultCalendar) return without;
  for (const Activity* activity : activities.get<ByOrder>())
    if (!getCalendar(activity)) without.push_back(activity);
  return without;
}

std::optional<Run> ActivityManager::runAsItStands(const Instant& dataDate, const ScheduleOptions& options,
                                                  const char* task, bool loopFree) {
  if (const auto without = activitiesWithoutCalendar(); !without.empty()) {
    for (const Activity* activity : without)
      LOG(ERROR) << "Cannot " << task << ": activity " << activity->getId() << " has no calendar";
    return std::nullopt;
  }
  std::optional<Run> run(std::in_place, runContext(dataDate, options), static_cast<std::int32_t>(activities.size()));
  packRun(*run, RunStart::AsItStands);
  completeRun(*run);
  if (loopFree && !run->loops.empty()) {
    LOG(ERROR) << "Cannot " << task << ": the network has a loop";
    return std::nullopt;
  }
  run->context.projectFinish = toTicks(latestEarlyFinish);
  return run;
}

std::int32_t ActivityManager::expectedEvaluations(const Run& run) const {
  return forwardCount + backwardCount > 0 ? forwardCount + backwardCount : 2 * run.network.size();
}

void ActivityManager::packRun(Run& run, RunStart start) {
  // Most activities follow the default calendar; the few assigned another one
  // are found from the assignments rather than by a look-up per activity.
  const std::int32_t defaultIndex = defaultCalendar ? run.context.addCalendar(defaultCalendar.get()) : -1;
  // The run's number of every pool slot: a relationship's other end is then
  // numbered from its address, without reading that activity.
  std::vector<std::int32_t> indexOfSlot(activityPool.slotCount(), -1);
  ActivityPool::SlotFinder inOrder(activityPool);
  std::int32_t index = 0;
  std::size_t relationships = 0;
  for (Activity* activity : activities.get<ByOrder>()) {
    activity->runIndex = index;
    indexOfSlot[inOrder.slotOf(activity)] = index;
    run.activities.push_back(start == RunStart::Reset ? engine::loadActivity(*activity, defaultIndex, run.context)
                                                      : engine::loadActivityAsIs(*activity, defaultIndex, run.context));
    if (activity->getType() == Activity::Hammock) run.hammocks.push_back(index);
    relationships += activity->successors.size();
    ++index;
  }
  ActivityPool::SlotFinder ends(activityPool);
  const auto indexOf = [&](const Activity* activity) { return indexOfSlot[ends.slotOf(activity)]; };
  for (const auto& [activity, assignment] : calendarAssignments)
    run.activities[static_cast<std::size_t>(indexOf(activity))].calendar =
        run.context.addCalendar(assignment.calendar.get());

  run.network.reserve(relationships);
  index = 0;
  for (const Activity* activity : activities.get<ByOrder>()) {
    for (const Relationship& r : activity->successors)
      run.network.add({index, indexOf(r.getSuccessor()), r.getType(), r.getLag()});
    ++index;
  }
  run.storedRelationships = run.network.size();
}

void ActivityManager::completeRun(Run& run) {
  for (const Relationship& r : retainedLogicRelationships)
    run.network.add({r.getPredecessor()->runIndex, r.getSuccessor()->runIndex, r.getType(), r.getLag()});
  run.prepare();
}

void ActivityManager::publishRun(const Run& run, unsigned published) {
  // A relationship is evaluated once when its predecessor was reached, unless
  // it lies inside a loop; only then does the other end's place matter.
  const auto visitsOf = [&run](std::int32_t predecessor, const Activity* successor) {
    if (run.loops.empty()) return run.activities[static_cast<std::size_t>(predecessor)].forwardHits > 0 ? 1 : 0;
    return run.evaluated(predecessor, run.position[static_cast<std::size_t>(successor->runIndex)]) ? 1 : 0;
  };
  const auto& context = run.context;
  std::int32_t index = 0;
  std::size_t hammock = 0;
  engine::Extremes late;
  for (Activity* activity : activities.get<ByOrder>()) {
    const RunActivity& packed = run.atStore(index++);
    if (published & EarlyDates) engine::storeEarlyDates(*activity, packed);
    if (published & VisitCounts) {
      const std::int32_t from = run.position[static_cast<std::size_t>(index - 1)];
      for (Relationship& r : activity->successors) r.setVisitCount(visitsOf(from, r.getSuccessor()));
      for (Relationship& r : activity->predecessors) r.setVisitCount(0);
    }
    if ((published & HammockDurations) && packed.isHammock())
      activity->setOriginalDuration(run.hammockDurations[hammock++]);
    if (published & LateData) {
      if (packed.isHammock()) {
        // Hammocks take no late data of their own; the run only reset them.
        activity->setBackwardHits(packed.backwardHits);
        activity->setPathFloatInvalid(packed.pathFloatInvalid);
      } else {
        engine::storeLateData(*activity, packed, context);
        late.include(toTicks(activity->getLateStart()), packed.lateFinish);
      }
    }
    if (published & CurrentDates) {
      activity->setCurrentStart(toInstant(packed.earlyStart));
      activity->setCurrentFinish(toInstant(packed.earlyFinish));
      Calendar& calendar = context.calendar(packed.calendar);
      RunActivity finished = packed;
      finished.setAtCompletion(calendar.getWorkingSpan(packed.earlyStart, packed.earlyFinish, packed.unit()));
      // A hammock's new original duration may have carried its remaining one along.
      if (packed.isHammock()) finished.setRemaining(activity->getRemainingDuration());
      activity->setDurationAtCompletion(finished.atCompletion());
      activity->setActualDuration(engine::doneWork(finished, calendar, context));
    }
  }
  if (published & LateData) {
    earliestLateStart = toInstant(late.earliest);
    latestLateFinish = toInstant(late.latest);
  }
  if (published & CurrentDates) rebuildDateIndexes();

  // Replacements were evaluated like stored relationships; every copy of one
  // carries its count.
  if (!(published & VisitCounts)) return;
  for (auto& [replaced, standIns] : replacements) {
    for (Relationship& standIn : standIns) {
      const auto from = run.position[static_cast<std::size_t>(standIn.getPredecessor()->runIndex)];
      standIn.setVisitCount(visitsOf(from, standIn.getSuccessor()));
    }
  }
}

void ActivityManager::takeLateExtremesAsTheyStand() {
  engine::Extremes late;
  for (const Activity* activity : activities.get<ByOrder>())
    if (activity->getType() != Activity::Hammock)
      late.include(toTicks(activity->getLateStart()), toTicks(activity->getLateFinish()));
  earliestLateStart = toInstant(late.earliest);
  latestLateFinish = toInstant(late.latest);
}

}  // namespace schedule
