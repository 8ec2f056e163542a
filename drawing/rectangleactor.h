#pragma once
// A filled box with a dark outline: the simplest ready-made actor.
//
//   zorbel::ActorParameters at(stage);
//   at.x = 40;
//   at.width = 120;
//   at.height = 24;
//   auto bar = std::make_shared<zorbel::Rectangle>(at, zorbel::Color(0.2, 0.6, 0.2));
//
// The outline is black and 2 units wide, centred on the box inset by 1, so its
// outer edge lies on the actor's box and nothing is drawn outside it.

#include "actor.h"
#include "color.h"

namespace zorbel {

// Markers for actors that paint an area and an outline; no data, no
// operations.
class Fillable {};
class Strokable {};

class Rectangle : public Actor, public Fillable, public Strokable {
 public:
  Rectangle(const ActorParameters& parameters, const Color& colour);

  const Color& getFillColour() const { return fillColour; }

  int paintContent(SurfaceBase& surface) override;
  // The actor's decorated box, edges included; false for a NaN coordinate.
  bool contains(double x, double y) override;

 private:
  Color fillColour;
};

}  // namespace zorbel
