#pragma once
// The stage: the scene of actors. It knows every actor created for it, keeps
// their boxes in a spatial index for hit testing, paints them in depth order,
// turns pointer input into actor and stage signals, anchors children against
// the visible area and runs tweens.
//
// The stage is abstract: the visible size, invalidation, mouse capture and
// tween timing come from a concrete kind (an off-screen stage, a stage bound
// to a window). A minimal one:
//
//   class PageStage : public zorbel::Stage {
//    public:
//     using Stage::Stage;
//     double getWidth() const override { return 800; }
//     double getHeight() const override { return 600; }
//     void invalidate(double, double, double, double) override {}
//     void captureMouse() override {}
//     void releaseMouse() override {}
//   };
//
//   auto stage = std::make_shared<PageStage>(zorbel::Color(1, 1, 1));
//   auto tiers = std::make_shared<zorbel::VBox>(stage);    // registers itself
//   zorbel::Placement fill{.horizontalAlign = zorbel::Placement::Fill, .verticalAlign = zorbel::Placement::Fill};
//   stage->addChild(tiers, fill);                          // 800 x 600 from now on
//   zorbel::image::Surface page(800, 600);
//   stage->paint(page);                                    // takes new actors in, then paints
//   stage->dispatchPress(10, 10);                          // pressed on every actor there
//
// Actors register when they are built and are taken into the index at the
// start of the next paint (or of an unregistering): until then they are
// painted but cannot be hit. Each actor unregisters itself when destroyed. The
// stage keeps only raw pointers to actors, except for anchored children, which
// it owns. Its connections to actors end with it, so an actor may outlive its
// stage.
//
// Coordinates: pointer dispatch takes device pixels and turns them into stage
// units with toStageX (device / scale + offset). Painting puts a stage point p
// at device p × scale − offset: the offset counts in device pixels there. The
// two agree at scale 1.
//
// GUI thread only.

#include "actorindex.h"
#include "color.h"
#include "group.h"

