/*
 * Exercises actors alone, on a stage and under decorators: change signals, the order of filters
 * and paint hooks, hits, hovering, depth positions and snapping to device pixels. Block paints its
 * rectangle white on pages that start black, so single pixels tell where content landed. The small
 * decorators shift values or write to a journal owned by the test, which turns call order into a
 * list of strings to compare. ValueRecord does the same for the old values and senders that change
 * signals deliver.
 */
#include "actor.h"

#include "decorators.h"
#include "memorystage.h"
#include "surface.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fills its own rectangle in white; holds the points of that rectangle.
class Block : public zorbel::Actor {
 public:
  using Actor::Actor;
  // The getters run through the decorators' filters, so a decorated block fills its filtered
  // rectangle, not the stored one. The 1 is what the tests expect paint() to hand back.
  int paintContent(zorbel::SurfaceBase& surface) override {
    cairo_t* cr = surface.getContext();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, getX(), getY(), getWidth(), getHeight());
    cairo_fill(cr);
    return 1;
  }
  // All four edges belong to the block: one at 10 with width 10 is hit at 10 and at 20.
  bool contains(double px, double py) override {
    return px >= getX() && px <= getRight() && py >= getY() && py <= getBottom();
  }
};

// Makes a block that belongs to no stage, so tests can drive it directly.
std::shared_ptr<Block> makeBlock(double x = 0, double y = 0, double width = 0, double height = 0) {
  zorbel::ActorParameters p;
  p.x = x;
  p.y = y;
  p.width = width;
  p.height = height;
  return std::make_shared<Block>(p);
}

// Writes every filter call into a shared journal and shifts x both ways.
class Journalled : public zorbel::Decorator {
 public:
  Journalled(std::string decoratorName, std::vector<std::string>& sharedJournal, double getterShift = 0,
             double setterShift = 0)
      : name(std::move(decoratorName)), journal(&sharedJournal), getShift(getterShift), setShift(setterShift) {}
  std::shared_ptr<Decorator> clone() const override { return std::make_shared<Journalled>(*this); }
  double filterGetX(double v) override {
    journal->push_back("get " + name);
    return v + getShift;
  }
  double filterSetX(double v) override {
    journal->push_back("set " + name);
    return v + setShift;
  }
  void paintBefore(zorbel::SurfaceBase&, const zorbel::DecoratedGeometry& view) override {
    // The cast drops the fraction so that the entry reads "x=12" and not the six decimals
    // to_string gives a double.
    journal->push_back("before " + name + " x=" + std::to_string(static_cast<int>(view.x)));
  }
  void paintAfter(zorbel::SurfaceBase&, const zorbel::DecoratedGeometry&) override {
    journal->push_back("after " + name);
  }
  void transform(zorbel::SurfaceBase&, const zorbel::DecoratedGeometry&) override {
    journal->push_back("transform " + name);
  }

 private:
  std::string name;
  // A pointer, so that the copies made by clone() write into the same vector as the original. The
  // vector must outlive every block that holds such a copy.
  std::vector<std::string>* journal;
  double getShift;
  double setShift;
};

// Claims a margin of 5 around the actor as its own for hits.
class Halo : public zorbel::Decorator {
 public:
  std::shared_ptr<Decorator> clone() const override { return std::make_shared<Halo>(*this); }
  bool contains(const zorbel::DecoratedGeometry& v, double x, double y) override {
    // For a block covering 10 to 20 this claims 5 to 25, both ends included.
    return x >= v.x - 5 && x <= v.x + v.width + 5 && y >= v.y - 5 && y <= v.y + v.height + 5;
  }
};

// Moves the content by a fixed amount.
class Shifted : public zorbel::Decorator {
 public:
  Shifted(double shiftX, double shiftY) : dx(shiftX), dy(shiftY) {}
  std::shared_ptr<Decorator> clone() const override { return std::make_shared<Shifted>(*this); }
  // Changes the context without saving it; undoing the shift is left to the actor's paint.
  void transform(zorbel::SurfaceBase& surface, const zorbel::DecoratedGeometry&) override {
    cairo_translate(surface.getContext(), dx, dy);
  }

