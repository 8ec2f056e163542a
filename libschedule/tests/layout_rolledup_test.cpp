/*
 * Checks how a layout records which groups are rolled up, each named by its chain of code and
 * value pairs from the outermost group inwards.
 */
#include "layout/layout.h"

#include "logcapture.h"

#include <gtest/gtest.h>

using namespace schedule;

namespace {

TEST(LayoutRolledUp, ClearingAGroupAndItsOtherwiseEmptyParentLeavesTheRootBare) {
  const Uuid codeA = newUuid(), valueA = newUuid(), codeB = newUuid(), valueB = newUuid();
  Layout layout("Plan", newUuid());
  EXPECT_FALSE(layout.isRolledUp({{codeA, valueA}}));
  EXPECT_TRUE(layout.setRolledUp({{codeA, valueA}}));
  EXPECT_TRUE(layout.setRolledUp({{codeA, valueA}, {codeB, valueB}}));
  EXPECT_TRUE(layout.isRolledUp({{codeA, valueA}, {codeB, valueB}}));
  layout.setModified(false);

  // Only the inner chain is cleared, yet the parent, set by itself earlier, goes with it because
  // nothing is left beneath it.
  EXPECT_TRUE(layout.clearRolledUp({{codeA, valueA}, {codeB, valueB}}));
  EXPECT_FALSE(layout.isRolledUp({{codeA, valueA}}));
  EXPECT_EQ(layout.getRolledUpStates(), RolledUpStates{});
  EXPECT_TRUE(layout.isModified());
}

TEST(LayoutRolledUp, RefusedEmptyChainLeavesTheLayoutUnmodified) {
  Layout layout("Plan", newUuid());
  layout.setModified(false);
  LogCapture log;
  // An empty chain names no group, so both calls refuse it.
  EXPECT_FALSE(layout.setRolledUp({}));
  EXPECT_FALSE(layout.clearRolledUp({}));
  EXPECT_FALSE(layout.isModified());
  EXPECT_EQ(layout.getRolledUpStates(), RolledUpStates{});
}

}  // namespace