#include <cairo.h>

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zorbel {

class Actor;
class StatusActor;
class SurfaceBase;

// One damage rectangle of a paint, in the surface's coordinates at the time
// the paint starts (device pixels for a window).
struct Region {
  double bottom = 0.0;
  double right = 0.0;
  double top = 0.0;
  double left = 0.0;
};

// An animation step driven by the stage's clock. Add it with Stage::addTween;
// the stage calls start() once the delay has passed and step() on every tick
// after that, the last time with an elapsed time past the duration.
class Tween {
 public:
  virtual ~Tween() = default;
  virtual void start() = 0;
  // Whole milliseconds since start().
  virtual void step(double elapsedMilliseconds) = 0;

  double duration = 0.0;  // milliseconds
  double delay = 0.0;     // milliseconds between the first tick and start()

 protected:
  Tween() = default;
  Tween(const Tween&) = default;
  Tween& operator=(const Tween&) = default;
};

struct TweenEntry {
  std::shared_ptr<Tween> tween;
  bool started = false;
  std::int64_t startTime = 0;  // steady clock, nanoseconds
  bool running = false;
  std::int64_t runStartTime = 0;  // steady clock, nanoseconds
};

// One anchored child of a stage. The connections re-anchor the actor when its
// own size changes; they end with the anchor.
struct Anchor {
  std::shared_ptr<Actor> actor;
  Placement placement;
  boost::signals2::scoped_connection widthConnection;
  boost::signals2::scoped_connection heightConnection;
};

// Painting and hit-testing order: lower resolved depth first; equal depths by
// memory address, lower first. Higher depth paints later, on top.
struct ZOrderLess {
  bool operator()(const Actor* a, const Actor* b) const;
  bool operator()(const std::shared_ptr<Actor>& a, const std::shared_ptr<Actor>& b) const {
    return (*this)(a.get(), b.get());
  }
};

class Stage : public Group, public std::enable_shared_from_this<Stage> {
 public:
  using StagePtr = std::shared_ptr<Stage>;
  // x, y in stage units; the int is always 0 (the button is not passed).
  using Button = boost::signals2::signal<void(const StagePtr&, double x, double y, int)>;
  using Motion = boost::signals2::signal<void(const StagePtr&, double x, double y)>;
  using Notice = boost::signals2::signal<void(const StagePtr&)>;
  using OffsetChanged = boost::signals2::signal<void(double oldOffset)>;

  // An actor may draw this many device pixels outside its box (border strokes,
  // antialiased edges) and still be repainted with a damage region it misses.
  static constexpr double paintOverflow = 4.0;

  explicit Stage(const Color& backgroundColour);
  ~Stage() override;
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;

  // Anchoring: a child is sized and placed against the visible area, by its
  // placement's horizontalAlign and verticalAlign (Start, Centre and End give
  // it its minimum size, Fill the visible extent less the margins), at once
  // and again whenever its own width or height changes. Positions count from
  // the stage origin, not from the scrolled view. A null actor is refused.
  void addChild(const std::shared_ptr<Actor>& actor, const Placement& placement) override;
  void removeChild(const std::shared_ptr<Actor>& actor) override;
  bool insertChildBefore(const std::shared_ptr<Actor>& actor, const std::shared_ptr<Actor>& before,
                         const Placement& placement) override;
  void clearChildren() override;
  // Re-anchors every child, horizontally then vertically, in order.
  void layoutAnchoredActors();
  void anchorHorizontally(const Anchor& anchor);
  void anchorVertically(const Anchor& anchor);
  const std::vector<Anchor>& getAnchors() const { return anchors; }

  // The visible size in device pixels.
  virtual double getWidth() const = 0;
  virtual double getHeight() const = 0;
  // Asks for a repaint of a rectangle given in stage coordinates.
  virtual void invalidate(double x, double y, double width, double height) = 0;
  virtual void captureMouse() = 0;
  virtual void releaseMouse() = 0;
  // Called when a tween is added (start a timer) and when a tick leaves no
  // tween (stop it). Both do nothing here.
  virtual void tweensPending();
  virtual void tweensFinished();

  // Called by an actor's constructor and destructor only.
  void registerActor(Actor* actor);
  void unregisterActor(Actor* actor);

  // Paints the whole scene: background, then every actor in depth order.
  void paint(SurfaceBase& surface);
  // Paints the damaged regions only: the drawing is clipped to them and only
  // the actors whose boxes come within paintOverflow device pixels of a region
  // are painted, found through the index. An empty list paints nothing.
  void paint(SurfaceBase& surface, const std::vector<Region>& regions);

  // Pointer input at a device point. A press or release goes to every actor
  // whose box and hit test hold the point, bottom to top (the topmost also
  // gets topPressed first), then to the stage's own signal; a press over no
  // box emits pressedOnEmpty first. Motion emits moved on the actors under the
  // pointer, entered and left as they change, then the stage's moved.
  void dispatchPress(double x, double y);
  void dispatchRelease(double x, double y);
  void dispatchMotion(double x, double y);
  void emitCaptureLost();
  // The attached actors whose boxes hold the stage point (edges included),
  // bottom to top. Actors that are still queued are not found.
  std::vector<std::shared_ptr<Actor>> actorsAt(double x, double y) const;

  // A change of offset or scale re-anchors the children and invalidates
  // nothing. Values that would break painting (non-finite offsets, zero or
  // non-finite scales) are logged and refused.
  void setOffsetX(double x);
  void setScale(double sx, double sy);
  double toStageX(double deviceX) const { return deviceX / scaleX + offsetX; }
  double toDeviceX(double stageX) const { return (stageX - offsetX) * scaleX; }
  double getOffsetX() const { return offsetX; }
  double getOffsetY() const { return offsetY; }
  double getScaleX() const { return scaleX; }
  double getScaleY() const { return scaleY; }

  // Appends a tween in its initial state and calls tweensPending. A null
  // tween is refused.
  void addTween(const std::shared_ptr<Tween>& tween);
  // One tick of the tween clock, `now` read from the steady clock in
  // nanoseconds. Starts tweens whose delay has passed, steps the running ones,
  // drops those past their duration; calls tweensFinished when none is left.
  void advanceTweens(std::int64_t now);
  const std::list<TweenEntry>& getTweens() const { return tweens; }

  const Color& getBackground() const { return background; }
  bool getFlashInvalidations() const { return flashInvalidations; }
  void setFlashInvalidations(bool flash) { flashInvalidations = flash; }
  // Damage rectangles of the last paint, invalidations since the last paint,
  // actors drawn by the last paint, actors taken into the index.
  std::int32_t getRegionCount() const { return regionCount; }
  std::int32_t getInvalidationCount() const { return invalidationCount; }
  std::int32_t getPaintedCount() const { return paintedCount; }
  std::size_t getAttachedCount() const { return attached.size(); }
  // The frame statistics overlay told of every paint's start; none by default.
  std::shared_ptr<StatusActor> getStatusActor() const { return statusActor; }
  void setStatusActor(const std::shared_ptr<StatusActor>& overlay) { statusActor = overlay; }

  boost::signals2::connection connectPressed(const Button::slot_type& slot) { return pressed.connect(slot); }
  boost::signals2::connection connectPressedOnEmpty(const Button::slot_type& slot) {
    return pressedOnEmpty.connect(slot);
  }
  boost::signals2::connection connectReleased(const Button::slot_type& slot) { return released.connect(slot); }
  boost::signals2::connection connectMoved(const Motion::slot_type& slot) { return moved.connect(slot); }
  boost::signals2::connection connectCaptureLost(const Notice::slot_type& slot) { return captureLost.connect(slot); }
  boost::signals2::connection connectOffsetXChanged(const OffsetChanged::slot_type& slot) {
    return offsetXChanged.connect(slot);
  }
  boost::signals2::connection connectOffsetYChanged(const OffsetChanged::slot_type& slot) {
    return offsetYChanged.connect(slot);
  }

 protected:
  // For the concrete stages' invalidate, which counts what it asks for.
  std::int32_t invalidationCount = 0;

 private:
  // The stage's six connections to one attached actor; they end with the
  // stage or when the actor leaves.
  struct Attachment {
    boost::signals2::scoped_connection xChanged;
    boost::signals2::scoped_connection yChanged;
    boost::signals2::scoped_connection zChanged;
    boost::signals2::scoped_connection widthChanged;
    boost::signals2::scoped_connection heightChanged;
    boost::signals2::scoped_connection repaintRequested;
  };

  void attachQueued();
  void connectTo(Actor* actor, Attachment& attachment);
  void onBoxChanged(Actor* actor);
  void onDepthChanged(Actor* actor);
  void invalidateBox(double left, double top, double right, double bottom);
  void paintScene(SurfaceBase& surface, const std::vector<Region>* damage, std::size_t regions);
  void applyViewTransform(cairo_t* context) const;
  // The actors whose boxes meet the damaged device rectangles, under the view
  // transform already applied to the context.
  std::vector<Actor*> actorsNear(cairo_t* context, const std::vector<ActorIndex::Area>& damaged) const;
  std::vector<std::shared_ptr<Actor>> candidatesAt(double x, double y) const;
  void reanchorHorizontally(const Actor* actor);
  void reanchorVertically(const Actor* actor);
  Anchor makeAnchor(const std::shared_ptr<Actor>& actor, const Placement& placement);
  // What anchoring one axis needs of an anchor, copied.
  struct Axis {
    std::shared_ptr<Actor> actor;
    Placement placement;
    boost::signals2::connection connection;
  };
  void anchorBoth(const Anchor& anchor);
  void anchorAlong(const Axis& axis, bool horizontal);

  Button pressed;
  Button pressedOnEmpty;
  Button released;
  Motion moved;
  std::vector<Anchor> anchors;
  std::unique_ptr<ActorIndex> index;
  std::unordered_map<Actor*, Attachment> attached;
  std::vector<Actor*> queued;
  // Bottom to top, as the last motion found them.
  std::vector<Actor*> hovered;
  std::list<TweenEntry> tweens;
  bool advancingTweens = false;
  Color background;
  double offsetX = 0.0;
  double offsetY = 0.0;
  double scaleX = 1.0;
  double scaleY = 1.0;
  bool flashInvalidations = false;
  std::int32_t regionCount = 0;
  std::int32_t paintedCount = 0;
  std::shared_ptr<StatusActor> statusActor;
  Notice captureLost;
  OffsetChanged offsetXChanged;
  OffsetChanged offsetYChanged;
};

}  // namespace zorbel
