/*
 * Paints backgrounds and borders around an actor's content and holds an actor still while its
 * stage scrolls. The painting decorators wrap their cairo calls in save and restore, so colour and
 * line width do not leak into later drawing. The static position converts between window and
 * stored coordinates on every read and write, moves the painting by the same shift and listens to
 * the stage's offset signals. It refers to stage and actor weakly, so it keeps neither alive.
 */
#include "decorators.h"

#include "stage.h"
#include "surface.h"

#include <glog/logging.h>

#include <cmath>

namespace zorbel {

std::shared_ptr<Decorator> BoxFilled::clone() const { return std::make_shared<BoxFilled>(*this); }

void BoxFilled::paintBefore(SurfaceBase& surface, const DecoratedGeometry& view) {
  cairo_t* context = surface.getContext();
  cairo_save(context);
  cairo_rectangle(context, view.x, view.y, view.width, view.height);
  colour.setAsSource(surface);
  cairo_fill(context);
  cairo_restore(context);
}

std::shared_ptr<Decorator> Bordered::clone() const { return std::make_shared<Bordered>(*this); }

void Bordered::paintAfter(SurfaceBase& surface, const DecoratedGeometry& view) {
  cairo_t* context = surface.getContext();
  cairo_save(context);
  colour.setAsSource(surface);
  enum class Side { Top, Left, Right, Bottom };
  const struct {
    Side side;
    double width;
  } sides[] = {{Side::Top, top}, {Side::Left, left}, {Side::Right, right}, {Side::Bottom, bottom}};
  for (const auto& [side, lineWidth] : sides) {
    if (lineWidth == 0.0) continue;
    // Both corners are snapped again for each side, because snapping takes that side's own line
    // width.
    const Point p1 = Actor::snapForLine(surface, view.x, view.y, lineWidth);
    const Point p2 = Actor::snapForLine(surface, view.x + view.width, view.y + view.height, lineWidth);
    switch (side) {
      case Side::Top:
        cairo_move_to(context, p1.x, p1.y);
        cairo_line_to(context, p2.x, p1.y);
        break;
      case Side::Left:
        cairo_move_to(context, p1.x, p1.y);
        cairo_line_to(context, p1.x, p2.y);
        break;
      case Side::Right:
        cairo_move_to(context, p2.x, p1.y);
        cairo_line_to(context, p2.x, p2.y);
        break;
      case Side::Bottom:
        cairo_move_to(context, p1.x, p2.y);
        cairo_line_to(context, p2.x, p2.y);
        break;
    }
    cairo_set_line_width(context, lineWidth);
    cairo_stroke(context);
  }
  cairo_restore(context);
}

StaticPositioned::StaticPositioned(const std::shared_ptr<Stage>& owningStage, const ActorPtr& positionedActor)
    : stage(owningStage), actor(positionedActor) {
  connect();
}

// The connections are not copied: the other decorator's callbacks hold its own this pointer, so
// the copy connects afresh and its callbacks end with it.
StaticPositioned::StaticPositioned(const StaticPositioned& other)
    : Decorator(other), stage(other.stage), actor(other.actor) {
  connect();
}

StaticPositioned::~StaticPositioned() = default;

std::shared_ptr<Decorator> StaticPositioned::clone() const { return std::make_shared<StaticPositioned>(*this); }

void StaticPositioned::connect() {
  const auto owner = stage.lock();
  if (!owner) {
    LOG(ERROR) << "A static position needs a live stage";
    reportedStageGone = true;
    return;
  }
  horizontalConnection = owner->connectOffsetXChanged([this](double old) { onOffsetXChanged(old); });
  verticalConnection = owner->connectOffsetYChanged([this](double old) { onOffsetYChanged(old); });
}

StaticPositioned::Shift StaticPositioned::shift() const {
  const auto owner = stage.lock();
  if (!owner) {
    // connect sets the same flag, so a decorator built without a live stage does not log a second
    // time here.
    LOG_IF(ERROR, !reportedStageGone) << "The stage of a statically positioned actor is gone; it scrolls no more";
    reportedStageGone = true;
    return {};
  }
  // A zero zoom has no inverse; the view is then a point and no shift matters.
  auto perScale = [](double offset, double scale) {
    // An offset of 30 at scale 2 gives 15 stage units; 30 / 0 is infinite and 0 / 0 is NaN, and
    // both become 0.
    const double s = offset / scale;
    return std::isfinite(s) ? s : 0.0;
  };
  return {perScale(owner->getOffsetX(), owner->getScaleX()), perScale(owner->getOffsetY(), owner->getScaleY())};
}

void StaticPositioned::transform(SurfaceBase& surface, const DecoratedGeometry&) {
  const Shift s = shift();
  cairo_translate(surface.getContext(), s.x, s.y);
}

// With offset 30 and scale 2 the shift is 15: writing 100 stores 115, and reading gives 115 - 15 =
// 100. If the offset then moves to 50, the same stored 115 reads as 90 until the position is
// written again.
double StaticPositioned::filterGetX(double v) { return v - shift().x; }
double StaticPositioned::filterGetY(double v) { return v - shift().y; }
double StaticPositioned::filterSetX(double v) { return v + shift().x; }
double StaticPositioned::filterSetY(double v) { return v + shift().y; }

void StaticPositioned::onOffsetXChanged(double oldOffsetX) {
  const auto owner = stage.lock();
  const auto target = actor.lock();
  if (!owner || !target) return;
  target->announceXChanged(target->getX() - (owner->getOffsetX() - oldOffsetX));
}

void StaticPositioned::onOffsetYChanged(double oldOffsetY) {
  const auto owner = stage.lock();
  const auto target = actor.lock();
  if (!owner || !target) return;
  target->announceYChanged(target->getY() - (owner->getOffsetY() - oldOffsetY));
}

}  // namespace zorbel
