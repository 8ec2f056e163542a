/*
 * Lays children out in a row along one axis, written in terms of length and breadth so that a
 * subclass decides which of width and height is which. Adding or removing a child, moving the box,
 * or a child changing its own size leads to relayout, which first measures the minimum size from
 * the children and then arranges them. The sum of weights and the length taken by unweighted
 * children are kept as members: the first is updated with the child list, the second by measuring,
 * and arranging relies on both.
 */
#include "box.h"

#include <glog/logging.h>
#include <boost/signals2/shared_connection_block.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorbel {

namespace {

// trunc toward zero into a 32-bit integer; a value beyond the range saturates
// and NaN gives 0 rather than undefined behaviour.
double truncatedShare(double v) {
  if (std::isnan(v)) return 0.0;
  // Clamping must come before the cast, since converting an out-of-range double to an integer is
  // undefined. NaN would pass through the clamp, hence the check above.
  const double limited = std::clamp(v, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<std::int32_t>::max()));
  return static_cast<double>(static_cast<std::int32_t>(limited));
}

// The box's depth moved by a step, kept within the depth range.
zpos_t depthBeside(std::int32_t depth, std::int32_t step) {
  // The sum is formed in 64 bits so that one above the largest depth cannot overflow; it stays at
  // the largest depth instead.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      std::int64_t{depth} + step, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

Box::Box(const std::shared_ptr<Stage>& owningStage) : Actor(owningStage) { connectOwnSignals(); }

Box::Box(const ActorParameters& parameters) : Actor(parameters) { connectOwnSignals(); }

Box::~Box() = default;

void Box::connectOwnSignals() {
  ownXConnection = connectXChanged([this](const ActorPtr&, double) { relayout(); });
  ownYConnection = connectYChanged([this](const ActorPtr&, double) { relayout(); });
  ownWidthConnection = connectWidthChanged([this](const ActorPtr&, double) { onWidthChanged(); });
  ownHeightConnection = connectHeightChanged([this](const ActorPtr&, double) { onHeightChanged(); });
}

// The box draws nothing itself but counts as one actor drawn; its children are painted through
// their own registration with the stage.
int Box::paintContent(SurfaceBase&) { return 1; }

bool Box::contains(double x, double y) { return getX() <= x && x <= getRight() && getY() <= y && y <= getBottom(); }

// Searches nested boxes to any depth. The recursion ends because refuses() keeps cycles from being
// formed.
bool Box::holds(const Actor* actor) const {
  if (actor == this) return true;
  for (const Child& child : children) {
    if (child.actor.get() == actor) return true;
    if (const auto* inner = dynamic_cast<const Box*>(child.actor.get()); inner && inner->holds(actor)) return true;
  }
  return false;
}

// A box that held itself would grow its own minimum on every layout, each
// layout starting the next.
bool Box::refuses(const ActorPtr& actor) const {
  if (!actor) {
    LOG(ERROR) << "Cannot add a null actor to a box";
    return true;
  }
  // holds() answers true for the box itself, so this one test covers both adding a box to itself
  // and adding one of its ancestors.
  if (const auto* inner = dynamic_cast<const Box*>(actor.get()); inner && inner->holds(this)) {
    LOG(ERROR) << "Cannot add a box to itself or to a box inside it";
    return true;
  }
  return false;
}

Box::Child Box::makeChild(const ActorPtr& actor, const Placement& placement) {
  Child child;
  child.actor = actor;
  child.placement = placement;
  child.lengthConnection = connectLengthChanged(*actor);
  child.breadthConnection = connectBreadthChanged(*actor);
  return child;
}

void Box::addChild(const ActorPtr& actor, const Placement& placement) {
  if (refuses(actor)) return;
  children.push_back(makeChild(actor, placement));
  totalWeight += placement.weight;
  relayout();
}

bool Box::insertChildBefore(const ActorPtr& actor, const ActorPtr& before, const Placement& placement) {
  // A null or unknown reference child ends in false, with nothing logged and the list unchanged.
  const auto at = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.actor == before; });
  if (at == children.end()) return false;
  if (refuses(actor)) return false;
  children.insert(at, makeChild(actor, placement));
  totalWeight += placement.weight;
  relayout();
  return true;
}

void Box::removeChild(const ActorPtr& actor) {
  const auto at = std::find_if(children.begin(), children.end(), [&](const Child& c) { return c.actor == actor; });
  if (at == children.end()) return;
  // Read the weight before the erase, which invalidates the iterator.
  totalWeight -= at->placement.weight;
  children.erase(at);  // ends its two connections
  relayout();
}

void Box::clearChildren() {
  // The list is emptied by the swap before any child is released, so code run by a child's
  // destruction already sees a box without children.
  std::vector<Child> gone;
  gone.swap(children);
  totalWeight = 0;
  fixedLength = 0.0;
  gone.clear();
  relayout();
}

void Box::onChildLengthChanged(const ActorPtr&, double) { relayout(); }

void Box::onChildBreadthChanged(const ActorPtr&, double) { relayout(); }

void Box::relayout() {
  // Measuring comes first because a larger minimum can grow the box, and arranging must share out
  // the grown length.
  measure();
  arrange();
}

