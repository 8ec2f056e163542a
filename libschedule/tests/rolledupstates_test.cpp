/*
 * Checks the tree that remembers which groups of a layout are rolled up. A group is named by a
 * chain of code and value pairs from the outermost code inwards, and each tree node stands for one
 * pair with its own flag. Setting walks the chain and adds missing nodes, asking looks only at the
 * last node's flag, and clearing drops that flag and removes nodes left without children. The root
 * has nil ids and takes chains that begin with its children, while any other node expects its own
 * pair first.
 */
#include "layout/rolledupstates.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace schedule;

namespace {

// Two grouping codes, phase and area, with two values each.
struct Codes {
  // Each id is freshly generated, so no two are equal and a mismatch in code or value cannot pass
  // by chance.
  Uuid phase = newUuid(), design = newUuid(), build = newUuid();
  Uuid area = newUuid(), north = newUuid(), south = newUuid();
};

// Builds the expected trees. Without children the node is a leaf, the usual end of a chain.
RolledUpStates node(const Uuid& code, const Uuid& value, bool rolledUp, std::vector<RolledUpStates> children = {}) {
  return RolledUpStates{code, value, rolledUp, std::move(children)};
}

TEST(RolledUpStates, SettingCreatesThePathAndMarksOnlyTheNamedGroup) {
  const Codes c;
  RolledUpStates root;
  // The design node is created only to lead to north, so it stays unmarked.
  EXPECT_TRUE(root.setRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_EQ(root, node(nilUuid(), nilUuid(), false, {node(c.phase, c.design, false, {node(c.area, c.north, true)})}));

  // Marking a node that already exists on the path sets its flag and keeps the children below it.
  EXPECT_TRUE(root.setRolledUp({{c.phase, c.design}}));
  EXPECT_TRUE(root.setRolledUp({{c.phase, c.design}, {c.area, c.south}}));
  // The result is true although the group was already rolled up, so true means that the chain was
  // accepted, not that something changed.
  EXPECT_TRUE(root.setRolledUp({{c.phase, c.design}, {c.area, c.north}})) << "again: nothing new";
  EXPECT_EQ(root, node(nilUuid(), nilUuid(), false,
                       {node(c.phase, c.design, true, {node(c.area, c.north, true), node(c.area, c.south, true)})}));
}

TEST(RolledUpStates, GroupIsRolledUpOnlyWhenItsOwnNodeIsMarked) {
  const Codes c;
  RolledUpStates root;
  root.setRolledUp({{c.phase, c.design}, {c.area, c.north}});
  EXPECT_TRUE(root.isRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.design}})) << "a node on the path only";
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.design}, {c.area, c.south}}));
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.build}, {c.area, c.north}}));
  // A chain that goes deeper than the tree is simply not rolled up, even though its first two
  // pairs lead to a marked node.
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.design}, {c.area, c.north}, {c.phase, c.build}}));
  EXPECT_FALSE(root.isRolledUp({{c.area, c.north}})) << "a group is named from the outermost code";
}

TEST(RolledUpStates, ClearingTheOnlyGroupBelowAnOtherwiseEmptyParentPrunesUpToTheRoot) {
  const Codes c;
  RolledUpStates root;
  // Design is marked in its own right here, which shows that its flag does not save it once its
  // last child is cleared.
  root.setRolledUp({{c.phase, c.design}});
  root.setRolledUp({{c.phase, c.design}, {c.area, c.north}});

  EXPECT_TRUE(root.clearRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_FALSE(root.isRolledUp({{c.phase, c.design}})) << "the emptied parent goes with it";
  EXPECT_TRUE(root.children.empty());
}

TEST(RolledUpStates, ClearingKeepsNodesThatStillHoldOthers) {
  const Codes c;
  RolledUpStates root;
  root.setRolledUp({{c.phase, c.design}, {c.area, c.north}});
  root.setRolledUp({{c.phase, c.design}, {c.area, c.south}});
  root.setRolledUp({{c.phase, c.build}});

  // Design survives because south is still below it. It is unmarked in the expected tree because
  // no call has named it as a group yet.
  EXPECT_TRUE(root.clearRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_EQ(root, node(nilUuid(), nilUuid(), false,
                       {node(c.phase, c.design, false, {node(c.area, c.south, true)}), node(c.phase, c.build, true)}));

  // A group with rolled-up groups inside keeps its node, expanded.
  root.setRolledUp({{c.phase, c.design}});
  // Here the node being cleared has a child, so it loses its flag but is not removed; removing it
  // would also forget that south is rolled up.
  EXPECT_TRUE(root.clearRolledUp({{c.phase, c.design}}));
  EXPECT_EQ(root, node(nilUuid(), nilUuid(), false,
                       {node(c.phase, c.design, false, {node(c.area, c.south, true)}), node(c.phase, c.build, true)}));
}

TEST(RolledUpStates, ClearingAGroupThatIsNotRolledUpChangesNothing) {
  const Codes c;
  RolledUpStates root;
  root.setRolledUp({{c.phase, c.design}, {c.area, c.north}});
  const RolledUpStates before = root;

  // False means there was nothing to clear, whether the node is missing or merely unmarked, and
  // the tree stays as it was.
  EXPECT_FALSE(root.clearRolledUp({{c.phase, c.design}})) << "only on the path";
  EXPECT_FALSE(root.clearRolledUp({{c.phase, c.build}})) << "no node at all";
  EXPECT_FALSE(root.clearRolledUp({{c.phase, c.design}, {c.area, c.south}}));
  EXPECT_EQ(root, before);
}

TEST(RolledUpStates, NodeBelowTheRootAnswersOnlyForChainsThatStartWithItsPair) {
  const Codes c;
  // This node is not a root, so each chain must begin with phase and design, the pair it holds
  // itself.
  RolledUpStates design = node(c.phase, c.design, true, {node(c.area, c.north, true)});
  const RolledUpStates before = design;
  LogCapture log;

  EXPECT_TRUE(design.isRolledUp({{c.phase, c.design}}));
  EXPECT_TRUE(design.isRolledUp({{c.phase, c.design}, {c.area, c.north}}));
  EXPECT_TRUE(log.lines().empty());

  // The value matches but the code does not, so this logs the code message. The two calls after it
  // have the right code and the wrong value, which gives the value message twice.
  EXPECT_FALSE(design.isRolledUp({{c.area, c.design}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "First code of rolled up code value chain does not match"), 1);
  EXPECT_FALSE(design.setRolledUp({{c.phase, c.build}, {c.area, c.south}}));
  EXPECT_FALSE(design.clearRolledUp({{c.phase, c.build}, {c.area, c.north}}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "First value of rolled up code value chain does not match"), 2);
  EXPECT_EQ(design, before);

  // The node cannot remove itself, as it has no parent here to be taken out of, so only the flag
  // changes and north stays.
  EXPECT_TRUE(design.clearRolledUp({{c.phase, c.design}}));
  EXPECT_FALSE(design.rolledUp) << "a node asked about itself clears its own flag";
  EXPECT_EQ(design.children, before.children);
}

TEST(RolledUpStates, EmptyChainIsLoggedAndRefused) {
  RolledUpStates root;
  LogCapture log;
  // Each of the three calls logs the message once, hence the count of 3, and none of them touches
  // the root.
  EXPECT_FALSE(root.setRolledUp({}));
  EXPECT_FALSE(root.isRolledUp({}));
  EXPECT_FALSE(root.clearRolledUp({}));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Empty rolled up code value chain"), 3);
  EXPECT_EQ(root, RolledUpStates{});
}

}  // namespace
