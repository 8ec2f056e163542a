#include "engine/run.h"

#include "engine/earlydates.h"
#include "engine/latedates.h"

#include "calendar.h"
#include "relationship.h"

#include <glog/logging.h>

#include <algorithm>
#include <span>
#include <tuple>
#include <utility>

namespace schedule::engine {

namespace {

// A pathological network could keep as-late-as-possible activities moving
// for ever; real schedules settle in a handful of rounds.
constexpr std::int32_t maxLatePassRounds = 1000;

}  // namespace

Progress::Progress(const base::Progress& reportTo, std::int32_t expectedCount, std::string stepName,
                   std::int32_t countOffset)
    : observer(reportTo),
      expected(expectedCount),
      step(std::move(stepName)),
      offset(countOffset),
      stride(std::max<std::int32_t>(1, expectedCount / 100)),
      nextReport(stride) {}

void Progress::report() {
  reported = count;
  nextReport = count + stride;
  observer.reportSteps(step, offset + count, expected);
}

namespace {

// Moves the element at each index i to number[i], in place: a run's packed
// activities are too many to copy.
void permute(decltype(Run::activities)& items, const std::vector<std::int32_t>& number) {
  std::vector<bool> placed(items.size(), false);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (placed[i]) continue;
    RunActivity carried = items[i];
    std::size_t from = i;
    for (;;) {
      const auto to = static_cast<std::size_t>(number[from]);
      if (to == i) {
        items[i] = carried;
        placed[i] = true;
        break;
      }
      std::swap(carried, items[to]);
      placed[to] = true;
      from = to;
    }
  }
}

}  // namespace

void Run::restart(RunContext runContext, std::int32_t activityCount) {
  context = std::move(runContext);
  activities.clear();
  activities.reserve(static_cast<std::size_t>(activityCount));
  position.clear();
  ordered.clear();
  predecessorCounts.clear();
  network.clear(activityCount);
  storedRelationships = 0;
  loops.clear();
  loopOf.clear();
  hammocks.clear();
  hammockDurations.clear();
  revisitsOnly = false;
  lateCandidatesListed = false;
  forwardEvaluations = 0;
  backwardEvaluations = 0;
  lateDataFinish = notADateTimeTicks;
}

namespace {

bool isLateCandidate(const RunActivity& activity) {
  return activity.constraint() == ConstraintType::AsLateAsPossible && !activity.complete() && !activity.isHammock();
}

}  // namespace

void Run::startRevisits() {
  revisitEarly.reset(network.activities());
  revisitLate.reset(network.activities());
}

void Run::revisit(std::int32_t at) {
  // Its values are read by its neighbours' visits as much as by its own.
  revisitEarly.insert(at);
  for (const Link& out : network.linksOut(at)) revisitEarly.insert(out.activity);
  revisitLate.insert(at);
  for (const Link& in : network.linksIn(at)) revisitLate.insert(in.activity);
  if (!lateCandidatesListed) return;
  if (isLateCandidate(activities[static_cast<std::size_t>(at)]))
    lateCandidates.insert(at);
  else
    lateCandidates.erase(at);
}

void Run::prepare() {
  orderNetwork();
  permute(activities, position);
  linkNetwork();
}

void Run::orderNetwork() {
  network.indexOutgoing();
  Order order = orderActivities(network);
  ordered = std::move(order.activities);
  predecessorCounts = std::move(order.predecessorCounts);
  position.resize(ordered.size());
  // The places lie anywhere: each is asked for a few places ahead.
  constexpr std::size_t lookAhead = 16;
  for (std::size_t i = 0; i < ordered.size(); ++i) {
    if (i + lookAhead < ordered.size())
      __builtin_prefetch(&position[static_cast<std::size_t>(ordered[i + lookAhead])], 1);
    position[static_cast<std::size_t>(ordered[i])] = static_cast<std::int32_t>(i);
  }
  loops = std::move(order.loops);
}

