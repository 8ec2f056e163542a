/*
 * Keeps a scene of actors, paints them in depth order and hands pointer input to those under the
 * pointer. An actor enters as a raw pointer in a queue; the next paint or unregistering moves it
 * into the attached map and the spatial index, and from then on its change signals refile its box
 * and request repaints. Damage painting and hit testing both query that index, sort the result by
 * depth and lock it into shared pointers, so code called in the loops may drop actors. Anchored
 * children are fitted to the visible area, and tweens advance on ticks from outside.
 */
#include "stage.h"

#include "actor.h"
#include "actorindex.h"
#include "framestats.h"
#include "surface.h"

#include <glog/logging.h>
#include <boost/signals2/shared_connection_block.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace zorbel {

namespace {

using Area = ActorIndex::Area;

Area boxOf(const Actor& actor) { return {actor.getX(), actor.getY(), actor.getRight(), actor.getBottom()}; }

bool finite(const Area& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom);
}

// Each starts before the other ends, on both axes.
bool overlapStrictly(const Area& a, const Area& b) {
  // Boxes that merely share an edge do not count: 0 to 10 and 10 to 20 fail at 10 < 10.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Actors in painting order; the depth of each is resolved once.
void sortByDepth(std::vector<Actor*>& actors) {
  // Equal depths fall back to the address, compared through std::less because the built-in <
  // promises no order for unrelated pointers. Painting and hit testing share this order, so the
  // last candidate of a press is the one painted on top.
  std::vector<std::pair<std::int32_t, Actor*>> keyed;
  keyed.reserve(actors.size());
  for (Actor* actor : actors) keyed.emplace_back(resolve(actor->getZ()), actor);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first < b.first;
    return std::less<const Actor*>()(a.second, b.second);
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) actors[i] = keyed[i].second;
}

// Shared pointers to the actors that are still owned; an actor half way
// through its destruction is skipped.
std::vector<ActorPtr> lockAll(const std::vector<Actor*>& actors) {
  std::vector<ActorPtr> held;
  held.reserve(actors.size());
  for (Actor* actor : actors) {
    // An actor that no shared pointer owns yields null here too, and so is neither painted nor
    // hit.
    if (ActorPtr owned = actor->weak_from_this().lock()) held.push_back(std::move(owned));
  }
  return held;
}

// The bounding box, in the context's present user space, of a rectangle given
// in device space.
Area deviceToUser(cairo_t* context, const Area& device) {
  // All four corners are converted because a rotation moves each differently and a negative scale
  // swaps sides: at scale -1, device 0 to 10 becomes user 0 to -10, and the minimum and maximum
  // put the edges back in order as -10 and 0.
  double xs[4] = {device.left, device.right, device.left, device.right};
  double ys[4] = {device.top, device.top, device.bottom, device.bottom};
  for (int i = 0; i < 4; ++i) cairo_device_to_user(context, &xs[i], &ys[i]);
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}

Area userToDevice(cairo_t* context, const Region& region) {
  double xs[4] = {region.left, region.right, region.left, region.right};
  double ys[4] = {region.top, region.top, region.bottom, region.bottom};
  for (int i = 0; i < 4; ++i) cairo_user_to_device(context, &xs[i], &ys[i]);
  return {*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
          *std::max_element(ys, ys + 4)};
}

bool finite(const Region& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

}  // namespace

// Gives the same order as sortByDepth but resolves both depths at each comparison, so a container
// sorted by it stays in order only while the depths do not change.
bool ZOrderLess::operator()(const Actor* a, const Actor* b) const {
  const std::int32_t za = resolve(a->getZ());
  const std::int32_t zb = resolve(b->getZ());
  if (za != zb) return za < zb;
  return std::less<const Actor*>()(a, b);
}

Stage::Stage(const Color& backgroundColour) : index(std::make_unique<ActorIndex>()), background(backgroundColour) {}

Stage::~Stage() = default;

void Stage::tweensPending() {}

void Stage::tweensFinished() {}

// ---------------------------------------------------------------------------
// Registration and the index

