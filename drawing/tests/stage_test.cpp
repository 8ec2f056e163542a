/*
 * Exercises a stage together with its actors: pointer dispatch, painting in full and by region,
 * the index used for hit tests, anchoring, lifetime and tweens. New actors wait in a queue until
 * the stage takes them in, which is why most tests attach or paint before they press, move or
 * search. What happens is written to a journal of strings or to the stage's record, and the tests
 * compare whole sequences, so order matters as much as content. The record is shared and can be
 * read after the stage has gone.
 */
#include "stage.h"

#include "box.h"
#include "decorators.h"
#include "stagefixture.h"
#include "surface.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zorbel;
using namespace zorbel::testing;
using Journal = std::vector<std::string>;

constexpr std::int64_t ms = 1'000'000;  // nanoseconds

// The slots hold a reference to the journal, so it must exist for as long as events are dispatched
// to the stage.
void journalStage(Stage& stage, Journal& journal) {
  stage.connectPressed([&](const Stage::StagePtr&, double, double, int) { journal.push_back("stage pressed"); });
  stage.connectPressedOnEmpty(
      [&](const Stage::StagePtr&, double, double, int) { journal.push_back("stage pressedOnEmpty"); });
  stage.connectReleased([&](const Stage::StagePtr&, double, double, int) { journal.push_back("stage released"); });
  stage.connectMoved([&](const Stage::StagePtr&, double, double) { journal.push_back("stage moved"); });
}

// Strips ownership so that results can be compared by address. The pointers keep nothing alive; a
// caller that wanted to use them would have to hold the actors elsewhere.
std::vector<Actor*> raw(const std::vector<ActorPtr>& actors) {
  std::vector<Actor*> out;
  for (const auto& a : actors) out.push_back(a.get());
  return out;
}

// ---------------------------------------------------------------------------
// Pointer dispatch

TEST(StageDispatch, PressReachesEveryActorUnderThePointerBottomToTopThenTheStage) {
  auto stage = std::make_shared<RecordingStage>();
  Journal journal;
  // The upper block is created first, so the order in the journal can come only from depth. The
  // boxes span 30 to 80 and 10 to 60, and (40, 40) lies in both.
  auto high = makeBlock(stage, {.x = 30, .y = 30, .width = 50, .height = 50, .z = 2}, "high", &journal);
  auto low = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50, .z = 1}, "low", &journal);
  high->journalPointer();
  low->journalPointer();
  journalStage(*stage, journal);
  attach(*stage);

  // Only the topmost actor gets topPressed, just before its own pressed; the stage hears of the
  // press last.
  stage->dispatchPress(40, 40);
  EXPECT_EQ(journal, (Journal{"pressed low", "topPressed high", "pressed high", "stage pressed"}));

  journal.clear();
  // A release runs bottom to top as well, but has no separate signal for the topmost actor.
  stage->dispatchRelease(40, 40);
  EXPECT_EQ(journal, (Journal{"released low", "released high", "stage released"}));

  journal.clear();
  // With no box under the point, the stage reports the empty press first and then the ordinary
  // one.
  stage->dispatchPress(300, 200);
  EXPECT_EQ(journal, (Journal{"stage pressedOnEmpty", "stage pressed"}));
}

TEST(StageDispatch, TopPressIsDroppedWhenTheTopmostActorDeclinesTheHit) {
  auto stage = std::make_shared<RecordingStage>();
  Journal journal;
  auto low = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50, .z = 1}, "low", &journal);
  auto high = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50, .z = 2}, "high", &journal);
  // Makes the block decline hits although the point is inside its box. As a result high gets no
  // signal at all, and topPressed does not pass down to low.
  high->hollow = true;
  low->journalPointer();
  high->journalPointer();
  journalStage(*stage, journal);
  attach(*stage);

  stage->dispatchPress(20, 20);

  // A box was there, so the press was not on empty space.
  EXPECT_EQ(journal, (Journal{"pressed low", "stage pressed"}));
}

TEST(StageDispatch, ActorsCanBeHitOnlyAfterThePaintThatTakesThemIn) {
  auto stage = std::make_shared<RecordingStage>();
  Journal journal;
  auto block = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50}, "a", &journal);
  block->journalPointer();

  // The stage's own signals are not journalled in this test, so an empty journal says only that
  // the block heard nothing.
  stage->dispatchPress(20, 20);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(stage->actorsAt(20, 20).empty());

  image::Surface surface(100, 100);
  // Painting takes the queued block in, and its own entry comes before those of the press because
  // the journal is not cleared in between.
  stage->paint(surface);
  stage->dispatchPress(20, 20);
  EXPECT_EQ(journal, (Journal{"paint a", "topPressed a", "pressed a"}));
}

TEST(StageDispatch, DevicePointsAreTurnedIntoStageUnits) {
  auto stage = std::make_shared<RecordingStage>();
  // The two scales differ so that a mix-up of the axes would show.
  stage->setScale(2, 4);
  stage->setOffsetX(10);
  std::vector<double> seen;
  stage->connectPressed([&](const Stage::StagePtr& sender, double x, double y, int button) {
    EXPECT_EQ(sender, stage);
    seen = {x, y, static_cast<double>(button)};
  });
  // Spans 29 to 31 by 4 to 6 in stage units, so it is hit at (30, 5) and would be missed if the
  // raw device point were used.
  auto block = makeBlock(stage, {.x = 29, .y = 4, .width = 2, .height = 2});
  bool hit = false;
  block->connectPressed([&](const ActorPtr&, double, double, int) { hit = true; });
  attach(*stage);

  // Device (40, 20) becomes x = 40 / 2 + 10 = 30 and y = 20 / 4 = 5. No button is named, and the
  // slot receives 0.
  stage->dispatchPress(40, 20);

  EXPECT_EQ(seen, (std::vector<double>{30, 5, 0}));
  EXPECT_DOUBLE_EQ(stage->toStageX(40), 30);
  EXPECT_DOUBLE_EQ(stage->toDeviceX(30), 40);
  EXPECT_TRUE(hit);
}

