#pragma once
// A container that places child actors: the stage anchors its children against
// the visible area, a box stacks them along one axis. Both take the same
// placement record; each reads only the fields that matter to it.
//
//   zorbel::Placement fill;
//   fill.horizontalAlign = zorbel::Placement::Fill;
//   fill.verticalAlign = zorbel::Placement::Fill;
//   stage->addChild(tiers, fill);          // tiers covers the whole window
//
//   zorbel::Placement line{.weight = 0, .marginRight = 2};
//   tiers->addChild(header, line);         // stacked under the earlier children
//
// A group holds its children by shared pointer, so a child lives at least as
// long as it is in a group.

#include <cstdint>
#include <memory>

namespace zorbel {

class Actor;

struct Placement {
  // Values of horizontalAlign and verticalAlign. Any other value leaves that
  // axis alone; Keep is understood by boxes only.
  enum Align : std::int32_t { Start = 0, Centre = 1, End = 2, Fill = 3, Keep = 4 };
  // Values of zAlign (boxes only): the child's depth relative to its box. Any
  // other value leaves the child's depth alone.
  enum Depth : std::int32_t { Above = 0, Same = 1, Below = 2 };

  // Boxes only: the child's share of the box's free length; 0 keeps the child
  // at its minimum length.
  std::uint32_t weight = 0;
  double marginTop = 0.0;
  double marginLeft = 0.0;
  double marginRight = 0.0;
  double marginBottom = 0.0;
  std::int32_t horizontalAlign = Start;
  std::int32_t verticalAlign = Start;
  std::int32_t zAlign = Above;
};

class Group {
 public:
  virtual ~Group() = default;

  // Appends the child with its placement and places it at once. The same actor
  // may be added more than once; each entry is placed on its own.
  virtual void addChild(const std::shared_ptr<Actor>& actor, const Placement& placement) = 0;
  // Removes the first entry of the actor; an actor that is not a child is
  // ignored.
  virtual void removeChild(const std::shared_ptr<Actor>& actor) = 0;
  // Inserts the child in front of the first entry of `before` and places it.
  // False, and nothing changes, when `before` is not a child.
  virtual bool insertChildBefore(const std::shared_ptr<Actor>& actor, const std::shared_ptr<Actor>& before,
                                 const Placement& placement) = 0;
  // Removes every child.
  virtual void clearChildren() = 0;

 protected:
  Group() = default;
  Group(const Group&) = default;
  Group& operator=(const Group&) = default;
};

}  // namespace zorbel