void Stage::registerActor(Actor* actor) {
  // Only the pointer is stored: the call comes from the actor's constructor, so its box is left to
  // be read in attachQueued.
  if (actor) queued.push_back(actor);
}

void Stage::attachQueued() {
  if (queued.empty()) return;
  std::vector<Actor*> arriving;
  // With the queue emptied first, an actor registered while these are being connected waits for
  // the next call instead of growing the vector under the loop.
  arriving.swap(queued);
  attached.reserve(attached.size() + arriving.size());
  std::vector<std::pair<Actor*, Area>> boxes;
  boxes.reserve(arriving.size());
  for (Actor* actor : arriving) {
    auto [entry, fresh] = attached.try_emplace(actor);
    // An actor queued twice, or attached already, keeps its first connections and its filed box.
    if (!fresh) continue;
    connectTo(actor, entry->second);
    boxes.emplace_back(actor, boxOf(*actor));
  }
  index->placeAll(boxes);
}

void Stage::connectTo(Actor* actor, Attachment& attachment) {
  // One slot serves four signals: it ignores the value and lets onBoxChanged read the whole box
  // again. The raw pointers stay usable because the attachment's scoped connections end when the
  // actor leaves or the stage goes.
  auto onValue = [this, actor](const ActorPtr&, double) { onBoxChanged(actor); };
  attachment.xChanged = actor->connectXChanged(onValue);
  attachment.yChanged = actor->connectYChanged(onValue);
  attachment.zChanged =
      actor->connectZChanged([this, actor](const ActorPtr&, const zpos_t&) { onDepthChanged(actor); });
  attachment.widthChanged = actor->connectWidthChanged(onValue);
  attachment.heightChanged = actor->connectHeightChanged(onValue);
  attachment.repaintRequested = actor->connectRepaintRequested(
      [this](const ActorPtr&, double x, double y, double w, double h) { invalidate(x, y, w, h); });
}

void Stage::unregisterActor(Actor* actor) {
  // The actor may still be queued, and its pointer would dangle there after its destruction.
  // Taking the queue in first lets the lookup below cover both cases.
  attachQueued();
  const auto entry = attached.find(actor);
  if (entry == attached.end()) return;
  attached.erase(entry);  // ends the six connections
  // Must be read before the index forgets the actor.
  const std::optional<Area> filed = index->boxOf(actor);
  index->erase(actor);
  std::erase(hovered, actor);
  const Area now = boxOf(*actor);
  invalidateBox(now.left, now.top, now.right, now.bottom);
  // Moved silently since it was filed (signals blocked): its old place may
  // still show it.
  if (filed && !(*filed == now)) invalidateBox(filed->left, filed->top, filed->right, filed->bottom);
}

void Stage::onBoxChanged(Actor* actor) {
  const Area now = boxOf(*actor);
  const std::optional<Area> filed = index->boxOf(actor);
  // The signal came without a difference from the filed box: the index is up to date, but the
  // actor is still repainted.
  if (filed && *filed == now) {
    invalidateBox(now.left, now.top, now.right, now.bottom);
    return;
  }
  index->place(actor, now);
  if (!filed) {
    invalidateBox(now.left, now.top, now.right, now.bottom);
  } else if (overlapStrictly(*filed, now)) {
    // A short move is asked for as one rectangle: from 0 to 100 to 10 to 110 gives 0 to 110. A
    // jump to 200 to 300 takes the branch below and gives two, so the gap between is not
    // repainted.
    invalidateBox(std::min(filed->left, now.left), std::min(filed->top, now.top), std::max(filed->right, now.right),
                  std::max(filed->bottom, now.bottom));
  } else {
    invalidateBox(filed->left, filed->top, filed->right, filed->bottom);
    invalidateBox(now.left, now.top, now.right, now.bottom);
  }
}

void Stage::onDepthChanged(Actor* actor) {
  // The index files boxes, not depths, and sorting reads the depths afresh, so repainting the
  // unchanged box is enough.
  const Area now = boxOf(*actor);
  invalidateBox(now.left, now.top, now.right, now.bottom);
}