void Run::linkNetwork() {
  network.link(ordered, position, predecessorCounts);
  ordered = {};
  predecessorCounts = {};
  loopOf.clear();
  if (!loops.empty()) {
    loopOf.assign(position.size(), -1);
    for (std::size_t i = 0; i < loops.size(); ++i)
      for (const std::int32_t member : loops[i])
        loopOf[static_cast<std::size_t>(position[static_cast<std::size_t>(member)])] = static_cast<std::int32_t>(i);
  }
  for (std::int32_t& hammock : hammocks) hammock = position[static_cast<std::size_t>(hammock)];
}

namespace {

// How many activities ahead of a pass the other ends of their relationships
// are asked for: in a large network they lie anywhere.
constexpr std::int32_t passLookAhead = 4;

void prefetchEnds(const Run& run, std::span<const Link> links) {
  for (const Link& link : links) __builtin_prefetch(&run.activities[static_cast<std::size_t>(link.activity)]);
}

}  // namespace

namespace {

// The forward pass's visit of the activity at position s: its early dates
// from every relationship into it. Answers the relationships evaluated.
std::int32_t placeEarly(Run& run, std::int32_t s) {
  const RunContext& context = run.context;
  RunActivity& successor = run.activities[static_cast<std::size_t>(s)];
  EarlyAsks asks;
  std::int32_t reached = 0;
  for (const Link& in : run.network.linksIn(s)) {
    const RunActivity& predecessor = run.activities[static_cast<std::size_t>(in.activity)];
    if (predecessor.forwardHits == 0 || run.insideLoop(in.activity, s)) continue;
    ++reached;
    // A hammock is placed over what it spans once the pass is over.
    if (successor.isHammock()) continue;
    asks.add(ask(context, predecessor, successor, in.type, in.lag()));
  }
  if (successor.isHammock()) return reached;
  if (!successor.hasPredecessors) asks.add(seedAsk(context));
  if (asks.count == 0) return reached;
  successor.forwardHits = asks.count;
  placeEarlyDates(successor, asks, context);
  return reached;
}

// What the forward pass writes.
auto earlyResultsOf(const RunActivity& a) { return std::tuple(a.earlyStart, a.earlyFinish, a.forwardHits); }

// What the backward pass writes.
auto lateResultsOf(const RunActivity& a) {
  return std::tuple(a.lateFinish, a.totalFloat, a.freeFloat, a.pathFloat, a.backwardHits, bool(a.pathFloatInvalid));
}

}  // namespace

namespace {

// A pass that visits only some activities reports its evaluations as the
// share of the order it has passed.
class ShareOfOrder {
 public:
  ShareOfOrder(Progress* passProgress, std::int32_t evaluations, std::int32_t activities)
      : progress(passProgress), total(evaluations), count(std::max(activities, 1)) {}
  void passed(std::int32_t activities) {
    const auto due = static_cast<std::int32_t>(std::int64_t{total} * std::min(activities, count) / count);
    if (progress == nullptr || due <= reported) return;
    progress->add(due - reported);
    reported = due;
  }
  // How many positions apart the pass tells how far it is: about a thousand
  // times per pass.
  std::int32_t every() const { return std::max(count / 1024, 1); }
  void finish() {
    passed(count);
    if (progress != nullptr) progress->finish();
  }

 private:
  Progress* progress;
  std::int32_t total;
  std::int32_t count;
  std::int32_t reported = 0;
};

// The forward pass over the activities an edit reaches (Run::revisitsOnly).
std::int32_t revisitEarlyDates(Run& run, Progress& progress) {
  const Ticks start = run.context.runStart();
  ShareOfOrder share(&progress, run.forwardEvaluations, run.network.activities());
  // Hammocks are placed after the pass, from scratch.
  run.revisitEarly.insertAll(run.lateCandidates);
  run.revisitEarly.drainAscending(
      [&](std::int32_t s) {
        RunActivity& successor = run.activities[static_cast<std::size_t>(s)];
        if (successor.isHammock()) return;
        const auto before = earlyResultsOf(successor);
        setEarlyStart(successor, start);
        successor.forwardHits = 0;
        placeEarly(run, s);
        if (earlyResultsOf(successor) == before) return;
        successor.changed = true;
        for (const Link& out : run.network.linksOut(s)) run.revisitEarly.insert(out.activity);
        run.revisitLate.insert(s);
        for (const Link& in : run.network.linksIn(s)) run.revisitLate.insert(in.activity);
      },
      [&](std::int32_t s) { share.passed(s); }, share.every());
  share.finish();
  return run.forwardEvaluations;
}

}  // namespace

