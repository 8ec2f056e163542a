/*
 * Compares the index with a plain scan over a map that mirrors every change made to it. Each round
 * places and erases actors at random, then runs a hundred searches against both; every tenth round
 * first empties the index and refills it with one batch. The map must be updated together with the
 * index, or the two drift apart.
 */
#include "actorindex.h"

#include "stagefixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

using namespace zorbel;
using namespace zorbel::testing;

TEST(ActorIndex, SearchAgreesWithBruteForceThroughPlacingAndErasing) {
  using Area = ActorIndex::Area;
  std::vector<std::shared_ptr<Block>> actors;
  // The actors serve only as distinct keys; their own geometry plays no part.
  for (int i = 0; i < 300; ++i) actors.push_back(makeBlock(nullptr, {}));
  // The fixed seed makes a failing round come up again on the next run.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> where(-500, 500), size(0, 80);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<std::size_t> pick(0, actors.size() - 1);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  auto randomArea = [&] {
    // Out of 100 rolls, 3 give a NaN edge, 3 swapped corners, 4 a point and 90 an ordinary box.
    // The extra -1 keeps the corners swapped even when the random size is 0.
    const int roll = percent(random);
    const double x = where(random);
    const double y = where(random);
    if (roll < 3) return Area{x, y, nan, y + 5};                   // not finite
    if (roll < 6) return Area{x, y, x - size(random) - 1, y + 5};  // corners swapped
    if (roll < 10) return Area{x, y, x, y};                        // a point
    return Area{x, y, x + size(random), y + size(random)};
  };
  std::map<Actor*, Area> filed;
  ActorIndex index;

  auto check = [&](int round) {
    for (int q = 0; q < 100; ++q) {
      const Area query = q % 4 == 0 ? Area{where(random), where(random), 0, 0} : randomArea();
      Area area = query;
      // Every fourth query is a point: the random left and top are copied to the other corner, so
      // both corners agree.
      if (q % 4 == 0) area = {query.left, query.top, query.left, query.top};
      std::vector<Actor*> found;
      index.search(area, found);
      // The order of the hits is not part of the contract. Sorted pointers match the order in
      // which the map yields them.
      std::sort(found.begin(), found.end());
      std::vector<Actor*> expected;
      // A query that is not searchable must find nothing. Otherwise boxes that merely touch count
      // as overlapping.
      if (ActorIndex::searchable(area)) {
        for (const auto& [actor, box] : filed) {
          if (ActorIndex::searchable(box) && box.left <= area.right && area.left <= box.right &&
              box.top <= area.bottom && area.top <= box.bottom) {
            expected.push_back(actor);
          }
        }
      }
      ASSERT_EQ(found, expected) << "round " << round << ", query " << q;
    }
    // Boxes that no search can reach are still filed: they are listed here and count towards
    // size().
    std::vector<Actor*> aside;
    index.appendUnsearchable(aside);
    std::sort(aside.begin(), aside.end());
    std::vector<Actor*> expectedAside;
    for (const auto& [actor, box] : filed) {
      if (!ActorIndex::searchable(box)) expectedAside.push_back(actor);
    }
    EXPECT_EQ(aside, expectedAside);
    EXPECT_EQ(index.size(), filed.size());
  };

  for (int round = 0; round < 40; ++round) {
    if (round % 10 == 0) {
      // Start over with everything arriving at once, packed.
      for (const auto& [actor, box] : std::map<Actor*, Area>(filed)) EXPECT_TRUE(index.erase(actor));
      filed.clear();
      std::vector<std::pair<Actor*, Area>> batch;
      // The same actor can be drawn more than once. The mirror keeps its last box, so placeAll
      // must do so too.
      for (int i = 0; i < 200; ++i) batch.emplace_back(actors[pick(random)].get(), randomArea());
      index.placeAll(batch);
      for (const auto& [actor, box] : batch) filed[actor] = box;
    }
    for (int i = 0; i < 100; ++i) {
      Actor* actor = actors[pick(random)].get();
      if (percent(random) < 30) {
        // Erases from both sides at once; the index must report true exactly when the actor was
        // filed.
        EXPECT_EQ(index.erase(actor), filed.erase(actor) == 1);
      } else {
        const Area box = randomArea();
        // Placing an actor that is already filed replaces its box, as the assignment to the mirror
        // does.
        index.place(actor, box);
        filed[actor] = box;
      }
      const auto kept = index.boxOf(actor);
      ASSERT_EQ(kept.has_value(), filed.count(actor) == 1);
    }
    check(round);
  }
}
