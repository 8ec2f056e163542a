#pragma once
// Actors: the items a stage holds, paints in depth order and routes pointer
// input to.
//
// An actor has a rectangle in stage coordinates, a minimum size, a depth
// position and an ordered list of decorators that filter its geometry and paint
// around its content. It draws at its own x and y (no translation is applied
// for it) and does not paint children: every actor, a box's children included,
// registers with the stage on its own. Actors are always owned by shared
// pointers; each signal and each decorator hook gets a shared pointer to the
// actor.
//
//   class Dot : public zorbel::Actor {
//    public:
//     using Actor::Actor;
//     int paintContent(zorbel::SurfaceBase& s) override {
//       cairo_rectangle(s.getContext(), getX(), getY(), getWidth(), getHeight());
//       cairo_fill(s.getContext());
//       return 1;
//     }
//     bool contains(double x, double y) override {
//       return x >= getX() && x <= getRight() && y >= getY() && y <= getBottom();
//     }
//   };
//
//   zorbel::ActorParameters p(stage);
//   p.width = p.height = 8;
//   p.z = 3;                                       // absolute depth 3
//   auto dot = std::make_shared<Dot>(p);
//   dot->addDecorator(zorbel::BoxFilled(zorbel::Color(1, 0, 0)));
//   dot->connectPressed([](const zorbel::ActorPtr&, double x, double y, int) { ... });
//   auto label = std::make_shared<Label>(zorbel::ActorParameters(stage));
//   label->setZ(dot);                               // always one above dot
//
// Geometry reads pass the stored value through every decorator's getter filter,
// first added first; writes pass through the setter filters, last added first.
// A setter announces a change only when the stored value really changed (a NaN
// on either side counts as a change) and only while signals are not blocked.

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>

#include <any>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zorbel {

class Actor;
class Stage;
class SurfaceBase;

using ActorPtr = std::shared_ptr<Actor>;

// A depth position: absolute, or relative to another actor's depth. Compared
// by resolved depth. A relative position follows later depth changes of its
// reference (without announcing them).
//
//   zpos_t a = 4;                          // Absolute, depth 4
//   zpos_t b = someActor;                  // Relative: one above someActor
//   zpos_t c = zpos_t::relativeTo(someActor, -1);   // one below it
struct zpos_t {
  enum Mode : std::int32_t { Relative = 0, Absolute = 1 };

  std::int32_t mode = Absolute;  // other values resolve to depth 0
  std::weak_ptr<Actor> reference;
  std::int32_t offset = 0;  // added to the reference's depth
  std::int32_t value = 0;   // the depth of an absolute position

  zpos_t() = default;
  zpos_t(int depth) : value(depth) {}  // NOLINT: depths read naturally as numbers
  // One above `below` (any actor class).
  template <std::derived_from<Actor> A>
  zpos_t(const std::shared_ptr<A>& below)  // NOLINT: reads as "above this actor"
      : mode(Relative), reference(ActorPtr(below)), offset(1) {}
  static zpos_t relativeTo(const ActorPtr& reference, std::int32_t offset);
};

// The depth a position stands for. Absolute gives `value`; Relative gives the
// reference actor's resolved (decorated) depth plus `offset`, or the offset
// alone when the reference is gone; other modes give 0. Chains of relative
// positions that loop back are cut after a fixed number of links (the depth
// reached so far is the answer) and logged at ERROR.
std::int32_t resolve(const zpos_t& z);

bool operator<(const zpos_t& a, const zpos_t& b);
bool operator==(const zpos_t& a, const zpos_t& b);
bool operator!=(const zpos_t& a, const zpos_t& b);

// The construction record of an actor. Built from a stage alone it holds that
// stage, position 0, absolute depth 0 and all sizes 0.
struct ActorParameters {
  std::shared_ptr<Stage> stage;
  double x = 0.0;
  double y = 0.0;
  zpos_t z;
  double width = 0.0;
  double height = 0.0;
  double minWidth = 0.0;
  double minHeight = 0.0;

  ActorParameters() = default;
  explicit ActorParameters(std::shared_ptr<Stage> owningStage) : stage(std::move(owningStage)) {}
};

struct Point {
  double x = 0.0;
  double y = 0.0;
};

// The nine geometric properties as one decorator sees them: filtered by itself
// and every decorator added before it.
struct DecoratedGeometry {
  double x = 0.0;
  double y = 0.0;
  zpos_t z;
  double minWidth = 0.0;
  double minHeight = 0.0;
  double naturalWidth = 0.0;
  double naturalHeight = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Changes how one actor looks, where it is and what hits it. An actor keeps
// its own clone of each decorator it is given; only the actor calls the hooks.
// Every filter gets the value handed on by the previous decorator and returns
// the value for the next; getters run first-added first, setters last first.
class Decorator {
 public:
  // A new decorator of the same class with the same settings.
  virtual std::shared_ptr<Decorator> clone() const = 0;
  virtual ~Decorator() = default;

