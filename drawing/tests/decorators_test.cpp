/*
 * Paints decorated actors onto small image surfaces and probes single pixels to see where fills,
 * borders and stage-fixed content land. Frame leaves its own area blank so that lit pixels come
 * from a decorator, while Block shows where content goes. In the static-position tests a
 * coordinate passes through the decorator both when written and when read, as the stage's offset
 * and scale change. That decorator is built from the stage and the actor, so both have to exist
 * before it is added.
 */
#include "decorators.h"

#include "memorystage.h"
#include "surface.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Draws nothing of its own: what shows is the decorators' work.
class Frame : public zorbel::Actor {
 public:
  using Actor::Actor;
  int paintContent(zorbel::SurfaceBase&) override { return 1; }
  bool contains(double, double) override { return false; }
};

// Fills its rectangle in white.
class Block : public zorbel::Actor {
 public:
  using Actor::Actor;
  // The rectangle is drawn from getX and getY, so it starts at the position as the decorators
  // report it, under whatever transform the context has at that moment.
  int paintContent(zorbel::SurfaceBase& surface) override {
    cairo_set_source_rgb(surface.getContext(), 1, 1, 1);
    cairo_rectangle(surface.getContext(), getX(), getY(), getWidth(), getHeight());
    cairo_fill(surface.getContext());
    return 1;
  }
  bool contains(double, double) override { return false; }
};

template <class A>
std::shared_ptr<A> make(double x, double y, double width, double height,
                        const std::shared_ptr<zorbel::Stage>& stage = nullptr) {
  // The stage may be null, which gives an actor that is painted directly instead of through a
  // stage.
  zorbel::ActorParameters p(stage);
  p.x = x;
  p.y = y;
  p.width = p.minWidth = width;
  p.height = p.minHeight = height;
  return std::make_shared<A>(p);
}

// Masking off alpha lets an untouched pixel compare equal to 0 whether the surface counts it as
// transparent or opaque.
constexpr std::uint32_t kRgb = 0x00FFFFFF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlue = 0x0000FF;

std::uint32_t rgb(const zorbel::image::Surface& page, unsigned x, unsigned y) { return page.pixel(x, y) & kRgb; }

}  // namespace

TEST(BoxFilled, FillsTheViewRectangleAndLeavesTheContextAsItWas) {
  auto frame = make<Frame>(2, 1, 3, 2);
  frame->addDecorator(zorbel::BoxFilled(zorbel::Color(0, 0, 1)));
  zorbel::image::Surface page(8, 4);
  // Red is set as a marker before painting. Reading it back afterwards shows that the blue used
  // for the fill did not leak out of the decorator.
  cairo_set_source_rgb(page.getContext(), 1, 0, 0);
  EXPECT_EQ(frame->paint(page), 1);
  // The rectangle at (2, 1) of size 3 by 2 covers columns 2 to 4 and rows 1 to 2, so the probes
  // take two opposite corners and then the first pixel past the left, right and bottom edges.
  EXPECT_EQ(rgb(page, 2, 1), kBlue);
  EXPECT_EQ(rgb(page, 4, 2), kBlue);
  EXPECT_EQ(rgb(page, 1, 1), 0u);
  EXPECT_EQ(rgb(page, 5, 1), 0u);
  EXPECT_EQ(rgb(page, 2, 3), 0u);
  double r, g, b, a;
  cairo_pattern_get_rgba(cairo_get_source(page.getContext()), &r, &g, &b, &a);
  EXPECT_EQ(r, 1.0);
  EXPECT_EQ(b, 0.0);
}

