#include "tieractor.h"

#include "memorystage.h"
#include "schedulevisualizer.h"
#include "surface.h"
#include "visualizertestview.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace visualization {
namespace {

// The grey level (red channel) of a pixel, 0 to 255.
int greyAt(const zorbel::image::Surface& image, unsigned x, unsigned y) {
  return static_cast<int>((image.pixel(x, y) >> 16) & 0xFF);
}

int level(double lightness) { return static_cast<int>(std::lround(lightness * 255.0)); }

// The chart starts on Monday 2023-12-25, 6 per day: a days tier 20 tall is
// crowded (the label "30" does not fit 6), so Monday 2024-01-01 at 42 opens a
// week with a major separator and Tuesday at 48 gets a minor one.
TEST(TierActor, ShadesItsBorderAndSeparatorsFromItsBackground) {
  struct Case {
    const char* name;
    double background;
    double border;
    double halo;
    double minor;
  };
  const Case cases[] = {
      {"white", 1.0, 0.8, 0.97, 0.9},
      {"black", 0.0, 0.2, 0.03, 0.1},
      {"default grey", 0.935, 0.835, 0.965, 0.885},
  };
  VisualizerTestView view;
  ScheduleVisualizer visualizer(nullptr);
  visualizer.attachView(&view);
  for (const Case& c : cases) {
    schedule::TimescaleTierSpec tier;
    tier.unit = schedule::BaseUnit::Days;
    tier.backgroundColor = {c.background, c.background, c.background, 1.0};
    auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(0.5, 0.5, 0.5));
    auto actor = std::make_shared<TierActor>(stage, visualizer, tier);
    actor->setX(2);
    actor->setY(1);
    actor->setWidth(198);
    actor->setHeight(20);
    zorbel::image::Surface image(200, 22);
    stage->paint(image);

    // Above the labels' ink: row 4.
    EXPECT_NEAR(greyAt(image, 45, 4), level(c.background), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 41, 4), level(c.border), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 40, 4), level(c.halo), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 42, 4), level(c.halo), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 47, 4), level(c.minor), 1) << c.name;
    // Borders over the top, left and bottom edges; none at the right.
    EXPECT_NEAR(greyAt(image, 45, 0), level(c.border), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 45, 20), level(c.border), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 2, 4), level(c.border), 1) << c.name;
    EXPECT_NEAR(greyAt(image, 199, 4), level(c.background), 1) << c.name;
  }
}

TEST(TierActor, DrawsTheCellsOfItsOwnRange) {
  VisualizerTestView view;
  ScheduleVisualizer visualizer(nullptr);
  visualizer.attachView(&view);
  schedule::TimescaleTierSpec tier;
  tier.unit = schedule::BaseUnit::Days;
  auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
  auto actor = std::make_shared<TierActor>(stage, visualizer, tier);
  actor->setX(120);
  actor->setWidth(60);
  actor->setHeight(20);
  zorbel::image::Surface image(1, 1);
  const TierPlan planned = actor->plan(image);
  ASSERT_FALSE(planned.separators.empty());
  // The first separator stands at the range's left edge; none beyond its right.
  EXPECT_EQ(planned.separators.front().x, 119.5);
  for (const TierSeparator& separator : planned.separators) EXPECT_LT(separator.x, 180.0);
  EXPECT_TRUE(actor->contains(120, 0));
  EXPECT_TRUE(actor->contains(180, 20));
  EXPECT_FALSE(actor->contains(181, 10));
}

}  // namespace
}  // namespace visualization
