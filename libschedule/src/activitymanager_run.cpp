// Packing the schedule into a run of the engine and writing the run's results
// back: one pass over the activities each way.

#include "activitychangelog.h"
#include "activitymanager.h"
#include "calendar.h"
#include "engine/run.h"
#include "storewalk.h"

#include <glog/logging.h>

#include <algorithm>
#include <cstdint>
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
  RunCalendars(RunContext& runContext, Calendar* defaultCalendar, const std::vector<std::uint16_t>& calendarOfSlot,
               const std::vector<Calendar*>& slotCalendars)
      : context(runContext), fallback(defaultCalendar), column(calendarOfSlot), numbered(slotCalendars) {}
  std::int32_t of(std::size_t slot) {
    const std::uint16_t number = slot < column.size() ? column[slot] : 0;
    Calendar* calendar = number != 0 ? numbered[number - 1U] : fallback;
    if (calendar != last || index < 0) {
      last = calendar;
      index = calendar == nullptr ? -1 : context.addCalendar(calendar);
    }
    return index;
  }

 private:
  RunContext& context;
  Calendar* fallback;
  const std::vector<std::uint16_t>& column;
  const std::vector<Calendar*>& numbered;
  Calendar* last = nullptr;
  std::int32_t index = -1;
};

// How far ahead of a walk in store order its scattered reads and writes of the
// packed activities are asked for.
constexpr std::size_t packedLookAhead = 8;

// Asks for every cache line of `bytes` bytes from `from` on (to write them
// when `Write` is 1).
template <int Write = 0>
void askForLines(const void* from, std::size_t bytes) {
  constexpr std::uintptr_t line = 64;
  const auto start = reinterpret_cast<std::uintptr_t>(from);
  for (std::uintptr_t at = start & ~(line - 1); at < start + bytes; at += line)
    __builtin_prefetch(reinterpret_cast<const void*>(at), Write);
}

// Every line of a packed activity, which spans two or three.
void askToWrite(const RunActivity& packed) { askForLines<1>(&packed, sizeof(packed)); }
void askToRead(const RunActivity& packed) { askForLines(&packed, sizeof(packed)); }

// An activity's successors, which lie apart from it when it has more than a
// few: beyond the cache, each such list would otherwise be a miss of its own.
void askForSuccessorList(const Activity& activity) {
  const RelationshipList& successors = activity.getSuccessors();
  askForLines(successors.data(), successors.size() * sizeof(Relationship));
}

bool finishedAt(const Run& run, std::int32_t at) { return run.activities[static_cast<std::size_t>(at)].finished; }

// Whether some relationship of known type out of the activity at `p` runs
// from it, unfinished, into a finished one: only then does retained logic
// replace any.
bool outOfSequenceFrom(const Run& run, std::int32_t p) {
  if (finishedAt(run, p)) return false;
  const auto links = run.network.linksOut(p);
  return std::any_of(links.begin(), links.end(), [&](const engine::Link& out) {
    return Relationship::isKnownType(out.type) && finishedAt(run, out.activity);
  });
}

bool hasOutOfSequenceProgress(const Run& run) {
  for (std::int32_t p = 0; p < run.network.activities(); ++p)
    if (outOfSequenceFrom(run, p)) return true;
  return false;
}

// The same for the relationships into or out of the activity at `at`.
bool outOfSequenceAround(const Run& run, std::int32_t at) {
  const auto links = run.network.linksIn(at);
  return outOfSequenceFrom(run, at) || std::any_of(links.begin(), links.end(), [&](const engine::Link& in) {
           return outOfSequenceFrom(run, in.activity);
         });
}

}  // namespace

void ActivityManager::packRun(Run& run, RunStart start) {
  packNetwork(run, false, keptRun ? static_cast<std::size_t>(keptRun->storedRelationships) : 0);
  loadActivities(run, start, false);
}

