#include "engine/network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

using namespace schedule;

using schedule::engine::Network;
using schedule::engine::Order;
using schedule::engine::orderActivities;

namespace {

Network networkOf(std::int32_t activities, const std::vector<std::pair<std::int32_t, std::int32_t>>& links) {
  Network network(activities);
  for (const auto& [predecessor, successor] : links)
    network.add({predecessor, successor, 2, BaseSpan(0, BaseUnit::Days)});
  network.indexOutgoing();
  return network;
}

// Every activity once, every relationship outside a loop from an earlier
// place to a later one, and at each place the count of relationships into
// the activity there.
void expectTopological(const Network& network, const Order& order) {
  std::vector<std::int32_t> place(static_cast<std::size_t>(network.activities()), -1);
  for (std::size_t i = 0; i < order.activities.size(); ++i) {
    const auto a = static_cast<std::size_t>(order.activities[i]);
    ASSERT_EQ(place[a], -1) << "activity " << a << " placed twice";
    place[a] = static_cast<std::int32_t>(i);
  }
  ASSERT_EQ(order.activities.size(), static_cast<std::size_t>(network.activities()));
  std::int32_t relationships = 0;
  std::vector<std::int32_t> into(order.activities.size(), 0);
  for (std::int32_t predecessor = 0; predecessor < network.activities(); ++predecessor) {
    for (const std::int32_t successor : network.successorsOf(predecessor)) {
      ++relationships;
      ++into[static_cast<std::size_t>(place[static_cast<std::size_t>(successor)])];
      if (order.insideLoop(predecessor, successor)) continue;
      EXPECT_LT(place[static_cast<std::size_t>(predecessor)], place[static_cast<std::size_t>(successor)])
          << predecessor << " -> " << successor;
    }
  }
  EXPECT_EQ(relationships, network.size());
  EXPECT_EQ(order.predecessorCounts, into);
}

}  // namespace

std::vector<std::pair<std::int32_t, BaseSpan>> endsAndLags(std::span<const schedule::engine::Link> links) {
  std::vector<std::pair<std::int32_t, BaseSpan>> seen;
  for (const auto& link : links) seen.emplace_back(link.activity, link.lag());
  return seen;
}

TEST(RunNetwork, LinksEachActivitysRelationshipsBothWaysWithTheirTypesAndLags) {
  Network network(4);
  network.add({0, 2, 2, BaseSpan(1, BaseUnit::Days)});
  network.add({1, 2, 0, BaseSpan(-2, BaseUnit::Hours)});
  network.add({0, 3, 3, BaseSpan(0, BaseUnit::Days)});
  network.add({2, 3, 1, BaseSpan(5, BaseUnit::Weeks)});
  network.indexOutgoing();
  const auto outOfFirst = network.outgoing(0);
  EXPECT_EQ(std::vector<std::int32_t>(outOfFirst.begin(), outOfFirst.end()), (std::vector<std::int32_t>{0, 2}));

  const std::vector<std::int32_t> asNumbered{0, 1, 2, 3};
  network.link(asNumbered, asNumbered, std::vector<std::int32_t>{0, 0, 2, 2});
  using Ends = std::vector<std::pair<std::int32_t, BaseSpan>>;
  EXPECT_EQ(endsAndLags(network.linksOut(0)),
            (Ends{{2, BaseSpan(1, BaseUnit::Days)}, {3, BaseSpan(0, BaseUnit::Days)}}));
  EXPECT_EQ(endsAndLags(network.linksOut(2)), (Ends{{3, BaseSpan(5, BaseUnit::Weeks)}}));
  EXPECT_EQ(endsAndLags(network.linksIn(2)),
            (Ends{{0, BaseSpan(1, BaseUnit::Days)}, {1, BaseSpan(-2, BaseUnit::Hours)}}));
  EXPECT_EQ(endsAndLags(network.linksIn(3)),
            (Ends{{0, BaseSpan(0, BaseUnit::Days)}, {2, BaseSpan(5, BaseUnit::Weeks)}}));
  EXPECT_TRUE(network.linksIn(0).empty());
  EXPECT_TRUE(network.linksOut(3).empty());
  EXPECT_EQ(network.linksIn(2)[1].type, 0);
  EXPECT_EQ(network.linksIn(3)[1].type, 1);
  EXPECT_EQ(network.size(), 4);
}

