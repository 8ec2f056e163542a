/*
 * Sorts layouts by layoutNameLess and compares the resulting names with the expected order, which
 * is by unsigned byte, so case matters and a prefix comes before any longer name.
 */
#include "layout/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace schedule;

namespace {

// The vector holds pointers, so std::sort swaps those and leaves each Layout where it was built.
std::vector<std::string> sortedNames(const std::vector<std::string>& names) {
  std::vector<std::unique_ptr<Layout>> layouts;
  for (const std::string& name : names) layouts.push_back(std::make_unique<Layout>(name, newUuid()));
  std::sort(layouts.begin(), layouts.end(), [](const auto& a, const auto& b) { return layoutNameLess(*a, *b); });
  std::vector<std::string> result;
  for (const auto& layout : layouts) result.push_back(layout->getName());
  return result;
}

TEST(LayoutOrder, NamesSortByBytesWithPrefixesFirst) {
  // 'B' is 0x42 and 'b' is 0x62, so "Baseline" precedes "baseline".
  EXPECT_EQ(sortedNames({"Baseline", "baseline", "Base"}), (std::vector<std::string>{"Base", "Baseline", "baseline"}));
  EXPECT_EQ(sortedNames({"b", "", "B", "A b", "A"}), (std::vector<std::string>{"", "A", "A b", "B", "b"}));
}

TEST(LayoutOrder, BytesAboveAsciiSortAfterIt) {
  // "Ä" in UTF-8 starts with 0xC3: above every ASCII letter when read unsigned.
  EXPECT_EQ(sortedNames({"\xC3\x84nderung", "zeta", "Alpha"}),
            (std::vector<std::string>{"Alpha", "zeta", "\xC3\x84nderung"}));
}

// std::sort needs a strict ordering: equal names must give false both ways, although the uuids
// differ.
TEST(LayoutOrder, EqualNamesAreNotLess) {
  const Layout a("Plan", newUuid());
  const Layout b("Plan", newUuid());
  EXPECT_FALSE(layoutNameLess(a, b));
  EXPECT_FALSE(layoutNameLess(b, a));
}

}  // namespace