bool ActivityManager::packNetwork(Run& run, bool findOutOfSequence, std::size_t expectedRelationships) {
  // The run's number of every pool slot: a relationship's other end is then
  // numbered from its address, without reading that activity.
  std::vector<std::int32_t> indexOfSlot(activityPool.slotCount(), -1);
  std::vector<std::uint8_t> finished;
  if (findOutOfSequence) finished.reserve(activities.size());
  ActivityPool::SlotFinder inOrder(activityPool);
  ActivityPool::SlotFinder ends(activityPool);
  // Counting them first would be a walk of its own.
  run.network.reserve(std::max(expectedRelationships, activities.size()));
  std::int32_t index = 0;
  // One walk of the store: each relationship names its successor by pool
  // slot until every activity has its number.
  const auto ask = [](const Activity& activity) {
    __builtin_prefetch(&activity.runIndex, 1);
    __builtin_prefetch(&activity.type);
    askForLines(&activity.successors, sizeof(activity.successors));
  };
  visitAskingTwice(activities.get<ByOrder>(), ask, askForSuccessorList, [&](Activity& activity) {
    activity.runIndex = index;
    indexOfSlot[inOrder.slotOf(&activity)] = index;
    if (activity.getType() == Activity::Hammock) run.hammocks.push_back(index);
    if (findOutOfSequence) finished.push_back(activity.isFinished() ? 1 : 0);
    for (const Relationship& r : activity.successors)
      run.network.add({index, static_cast<std::int32_t>(ends.slotOf(r.getSuccessor())), r.getType(), r.getLag()});
    ++index;
  });
  run.network.renumberSuccessors(indexOfSlot);
  run.network.indexOutgoing();
  run.storedRelationships = run.network.size();
  if (!findOutOfSequence) return false;
  const engine::Network& network = run.network;
  for (std::int32_t a = 0; a < network.activities(); ++a) {
    if (finished[static_cast<std::size_t>(a)] != 0) continue;
    for (const std::int32_t k : network.outgoingPlaces(a)) {
      if (Relationship::isKnownType(network.termsAt(k).type) &&
          finished[static_cast<std::size_t>(network.successorAt(k))] != 0)
        return true;
    }
  }
  return false;
}

void ActivityManager::loadActivities(Run& run, RunStart start, bool intoPlace) {
  RunCalendars calendarIndex(run.context, defaultCalendar.get(), calendarOfSlot, slotCalendars);
  ActivityPool::SlotFinder inOrder(activityPool);
  const auto load = [&](const Activity& activity, std::size_t slot) {
    const std::int32_t calendar = calendarIndex.of(slot);
    return start == RunStart::Reset ? engine::loadActivity(activity, calendar, run.context)
                                    : engine::loadActivityAsIs(activity, calendar, run.context);
  };
  if (!intoPlace) {
    for (const Activity* activity : activities.get<ByOrder>()) {
      run.activities.push_back(load(*activity, inOrder.slotOf(activity)));
    }
    return;
  }
  run.activities.resize(activities.size());
  const std::vector<std::int32_t>& position = run.position;
  keptSlots.resize(activities.size());
  std::size_t index = 0;
  // What a load reads lies between these two fields.
  const auto ask = [](const Activity& activity) {
    const auto* first = reinterpret_cast<const char*>(&activity.currentPeriod);
    const auto* last = reinterpret_cast<const char*>(&activity.pathFloatInvalid);
    askForLines(first, static_cast<std::size_t>(std::max<std::ptrdiff_t>(last - first, 0)) + 1);
  };
  visitAsking(activities.get<ByOrder>(), ask, [&](const Activity& activity) {
    if (index + packedLookAhead < position.size())
      askToWrite(run.activities[static_cast<std::size_t>(position[index + packedLookAhead])]);
    const auto at = static_cast<std::size_t>(position[index++]);
    const std::size_t slot = inOrder.slotOf(&activity);
    keptSlots[at] = static_cast<std::uint32_t>(slot);
    run.activities[at] = load(activity, slot);
  });
}

