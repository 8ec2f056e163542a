/*
 * Feeds the statistics overlay with scripted frame times and compares its text lines, its layout
 * and the pixels it leaves on the surface. Scene ties the pieces together: its frame method queues
 * the clock readings for one frame and then paints the stage, which makes the overlay take its
 * figures. The readings have to be queued before the paint that uses them. Since the overlay
 * creates its lines while it is being painted, several tests paint twice before looking at the
 * drawn result.
 */
#include "framestats.h"

#include "clock.h"
#include "logcapture.h"
#include "rectangleactor.h"
#include "stage.h"
#include "surface.h"
#include "textactor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zorbel::ActorParameters;
using zorbel::Color;
using zorbel::StatusActor;
using Clock = base::SteadyClock;

// A visible area of fixed size that counts the repaint requests it gets.
class CountingStage : public zorbel::Stage {
 public:
  // The white background matters to inkWithin, which tells the black text apart by its darkness.
  CountingStage() : Stage(Color(1, 1, 1)) {}
  double getWidth() const override { return 400; }
  double getHeight() const override { return 200; }
  void invalidate(double, double, double, double) override { ++invalidationCount; }
  void captureMouse() override {}
  void releaseMouse() override {}
};

// The overlay's clock: each frame reads it twice, at the frame's start (the
// stage) and when the overlay is painted.
class FakeClock {
 public:
  base::SteadyClockReader reader() {
    // The lambda copies the shared pointer, not the list, so readings queued after the overlay was
    // built still reach it, and the list stays alive as long as the reader does.
    return [readings = readings] {
      // A read beyond the queued ones gives the clock's epoch instead of touching the front of an
      // empty vector.
      const Clock::time_point reading = readings->empty() ? Clock::time_point{} : readings->front();
      if (!readings->empty()) readings->erase(readings->begin());
      return reading;
    };
  }
  void frame(Clock::duration length) {
    readings->push_back(now);
    readings->push_back(now + length);
    // Frames start a second apart whatever their length. A rate taken from the distance between
    // starts would come out as 1 fps, not as the 62.50 expected for 16 ms.
    now += 1s;
  }

 private:
  std::shared_ptr<std::vector<Clock::time_point>> readings = std::make_shared<std::vector<Clock::time_point>>();
  Clock::time_point now = Clock::time_point{} + 1000s;
};

struct Scene {
  std::shared_ptr<CountingStage> stage = std::make_shared<CountingStage>();
  std::vector<std::shared_ptr<zorbel::Rectangle>> boxes;
  FakeClock clock;
  std::shared_ptr<StatusActor> overlay;
  zorbel::image::Surface surface{400, 200};

  explicit Scene(int boxCount = 2) {
    for (int i = 0; i < boxCount; ++i) {
      ActorParameters p(stage);
      // The boxes stand far to the right, out of the way of the overlay's text, and 30 apart at a
      // height of 20, so they do not overlap.
      p.x = 300;
      p.y = 20.0 + 30 * i;
      p.width = p.height = 20;
      boxes.push_back(std::make_shared<zorbel::Rectangle>(p, Color(0, 0, 1)));
    }
    ActorParameters p(stage);
    p.z = 100;
    overlay = std::make_shared<StatusActor>(p, clock.reader());
    stage->setStatusActor(overlay);
  }

  void frame(Clock::duration length) {
    clock.frame(length);
    stage->paint(surface);
  }
};

// A line not yet created yields a placeholder, so a comparison fails with readable text instead of
// dereferencing null.
std::string text(const std::shared_ptr<zorbel::SimpleText>& line) { return line ? line->getText() : "<none>"; }

// Dark pixels inside the rectangle.
int inkWithin(const zorbel::image::Surface& surface, double left, double top, double right, double bottom) {
  // The test looks at the lowest byte, blue. White background and blue boxes both have 255 there,
  // so neither counts, while black text does.
  int count = 0;
  for (unsigned y = static_cast<unsigned>(top); y < static_cast<unsigned>(bottom); ++y)
    for (unsigned x = static_cast<unsigned>(left); x < static_cast<unsigned>(right); ++x)
      if ((surface.pixel(x, y) & 0xFF) < 128) ++count;
  return count;
}

