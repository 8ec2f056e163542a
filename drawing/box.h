#pragma once
// Boxes: actors that place other actors in a row along one axis and size
// themselves to hold them.
//
//   auto column = std::make_shared<zorbel::VBox>(stage);
//   column->addChild(header, {.weight = 0, .marginBottom = 4});          // its own minimum height
//   column->addChild(body, {.weight = 1, .horizontalAlign = zorbel::Placement::Fill});  // the rest
//   column->setHeight(300);                                              // lays the children out again
//
// The layout is written once for an abstract main axis (its extent is the
// length; children follow each other along it) and a cross axis (its extent is
// the breadth); VBox maps them onto vertical and horizontal. A box neither
// paints nor hit-tests its children: they are ordinary actors of the same
// stage. It sets their position, size and depth only.
//
// Layout runs at once on every change of the children list, of the box's own
// position or size and of a child's length or breadth (except the changes the
// box makes itself):
//  - measure: the box's minimum length becomes the sum of the needs (minimum
//    length plus lead and trail margins) of the children of weight 0, plus the
//    largest need among the weighted children; its minimum breadth the largest
//    child minimum breadth plus cross margins. Raising the minimum grows the
//    box, which may lay it out again from within.
//  - arrange: weighted children share the box's length less the fixed
//    children's needs in proportion to their weights (whole units, the last
//    one taking what is left, never less than a child's minimum); the margins
//    of weighted children come on top, so they may push later children past
//    the box's end. Children of weight 0 get their minimum length. On the
//    cross axis a child gets its minimum breadth plus its cross margins (the
//    margins count inside its breadth) at the cross lead margin (Start), is
//    centred (Centre) or set against the far edge (End) by its present
//    breadth, spans the box less the margins (Fill) or keeps its place (Keep).
//    zAlign puts it one above, level with or one below the box's depth.
//
// The box holds its children by shared pointer and its connections to them end
// with it, so a child may outlive the box. A box cannot hold itself, directly
// or through other boxes: such an addChild is logged and refused.

#include "actor.h"
#include "group.h"

#include <boost/signals2/connection.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace zorbel {

class Box : public Actor, public Group {
 public:
  struct Child {
    ActorPtr actor;
    Placement placement;
    boost::signals2::scoped_connection lengthConnection;
    boost::signals2::scoped_connection breadthConnection;
  };

  explicit Box(const std::shared_ptr<Stage>& owningStage);
  explicit Box(const ActorParameters& parameters);
  ~Box() override;

  // Draws nothing of its own (decorators may); counts as one actor drawn.
  int paintContent(SurfaceBase& surface) override;
  // The box's rectangle, edges included.
  bool contains(double x, double y) override;

  // A null actor, or one that would make the box hold itself, is refused.
  void addChild(const ActorPtr& actor, const Placement& placement) override;
  void removeChild(const ActorPtr& actor) override;
  bool insertChildBefore(const ActorPtr& actor, const ActorPtr& before, const Placement& placement) override;
  void clearChildren() override;

  // measure, then arrange.
  void relayout();

  const std::vector<Child>& getChildren() const { return children; }
  std::uint32_t getTotalWeight() const { return totalWeight; }
  // The main-axis need of the children of weight 0, from the last measure.
  double getFixedLength() const { return fixedLength; }
  // True when the actor is this box or sits in it, directly or in a box in it.
  bool holds(const Actor* actor) const;