ActivityManager::KeptRunReload ActivityManager::reloadKeptRun(Run& run, RunContext context) {
  if (keptRunRevision != networkRevision || run.position.size() != activities.size()) return KeptRunReload::Refused;
  // An activity whose values are as loaded keeps its packed values, which
  // are the last run's results (the forward pass starts each afresh). The
  // calendar indices, the duration that places an activity (original or
  // remaining) and a loop's unreached activities are the run's, not the
  // activity's: a change of them reloads all.
  const bool reloadAll = keptCalendarRevision != calendarRevision || !run.loops.empty() ||
                         run.context.statusOnCurrent != context.statusOnCurrent || !keptChangeMark.has_value() ||
                         keptSlots.size() != activities.size();
  // Another data date, other options or other working time change what
  // activities are given beside the results the passes compare.
  const bool sameRules = run.context.sameRulesAs(context) && run.context.calendarStamps() == keptCalendarStamps;
  std::vector<Calendar*> calendarsInUse = std::move(run.context.calendars);
  run.context = std::move(context);
  if (!reloadAll) run.context.calendars = std::move(calendarsInUse);
  run.startRevisits();
  for (const std::int32_t at : keptRevisits) run.revisit(at);
  keptRevisits.clear();
  const std::uint64_t mark = ActivityChangeLog::now();
  bool sameHammocks = true;
  RunCalendars calendarIndex(run.context, defaultCalendar.get(), calendarOfSlot, slotCalendars);
  const auto reload = [&](std::size_t at, std::size_t slot) {
    RunActivity& packed = run.activities[at];
    const bool wasHammock = packed.isHammock();
    packed = engine::loadActivity(*activityPool.at(slot), calendarIndex.of(slot), run.context);
    keptSlots[at] = static_cast<std::uint32_t>(slot);
    run.revisit(static_cast<std::int32_t>(at));
    sameHammocks = sameHammocks && packed.isHammock() == wasHammock;
  };
  std::vector<std::int32_t> reloaded;
  bool logged = false;
  if (!reloadAll) {
    if (keptPlaceOfSlot.size() != activityPool.slotCount()) {
      keptPlaceOfSlot.assign(activityPool.slotCount(), -1);
      for (std::size_t at = 0; at < keptSlots.size(); ++at)
        keptPlaceOfSlot[keptSlots[at]] = static_cast<std::int32_t>(at);
    }
    // Unchanged since the kept run was packed, the store holds the same
    // activities in the same slots: an address is this schedule's activity
    // exactly when its slot has a place.
    logged = ActivityChangeLog::changedSince(*keptChangeMark, [&](const Activity* edited) {
      const std::size_t slot = activityPool.slotOf(edited);
      if (slot >= keptPlaceOfSlot.size() || keptPlaceOfSlot[slot] < 0) return;
      const auto at = static_cast<std::size_t>(keptPlaceOfSlot[slot]);
      reload(at, slot);
      reloaded.push_back(static_cast<std::int32_t>(at));
    });
  }
  if (!logged) {
    keptSlots.assign(activities.size(), 0);
    keptPlaceOfSlot.clear();
    ActivityPool::SlotFinder inOrder(activityPool);
    std::size_t index = 0;
    for (const Activity* activity : activities.get<ByOrder>()) {
      const auto at = static_cast<std::size_t>(run.position[index++]);
      reload(at, inOrder.slotOf(activity));
    }
  }
  keptChangeMark = mark;
  keptCalendarRevision = calendarRevision;
  if (!sameHammocks) return KeptRunReload::Refused;
  if (run.context.statusOnCurrent && run.context.retainedLogic) {
    // The last run, under the same rules, had nothing to replace: only
    // relationships of a reloaded activity can have come out of sequence since.
    const bool outOfSequence = logged && sameRules
                                   ? std::any_of(reloaded.begin(), reloaded.end(),
                                                 [&](std::int32_t at) { return outOfSequenceAround(run, at); })
                                   : hasOutOfSequenceProgress(run);
    if (outOfSequence) return KeptRunReload::Refused;
  }
  return !logged || !sameRules ? KeptRunReload::All : KeptRunReload::Changed;
}

void ActivityManager::completeRun(Run& run) {
  for (const Relationship& r : retainedLogicRelationships)
    run.network.add({r.getPredecessor()->runIndex, r.getSuccessor()->runIndex, r.getType(), r.getLag()});
  run.prepare();
}

void ActivityManager::publishActivity(Activity& activity, Run& run, std::int32_t at, unsigned published, bool kept) {
  RunActivity& packed = run.activities[static_cast<std::size_t>(at)];
  const auto& context = run.context;
  if (published & EarlyDates) engine::storeEarlyDates(activity, packed);
  if (published & VisitCounts) {
    // A relationship is evaluated once when its predecessor was reached,
    // unless it lies inside a loop; only then does the other end's place matter.
    for (Relationship& r : activity.successors) r.setVisitCount(visitsOf(run, at, r.getSuccessor()));
    for (Relationship& r : activity.predecessors) r.setVisitCount(0);
  }
  if (published & LateData) {
    if (packed.isHammock()) {
      // Hammocks take no late data of their own; the run only reset them.
      activity.setBackwardHits(packed.backwardHits);
      activity.setPathFloatInvalid(packed.pathFloatInvalid);
    } else {
      engine::storeLateData(activity, packed, context);
    }
  }
  if (published & CurrentDates) {
    activity.setCurrentStart(toInstant(packed.earlyStart));
    activity.setCurrentFinish(toInstant(packed.earlyFinish));
    Calendar& calendar = context.calendar(packed.calendar);
    RunActivity finished = packed;
    finished.setAtCompletion(calendar.getWorkingSpan(packed.earlyStart, packed.earlyFinish, packed.unit()));
    // A hammock's new original duration may have carried its remaining one along.
    if (packed.isHammock()) finished.setRemaining(activity.getRemainingDuration());
    // From the kept run, written as the run's own result, not as an edit:
    // the kept run takes the same value, so the activity need not be loaded
    // again for it. (A hammock's new original duration was an edit: it
    // reloads.) From any other run, an edit the kept run must see.
    if (kept) {
      activity.durationAtCompletion = finished.atCompletion();
      const BaseSpan before = packed.atCompletion();
      packed.setAtCompletion(activity.getDurationAtCompletion());
      // A value the next run reads: what reads it is visited again then.
      if (packed.atCompletion() != before) keptRevisits.push_back(at);
    } else {
      activity.setDurationAtCompletion(finished.atCompletion());
    }
    activity.setActualDuration(engine::doneWork(finished, calendar, context));
  }
  if (kept) packed.changed = false;
}