TEST(StageDispatch, MotionEntersAfterMovingAndLeavesWhenThePointerGoes) {
  auto stage = std::make_shared<RecordingStage>(400, 300);
  Journal journal;
  auto a = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50}, "a", &journal);
  auto b = makeBlock(stage, {.x = 100, .y = 10, .width = 50, .height = 50}, "b", &journal);
  // Lies exactly over b, so it shows that being inside the box is not enough to be moved over or
  // entered.
  auto hollow = makeBlock(stage, {.x = 100, .y = 10, .width = 50, .height = 50}, "hollow", &journal);
  hollow->hollow = true;
  for (const auto& block : {a, b, hollow}) block->journalPointer();
  journalStage(*stage, journal);
  attach(*stage);

  struct Step {
    const char* name;
    double x;
    double y;
    Journal expected;
  };
  // The steps run in order on one stage, each starting from the hover state the last one left.
  // Within a step the actors under the pointer are told of the move, then new ones are entered,
  // then old ones are left, and the stage comes last. The visible area excludes its far edge: x =
  // 400 on a stage 400 wide is already outside, as is y = -1.
  const Step steps[] = {
      {"onto a", 20, 20, {"moved a", "entered a", "stage moved"}},
      {"within a", 25, 20, {"moved a", "stage moved"}},
      {"from a onto b", 120, 20, {"moved b", "entered b", "left a", "stage moved"}},
      {"out at the visible width", 400, 20, {"left b", "stage moved"}},
      {"back onto a", 30, 30, {"moved a", "entered a", "stage moved"}},
      {"above the window", 30, -1, {"left a", "stage moved"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    journal.clear();
    stage->dispatchMotion(s.x, s.y);
    EXPECT_EQ(journal, s.expected);
  }
  // The last step moved off the window, so a must have lost its hover state too.
  EXPECT_FALSE(a->isHovered());
  EXPECT_FALSE(hollow->isHovered());
}

TEST(StageDispatch, AnActorDestroyedByASlotDuringDispatchIsReleasedAfterIt) {
  auto stage = std::make_shared<RecordingStage>();
  Journal journal;
  auto low = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50, .z = 1}, "low", &journal);
  auto high = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 50, .z = 2}, "high", &journal);
  low->journalPointer();
  high->journalPointer();
  // Drops the test's reference to high before the dispatch has reached it. High is still called,
  // so the dispatch must keep the actors it found alive until it ends; only then does high leave
  // the stage, and one actor stays attached. This slot is connected after the journalling one, so
  // low's entry is written first.
  low->connectPressed([&](const ActorPtr&, double, double, int) { high.reset(); });
  attach(*stage);

  stage->dispatchPress(20, 20);

  EXPECT_EQ(journal, (Journal{"pressed low", "topPressed high", "pressed high"}));
  EXPECT_EQ(stage->getAttachedCount(), 1u);
  EXPECT_EQ(raw(stage->actorsAt(20, 20)), (std::vector<Actor*>{low.get()}));
}

TEST(StageDispatch, CaptureLossIsAnnounced) {
  auto stage = std::make_shared<RecordingStage>();
  int lost = 0;
  // Adds 1 only when the sender is this stage, so the total of 1 checks both the sender and that
  // the signal came once.
  stage->connectCaptureLost([&](const Stage::StagePtr& sender) { lost += sender == stage; });
  stage->emitCaptureLost();
  EXPECT_EQ(lost, 1);
}

// ---------------------------------------------------------------------------
// Painting

TEST(StagePaint, DepthOrdersPaintingAndEqualDepthsGoByAddress) {
  auto stage = std::make_shared<RecordingStage>();
  Journal journal;
  auto top = makeBlock(stage, {.width = 5, .height = 5, .z = 3}, "top", &journal);
  auto first = makeBlock(stage, {.width = 5, .height = 5, .z = 1}, "first", &journal);
  auto second = makeBlock(stage, {.width = 5, .height = 5, .z = 1}, "second", &journal);
  auto bottom = makeBlock(stage, {.width = 5, .height = 5, .z = -4}, "bottom", &journal);
  // Takes its depth from another actor instead of a number, which places it directly above bottom:
  // after -4 and before the blocks at 1.
  auto above = makeBlock(stage, {.width = 5, .height = 5, .z = zpos_t(bottom)}, "above bottom", &journal);
  // Creation order says nothing about addresses, so the two are swapped if needed to make first
  // the one at the lower address. std::less is used because it orders unrelated pointers, for
  // which a plain comparison gives no guarantee. The labels are then set again to match.
  if (std::less<const Actor*>()(second.get(), first.get())) std::swap(first, second);
  first->label = "first";
  second->label = "second";

  image::Surface surface(20, 20);
  stage->paint(surface);

  EXPECT_EQ(journal, (Journal{"paint bottom", "paint above bottom", "paint first", "paint second", "paint top"}));
  // At equal depth exactly one direction holds, so the order stays strict and still tells the two
  // actors apart.
  EXPECT_TRUE(ZOrderLess()(first, second));
  EXPECT_FALSE(ZOrderLess()(second, first));
  EXPECT_TRUE(ZOrderLess()(above, first));
}