 protected:
  // The axis mapping. Main axis: length, position, lead and trail margins;
  // cross axis: breadth, cross position, cross lead and trail margins.
  virtual Point pointOf(double u, double v) const = 0;
  virtual Point sizeOf(double u, double v) const = 0;
  virtual double getLength(const Actor& actor) const = 0;
  virtual double getMinLength(const Actor& actor) const = 0;
  virtual double getNaturalLength(const Actor& actor) const = 0;
  virtual double getPosition(const Actor& actor) const = 0;
  virtual double getCrossPosition(const Actor& actor) const = 0;
  virtual void setPosition(Actor& actor, double v) = 0;
  virtual void setLength(Actor& actor, double v) = 0;
  // Connects the actor's length signal to onChildLengthChanged.
  virtual boost::signals2::connection connectLengthChanged(Actor& actor) = 0;
  virtual void setMinLength(Actor& actor, double v) = 0;
  virtual double getBreadth(const Actor& actor) const = 0;
  virtual double getMinBreadth(const Actor& actor) const = 0;
  virtual void setCrossPosition(Actor& actor, double v) = 0;
  virtual void setBreadth(Actor& actor, double v) = 0;
  // Connects the actor's breadth signal to onChildBreadthChanged.
  virtual boost::signals2::connection connectBreadthChanged(Actor& actor) = 0;
  virtual void setMinBreadth(Actor& actor, double v) = 0;
  virtual std::int32_t getCrossAlign(const Placement& p) const = 0;
  virtual double getLeadMargin(const Placement& p) const = 0;
  virtual double getTrailMargin(const Placement& p) const = 0;
  virtual double getCrossLeadMargin(const Placement& p) const = 0;
  virtual double getCrossTrailMargin(const Placement& p) const = 0;
  // The box's own size changed.
  virtual void onWidthChanged() = 0;
  virtual void onHeightChanged() = 0;

  void onChildLengthChanged(const ActorPtr& child, double oldLength);
  void onChildBreadthChanged(const ActorPtr& child, double oldBreadth);

 private:
  void connectOwnSignals();
  bool refuses(const ActorPtr& actor) const;
  Child makeChild(const ActorPtr& actor, const Placement& placement);
  void measure();
  void arrange();

  std::vector<Child> children;
  std::uint32_t totalWeight = 0;
  double fixedLength = 0.0;
  boost::signals2::scoped_connection ownXConnection;
  boost::signals2::scoped_connection ownYConnection;
  boost::signals2::scoped_connection ownWidthConnection;
  boost::signals2::scoped_connection ownHeightConnection;
};

// A box that stacks its children downward from its y: length is height,
// breadth is width, lead and trail are the top and bottom margins, the cross
// margins are left and right and the cross alignment is horizontalAlign.
class VBox : public Box {
 public:
  using Box::Box;

 protected:
  Point pointOf(double u, double v) const override { return {u, v}; }
  Point sizeOf(double u, double v) const override { return {u, v}; }
  double getLength(const Actor& actor) const override { return actor.getHeight(); }
  double getMinLength(const Actor& actor) const override { return actor.getMinHeight(); }
  double getNaturalLength(const Actor& actor) const override { return actor.getNaturalHeight(); }
  double getPosition(const Actor& actor) const override { return actor.getY(); }
  double getCrossPosition(const Actor& actor) const override { return actor.getX(); }
  void setPosition(Actor& actor, double v) override { actor.setY(v); }
  void setLength(Actor& actor, double v) override { actor.setHeight(v); }
  boost::signals2::connection connectLengthChanged(Actor& actor) override;
  void setMinLength(Actor& actor, double v) override { actor.setMinHeight(v); }
  double getBreadth(const Actor& actor) const override { return actor.getWidth(); }
  double getMinBreadth(const Actor& actor) const override { return actor.getMinWidth(); }
  void setCrossPosition(Actor& actor, double v) override { actor.setX(v); }
  void setBreadth(Actor& actor, double v) override { actor.setWidth(v); }
  boost::signals2::connection connectBreadthChanged(Actor& actor) override;
  void setMinBreadth(Actor& actor, double v) override { actor.setMinWidth(v); }
  std::int32_t getCrossAlign(const Placement& p) const override { return p.horizontalAlign; }
  double getLeadMargin(const Placement& p) const override { return p.marginTop; }
  double getTrailMargin(const Placement& p) const override { return p.marginBottom; }
  double getCrossLeadMargin(const Placement& p) const override { return p.marginLeft; }
  double getCrossTrailMargin(const Placement& p) const override { return p.marginRight; }
  void onWidthChanged() override { relayout(); }
  void onHeightChanged() override { relayout(); }
};

}  // namespace zorbel