std::int32_t ActivityManager::visitsOf(const Run& run, std::int32_t predecessor, const Activity* successor) {
  if (run.loops.empty()) return run.activities[static_cast<std::size_t>(predecessor)].forwardHits > 0 ? 1 : 0;
  return run.evaluated(predecessor, run.position[static_cast<std::size_t>(successor->runIndex)]) ? 1 : 0;
}

void ActivityManager::publishRun(Run& run, unsigned published) {
  // The kept run's activities stay as published: what the activity now holds
  // is what a reload would load.
  const bool kept = &run == keptRun.get() && keptChangeMark.has_value();
  if (!kept) keptRunPublished = false;
  std::int32_t index = 0;
  std::size_t hammock = 0;
  engine::Extremes late;
  CurrentDateExtremes current;
  const std::size_t count = run.position.size();
  // The visit counts are written into both relationship lists, which lie
  // apart from their activity when it has more than a few.
  const auto askForLists = [](const Activity& activity) {
    askForLines<1>(&activity.predecessors, sizeof(activity.predecessors) + sizeof(activity.successors));
  };
  const auto askForListItems = [](const Activity& activity) {
    askForLines<1>(activity.predecessors.data(), activity.predecessors.size() * sizeof(Relationship));
    askForLines<1>(activity.successors.data(), activity.successors.size() * sizeof(Relationship));
  };
  const auto publishOne = [&](Activity& activity) {
    if (static_cast<std::size_t>(index) + packedLookAhead < count)
      askToRead(run.atStore(index + static_cast<std::int32_t>(packedLookAhead)));
    const std::int32_t at = run.position[static_cast<std::size_t>(index++)];
    const RunActivity& packed = run.activities[static_cast<std::size_t>(at)];
    const bool isHammock = packed.isHammock();
    if ((published & HammockDurations) && isHammock) activity.setOriginalDuration(run.hammockDurations[hammock++]);
    publishActivity(activity, run, at, published, kept);
    if ((published & LateData) && !isHammock) late.include(toTicks(activity.getLateStart()), packed.lateFinish);
    if (published & CurrentDates) current.include(activity.getCurrentStart(), activity.getCurrentFinish());
  };
  if (published & VisitCounts)
    visitAskingTwice(activities.get<ByOrder>(), askForLists, askForListItems, publishOne);
  else
    for (Activity* activity : activities.get<ByOrder>()) publishOne(*activity);
  if (published & LateData) {
    earliestLateStart = toInstant(late.earliest);
    latestLateFinish = toInstant(late.latest);
  }
  // The same count as a walk of the store would make, made on the way.
  if (published & CurrentDates) adoptCurrentDateExtremes(current);

  // Replacements were evaluated like stored relationships; every copy of one
  // carries its count.
  if (!(published & VisitCounts)) return;
  for (auto& [replaced, standIns] : replacements) {
    for (Relationship& standIn : standIns) {
      const auto from = run.position[static_cast<std::size_t>(standIn.getPredecessor()->runIndex)];
      standIn.setVisitCount(visitsOf(run, from, standIn.getSuccessor()));
    }
  }
}

void ActivityManager::publishChanged(Run& run) {
  // The hammocks first: a hammock's current dates read the remaining duration
  // its new original duration may have carried along.
  for (std::size_t i = 0; i < run.hammocks.size(); ++i) {
    const auto at = static_cast<std::size_t>(run.hammocks[i]);
    activityPool.at(keptSlots[at])->setOriginalDuration(run.hammockDurations[i]);
  }
  // The extremes take every activity, changed or not; the packed results are
  // what the activities hold.
  engine::Extremes late;
  CurrentDateExtremes current;
  const auto count = static_cast<std::int32_t>(run.activities.size());
  for (std::int32_t at = 0; at < count; ++at) {
    const RunActivity& packed = run.activities[static_cast<std::size_t>(at)];
    if (!packed.isHammock()) late.include(engine::lateStartOf(packed, run.context), packed.lateFinish);
    current.include(toInstant(packed.earlyStart), toInstant(packed.earlyFinish));
    if (!packed.changed) continue;
    publishActivity(*activityPool.at(keptSlots[static_cast<std::size_t>(at)]), run, at,
                    EarlyDates | VisitCounts | LateData | CurrentDates, true);
  }
  earliestLateStart = toInstant(late.earliest);
  latestLateFinish = toInstant(late.latest);
  adoptCurrentDateExtremes(current);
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
