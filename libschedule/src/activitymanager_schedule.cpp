// The scheduling driver: reset, retained logic, the order of the network with
// its loops, the forward pass, hammocks, then the backward,
// as-late-as-possible and finishing passes. The passes run on a packed copy
// of the schedule (engine/run.h); the results are written back once.

#include "activitychangelog.h"
#include "activitymanager.h"
#include "calendar.h"
#include "engine/run.h"
#include "scheduling.h"
#include "schedulingstops.h"
#include "schedulingsupport.h"

#include "stopwatch.h"

#include <glog/logging.h>

#include <algorithm>
#include <memory>
#include <sstream>

namespace schedule {

using engine::Run;
using engine::RunActivity;

namespace {

// Runs one step and logs how long it took.
template <typename Step>
void timed(const char* name, Step&& step) {
  const base::Stopwatch mark;
  step();
  LOG(INFO) << "Time to schedule (" << name << "): " << mark.exactMilliseconds() << "ms";
}

const std::string earlyDatesStep = "Scheduling (Early Dates)";
const std::string lateDatesStep = "Scheduling (Late Dates)";

}  // namespace

bool ActivityManager::schedule(const Instant& dataDate, const ScheduleOptions& options,
                               const ProgressCallback& progress) {
  if (!progress) return schedule(dataDate, options, base::silentProgress());
  return schedule(dataDate, options, static_cast<const base::Progress&>(progress));
}

bool ActivityManager::schedule(const Instant& dataDate, const ScheduleOptions& options,
                               const base::Progress& progress) {
  // Set again once this run has written back every result.
  const bool lastRunPublished = keptRunPublished;
  keptRunPublished = false;
  if (options.useGraphScheduler) return scheduleByGraphChecked(*this, options, dataDate);
  if (const auto without = activitiesWithoutCalendar(); !without.empty()) {
    LOG(ERROR) << "Cannot schedule: activity " << without.front()->getId()
               << " has no calendar and the schedule has no default calendar";
    return false;
  }
  const base::Stopwatch start;
  const bool ran = runUntilSchedulingStops([&] {
    if (!keptRun) keptRun = std::make_unique<Run>(runContext(dataDate, options), 0);
    Run& run = *keptRun;
    KeptRunReload reload = KeptRunReload::Refused;
    bool reused = false;
    bool replacing = false;
    timed("reset data", [&] {
      earliestEarlyStart = latestEarlyFinish = earliestLateStart = latestLateFinish = Instant();
      retainedLogicRelationships.clear();
      retainedLogicIndex.clear();
      retainedLogicBySuccessor.clear();
      replacements.clear();
      reload = reloadKeptRun(run, runContext(dataDate, options));
      reused = reload != KeptRunReload::Refused;
      if (reused) return;
      keptRunRevision.reset();
      const auto lastRelationships = static_cast<std::size_t>(run.storedRelationships);
      run.restart(runContext(dataDate, options), static_cast<std::int32_t>(activities.size()));
      replacing = packNetwork(run, run.context.statusOnCurrent && run.context.retainedLogic, lastRelationships);
      // Every activity is loaded below as it stands now.
      keptChangeMark = ActivityChangeLog::now();
      keptPlaceOfSlot.clear();
      keptRevisits.clear();
      // Retained logic reads the packed activities in store order.
      if (replacing) {
        loadActivities(run, RunStart::Reset, false);
        // Their places come later: a run that keeps this one reloads all.
        keptSlots.clear();
      }
      keptCalendarRevision = calendarRevision;
    });
    // Packing found whether there is anything to replace.
    if (!reused)
      timed("retain logic", [&] {
        if (replacing) applyRetainedLogic(run);
      });
    if (replacing) {
      // A loop would hold its members back for ever: the order leaves the
      // relationships inside a loop out, and the run then stops after the
      // forward pass.
      timed("network order", [&] { completeRun(run); });
    } else if (!reused) {
      // Nothing to replace: the order stands before the activities are
      // loaded, and each is loaded straight into its place instead of being
      // moved there after, which at a million activities is a chain of cache
      // misses.
      timed("network order", [&] { run.orderNetwork(); });
      timed("reset data", [&] { loadActivities(run, RunStart::Reset, true); });
      timed("network order", [&] { run.linkNetwork(); });
    }
    // Replacements are made afresh by every run: an order that holds them
    // is no order for the next.
    if (!reused && run.network.size() == run.storedRelationships) keptRunRevision = networkRevision;

    // The previous run's evaluations are the best guess at this run's.
    const std::int32_t expected = expectedEvaluations(run);
    run.startsActivitiesAfresh = true;
    // Every other activity holds the last run's results only when that run
    // wrote them all back.
    run.revisitsOnly = reload == KeptRunReload::Changed && lastRunPublished;
    timed("forward pass", [&] {
      engine::Progress early(progress, expected, earlyDatesStep);
      forwardCount = engine::forwardPass(run, early);
    });
    LOG(INFO) << "Schedule complexity: " << forwardCount;

    const auto early = earlyExtremes(run);
    earliestEarlyStart = toInstant(early.earliest);
    latestEarlyFinish = toInstant(early.latest);
    run.context.projectFinish = early.latest;
    logUnhitActivities(run);
    engine::placeHammocks(run);

    if (!run.loops.empty()) {
      takeLateExtremesAsTheyStand();
      publishRun(run, EarlyDates | VisitCounts | HammockDurations);
      LOG(ERROR) << "Loop detected while scheduling";
      return false;
    }

    timed("backward pass", [&] {
      engine::Progress late(progress, expected, lateDatesStep, forwardCount);
      backwardCount = engine::backwardPass(run, &late);
    });
    timed("as-late-as-possible pass", [&] { engine::asLateAsPossiblePass(run); });
    timed("publish results", [&] {
      if (reload == KeptRunReload::Changed && lastRunPublished)
        publishChanged(run);
      else
        publishRun(run, EarlyDates | VisitCounts | HammockDurations | LateData | CurrentDates);
    });
    // Only a run the next one keeps can tell it what changed.
    keptRunPublished = keptRunRevision == networkRevision && keptSlots.size() == activities.size();
    keptCalendarStamps = run.context.calendarStamps();
    return true;
  });
  if (!ran) return false;
  LOG(INFO) << "Time to schedule: " << start.milliseconds() << "ms";
  return true;
}

void ActivityManager::logUnhitActivities(const Run& run) const {
  const auto unhit = [](const RunActivity& packed) { return !packed.isHammock() && packed.forwardHits == 0; };
  if (run.loops.empty() && std::none_of(run.activities.begin(), run.activities.end(), unhit)) return;
  std::int32_t index = 0;
  for (const Activity* activity : activities.get<ByOrder>()) {
    if (!unhit(run.atStore(index++))) continue;
    std::ostringstream line;
    line << "Unhit Activity: " << activity->getId() << " (" << activity->getPredecessors().size() << " predecessors; "
         << activity->getSuccessors().size() << " successors";
    bool anyHit = false;
    for (const Relationship& r : activity->getPredecessors()) {
      const Activity* predecessor = r.getPredecessor();
      if (predecessor == nullptr || run.atStore(predecessor->runIndex).forwardHits == 0) continue;
      if (!anyHit) line << "; hit predecessors: ";
      anyHit = true;
      line << predecessor->getId() << ' ';
    }
    LOG(ERROR) << line.str();
  }
  if (run.loops.empty()) return;
  const auto byIndex = activitiesByRunIndex();
  for (const auto& loop : run.loops) {
    std::ostringstream line;
    line << "Relationship loop among activities:";
    for (const std::int32_t member : loop) line << ' ' << byIndex[static_cast<std::size_t>(member)]->getId();
    LOG(ERROR) << line.str();
  }
}

void ActivityManager::resetScheduleData(const Instant& dataDate, const ScheduleOptions& options,
                                        std::vector<Activity*>& hammocks) {
  keptRunPublished = false;
  earliestEarlyStart = latestEarlyFinish = earliestLateStart = latestLateFinish = Instant();
  for (Activity* activity : activities.get<ByOrder>()) {
    resetActivity(activity, dataDate, options);
    if (activity->getType() == Activity::Hammock) hammocks.push_back(activity);
  }
  retainedLogicRelationships.clear();
  retainedLogicIndex.clear();
  retainedLogicBySuccessor.clear();
  replacements.clear();
}

void ActivityManager::resetActivity(Activity* activity, const Instant& dataDate, const ScheduleOptions& options) {
  activity->setEarlyStart(options.usesDataDate() ? dataDate : projectStart);
  activity->setForwardHits(0);
  activity->setBackwardHits(0);
  activity->setPathFloatInvalid(false);
  // Visit counts describe the last run only.
  for (Relationship& r : activity->predecessors) r.setVisitCount(0);
  for (Relationship& r : activity->successors) r.setVisitCount(0);
}

std::vector<std::vector<Activity*>> ActivityManager::findLoops() const {
  engine::Network network(static_cast<std::int32_t>(activities.size()));
  std::int32_t index = 0;
  std::size_t relationships = 0;
  for (Activity* activity : activities.get<ByOrder>()) {
    activity->runIndex = index++;
    relationships += activity->successors.size();
  }
  network.reserve(relationships);
  for (const Activity* activity : activities.get<ByOrder>()) {
    for (const Relationship& r : activity->successors)
      network.add({activity->runIndex, r.getSuccessor()->runIndex, r.getType(), r.getLag()});
  }
  network.indexOutgoing();
  const auto order = engine::orderActivities(network);
  std::vector<std::vector<Activity*>> loops;
  if (order.loops.empty()) return loops;
  const auto byIndex = activitiesByRunIndex();
  for (const auto& loop : order.loops) {
    auto& members = loops.emplace_back();
    for (const std::int32_t member : loop) members.push_back(byIndex[static_cast<std::size_t>(member)]);
  }
  return loops;
}

std::vector<Activity*> ActivityManager::activitiesByRunIndex() const {
  std::vector<Activity*> byIndex(activities.size());
  for (Activity* activity : activities.get<ByOrder>()) byIndex[static_cast<std::size_t>(activity->runIndex)] = activity;
  return byIndex;
}

}  // namespace schedule