 private:
  double dx;
  double dy;
};

// Collects what a change signal delivers. The slot captures this record's address, so the record
// must stay where it is for as long as the actor can still signal. Senders are kept as bare
// pointers, for comparison only.
struct ValueRecord {
  std::vector<double> olds;
  std::vector<const zorbel::Actor*> senders;
  void connect(const std::shared_ptr<zorbel::Actor>& a, bool width = false) {
    auto slot = [this](const zorbel::ActorPtr& sender, double old) {
      senders.push_back(sender.get());
      olds.push_back(old);
    };
    if (width) {
      a->connectWidthChanged(slot);
    } else {
      a->connectXChanged(slot);
    }
  }
};

// Drops the top byte, which RGB24 leaves undefined. White content then compares equal to the mask
// itself.
constexpr std::uint32_t kRgb = 0x00FFFFFF;

}  // namespace

TEST(Actor, StartsAtItsParametersWithSizesRaisedToTheMinimumAndSilently) {
  struct Case {
    const char* name;
    double width;
    double minWidth;
    double expected;
  };
  // The height reuses the width's numbers, so each case checks both directions: 10 with a minimum
  // of 30 starts at 30, which puts the bottom edge at 4 + 30 = 34.
  const Case cases[] = {{"minimum above width", 10, 30, 30}, {"width above minimum", 50, 30, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zorbel::ActorParameters p;
    p.x = 3;
    p.y = 4;
    p.z = 7;
    p.width = c.width;
    p.minWidth = c.minWidth;
    p.height = c.width;
    p.minHeight = c.minWidth;
    auto block = std::make_shared<Block>(p);
    EXPECT_EQ(block->getWidth(), c.expected);
    EXPECT_EQ(block->getHeight(), c.expected);
    EXPECT_EQ(block->getMinWidth(), c.minWidth);
    EXPECT_EQ(block->getX(), 3);
    EXPECT_EQ(block->getBottom(), 4 + c.expected);
    EXPECT_EQ(zorbel::resolve(block->getZ()), 7);
    EXPECT_EQ(block->getNaturalWidth(), 0);
    EXPECT_EQ(block->getStage(), nullptr);
  }
}

TEST(Actor, RegistersWithItsStageAndLeavesItWhenDestroyed) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  stage->setSize(10, 10);
  auto block = std::make_shared<Block>(stage);
  EXPECT_EQ(block->getStage(), stage);
  zorbel::image::Surface page(10, 10);
  stage->paint(page);
  EXPECT_EQ(stage->getAttachedCount(), 1u);
  // This drops the test's reference. The count can return to 0 only if the stage does not keep the
  // actor alive.
  block.reset();
  EXPECT_EQ(stage->getAttachedCount(), 0u);
}

TEST(Actor, OutlivesItsStageWithoutTouchingIt) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  auto block = std::make_shared<Block>(stage);
  zorbel::image::Surface page(4, 4);
  stage->paint(page);
  // Destroys the stage, which the block must therefore not own. The setters below would reach a
  // dead stage if its handlers were still connected.
  stage.reset();
  EXPECT_EQ(block->getStage(), nullptr);
  block->setX(3);  // the stage's handlers must be gone with it
  block->setWidth(1);
  block->setHeight(1);
  EXPECT_EQ(block->paint(page), 1);
  // The block now covers x from 3 to 4 and y from 0 to 1, which is this one pixel.
  EXPECT_EQ(page.pixel(3, 0) & kRgb, kRgb);
}

TEST(Actor, SetMinWidthGrowsANarrowerActorOnceAndOtherwiseOnlyStoresTheMinimum) {
  auto block = makeBlock(0, 0, 30, 10);
  ValueRecord widths;
  widths.connect(block, true);
  // 20 is below the current width of 30, so the minimum is stored and nothing is announced.
  block->setMinWidth(20);
  EXPECT_EQ(block->getMinWidth(), 20);
  EXPECT_EQ(block->getWidth(), 30);
  EXPECT_TRUE(widths.olds.empty());
  // 40 exceeds the width of 30, so the width follows, with a single signal that carries the old
  // value 30.
  block->setMinWidth(40);
  EXPECT_EQ(block->getWidth(), 40);
  EXPECT_EQ(widths.olds, std::vector<double>{30});
  EXPECT_EQ(widths.senders, std::vector<const zorbel::Actor*>{block.get()});

  block->setMinHeight(25);
  EXPECT_EQ(block->getHeight(), 25);
}

