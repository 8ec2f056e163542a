/*
 * Checks that sorting activities by ID gives the order in which their split IDs compare, under
 * both rules for ties. One test draws random IDs and builds the expected order slowly, splitting
 * both IDs in every comparison; the other spells out a small case by hand. The random test
 * compares pointers, not texts, so even two activities with the same ID must come out in the
 * expected order.
 */
#include "activityidorder.h"

#include "activity.h"
#include "activityidcomponents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

using namespace schedule;

namespace {

std::vector<std::string> idsOf(const std::vector<const Activity*>& activities) {
  std::vector<std::string> ids;
  for (const Activity* activity : activities) ids.push_back(activity->getId());
  return ids;
}

// IDs that share long starts, spell one number in several ways, carry NUL and
// high bytes and digit runs beyond 32 bits, so that ties and the comparison
// past the key's leading bytes both occur many times.
std::string randomId(std::mt19937& random) {
  static const std::vector<std::string> prefixes = {"",
                                                    "A",
                                                    "a",
                                                    "A-",
                                                    "PH2-",
                                                    std::string("A\0", 2),
                                                    "\xc3\xa9",
                                                    "LongCommonPrefixOfText-",
                                                    "LongCommonPrefixOfText-Z",
                                                    "ABCDEFGHIJKLMNOPQRSTU"};
  static const std::vector<std::string> numbers = {"", "7", "007", "10", "0", "4294967295", "99999999999"};
  // The empty tail stands twice, so a third of the picks end the ID after its number, where
  // spellings such as A7 and A007 can tie.
  static const std::vector<std::string> tails = {"", "", "X", "1", "-5", "B007"};
  const auto pick = [&random](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
  };
  std::string id = pick(prefixes) + pick(numbers) + pick(tails);
  return id.empty() ? "0" : id;
}

TEST(ActivityIdOrder, SortsAsTheSplitIdsCompareWithEitherTieRule) {
  std::mt19937 random(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    // A deque leaves its elements in place when it grows at the end, so the pointers in given stay
    // valid; a vector could move them.
    std::deque<Activity> store;
    std::vector<const Activity*> given;
    for (int i = 0; i < 150; ++i) given.push_back(&store.emplace_back(randomId(random), BaseUnit::Days));

    // The order the components give, each pair split again at every step.
    std::vector<const Activity*> keepOrder = given;
    std::stable_sort(keepOrder.begin(), keepOrder.end(), [](const Activity* a, const Activity* b) {
      return ActivityIdComponents(a->getId()) < ActivityIdComponents(b->getId());
    });
    // Identical IDs tie in both sorts, and both are stable, so they still stand in input order
    // here.
    std::vector<const Activity*> byText = keepOrder;
    std::stable_sort(byText.begin(), byText.end(), [](const Activity* a, const Activity* b) {
      const ActivityIdComponents left(a->getId());
      const ActivityIdComponents right(b->getId());
      if (left < right) return true;
      if (right < left) return false;
      return a->getId() < b->getId();
    });

    std::vector<const Activity*> sorted = given;
    sortActivitiesById(sorted);
    EXPECT_EQ(sorted, keepOrder);
    sorted = given;
    sortActivitiesById(sorted, IdTies::ByText);
    EXPECT_EQ(sorted, byText);
    std::vector<Activity*> writable;
    for (const Activity* activity : given) writable.push_back(const_cast<Activity*>(activity));
    sortActivitiesById(writable);
    // The two vectors hold different pointer types, so they are compared element by element; the
    // four-iterator form also fails on unequal lengths.
    EXPECT_TRUE(std::equal(writable.begin(), writable.end(), keepOrder.begin(), keepOrder.end()));
  }
}

TEST(ActivityIdOrder, TiesFollowTheInputOrTheText) {
  const Activity a007("A007", BaseUnit::Days);
  const Activity a7("A7", BaseUnit::Days);
  const Activity a10("A10", BaseUnit::Days);
  const Activity a07("A07", BaseUnit::Days);
  struct Case {
    const char* name;
    IdTies ties;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"keep order", IdTies::KeepOrder, {"A007", "A7", "A07", "A10"}},
      {"by text", IdTies::ByText, {"A007", "A07", "A7", "A10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Plain text order would put A10 before A7. Here 10 follows 7 and the three spellings of 7
    // tie: input order gives A007, A7, A07, and text order A007, A07, A7.
    std::vector<const Activity*> activities = {&a10, &a007, &a7, &a07};
    sortActivitiesById(activities, c.ties);
    EXPECT_EQ(idsOf(activities), c.expected);
  }
}

}  // namespace