  // Painting around the content, outside the content's save/restore and
  // transforms.
  virtual void paintBefore(SurfaceBase& surface, const DecoratedGeometry& view);
  virtual void paintAfter(SurfaceBase& surface, const DecoratedGeometry& view);
  // Changes the transformation the content is painted under.
  virtual void transform(SurfaceBase& surface, const DecoratedGeometry& view);
  // Claims a stage point outside the content as a hit; false by default.
  virtual bool contains(const DecoratedGeometry& view, double x, double y);

  virtual double filterGetX(double v) { return v; }
  virtual double filterGetY(double v) { return v; }
  virtual zpos_t filterGetZ(zpos_t v) { return v; }
  virtual double filterGetMinWidth(double v) { return v; }
  virtual double filterGetMinHeight(double v) { return v; }
  virtual double filterGetNaturalWidth(double v) { return v; }
  virtual double filterGetNaturalHeight(double v) { return v; }
  virtual double filterGetWidth(double v) { return v; }
  virtual double filterGetHeight(double v) { return v; }

  virtual double filterSetX(double v) { return v; }
  virtual double filterSetY(double v) { return v; }
  virtual zpos_t filterSetZ(zpos_t v) { return v; }
  virtual double filterSetMinWidth(double v) { return v; }
  virtual double filterSetMinHeight(double v) { return v; }
  virtual double filterSetNaturalWidth(double v) { return v; }
  virtual double filterSetNaturalHeight(double v) { return v; }
  virtual double filterSetWidth(double v) { return v; }
  virtual double filterSetHeight(double v) { return v; }

 protected:
  Decorator() = default;
  Decorator(const Decorator&) = default;
  Decorator& operator=(const Decorator&) = default;
};

class Actor : public std::enable_shared_from_this<Actor> {
 public:
  using ValueChanged = boost::signals2::signal<void(const ActorPtr&, double oldValue)>;
  using DepthChanged = boost::signals2::signal<void(const ActorPtr&, const zpos_t& oldZ)>;
  // x, y in stage coordinates; the int is always 0 (the button is not passed).
  using Button = boost::signals2::signal<void(const ActorPtr&, double x, double y, int)>;
  using Motion = boost::signals2::signal<void(const ActorPtr&, double x, double y)>;
  using Hover = boost::signals2::signal<void(const ActorPtr&)>;
  using RepaintRequest = boost::signals2::signal<void(const ActorPtr&, double x, double y, double w, double h)>;

  // Registers with the stage when it is alive (the stage takes the actor into
  // its index at its next paint); the parameters' geometry is stored as is,
  // with width and height raised to the minimum size, unfiltered and silent.
  explicit Actor(const std::shared_ptr<Stage>& owningStage);
  explicit Actor(const ActorParameters& parameters);
  // Unregisters from the stage if the stage is still alive.
  virtual ~Actor();
  Actor(const Actor&) = delete;
  Actor& operator=(const Actor&) = delete;

  // Decorated reads.
  double getX() const;
  double getY() const;
  zpos_t getZ() const;
  double getMinWidth() const;
  double getMinHeight() const;
  double getNaturalWidth() const;
  double getNaturalHeight() const;
  double getWidth() const;
  double getHeight() const;
  double getRight() const { return getX() + getWidth(); }
  double getBottom() const { return getY() + getHeight(); }

  // Filtered writes that announce a real change with the old stored value.
  // Width and height do not enforce the minimum size.
  void setX(double x);
  void setY(double y);
  void setWidth(double width);
  void setHeight(double height);
  // Announces zChanged only when the resolved depth changed.
  void setZ(const zpos_t& z);
  // Silent; grows the width (announced) when the new minimum exceeds it.
  void setMinWidth(double minWidth);
  void setMinHeight(double minHeight);

  // Appends a clone of the decorator; decorators are never removed or reordered.
  void addDecorator(const Decorator& decorator);
  const std::vector<std::shared_ptr<Decorator>>& getDecorators() const { return decorators; }

