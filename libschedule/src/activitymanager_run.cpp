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

namespace {

// The run's number of each activity's calendar, from the calendar column by
// pool slot: activities of one calendar come in stretches, so the last answer
// mostly stands.
class RunCalendars {
 public:
  RunCalendars(RunContext& runContext, Calendar* defaultCalendar, const std::vector<Calendar*>& calendarOfSlot)
      : context(runContext), fallback(defaultCalendar), column(calendarOfSlot) {}
  std::int32_t of(std::size_t slot) {
    Calendar* calendar = slot < column.size() && column[slot] != nullptr ? column[slot] : fallback;
    if (calendar != last || index < 0) {
      last = calendar;
      index = calendar == nullptr ? -1 : context.addCalendar(calendar);
    }
    return index;
  }

 private:
  RunContext& context;
  Calendar* fallback;
  const std::vector<Calendar*>& column;
  Calendar* last = nullptr;
  std::int32_t index = -1;
};

// How far ahead of a walk in store order its scattered reads and writes of the
// packed activities are asked for.
constexpr std::size_t packedLookAhead = 8;

// Whether some relationship of known type runs from an unfinished activity
// into a finished one: only then does retained logic replace any.
bool hasOutOfSequenceProgress(const Run& run) {
  for (std::int32_t p = 0; p < run.network.activities(); ++p) {
    if (run.activities[static_cast<std::size_t>(p)].finished) continue;
    for (const engine::Link& out : run.network.linksOut(p))
      if (Relationship::isKnownType(out.type) && run.activities[static_cast<std::size_t>(out.activity)].finished)
        return true;
  }
  return false;
}

}  // namespace

void ActivityManager::packRun(Run& run, RunStart start) {
  RunCalendars calendarIndex(run.context, defaultCalendar.get(), calendarOfSlot);
  // The run's number of every pool slot: a relationship's other end is then
  // numbered from its address, without reading that activity.
  std::vector<std::int32_t> indexOfSlot(activityPool.slotCount(), -1);
  ActivityPool::SlotFinder inOrder(activityPool);
  std::int32_t index = 0;
  std::size_t relationships = 0;
  for (Activity* activity : activities.get<ByOrder>()) {
    activity->runIndex = index;
    const std::size_t slot = inOrder.slotOf(activity);
    indexOfSlot[slot] = index;
    const std::int32_t calendar = calendarIndex.of(slot);
    run.activities.push_back(start == RunStart::Reset ? engine::loadActivity(*activity, calendar, run.context)
                                                      : engine::loadActivityAsIs(*activity, calendar, run.context));
    if (activity->getType() == Activity::Hammock) run.hammocks.push_back(index);
    relationships += activity->successors.size();
    ++index;
  }
  ActivityPool::SlotFinder ends(activityPool);
  const auto indexOf = [&](const Activity* activity) { return indexOfSlot[ends.slotOf(activity)]; };
  run.network.reserve(relationships);
  index = 0;
  for (const Activity* activity : activities.get<ByOrder>()) {
    for (const Relationship& r : activity->successors)
      run.network.add({index, indexOf(r.getSuccessor()), r.getType(), r.getLag()});
    ++index;
  }
  run.storedRelationships = run.network.size();
}

bool ActivityManager::reloadKeptRun(Run& run, RunContext context) {
  if (keptRunRevision != networkRevision || run.position.size() != activities.size()) return false;
  run.context = std::move(context);
  RunCalendars calendarIndex(run.context, defaultCalendar.get(), calendarOfSlot);
  ActivityPool::SlotFinder inOrder(activityPool);
  const std::vector<std::int32_t>& position = run.position;
  std::size_t index = 0;
  std::size_t relationships = 0;
  bool sameHammocks = true;
  for (const Activity* activity : activities.get<ByOrder>()) {
    if (index + packedLookAhead < position.size())
      __builtin_prefetch(&run.activities[static_cast<std::size_t>(position[index + packedLookAhead])], 1);
    RunActivity& packed = run.activities[static_cast<std::size_t>(position[index++])];
    const bool wasHammock = packed.isHammock();
    packed = engine::loadActivity(*activity, calendarIndex.of(inOrder.slotOf(activity)), run.context);
    sameHammocks = sameHammocks && packed.isHammock() == wasHammock;
    relationships += activity->successors.size();
  }
  // The revision covers the edits made through this manager; the counts catch
  // an activity or list changed behind its back.
  if (!sameHammocks || relationships != static_cast<std::size_t>(run.storedRelationships)) return false;
  return !(run.context.statusOnCurrent && run.context.retainedLogic && hasOutOfSequenceProgress(run));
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
  const std::size_t count = run.position.size();
  for (Activity* activity : activities.get<ByOrder>()) {
    if (static_cast<std::size_t>(index) + packedLookAhead < count)
      __builtin_prefetch(&run.atStore(index + static_cast<std::int32_t>(packedLookAhead)));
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