TEST(Actor, SettersAnnounceRealChangesOnlyWithNanAlwaysAChange) {
  auto block = makeBlock(5);
  ValueRecord xs;
  xs.connect(block);
  block->setX(5);
  EXPECT_TRUE(xs.olds.empty());
  block->setX(8);
  ASSERT_EQ(xs.olds.size(), 1u);
  EXPECT_EQ(xs.olds[0], 5);
  // NaN differs from itself, so storing it a second time counts as another change. The old values
  // heard are 5, 8 and NaN.
  block->setX(NAN);
  block->setX(NAN);
  ASSERT_EQ(xs.olds.size(), 3u);
  EXPECT_TRUE(std::isnan(xs.olds[2]));
  EXPECT_EQ(xs.senders.back(), block.get());
}

TEST(Actor, EachSetterAnnouncesOnItsOwnSignal) {
  auto block = makeBlock(1, 2, 3, 4);
  std::vector<std::string> heard;
  block->connectXChanged(
      [&](const zorbel::ActorPtr&, double old) { heard.push_back("x " + std::to_string(int(old))); });
  block->connectYChanged(
      [&](const zorbel::ActorPtr&, double old) { heard.push_back("y " + std::to_string(int(old))); });
  block->connectWidthChanged(
      [&](const zorbel::ActorPtr&, double old) { heard.push_back("w " + std::to_string(int(old))); });
  block->connectHeightChanged(
      [&](const zorbel::ActorPtr&, double old) { heard.push_back("h " + std::to_string(int(old))); });
  block->connectRepaintRequested([&](const zorbel::ActorPtr&, double x, double, double, double h) {
    heard.push_back("repaint " + std::to_string(int(x)) + " " + std::to_string(int(h)));
  });
  // The setters run in the reverse of the connection order, and every old value is different, so a
  // setter that fired another's signal would show up in the list.
  block->setHeight(40);
  block->setWidth(30);
  block->setY(20);
  block->setX(10);
  block->requestRepaint(7, 0, 0, 9);
  EXPECT_EQ(heard, (std::vector<std::string>{"h 4", "w 3", "y 2", "x 1", "repaint 7 9"}));
}

TEST(Actor, BlockedSignalsStillStoreAndTheNextChangeAfterUnblockingIsHeard) {
  auto block = makeBlock();
  ValueRecord xs;
  xs.connect(block);
  int entered = 0;
  block->connectEntered([&](const zorbel::ActorPtr&) { ++entered; });
  // Blocking silences the signals but not the storing, and nothing is replayed later: the first
  // value heard is 3, the one stored while blocked, when setX(4) replaces it.
  block->blockSignals();
  block->setX(3);
  block->setHovered(true);
  EXPECT_EQ(block->getX(), 3);
  EXPECT_TRUE(block->isHovered());
  EXPECT_TRUE(xs.olds.empty());
  EXPECT_EQ(entered, 0);
  block->unblockSignals();
  block->setX(4);
  EXPECT_EQ(xs.olds, std::vector<double>{3});
}

TEST(Actor, GettersFilterFirstAddedFirstAndSettersLastAddedFirst) {
  std::vector<std::string> journal;
  auto block = makeBlock();
  block->addDecorator(Journalled("A", journal, 10, 1));
  block->addDecorator(Journalled("B", journal, 10, 1));
  // Setting goes from the last decorator inwards: 0 becomes 1 in B, then 2 in A, and 2 is stored.
  block->setX(0);
  EXPECT_EQ(journal, (std::vector<std::string>{"set B", "set A"}));
  journal.clear();
  EXPECT_EQ(block->getX(), 22);  // stored 2, then +10 twice
  EXPECT_EQ(journal, (std::vector<std::string>{"get A", "get B"}));
}

