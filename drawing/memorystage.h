#pragma once
// A stage without a window: its visible size is whatever its owner sets, and
// it is painted only when the owner asks. Printouts draw a scene onto an area
// of a page with it:
//
//   auto stage = std::make_shared<zorbel::MemoryStage>(zorbel::Color(1, 1, 1));
//   stage->addChild(tiers, fill);                  // Fill on both axes
//   stage->setSize(1200, 300);                     // lays tiers out at 1200 x 300
//   stage->setScale(0.5, 0.5);
//   zorbel::SubSurface area(cairo_get_target(page), 40, 80, 600, 150, 96, 96);
//   stage->paint(area);
//
// Repaint requests, mouse capture and tween timing need a window: the memory
// stage accepts those calls and ignores them. A tween added to it never runs
// unless the owner calls advanceTweens.

#include "stage.h"

#include <cstdint>

namespace zorbel {

class MemoryStage : public Stage {
 public:
  // A stage of size 0 x 0 until setSize.
  explicit MemoryStage(const Color& backgroundColour);

  // Stores the visible size in device pixels and lays the anchored children
  // out against it. Nothing is invalidated.
  void setSize(std::int32_t width, std::int32_t height);

  double getWidth() const override { return static_cast<double>(width); }
  double getHeight() const override { return static_cast<double>(height); }
  void invalidate(double, double, double, double) override {}
  void captureMouse() override {}
  void releaseMouse() override {}
  void tweensPending() override {}
  void tweensFinished() override {}

 private:
  std::int32_t width = 0;
  std::int32_t height = 0;
};

}  // namespace zorbel
