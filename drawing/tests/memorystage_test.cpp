/*
 * Drives a stage that has no window: its size, the anchoring of a child against that size,
 * requests it takes without effect, and painting into part of a page held in memory. Each test
 * builds its own stage and hands it to blocks through their parameters, so no state passes between
 * tests. Layout is checked by reading boxes back from the actors, painting by reading pixels from
 * the page.
 */
#include "memorystage.h"

#include "actor.h"
#include "surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Block : public zorbel::Actor {
 public:
  Block(const zorbel::ActorParameters& parameters, const zorbel::Color& fillColour)
      : Actor(parameters), colour(fillColour) {}
  // The colour has to become the cairo source before the fill, which uses whatever source is set.
  // The block counts as one painted actor.
  int paintContent(zorbel::SurfaceBase& surface) override {
    colour.setAsSource(surface);
    cairo_rectangle(surface.getContext(), getX(), getY(), getWidth(), getHeight());
    cairo_fill(surface.getContext());
    return 1;
  }
  // All four edges belong to the block, so a point exactly on the right or bottom edge still hits.
  bool contains(double x, double y) override {
    return x >= getX() && x <= getRight() && y >= getY() && y <= getBottom();
  }

 private:
  zorbel::Color colour;
};

std::shared_ptr<Block> makeBlock(const std::shared_ptr<zorbel::Stage>& stage, double x, double y, double w, double h,
                                 const zorbel::Color& colour) {
  zorbel::ActorParameters p(stage);
  p.x = x;
  p.y = y;
  p.width = w;
  p.height = h;
  return std::make_shared<Block>(p, colour);
}

// Masks off the top byte, so colours compare without alpha.
unsigned rgb(const zorbel::image::Surface& s, unsigned x, unsigned y) { return s.pixel(x, y) & 0xFFFFFFu; }

TEST(MemoryStage, IsEmptyUntilGivenASizeAndLaysOutAgainstEachNewSize) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  EXPECT_EQ(stage->getWidth(), 0.0);
  EXPECT_EQ(stage->getHeight(), 0.0);

  // Starts with no size, so whatever size it reads later came from the layout.
  auto band = makeBlock(stage, 0, 0, 0, 0, zorbel::Color(0, 0, 1));
  zorbel::Placement fill;
  fill.horizontalAlign = zorbel::Placement::Fill;
  fill.verticalAlign = zorbel::Placement::Fill;
  fill.marginLeft = 10;
  fill.marginRight = 20;
  stage->addChild(band, fill);

  // The filled width is 300 - 10 - 20 = 270; no vertical margins are set, so the height is the
  // full 200.
  stage->setSize(300, 200);
  EXPECT_EQ(stage->getWidth(), 300.0);
  EXPECT_EQ(stage->getHeight(), 200.0);
  EXPECT_EQ(band->getX(), 10.0);
  EXPECT_EQ(band->getWidth(), 270.0);
  EXPECT_EQ(band->getHeight(), 200.0);

  // The margins are taken from the new width, 120 - 30 = 90, and not scaled with it.
  stage->setSize(120, 50);
  EXPECT_EQ(band->getWidth(), 90.0);
  EXPECT_EQ(band->getHeight(), 50.0);
}

TEST(MemoryStage, AcceptsAndIgnoresWhatNeedsAWindow) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  stage->setSize(100, 100);
  auto block = makeBlock(stage, 10, 10, 20, 20, zorbel::Color(0, 0, 0));
  zorbel::image::Surface page(100, 100);
  stage->paint(page);  // attaches the block

  stage->invalidate(0, 0, 50, 50);
  block->setX(40);  // invalidates its old and new boxes
  EXPECT_EQ(stage->getInvalidationCount(), 0);
  stage->captureMouse();
  stage->releaseMouse();
  stage->tweensPending();
  stage->tweensFinished();
}

// How a printout uses it: a scaled scene painted into one area of a page.
TEST(MemoryStage, PaintsAScaledSceneIntoAnAreaOfAPage) {
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0, 0, 1));
  auto block = makeBlock(stage, 20, 20, 40, 20, zorbel::Color(1, 0, 0));
  stage->setSize(100, 50);
  stage->setScale(0.5, 0.5);

  zorbel::image::Surface page(200, 150);
  // White marks the pixels that the stage must leave alone.
  cairo_set_source_rgb(page.getContext(), 1, 1, 1);
  cairo_paint(page.getContext());
  {
    // Covers page pixels 50 to 149 across and 40 to 89 down. The scope ends the sub-surface before
    // the page is read.
    zorbel::SubSurface area(page.getSurface(), 50, 40, 100, 50, 96, 96);
    stage->paint(area);
  }

  // Probes on both sides of two opposite corners of the area.
  EXPECT_EQ(rgb(page, 49, 39), 0xFFFFFFu);
  EXPECT_EQ(rgb(page, 50, 40), 0x0000FFu);
  EXPECT_EQ(rgb(page, 149, 89), 0x0000FFu);
  EXPECT_EQ(rgb(page, 150, 90), 0xFFFFFFu);
  // Stage (20, 20) to (60, 40) at half scale: device (10, 10) to (30, 20) of the area.
  EXPECT_EQ(rgb(page, 60, 50), 0xFF0000u);
  // The red ends at 50 + 30 = 80 and 40 + 20 = 60, both excluded, so (79, 59) is its last pixel.
  EXPECT_EQ(rgb(page, 79, 59), 0xFF0000u);
  EXPECT_EQ(rgb(page, 80, 60), 0x0000FFu);
}

}  // namespace
