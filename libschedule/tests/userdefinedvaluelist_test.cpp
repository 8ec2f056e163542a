/*
 * Tests the list of user defined values by running random edits on it and on a std::map side by
 * side. Three lists each have a map as their reference, and every step picks a list, a field and
 * one of eight operation numbers. After each step all the lists are compared with their maps in
 * contents, order, size and look-up, so a failure is reported at the step that caused it.
 */
#include "userdefinedvaluelist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

using Reference = std::map<Uuid, UserDefinedValue>;

// Both overloads give the same vector type, so a list and a map can be compared entry by entry,
// order included.
std::vector<std::pair<Uuid, UserDefinedValue>> contentsOf(const UserDefinedValueList& list) {
  return {list.begin(), list.end()};
}
std::vector<std::pair<Uuid, UserDefinedValue>> contentsOf(const Reference& reference) {
  return {reference.begin(), reference.end()};
}

// Values of every alternative; the long texts live on the heap, so a value
// moved out or left behind shows in the ASan build.
UserDefinedValue valueNumber(int n) {
  // For example, 4 gives "Room 4", 5 gives forty times 'f' followed by "5", 6 gives 1.5 and 7
  // gives false.
  switch (n % 4) {
    case 0:
      return std::string("Room ") + std::to_string(n);
    case 1:
      return std::string(40, static_cast<char>('a' + n % 26)) + std::to_string(n);
    case 2:
      return static_cast<double>(n) / 4;
    default:
      return (n / 4) % 2 == 0;
  }
}

// Every edit goes to a list and to a map ordered by uuid alike, over a few
// fields, so that the lists fill, empty and refill; after each step the list
// must hold exactly the map's values in the map's order, and answer each
// field's look-up as the map does.
TEST(UserDefinedValueList, RandomChurnAgreesWithAnOrderedMap) {
  // The fixed seed repeats the same sequence of choices from run to run of one build.
  std::mt19937 random(43);
  const auto pick = [&random](std::size_t bound) {
    // The distribution includes its upper end, hence bound - 1; a bound of 0 would wrap around and
    // must not be passed.
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  std::vector<Uuid> fields(7);
  for (Uuid& field : fields) field = newUuid();
  std::vector<UserDefinedValueList> lists(3);
  std::vector<Reference> expected(3);
  int next = 0;
  for (int step = 0; step < 6000; ++step) {
    const std::size_t at = pick(lists.size());
    UserDefinedValueList& list = lists[at];
    Reference& reference = expected[at];
    const Uuid& field = fields[pick(fields.size())];
    const int operation = static_cast<int>(pick(8));
    SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(operation));
    switch (operation) {
      case 0:
      case 1: {
        const UserDefinedValue value = valueNumber(next++);
        list.insert_or_assign(field, value);
        reference.insert_or_assign(field, value);
        break;
      }
      case 2: {
        UserDefinedValue value = valueNumber(next++);
        // The map gets its copy first, because the value's content can't be relied on once it has
        // been moved into the list.
        reference.insert_or_assign(field, value);
        list.insert_or_assign(field, std::move(value));
        break;
      }
      case 3:
        EXPECT_EQ(list.erase(field), reference.erase(field));
        break;
      case 4: {  // drops a random set of fields, taking some of the values
        // The choice is drawn before erasing starts, so the list and the map drop the same fields
        // however often or in what order the predicate is asked.
        std::vector<bool> dropping(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) dropping[f] = pick(3) == 0;
        const auto drops = [&](const Uuid& key) {
          return dropping[static_cast<std::size_t>(std::find(fields.begin(), fields.end(), key) - fields.begin())];
        };
        Reference taken;
        const std::size_t dropped = list.eraseIf([&](const Uuid& key, UserDefinedValue& value) {
          if (!drops(key)) return false;
          EXPECT_FALSE(taken.contains(key)) << "each value is offered once";
          // About half of the dropped values are moved out and the rest copied; either way the
          // taken value must arrive intact.
          taken.emplace(key, pick(2) == 0 ? std::move(value) : value);
          return true;
        });
        Reference expectedTaken;
        for (auto entry = reference.begin(); entry != reference.end();) {
          if (drops(entry->first)) {
            expectedTaken.insert(*entry);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            entry = reference.erase(entry);
          } else {
            ++entry;
          }
        }
        EXPECT_EQ(dropped, expectedTaken.size());
        EXPECT_EQ(contentsOf(taken), contentsOf(expectedTaken));
        break;
      }
      case 5: {
        // This may pick the same list again, which covers self-assignment.
        const std::size_t other = pick(lists.size());
        lists[at] = lists[other];
        expected[at] = expected[other];
        break;
      }
      case 6:
        // Clears in only one of four cases, so that the lists have time to fill up.
        if (pick(4) == 0) {
          list.clear();
          reference.clear();
        }
        break;
      default: {  // the same values set in another order compare equal
        std::vector<std::pair<Uuid, UserDefinedValue>> shuffled = contentsOf(reference);
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        UserDefinedValueList rebuilt;
        for (const auto& [key, value] : shuffled) rebuilt.insert_or_assign(key, value);
        EXPECT_EQ(rebuilt, list);
        const UserDefinedValue changed = valueNumber(next++);
        // The new value can happen to equal the old one, as with two booleans, and then no
        // difference could be expected.
        if (!shuffled.empty() && changed != shuffled.front().second) {
          rebuilt.insert_or_assign(shuffled.front().first, changed);
          EXPECT_FALSE(rebuilt == list) << "a changed value makes the lists differ";
        }
        break;
      }
    }
    // Checks the lists that were not edited as well, so an edit leaking from a copy into its
    // source is caught.
    for (std::size_t i = 0; i < lists.size(); ++i) {
      ASSERT_EQ(contentsOf(lists[i]), contentsOf(expected[i])) << "list " << i;
      ASSERT_EQ(lists[i].size(), expected[i].size());
      ASSERT_EQ(lists[i].empty(), expected[i].empty());
      for (const Uuid& key : fields) {
        const auto found = lists[i].find(key);
        const auto inReference = expected[i].find(key);
        ASSERT_EQ(found != lists[i].end(), inReference != expected[i].end());
        ASSERT_EQ(lists[i].count(key), expected[i].count(key));
        if (found != lists[i].end()) {
          ASSERT_EQ(found->first, key);
          ASSERT_EQ(found->second, inReference->second);
        }
      }
    }
  }
}

}  // namespace
