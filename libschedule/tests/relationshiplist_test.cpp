/*
 * Drives a relationship list through thousands of random edits beside a std::vector that gets the
 * same ones, then checks comparison, range construction and indexed access on small fixed lists.
 * Three lists take part, so copies, moves and swaps pass between them, and all are compared after
 * each step. The relationships come from a maker that owns their activities and must therefore
 * outlive them.
 */
#include "relationshiplist.h"

#include "activity.h"

#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

// Reads through the iterators, so each comparison with a vector also tests begin() and end().
std::vector<Relationship> contentsOf(const RelationshipList& list) { return {list.begin(), list.end()}; }

// Relationships that differ in every compared field.
class DistinctRelationships {
 public:
  DistinctRelationships() {
    for (int i = 0; i < 8; ++i) activities_.emplace_back("A" + std::to_string(i), BaseUnit::Days);
  }
  // The lag alone makes each n distinct, since the pair of activities repeats after 64. For n = 10
  // the ends are A2 and A1, the type value is 2 and the lag is 10 hours. n must not be negative,
  // because it is turned into an index.
  Relationship make(int n) {
    Relationship r(&activities_[static_cast<std::size_t>(n % 8)], &activities_[static_cast<std::size_t>((n / 8) % 8)]);
    r.setType(n % 4);
    r.setLag(BaseSpan(n, BaseUnit::Hours));
    r.setVisitCount(n);
    return r;
  }

 private:
  std::deque<Activity> activities_;
};

// Every edit is made to a list and to a std::vector alike, over sizes that
// cross the inline room both ways, with values taken from the list itself;
// the contents must agree after each step (the ASan build checks the bytes).
TEST(RelationshipList, EveryEditAgreesWithAVector) {
  DistinctRelationships make;
  // A fixed seed makes a failing step repeatable with the same standard library; the distribution
  // may give other numbers under another one.
  std::mt19937 random(11);
  std::vector<RelationshipList> lists(3);
  std::vector<std::vector<Relationship>> expected(3);
  int next = 0;
  // The bound must be at least 1, because bound - 1 would wrap round at zero. Callers therefore
  // check for an empty list or add one first.
  const auto pick = [&random](std::size_t bound) {
    return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  for (int step = 0; step < 4000; ++step) {
    const std::size_t at = pick(lists.size());
    RelationshipList& list = lists[at];
    std::vector<Relationship>& model = expected[at];
    // This may be the same list, which gives self-assignment and self-swap a turn as well.
    const std::size_t other = pick(lists.size());
    const int operation = static_cast<int>(pick(12));
    SCOPED_TRACE("step " + std::to_string(step) + ", operation " + std::to_string(operation));
    switch (operation) {
      case 0:
      case 1:
      case 2: {
        const Relationship r = make.make(next++);
        list.push_back(r);
        model.push_back(r);
        break;
      }
      case 3:
        if (!list.empty()) {  // an element of the list itself, at a full list too
          const std::size_t from = pick(list.size());
          // The argument refers into the list, so growth must copy it before the old storage is
          // released.
          list.push_back(list[from]);
          model.push_back(model[from]);
        }
        break;
      case 4: {  // a new value, or an element of the list itself
        // The position is chosen before an empty list gets its first element. It is then 0, which
        // stays valid afterwards.
        const std::size_t where = pick(list.size() + 1);
        if (list.empty()) {
          list.push_back(make.make(next++));
          model.push_back(list.back());
        }
        const std::size_t from = pick(list.size());
        // Making room may shift the source. Inserting element 2 at position 0 moves element 1 into
        // slot 2, so the value must be saved first.
        const auto inserted = list.insert(list.begin() + static_cast<std::ptrdiff_t>(where), list[from]);
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(where), model[from]);
        EXPECT_EQ(inserted - list.begin(), static_cast<std::ptrdiff_t>(where));
        break;
      }
      case 5:
        if (!list.empty()) {
          const std::size_t first = pick(list.size());
          // The end may equal the start, so empty ranges are tried too. With five elements and a
          // start of 3, it falls between 3 and 5.
          const std::size_t last = first + pick(list.size() - first + 1);
          const auto after = list.erase(list.begin() + first, list.begin() + last);
          model.erase(model.begin() + static_cast<std::ptrdiff_t>(first),
                      model.begin() + static_cast<std::ptrdiff_t>(last));
          EXPECT_EQ(after - list.begin(), static_cast<std::ptrdiff_t>(first));
        }
        break;
      case 6:
        list = lists[other];
        model = expected[other];
        break;
      case 7:
        // Moving a list onto itself is left out, since the source is expected to be empty
        // afterwards.
        if (other != at) {
          list = std::move(lists[other]);
          model = std::move(expected[other]);
          EXPECT_TRUE(lists[other].empty());
          // A moved-from vector has no promised contents, so it is emptied explicitly to match the
          // list.
          expected[other].clear();
        }
        break;
      case 8: {
        RelationshipList moved(std::move(list));
        EXPECT_TRUE(list.empty());
        EXPECT_EQ(contentsOf(moved), model);
        // The copy is made while moved still holds its elements, so storage shared by mistake
        // would be released twice. The contents end up as they began, and the model needs no
        // change.
        list = RelationshipList(moved);
        break;
      }
      case 9:
        list.swap(lists[other]);
        model.swap(expected[other]);
        break;
      case 10:
        if (pick(4) == 0) {
          list.clear();
          model.clear();
        } else if (!list.empty()) {
          list.pop_back();
          model.pop_back();
        }
        break;
      default:
        // The request, 0 to 7, may be below the current size; the contents must stay the same
        // either way.
        list.reserve(pick(8));
        break;
    }
    // All three lists are checked, not just the edited one, so a change leaking into another list
    // shows at once.
    for (std::size_t i = 0; i < lists.size(); ++i) {
      ASSERT_EQ(contentsOf(lists[i]), expected[i]) << "list " << i;
      ASSERT_GE(lists[i].capacity(), lists[i].size());
    }
  }
}

TEST(RelationshipList, ComparesConstructsAndReachesByIndex) {
  DistinctRelationships make;
  const Relationship a = make.make(1);
  const Relationship b = make.make(2);
  const Relationship third = make.make(3);
  struct Case {
    const char* name;
    RelationshipList left;
    RelationshipList right;
    bool equal;
  };
  const Case cases[] = {
      {"both empty", {}, {}, true},
      {"same inline", {a, b}, {a, b}, true},
      {"same on the heap", {a, b, third}, {a, b, third}, true},
      {"other order", {a, b}, {b, a}, false},
      {"a leading part", {a, b}, {a, b, third}, false},
      {"other value", {a, b, third}, {a, b, b}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.left == c.right, c.equal);
    // Asking both ways round catches a comparison that stops at the end of the shorter list.
    EXPECT_EQ(c.right == c.left, c.equal);
  }
  const std::vector<Relationship> source = {a, b, third};
  const RelationshipList fromRange(source.begin(), source.end());
  EXPECT_EQ(contentsOf(fromRange), source);
  EXPECT_EQ(fromRange.at(2), third);
  EXPECT_EQ(fromRange.front(), a);
  EXPECT_EQ(fromRange.back(), third);
  // Index 3 equals the size, the first position that at() must reject.
  EXPECT_THROW((void)fromRange.at(3), std::out_of_range);
  // Visit counts are not compared by Relationship, so check them apart.
  EXPECT_EQ(fromRange[1].getVisitCount(), b.getVisitCount());
}

}  // namespace
