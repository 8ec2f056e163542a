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
  // Under retained logic a relationship binds until its predecessor
  // finishes, and its successor's side is open until the successor finishes.
  const auto predecessorActive = [&](const RunRelationship& r) {
    return Relationship::isKnownType(r.type) && !activity(r.predecessor).finished;
  };
  const auto successorActive = [&](const RunRelationship& r) {
    return Relationship::isKnownType(r.type) && !activity(r.successor).finished;
  };

  // The elapsed time is what the finished chain has already used of the
  // combined lags: the replacement only keeps what is left of them.
  const auto makeReplacement = [&](std::int32_t o, std::int32_t c) {
    const RunRelationship& outOfSequence = network[o];
    const RunRelationship& reached = network[c];
    const RunActivity& target = activity(reached.successor);
    // A loop through finished work would otherwise relate an activity to itself.
    if (reached.successor == outOfSequence.predecessor) return;
    const RunActivity& finished = activity(reached.predecessor);
    const Ticks anchor = leavesFromStart(reached.type) ? finished.actualStart : finished.actualFinish;
    const Ticks from = std::min(context.dataDate, anchor);
    const std::int64_t elapsed =
        context.calendar(target.calendar).getWorkingSpan(from, context.dataDate, finished.unit()).count;
    const std::int64_t lag = std::int64_t(outOfSequence.lag.count) + reached.lag.count - elapsed;
    Replacement replacement{
        {outOfSequence.predecessor, reached.successor, replacementType(outOfSequence.type, reached.type),
         lag > 0 ? BaseSpan(saturated(lag), outOfSequence.lag.unit) : BaseSpan(0, target.unit())},
        o,
        c};
    made.push_back(replacement);
  };

  struct Reach {
    std::int32_t outOfSequence;
    std::int32_t reached;
  };
  std::vector<Reach> queue;
  // Relationship -> the out-of-sequence relationship whose walk last
  // reached it: each walk has its own mark, so nothing is cleared between walks.
  std::vector<std::int32_t> reachedBy;

  for (std::int32_t a = 0; a < network.activities(); ++a) {
    for (const std::int32_t o : network.outgoing(a)) {
      const RunRelationship& r = network[o];
      if (!predecessorActive(r) || successorActive(r)) continue;
      if (reachedBy.empty()) reachedBy.assign(static_cast<std::size_t>(network.size()), -1);
      queue.assign(1, {o, o});
      for (std::size_t next = 0; next < queue.size(); ++next) {
        const Reach reach = queue[next];
        const RunRelationship& c = network[reach.reached];
        if (successorActive(c) && !activity(c.successor).isHammock()) {
          makeReplacement(reach.outOfSequence, reach.reached);
          continue;
        }
        for (const std::int32_t n : network.outgoing(c.successor)) {
          // A relationship of unknown type binds nothing, so nothing lies beyond it.
          if (!Relationship::isKnownType(network[n].type)) continue;
          std::int32_t& mark = reachedBy[static_cast<std::size_t>(n)];
          if (mark == reach.outOfSequence) continue;
          mark = reach.outOfSequence;
          queue.push_back({reach.outOfSequence, n});
        }
      }
    }
  }
  return made;
}

}  // namespace schedule::engine