std::int32_t forwardPass(Run& run, Progress& progress) {
  if (run.revisitsOnly) return revisitEarlyDates(run, progress);
  const Ticks start = run.context.runStart();
  std::int32_t evaluations = 0;
  run.lateCandidates.reset(run.network.activities());
  for (std::int32_t s = 0; s < run.network.activities(); ++s) {
    if (s + passLookAhead < run.network.activities()) prefetchEnds(run, run.network.linksIn(s + passLookAhead));
    RunActivity& successor = run.activities[static_cast<std::size_t>(s)];
    const auto before = earlyResultsOf(successor);
    if (run.startsActivitiesAfresh) {
      setEarlyStart(successor, start);
      successor.forwardHits = 0;
    }
    const std::int32_t reached = placeEarly(run, s);
    evaluations += reached;
    progress.add(reached);
    if (earlyResultsOf(successor) != before) successor.changed = true;
    if (isLateCandidate(successor)) run.lateCandidates.insert(s);
  }
  run.lateCandidatesListed = true;
  run.forwardEvaluations = evaluations;
  progress.finish();
  return evaluations;
}

BaseSpan placeHammock(RunActivity& hammock, const std::vector<HammockLink>& links, const RunContext& context) {
  Calendar& calendar = context.calendar(hammock.calendar);
  Ticks start = plusInfinityTicks;
  Ticks finish = minusInfinityTicks;
  for (const HammockLink& link : links) {
    const RunActivity& p = *link.predecessor;
    switch (link.type) {
      case Relationship::SS:
        start = std::min(start, calendar.addWorkingTime(p.earlyStart, link.lag));
        break;
      case Relationship::FS:
        start = std::min(start, calendar.addWorkingTime(p.earlyFinish, link.lag));
        break;
      case Relationship::SF:
        finish = std::max(finish, calendar.getFinishFromStart(p.earlyStart, link.lag));
        break;
      case Relationship::FF:
        finish = std::max(finish, calendar.getFinishFromStart(p.earlyFinish, link.lag));
        break;
      default:
        break;
    }
  }
  if (start == plusInfinityTicks)
    start =
        calendar.nextWorkingStart(context.statusOnCurrent ? context.dataDate : context.projectStart, context.baseUnit);
  if (finish == minusInfinityTicks) finish = start;
  setEarlyStart(hammock, hammock.started ? hammock.actualStart : std::min(start, finish));
  setEarlyFinish(hammock, hammock.finished ? hammock.actualFinish : std::max(start, finish));
  return calendar.getWorkingSpan(hammock.earlyStart, hammock.earlyFinish, context.baseUnit);
}

void placeHammocks(Run& run) {
  run.hammockDurations.clear();
  std::vector<HammockLink> links;
  for (const std::int32_t h : run.hammocks) {
    links.clear();
    // Retained logic never links anything to a hammock: these are its own.
    for (const Link& in : run.network.linksIn(h)) {
      links.push_back({&run.activities[static_cast<std::size_t>(in.activity)], in.type, in.lag()});
    }
    RunActivity& hammock = run.activities[static_cast<std::size_t>(h)];
    run.hammockDurations.push_back(placeHammock(hammock, links, run.context));
    // Its duration is written back every run: few activities are hammocks.
    hammock.changed = true;
  }
}

namespace {

// The backward pass's visit of the activity at position p, not a hammock:
// its late data from every relationship out of it. Answers the relationships
// evaluated, and whether its late data changed.
std::pair<std::int32_t, bool> placeLate(Run& run, std::int32_t p) {
  const RunContext& context = run.context;
  RunActivity& predecessor = run.activities[static_cast<std::size_t>(p)];
  LateCandidates candidates;
  for (const Link& out : run.network.linksOut(p)) {
    const RunActivity& successor = run.activities[static_cast<std::size_t>(out.activity)];
    // Hammocks follow what they span and hold nothing back.
    if (successor.isHammock()) continue;
    candidates.add(candidate(context, predecessor, successor, out.type, out.lag()));
  }
  const std::int32_t evaluated = candidates.count;
  if (candidates.count == 0) candidates.add(endCandidate(context, predecessor));
  const auto before = lateResultsOf(predecessor);
  placeLateData(predecessor, candidates, context);
  const bool moved = lateResultsOf(predecessor) != before;
  if (moved) predecessor.changed = true;
  return {evaluated, moved};
}

}  // namespace

