/*
 * Lays out vertical boxes and compares the children's rectangles, given as x, y, width and height,
 * with numbers worked out by hand. Column gives each test a stage, an empty box on it and children
 * made on the same stage. Adding a child or changing the box lays it out at once, so the checks
 * can follow directly. Later tests turn to what must or must not trigger a layout: removed
 * children, the box's own resizing, and children that outlive it.
 */
#include "box.h"

#include "stagefixture.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace zorbel;
using namespace zorbel::testing;

// The box is built from the stage, so the stage has to be declared first.
struct Column {
  std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>(1000, 1000);
  std::shared_ptr<VBox> box = std::make_shared<VBox>(stage);

  std::shared_ptr<Block> child(const BlockSpec& spec = {}) { return makeBlock(stage, spec); }
};

TEST(VBox, WeightedChildrenShareTheHeightInWholeUnits) {
  struct Case {
    const char* name;
    double height;
    std::vector<Rect> expected;
  };
  const Case cases[] = {
      {"even shares", 300, {{0, 10, 0, 100}, {0, 110, 0, 100}, {0, 210, 0, 100}}},
      // 100 / 3 + 0.5 = 33.8 -> 33; 67 / 2 + 0.5 = 34.0 -> 34; the last takes the 33 left.
      {"rounded shares add up", 100, {{0, 10, 0, 33}, {0, 43, 0, 34}, {0, 77, 0, 33}}},
      {"too short: every child keeps its minimum", 30, {{0, 10, 0, 20}, {0, 30, 0, 20}, {0, 50, 0, 20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Column column;
    column.box->setY(10);
    std::vector<std::shared_ptr<Block>> children;
    for (int i = 0; i < 3; ++i) {
      children.push_back(column.child({.minHeight = 20}));
      // Keep leaves x and width as they are, which is why both are 0 in all the expected
      // rectangles.
      column.box->addChild(children.back(), {.weight = 1, .horizontalAlign = Placement::Keep});
    }
    // In the last case equal shares of 30 would be 10 each, below the minimum of 20. The children
    // then run from 10 to 70 although the box ends at 40.
    column.box->setHeight(c.height);

    // The largest weighted need, not scaled by weight.
    EXPECT_EQ(column.box->getMinHeight(), 20);
    // Only children of weight 0 and margins make up the fixed length, and there are none here.
    EXPECT_EQ(column.box->getFixedLength(), 0);
    for (std::size_t i = 0; i < children.size(); ++i) EXPECT_EQ(rectOf(*children[i]), c.expected[i]) << i;
  }
}

TEST(VBox, ChildrenOfWeightZeroKeepTheirMinimumAndTheirMarginsCount) {
  Column column;
  column.box->setY(50);
  auto fixed = column.child({.minHeight = 30});
  auto weighted = column.child({.minHeight = 10});
  column.box->addChild(fixed, {.weight = 0, .marginTop = 5, .marginBottom = 5, .horizontalAlign = Placement::Keep});
  column.box->addChild(weighted, {.weight = 2, .marginTop = 3, .marginBottom = 4, .horizontalAlign = Placement::Keep});

  // 5 + 30 + 5: the fixed child's minimum with its margins. The weighted child does not count
  // here, though its minimum and margins do enter the box's minimum height below.
  EXPECT_EQ(column.box->getFixedLength(), 40);
  EXPECT_EQ(column.box->getMinHeight(), 40 + 3 + 10 + 4);
  EXPECT_EQ(column.box->getHeight(), 57);  // grown to its minimum
  EXPECT_EQ(rectOf(*fixed), (Rect{0, 55, 0, 30}));

  column.box->setHeight(200);
  // The weighted child takes all of 200 - 40; its own margins come on top and
  // push it past the box's end.
  EXPECT_EQ(rectOf(*weighted), (Rect{0, 93, 0, 160}));
  EXPECT_GT(weighted->getBottom(), column.box->getBottom());
}

TEST(VBox, CrossAlignmentPlacesChildrenAcrossTheBox) {
  // How the expected values come about: start is 100 + 4, with breadth 50 + 4 + 6 = 60. Centre is
  // 100 + (200 - 50) / 2 = 175, with the margin added to the breadth but not to the position. End
  // is 100 + 200 - 50 - 10 = 240. Fill is 104 with 200 - 4 - 6 = 190.
  struct Case {
    const char* name;
    Placement placement;
    Rect expected;
  };
  // A box at x = 100, 200 wide; the child starts at x = 7, 50 wide, minimum 50.
  const Case cases[] = {
      {"start: the cross margins are inside the breadth",
       {.marginLeft = 4, .marginRight = 6, .horizontalAlign = Placement::Start},
       {104, 0, 60, 0}},
      {"centre by the breadth before the pass",
       {.marginLeft = 4, .horizontalAlign = Placement::Centre},
       {175, 0, 54, 0}},
      {"end by the breadth before the pass", {.marginRight = 10, .horizontalAlign = Placement::End}, {240, 0, 60, 0}},
      {"fill", {.marginLeft = 4, .marginRight = 6, .horizontalAlign = Placement::Fill}, {104, 0, 190, 0}},
      {"keep", {.marginLeft = 4, .marginRight = 6, .horizontalAlign = Placement::Keep}, {7, 0, 50, 0}},
      {"an unknown value puts it at the box's edge", {.marginLeft = 4, .horizontalAlign = 17}, {100, 0, 54, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Column column;
    column.box->setX(100);
    column.box->setWidth(200);
    auto child = column.child({.x = 7, .width = 50, .minWidth = 50});
    column.box->addChild(child, c.placement);
    EXPECT_EQ(rectOf(*child), c.expected);
  }
}

TEST(VBox, DepthAlignmentIsCountedFromTheBox) {
  struct Case {
    const char* name;
    std::int32_t zAlign;
    std::int32_t expected;
  };
  const Case cases[] = {{"above", Placement::Above, 4},
                        {"same", Placement::Same, 3},
                        {"below", Placement::Below, 2},
                        {"other values leave it", 4, -7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Column column;
    // The box's depth of 3 is the base: above gives 4 and below gives 2.
    column.box->setZ(3);
    auto child = column.child({.z = -7});
    column.box->addChild(child, {.zAlign = c.zAlign});
    EXPECT_EQ(resolve(child->getZ()), c.expected);
    // The depth is stored as a plain number, not as a position relative to the box.
    EXPECT_EQ(child->getZ().mode, zpos_t::Absolute);
  }
}

TEST(VBox, LaysOutAgainWhenItOrAChildChanges) {
  Column column;
  auto top = column.child({.minWidth = 30, .minHeight = 20});
  auto bottom = column.child({.minWidth = 10, .minHeight = 20});
  column.box->addChild(top, {.horizontalAlign = Placement::Start});
  column.box->addChild(bottom, {.horizontalAlign = Placement::Fill});
  // The box has grown from nothing: 30 is the larger minimum width, 40 the sum of the minimum
  // heights.
  EXPECT_EQ(rectOf(*column.box), (Rect{0, 0, 30, 40}));

  column.box->setY(100);
  EXPECT_EQ(bottom->getY(), 120);
  column.box->setX(5);
  EXPECT_EQ(top->getX(), 5);

  // A child asking for more room grows the box and moves its followers.
  top->setMinHeight(50);
  // The box starts at 100 and the first child now takes 50. The height of 70 is the new sum, 50 +
  // 20.
  EXPECT_EQ(bottom->getY(), 150);
  EXPECT_EQ(column.box->getHeight(), 70);

  // A child resized from outside is put back.
  bottom->setWidth(3);
  EXPECT_EQ(bottom->getWidth(), 30);
  // The filling child follows to 80, while the one aligned to the start keeps its 30.
  column.box->setWidth(80);
  EXPECT_EQ(bottom->getWidth(), 80);
  EXPECT_EQ(top->getWidth(), 30);
}

// Counts the reads of the actor's minimum height: every layout of a box reads
// each child's a fixed number of times.
class CountingReads : public Decorator {
 public:
  // The counter is shared because the actor keeps a clone: the clone's reads must reach the test's
  // own number.
  explicit CountingReads(std::shared_ptr<int> readCount) : reads(std::move(readCount)) {}
  std::shared_ptr<Decorator> clone() const override { return std::make_shared<CountingReads>(*this); }
  double filterGetMinHeight(double v) override {
    ++*reads;
    return v;
  }

 private:
  std::shared_ptr<int> reads;
};

TEST(VBox, SizeChangesItMakesItselfDoNotLayItOutAgain) {
  Column column;
  auto reads = std::make_shared<int>(0);
  auto child = column.child({.minHeight = 20});
  child->addDecorator(CountingReads(reads));
  column.box->addChild(child, {.weight = 1, .horizontalAlign = Placement::Fill});
  column.box->setHeight(100);
  column.box->setWidth(100);

  *reads = 0;
  // Moving the box gives the number of reads in one pass, whatever that number is.
  column.box->setY(40);  // one layout that changes no size
  const int oneLayout = *reads;
  ASSERT_GT(oneLayout, 0);

  *reads = 0;
  column.box->setHeight(200);
  EXPECT_EQ(child->getHeight(), 200);
  // Resizing the box also resizes its child, which signals back. If the box answered that signal
  // with another pass, the reads would exceed those of a single layout.
  EXPECT_EQ(*reads, oneLayout);

  *reads = 0;
  column.box->setWidth(300);
  EXPECT_EQ(child->getWidth(), 300);
  EXPECT_EQ(*reads, oneLayout);
}

TEST(VBox, AChildAddedTwiceIsLaidOutOncePerEntry) {
  Column column;
  auto twice = column.child({.minHeight = 10});
  auto other = column.child({.minHeight = 5});
  column.box->addChild(twice, {});
  column.box->addChild(other, {});
  column.box->addChild(twice, {});
  // 10 + 5 + 10: both entries of the same actor take up room.
  EXPECT_EQ(column.box->getMinHeight(), 25);
  EXPECT_EQ(twice->getY(), 15);  // where its second entry puts it

  column.box->removeChild(twice);
  EXPECT_EQ(column.box->getChildren().size(), 2u);
  // Only the first matching entry goes. The second one stays behind the other child, at y = 5.
  EXPECT_EQ(column.box->getChildren()[0].actor, other);
  EXPECT_EQ(twice->getY(), 5);
}

TEST(VBox, ClearedOrRemovedChildrenNoLongerLayItOut) {
  Column column;
  auto kept = column.child({.minHeight = 10});
  auto removed = column.child({.minHeight = 10});
  auto cleared = column.child({.minHeight = 10});
  column.box->addChild(removed, {.weight = 1});
  column.box->addChild(kept, {.weight = 1});
  column.box->setHeight(100);
  column.box->removeChild(removed);
  EXPECT_EQ(column.box->getTotalWeight(), 1u);
  // With the other weighted child gone, this one takes the whole 100 from the top.
  EXPECT_EQ(rectOf(*kept), (Rect{0, 0, 0, 100}));

  column.box->addChild(cleared, {.weight = 0, .marginTop = 7});
  column.box->clearChildren();
  EXPECT_TRUE(column.box->getChildren().empty());
  EXPECT_EQ(column.box->getTotalWeight(), 0u);
  EXPECT_EQ(column.box->getFixedLength(), 0);
  // Clearing also resets the sums, so neither the margin of 7 nor the old minimums linger. The
  // box's height stays at 100.
  EXPECT_EQ(column.box->getMinHeight(), 0);

  // A child shrunk behind the box's back shows whether the box lays out.
  auto fresh = column.child({.minHeight = 10});
  column.box->addChild(fresh, {.weight = 1});
  // Blocked signals keep the box from hearing of the new height. The 3 then stays until some
  // layout puts the child back to 100.
  fresh->blockSignals();
  fresh->setHeight(3);
  fresh->unblockSignals();

  // Three former children change in ways that would make the box lay out if it still listened to
  // them, and the 3 would be gone.
  removed->setHeight(500);
  cleared->setMinHeight(40);
  kept->setHeight(7);
  EXPECT_EQ(fresh->getHeight(), 3);

  column.box->relayout();
  EXPECT_EQ(fresh->getHeight(), 100);
}

TEST(VBox, InsertingBeforeAStrangerChangesNothing) {
  Column column;
  auto first = column.child({.minHeight = 10});
  auto stranger = column.child({.minHeight = 10});
  auto newcomer = column.child({.y = 77, .minHeight = 10});
  column.box->addChild(first, {});

  // The anchor is not in the box, so the call returns false and neither lists nor moves the
  // newcomer, which keeps its y of 77.
  EXPECT_FALSE(column.box->insertChildBefore(newcomer, stranger, {}));
  EXPECT_EQ(column.box->getChildren().size(), 1u);
  EXPECT_EQ(newcomer->getY(), 77);
  EXPECT_EQ(column.box->getMinHeight(), 10);

  EXPECT_TRUE(column.box->insertChildBefore(newcomer, first, {.weight = 3}));
  EXPECT_EQ(column.box->getChildren()[0].actor, newcomer);
  EXPECT_EQ(column.box->getTotalWeight(), 3u);
  EXPECT_EQ(newcomer->getY(), 0);
  EXPECT_EQ(first->getY(), 10);
}

TEST(VBox, RefusesToHoldItself) {
  Column column;
  auto inner = std::make_shared<VBox>(column.stage);
  column.box->addChild(inner, {});
  LogCapture log;

  column.box->addChild(column.box, {});
  // The box already holds inner, so this would close a loop through two boxes and is refused with
  // the same message as a direct one.
  inner->addChild(column.box, {});
  column.box->addChild(nullptr, {});
  // This third attempt adds no third message. Its anchor, inner itself, is not among inner's
  // children, which is enough to refuse the insertion.
  EXPECT_FALSE(inner->insertChildBefore(column.box, inner, {}));

  EXPECT_EQ(log.count(google::GLOG_ERROR, "Cannot add a box to itself"), 2);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null actor"));
  EXPECT_EQ(column.box->getChildren().size(), 1u);
  EXPECT_TRUE(inner->getChildren().empty());
  EXPECT_TRUE(column.box->holds(inner.get()));
  EXPECT_FALSE(inner->holds(column.box.get()));
}

TEST(VBox, ChildrenOutlivingTheBoxNoLongerReachIt) {
  auto stage = std::make_shared<RecordingStage>();
  auto child = makeBlock(stage, {.minHeight = 10});
  {
    auto box = std::make_shared<VBox>(stage);
    box->addChild(child, {.weight = 1, .horizontalAlign = Placement::Fill});
    box->setHeight(100);
    box->setWidth(100);
    ASSERT_EQ(child->getHeight(), 100);
  }
  // With the box alive these sizes would be set back to 100. Now they stay, and the height of 5 is
  // raised to 50 by the child's own new minimum alone.
  child->setHeight(5);
  child->setWidth(6);
  child->setMinHeight(50);
  EXPECT_EQ(rectOf(*child), (Rect{0, 0, 6, 50}));
}

TEST(VBox, ContainsItsRectangleEdgesIncluded) {
  Column column;
  column.box->setX(10);
  column.box->setY(20);
  column.box->setWidth(30);
  column.box->setHeight(40);
  EXPECT_TRUE(column.box->contains(10, 20));
  // The far corner, 10 + 30 and 20 + 40, still belongs to the box.
  EXPECT_TRUE(column.box->contains(40, 60));
  EXPECT_FALSE(column.box->contains(40.01, 60));
  EXPECT_FALSE(column.box->contains(9.99, 30));
  image::Surface surface(4, 4);
  // An empty box reports 1 from painting as well.
  EXPECT_EQ(column.box->paintContent(surface), 1);
}

}  // namespace
