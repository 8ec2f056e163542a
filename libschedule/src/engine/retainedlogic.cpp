#include "engine/retainedlogic.h"

#include "calendar.h"
#include "relationship.h"

#include <algorithm>
#include <limits>

namespace schedule::engine {

namespace {

bool leavesFromStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::SF; }
bool arrivesAtStart(std::int32_t type) { return type == Relationship::SS || type == Relationship::FS; }

// The replacement keeps the end of the unfinished predecessor that the
// out-of-sequence relationship leaves from and the end of the reached activity
// that the last relationship arrives at.
std::int32_t replacementType(std::int32_t outOfSequence, std::int32_t reached) {
  const bool toStart = arrivesAtStart(reached);
  if (leavesFromStart(outOfSequence)) return toStart ? Relationship::SS : Relationship::SF;
  return toStart ? Relationship::FS : Relationship::FF;
}

std::int32_t saturated(std::int64_t count) {
  return static_cast<std::int32_t>(std::min<std::int64_t>(count, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<Replacement> findReplacements(Run& run) {
  std::vector<Replacement> made;
  const RunContext& context = run.context;
  if (!context.statusOnCurrent || !context.retainedLogic) return made;
  run.network.indexOutgoing();
  const Network& network = run.network;
  const auto activity = [&run](std::int32_t a) -> const RunActivity& {
    return run.activities[static_cast<std::size_t>(a)];
  };
  // A relationship as the walk holds it: its predecessor and its place in
  // the outgoing lists, which hold the rest.
  struct End {
    std::int32_t predecessor;
    std::int32_t place;
  };
  const auto successorOf = [&](std::int32_t place) { return network.successorAt(place); };
  const auto typeOf = [&](std::int32_t place) { return static_cast<std::int32_t>(network.termsAt(place).type); };
  const auto lagOf = [&](std::int32_t place) {
    const LinkTerms& terms = network.termsAt(place);
    return BaseSpan(terms.lagCount, static_cast<BaseUnit>(terms.lagUnit));
  };
  // Under retained logic a relationship binds until its predecessor
  // finishes, and its successor's side is open until the successor finishes.
  const auto successorActive = [&](std::int32_t place) {
    return Relationship::isKnownType(typeOf(place)) && !activity(successorOf(place)).finished;
  };

  // The elapsed time is what the finished chain has already used of the
  // combined lags: the replacement only keeps what is left of them.
  const auto makeReplacement = [&](End outOfSequence, End reached) {
    const std::int32_t to = successorOf(reached.place);
    const RunActivity& target = activity(to);
    // A loop through finished work would otherwise relate an activity to itself.
    if (to == outOfSequence.predecessor) return;
    const RunActivity& finished = activity(reached.predecessor);
    const std::int32_t reachedType = typeOf(reached.place);
    const Ticks anchor = leavesFromStart(reachedType) ? finished.actualStart : finished.actualFinish;
    const Ticks from = std::min(context.dataDate, anchor);
    const std::int64_t elapsed =
        context.calendar(target.calendar).getWorkingSpan(from, context.dataDate, finished.unit()).count;
    const BaseSpan outOfSequenceLag = lagOf(outOfSequence.place);
    const std::int64_t lag = std::int64_t(outOfSequenceLag.count) + lagOf(reached.place).count - elapsed;
    Replacement replacement{{outOfSequence.predecessor, to, replacementType(typeOf(outOfSequence.place), reachedType),
                             lag > 0 ? BaseSpan(saturated(lag), outOfSequenceLag.unit) : BaseSpan(0, target.unit())},
                            network.numberAt(outOfSequence.place),
                            network.numberAt(reached.place)};
    made.push_back(replacement);
  };

  struct Reach {
    End outOfSequence;
    End reached;
  };
  std::vector<Reach> queue;
  // Place -> the place of the out-of-sequence relationship whose walk last
  // reached it: each walk has its own mark, so nothing is cleared between walks.
  std::vector<std::int32_t> reachedBy;

  for (std::int32_t a = 0; a < network.activities(); ++a) {
    if (activity(a).finished) continue;
    for (const std::int32_t o : network.outgoingPlaces(a)) {
      if (!Relationship::isKnownType(typeOf(o)) || successorActive(o)) continue;
      if (reachedBy.empty()) reachedBy.assign(static_cast<std::size_t>(network.size()), -1);
      const End outOfSequence{a, o};
      queue.assign(1, {outOfSequence, outOfSequence});
      for (std::size_t next = 0; next < queue.size(); ++next) {
        const Reach reach = queue[next];
        const std::int32_t beyond = successorOf(reach.reached.place);
        if (successorActive(reach.reached.place) && !activity(beyond).isHammock()) {
          makeReplacement(reach.outOfSequence, reach.reached);
          continue;
        }
        for (const std::int32_t n : network.outgoingPlaces(beyond)) {
          // A relationship of unknown type binds nothing, so nothing lies beyond it.
          if (!Relationship::isKnownType(typeOf(n))) continue;
          std::int32_t& mark = reachedBy[static_cast<std::size_t>(n)];
          if (mark == o) continue;
          mark = o;
          queue.push_back({outOfSequence, {beyond, n}});
        }
      }
    }
  }
  return made;
}

}  // namespace schedule::engine
