#include "codeassignmentlist.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

std::map<Uuid, Uuid> asMap(const CodeAssignmentList& list) {
  std::map<Uuid, Uuid> values;
  for (const auto& [code, value] : list.held()) values.emplace(code, value);
  return values;
}

// The list answers what a plain map answers, in the map's order.
void expectSame(const CodeAssignmentList& list, const std::map<Uuid, Uuid>& expected) {
  ASSERT_EQ(list.size(), expected.size());
  EXPECT_EQ(list.empty(), expected.empty());
  std::vector<CodeAssignment> inOrder;
  for (const auto& [code, value] : expected) inOrder.push_back({code, value});
  EXPECT_TRUE(std::equal(list.held().begin(), list.held().end(), inOrder.begin(), inOrder.end()));
  for (const auto& [code, value] : expected) {
    const Uuid* found = list.find(code);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, value);
    EXPECT_EQ(heldValueOf(list.held(), code), found);
  }
}

}  // namespace

// Codes set, replaced and erased in random order across the two entries kept
// in place and the heap array beyond, with copies and moves taken on the way:
// every list must answer what a map of the same edits answers.
TEST(CodeAssignmentList, RandomEditsAcrossTheInPlaceRoomMatchAMap) {
  std::vector<Uuid> codes;
  for (int i = 0; i < 9; ++i) codes.push_back(newUuid());
  const std::vector<Uuid> values{newUuid(), newUuid(), newUuid()};
  std::mt19937 random(7);
  CodeAssignmentList list;
  std::map<Uuid, Uuid> expected;
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    const Uuid& code = codes[random() % codes.size()];
    switch (random() % 10) {
      case 0:
      case 1:
      case 2:
        EXPECT_EQ(list.erase(code), expected.erase(code) == 1);
        break;
      case 3:
        if (random() % 4 == 0) {
          list.clear();
          expected.clear();
        }
        break;
      case 4: {
        // A copy is independent of its source, whichever way it was made.
        CodeAssignmentList copy(list);
        expectSame(copy, expected);
        copy.set(code, values[0]);
        expectSame(list, expected);
        CodeAssignmentList assigned;
        assigned.set(codes[0], values[1]);
        assigned = list;
        expectSame(assigned, expected);
        break;
      }
      case 5: {
        CodeAssignmentList moved(std::move(list));
        EXPECT_TRUE(list.empty());  // NOLINT(bugprone-use-after-move): a moved-from list is empty
        list.set(code, values[2]);
        list = std::move(moved);
        expectSame(list, expected);
        break;
      }
      default: {
        const Uuid& value = values[random() % values.size()];
        list.set(code, value);
        expected[code] = value;
      }
    }
    expectSame(list, expected);
    if (HasFatalFailure()) return;
  }
}

TEST(CodeAssignmentList, EdgesOfAnEmptyAndAFullList) {
  CodeAssignmentList list;
  const Uuid code = newUuid();
  EXPECT_EQ(list.find(code), nullptr);
  EXPECT_FALSE(list.erase(code));
  EXPECT_EQ(heldValueOf(list.held(), code), nullptr);

  // Many codes on one list, then every one removed, the last one included.
  std::vector<Uuid> codes;
  for (int i = 0; i < 40; ++i) codes.push_back(newUuid());
  std::map<Uuid, Uuid> expected;
  for (const Uuid& c : codes) {
    list.set(c, code);
    expected[c] = code;
  }
  expectSame(list, expected);
  for (const Uuid& c : codes) {
    EXPECT_TRUE(list.erase(c));
    expected.erase(c);
    expectSame(list, expected);
  }
  EXPECT_TRUE(list.empty());
  // The room left behind takes values again.
  list.set(codes[3], codes[4]);
  expectSame(list, {{codes[3], codes[4]}});
  EXPECT_EQ(asMap(CodeAssignmentList(list)), asMap(list));
}