TEST(Actor, PaintCallsHooksInOrderAndEachDecoratorSeesItsOwnView) {
  std::vector<std::string> journal;
  auto block = makeBlock(0, 0, 4, 4);
  block->addDecorator(Journalled("A", journal, 10, 1));
  block->addDecorator(Journalled("B", journal, 10, 1));
  block->setX(0);
  zorbel::image::Surface page(40, 8);
  // Setting x has already written to the journal; clearing it leaves only what the paint does.
  journal.clear();
  EXPECT_EQ(block->paint(page), 1);
  std::vector<std::string> hooks;
  for (const auto& line : journal) {
    // Reads of x during the paint are left out, because how many there are is not what this test
    // pins down.
    if (line.rfind("get", 0) != 0) hooks.push_back(line);
  }
  // A decorator's view includes its own filter and those added before it: the stored 2 is 12 for A
  // and 22 for B. The after hooks run in the same order as the before hooks, not in reverse.
  EXPECT_EQ(hooks, (std::vector<std::string>{"before A x=12", "before B x=22", "transform A", "transform B", "after A",
                                             "after B"}));
}

TEST(Actor, WithoutDecoratorsReadsStoredValuesAndPaintsOnlyItsContent) {
  // Covers pixels 1 and 2 in both directions. The edge lies at 3, so pixel 3 stays black.
  auto block = makeBlock(1, 1, 2, 2);
  zorbel::image::Surface page(4, 4);
  EXPECT_EQ(block->paint(page), 1);
  EXPECT_EQ(page.pixel(1, 1) & kRgb, kRgb);
  EXPECT_EQ(page.pixel(2, 2) & kRgb, kRgb);
  EXPECT_EQ(page.pixel(0, 0) & kRgb, 0u);
  EXPECT_EQ(page.pixel(3, 3) & kRgb, 0u);
}

TEST(Actor, TransformsMoveTheContentOnlyAndAreUndoneAfterThePaint) {
  auto block = makeBlock(0, 0, 2, 2);
  // The blue background is painted before the shift applies and stays on pixels 0 and 1, while the
  // white content lands on 4 and 5. Pixel 2 lies between them and must stay black.
  block->addDecorator(zorbel::BoxFilled(zorbel::Color(0, 0, 1)));
  block->addDecorator(Shifted(4, 0));
  zorbel::image::Surface page(8, 4);
  block->paint(page);
  EXPECT_EQ(page.pixel(0, 0) & kRgb, 0x0000FFu);  // background stays where the view is
  EXPECT_EQ(page.pixel(4, 0) & kRgb, kRgb);       // content moved
  EXPECT_EQ(page.pixel(2, 0) & kRgb, 0u);
  cairo_matrix_t m;
  cairo_get_matrix(page.getContext(), &m);
  // The translation by 4 must not leak into whatever is painted next through the same context.
  EXPECT_EQ(m.x0, 0.0);
}

TEST(Actor, AddDecoratorKeepsAnIndependentCopy) {
  std::vector<std::string> journal;
  auto block = makeBlock();
  Journalled original("A", journal);
  block->addDecorator(original);
  ASSERT_EQ(block->getDecorators().size(), 1u);
  // The stored decorator has to be a clone at another address; keeping the original would leave
  // the block with a pointer to a local variable.
  EXPECT_NE(block->getDecorators()[0].get(), &original);
}

