#pragma once
// One tier of the timescale as an actor of the drawing library: a band filled
// in the tier's background colour, bordered above, below and at its left in a
// shade of it, with the separators and labels of its plan (tierplan.h) drawn
// between. The timescale window stacks up to three of them in a box; the
// printout builds the same actors on a stage of its own.
//
//   auto tier = std::make_shared<TierActor>(stage, visualizer, layout.getTimescaleTiers().tiers[0]);
//   tier->updateMinHeight(scratch);      // "Mg" at the tier's font, plus 3
//   tier->setX(offset / scale);
//   tier->setWidth(clientWidth / scale);
//
// Nothing is kept but the visualizer, the tier and the font face: a change of
// the axis's scale or origin shows at the next paint. The actor holds neither
// by ownership; both must outlive it.

#include "actor.h"
#include "layout/timescaletiers.h"
#include "tierplan.h"

#include <cairo.h>

#include <memory>

namespace visualization {

class ScheduleVisualizer;

class TierActor : public zorbel::Actor {
 public:
  TierActor(const std::shared_ptr<zorbel::Stage>& owningStage, const ScheduleVisualizer& visualizer,
            const schedule::TimescaleTierSpec& tier);

  // The separators, then the labels of the plan for the actor's own x range.
  int paintContent(zorbel::SurfaceBase& surface) override;
  // The actor's rectangle, edges included.
  bool contains(double x, double y) override;

  // The face of the tier's font again, after the tier's font changed.
  void updateFontFace();
  // Refreshes the face and makes the minimum height the ink height of "Mg" at
  // points × 96 / 72 (unrounded, unlike the labels' size) plus 3.
  void updateMinHeight(zorbel::SurfaceBase& surface);

  // The plan the next paint on `surface` draws.
  TierPlan plan(zorbel::SurfaceBase& surface) const;

  const schedule::TimescaleTierSpec& getTier() const { return *tier_; }

 private:
  const ScheduleVisualizer* visualizer_;
  const schedule::TimescaleTierSpec* tier_;
  cairo_font_face_t* fontFace_ = nullptr;
};

}  // namespace visualization