TEST(StagePaint, CountsWhatItPaintsAndResetsTheInvalidations) {
  auto stage = std::make_shared<RecordingStage>(100, 100);
  auto near = makeBlock(stage, {.x = 0, .y = 0, .width = 10, .height = 10});
  auto far = makeBlock(stage, {.x = 60, .y = 60, .width = 10, .height = 10});
  attach(*stage);
  // A move by 2 leaves the old and new boxes overlapping, so they are reported together as one
  // invalidation.
  near->setX(2);
  EXPECT_EQ(stage->getInvalidationCount(), 1);

  image::Surface surface(100, 100);
  stage->paint(surface);
  // A paint without regions counts as a single region and clears the count of invalidations.
  EXPECT_EQ(stage->getRegionCount(), 1);
  EXPECT_EQ(stage->getPaintedCount(), 2);
  EXPECT_EQ(stage->getInvalidationCount(), 0);

  stage->paint(surface,
               {{.bottom = 20, .right = 20, .top = 0, .left = 0}, {.bottom = 40, .right = 40, .top = 30, .left = 30}});
  // Both regions are counted even though the second holds nothing. The near block, now at 2 to 12,
  // is painted for the first; the far one at 60 is in neither.
  EXPECT_EQ(stage->getRegionCount(), 2);
  EXPECT_EQ(stage->getPaintedCount(), 1);
}

TEST(StagePaint, AnEmptySceneShowsTheBackground) {
  auto stage = std::make_shared<RecordingStage>(8, 8, Color(0.2, 0.4, 0.6));
  image::Surface surface(8, 8);
  stage->paint(surface);
  // The background comes out as 0.2 * 255 = 51 = 0x33, 0.4 * 255 = 102 = 0x66 and 0.6 * 255 = 153
  // = 0x99.
  EXPECT_EQ(surface.pixel(3, 3) & 0xFFFFFFu, 0x336699u);
}

TEST(StagePaint, RegionRepaintsSearchTheIndexForTheActorsNearTheDamage) {
  auto stage = std::make_shared<RecordingStage>(2000, 100);
  std::vector<std::shared_ptr<Block>> row;
  // The blocks begin at 0, 20 and so on up to 1980, with gaps of 10; the last ends at 1990, so a
  // full paint shows all 100.
  for (int i = 0; i < 100; ++i) row.push_back(makeBlock(stage, {.x = 20.0 * i, .y = 0, .width = 10, .height = 10}));
  image::Surface surface(2000, 100);
  stage->paint(surface);
  EXPECT_EQ(stage->getPaintedCount(), 100);

  // Blocks 0 and 1 are in the damage; block 2 begins 10 pixels beyond it.
  stage->paint(surface, {{.bottom = 10, .right = 30, .top = 0, .left = 0}});
  EXPECT_EQ(stage->getPaintedCount(), 2);
  // Within the allowance for strokes outside a box.
  stage->paint(surface, {{.bottom = 10, .right = 37, .top = 0, .left = 32}});
  // Block 1 ends at 30, 2 pixels left of the damage, and block 2 begins at 40, 3 pixels right of
  // it. Both are painted though neither box touches the damage, while the gap of 10 above was too
  // wide.
  EXPECT_EQ(stage->getPaintedCount(), 2);
}

// A device rectangle whose right and bottom edges are excluded, so neighbours that share an edge
// have no pixel in common.
struct Pixels {
  int left;
  int top;
  int right;
  int bottom;
};