// A box that is not finite cannot be shown anywhere and is not passed on; one
// with its corners swapped is passed on with a positive size.
void Stage::invalidateBox(double left, double top, double right, double bottom) {
  const Area box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
  if (!finite(box)) return;
  invalidate(box.left, box.top, box.right - box.left, box.bottom - box.top);
}

std::vector<ActorPtr> Stage::actorsAt(double x, double y) const { return candidatesAt(x, y); }

std::vector<ActorPtr> Stage::candidatesAt(double x, double y) const {
  std::vector<Actor*> found;
  // The point is searched as a box without size; the order of the result does not matter, as it is
  // sorted next.
  index->search({x, y, x, y}, found);
  sortByDepth(found);
  return lockAll(found);
}

// ---------------------------------------------------------------------------
// Painting

void Stage::paint(SurfaceBase& surface) { paintScene(surface, nullptr, 1); }

void Stage::paint(SurfaceBase& surface, const std::vector<Region>& regions) {
  paintScene(surface, &regions, regions.size());
}

void Stage::paintScene(SurfaceBase& surface, const std::vector<Region>* damage, std::size_t regions) {
  cairo_t* context = surface.getContext();
  cairo_save(context);
  // Comes before the queue is taken in, so an actor built during this call would still belong to
  // this frame.
  if (statusActor) statusActor->frameStarted();
  attachQueued();
  regionCount = static_cast<std::int32_t>(regions);
  paintedCount = 0;

  // The damage in device space, taken before the view transform so that the
  // search below follows painting's own convention whatever transformation
  // the surface starts with.
  std::vector<Area> damaged;
  // A null list means a full paint without a clip. An empty list leaves the path empty, and
  // clipping to an empty path shuts out all drawing.
  if (damage) {
    for (const Region& r : *damage) {
      if (!finite(r)) continue;
      cairo_rectangle(context, r.left, r.top, r.right - r.left, r.bottom - r.top);
      const Area d = userToDevice(context, r);
      // Only the search box is widened, not the clip: damage from 100 to 120 looks for actors from
      // 96 to 124, which catches a border drawn outside its actor's box.
      damaged.push_back(
          {d.left - paintOverflow, d.top - paintOverflow, d.right + paintOverflow, d.bottom + paintOverflow});
    }
    cairo_clip(context);
  }

  applyViewTransform(context);
  std::vector<Actor*> painted;
  if (damage) {
    painted = actorsNear(context, damaged);
  } else {
    painted.reserve(attached.size());
    for (const auto& entry : attached) painted.push_back(entry.first);
  }
  sortByDepth(painted);

  background.setAsSource(surface);
  cairo_paint(context);
  // The whole list is locked before the first actor paints, so an actor that drops another's last
  // owner leaves no dangling entry; the dropped one is still painted this time. The save and
  // restore around each keep its transform and clip from reaching the next.
  for (const ActorPtr& actor : lockAll(painted)) {
    cairo_save(context);
    paintedCount += actor->paint(surface);
    cairo_restore(context);
  }

  // Reset after the actors have painted, so requests they made meanwhile are not counted either.
  invalidationCount = 0;
  cairo_restore(context);
  // Cairo may hold drawing back; the flush completes it before other code reaches the surface
  // directly.
  cairo_surface_flush(surface.getSurface());
}

// A stage point p lands on device p × scale − offset, relative to wherever the
// context already starts: the offset counts in device pixels here. It is
// converted as a distance, so a context that comes translated (a window's
// place inside its frame on GTK) keeps that translation exactly once.
void Stage::applyViewTransform(cairo_t* context) const {
  cairo_scale(context, scaleX, scaleY);
  // With scale 2 and offset 50 on an unscaled context, 50 device pixels become 25 units, and point
  // 100 lands on (100 - 25) × 2 = 150, which is 100 × 2 - 50.
  double ox = offsetX;
  double oy = offsetY;
  cairo_device_to_user_distance(context, &ox, &oy);
  cairo_translate(context, -ox, -oy);
}