// Children are visited by position and read afresh at each step: the setters
// run other code, which may lay this box out again or change its children.
void Box::measure() {
  fixedLength = 0.0;
  double largestWeighted = 0.0;
  for (const Child& c : children) {
    if (c.placement.weight == 0) continue;
    largestWeighted =
        std::max(largestWeighted, getLeadMargin(c.placement) + getMinLength(*c.actor) + getTrailMargin(c.placement));
  }
  double sum = 0.0;
  double breadth = 0.0;
  for (const Child& c : children) {
    // A minimum of 20 with margins of 3 and 2 needs 25.
    const double need = getMinLength(*c.actor) + getLeadMargin(c.placement) + getTrailMargin(c.placement);
    if (c.placement.weight != 0) {
      sum += static_cast<double>(c.placement.weight) * largestWeighted / static_cast<double>(totalWeight);
    } else {
      sum += need;
      // Remembered for arrange(), which takes it off the box's length before sharing the rest
      // among weighted children.
      fixedLength += need;
    }
    breadth =
        std::max(breadth, getMinBreadth(*c.actor) + getCrossLeadMargin(c.placement) + getCrossTrailMargin(c.placement));
  }
  // Replaces whatever minimum the box had, so one set by hand lasts only until the next layout. An
  // empty box gets 0 for both.
  setMinLength(*this, sum);
  setMinBreadth(*this, breadth);
}

void Box::arrange() {
  double free = 0.0;
  if (totalWeight != 0) free = getLength(*this) - fixedLength;
  double pos = getPosition(*this);
  std::uint32_t remaining = totalWeight;
  for (std::size_t i = 0; i < children.size(); ++i) {
    // These copies keep the child alive and its settings readable even if a setter below causes
    // the child list to change or reallocate.
    const ActorPtr child = children[i].actor;
    const Placement p = children[i].placement;
    const boost::signals2::connection lengthConnection = children[i].lengthConnection;
    const boost::signals2::connection breadthConnection = children[i].breadthConnection;
    const double lead = getLeadMargin(p);
    const double trail = getTrailMargin(p);
    const double crossLead = getCrossLeadMargin(p);
    const double crossTrail = getCrossTrailMargin(p);

    double length = getMinLength(*child);
    double breadth = crossLead + getMinBreadth(*child) + crossTrail;
    if (p.weight != 0) {
      // remaining is never 0 here unless the weights wrapped around.
      const double share =
          remaining == 0 ? 0.0 : truncatedShare(p.weight * free / static_cast<double>(remaining) + 0.5);
      // Each child takes its share of what is left, so rounding errors do not add up: 100 over
      // three weights of 1 gives 33, then 67 / 2 rounded to 34, then 33. The min keeps the
      // unsigned count from wrapping below zero.
      remaining -= std::min(remaining, p.weight);
      // A child whose minimum exceeds its share takes the excess from those after it: with 100
      // free, two weights of 1 and a first minimum of 70, the lengths are 70 and 30.
      length = std::max(share, getMinLength(*child));
      free -= length;
    }
    const double main = lead + pos;
    const double base = getCrossPosition(*this);
    double cross = base;
    switch (getCrossAlign(p)) {
      case Placement::Start:
        cross = crossLead + base;
        break;
      case Placement::Centre:
        cross = (getBreadth(*this) - getBreadth(*child)) * 0.5 + base;
        break;
      case Placement::End:
        cross = base + getBreadth(*this) - getBreadth(*child) - crossTrail;
        break;
      case Placement::Fill:
        // In a box of breadth 100 with cross margins 5 and 10, the child starts 5 in and gets a
        // breadth of 85.
        cross = crossLead + base;
        breadth = getBreadth(*this) - crossLead - crossTrail;
        break;
      case Placement::Keep:
        // Hands the child's present values to the setters below instead of computed ones.
        cross = getCrossPosition(*child);
        breadth = getBreadth(*child);
        break;
      default:
        break;
    }
    // Resolved to a number, so the child receives an absolute depth, not one that follows the box.
    const std::int32_t depth = resolve(getZ());
    switch (p.zAlign) {
      case Placement::Above:
        child->setZ(depthBeside(depth, 1));
        break;
      case Placement::Same:
        child->setZ(depth);
        break;
      case Placement::Below:
        child->setZ(depthBeside(depth, -1));
        break;
      default:
        break;
    }
    setPosition(*child, main);
    setCrossPosition(*child, cross);
    {
      // Silences only this box's own connection, which would otherwise start a nested layout for a
      // change the layout itself makes. Other listeners still hear of it.
      const boost::signals2::shared_connection_block quiet(lengthConnection);
      setLength(*child, length);
    }
    {
      const boost::signals2::shared_connection_block quiet(breadthConnection);
      setBreadth(*child, breadth);
    }
    // From 10, with a lead of 3, a length of 20 and a trail of 2, the child sits at 13 and the
    // next one's space begins at 35.
    pos = pos + lead + length + trail;
  }
}

// Here length is height and breadth is width, so a child that changes its height is reported as a
// change along the stacking axis.
boost::signals2::connection VBox::connectLengthChanged(Actor& actor) {
  return actor.connectHeightChanged([this](const ActorPtr& child, double old) { onChildLengthChanged(child, old); });
}

boost::signals2::connection VBox::connectBreadthChanged(Actor& actor) {
  return actor.connectWidthChanged([this](const ActorPtr& child, double old) { onChildBreadthChanged(child, old); });
}

}  // namespace zorbel