TEST(NetworkOrder, PlacesEveryPredecessorBeforeItsSuccessorsAndFindsTheLoops) {
  struct Case {
    const char* name;
    std::int32_t activities;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    std::vector<std::vector<std::int32_t>> loops;
  };
  const Case cases[] = {
      {"no relationships", 3, {}, {}},
      {"a chain stored backwards", 4, {{3, 2}, {2, 1}, {1, 0}}, {}},
      {"a diamond", 4, {{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {}},
      {"two activities in a loop", 2, {{0, 1}, {1, 0}}, {{0, 1}}},
      {"a loop reached from a start, with work after it", 5, {{0, 1}, {1, 2}, {2, 1}, {2, 3}, {4, 3}}, {{1, 2}}},
      {"every loop member reached from outside", 4, {{0, 2}, {1, 3}, {2, 3}, {3, 2}}, {{2, 3}}},
      {"two loops, the later one found first", 6, {{5, 4}, {4, 5}, {1, 2}, {2, 1}, {4, 1}}, {{1, 2}, {4, 5}}},
      {"a loop of three with a shortcut", 3, {{0, 1}, {1, 2}, {2, 0}, {0, 2}}, {{0, 1, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Network network = networkOf(c.activities, c.links);
    const Order order = orderActivities(network);
    expectTopological(network, order);
    EXPECT_EQ(order.loops, c.loops);
  }
}

TEST(NetworkOrder, CopesWithAMillionLinksInOneChain) {
  const std::int32_t n = 1'000'000;
  Network network(n);
  // Stored from the end, so that the order has to undo the store order.
  for (std::int32_t a = n - 1; a > 0; --a) network.add({a - 1, a, 2, BaseSpan(0, BaseUnit::Days)});
  network.add({n - 1, 0, 2, BaseSpan(0, BaseUnit::Days)});
  network.indexOutgoing();
  const Order order = orderActivities(network);
  ASSERT_EQ(order.loops.size(), 1u);
  EXPECT_EQ(order.loops.front().size(), static_cast<std::size_t>(n));
  EXPECT_EQ(order.activities.size(), static_cast<std::size_t>(n));
}

TEST(NetworkOrder, RandomNetworksAreOrdered) {
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    const std::int32_t n = 2 + static_cast<std::int32_t>(random() % 200);
    // Relationships go forward in a shuffled numbering: no loop.
    std::vector<std::int32_t> rank(static_cast<std::size_t>(n));
    std::iota(rank.begin(), rank.end(), 0);
    std::shuffle(rank.begin(), rank.end(), random);
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    for (std::int32_t i = 0; i < 2 * n; ++i) {
      std::int32_t a = static_cast<std::int32_t>(random() % n);
      std::int32_t b = static_cast<std::int32_t>(random() % n);
      if (a == b) continue;
      if (a > b) std::swap(a, b);
      links.emplace_back(rank[static_cast<std::size_t>(a)], rank[static_cast<std::size_t>(b)]);
    }
    const Network network = networkOf(n, links);
    const Order order = orderActivities(network);
    EXPECT_TRUE(order.loops.empty());
    expectTopological(network, order);
  }
}

namespace {

// The loops of a network found by reachability alone: each group of more than
// one activity that reach each other, in ascending number, ordered by their
// first member.
std::vector<std::vector<std::int32_t>> loopsByReach(std::int32_t activities,
                                                    const std::vector<std::pair<std::int32_t, std::int32_t>>& links) {
  const auto n = static_cast<std::size_t>(activities);
  std::vector<std::vector<std::int32_t>> successors(n);
  for (const auto& [predecessor, successor] : links)
    successors[static_cast<std::size_t>(predecessor)].push_back(successor);
  std::vector<std::vector<bool>> reaches(n, std::vector<bool>(n, false));
  for (std::size_t from = 0; from < n; ++from) {
    std::vector<std::int32_t> stack(successors[from].begin(), successors[from].end());
    while (!stack.empty()) {
      const auto a = static_cast<std::size_t>(stack.back());
      stack.pop_back();
      if (reaches[from][a]) continue;
      reaches[from][a] = true;
      stack.insert(stack.end(), successors[a].begin(), successors[a].end());
    }
  }
  std::vector<std::vector<std::int32_t>> loops;
  std::vector<bool> grouped(n, false);
  for (std::size_t a = 0; a < n; ++a) {
    if (grouped[a]) continue;
    std::vector<std::int32_t> loop;
    for (std::size_t b = a; b < n; ++b) {
      if (!reaches[a][b] || !reaches[b][a]) continue;
      grouped[b] = true;
      loop.push_back(static_cast<std::int32_t>(b));
    }
    if (loop.size() > 1) loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace

// Streams of work stored one after another, each activity hanging on one a
// little before it in its stream and often on one at about the same place in
// another stream, stored before or after it: most releases come from far
// away in the numbering, the shape of a large schedule. Some rounds repeat
// relationships or add ones that close loops across streams.
TEST(NetworkOrder, CrossLinkedStreamsAreOrderedWithTheirLoopsFound) {
  std::mt19937 random(23);
  int roundsWithLoops = 0;
  for (int round = 0; round < 16; ++round) {
    const auto streams = 4 + static_cast<std::int32_t>(random() % 20);
    const auto length = 10 + static_cast<std::int32_t>(random() % 50);
    const std::int32_t n = 1 + streams * length;
    const auto at = [&](std::int32_t stream, std::int32_t place) { return 1 + stream * length + place; };
    const bool repeats = round % 4 == 1;
    const bool loops = round % 4 >= 2;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    for (std::int32_t stream = 0; stream < streams; ++stream) {
      for (std::int32_t place = 0; place < length; ++place) {
        const std::int32_t a = at(stream, place);
        if (place == 0) {
          links.emplace_back(0, a);
          continue;
        }
        links.emplace_back(at(stream, place - 1 - static_cast<std::int32_t>(random() % std::min(place, 3))), a);
        if (repeats && random() % 5 == 0) links.push_back(links.back());
        if (a % 2 != 0) continue;
        const auto other = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(streams));
        const std::int32_t back = std::min(place, 1 + static_cast<std::int32_t>(random() % 6));
        // Backwards in time only when the round asks for loops.
        const std::int32_t from = loops && random() % 15 == 0 ? std::min(length - 1, place + 8) : place - back;
        if (other != stream) links.emplace_back(at(other, from), a);
      }
    }
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << streams << " streams of " << length);
    const Network network = networkOf(n, links);
    const Order order = orderActivities(network);
    expectTopological(network, order);
    EXPECT_EQ(order.loops, loopsByReach(n, links));
    if (!order.loops.empty()) {
      EXPECT_TRUE(loops) << "a loop in a round without backward relationships";
      ++roundsWithLoops;
    }
  }
  EXPECT_GT(roundsWithLoops, 0);
}

namespace {

struct AddedRelationship {
  std::int32_t predecessor;
  std::int32_t successor;
  std::int32_t type;
  BaseSpan lag;
};

// Random relationships among `activities`, loops and repeats allowed, with
// every type and lags in several units.
std::vector<AddedRelationship> randomRelationships(std::mt19937& random, std::int32_t activities) {
  const BaseUnit units[] = {BaseUnit::Days, BaseUnit::Hours, BaseUnit::Weeks};
  std::vector<AddedRelationship> added;
  for (std::int32_t i = 0; i < 2 * activities; ++i) {
    const auto predecessor = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(activities));
    const auto successor = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(activities));
    if (predecessor == successor) continue;
    added.push_back({predecessor, successor, static_cast<std::int32_t>(random() % 4),
                     BaseSpan(static_cast<std::int32_t>(random() % 9) - 3, units[random() % 3])});
  }
  return added;
}

}  // namespace

// Relationships added activity by activity (as a walk of the store adds them),
// in any order, or with more added after the lists were made (as replacements
// are), their successors named in another numbering until renumbered, give
// the same outgoing lists, and the links follow the order's places with every
// type and lag carried over.
TEST(RunNetwork, LinksInTheOrdersPlacesHowEverTheRelationshipsWereAdded) {
  enum class Adding { ByPredecessor, Shuffled, MoreAfterIndexing, RenumberedAfter };
  const char* const names[] = {"by predecessor", "shuffled", "more after indexing", "renumbered after"};
  std::mt19937 random(11);
  for (int round = 0; round < 80; ++round) {
    const std::int32_t n = 2 + static_cast<std::int32_t>(random() % 60);
    std::vector<AddedRelationship> added = randomRelationships(random, n);
    const auto adding = static_cast<Adding>(round % 4);
    // The relationships added first, in predecessor order unless shuffled;
    // those after the first `sorted`, in any order, once the lists stand.
    std::size_t sorted = added.size();
    if (adding == Adding::MoreAfterIndexing && added.size() >= 3) {
      sorted = added.size() - added.size() / 3;
      // The first added once the lists stand follows on the walk's last
      // predecessor, as if the walk had gone on.
      const auto last = std::max_element(added.begin(), added.end(),
                                         [](const auto& x, const auto& y) { return x.predecessor < y.predecessor; });
      std::iter_swap(last, added.begin() + static_cast<std::ptrdiff_t>(sorted));
    }
    if (adding != Adding::Shuffled)
      std::stable_sort(added.begin(), added.begin() + static_cast<std::ptrdiff_t>(sorted),
                       [](const auto& x, const auto& y) { return x.predecessor < y.predecessor; });
    SCOPED_TRACE(::testing::Message() << "round " << round << ", " << names[round % 4]);
    // In the other numbering (the same but for the straight walk), activity
    // a is named other[a] until renumbered.
    std::vector<std::int32_t> other(static_cast<std::size_t>(n));
    std::iota(other.begin(), other.end(), 0);
    if (adding != Adding::ByPredecessor) std::shuffle(other.begin(), other.end(), random);
    std::vector<std::int32_t> back(static_cast<std::size_t>(n));
    for (std::int32_t a = 0; a < n; ++a) back[static_cast<std::size_t>(other[static_cast<std::size_t>(a)])] = a;
    Network network(n);
    for (std::size_t r = 0; r < added.size(); ++r) {
      if (r == sorted) network.indexOutgoing();
      const AddedRelationship& relationship = added[r];
      EXPECT_EQ(network.add({relationship.predecessor, other[static_cast<std::size_t>(relationship.successor)],
                             relationship.type, relationship.lag}),
                static_cast<std::int32_t>(r));
    }
    network.renumberSuccessors(back);
    network.indexOutgoing();

    // Each activity's relationships out, by number in the order added.
    std::vector<std::vector<std::int32_t>> outOf(static_cast<std::size_t>(n));
    for (std::size_t r = 0; r < added.size(); ++r)
      outOf[static_cast<std::size_t>(added[r].predecessor)].push_back(static_cast<std::int32_t>(r));
    for (std::int32_t a = 0; a < n; ++a) {
      const auto& expected = outOf[static_cast<std::size_t>(a)];
      const auto numbers = network.outgoing(a);
      EXPECT_EQ(std::vector<std::int32_t>(numbers.begin(), numbers.end()), expected) << "out of " << a;
      std::vector<std::int32_t> successors;
      for (const std::int32_t r : expected) successors.push_back(added[static_cast<std::size_t>(r)].successor);
      const auto indexed = network.successorsOf(a);
      EXPECT_EQ(std::vector<std::int32_t>(indexed.begin(), indexed.end()), successors) << "out of " << a;
    }

    const Order order = orderActivities(network);
    std::vector<std::int32_t> place(static_cast<std::size_t>(n));
    for (std::size_t p = 0; p < order.activities.size(); ++p)
      place[static_cast<std::size_t>(order.activities[p])] = static_cast<std::int32_t>(p);
    network.link(order.activities, place, order.predecessorCounts);

    using Ends = std::vector<std::tuple<std::int32_t, BaseSpan, std::int32_t>>;
    const auto ends = [](std::span<const schedule::engine::Link> links) {
      Ends seen;
      for (const auto& link : links) seen.emplace_back(link.activity, link.lag(), link.type);
      return seen;
    };
    std::vector<Ends> expectedIn(static_cast<std::size_t>(n));
    for (std::int32_t p = 0; p < n; ++p) {
      Ends expectedOut;
      for (const std::int32_t r : outOf[static_cast<std::size_t>(order.activities[static_cast<std::size_t>(p)])]) {
        const AddedRelationship& relationship = added[static_cast<std::size_t>(r)];
        const std::int32_t to = place[static_cast<std::size_t>(relationship.successor)];
        expectedOut.emplace_back(to, relationship.lag, relationship.type);
        expectedIn[static_cast<std::size_t>(to)].emplace_back(p, relationship.lag, relationship.type);
      }
      EXPECT_EQ(ends(network.linksOut(p)), expectedOut) << "out of place " << p;
    }
    for (std::int32_t p = 0; p < n; ++p)
      EXPECT_EQ(ends(network.linksIn(p)), expectedIn[static_cast<std::size_t>(p)]) << "into place " << p;
  }
}