std::vector<Actor*> Stage::actorsNear(cairo_t* context, const std::vector<Area>& damaged) const {
  std::vector<Actor*> found;
  for (const Area& d : damaged) index->search(deviceToUser(context, d), found);
  // An actor that cancels the view's offset translation (StaticPositioned)
  // keeps its box in window units: look there as well while the view scrolls.
  if (offsetX != 0.0 || offsetY != 0.0) {
    cairo_save(context);
    // Takes the view's translation back: on a context that started unscaled, offset 50 at scale 2
    // had moved it by -25 units, and this adds 25.
    cairo_translate(context, offsetX / scaleX, offsetY / scaleY);
    for (const Area& d : damaged) index->search(deviceToUser(context, d), found);
    cairo_restore(context);
  }
  index->appendUnsearchable(found);
  // Several regions, or both searches, can find the same actor, and a duplicate would be painted
  // twice. Sorting by address only brings duplicates together; the caller sorts by depth.
  std::sort(found.begin(), found.end(), std::less<const Actor*>());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// ---------------------------------------------------------------------------
// Pointer input

void Stage::dispatchPress(double dx, double dy) {
  // Keeps the stage alive if a slot drops its last other owner. The stage must itself be owned by
  // a shared pointer, or shared_from_this throws.
  const StagePtr self = shared_from_this();
  // Device 300 at scale 2 and offset 10 is stage 160.
  const double x = dx / scaleX + offsetX;
  const double y = dy / scaleY + offsetY;
  // The receivers are chosen once, before the slots run, so an actor moved or released by an
  // earlier slot still gets this press.
  const std::vector<ActorPtr> candidates = candidatesAt(x, y);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i + 1 == candidates.size()) candidates[i]->deliverTopPress(x, y);
    candidates[i]->deliverPress(x, y);
  }
  if (candidates.empty()) pressedOnEmpty(self, x, y, 0);
  pressed(self, x, y, 0);
}

void Stage::dispatchRelease(double dx, double dy) {
  const StagePtr self = shared_from_this();
  const double x = dx / scaleX + offsetX;
  const double y = dy / scaleY + offsetY;
  // Looked up afresh at the release point: an actor that was pressed but no longer lies there gets
  // no release from here.
  for (const ActorPtr& candidate : candidatesAt(x, y)) candidate->deliverRelease(x, y);
  released(self, x, y, 0);
}

void Stage::dispatchMotion(double dx, double dy) {
  const StagePtr self = shared_from_this();
  const double x = dx / scaleX + offsetX;
  const double y = dy / scaleY + offsetY;
  std::vector<ActorPtr> under;
  std::vector<Actor*> now;
  // Tested in device pixels, the unit of getWidth and getHeight. Outside the visible area nothing
  // is collected, so the actors hovered so far are all left below.
  if (dx >= 0 && dx < getWidth() && dy >= 0 && dy < getHeight()) {
    under = candidatesAt(x, y);
    for (const ActorPtr& candidate : under) {
      if (!candidate->deliverMotion(x, y)) continue;
      candidate->setHovered(true);
      now.push_back(candidate.get());
      // What remains in the old list after the loop was under the pointer last time and is not
      // now.
      std::erase(hovered, candidate.get());
    }
  }
  // A slot may have destroyed an actor meanwhile; the destroyed ones have
  // already left the hovered list.
  for (const ActorPtr& leaving : lockAll(hovered)) leaving->setHovered(false);
  // Replaced while `under` still holds these actors. One that dies when `under` goes out of scope
  // is thus already in the list from which unregisterActor removes it.
  hovered = std::move(now);
  moved(self, x, y);
}

void Stage::emitCaptureLost() { captureLost(shared_from_this()); }

// ---------------------------------------------------------------------------
// Anchoring

