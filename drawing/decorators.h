#pragma once
// The library's decorators: a solid background, border lines and a position
// that stays put in the window while the stage scrolls.
//
//   tier->addDecorator(zorbel::BoxFilled(tierColour));
//   tier->addDecorator(zorbel::Bordered(0, 0, 0, 1, tierColour.darker(0.2)));  // bottom line only
//   legend->addDecorator(zorbel::StaticPositioned(stage, legend));
//
// The actor keeps a clone of what it is given; settings are fixed once built.

#include "actor.h"
#include "color.h"

#include <boost/signals2/connection.hpp>

#include <memory>

namespace zorbel {

// Fills the actor's rectangle in one colour before its content is painted,
// outside the content's transforms.
class BoxFilled : public Decorator {
 public:
  explicit BoxFilled(const Color& fillColour) : colour(fillColour) {}

  std::shared_ptr<Decorator> clone() const override;
  void paintBefore(SurfaceBase& surface, const DecoratedGeometry& view) override;

  const Color& getColour() const { return colour; }

 private:
  Color colour;
};

// Border lines of individual width on each side, drawn after the content. Each
// side is its own butt-capped stroke, snapped so that it covers whole device
// pixels; a side of width exactly 0 leaves no mark.
class Bordered : public Decorator {
 public:
  Bordered(double topWidth, double leftWidth, double rightWidth, double bottomWidth, const Color& lineColour)
      : top(topWidth), left(leftWidth), right(rightWidth), bottom(bottomWidth), colour(lineColour) {}

  std::shared_ptr<Decorator> clone() const override;
  void paintAfter(SurfaceBase& surface, const DecoratedGeometry& view) override;

  double getTop() const { return top; }
  double getLeft() const { return left; }
  double getRight() const { return right; }
  double getBottom() const { return bottom; }
  const Color& getColour() const { return colour; }

 private:
  double top;
  double left;
  double right;
  double bottom;
  Color colour;
};

// Keeps the actor at the same place in the window whatever the stage's scroll
// offset. Its content is painted with the stage's offset translation cancelled
// (the zoom still applies). x and y written to it are window positions: they
// are stored shifted by the offset in stage units (offset / scale) and read
// back unshifted, so a value written and read at the same offset and scale
// comes back unchanged at any scale. The shift is taken when the position is
// written: the stage re-anchors its children on every scroll, so an anchored
// actor stays put; an actor placed by hand must be placed again after a
// scroll. When the stage scrolls, the actor announces xChanged or yChanged so
// that listeners following its position (the stage's index) learn of it.
//
// Once the stage is gone the decorator shifts nothing (logged once).
class StaticPositioned : public Decorator {
 public:
  StaticPositioned(const std::shared_ptr<Stage>& owningStage, const ActorPtr& positionedActor);
  // Refers to the same stage and actor and makes its own connections.
  StaticPositioned(const StaticPositioned& other);
  StaticPositioned& operator=(const StaticPositioned&) = delete;
  ~StaticPositioned() override;

  std::shared_ptr<Decorator> clone() const override;
  void transform(SurfaceBase& surface, const DecoratedGeometry& view) override;
  double filterGetX(double v) override;
  double filterGetY(double v) override;
  double filterSetX(double v) override;
  double filterSetY(double v) override;

 private:
  struct Shift {
    double x = 0.0;
    double y = 0.0;
  };
  // offset / scale of the stage on each axis; zero when the stage is gone.
  Shift shift() const;
  void connect();
  void onOffsetXChanged(double oldOffsetX);
  void onOffsetYChanged(double oldOffsetY);

  std::weak_ptr<Stage> stage;
  std::weak_ptr<Actor> actor;
  boost::signals2::scoped_connection horizontalConnection;
  boost::signals2::scoped_connection verticalConnection;
  mutable bool reportedStageGone = false;
};

}  // namespace zorbel
