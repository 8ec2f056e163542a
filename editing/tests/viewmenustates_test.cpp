/*
 * Pins down which menu items are enabled, disabled or left as they are, by calling the two state
 * functions with plain values and no view or schedule. The selection test runs a table of counts
 * and view kinds and compares all six states at once; the update test checks both values of its
 * one flag.
 */
#include "viewmenustates.h"

#include <gtest/gtest.h>

#include <cstddef>

using editing::MenuItemState;
using editing::SelectionMenuStates;

TEST(ViewMenuStates, TheSelectionItemsFollowTheNumberSelectedAndTheViewKind) {
  constexpr MenuItemState on = MenuItemState::Enable;
  constexpr MenuItemState off = MenuItemState::Disable;
  // Not the same as off: the expected answer is that the item's state is left alone.
  constexpr MenuItemState kept = MenuItemState::Unchanged;
  struct Case {
    const char* name;
    std::size_t selected;
    std::int32_t viewKind;
    SelectionMenuStates states;  // fill, copy to, link, unlink, related, delete
  };
  // Counts 0, 1 and 2 are the boundaries: linking and filling need two, the related item exactly
  // one. 500 shows that nothing changes further up, and kind 7 that an unknown kind is treated
  // like 1, not like 0.
  const Case cases[] = {
      {"none, bar chart", 0, 0, {off, off, off, off, off, off}},
      {"none, network", 0, 1, {off, off, off, off, off, off}},
      {"one, bar chart", 1, 0, {off, on, off, off, on, on}},
      {"one, network: the table's copy item is left", 1, 1, {off, kept, off, off, on, on}},
      {"two, bar chart", 2, 0, {on, on, on, on, off, on}},
      {"two, network: the table's items are left", 2, 1, {kept, kept, on, on, off, on}},
      {"many, bar chart", 500, 0, {on, on, on, on, off, on}},
      {"many, a view kind of neither", 500, 7, {kept, kept, on, on, off, on}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(editing::selectionMenuStates(c.selected, c.viewKind), c.states);
  }
}

TEST(ViewMenuStates, DuringAnUpdateOnlyEndingOrCancellingItIsOffered) {
  const editing::UpdateMenuStates during = editing::updateMenuStates(true);
  EXPECT_FALSE(during.beginUpdate);
  EXPECT_TRUE(during.endUpdate);
  EXPECT_TRUE(during.cancelUpdate);
  EXPECT_FALSE(during.updateOnSchedule);
  const editing::UpdateMenuStates outside = editing::updateMenuStates(false);
  EXPECT_TRUE(outside.beginUpdate);
  EXPECT_FALSE(outside.endUpdate);
  EXPECT_FALSE(outside.cancelUpdate);
  EXPECT_TRUE(outside.updateOnSchedule);
}