  // Painting frame: paintBefore hooks, then under cairo_save the transforms and
  // paintContent, cairo_restore, then paintAfter hooks. Returns actors drawn.
  virtual int paint(SurfaceBase& surface);
  // Draws the actor in stage coordinates; returns the number of actors drawn.
  virtual int paintContent(SurfaceBase& surface) = 0;
  // The decorators' transforms, first to last, then transform().
  virtual void applyTransform(SurfaceBase& surface);
  // The actor's own transform of its content; none by default.
  virtual void transform(SurfaceBase& surface);
  // contains(), or else the first decorator that claims the point.
  virtual bool hitTest(double x, double y);
  // The point (stage coordinates) lies in the actor's content.
  virtual bool contains(double x, double y) = 0;

  // Pointer delivery from the stage: emit the signal and answer true when
  // hitTest holds the point.
  bool deliverPress(double x, double y);
  bool deliverTopPress(double x, double y);
  bool deliverRelease(double x, double y);
  bool deliverMotion(double x, double y);
  // Emits entered or left on a real change of the hovered state.
  void setHovered(bool hovered);
  bool isHovered() const { return hovered; }

  // Asks the stage (through repaintRequested) to repaint a stage rectangle.
  void requestRepaint(double x, double y, double width, double height);

  boost::signals2::connection connectXChanged(const ValueChanged::slot_type& slot);
  boost::signals2::connection connectYChanged(const ValueChanged::slot_type& slot);
  boost::signals2::connection connectZChanged(const DepthChanged::slot_type& slot);
  boost::signals2::connection connectWidthChanged(const ValueChanged::slot_type& slot);
  boost::signals2::connection connectHeightChanged(const ValueChanged::slot_type& slot);
  boost::signals2::connection connectPressed(const Button::slot_type& slot);
  boost::signals2::connection connectTopPressed(const Button::slot_type& slot);
  boost::signals2::connection connectReleased(const Button::slot_type& slot);
  boost::signals2::connection connectMoved(const Motion::slot_type& slot);
  boost::signals2::connection connectEntered(const Hover::slot_type& slot);
  boost::signals2::connection connectLeft(const Hover::slot_type& slot);
  boost::signals2::connection connectRepaintRequested(const RepaintRequest::slot_type& slot);

  // While blocked the actor emits nothing; setters still store.
  void blockSignals() { signalsBlocked = true; }
  void unblockSignals() { signalsBlocked = false; }
  bool areSignalsBlocked() const { return signalsBlocked; }

  // The point moved to the centre of the device pixel it falls in, by
  // trunc(c + 0.5) - 0.5 on each device coordinate (so 10.2 goes to 9.5),
  // under the surface's current transformation. Non-finite or huge device
  // coordinates are left as they are.
  static Point snapToPixel(SurfaceBase& surface, double x, double y);
  // As snapToPixel, subtracting 0.5 only when the rounded line width is odd:
  // a line of odd device width is centred on pixel centres, an even one on
  // pixel edges, so both cover whole pixels.
  static Point snapForLine(SurfaceBase& surface, double x, double y, double lineWidth);

  std::shared_ptr<Stage> getStage() const { return stage.lock(); }
  const std::string& getName() const { return name; }
  void setName(const std::string& newName) { name = newName; }
  // Free for the application; the library never reads them.
  std::unordered_map<std::string, std::any>& getProperties() { return properties; }
  const std::unordered_map<std::string, std::any>& getProperties() const { return properties; }

 private:
  friend class StaticPositioned;  // announces scroll moves as x and y changes

  std::vector<DecoratedGeometry> buildViews() const;
  ActorPtr self();
  void announceXChanged(double oldX);
  void announceYChanged(double oldY);

  std::string name;
  // Getters see the decorators first to last; setters last to first, so that
  // a decorator undoes on the way in what it does on the way out.
  template <typename T>
  T throughGetters(T value, T (Decorator::*filter)(T)) const {
    for (const auto& d : decorators) value = ((*d).*filter)(value);
    return value;
  }
  template <typename T>
  T throughSetters(T value, T (Decorator::*filter)(T)) const {
    for (auto d = decorators.rbegin(); d != decorators.rend(); ++d) value = ((**d).*filter)(value);
    return value;
  }

  std::weak_ptr<Stage> stage;
  std::vector<std::shared_ptr<Decorator>> decorators;
  std::unordered_map<std::string, std::any> properties;
  // As set on the actor itself, before any decorator.
  DecoratedGeometry geometry;
  ValueChanged xChanged;
  ValueChanged yChanged;
  DepthChanged zChanged;
  ValueChanged widthChanged;
  ValueChanged heightChanged;
  Button pressed;
  Button topPressed;
  Button released;
  Motion moved;
  Hover entered;
  Hover left;
  RepaintRequest repaintRequested;
  bool signalsBlocked = false;
  bool hovered = false;
};

}  // namespace zorbel
