#pragma once
// The stage's spatial index: an R-tree of actor boxes (at most 8, at least 4
// entries a node, quadratic split) answering "which actors' boxes meet this
// area" in logarithmic time.
//
//   ActorIndex index;
//   index.place(&actor, {actor.getX(), actor.getY(), actor.getRight(), actor.getBottom()});
//   std::vector<Actor*> hits;
//   index.search({x, y, x, y}, hits);          // a point query
//   index.erase(&actor);
//
// The index remembers the box each actor was placed under and takes the actor
// out by that box, never by one rebuilt from the actor's present geometry,
// which may have changed silently or be filtered differently by then. A box
// that is not finite or whose right or bottom lies before its left or top
// meets no area; its actor is kept aside, unsearchable, until it is placed
// again under a proper box.

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace zorbel {

class Actor;

class ActorIndex {
 public:
  struct Area {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    bool operator==(const Area&) const = default;
  };

  ActorIndex();
  ~ActorIndex();
  ActorIndex(const ActorIndex&) = delete;
  ActorIndex& operator=(const ActorIndex&) = delete;

  // Files the actor under the box; an actor already filed is first taken out
  // under its old box.
  void place(Actor* actor, const Area& box);
  // Files many actors at once; packs the tree when the index is empty.
  void placeAll(const std::vector<std::pair<Actor*, Area>>& entries);
  // Takes the actor out; false when it was not filed.
  bool erase(Actor* actor);
  // The box the actor was filed under.
  std::optional<Area> boxOf(const Actor* actor) const;

  // Appends every searchable actor whose box meets the area, edges included
  // (boxes that only touch count). No order.
  void search(const Area& area, std::vector<Actor*>& out) const;
  // Appends the actors kept aside as unsearchable.
  void appendUnsearchable(std::vector<Actor*>& out) const;

  std::size_t size() const;

  static bool searchable(const Area& box);

 private:
  struct Tree;
  std::unique_ptr<Tree> tree;
};

}  // namespace zorbel
