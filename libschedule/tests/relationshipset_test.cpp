#include "relationshipset.h"

#include "activity.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using namespace schedule;

namespace {

Relationship between(Activity& predecessor, Activity& successor, std::int32_t type, std::int32_t lag) {
  Relationship r(&predecessor, &successor);
  r.setType(type);
  r.setLag(BaseSpan(lag, BaseUnit::Days));
  return r;
}

}  // namespace

// Entered far past the room it was made with, which it outgrows several times:
// every relationship keeps the place it was entered at, and only a fully equal
// one is found.
TEST(RelationshipSet, KeepsEachDistinctRelationshipAtItsPlaceAsItGrows) {
  std::vector<Activity> activities;
  for (int i = 0; i < 40; ++i) activities.emplace_back("A" + std::to_string(i), BaseUnit::Days);
  std::vector<Relationship> entered;
  for (std::size_t p = 0; p < activities.size(); ++p) {
    for (std::size_t s = 0; s < activities.size(); s += 3) {
      // Same ends, other types and lags: equal but for those.
      for (const std::int32_t type : {Relationship::FS, Relationship::SS})
        for (const std::int32_t lag : {0, 2}) entered.push_back(between(activities[p], activities[s], type, lag));
    }
  }
  RelationshipSet set(3);

  for (std::size_t i = 0; i < entered.size(); ++i) {
    const auto [place, isNew] = set.enter(entered[i]);
    ASSERT_TRUE(isNew) << i;
    ASSERT_EQ(place, i);
  }
  EXPECT_EQ(set.values(), entered);
  for (std::size_t i = 0; i < entered.size(); ++i) {
    EXPECT_EQ(set.find(entered[i]), i);
    const auto [place, isNew] = set.enter(entered[i]);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(place, i);
  }
  EXPECT_EQ(set.find(between(activities[0], activities[0], Relationship::FS, 1)), RelationshipSet::npos);
  EXPECT_EQ(set.find(between(activities[0], activities[1], Relationship::FS, 0)), RelationshipSet::npos);
  EXPECT_EQ(set.find(between(activities[0], activities[0], Relationship::FF, 0)), RelationshipSet::npos);
  EXPECT_EQ(set.values().size(), entered.size());
}