Anchor Stage::makeAnchor(const ActorPtr& actor, const Placement& placement) {
  Anchor anchor;
  anchor.actor = actor;
  anchor.placement = placement;
  // The slots capture a raw pointer, used only to find the entry again. A shared pointer there
  // would let the actor's own signal keep the actor alive.
  const Actor* raw = actor.get();
  anchor.widthConnection =
      actor->connectWidthChanged([this, raw](const ActorPtr&, double) { reanchorHorizontally(raw); });
  anchor.heightConnection =
      actor->connectHeightChanged([this, raw](const ActorPtr&, double) { reanchorVertically(raw); });
  return anchor;
}

void Stage::addChild(const ActorPtr& actor, const Placement& placement) {
  if (!actor) {
    LOG(ERROR) << "Cannot anchor a null actor to the stage";
    return;
  }
  anchors.push_back(makeAnchor(actor, placement));
  anchorBoth(anchors.back());
}

bool Stage::insertChildBefore(const ActorPtr& actor, const ActorPtr& before, const Placement& placement) {
  if (!actor) {
    LOG(ERROR) << "Cannot anchor a null actor to the stage";
    return false;
  }
  const auto at = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.actor == before; });
  // Anchored actors are not null, so a null `before` ends here like an unknown one, with nothing
  // changed.
  if (at == anchors.end()) return false;
  anchorBoth(*anchors.insert(at, makeAnchor(actor, placement)));
  return true;
}

void Stage::removeChild(const ActorPtr& actor) {
  const auto at = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.actor == actor; });
  if (at != anchors.end()) anchors.erase(at);  // ends its two connections
}

void Stage::clearChildren() {
  // The member is empty before the actors are released, so code run by their destruction sees no
  // half-cleared list.
  std::vector<Anchor> gone;
  gone.swap(anchors);
}

void Stage::layoutAnchoredActors() {
  // By position: anchoring runs other code, which may change the anchors.
  for (std::size_t i = 0; i < anchors.size(); ++i) anchorBoth(anchors[i]);
}

void Stage::reanchorHorizontally(const Actor* actor) {
  const auto at = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.actor.get() == actor; });
  if (at != anchors.end()) anchorHorizontally(*at);
}

void Stage::reanchorVertically(const Actor* actor) {
  const auto at = std::find_if(anchors.begin(), anchors.end(), [&](const Anchor& a) { return a.actor.get() == actor; });
  if (at != anchors.end()) anchorVertically(*at);
}

void Stage::anchorBoth(const Anchor& anchor) {
  // Copied before the horizontal pass, whose setters may change the anchors and invalidate the
  // reference. Width goes first, so a minimum height that depends on it is asked for afterwards.
  const Axis vertical{anchor.actor, anchor.placement, anchor.heightConnection};
  anchorHorizontally(anchor);
  anchorAlong(vertical, false);
}

void Stage::anchorHorizontally(const Anchor& anchor) {
  anchorAlong({anchor.actor, anchor.placement, anchor.widthConnection}, true);
}

void Stage::anchorVertically(const Anchor& anchor) {
  anchorAlong({anchor.actor, anchor.placement, anchor.heightConnection}, false);
}

