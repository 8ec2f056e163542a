/*
 * Holds the position, size and depth of one drawable on a stage, and passes changes and input on
 * to listeners as signals. The geometry is stored raw; decorators filter it on the way in through
 * the setters and on the way out through the getters, and painting and hit tests hand a decorator
 * the geometry as it stands after its own filters. Depth may be relative to another actor and is
 * worked out by walking the references when it is needed. Blocking signals silences the listeners
 * but does not stop the state from changing.
 */
#include "actor.h"

#include "stage.h"
#include "surface.h"

#include <glog/logging.h>

#include <algorithm>
#include <limits>

namespace zorbel {

namespace {

// Long enough for any real nesting of boxes, short enough that a loop of
// relative positions costs little before it is cut.
constexpr int kMaxDepthLinks = 256;

struct Depth {
  std::int32_t value = 0;
  bool cut = false;  // the chain looped back and was cut
};

std::int32_t saturated(std::int64_t v) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Walks the chain of references iteratively: a loop must not become a
// recursion without end.
Depth resolveDepth(const zpos_t& start) {
  // An actor placed 3 above one at absolute depth 10 adds 3, then 10, and gets 13. At most 257
  // offsets and one absolute value are added, far within 64 bits.
  std::int64_t total = 0;
  zpos_t current = start;
  for (int links = 0;; ++links) {
    if (current.mode == zpos_t::Absolute) return {saturated(total + current.value), false};
    if (current.mode != zpos_t::Relative) return {saturated(total), false};
    total += current.offset;
    const ActorPtr reference = current.reference.lock();
    // The reference should outlive its referrers; when it does not, the offset
    // is all that is left to go by.
    if (!reference) return {saturated(total), false};
    // Tested after the modes, so a chain that ends in an absolute depth after exactly 256 links is
    // still resolved in full. Length is the only test: a longer chain without a loop is cut too,
    // and keeps the offsets gathered so far.
    if (links == kMaxDepthLinks) return {saturated(total), true};
    current = reference->getZ();
  }
}

bool differs(double a, double b) { return !(a == b); }

// Restores the context on each way out of the scope, an exception included. Not copyable, since a
// copy would call cairo_restore a second time for one cairo_save.
class SavedState {
 public:
  explicit SavedState(cairo_t* savedContext) : context(savedContext) { cairo_save(savedContext); }
  ~SavedState() { cairo_restore(context); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  cairo_t* context;
};

// trunc(c + 0.5) - half, where trunc goes to a 32-bit integer; coordinates that
// cannot be converted stay where they are.
double snapCoordinate(double c, double half) {
  const double shifted = c + 0.5;
  // Converting a double whose whole part does not fit the integer is undefined, so the range is
  // tested after the shift; NaN fails the comparisons and comes back unchanged. With half 0.5,
  // 10.3 becomes 10.8, then 10, then 9.5.
  if (!(shifted > -2147483649.0 && shifted < 2147483648.0)) return c;
  return static_cast<double>(static_cast<std::int32_t>(shifted)) - half;
}

// Pixels exist in device space, so the point is rounded there and turned back; rounding user
// coordinates would miss the pixel grid under a scaled or shifted context.
Point snap(SurfaceBase& surface, double x, double y, double half) {
  cairo_t* context = surface.getContext();
  double dx = x;
  double dy = y;
  cairo_user_to_device(context, &dx, &dy);
  dx = snapCoordinate(dx, half);
  dy = snapCoordinate(dy, half);
  cairo_device_to_user(context, &dx, &dy);
  return {dx, dy};
}

}  // namespace

zpos_t zpos_t::relativeTo(const ActorPtr& reference, std::int32_t offset) {
  zpos_t z;
  z.mode = Relative;
  z.reference = reference;
  z.offset = offset;
  return z;
}

std::int32_t resolve(const zpos_t& z) {
  const Depth depth = resolveDepth(z);
  // Comparisons resolve both sides, so one loop met while sorting could flood the log; one cut in
  // 1000 is written.
  LOG_IF_EVERY_N(ERROR, depth.cut, 1000) << "A relative depth position loops back on itself; cut after "
                                         << kMaxDepthLinks << " links";
  return depth.value;
}

// Equal means the same resolved number: absolute 13 equals 3 above an actor at 10. The result
// moves when a reference moves, so an order built from earlier comparisons can go stale without
// either position being changed.
bool operator<(const zpos_t& a, const zpos_t& b) { return resolve(a) < resolve(b); }
bool operator==(const zpos_t& a, const zpos_t& b) { return resolve(a) == resolve(b); }
bool operator!=(const zpos_t& a, const zpos_t& b) { return !(a == b); }

void Decorator::paintBefore(SurfaceBase&, const DecoratedGeometry&) {}
void Decorator::paintAfter(SurfaceBase&, const DecoratedGeometry&) {}
void Decorator::transform(SurfaceBase&, const DecoratedGeometry&) {}
bool Decorator::contains(const DecoratedGeometry&, double, double) { return false; }

Actor::Actor(const std::shared_ptr<Stage>& owningStage) : Actor(ActorParameters(owningStage)) {}

Actor::Actor(const ActorParameters& parameters)
    : stage(parameters.stage),
      geometry{.x = parameters.x,
               .y = parameters.y,
               .z = parameters.z,
               .minWidth = parameters.minWidth,
               .minHeight = parameters.minHeight,
               .width = parameters.minWidth > parameters.width ? parameters.minWidth : parameters.width,
               .height = parameters.minHeight > parameters.height ? parameters.minHeight : parameters.height} {
  // Runs before any subclass part is built and before a shared pointer owns the actor, so the
  // stage can note the address here but cannot yet reach subclass methods or get a shared pointer
  // from it.
  if (const auto owner = stage.lock()) owner->registerActor(this);
}

Actor::~Actor() {
  if (const auto owner = stage.lock()) owner->unregisterActor(this);
}

// Null while the actor is being built or destroyed, or when no shared pointer owns it; listeners
// then get that null as their actor.
ActorPtr Actor::self() { return weak_from_this().lock(); }

double Actor::getX() const { return throughGetters(geometry.x, &Decorator::filterGetX); }

double Actor::getY() const { return throughGetters(geometry.y, &Decorator::filterGetY); }

zpos_t Actor::getZ() const { return throughGetters(geometry.z, &Decorator::filterGetZ); }

double Actor::getMinWidth() const { return throughGetters(geometry.minWidth, &Decorator::filterGetMinWidth); }

double Actor::getMinHeight() const { return throughGetters(geometry.minHeight, &Decorator::filterGetMinHeight); }

double Actor::getNaturalWidth() const {
  return throughGetters(geometry.naturalWidth, &Decorator::filterGetNaturalWidth);
}

double Actor::getNaturalHeight() const {
  return throughGetters(geometry.naturalHeight, &Decorator::filterGetNaturalHeight);
}

double Actor::getWidth() const { return throughGetters(geometry.width, &Decorator::filterGetWidth); }

double Actor::getHeight() const { return throughGetters(geometry.height, &Decorator::filterGetHeight); }

// Filtered, stored, then announced: a listener that calls getX() sees the new position, and gets
// the old stored value, without getter filters, as its argument.
void Actor::setX(double v) {
  v = throughSetters(v, &Decorator::filterSetX);
  const double old = geometry.x;
  geometry.x = v;
  if (differs(old, v)) announceXChanged(old);
}

void Actor::setY(double v) {
  v = throughSetters(v, &Decorator::filterSetY);
  const double old = geometry.y;
  geometry.y = v;
  if (differs(old, v)) announceYChanged(old);
}

void Actor::setWidth(double v) {
  v = throughSetters(v, &Decorator::filterSetWidth);
  const double old = geometry.width;
  geometry.width = v;
  if (differs(old, v) && !signalsBlocked) widthChanged(self(), old);
}

void Actor::setHeight(double v) {
  v = throughSetters(v, &Decorator::filterSetHeight);
  const double old = geometry.height;
  geometry.height = v;
  if (differs(old, v) && !signalsBlocked) heightChanged(self(), old);
}

void Actor::setZ(const zpos_t& position) {
  const zpos_t old = geometry.z;
  zpos_t v = throughSetters(position, &Decorator::filterSetZ);
  // Stored before it is resolved, so a chain that leads back to this actor meets the new position
  // and shows up as a loop. A looping position is logged but kept.
  geometry.z = v;
  const Depth before = resolveDepth(old);
  const Depth after = resolveDepth(geometry.z);
  if (after.cut) {
    LOG(ERROR) << "The depth of actor '" << name << "' is relative to itself through a loop of references; cut after "
               << kMaxDepthLinks << " links";
  }
  if (before.value != after.value && !signalsBlocked) zChanged(self(), old);
}

void Actor::setMinWidth(double v) {
  v = throughSetters(v, &Decorator::filterSetMinWidth);
  geometry.minWidth = v;
  // Raises the width but never lowers it: without filters, width 100 with minimum 120 becomes 120
  // and stays there when the minimum goes back to 50.
  if (getMinWidth() > getWidth()) setWidth(getMinWidth());
}

void Actor::setMinHeight(double v) {
  v = throughSetters(v, &Decorator::filterSetMinHeight);
  geometry.minHeight = v;
  if (getMinHeight() > getHeight()) setHeight(getMinHeight());
}

void Actor::announceXChanged(double oldX) {
  if (!signalsBlocked) xChanged(self(), oldX);
}

void Actor::announceYChanged(double oldY) {
  if (!signalsBlocked) yChanged(self(), oldY);
}

void Actor::addDecorator(const Decorator& decorator) { decorators.push_back(decorator.clone()); }

// View i has passed the filters of decorators 0 to i. Two decorators that each add 10 to a width
// of 100 see 110 and 120.
std::vector<DecoratedGeometry> Actor::buildViews() const {
  std::vector<DecoratedGeometry> views;
  views.reserve(decorators.size());
  DecoratedGeometry g = geometry;
  for (const auto& d : decorators) {
    g.x = d->filterGetX(g.x);
    g.y = d->filterGetY(g.y);
    g.z = d->filterGetZ(g.z);
    g.minWidth = d->filterGetMinWidth(g.minWidth);
    g.minHeight = d->filterGetMinHeight(g.minHeight);
    g.naturalWidth = d->filterGetNaturalWidth(g.naturalWidth);
    g.naturalHeight = d->filterGetNaturalHeight(g.naturalHeight);
    g.width = d->filterGetWidth(g.width);
    g.height = d->filterGetHeight(g.height);
    views.push_back(g);
  }
  return views;
}

int Actor::paint(SurfaceBase& surface) {
  if (!decorators.empty()) {
    const auto views = buildViews();
    for (std::size_t i = 0; i < decorators.size(); ++i) decorators[i]->paintBefore(surface, views[i]);
  }
  int drawn;
  {
    SavedState saved(surface.getContext());
    applyTransform(surface);
    drawn = paintContent(surface);
  }
  // The views are built again, so changes made to the geometry while drawing are seen. By now the
  // saved state is restored, and paintAfter works without the actor's transforms, as paintBefore
  // did.
  if (!decorators.empty()) {
    const auto views = buildViews();
    for (std::size_t i = 0; i < decorators.size(); ++i) decorators[i]->paintAfter(surface, views[i]);
  }
  return drawn;
}

void Actor::applyTransform(SurfaceBase& surface) {
  if (!decorators.empty()) {
    const auto views = buildViews();
    for (std::size_t i = 0; i < decorators.size(); ++i) decorators[i]->transform(surface, views[i]);
  }
  transform(surface);
}

void Actor::transform(SurfaceBase&) {}

bool Actor::hitTest(double px, double py) {
  if (contains(px, py)) return true;
  if (decorators.empty()) return false;
  const auto views = buildViews();
  for (std::size_t i = 0; i < decorators.size(); ++i) {
    if (decorators[i]->contains(views[i], px, py)) return true;
  }
  return false;
}

bool Actor::deliverPress(double px, double py) {
  if (!hitTest(px, py)) return false;
  if (!signalsBlocked) pressed(self(), px, py, 0);
  return true;
}

bool Actor::deliverTopPress(double px, double py) {
  if (!hitTest(px, py)) return false;
  if (!signalsBlocked) topPressed(self(), px, py, 0);
  return true;
}

bool Actor::deliverRelease(double px, double py) {
  if (!hitTest(px, py)) return false;
  if (!signalsBlocked) released(self(), px, py, 0);
  return true;
}

bool Actor::deliverMotion(double px, double py) {
  if (!hitTest(px, py)) return false;
  if (!signalsBlocked) moved(self(), px, py);
  return true;
}

// The state is recorded even while signals are blocked, so an entry missed then is not announced
// later. The flag changes after the signals, so it still holds the old state while listeners run.
void Actor::setHovered(bool h) {
  const bool was = hovered;
  if (!signalsBlocked) {
    if (h && !was) entered(self());
    if (!h && was) left(self());
  }
  hovered = h;
}

void Actor::requestRepaint(double rx, double ry, double rw, double rh) {
  if (!signalsBlocked) repaintRequested(self(), rx, ry, rw, rh);
}

boost::signals2::connection Actor::connectXChanged(const ValueChanged::slot_type& slot) {
  return xChanged.connect(slot);
}
boost::signals2::connection Actor::connectYChanged(const ValueChanged::slot_type& slot) {
  return yChanged.connect(slot);
}
boost::signals2::connection Actor::connectZChanged(const DepthChanged::slot_type& slot) {
  return zChanged.connect(slot);
}
boost::signals2::connection Actor::connectWidthChanged(const ValueChanged::slot_type& slot) {
  return widthChanged.connect(slot);
}
boost::signals2::connection Actor::connectHeightChanged(const ValueChanged::slot_type& slot) {
  return heightChanged.connect(slot);
}
boost::signals2::connection Actor::connectPressed(const Button::slot_type& slot) { return pressed.connect(slot); }
boost::signals2::connection Actor::connectTopPressed(const Button::slot_type& slot) { return topPressed.connect(slot); }
boost::signals2::connection Actor::connectReleased(const Button::slot_type& slot) { return released.connect(slot); }
boost::signals2::connection Actor::connectMoved(const Motion::slot_type& slot) { return moved.connect(slot); }
boost::signals2::connection Actor::connectEntered(const Hover::slot_type& slot) { return entered.connect(slot); }
boost::signals2::connection Actor::connectLeft(const Hover::slot_type& slot) { return left.connect(slot); }
boost::signals2::connection Actor::connectRepaintRequested(const RepaintRequest::slot_type& slot) {
  return repaintRequested.connect(slot);
}

Point Actor::snapToPixel(SurfaceBase& surface, double x, double y) { return snap(surface, x, y, 0.5); }

Point Actor::snapForLine(SurfaceBase& surface, double x, double y, double lineWidth) {
  // Width 1 gives 1.5, then 1, which is odd, so the line is centred on half a pixel and covers
  // whole ones; width 2 is even and is centred on a pixel edge. The width is taken as given, not
  // scaled by the context.
  const double rounded = lineWidth + 0.5;
  const bool convertible = rounded > -2147483649.0 && rounded < 2147483648.0;
  const bool odd = convertible && static_cast<std::int32_t>(rounded) % 2 != 0;
  return snap(surface, x, y, odd ? 0.5 : 0.0);
}

}  // namespace zorbel
