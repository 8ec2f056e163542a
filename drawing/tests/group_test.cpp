/*
 * Runs one set of checks on adding, inserting, removing and clearing children against two kinds of
 * group. Each wrapper struct offers the same three functions, and the typed fixture holds one
 * wrapper and makes blocks on its stage. The Fill placement serves as the probe: a width forced
 * back to the group's own shows that the child is still being placed, and a width that stays as
 * set shows that it is not.
 */
#include "group.h"

#include "box.h"
#include "stagefixture.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace zorbel;
using namespace zorbel::testing;

// The two groups of the library behind one face: the stage anchors children
// against its 400 x 300 visible area, a vertical box 250 wide stacks them.
// With a horizontal Fill placement either one makes a child as wide as itself.
struct StageGroup {
  std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>(400, 300);

  Group& group() { return *stage; }
  double fullWidth() const { return 400; }
  std::vector<Actor*> entries() const {
    std::vector<Actor*> out;
    for (const Anchor& a : stage->getAnchors()) out.push_back(a.actor.get());
    return out;
  }
};

struct BoxGroup {
  std::shared_ptr<RecordingStage> stage = std::make_shared<RecordingStage>(400, 300);
  // This initialiser reads stage, so stage has to be declared before box.
  std::shared_ptr<VBox> box = [this] {
    auto b = std::make_shared<VBox>(stage);
    b->setWidth(250);
    return b;
  }();

  Group& group() { return *box; }
  double fullWidth() const { return 250; }
  std::vector<Actor*> entries() const {
    std::vector<Actor*> out;
    for (const Box::Child& c : box->getChildren()) out.push_back(c.actor.get());
    return out;
  }
};

template <typename G>
class GroupContract : public ::testing::Test {
 protected:
  G g;
  const Placement fill{.horizontalAlign = Placement::Fill};

  std::shared_ptr<Block> block() { return makeBlock(g.stage, {.width = 5, .height = 5}); }
};

using Groups = ::testing::Types<StageGroup, BoxGroup>;
TYPED_TEST_SUITE(GroupContract, Groups);

TYPED_TEST(GroupContract, AChildIsPlacedAtOnceAndAgainWhenItChangesItself) {
  // In a typed test the fixture is a dependent base class, so its members are found only through
  // this->.
  auto child = this->block();
  this->g.group().addChild(child, this->fill);
  EXPECT_EQ(child->getWidth(), this->g.fullWidth());
  // The change itself makes the group place the child again, which overrides the 1 at once.
  child->setWidth(1);
  EXPECT_EQ(child->getWidth(), this->g.fullWidth());
}

TYPED_TEST(GroupContract, InsertingBeforeAStrangerReturnsFalseAndChangesNothing) {
  auto member = this->block();
  auto stranger = this->block();
  auto newcomer = this->block();
  this->g.group().addChild(member, this->fill);

  EXPECT_FALSE(this->g.group().insertChildBefore(newcomer, stranger, this->fill));
  EXPECT_EQ(this->g.entries(), (std::vector<Actor*>{member.get()}));
  // The refused block keeps its initial width of 5, so it was not placed before the lookup failed.
  EXPECT_EQ(newcomer->getWidth(), 5);

  EXPECT_TRUE(this->g.group().insertChildBefore(newcomer, member, this->fill));
  EXPECT_EQ(this->g.entries(), (std::vector<Actor*>{newcomer.get(), member.get()}));
  EXPECT_EQ(newcomer->getWidth(), this->g.fullWidth());
}

TYPED_TEST(GroupContract, RemovingTakesOutOneEntryAtATimeAndIgnoresStrangers) {
  auto twice = this->block();
  auto once = this->block();
  this->g.group().addChild(twice, this->fill);
  this->g.group().addChild(once, this->fill);
  this->g.group().addChild(twice, this->fill);

  this->g.group().removeChild(this->block());
  EXPECT_EQ(this->g.entries().size(), 3u);

  // The entries are twice, once, twice. The first match goes, which leaves once before twice;
  // taking the last would have left the other order.
  this->g.group().removeChild(twice);
  EXPECT_EQ(this->g.entries(), (std::vector<Actor*>{once.get(), twice.get()}));
  this->g.group().removeChild(twice);
  EXPECT_EQ(this->g.entries(), (std::vector<Actor*>{once.get()}));

  // With its last entry gone the block keeps the width it is given.
  twice->setWidth(2);
  EXPECT_EQ(twice->getWidth(), 2);
}

TYPED_TEST(GroupContract, ClearingEndsThePlacementOfEveryChild) {
  auto a = this->block();
  auto b = this->block();
  this->g.group().addChild(a, this->fill);
  this->g.group().addChild(b, this->fill);
  std::weak_ptr<Block> watch = b;

  this->g.group().clearChildren();
  EXPECT_TRUE(this->g.entries().empty());
  a->setWidth(2);
  EXPECT_EQ(a->getWidth(), 2);
  // This drops the test's own reference, so the block expires only if clearing released the
  // group's.
  b.reset();
  EXPECT_TRUE(watch.expired());  // the group let go of it
}

TYPED_TEST(GroupContract, ANullChildIsRefused) {
  LogCapture log;
  this->g.group().addChild(nullptr, this->fill);
  EXPECT_FALSE(this->g.group().insertChildBefore(nullptr, nullptr, this->fill));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null actor"));
  EXPECT_TRUE(this->g.entries().empty());
}

}  // namespace