// Works on a copy of the anchor: the setters run other code, which may change
// the anchors and move or drop the entry.
void Stage::anchorAlong(const Axis& axis, bool horizontal) {
  Actor& actor = *axis.actor;
  const Placement& p = axis.placement;
  // Holds back this axis's re-anchoring slot, which setSize below would otherwise call from within
  // itself. The connection is a plain copy, so the anchor's own stays connected when it goes.
  const boost::signals2::shared_connection_block quiet(axis.connection);
  // The visible size in stage units: 800 pixels at scale 2 give 400.
  const double extent = horizontal ? getWidth() / scaleX : getHeight() / scaleY;
  const std::int32_t align = horizontal ? p.horizontalAlign : p.verticalAlign;
  const double lead = horizontal ? p.marginLeft : p.marginTop;
  const double trail = horizontal ? p.marginRight : p.marginBottom;
  auto setSize = [&](double v) { horizontal ? actor.setWidth(v) : actor.setHeight(v); };
  auto setPosition = [&](double v) { horizontal ? actor.setX(v) : actor.setY(v); };
  auto size = [&] { return horizontal ? actor.getWidth() : actor.getHeight(); };
  auto minimum = [&] { return horizontal ? actor.getMinWidth() : actor.getMinHeight(); };
  switch (align) {
    case Placement::Start:
      setSize(minimum());
      setPosition(lead);
      break;
    case Placement::Centre:
      setSize(minimum());
      // Margins play no part here. The size is read back after setting it: 100 in an extent of 400
      // is placed at 150.
      setPosition(extent * 0.5 - size() * 0.5);
      break;
    case Placement::End:
      setSize(minimum());
      // Only the trailing margin counts: 400 - 100 - 10 places the actor at 290.
      setPosition(extent - size() - trail);
      break;
    case Placement::Fill:
      // Margins of 10 and 20 in an extent of 400 leave a size of 370.
      setSize(extent - lead - trail);
      setPosition(lead);
      break;
    // An alignment outside the four leaves this axis as it was.
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// View

void Stage::setOffsetX(double x) {
  if (!std::isfinite(x)) {
    LOG(ERROR) << "Refusing a horizontal stage offset of " << x << ": the stage could no longer be painted";
    return;
  }
  if (x == offsetX) return;
  const double old = offsetX;
  offsetX = x;
  layoutAnchoredActors();
  // Emitted last, so slots get the old offset and read the new one from the stage, with the
  // children already anchored.
  offsetXChanged(old);
}

void Stage::setScale(double sx, double sy) {
  // Pointer input and anchoring divide by the scale, and a zero would also leave cairo a matrix it
  // cannot invert. Negative scales pass.
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0.0 || sy == 0.0) {
    LOG(ERROR) << "Refusing a stage scale of " << sx << " x " << sy << ": the stage could no longer be painted";
    return;
  }
  scaleX = sx;
  scaleY = sy;
  layoutAnchoredActors();
}

// ---------------------------------------------------------------------------
// Tweens

void Stage::addTween(const std::shared_ptr<Tween>& tween) {
  if (!tween) {
    LOG(ERROR) << "Cannot add a null tween to the stage";
    return;
  }
  // A tween added from within a tick is reached by that same tick, since appending to a list
  // leaves the running iterator valid.
  tweens.push_back(TweenEntry{tween});
  tweensPending();
}

void Stage::advanceTweens(std::int64_t now) {
  // A tween that advances the clock from its own step would erase entries
  // under this loop.
  if (advancingTweens) return;
  advancingTweens = true;
  for (auto it = tweens.begin(); it != tweens.end();) {
    TweenEntry& entry = *it;
    const std::shared_ptr<Tween> tween = entry.tween;
    if (!entry.started) {
      // The delay counts from the first tick that sees the tween, not from addTween.
      entry.startTime = now;
      entry.started = true;
    }
    if (!entry.running) {
      const std::int64_t waited = (now - entry.startTime) / 1'000'000;
      // Whole milliseconds, strictly more than the delay: with a delay of 100, a tick at 100.9 ms
      // counts as 100 and waits, one at 101 starts. A delay of 0 therefore never starts on the
      // first tick.
      if (static_cast<double>(waited) > tween->delay) {
        entry.runStartTime = now;
        entry.running = true;
        tween->start();
      }
    }
    if (entry.running) {
      const std::int64_t elapsed = (now - entry.runStartTime) / 1'000'000;
      // Also runs on the tick that started the tween, with 0 elapsed.
      tween->step(static_cast<double>(elapsed));
      // Checked after the step, so the tween itself must cope with a time past its end: for a
      // duration of 200, a tick at 216 steps with 216 and then drops it.
      if (static_cast<double>(elapsed) > tween->duration) {
        it = tweens.erase(it);
        continue;
      }
    }
    ++it;
  }
  advancingTweens = false;
  // Also reached by a tick that found no tweens at all, so an override must bear repeated calls.
  if (tweens.empty()) tweensFinished();
}

}  // namespace zorbel