TEST(StatusActor, FirstPaintCreatesAndFillsTheLinesWhichAreDrawnFromTheNextPaint) {
  Scene scene;
  EXPECT_FALSE(scene.overlay->getActorsText());
  scene.frame(16ms);

  const auto& overlay = *scene.overlay;
  // The padding is part of the expected text, as the columns of the lines have to align. Here the
  // registered figure still includes the overlay itself.
  EXPECT_EQ(text(overlay.getActorsText()), "      2 actors drawn (   3 registered)");
  EXPECT_EQ(text(overlay.getRegionsText()), "      1 regions (  0 damaged)");
  EXPECT_EQ(text(overlay.getFrameCountText()), "      1 frames rendered");
  EXPECT_EQ(text(overlay.getAverageRateText()), "  62.50 average fps ( 16.00 ms)");
  EXPECT_EQ(text(overlay.getInstantRateText()), "  62.50 instant fps (16 ms)");
  EXPECT_EQ(scene.stage->getPaintedCount(), 3);
  EXPECT_EQ(inkWithin(scene.surface, overlay.getX(), overlay.getY(), overlay.getRight(), overlay.getBottom()), 0);

  scene.frame(16ms);
  // Two boxes, the overlay and its five lines make 8. The text below leaves out the overlay and
  // its lines and so reports 2.
  EXPECT_EQ(scene.stage->getPaintedCount(), 8);
  EXPECT_EQ(text(overlay.getActorsText()), "      2 actors drawn (   2 registered)");
  EXPECT_GT(inkWithin(scene.surface, overlay.getX(), overlay.getY(), overlay.getRight(), overlay.getBottom()), 0);
}

TEST(StatusActor, StacksItsLinesFromTheTopAtItsLeftEdgeOneAboveIt) {
  Scene scene;
  // Moved before the first paint, because that is when the lines are created and placed.
  scene.overlay->setX(30);
  scene.overlay->setY(40);
  scene.frame(16ms);
  const auto& overlay = *scene.overlay;
  const std::vector<std::shared_ptr<zorbel::SimpleText>> fromTheTop = {
      overlay.getActorsText(), overlay.getRegionsText(), overlay.getFrameCountText(), overlay.getAverageRateText(),
      overlay.getInstantRateText()};
  // Asserted, since the loop indexes the children by the same positions.
  ASSERT_EQ(overlay.getChildren().size(), 5u);
  double y = 40;
  for (std::size_t i = 0; i < fromTheTop.size(); ++i) {
    SCOPED_TRACE(i);
    const auto& line = fromTheTop[i];
    EXPECT_EQ(overlay.getChildren()[i].actor, line);
    EXPECT_EQ(line->getFontFamily(), "Bitstream Vera Sans Mono");
    EXPECT_EQ(line->getFontSize(), 9.0);
    EXPECT_EQ(line->getColour(), Color(0, 0, 0));
    EXPECT_FALSE(line->hasHalo());
    EXPECT_EQ(line->getX(), 30);
    // Each line starts where the one before it ended, so y is the running sum of the heights from
    // 40 on.
    EXPECT_EQ(line->getY(), y);
    EXPECT_GT(line->getMinHeight(), 0.0);
    EXPECT_DOUBLE_EQ(line->getWidth(), line->getMinWidth() + 2) << "the right margin counts in the line's width";
    EXPECT_EQ(zorbel::resolve(line->getZ()), 101);
    y += line->getHeight();
  }
  EXPECT_DOUBLE_EQ(overlay.getHeight(), y - 40);
}

TEST(StatusActor, RateLinesFollowTheFrameTimes) {
  Scene scene;
  scene.frame(10ms);
  scene.frame(20ms);
  scene.frame(31ms);
  // The instant rate uses the last frame alone: 1000 / 31 = 32.26. The average divides by the
  // shortened 20 ms, giving 50.00 where the exact mean of 20.33 ms would give 49.18.
  EXPECT_EQ(text(scene.overlay->getInstantRateText()), "  32.26 instant fps (31 ms)");
  // 61 ms over 3 frames is 20 whole milliseconds.
  EXPECT_EQ(text(scene.overlay->getAverageRateText()), "  50.00 average fps ( 20.00 ms)");
  EXPECT_EQ(scene.overlay->getFrameCount(), 3);
  EXPECT_EQ(scene.overlay->getTotalFrameTime(), 61ms);
}

