/*
 * Keeps two records in step: a map from each actor to the box it was filed under, and beside it
 * either an R-tree entry or, for an unsearchable box, membership of a set kept aside. Placing
 * fills both, erasing asks the map which of the two holds the actor, and searching reads the tree
 * alone. Actors serve here purely as pointer keys and are not dereferenced, so a later change in
 * an actor's geometry has no effect until it is placed again.
 */
#include "actorindex.h"

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>
#include <boost/iterator/function_output_iterator.hpp>

#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace zorbel {

namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

using TreePoint = bg::model::point<double, 2, bg::cs::cartesian>;
using TreeBox = bg::model::box<TreePoint>;
using Entry = std::pair<TreeBox, Actor*>;

// An actor is filed once, so its pointer alone identifies its entry. The
// library's default would also compare boxes with a tolerance.
struct SameActor {
  bool operator()(const Entry& a, const Entry& b) const { return a.second == b.second; }
};

using RTree = bgi::rtree<Entry, bgi::quadratic<8, 4>, bgi::indexable<Entry>, SameActor>;

TreeBox toTree(const ActorIndex::Area& box) {
  return TreeBox(TreePoint(box.left, box.top), TreePoint(box.right, box.bottom));
}

}  // namespace

struct ActorIndex::Tree {
  RTree rtree;
  std::unordered_map<Actor*, Area> boxes;
  std::unordered_set<Actor*> unsearchable;
};

ActorIndex::ActorIndex() : tree(std::make_unique<Tree>()) {}

ActorIndex::~ActorIndex() = default;

bool ActorIndex::searchable(const Area& box) {
  // Zero-size boxes pass, so a point query such as {5, 5, 5, 5} is valid.
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom) &&
         box.left <= box.right && box.top <= box.bottom;
}

void ActorIndex::place(Actor* actor, const Area& box) {
  // emplace leaves an existing key untouched, so without this step a re-filed actor would keep its
  // old box in the map and gain a second tree entry.
  erase(actor);
  tree->boxes.emplace(actor, box);
  if (searchable(box)) {
    tree->rtree.insert(Entry(toTree(box), actor));
  } else {
    tree->unsearchable.insert(actor);
  }
}

void ActorIndex::placeAll(const std::vector<std::pair<Actor*, Area>>& entries) {
  if (!tree->boxes.empty()) {
    for (const auto& [actor, box] : entries) place(actor, box);
    return;
  }
  // A repeated actor keeps its last box, as with place().
  for (const auto& [actor, box] : entries) tree->boxes.insert_or_assign(actor, box);
  // The map has already merged repeats, so each actor yields one entry. Building from the whole
  // range lets Boost pack the tree instead of splitting nodes insert by insert.
  std::vector<Entry> packed;
  packed.reserve(tree->boxes.size());
  for (const auto& [actor, box] : tree->boxes) {
    if (searchable(box)) {
      packed.emplace_back(toTree(box), actor);
    } else {
      tree->unsearchable.insert(actor);
    }
  }
  tree->rtree = RTree(packed.begin(), packed.end());
}

bool ActorIndex::erase(Actor* actor) {
  const auto filed = tree->boxes.find(actor);
  if (filed == tree->boxes.end()) return false;
  if (searchable(filed->second)) {
    // Removal descends by box before it compares actors, so it needs the same box the entry was
    // inserted with.
    tree->rtree.remove(Entry(toTree(filed->second), actor));
  } else {
    tree->unsearchable.erase(actor);
  }
  tree->boxes.erase(filed);
  return true;
}

std::optional<ActorIndex::Area> ActorIndex::boxOf(const Actor* actor) const {
  const auto filed = tree->boxes.find(const_cast<Actor*>(actor));
  if (filed == tree->boxes.end()) return std::nullopt;
  return filed->second;
}

void ActorIndex::search(const Area& area, std::vector<Actor*>& out) const {
  if (!searchable(area)) return;
  const TreeBox query = toTree(area);
  tree->rtree.query(bgi::intersects(query),
                    boost::make_function_output_iterator([&out](const Entry& e) { out.push_back(e.second); }));
}

void ActorIndex::appendUnsearchable(std::vector<Actor*>& out) const {
  out.insert(out.end(), tree->unsearchable.begin(), tree->unsearchable.end());
}

// Counts the unsearchable actors too.
std::size_t ActorIndex::size() const { return tree->boxes.size(); }

}  // namespace zorbel
