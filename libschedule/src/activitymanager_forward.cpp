// The forward pass on its own, and the evaluation of single relationships
// that continues a run: both on the engine's rules (engine/earlydates.h).

#include "activitymanager.h"
#include "calendar.h"
#include "engine/earlydates.h"
#include "engine/run.h"

#include <glog/logging.h>

#include <string>

namespace schedule {

using engine::EarlyAsk;
using engine::RunActivity;

namespace {

const std::string earlyDatesStep = "Scheduling (Early Dates)";

// Folds one ask into an activity's early dates: its first ask places them,
// any later one can only move them later.
bool takeAsk(RunActivity& activity, const EarlyAsk& ask, const engine::RunContext& context) {
  if (activity.forwardHits > 0) return engine::raiseEarlyDates(activity, ask, context);
  engine::EarlyAsks asks;
  asks.add(ask);
  engine::placeEarlyDates(activity, asks, context);
  return true;
}

}  // namespace

void ActivityManager::forwardPass(const Instant& dataDate, const ScheduleOptions& options,
                                  const base::Progress& progress) {
  auto run = runAsItStands(dataDate, options, "compute early dates", false);
  if (!run) return;
  // The pass starts with nothing reached, whatever the activities counted.
  for (RunActivity& activity : run->activities) activity.forwardHits = 0;
  engine::Progress early(progress, expectedEvaluations(*run), earlyDatesStep);
  forwardCount = engine::forwardPass(*run, early);
  LOG(INFO) << "Schedule complexity: " << forwardCount;
  publishRun(*run, EarlyDates | VisitCounts);
}

bool ActivityManager::computeEarlyDates(Relationship& rel, const Instant& dataDate, const ScheduleOptions& options) {
  Activity* successor = rel.getSuccessor();
  if (successor == nullptr) {
    LOG(ERROR) << "Cannot compute early dates: the relationship has no successor";
    return false;
  }
  const std::int32_t previousHits = successor->getForwardHits();
  rel.incrementVisitCount();
  if (successor->getType() == Activity::Hammock) return false;
  const std::shared_ptr<Calendar>& calendar = getCalendar(successor);
  if (!calendar) {
    LOG(ERROR) << "Cannot compute the early dates of activity " << successor->getId() << ": it has no calendar";
    return false;
  }

  engine::RunContext context = runContext(dataDate, options);
  const std::int32_t index = context.addCalendar(calendar.get());
  RunActivity s = engine::loadActivityAsIs(*successor, index, context);
  EarlyAsk ask = engine::seedAsk(context);
  if (const Activity* predecessor = rel.getPredecessor()) {
    const std::shared_ptr<Calendar>& predecessorCalendar = getCalendar(predecessor);
    if (!predecessorCalendar) {
      LOG(ERROR) << "Cannot compute the early dates of activity " << successor->getId() << ": its predecessor "
                 << predecessor->getId() << " has no calendar";
      return false;
    }
    const RunActivity p =
        engine::loadActivityAsIs(*predecessor, context.addCalendar(predecessorCalendar.get()), context);
    ask = engine::ask(context, p, s, rel.getType(), rel.getLag());
  }
  bool datesChanged = takeAsk(s, ask, context);
  ++s.forwardHits;
  keptRunPublished = false;
  engine::storeEarlyDates(*successor, s);
  // Progress fixes a started activity's dates whatever its predecessors say;
  // its successors still need their first visit.
  if (previousHits == 0 && (successor->isStarted() || successor->isFinished())) datesChanged = true;
  return datesChanged;
}

bool ActivityManager::computeActivityEarlyDates(Relationship& rel, const std::shared_ptr<Calendar>& calendar,
                                                const Instant& relationshipDate, const Instant& secondDate,
                                                const Instant& dataDate, const ScheduleOptions& options) {
  Activity* successor = rel.getSuccessor();
  if (successor == nullptr || !calendar) {
    LOG(ERROR) << "Cannot compute early dates without a successor and its calendar";
    return false;
  }
  engine::RunContext context = runContext(dataDate, options);
  RunActivity s = engine::loadActivityAsIs(*successor, context.addCalendar(calendar.get()), context);
  EarlyAsk ask;
  ask.start = toTicks(relationshipDate);
  ask.remainingFloor = toTicks(secondDate);
  ask.finishSide = rel.getType() == Relationship::FF || rel.getType() == Relationship::SF;
  // A finish-side ask names the finish its start was derived from.
  if (ask.finishSide) ask.finish = calendar->getFinishFromStart(ask.start, s.placing());
  const bool datesChanged = takeAsk(s, ask, context);
  ++s.forwardHits;
  keptRunPublished = false;
  engine::storeEarlyDates(*successor, s);
  return datesChanged;
}

}  // namespace schedule