TEST(StatusActor, OddFrameTimes) {
  struct Case {
    const char* name;
    Clock::duration frame;
    std::string instant;
    std::string average;
  };
  // Times are cut to whole milliseconds first, so 900 us becomes 0 and the rate infinite. For -5
  // ms the instant line declines to give a number, while the average still computes 1000 / -5 =
  // -200.
  const Case cases[] = {
      {"under a millisecond", 900us, "    inf instant fps (0 ms)", "    inf average fps (  0.00 ms)"},
      {"negative", -5ms, "unknown instant fps", "-200.00 average fps ( -5.00 ms)"},
      {"slow", 2500ms, "   0.40 instant fps (2500 ms)", "   0.40 average fps (2500.00 ms)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case keeps the average down to this one frame.
    Scene scene;
    scene.frame(c.frame);
    EXPECT_EQ(text(scene.overlay->getInstantRateText()), c.instant);
    EXPECT_EQ(text(scene.overlay->getAverageRateText()), c.average);
  }
}

TEST(StatusActor, CountsFramesRegionsAndDamage) {
  Scene scene(3);
  for (int i = 0; i < 11; ++i) scene.frame(16ms);
  EXPECT_EQ(text(scene.overlay->getFrameCountText()), "     11 frames rendered");

  scene.boxes[0]->setX(10);  // far away: the old and the new box are repainted
  // The clock is fed directly here because Scene::frame would paint without a list of regions.
  scene.clock.frame(16ms);
  // The three regions are identical and still count as three, while the boxes drawn are not
  // counted once per region.
  const std::vector<zorbel::Region> regions = {{200, 400, 0, 0}, {200, 400, 0, 0}, {200, 400, 0, 0}};
  scene.stage->paint(scene.surface, regions);
  EXPECT_EQ(text(scene.overlay->getFrameCountText()), "     12 frames rendered");
  EXPECT_EQ(text(scene.overlay->getRegionsText()), "      3 regions (  2 damaged)");
  EXPECT_EQ(text(scene.overlay->getActorsText()), "      3 actors drawn (   3 registered)");
}

// Digits grouped by dots with a decimal comma, as many locales write them.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of a single digit would turn 12 into "1.2", so two digits are enough to expose a number
  // written with the global locale.
  std::string do_grouping() const override { return "\1"; }
};

TEST(StatusActor, WritesNumbersTheSameInEveryProcessLocale) {
  // Set before the scene exists, because a stream takes the global locale at its construction. The
  // locale owns the new facet and deletes it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  Scene scene;
  for (int i = 0; i < 12; ++i) scene.frame(16ms);
  // Put back before the checks so that later tests run under the usual locale.
  std::locale::global(previous);
  EXPECT_EQ(text(scene.overlay->getAverageRateText()), "  62.50 average fps ( 16.00 ms)");
  EXPECT_EQ(text(scene.overlay->getFrameCountText()), "     12 frames rendered");
}

TEST(StatusActor, AttachesToTheTopLeftCornerAboveTheScene) {
  auto stage = std::make_shared<CountingStage>();
  auto overlay = StatusActor::attachTo(stage);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(stage->getStatusActor(), overlay);
  ASSERT_EQ(stage->getAnchors().size(), 1u);
  EXPECT_EQ(stage->getAnchors()[0].actor, overlay);
  EXPECT_EQ(zorbel::resolve(overlay->getZ()), StatusActor::overlayDepth);

  zorbel::image::Surface surface(400, 200);
  stage->paint(surface);
  // The first paint creates the lines and the second draws them, with the overlay grown to hold
  // them.
  stage->paint(surface);
  EXPECT_EQ(overlay->getX(), 0);
  EXPECT_EQ(overlay->getY(), 0);
  EXPECT_GT(overlay->getWidth(), 0);
  EXPECT_EQ(overlay->getWidth(), overlay->getMinWidth()) << "anchored at its minimum width, grown with its lines";
  EXPECT_GT(inkWithin(surface, 0, 0, overlay->getRight(), overlay->getBottom()), 0);

  LogCapture log;
  EXPECT_FALSE(StatusActor::attachTo(nullptr));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "null stage"));
}

TEST(StatusActor, TakesItsLinesOffTheStageWhenDestroyed) {
  Scene scene;
  scene.frame(16ms);
  scene.frame(16ms);
  EXPECT_EQ(scene.stage->getAttachedCount(), 8u);
  // A weak pointer, so that watching the line does not keep it alive.
  std::weak_ptr<zorbel::SimpleText> line = scene.overlay->getActorsText();
  scene.stage->setStatusActor(nullptr);
  // The stage and the scene each hold the overlay, and its destructor runs once both have let go.
  // That takes 6 of the 8 attached actors away, the overlay and its five lines.
  scene.overlay.reset();
  EXPECT_TRUE(line.expired());
  EXPECT_EQ(scene.stage->getAttachedCount(), 2u);
  scene.stage->paint(scene.surface);
  EXPECT_EQ(scene.stage->getPaintedCount(), 2);
}

TEST(StatusActor, PaintedWithoutAStageCountsNothing) {
  FakeClock clock;
  StatusActor orphan(ActorParameters(), clock.reader());
  zorbel::image::Surface surface(10, 10);
  // Painting still reports one actor, but without a stage to ask for figures no frame is counted
  // and no line is created.
  EXPECT_EQ(orphan.paint(surface), 1);
  EXPECT_EQ(orphan.getFrameCount(), 0);
  EXPECT_FALSE(orphan.getActorsText());
}

}  // namespace