TEST(Actor, HitsCountTheContentAndRegionsClaimedByDecorators) {
  auto block = makeBlock(10, 10, 10, 10);
  std::vector<std::string> heard;
  auto record = [&heard](std::string what) {
    // The label is captured by value because the returned slot outlives the parameter it came
    // from. The journal is captured by reference, since all slots share it.
    return [&heard, what](const zorbel::ActorPtr&, double x, double y, int button) {
      heard.push_back(what + " " + std::to_string(int(x)) + "," + std::to_string(int(y)) + " " +
                      std::to_string(button));
    };
  };
  block->connectPressed(record("pressed"));
  block->connectTopPressed(record("top"));
  block->connectReleased(record("released"));
  block->connectMoved(
      [&](const zorbel::ActorPtr&, double x, double) { heard.push_back("moved " + std::to_string(int(x))); });

  // x = 7 lies outside the block, which starts at 10. A refused press returns false and signals
  // nothing.
  EXPECT_FALSE(block->deliverPress(7, 12));
  EXPECT_TRUE(heard.empty());
  // From here on the halo takes hits from 5 to 25: x = 7 and x = 24 count, 26 does not and leaves
  // no entry. The trailing 0 in the entries is the button the deliver calls use by default.
  block->addDecorator(Halo());
  EXPECT_TRUE(block->deliverTopPress(7, 12));
  EXPECT_TRUE(block->deliverPress(7, 12));
  EXPECT_TRUE(block->deliverRelease(15, 15));
  EXPECT_TRUE(block->deliverMotion(24, 15));
  EXPECT_FALSE(block->deliverMotion(26, 15));
  EXPECT_EQ(heard, (std::vector<std::string>{"top 7,12 0", "pressed 7,12 0", "released 15,15 0", "moved 24"}));
}

TEST(Actor, HoveringAnnouncesOnlyRealChanges) {
  auto block = makeBlock();
  std::vector<std::string> heard;
  block->connectEntered([&](const zorbel::ActorPtr&) { heard.push_back("entered"); });
  block->connectLeft([&](const zorbel::ActorPtr&) { heard.push_back("left"); });
  // The block starts out not hovered, so this is no change and must stay silent.
  block->setHovered(false);
  block->setHovered(true);
  block->setHovered(true);
  block->setHovered(false);
  block->setHovered(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"entered", "left"}));
}

TEST(DepthPosition, RelativePositionsFollowTheirReferenceSilently) {
  zorbel::ActorParameters p;
  p.z = 5;
  auto reference = std::make_shared<Block>(p);
  auto above = makeBlock();
  int zChanges = 0;
  zorbel::zpos_t previous;
  above->connectZChanged([&](const zorbel::ActorPtr&, const zorbel::zpos_t& old) {
    ++zChanges;
    previous = old;
  });
  above->setZ(reference);  // a shared pointer to a derived class is one above it
  EXPECT_EQ(zorbel::resolve(above->getZ()), 6);
  EXPECT_EQ(zChanges, 1);
  EXPECT_EQ(zorbel::resolve(previous), 0);
  // The position is resolved on each read, so the depth follows to 9 + 1 = 10. Nothing was set on
  // the dependent block itself, so its count of changes stays at 1.
  reference->setZ(9);
  EXPECT_EQ(zorbel::resolve(above->getZ()), 10);
  EXPECT_EQ(zChanges, 1);

  above->setZ(10);  // same resolved depth, different form: nothing to announce
  EXPECT_EQ(zChanges, 1);
  EXPECT_EQ(above->getZ().mode, zorbel::zpos_t::Absolute);

  // Comparisons work on resolved depths: with the reference at 9, an offset of -5 gives 4, which
  // is above 3 and equal to 4.
  EXPECT_TRUE(zorbel::zpos_t(3) < zorbel::zpos_t::relativeTo(reference, -5));
  EXPECT_TRUE(zorbel::zpos_t(4) == zorbel::zpos_t::relativeTo(reference, -5));
  EXPECT_TRUE(zorbel::zpos_t(4) != zorbel::zpos_t(5));
}

TEST(DepthPosition, ResolvesOddModesToZeroAndLostReferencesToTheirOffset) {
  zorbel::zpos_t odd(12);
  // With a mode that is none of the known ones the value is ignored: the result is 0, not 12.
  odd.mode = 7;
  EXPECT_EQ(zorbel::resolve(odd), 0);

  zorbel::zpos_t orphan;
  {
    zorbel::ActorParameters p;
    p.z = 50;
    auto gone = std::make_shared<Block>(p);
    orphan = zorbel::zpos_t::relativeTo(gone, 3);
    EXPECT_EQ(zorbel::resolve(orphan), 53);
  }
  // The position does not keep its reference alive. While the block exists the depth is 50 + 3 =
  // 53; once it is gone only the offset 3 remains.
  EXPECT_EQ(zorbel::resolve(orphan), 3);
}