TEST(Bordered, DrawsEachSideOfNonZeroWidthAsItsOwnCrispLine) {
  auto frame = make<Frame>(10, 10, 20, 10);
  // The widths go top, left, right, bottom. The probes below stay at column 15 or row 15, away
  // from the corners, so that each one meets a single side.
  frame->addDecorator(zorbel::Bordered(1, 2, 0, 1, zorbel::Color(1, 1, 1)));
  zorbel::image::Surface page(40, 30);
  frame->paint(page);
  // top, width 1: along y = 9.5, row 9 only
  EXPECT_EQ(rgb(page, 15, 9), kWhite);
  EXPECT_EQ(rgb(page, 15, 8), 0u);
  EXPECT_EQ(rgb(page, 15, 10), 0u);
  // left, width 2: along x = 10, columns 9 and 10
  EXPECT_EQ(rgb(page, 9, 15), kWhite);
  EXPECT_EQ(rgb(page, 10, 15), kWhite);
  EXPECT_EQ(rgb(page, 8, 15), 0u);
  EXPECT_EQ(rgb(page, 11, 15), 0u);
  // right, width 0: nothing
  EXPECT_EQ(rgb(page, 29, 15), 0u);
  EXPECT_EQ(rgb(page, 30, 15), 0u);
  // bottom, width 1: along y = 19.5, row 19 only
  EXPECT_EQ(rgb(page, 15, 19), kWhite);
  EXPECT_EQ(rgb(page, 15, 20), 0u);
  EXPECT_EQ(rgb(page, 15, 18), 0u);
}

TEST(Bordered, SnapsOddWidthsToPixelCentresAndEvenWidthsToPixelEdges) {
  struct Case {
    const char* name;
    double width;
    std::vector<unsigned> litRows;
    std::vector<unsigned> darkRows;
  };
  // A line reaches half its width to either side of its centre. Width 3 around 9.5 spans 8 to 11
  // and lights rows 8, 9 and 10; width 2 around 10.0 spans 9 to 11 and lights rows 9 and 10. The
  // edges fall on whole pixels, so no row is left half lit.
  const Case cases[] = {
      {"width 1 at y 10.2 runs along 9.5", 1, {9}, {8, 10}},
      {"width 2 at y 10.2 runs along 10.0", 2, {9, 10}, {8, 11}},
      {"width 3 at y 10.2 runs along 9.5", 3, {8, 9, 10}, {7, 11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frame = make<Frame>(0, 10.2, 20, 5);
    frame->addDecorator(zorbel::Bordered(c.width, 0, 0, 0, zorbel::Color(1, 1, 1)));
    zorbel::image::Surface page(20, 20);
    frame->paint(page);
    for (unsigned row : c.litRows) EXPECT_EQ(rgb(page, 5, row), kWhite) << "row " << row;
    for (unsigned row : c.darkRows) EXPECT_EQ(rgb(page, 5, row), 0u) << "row " << row;
  }
}

TEST(StaticPositioned, AnchoredContentStaysInPlaceWhileTheStageScrollsAtAnyScale) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  stage->setSize(40, 4);
  auto pinned = make<Block>(0, 0, 2, 4, stage);
  pinned->addDecorator(zorbel::StaticPositioned(stage, pinned));
  auto scrolling = make<Block>(0, 0, 2, 4, stage);
  zorbel::Placement start;
  start.marginLeft = 5;
  stage->addChild(pinned, start);
  start.marginLeft = 30;
  stage->addChild(scrolling, start);

  struct Step {
    const char* name;
    double offset;
    double scale;
    unsigned pinnedPixel;
    unsigned scrollingPixel;
  };
  // The scroll offset counts in surface pixels, after scaling: the scrolling block lands at 30 * 2
  // - 20 = 40 in the last step. The pinned block ignores the offset but still follows the scale, 5
  // * 2 = 10.
  const Step steps[] = {
      {"unscrolled", 0, 1, 5, 30},
      {"scrolled by 20", 20, 1, 5, 10},
      {"scrolled by 20 at scale 2", 20, 2, 10, 40},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    stage->setScale(s.scale, s.scale);
    stage->setOffsetX(s.offset);
    zorbel::image::Surface page(80, 8);
    stage->paint(page);
    EXPECT_EQ(rgb(page, s.pinnedPixel, 0), kWhite);
    // The dark neighbour proves that the block begins exactly here and does not merely cover the
    // probed pixel.
    EXPECT_EQ(rgb(page, s.pinnedPixel - 1, 0), 0u);
    if (s.scrollingPixel < 80) {
      EXPECT_EQ(rgb(page, s.scrollingPixel, 0), kWhite);
    }
    EXPECT_DOUBLE_EQ(pinned->getX(), 5);  // written by the anchoring, read back as written
  }
}

TEST(StaticPositioned, ReadsBackWhatWasWrittenAtAScaleOtherThanOne) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  stage->setScale(2, 2);
  stage->setOffsetX(10);
  auto frame = make<Frame>(0, 0, 2, 2, stage);
  frame->addDecorator(zorbel::StaticPositioned(stage, frame));
  // Whatever the decorator adds for the offset of 10 at scale 2 when a coordinate is written, it
  // has to take off again on reading, or each read and write back would shift the actor.
  frame->setX(7);
  frame->setY(3);
  EXPECT_DOUBLE_EQ(frame->getX(), 7);
  EXPECT_DOUBLE_EQ(frame->getY(), 3);
}

