#include "activitykeytable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// Crowds every ID into a few probe sequences, one of them at the very end of
// the array, so that runs of entries wrap around and erasing has to move
// entries back across the wrap.
struct CrowdingHash {
  std::size_t operator()(const std::string& id) const noexcept {
    switch (id.size() % 3) {
      case 0:
        return 0;
      case 1:
        return 0xffffffffu;
      default:
        return 0x80000000u;
    }
  }
};

using CrowdedIdTable = ActivityKeyTable<std::string, &Activity::getId, CrowdingHash>;

// A table beside a plain map of what it should hold.
template <typename Table>
struct Checked {
  ActivityPool pool;
  Table table{pool};
  std::map<std::string, Activity*> expected;

  ~Checked() {
    for (const auto& entry : expected) pool.destroy(entry.second);
  }
  void add(const std::string& id) {
    Activity* activity = pool.create(Activity(id, BaseUnit::Days));
    ASSERT_TRUE(table.insert(activity, pool.slotOf(activity))) << id;
    expected[id] = activity;
  }
  void remove(const std::string& id) {
    Activity* activity = expected.at(id);
    ASSERT_TRUE(table.erase(id, pool.slotOf(activity))) << id;
    expected.erase(id);
    pool.destroy(activity);
  }
  void verify(const std::vector<std::string>& gone) const {
    EXPECT_EQ(table.size(), expected.size());
    for (const auto& [id, activity] : expected) EXPECT_EQ(table.find(id), activity) << id;
    for (const auto& id : gone) EXPECT_EQ(table.find(id), nullptr) << id;
  }
};

}  // namespace

TEST(ActivityKeyTable, FindsByIdAndUuidAndRefusesTakenKeys) {
  ActivityPool pool;
  ActivityIdTable byId(pool);
  ActivityUuidTable byUuid(pool);
  Activity* a = pool.create(Activity("A10", BaseUnit::Days));
  Activity* sameId = pool.create(Activity("A10", BaseUnit::Days));
  Activity* sameUuid = pool.create(Activity("A20", BaseUnit::Days, a->getUuid()));

  EXPECT_EQ(byId.find("A10"), nullptr);
  EXPECT_TRUE(byId.insert(a, pool.slotOf(a)));
  EXPECT_TRUE(byUuid.insert(a, pool.slotOf(a)));
  EXPECT_FALSE(byId.insert(sameId, pool.slotOf(sameId)));
  EXPECT_FALSE(byUuid.insert(sameUuid, pool.slotOf(sameUuid)));
  EXPECT_EQ(byId.find("A10"), a);
  EXPECT_EQ(byUuid.find(a->getUuid()), a);
  EXPECT_EQ(byId.find("A20"), nullptr);
  EXPECT_EQ(byId.size(), 1u);

  // Erasing needs the very activity: another one's slot under the same key erases nothing.
  EXPECT_FALSE(byId.erase("A10", pool.slotOf(sameId)));
  EXPECT_TRUE(byId.erase("A10", pool.slotOf(a)));
  EXPECT_FALSE(byId.erase("A10", pool.slotOf(a)));
  EXPECT_EQ(byId.find("A10"), nullptr);

  byUuid.clear();
  EXPECT_EQ(byUuid.find(a->getUuid()), nullptr);
  EXPECT_TRUE(byUuid.insert(sameUuid, pool.slotOf(sameUuid)));
  for (Activity* activity : {a, sameId, sameUuid}) pool.destroy(activity);
}

TEST(ActivityKeyTable, CrowdedProbeSequencesSurviveErasingInAnyOrder) {
  Checked<CrowdedIdTable> checked;
  std::vector<std::string> ids;
  for (int i = 0; i < 60; ++i) ids.push_back(std::string(static_cast<std::size_t>(1 + i % 3), 'x') + std::to_string(i));
  for (const auto& id : ids) checked.add(id);
  checked.verify({});

  // Every key goes, in several orders, so that each entry is at some point
  // the one erased in front of others.
  for (unsigned seed : {7u, 8u, 9u}) {
    std::vector<std::string> order = ids;
    std::shuffle(order.begin(), order.end(), std::mt19937(seed));
    std::vector<std::string> gone;
    for (const auto& id : order) {
      checked.remove(id);
      gone.push_back(id);
      checked.verify(gone);
    }
    for (const auto& id : ids) checked.add(id);
    checked.verify({});
  }
}

TEST(ActivityKeyTable, GrowsAndErasesLikeAMapOverManyKeys) {
  Checked<ActivityIdTable> checked;
  std::mt19937 random(11);
  std::vector<std::string> present;
  std::vector<std::string> gone;
  for (int round = 0; round < 20000; ++round) {
    if (!present.empty() && random() % 3 == 0) {
      const std::size_t pick = random() % present.size();
      checked.remove(present[pick]);
      gone.push_back(present[pick]);
      present[pick] = present.back();
      present.pop_back();
    } else {
      present.push_back("A" + std::to_string(round));
      checked.add(present.back());
    }
  }
  checked.verify(gone);

  checked.table.reserve(checked.table.size() + 50000);
  checked.verify(gone);
}