// Every pixel of `surface` inside one of the device rectangles equals the one
// of `expected`; every pixel outside them still holds `untouched`.
::testing::AssertionResult sameInside(const image::Surface& surface, const image::Surface& expected,
                                      const std::vector<Pixels>& areas, std::uint32_t untouched) {
  // Scans the whole surface rather than just the areas, since paint outside them is as much an
  // error as wrong paint inside. It stops at the first mismatch and reports that pixel.
  for (unsigned y = 0; y < static_cast<unsigned>(surface.getHeight()); ++y) {
    for (unsigned x = 0; x < static_cast<unsigned>(surface.getWidth()); ++x) {
      const int px = static_cast<int>(x);
      const int py = static_cast<int>(y);
      const bool inside = std::any_of(areas.begin(), areas.end(), [&](const Pixels& a) {
        return px >= a.left && px < a.right && py >= a.top && py < a.bottom;
      });
      const std::uint32_t got = surface.pixel(x, y) & 0xFFFFFFu;
      // Outside the areas the expected surface is not consulted at all.
      const std::uint32_t want = inside ? expected.pixel(x, y) & 0xFFFFFFu : untouched;
      if (got != want) {
        // std::hex stays in force once streamed, so it comes after the coordinates: those print in
        // decimal, the colours in hexadecimal.
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex << got
                                             << ", expected " << want << (inside ? " (damaged)" : " (outside)");
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Paints through the current clip, so it covers the whole surface only while no clip is set. Save
// and restore keep the context's own source, and the flush completes the drawing before pixels are
// read directly.
void fill(image::Surface& surface, double r, double g, double b) {
  cairo_t* cr = surface.getContext();
  cairo_save(cr);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_flush(surface.getSurface());
}

TEST(StagePaint, RegionRepaintsMatchAFullRepaintUnderEveryView) {
  struct Case {
    const char* name;
    double scale;
    double offset;
  };
  const Case cases[] = {
      {"identity", 1, 0}, {"scrolled", 1, 37}, {"zoomed", 2, 0}, {"zoomed and scrolled", 2, 45}, {"shrunk", 0.5, 13},
  };
  constexpr int width = 160;
  constexpr int height = 120;
  // The same colour that fill leaves when called with 1, 0, 1. The two must stay in step, because
  // a pixel still holding it counts as unpainted.
  constexpr std::uint32_t garbage = 0xFF00FFu;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<RecordingStage>(width, height);
    stage->setScale(c.scale, c.scale);
    stage->setOffsetX(c.offset);
    // A fixed seed repeats the same scene for every view. The ranges reach past the 160 by 120
    // surface on all sides, so some blocks are cut by its edges and others come into sight when
    // the view is scrolled or shrunk.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-20, 260), y(-20, 160), size(1, 40), shade(0, 1);
    std::vector<std::shared_ptr<Block>> scene;
    for (int i = 0; i < 40; ++i) {
      auto block = makeBlock(stage, {.x = x(random),
                                     .y = y(random),
                                     .width = size(random),
                                     .height = size(random),
                                     .z = static_cast<int>(i % 5)});
      block->colour = Color(shade(random), shade(random), shade(random));
      // Strokes that reach a little beyond the box.
      if (i % 3 == 0) block->addDecorator(Bordered(2, 2, 2, 2, Color(0.1, 0.1, 0.1)));
      scene.push_back(block);
    }
    // Corners swapped: kept out of the index but still painted.
    auto backwards = makeBlock(stage, {.x = 60, .y = 40, .width = -25, .height = 20, .z = 8});
    // From x = 60 a width of -25 runs back to 35. Depth 8 puts it above the random blocks, which
    // use 0 to 4, so losing it in a region repaint would show.
    backwards->colour = Color(1, 0, 0);
    scene.push_back(backwards);
    // Drawn with the view's scroll cancelled.
    auto fixed = makeBlock(stage, {.width = 20, .height = 20, .z = 9});
    fixed->addDecorator(StaticPositioned(stage, fixed));
    fixed->setX(5);
    fixed->setY(5);
    fixed->colour = Color(0, 0.8, 0);
    scene.push_back(fixed);

    image::Surface full(width, height);
    // The full paint serves as the reference for the tiles and also takes the queued actors in.
    stage->paint(full);

    image::Surface tiled(width, height);
    fill(tiled, 1, 0, 1);
    // Uneven cuts, one strip just a single pixel wide, from 40 to 41. Seven column edges and five
    // row edges give 6 * 4 = 24 tiles that cover each pixel exactly once.
    const int columns[] = {0, 17, 40, 41, 90, 133, width};
    const int rows[] = {0, 9, 50, 77, height};
    for (int i = 0; i + 1 < 7; ++i) {
      for (int j = 0; j + 1 < 5; ++j) {
        const Region r{.bottom = static_cast<double>(rows[j + 1]),
                       .right = static_cast<double>(columns[i + 1]),
                       .top = static_cast<double>(rows[j]),
                       .left = static_cast<double>(columns[i])};
        // Each tile is a paint of its own on the same surface, so an actor missed by one search
        // leaves a visible hole or a wrong colour in that tile.
        stage->paint(tiled, {r});
      }
    }
    // The one area is the whole surface, so a leftover of the starting colour counts as a
    // mismatch.
    EXPECT_TRUE(sameInside(tiled, full, {{0, 0, width, height}}, garbage));

    // Several regions at once, disjoint as a window's update region hands
    // them over. cairo composites under a clip of several boxes with its own
    // rounding, so the reference is the whole scene painted under that clip.
    const std::vector<Pixels> areas{{20, 10, 80, 60}, {30, 0, 50, 10}, {101, 70, 150, 115}};
    image::Surface reference(width, height);
    fill(reference, 1, 0, 1);
    // The three rectangles go into a single path, so the clip made from it is all of them
    // together. The second touches the first along y = 10 without overlapping it.
    for (const Pixels& a : areas)
      cairo_rectangle(reference.getContext(), a.left, a.top, a.right - a.left, a.bottom - a.top);
    // Set after the fill; the other way round the pixels outside the areas would never get the
    // starting colour.
    cairo_clip(reference.getContext());
    stage->paint(reference);
    image::Surface clipped(width, height);
    fill(clipped, 1, 0, 1);
    std::vector<Region> regions;
    for (const Pixels& a : areas) {
      regions.push_back({.bottom = static_cast<double>(a.bottom),
                         .right = static_cast<double>(a.right),
                         .top = static_cast<double>(a.top),
                         .left = static_cast<double>(a.left)});
    }
    stage->paint(clipped, regions);
    // The starting colour must survive everywhere outside the three areas, so this also catches
    // paint that escapes its region.
    EXPECT_TRUE(sameInside(clipped, reference, areas, garbage));
  }
}

// ---------------------------------------------------------------------------
// Keeping the index and the screen current

TEST(StageIndex, GeometryChangesInvalidateTheOldAndNewBoxes) {
  auto stage = std::make_shared<RecordingStage>();
  auto block = makeBlock(stage, {.x = 10, .y = 10, .width = 50, .height = 20});
  attach(*stage);
  // A reference to the record's own list, so clearing it between steps leaves just what the next
  // change adds.
  auto& seen = stage->record->invalidations;

  struct Step {
    const char* name;
    std::function<void()> change;
    std::vector<Rect> expected;
  };
  // Each step starts from the box the previous one left; rectangles are x, y, width, height. The
  // first move takes 10 to 60 over to 30 to 80, and the union is 10 to 80, a width of 70. Moving y
  // from 200 to 220 at height 20 makes the boxes meet at 220 without sharing any area, so both are
  // listed.
  const Step steps[] = {
      {"a short move invalidates the union once", [&] { block->setX(30); }, {{10, 10, 70, 20}}},
      {"a long move invalidates the old box, then the new",
       [&] { block->setY(200); },
       {{30, 10, 50, 20}, {30, 200, 50, 20}}},
      {"touching boxes do not overlap", [&] { block->setY(220); }, {{30, 200, 50, 20}, {30, 220, 50, 20}}},
      {"growing invalidates the union", [&] { block->setWidth(60); }, {{30, 220, 60, 20}}},
      {"shrinking too", [&] { block->setHeight(5); }, {{30, 220, 60, 20}}},
      {"a depth change invalidates the box", [&] { block->setZ(4); }, {{30, 220, 60, 5}}},
      {"a repaint request passes its rectangle on", [&] { block->requestRepaint(1, 2, 3, 4); }, {{1, 2, 3, 4}}},
      {"no change, no invalidation", [&] { block->setX(30); }, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    seen.clear();
    s.change();
    EXPECT_EQ(seen, s.expected);
  }
  // The block has ended up at 30 to 90 by 220 to 225. Searching there and at its first place shows
  // that the index followed every change.
  EXPECT_EQ(raw(stage->actorsAt(40, 222)), (std::vector<Actor*>{block.get()}));
  EXPECT_TRUE(stage->actorsAt(40, 15).empty());
}

TEST(StageIndex, AnActorDestroyedBeforeAnyPaintIsDetachedAndItsBoxInvalidated) {
  auto stage = std::make_shared<RecordingStage>();
  auto stays = makeBlock(stage, {.x = 100, .y = 100, .width = 10, .height = 10});
  // The returned pointer is not kept, so the actor dies at the end of this statement, still in the
  // queue.
  makeBlock(stage, {.x = 5, .y = 6, .width = 7, .height = 8});  // gone at once

  EXPECT_EQ(stage->record->invalidations, (std::vector<Rect>{{5, 6, 7, 8}}));
  // No paint has happened, yet the surviving block is attached and can be found: removing an actor
  // first takes in everything that is queued.
  EXPECT_EQ(stage->getAttachedCount(), 1u);
  EXPECT_EQ(raw(stage->actorsAt(105, 105)), (std::vector<Actor*>{stays.get()}));
}

// Shifts what the actor reads as its y by an amount that can change without
// the actor knowing.
class SilentShift : public Decorator {
 public:
  explicit SilentShift(std::shared_ptr<double> shift) : by(std::move(shift)) {}
  // A copy shares the pointer and not the number, so it goes on seeing the changes the test makes
  // through its own pointer.
  std::shared_ptr<Decorator> clone() const override { return std::make_shared<SilentShift>(*this); }
  double filterGetY(double v) override { return v + *by; }

 private:
  std::shared_ptr<double> by;
};

TEST(StageIndex, AnActorLeavesTheIndexUnderTheBoxItWasFiledWith) {
  auto stage = std::make_shared<RecordingStage>();
  auto shift = std::make_shared<double>(0.0);
  auto shifted = makeBlock(stage, {.x = 10, .y = 10, .width = 20, .height = 20});
  shifted->addDecorator(SilentShift(shift));
  auto silent = makeBlock(stage, {.x = 200, .y = 10, .width = 20, .height = 20});
  attach(*stage);

  // The decorated y moves by 100 without a signal; the x change that follows
  // carries only the old x.
  *shift = 100;
  // The box read before was (10, 10) and is now (15, 110). Looking up the old entry by old x and
  // current y would miss it, so the stage has to remember the box it filed.
  shifted->setX(15);
  EXPECT_TRUE(stage->actorsAt(20, 20).empty());
  EXPECT_EQ(raw(stage->actorsAt(20, 120)), (std::vector<Actor*>{shifted.get()}));

  // With signals blocked the stage hears nothing: the block reads y = 150 while its entry stays at
  // y = 10.
  silent->blockSignals();
  silent->setY(150);
  silent->unblockSignals();
  // Leaves only what the two destructions below report.
  stage->record->invalidations.clear();

  // The entries must go from where they were filed, or the index would keep pointing at dead
  // actors. Both the filed and the current places are searched to be sure.
  shifted.reset();
  silent.reset();
  EXPECT_TRUE(stage->actorsAt(20, 20).empty());
  EXPECT_TRUE(stage->actorsAt(20, 120).empty());
  EXPECT_TRUE(stage->actorsAt(210, 20).empty());
  EXPECT_TRUE(stage->actorsAt(210, 160).empty());
  EXPECT_EQ(stage->getAttachedCount(), 0u);
  // Both places of the silent mover may still show it.
  EXPECT_EQ(stage->record->invalidations,
            (std::vector<Rect>{{15, 110, 20, 20}, {200, 150, 20, 20}, {200, 10, 20, 20}}));
}

TEST(StageIndex, AStaticallyPositionedActorIsFiledWhereItReadsAfterEveryScroll) {
  auto stage = std::make_shared<RecordingStage>();
  auto fixed = makeBlock(stage, {.width = 20, .height = 20});
  fixed->addDecorator(StaticPositioned(stage, fixed));
  fixed->setX(10);
  fixed->setY(10);
  attach(*stage);

  // Scrolls forward, back past zero, to zero and forward again, so the entry has to be moved in
  // both directions.
  for (double offset : {50.0, -30.0, 0.0, 75.0}) {
    SCOPED_TRACE(offset);
    // Read before the scroll, because the decorator changes what the actor reports without anyone
    // setting its x.
    const Rect before = rectOf(*fixed);
    stage->setOffsetX(offset);
    const Rect now = rectOf(*fixed);
    EXPECT_EQ(raw(stage->actorsAt(now.x + 1, now.y + 1)), (std::vector<Actor*>{fixed.get()}));
    // The old point is expected to be empty only when the new box does not happen to cover it, so
    // a short scroll does not fail the test.
    if (before.x + 1 < now.x || before.x + 1 > now.x + now.width) {
      EXPECT_TRUE(stage->actorsAt(before.x + 1, before.y + 1).empty());
    }
  }
  // Copied first, since the box cannot be asked for once the actor is gone.
  const Rect last = rectOf(*fixed);
  fixed.reset();
  EXPECT_TRUE(stage->actorsAt(last.x + 1, last.y + 1).empty());
  EXPECT_EQ(stage->getAttachedCount(), 0u);
}

// Live actors of a randomised scene, with what the test knows of them.
struct Tracked {
  std::shared_ptr<Block> block;
  // False while the block is queued. It turns true at the next paint, or earlier if another actor
  // is destroyed.
  bool attached = false;
};

// Checks every block in turn, without the index. Edges count as inside on all sides and the result
// is sorted by depth, so it can be compared with the stage's answer element by element.
std::vector<Actor*> bruteForceAt(const std::vector<Tracked>& scene, double x, double y) {
  std::vector<Actor*> out;
  for (const Tracked& t : scene) {
    const Actor& a = *t.block;
    if (t.attached && a.getX() <= x && x <= a.getRight() && a.getY() <= y && y <= a.getBottom()) {
      out.push_back(t.block.get());
    }
  }
  // Equal depths are settled by address, which leaves a single possible order for any set of hits.
  std::sort(out.begin(), out.end(), ZOrderLess());
  return out;
}

TEST(StageIndex, HitTestingAgreesWithBruteForceThroughMovesAndDeaths) {
  auto stage = std::make_shared<RecordingStage>(1000, 1000);
  // A fixed seed, so a failing round comes up again on the next run with the same library.
  std::mt19937 random(20240101);
  std::uniform_real_distribution<double> where(0, 1000), size(0, 120);
  std::uniform_int_distribution<int> depth(-3, 3), percent(0, 99);
  std::vector<Tracked> scene;
  auto add = [&] {
    scene.push_back({makeBlock(stage, {.x = where(random),
                                       .y = where(random),
                                       .width = size(random),
                                       .height = size(random),
                                       .z = depth(random)}),
                     false});
  };
  for (int i = 0; i < 400; ++i) add();

  for (int round = 0; round < 25; ++round) {
    SCOPED_TRACE(round);
    // The check for an empty scene protects the size() - 1 below, which would wrap round to a huge
    // index.
    for (int i = 0; i < 150 && !scene.empty(); ++i) {
      const std::size_t k = std::uniform_int_distribution<std::size_t>(0, scene.size() - 1)(random);
      // Refers to the block itself and not to its entry in the vector, so growing the vector does
      // not disturb it. After the erase below it must not be used.
      Block& b = *scene[k].block;
      // Out of 100 rolls, 20 each change x and y, 15 each width and height, and 10 each depth,
      // death and birth. Deaths and births balance, so the scene stays near 400 blocks.
      const int roll = percent(random);
      if (roll < 20) {
        b.setX(where(random));
      } else if (roll < 40) {
        b.setY(where(random));
      } else if (roll < 55) {
        b.setWidth(size(random));
      } else if (roll < 70) {
        b.setHeight(size(random));
      } else if (roll < 80) {
        b.setZ(depth(random));
      } else if (roll < 90) {
        // The vector holds the last reference, so the block is destroyed and leaves the stage
        // right here.
        scene.erase(scene.begin() + static_cast<std::ptrdiff_t>(k));
        // Unregistering takes every queued actor in first.
        for (Tracked& t : scene) t.attached = true;
      } else {
        add();
      }
    }
    // New actors are not found before they are taken in.
    for (int q = 0; q < 100; ++q) {
      const double x = where(random);
      const double y = where(random);
      // Stops at the first disagreement, as one bad entry would make many later queries fail too.
      ASSERT_EQ(raw(stage->actorsAt(x, y)), bruteForceAt(scene, x, y)) << "before attaching, at " << x << ", " << y;
    }
    attach(*stage);
    // Must follow the attach at once, since the comparison below expects the new blocks to be
    // found.
    for (Tracked& t : scene) t.attached = true;
    for (int q = 0; q < 200; ++q) {
      const double x = where(random);
      const double y = where(random);
      ASSERT_EQ(raw(stage->actorsAt(x, y)), bruteForceAt(scene, x, y)) << "at " << x << ", " << y;
    }
    // Catches entries left behind by dead actors even where no query happened to land on them.
    EXPECT_EQ(stage->getAttachedCount(), scene.size());
  }
}

// ---------------------------------------------------------------------------
// Lifetime

TEST(StageLifetime, ActorsOutlivingTheirStageNoLongerReachIt) {
  std::shared_ptr<StageRecord> record;
  std::shared_ptr<Block> loose;
  std::shared_ptr<Block> anchored;
  {
    auto stage = std::make_shared<RecordingStage>(400, 300);
    // Keeps the record alive beyond the stage, so it can show that nothing more arrives.
    record = stage->record;
    loose = makeBlock(stage, {.x = 10, .y = 10, .width = 20, .height = 20});
    anchored = makeBlock(stage, {.x = 10, .y = 10, .width = 20, .height = 20});
    stage->addChild(anchored, {.horizontalAlign = Placement::Fill, .verticalAlign = Placement::Fill});
    attach(*stage);
    // Proves that changes are recorded while the stage lives; otherwise the empty record at the
    // end would mean nothing.
    loose->setX(11);
    ASSERT_FALSE(record->invalidations.empty());
  }
  record->invalidations.clear();

  // Every setter that would report to a living stage is tried, and none may reach the one that has
  // gone.
  loose->setX(50);
  loose->setY(50);
  loose->setWidth(5);
  loose->setHeight(5);
  loose->setZ(3);
  loose->requestRepaint(0, 0, 1, 1);
  // A living stage would at once stretch this child back to 400 by 300. Now it keeps the 7 by 8 it
  // is given.
  anchored->setWidth(7);
  anchored->setHeight(8);

  EXPECT_TRUE(record->invalidations.empty());
  EXPECT_EQ(anchored->getWidth(), 7);
  EXPECT_EQ(anchored->getHeight(), 8);
  EXPECT_EQ(loose->getStage(), nullptr);
}

// ---------------------------------------------------------------------------
// Anchoring

TEST(StageAnchor, ChildrenAreSizedAndPlacedAgainstTheVisibleArea) {
  struct Case {
    const char* name;
    Placement placement;
    Rect expected;
  };
  // A stage 500 x 300 device pixels at scale 2: 250 x 150 stage units.
  const Case cases[] = {
      {"start",
       {.marginTop = 3, .marginLeft = 7, .horizontalAlign = Placement::Start, .verticalAlign = Placement::Start},
       {7, 3, 100, 40}},
      {"centre", {.horizontalAlign = Placement::Centre, .verticalAlign = Placement::Centre}, {75, 55, 100, 40}},
      {"end",
       {.marginRight = 5, .marginBottom = 6, .horizontalAlign = Placement::End, .verticalAlign = Placement::End},
       {145, 104, 100, 40}},
      {"fill",
       {.marginTop = 1,
        .marginLeft = 10,
        .marginRight = 20,
        .marginBottom = 2,
        .horizontalAlign = Placement::Fill,
        .verticalAlign = Placement::Fill},
       {10, 1, 220, 147}},
      {"keep or unknown values leave the axis alone",
       {.horizontalAlign = Placement::Keep, .verticalAlign = 9},
       {33, 44, 55, 66}},
  };
  // Worked through for the 250 by 150 units: centred x is (250 - 100) / 2 = 75, end x is 250 - 5 -
  // 100 = 145 and filled width is 250 - 10 - 20 = 220. Start, centre and end use the minimum size
  // of 100 by 40.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<RecordingStage>(500, 300);
    stage->setScale(2, 2);
    auto child = makeBlock(stage, {.x = 33, .y = 44, .width = 55, .height = 66, .minWidth = 100, .minHeight = 40});
    // A size other than the minimum tells the cases apart: an axis left alone still reads 55 or
    // 66, an aligned one reads 100 or 40.
    child->setWidth(55);
    child->setHeight(66);
    stage->addChild(child, c.placement);
    EXPECT_EQ(rectOf(*child), c.expected);
  }
}

TEST(StageAnchor, ChildrenFollowTheirOwnSizeTheViewAndTheVisibleSize) {
  auto stage = std::make_shared<RecordingStage>(400, 300);
  auto filled = makeBlock(stage, {});
  auto centred = makeBlock(stage, {.minWidth = 100, .minHeight = 10});
  stage->addChild(filled, {.horizontalAlign = Placement::Fill, .verticalAlign = Placement::Fill});
  stage->addChild(centred, {.horizontalAlign = Placement::Centre, .verticalAlign = Placement::Start});

  // The child's own change is undone at once, because the stage places an anchored child again
  // whenever its size changes.
  filled->setWidth(3);
  EXPECT_EQ(filled->getWidth(), 400);
  filled->setHeight(3);
  EXPECT_EQ(filled->getHeight(), 300);

  stage->setSize(600, 200);
  EXPECT_EQ(rectOf(*filled), (Rect{0, 0, 600, 200}));
  // (600 - 100) / 2 = 250.
  EXPECT_EQ(centred->getX(), 250);

  // At scale 2 the 600 by 200 pixels show 300 by 100 units, so the centred child moves to (300 -
  // 100) / 2 = 100.
  stage->setScale(2, 2);
  EXPECT_EQ(rectOf(*filled), (Rect{0, 0, 300, 100}));
  EXPECT_EQ(centred->getX(), 100);

  std::vector<double> olds;
  // The signal carries the offset from before the change. Three calls follow but two values are
  // expected, since setting 40 a second time changes nothing.
  stage->connectOffsetXChanged([&](double old) { olds.push_back(old); });
  filled->setWidth(1);  // re-anchored at once
  stage->setOffsetX(40);
  stage->setOffsetX(40);
  stage->setOffsetX(-5);
  EXPECT_EQ(olds, (std::vector<double>{0, 40}));
  EXPECT_EQ(filled->getX(), 0);  // anchors count from the stage origin
  EXPECT_EQ(filled->getWidth(), 300);

  // Once removed, the child keeps the width it is given and no longer follows the stage. The other
  // is still anchored: 800 pixels are 400 units, and (400 - 100) / 2 = 150.
  stage->removeChild(filled);
  filled->setWidth(3);
  stage->setSize(800, 200);
  EXPECT_EQ(filled->getWidth(), 3);
  EXPECT_EQ(centred->getX(), 150);

  stage->clearChildren();
  // With no anchors left even a width below the minimum of 100 stands, and the position from the
  // last layout remains.
  centred->setWidth(1);
  stage->setSize(100, 100);
  EXPECT_EQ(rectOf(*centred), (Rect{150, 0, 1, 10}));
}

TEST(StageAnchor, AFilledVerticalBoxLaysItsChildrenOutAgainstTheWindow) {
  auto stage = std::make_shared<RecordingStage>(300, 200);
  auto column = std::make_shared<VBox>(stage);
  auto header = makeBlock(stage, {.minWidth = 10, .minHeight = 20});
  auto body = makeBlock(stage, {.minWidth = 10, .minHeight = 20});
  // Weight 0 keeps the header at its minimum height of 20, and the body with weight 1 takes the
  // rest: 200 - 20 = 180, later 500 - 20 = 480.
  column->addChild(header, {.weight = 0, .horizontalAlign = Placement::Fill});
  column->addChild(body, {.weight = 1, .horizontalAlign = Placement::Fill});
  // The column gets its size only here, after its children were added, and has to lay them out
  // again in response.
  stage->addChild(column, {.horizontalAlign = Placement::Fill, .verticalAlign = Placement::Fill});

  EXPECT_EQ(rectOf(*header), (Rect{0, 0, 300, 20}));
  EXPECT_EQ(rectOf(*body), (Rect{0, 20, 300, 180}));

  stage->setSize(400, 500);
  EXPECT_EQ(rectOf(*column), (Rect{0, 0, 400, 500}));
  EXPECT_EQ(rectOf(*body), (Rect{0, 20, 400, 480}));
}

TEST(StageAnchor, InsertingBeforeAnAnchoredChildPutsTheNewOneFirst) {
  auto stage = std::make_shared<RecordingStage>(400, 300);
  auto first = makeBlock(stage, {});
  // Belongs to the same stage but is not anchored, so it cannot serve as a position to insert
  // before.
  auto stranger = makeBlock(stage, {.x = 1, .y = 2, .width = 3, .height = 4});
  auto second = makeBlock(stage, {});
  const Placement fill{.horizontalAlign = Placement::Fill, .verticalAlign = Placement::Fill};
  stage->addChild(first, fill);

  // A refused insertion changes nothing: the list keeps its one entry and the new actor is not
  // resized.
  EXPECT_FALSE(stage->insertChildBefore(second, stranger, fill));
  EXPECT_EQ(stage->getAnchors().size(), 1u);
  EXPECT_EQ(rectOf(*second), (Rect{0, 0, 0, 0}));

  EXPECT_TRUE(stage->insertChildBefore(second, first, fill));
  // Stops the test if the count is wrong, because the next line reads an element by index.
  ASSERT_EQ(stage->getAnchors().size(), 2u);
  EXPECT_EQ(stage->getAnchors()[0].actor, second);
  EXPECT_EQ(rectOf(*second), (Rect{0, 0, 400, 300}));
}

TEST(StageView, RefusesOffsetsAndScalesThatWouldBreakPainting) {
  auto stage = std::make_shared<RecordingStage>();
  stage->setScale(2, 3);
  stage->setOffsetX(4);
  // Created after the valid settings, so it counts just the refusals that follow.
  LogCapture log;
  stage->setOffsetX(std::numeric_limits<double>::quiet_NaN());
  stage->setOffsetX(std::numeric_limits<double>::infinity());
  stage->setScale(0, 1);
  // One bad value refuses the whole call: the x scale stays 2 and does not become the valid 1
  // passed with it.
  stage->setScale(1, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Refusing"), 4);
  EXPECT_EQ(stage->getOffsetX(), 4);
  EXPECT_EQ(stage->getScaleX(), 2);
  EXPECT_EQ(stage->getScaleY(), 3);

  // The surface is still usable afterwards.
  auto block = makeBlock(stage, {.x = 2, .y = 0, .width = 5, .height = 5});
  image::Surface surface(40, 40);
  stage->paint(surface);
  // A matrix that cannot be inverted puts a cairo context into an error state that lasts, so the
  // status would still show it here.
  EXPECT_EQ(cairo_status(surface.getContext()), CAIRO_STATUS_SUCCESS);
  // Device pixel (1, 1) begins at stage x = 1 / 2 + 4 = 4.5 and y = 1 / 3, inside the block's 2 to
  // 7 by 0 to 5, and shows the block's black.
  EXPECT_EQ(surface.pixel(1, 1) & 0xFFFFFFu, 0u);
}

// ---------------------------------------------------------------------------
// Tweens

class JournalledTween : public Tween {
 public:
  JournalledTween(Journal& sharedJournal, double tweenDuration, double tweenDelay) : journal(sharedJournal) {
    this->duration = tweenDuration;
    this->delay = tweenDelay;
  }
  void start() override { journal.push_back("start"); }
  // The cast drops any fraction, so the journal holds whole milliseconds.
  void step(double elapsed) override { journal.push_back("step " + std::to_string(static_cast<int>(elapsed))); }

 private:
  // Not owned: the journal must still exist whenever the tween is started or stepped.
  Journal& journal;
};

TEST(StageTweens, ATweenStartsAfterItsDelayAndEndsWithAStepPastItsDuration) {
  struct Tick {
    std::int64_t at;
    Journal expected;
  };
  struct Case {
    const char* name;
    double delay;
    std::vector<Tick> ticks;
  };
  // Far from zero, so the expected steps come out right only if time is measured from the first
  // tick.
  const std::int64_t t0 = 5000 * ms;
  // A tween starts when the whole milliseconds since its first tick exceed the delay: with a delay
  // of 10, 10.5 ms is too early and 11 ms starts it. Steps count from the start, so a start at 1
  // ms makes the tick at 11 ms step 10. Step 20 equals the duration and does not end the tween;
  // step 21 does.
  const Case cases[] = {
      {"no delay: the first tick only records the time",
       0,
       {{t0, {}},
        {t0 + ms / 2, {}},
        {t0 + ms, {"start", "step 0"}},
        {t0 + 11 * ms, {"step 10"}},
        {t0 + 21 * ms, {"step 20"}},
        {t0 + 22 * ms + ms / 2, {"step 21"}}}},
      {"a delay is waited in whole milliseconds",
       10,
       {{t0, {}}, {t0 + 10 * ms + ms / 2, {}}, {t0 + 11 * ms, {"start", "step 0"}}, {t0 + 32 * ms, {"step 21"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stage = std::make_shared<RecordingStage>();
    Journal journal;
    stage->addTween(std::make_shared<JournalledTween>(journal, 20, c.delay));
    EXPECT_EQ(stage->record->tweensPending, 1);
    for (const Tick& tick : c.ticks) {
      journal.clear();
      stage->advanceTweens(tick.at);
      EXPECT_EQ(journal, tick.expected) << "at " << (tick.at - t0) << " ns";
    }
    // Checked after the last tick: the list is empty and its end has been announced once.
    EXPECT_TRUE(stage->getTweens().empty());
    EXPECT_EQ(stage->record->tweensFinished, 1);
  }
}

TEST(StageTweens, TweensRunSideBySideInTheOrderAdded) {
  auto stage = std::make_shared<RecordingStage>();
  Journal a;
  Journal b;
  stage->addTween(std::make_shared<JournalledTween>(a, 5, 0));
  // Zero is an ordinary time here: it counts as the first tick of a, which therefore starts at 2
  // ms.
  stage->advanceTweens(0);
  stage->addTween(std::make_shared<JournalledTween>(b, 100, 0));
  stage->advanceTweens(2 * ms);
  // For a this is 9 - 2 = 7 ms after its start, past its duration of 5, so it ends. For b, whose
  // first tick was at 2 ms, it is the start.
  stage->advanceTweens(9 * ms);
  EXPECT_EQ(a, (Journal{"start", "step 0", "step 7"}));
  EXPECT_EQ(b, (Journal{"start", "step 0"}));
  EXPECT_EQ(stage->getTweens().size(), 1u);
  // The end is announced when the last tween is gone, and b is still running.
  EXPECT_EQ(stage->record->tweensFinished, 0);
}

TEST(StageTweens, ANullTweenIsRefused) {
  auto stage = std::make_shared<RecordingStage>();
  LogCapture log;
  // The refusal must come before the stage announces pending tweens, or it would ask for ticks
  // with nothing to advance.
  stage->addTween(nullptr);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null tween"));
  EXPECT_TRUE(stage->getTweens().empty());
  EXPECT_EQ(stage->record->tweensPending, 0);
}

}  // namespace