TEST(StaticPositioned, BackgroundFillIsNotMovedWithTheContent) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  stage->setSize(20, 2);
  auto pinned = make<Block>(0, 0, 2, 2, stage);
  pinned->addDecorator(zorbel::StaticPositioned(stage, pinned));
  pinned->addDecorator(zorbel::BoxFilled(zorbel::Color(0, 0, 1)));
  stage->setOffsetX(2);
  // Both rectangles start from x 5 and are 2 wide. The fill is shifted by the scroll of 2 onto
  // columns 3 and 4, the content stays on 5 and 6, and column 7 is past both.
  pinned->setX(5);
  zorbel::image::Surface page(20, 2);
  stage->paint(page);
  EXPECT_EQ(rgb(page, 5, 0), kWhite);  // content: the stage's scroll cancelled
  EXPECT_EQ(rgb(page, 3, 0), kBlue);   // fill: scrolled with the stage
  EXPECT_EQ(rgb(page, 4, 0), kBlue);
  EXPECT_EQ(rgb(page, 7, 0), 0u);
}

TEST(StaticPositioned, AnnouncesEachScrollOnceAsAMoveOfTheActor) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  auto frame = make<Frame>(0, 0, 2, 2, stage);
  frame->addDecorator(zorbel::StaticPositioned(stage, frame));  // the temporary's connections end with it
  frame->setX(5);
  std::vector<double> olds;
  // Connected after setX, so that the list holds nothing but what the scroll causes. A second live
  // connection to the stage would show up as a second entry.
  frame->connectXChanged([&](const zorbel::ActorPtr& sender, double old) {
    EXPECT_EQ(sender.get(), frame.get());
    olds.push_back(old);
  });
  stage->setOffsetX(10);
  ASSERT_EQ(olds.size(), 1u);
  // The old value passed on is the present reading less the 10 units scrolled.
  EXPECT_DOUBLE_EQ(olds[0], frame->getX() - 10);
}

TEST(StaticPositioned, OutlivingItsStageDoesNothingInsteadOfThrowing) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 0));
  stage->setOffsetX(10);
  auto pinned = make<Block>(0, 0, 2, 2, stage);
  pinned->addDecorator(zorbel::StaticPositioned(stage, pinned));
  // With the offset at 10 this stores 3 + 10 = 13, the number that shows through once there is no
  // stage to subtract for.
  pinned->setX(3);
  // This destroys the stage only if neither the actor nor its decorator owns it, which the error
  // counted below confirms.
  stage.reset();
  LogCapture capture;
  EXPECT_DOUBLE_EQ(pinned->getX(), 13);  // the stored value: nothing left to undo
  pinned->setX(4);
  zorbel::image::Surface page(20, 2);
  EXPECT_EQ(pinned->paint(page), 1);
  EXPECT_EQ(rgb(page, 4, 0), kWhite);
  // Reading, writing and painting all happen after the stage has gone, yet the error is logged
  // once and not per access.
  EXPECT_EQ(capture.count(google::GLOG_ERROR, "stage of a statically positioned actor is gone"), 1);
}