TEST(DepthPosition, ALoopOfReferencesIsCutAndLoggedInsteadOfRecursingForever) {
  auto a = makeBlock();
  auto b = makeBlock();
  b->setZ(a);
  LogCapture capture;
  a->setZ(b);  // a above b above a ...
  EXPECT_TRUE(capture.contains(google::GLOG_ERROR, "loop of references"));
  const int depth = zorbel::resolve(a->getZ());
  // Only the sign is checked, because the exact depth depends on where the loop is cut.
  EXPECT_GT(depth, 0);
  EXPECT_FALSE(a->getZ() < a->getZ());  // comparisons still terminate

  auto self = makeBlock();
  self->setZ(zorbel::zpos_t::relativeTo(self, 1));
  // One message is expected for each of the two loops, so the resolving and comparing in between
  // must not log again.
  EXPECT_EQ(capture.count(google::GLOG_ERROR, "loop of references"), 2);
}

// The results fit adding 0.5, truncating, and taking 0.5 off again for pixels and odd line widths:
// 10.2 gives 10.7, 10 and 9.5. Even widths keep the whole number, 10.0. Truncation shows below
// zero: -3.2 gives -2.7, -2 and -2.5, where rounding down would give -3.5.
TEST(Snapping, MovesDeviceCoordinatesToPixelCentresByTruncation) {
  zorbel::image::Surface page(1, 1);
  struct Case {
    const char* name;
    double in;
    double lineWidth;  // 0: snapToPixel
    double out;
  };
  // clang-format off
  const Case cases[] = {
      {"to pixel: 10.2 goes left to 9.5", 10.2, 0, 9.5},
      {"to pixel: 10.6 goes to 10.5", 10.6, 0, 10.5},
      {"line of width 1: 10.2 to 9.5", 10.2, 1, 9.5},
      {"line of width 2: 10.2 to 10.0", 10.2, 2, 10.0},
      {"line of width 3: 10.2 to 9.5", 10.2, 3, 9.5},
      {"line of width 1.4 counts as 1", 10.2, 1.4, 9.5},
      {"line of width 1.6 counts as 2", 10.2, 1.6, 10.0},
      {"negative coordinates truncate toward zero", -3.2, 1, -2.5},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zorbel::Point p = c.lineWidth == 0 ? zorbel::Actor::snapToPixel(page, c.in, c.in)
                                             : zorbel::Actor::snapForLine(page, c.in, c.in, c.lineWidth);
    EXPECT_DOUBLE_EQ(p.x, c.out);
    EXPECT_DOUBLE_EQ(p.y, c.out);
  }
}

TEST(Snapping, WorksInDevicePixelsUnderTheCurrentTransformation) {
  zorbel::image::Surface page(1, 1);
  cairo_scale(page.getContext(), 2, 2);
  // The result comes back in user units, 9.5 / 2. The line width is taken as given and not scaled:
  // counted as 2 device pixels it would be even and give 10.0 / 2 = 5.0.
  const zorbel::Point p = zorbel::Actor::snapForLine(page, 5.1, 5.1, 1);  // device 10.2
  EXPECT_DOUBLE_EQ(p.x, 4.75);                                            // device 9.5
}

TEST(Snapping, LeavesCoordinatesThatDoNotFitAnIntegerAlone) {
  zorbel::image::Surface page(1, 1);
  // Each coordinate is judged by itself: 1e12 is beyond the range of int and comes back unchanged,
  // while 10.2 is still snapped.
  const zorbel::Point huge = zorbel::Actor::snapToPixel(page, 1e12, 10.2);
  EXPECT_EQ(huge.x, 1e12);
  EXPECT_DOUBLE_EQ(huge.y, 9.5);
  EXPECT_TRUE(std::isnan(zorbel::Actor::snapForLine(page, NAN, NAN, 2).x));
}
