// The passes after the forward pass on their own (hammock placement, the
// backward pass, the as-late-as-possible pass, the finishing pass) and the
// evaluation of single relationships backward: all on the engine's rules
// (engine/latedates.h, engine/run.h).

#include "activitymanager.h"
#include "calendar.h"
#include "engine/latedates.h"
#include "engine/run.h"

#include <glog/logging.h>

#include <algorithm>
#include <string>
#include <vector>

namespace schedule {

using engine::LateCandidate;
using engine::LateCandidates;
using engine::RunActivity;
using engine::RunContext;

namespace {

const std::string lateDatesStep = "Scheduling (Late Dates)";

// Folds one candidate into an activity's late data; the first visit of a run
// starts afresh. True when the late data changed (never for a hammock).
bool takeCandidate(RunActivity& activity, const LateCandidate& candidate, const RunContext& context) {
  // The copy has to be taken before placeLateData() overwrites the activity, because the change
  // test below compares against it.
  const RunActivity before = activity;
  // A backwardHits above zero means this run has already placed late data here, so the candidates
  // are rebuilt from the activity and the new one joins them. At zero the set starts empty, and
  // whatever late data an earlier run left has no say.
  LateCandidates candidates = activity.backwardHits > 0 ? LateCandidates::of(activity) : LateCandidates{};
  candidates.add(candidate);
  engine::placeLateData(activity, candidates, context);
  if (activity.isHammock()) return false;
  // The last term makes a first visit count as a change even when every figure comes out equal to
  // the one before.
  return activity.lateFinish != before.lateFinish || activity.totalFloat != before.totalFloat ||
         activity.freeFloat != before.freeFloat || activity.pathFloat != before.pathFloat ||
         activity.pathFloatInvalid != before.pathFloatInvalid || before.backwardHits == 0;
}

}  // namespace

// Runs the whole backward pass on a run built from the schedule as it stands, then publishes the
// late data only. If no run can be built it returns before the count is set or anything is
// published.
void ActivityManager::backwardPass(const Instant& dataDate, const ScheduleOptions& options,
                                   const base::Progress& progress) {
  auto run = runAsItStands(dataDate, options, "compute late dates", true);
  if (!run) return;
  engine::Progress late(progress, expectedEvaluations(*run), lateDatesStep, forwardCount);
  // The forward pass's count went into the progress object above, so it must still hold that
  // pass's value when this pass begins.
  backwardCount = engine::backwardPass(*run, &late);
  publishRun(*run, LateData);
}

// Evaluates an activity against the project finish alone, through endCandidate(), with no
// relationship involved. A null activity gives empty floats; a missing calendar gives back the
// activity's present floats marked as unchanged.
ActivityManager::LateFloats ActivityManager::computeFinalLateDates(Activity* activity,
                                                                   const std::shared_ptr<Calendar>& calendar,
                                                                   const ScheduleOptions& options) {
  if (activity == nullptr) {
    LOG(ERROR) << "null activity in computeFinalLateDates()";
    return {};
  }
  if (!calendar) {
    LOG(ERROR) << "No calendar for activity " << activity->getId() << " in computeFinalLateDates()";
    return {activity->getPathFloat(), activity->getTotalFloat(), false};
  }
  RunContext context = runContext(Instant(), options);
  // The project finish comes from latestEarlyFinish, so that must be up to date before the call.
  // It is set before the candidate is computed from the context.
  context.projectFinish = toTicks(latestEarlyFinish);
  RunActivity a = engine::loadActivityAsIs(*activity, context.addCalendar(calendar.get()), context);
  const LateCandidate candidate = engine::endCandidate(context, a);
  const bool datesChanged = takeCandidate(a, candidate, context);
  // The late data goes straight into the activity here and not through publishRun(), so the kept
  // run no longer counts as published.
  keptRunPublished = false;
  engine::storeLateData(*activity, a, context);
  // These floats are the candidate's own, not the ones left on the activity after merging with
  // earlier candidates. computeLateDates() differs: it returns the merged floats read back from
  // the predecessor.
  return {BaseSpan(candidate.path, a.unit()), BaseSpan(candidate.total, a.unit()), datesChanged};
}

// Folds one relationship into its predecessor's late data, so calls for several relationships add
// up on the predecessor through takeCandidate(). The successor is loaded as it stands, which means
// its late dates must be settled before its incoming relationships are evaluated.
ActivityManager::LateFloats ActivityManager::computeLateDates(Relationship& rel,
                                                              const std::shared_ptr<Calendar>& predecessorCalendar,
                                                              const Instant& dataDate, const ScheduleOptions& options) {
  Activity* predecessor = rel.getPredecessor();
  Activity* successor = rel.getSuccessor();
  if (predecessor == nullptr || successor == nullptr) {
    LOG(ERROR) << "Relationship without " << (predecessor == nullptr ? "predecessor" : "successor")
               << " in computeLateDates()";
    return {};
  }
  const std::shared_ptr<Calendar>& successorCalendar = getCalendar(successor);
  if (!predecessorCalendar || !successorCalendar) {
    // When both calendars are missing, the message names the predecessor.
    LOG(ERROR) << "No calendar for activity " << (predecessorCalendar ? successor->getId() : predecessor->getId())
               << " in computeLateDates()";
    return {predecessor->getPathFloat(), predecessor->getTotalFloat(), false};
  }
  RunContext context = runContext(dataDate, options);
  context.projectFinish = toTicks(latestEarlyFinish);
  RunActivity p = engine::loadActivityAsIs(*predecessor, context.addCalendar(predecessorCalendar.get()), context);
  const RunActivity s = engine::loadActivityAsIs(*successor, context.addCalendar(successorCalendar.get()), context);
  const bool datesChanged = takeCandidate(p, engine::candidate(context, p, s, rel.getType(), rel.getLag()), context);
  keptRunPublished = false;
  engine::storeLateData(*predecessor, p, context);
  return {predecessor->getPathFloat(), predecessor->getTotalFloat(), datesChanged};
}

// Rebuilds one activity's late data from all its outgoing relationships at once. It starts from an
// empty candidate set, so unlike computeLateDates() nothing of the earlier late data is folded in.
void ActivityManager::recomputeLateDates(Activity* activity, const Instant& dataDate, const ScheduleOptions& options) {
  if (activity == nullptr) {
    LOG(ERROR) << "null activity in recomputeLateDates()";
    return;
  }
  const std::shared_ptr<Calendar>& calendar = getCalendar(activity);
  if (!calendar) {
    LOG(ERROR) << "No calendar for activity " << activity->getId() << " in recomputeLateDates()";
    return;
  }
  RunContext context = runContext(dataDate, options);
  context.projectFinish = toTicks(latestEarlyFinish);
  RunActivity a = engine::loadActivityAsIs(*activity, context.addCalendar(calendar.get()), context);

  // Every relationship out of it, and the replacements that stand in for
  // the ones retained logic ignores, each once.
  std::vector<Relationship> out(activity->successors.begin(), activity->successors.end());
  // The loop walks the activity's own list while adding to the copy, so the growing vector never
  // disturbs the iteration. A replacement that starts at another activity is passed over, since it
  // says nothing about this one's late dates.
  for (const Relationship& r : activity->successors) {
    for (const Relationship& replacement : getRetainedLogicReplacements(r))
      if (replacement.getPredecessor() == activity && std::find(out.begin(), out.end(), replacement) == out.end())
        out.push_back(replacement);
  }
  LateCandidates candidates;
  for (const Relationship& r : out) {
    const Activity* successor = r.getSuccessor();
    // Hammock successors set no limit. An activity whose only successors are hammocks therefore
    // ends with no candidates and is treated as an open end below.
    if (successor == nullptr || successor->getType() == Activity::Hammock) continue;
    const std::shared_ptr<Calendar>& successorCalendar = getCalendar(successor);
    if (!successorCalendar) continue;
    const RunActivity s = engine::loadActivityAsIs(*successor, context.addCalendar(successorCalendar.get()), context);
    candidates.add(engine::candidate(context, a, s, r.getType(), r.getLag()));
  }
  // With no usable successor the project finish is the only limit, as in computeFinalLateDates().
  if (candidates.count == 0) candidates.add(engine::endCandidate(context, a));
  engine::placeLateData(a, candidates, context);
  keptRunPublished = false;
  engine::storeLateData(*activity, a, context);
}

// Places a hammock from its predecessors' early dates and writes back both its early dates and the
// duration that results. Those early dates must be final before the call.
void ActivityManager::scheduleHammock(Activity* hammock, const Instant& dataDate, const ScheduleOptions& options) {
  if (hammock == nullptr) {
    LOG(ERROR) << "null activity in scheduleHammock()";
    return;
  }
  const std::shared_ptr<Calendar>& calendar = getCalendar(hammock);
  if (!calendar) {
    LOG(ERROR) << "No calendar for hammock " << hammock->getId();
    return;
  }
  RunContext context = runContext(dataDate, options);
  RunActivity h = engine::loadActivityAsIs(*hammock, context.addCalendar(calendar.get()), context);
  std::vector<RunActivity> predecessors;
  std::vector<engine::HammockLink> links;
  predecessors.reserve(hammock->predecessors.size());
  for (const Relationship& r : hammock->predecessors) {
    if (r.getPredecessor() == nullptr) continue;
    // Only the predecessors' early dates are read, never in their own calendars.
    predecessors.push_back(engine::loadActivityAsIs(*r.getPredecessor(), h.calendar, context));
  }
  // The links hold pointers into the predecessors vector, so they are built only once it is
  // complete. Both loops must skip the same null entries to stay in step: for relationships from
  // A, null and B the vector is A, B, and B's link takes index 1.
  std::size_t next = 0;
  for (const Relationship& r : hammock->predecessors) {
    if (r.getPredecessor() == nullptr) continue;
    links.push_back({&predecessors[next++], r.getType(), r.getLag()});
  }
  const BaseSpan duration = engine::placeHammock(h, links, context);
  keptRunPublished = false;
  engine::storeEarlyDates(*hammock, h);
  // A hammock's duration follows from its placement, so the old original duration is replaced each
  // time.
  hammock->setOriginalDuration(duration);
}

void ActivityManager::asLateAsPossiblePass(const Instant& dataDate, const ScheduleOptions& options) {
  auto run = runAsItStands(dataDate, options, "move activities as late as possible", true);
  if (!run) return;
  engine::asLateAsPossiblePass(*run);
  // Early dates are published along with the late data, because this pass moves the activities
  // themselves.
  publishRun(*run, EarlyDates | LateData);
}

// Runs no engine pass of its own; it only publishes the current dates from the run as it stands.
void ActivityManager::finishSchedule(const Instant& dataDate, const ScheduleOptions& options) {
  auto run = runAsItStands(dataDate, options, "finish the schedule", false);
  if (run) publishRun(*run, CurrentDates);
}

}  // namespace schedule