std::int32_t backwardPass(Run& run, Progress* progress) {
  const bool revisiting = run.revisitsOnly && run.lateDataFinish == run.context.projectFinish;
  run.lateDataFinish = run.context.projectFinish;
  if (revisiting) {
    ShareOfOrder share(progress, run.backwardEvaluations, run.network.activities());
    run.revisitLate.drainDescending(
        [&](std::int32_t p) {
          if (run.activities[static_cast<std::size_t>(p)].isHammock()) return;
          if (!placeLate(run, p).second) return;
          for (const Link& in : run.network.linksIn(p)) run.revisitLate.insert(in.activity);
        },
        [&](std::int32_t p) { share.passed(run.network.activities() - 1 - p); }, share.every());
    share.finish();
    return run.backwardEvaluations;
  }
  std::int32_t evaluations = 0;
  for (std::int32_t p = run.network.activities(); p-- > 0;) {
    if (p >= passLookAhead) prefetchEnds(run, run.network.linksOut(p - passLookAhead));
    if (run.activities[static_cast<std::size_t>(p)].isHammock()) continue;
    const std::int32_t evaluated = placeLate(run, p).first;
    evaluations += evaluated;
    if (progress != nullptr) progress->add(evaluated);
  }
  run.backwardEvaluations = evaluations;
  if (progress != nullptr) progress->finish();
  return evaluations;
}

void asLateAsPossiblePass(Run& run) {
  std::vector<std::int32_t> candidates;
  // In the order of the pass, which reads the packed activities front to
  // back; each move depends on its own activity alone.
  if (run.lateCandidatesListed) {
    run.lateCandidates.forEach([&](std::int32_t p) { candidates.push_back(p); });
  } else {
    for (std::int32_t p = 0; p < static_cast<std::int32_t>(run.activities.size()); ++p)
      if (isLateCandidate(run.activities[static_cast<std::size_t>(p)])) candidates.push_back(p);
  }
  if (candidates.empty()) return;
  // The moves below are not noted for revisits: each round's late data is
  // measured afresh.
  run.revisitsOnly = false;

  // Every move of a round is taken from the floats at its start, so the order
  // the activities are stored in decides nothing.
  std::vector<std::int32_t> moves(candidates.size());
  for (std::int32_t round = 1;; ++round) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      // The room before its successors, but no further than its late dates:
      // a late constraint further on may leave it less total float than that.
      const RunActivity& activity = run.activities[static_cast<std::size_t>(candidates[i])];
      moves[i] = std::min(activity.freeFloat, std::max(activity.totalFloat, 0));
    }
    std::int32_t nonZero = 0;
    std::int32_t affected = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (moves[i] == 0) continue;
      ++nonZero;
      RunActivity& activity = run.activities[static_cast<std::size_t>(candidates[i])];
      EarlyAsk later;
      later.start = run.context.calendar(activity.calendar)
                        .addWorkingTime(activity.earlyStart, BaseSpan(moves[i], activity.unit()));
      if (raiseEarlyDates(activity, later, run.context)) {
        ++affected;
        activity.changed = true;
      }
    }
    LOG(INFO) << "as-late-as-possible pass " << round << ": " << nonZero << " remaining non-zero, " << affected
              << " affected";
    if (affected == 0) break;
    backwardPass(run, nullptr);
    if (round == maxLatePassRounds) {
      LOG(WARNING) << "as-late-as-possible pass stopped after " << round << " rounds with activities still moving";
      break;
    }
  }
}

Extremes earlyExtremes(const Run& run) {
  Extremes extremes;
  for (const RunActivity& a : run.activities)
    if (!a.isHammock()) extremes.include(a.earlyStart, a.earlyFinish);
  return extremes;
}

}  // namespace schedule::engine
