/*
 * Checks which sort list a double-click on a table header produces. The cases pass a list of sort
 * keys and a clicked column to sortAfterHeaderDoubleClick, then compare the outcome, reduced to
 * names and directions, with the expected list. An empty optional means the sorting stays as it
 * was.
 */
#include "headersort.h"

#include "columns/columncatalogue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace editing {
namespace {

std::shared_ptr<schedule::Column> column(const std::string& typeId) {
  // EXPECT, not ASSERT: gtest's ASSERT macros need a function returning void. An unknown type id
  // is thus reported by its text, but the null pointer still goes back to the caller.
  auto made = schedule::makeColumn(nullptr, typeId);
  EXPECT_NE(made, nullptr) << typeId;
  return made;
}

struct Entry {
  std::string name;
  bool ascending;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// Keeps the order of the keys but drops the object identity, so two column objects with the same
// name compare equal.
std::vector<Entry> entries(const std::vector<schedule::SortColumn>& sortColumns) {
  std::vector<Entry> out;
  for (const auto& entry : sortColumns) out.push_back({entry.column->name(), entry.ascending});
  return out;
}

TEST(HeaderSort, TheOnlySortColumnFlipsAndAnotherColumnBecomesTheOnlyKeyAscending) {
  const auto id = column("id");
  const auto description = column("description");
  const auto start = column("early-start");
  struct Case {
    const char* name;
    std::vector<schedule::SortColumn> before;
    std::shared_ptr<schedule::Column> clicked;
    std::vector<Entry> after;
  };
  // A direction flips only when the clicked column is the sole key: with start and id both
  // descending, a click on id gives id ascending alone, not a flip.
  const Case cases[] = {
      {"the only sort column, ascending", {{id, true}}, id, {{"ID", false}}},
      {"the only sort column, descending", {{id, false}}, id, {{"ID", true}}},
      // The table holds its own column objects: the name decides.
      {"another object of the only sort column", {{id, true}}, column("id"), {{"ID", false}}},
      {"another column", {{id, false}}, description, {{"Description", true}}},
      {"a column among several keys", {{start, false}, {id, false}}, id, {{"ID", true}}},
      {"no sort list", {}, start, {{start->name(), true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto sorted = sortAfterHeaderDoubleClick(c.before, c.clicked);
    ASSERT_TRUE(sorted.has_value());
    EXPECT_EQ(entries(*sorted), c.after);
  }
}

TEST(HeaderSort, AColumnThatCannotSortChangesNothing) {
  const std::vector<schedule::SortColumn> before{{column("id"), true}};
  EXPECT_FALSE(sortAfterHeaderDoubleClick(before, column("predecessors")).has_value());
  EXPECT_FALSE(sortAfterHeaderDoubleClick(before, nullptr).has_value());
}

}  // namespace
}  // namespace editing
