#include "engine/network.h"

#include <algorithm>
#include <span>

namespace schedule::engine {

void Network::offsetsFrom(std::vector<std::int32_t>& counts) {
  // counts[a + 1] holds the count of activity a.
  for (std::size_t a = 1; a < counts.size(); ++a) counts[a] += counts[a - 1];
}

void Network::clear(std::int32_t activityTotal) {
  activityCount = activityTotal;
  relationshipCount = 0;
  indexed = false;
  lastPredecessor = 0;
  outgoingOffsets.assign(static_cast<std::size_t>(activityTotal) + 1, 0);
  outgoingSuccessors.clear();
  outgoingTerms.clear();
  outgoingNumbers = {};
  pending = {};
  // The links keep their room: a large network's links would otherwise be
  // allocated, and their pages touched for the first time, on every run.
  for (Links* links : {&in, &out}) {
    links->offsets.clear();
    links->links.clear();
  }
}

void Network::dropOutgoing() {
  outgoingOffsets = {};
  outgoingSuccessors = {};
  outgoingTerms = {};
  outgoingNumbers = {};
}

void Network::indexOutgoing() {
  if (!indexed) {
    offsetsFrom(outgoingOffsets);
    indexed = true;
  }
  if (!pending.empty()) mergePending();
}

void Network::mergePending() {
  // Each list keeps what it holds and takes its waiting relationships after:
  // they were added later.
  const auto count = static_cast<std::size_t>(activityCount);
  std::vector<std::int32_t> offsets(count + 1, 0);
  for (const RunRelationship& r : pending) ++offsets[static_cast<std::size_t>(r.predecessor) + 1];
  for (std::size_t a = 0; a < count; ++a) offsets[a + 1] += outgoingOffsets[a + 1] - outgoingOffsets[a];
  offsetsFrom(offsets);
  const auto total = static_cast<std::size_t>(relationshipCount);
  std::vector<std::int32_t> successors(total);
  std::vector<LinkTerms> terms(total);
  std::vector<std::int32_t> numbers(total);
  std::vector<std::int32_t> next(count);
  for (std::size_t a = 0; a < count; ++a) {
    auto k = static_cast<std::size_t>(offsets[a]);
    for (auto from = outgoingOffsets[a]; from < outgoingOffsets[a + 1]; ++from, ++k) {
      successors[k] = outgoingSuccessors[static_cast<std::size_t>(from)];
      terms[k] = outgoingTerms[static_cast<std::size_t>(from)];
      numbers[k] = numberAt(from);
    }
    next[a] = static_cast<std::int32_t>(k);
  }
  auto number = relationshipCount - static_cast<std::int32_t>(pending.size());
  for (const RunRelationship& r : pending) {
    const auto k = static_cast<std::size_t>(next[static_cast<std::size_t>(r.predecessor)]++);
    successors[k] = r.successor;
    terms[k] = termsOf(r);
    numbers[k] = number++;
  }
  outgoingOffsets = std::move(offsets);
  outgoingSuccessors = std::move(successors);
  outgoingTerms = std::move(terms);
  outgoingNumbers = std::move(numbers);
  pending = {};
}

void Network::renumberSuccessors(const std::vector<std::int32_t>& number) {
  // The new numbers lie anywhere: each is asked for a few places ahead.
  constexpr std::size_t lookAhead = 16;
  const std::size_t total = outgoingSuccessors.size();
  for (std::size_t k = 0; k < total; ++k) {
    if (k + lookAhead < total) __builtin_prefetch(&number[static_cast<std::size_t>(outgoingSuccessors[k + lookAhead])]);
    outgoingSuccessors[k] = number[static_cast<std::size_t>(outgoingSuccessors[k])];
  }
  for (RunRelationship& r : pending) r.successor = number[static_cast<std::size_t>(r.successor)];
}

void Network::link(std::span<const std::int32_t> order, std::span<const std::int32_t> place,
                   std::span<const std::int32_t> predecessorCounts) {
  // How far ahead of the order its activities' lists are asked for: the
  // order follows the relationships, not memory.
  constexpr std::size_t lookAhead = 8;
  const auto count = static_cast<std::size_t>(activityCount);
  out.offsets.resize(count + 1);
  out.links.resize(static_cast<std::size_t>(relationshipCount));
  out.offsets[0] = 0;
  std::size_t next = 0;
  for (std::size_t p = 0; p < count; ++p) {
    if (p + 2 * lookAhead < count)
      __builtin_prefetch(&outgoingOffsets[static_cast<std::size_t>(order[p + 2 * lookAhead])]);
    if (p + lookAhead < count) {
      const std::int32_t ahead = outgoingOffsets[static_cast<std::size_t>(order[p + lookAhead])];
      __builtin_prefetch(outgoingSuccessors.data() + ahead);
      __builtin_prefetch(outgoingTerms.data() + ahead);
    }
    const auto a = static_cast<std::size_t>(order[p]);
    const auto last = static_cast<std::size_t>(outgoingOffsets[a + 1]);
    for (auto k = static_cast<std::size_t>(outgoingOffsets[a]); k < last; ++k) {
      const LinkTerms& terms = outgoingTerms[k];
      out.links[next++] = {place[static_cast<std::size_t>(outgoingSuccessors[k])], terms.lagCount, terms.type,
                           terms.lagUnit};
    }
    out.offsets[p + 1] = static_cast<std::int32_t>(next);
  }
  dropOutgoing();

  // Into each activity, from the links out: filling each list from its end
  // keeps the predecessors' order without a cursor per activity. The order
  // counted each list's length already; the successors lie anywhere, so
  // their list ends are asked for ahead of the walk of the links out.
  const std::size_t total = out.links.size();
  const auto countOf = [&](std::size_t i) { return &in.offsets[static_cast<std::size_t>(out.links[i].activity) + 1]; };
  in.offsets.resize(count + 1);
  in.offsets[0] = 0;
  std::copy(predecessorCounts.begin(), predecessorCounts.end(), in.offsets.begin() + 1);
  offsetsFrom(in.offsets);
  in.links.resize(total);
  std::int32_t p = activityCount - 1;
  for (std::size_t i = total; i-- > 0;) {
    if (i >= 2 * lookAhead) __builtin_prefetch(countOf(i - 2 * lookAhead), 1);
    if (i >= lookAhead) __builtin_prefetch(&in.links[static_cast<std::size_t>(*countOf(i - lookAhead)) - 1], 1);
    while (static_cast<std::size_t>(out.offsets[static_cast<std::size_t>(p)]) > i) --p;
    const Link& link = out.links[i];
    const auto slot = --*countOf(i);
    in.links[static_cast<std::size_t>(slot)] = {p, link.lagCount, link.type, link.lagUnit};
  }
  std::rotate(in.offsets.begin(), in.offsets.begin() + 1, in.offsets.end());
  in.offsets.back() = static_cast<std::int32_t>(in.links.size());
}

namespace {

// Tarjan's strongly connected components over the activities Kahn's
// algorithm could not place (each on a loop or downstream of one), iterative
// so that a long chain cannot exhaust the stack.
std::vector<std::vector<std::int32_t>> findLoopsAmong(const Network& network, const std::vector<std::int32_t>& left,
                                                      const std::vector<bool>& isLeft) {
  const auto n = static_cast<std::size_t>(network.activities());
  std::vector<std::int32_t> index(n, -1);
  std::vector<std::int32_t> lowLink(n, 0);
  std::vector<bool> onStack(n, false);
  std::vector<std::int32_t> stack;
  struct Frame {
    std::int32_t activity;
    std::size_t next;  // the outgoing relationship to look at next
  };
  std::vector<Frame> frames;
  std::vector<std::vector<std::int32_t>> loops;
  std::int32_t counter = 0;

  for (const std::int32_t root : left) {
    if (index[static_cast<std::size_t>(root)] >= 0) continue;
    frames.push_back({root, 0});
    while (!frames.empty()) {
      Frame& frame = frames.back();
      const auto a = static_cast<std::size_t>(frame.activity);
      if (frame.next == 0 && index[a] < 0) {
        index[a] = lowLink[a] = counter++;
        onStack[a] = true;
        stack.push_back(frame.activity);
      }
      const auto successors = network.successorsOf(frame.activity);
      if (frame.next < successors.size()) {
        const std::int32_t next = successors[frame.next++];
        const auto b = static_cast<std::size_t>(next);
        if (!isLeft[b]) continue;
        if (index[b] < 0) {
          frames.push_back({next, 0});
        } else if (onStack[b]) {
          lowLink[a] = std::min(lowLink[a], index[b]);
        }
        continue;
      }
      const std::int32_t done = frame.activity;
      frames.pop_back();
      if (!frames.empty()) {
        const auto parent = static_cast<std::size_t>(frames.back().activity);
        lowLink[parent] = std::min(lowLink[parent], lowLink[a]);
      }
      if (lowLink[a] != index[a]) continue;
      std::vector<std::int32_t> component;
      std::int32_t member = -1;
      do {
        member = stack.back();
        stack.pop_back();
        onStack[static_cast<std::size_t>(member)] = false;
        component.push_back(member);
      } while (member != done);
      if (component.size() > 1) {
        std::sort(component.begin(), component.end());
        loops.push_back(std::move(component));
      }
    }
  }
  std::sort(loops.begin(), loops.end(), [](const auto& x, const auto& y) { return x.front() < y.front(); });
  return loops;
}

// How many far successors ahead the order's walk asks for their counts and
// lists, and how far apart in the numbering two activities are far.
constexpr std::size_t orderLookAhead = 8;
constexpr std::int32_t nearSuccessor = 16;

}  // namespace

Order orderActivities(const Network& network) {
  const auto n = static_cast<std::size_t>(network.activities());
  Order order;
  order.activities.reserve(n);
  const std::span<const std::int32_t> starts = network.outgoingStarts();
  const std::span<const std::int32_t> successors = network.allSuccessors();
  std::vector<std::int32_t> waiting(n, 0);
  for (std::size_t k = 0; k < successors.size(); ++k) {
    if (k + orderLookAhead < successors.size())
      __builtin_prefetch(&waiting[static_cast<std::size_t>(successors[k + orderLookAhead])], 1);
    ++waiting[static_cast<std::size_t>(successors[k])];
  }
  // The counts before the walk lowers them, taken in the order's sequence:
  // linking lays the lists into each activity out by them.
  std::vector<std::int32_t> predecessors(waiting);
  order.predecessorCounts.reserve(n);

  // In store order as far as the relationships allow: a walk along the
  // numbers places each activity whose predecessors are all placed, and one
  // released behind the walk at once, so that the order, and with it every
  // array moved to it, stays close to the order the schedule is stored in.
  // Placed activities wait for -1.
  //
  // A successor numbered far from its predecessor lies anywhere in a large
  // network: its count is lowered once the near ones are done, together with
  // the other far ones, each asked for ahead, rather than one cache miss at a
  // time. Near successors (a chain stored in sequence) are counted down at
  // once, so that a chain is still placed in one stretch.
  std::vector<std::int32_t> ready;
  std::vector<std::int32_t> far;
  const auto walk = [&] {
    for (std::size_t next = 0; next < n; ++next) {
      if (waiting[next] != 0) continue;
      // Whether lowering the count of `s` releases it behind the walk.
      const auto releasedBehind = [&](std::int32_t s) {
        const auto at = static_cast<std::size_t>(s);
        return --waiting[at] == 0 && at < next;
      };
      ready.push_back(static_cast<std::int32_t>(next));
      while (!ready.empty()) {
        while (!ready.empty()) {
          const std::int32_t a = ready.back();
          ready.pop_back();
          const auto at = static_cast<std::size_t>(a);
          waiting[at] = -1;
          order.activities.push_back(a);
          order.predecessorCounts.push_back(predecessors[at]);
          const auto last = static_cast<std::size_t>(starts[at + 1]);
          for (auto k = static_cast<std::size_t>(starts[at]); k < last; ++k) {
            const std::int32_t successor = successors[k];
            if (order.insideLoop(a, successor)) continue;
            if (successor - a >= nearSuccessor || a - successor >= nearSuccessor)
              far.push_back(successor);
            else if (releasedBehind(successor))
              ready.push_back(successor);
          }
        }
        const auto ask = [&](std::size_t i) {
          const auto s = static_cast<std::size_t>(far[i]);
          __builtin_prefetch(&waiting[s], 1);
          __builtin_prefetch(&predecessors[s]);
          __builtin_prefetch(&starts[s]);
        };
        for (std::size_t i = 0; i < far.size() && i < orderLookAhead; ++i) ask(i);
        for (std::size_t i = 0; i < far.size(); ++i) {
          if (i + orderLookAhead < far.size()) ask(i + orderLookAhead);
          const std::int32_t successor = far[i];
          if (!releasedBehind(successor)) continue;
          __builtin_prefetch(successors.data() + starts[static_cast<std::size_t>(successor)]);
          ready.push_back(successor);
        }
        far.clear();
      }
    }
  };
  walk();
  if (order.activities.size() == n) return order;

  // What is left lies on a loop or downstream of one. Leaving the loops'
  // own relationships out, the rest orders like any network.
  std::vector<bool> isLeft(n, false);
  std::vector<std::int32_t> left;
  for (std::size_t a = 0; a < n; ++a) {
    if (waiting[a] < 0) continue;
    isLeft[a] = true;
    left.push_back(static_cast<std::int32_t>(a));
  }
  order.loops = findLoopsAmong(network, left, isLeft);
  order.loopOf.assign(n, -1);
  for (std::size_t i = 0; i < order.loops.size(); ++i)
    for (const std::int32_t member : order.loops[i])
      order.loopOf[static_cast<std::size_t>(member)] = static_cast<std::int32_t>(i);
  for (const std::int32_t a : left) {
    for (const std::int32_t successor : network.successorsOf(a))
      if (order.insideLoop(a, successor)) --waiting[static_cast<std::size_t>(successor)];
  }
  walk();
  return order;
}

}  // namespace schedule::engine
