#pragma once
// Which activity-code groups of a layout are rolled up (collapsed). The tree
// mirrors the grouping: below the root, a node per value of the outermost
// grouping code, below that a node per value of the next code, and so on. A
// chain of (code uuid, value uuid) pairs, outermost first, names one group.
//
//   RolledUpStates root;                                     // nil uuids, not rolled up
//   root.setRolledUp({{phase, design}, {area, north}});      // creates the path
//   root.isRolledUp({{phase, design}, {area, north}});       // true
//   root.clearRolledUp({{phase, design}, {area, north}});    // prunes empty nodes up to the root
//
// GUI thread only.

#include "uuid.h"

#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace schedule {

// (code uuid, value uuid), outermost group first; never empty.
using RolledUpChain = std::vector<std::pair<Uuid, Uuid>>;

struct RolledUpStates {
  Uuid codeUuid{};
  Uuid valueUuid{};
  bool rolledUp = false;
  std::vector<RolledUpStates> children;

  friend bool operator==(const RolledUpStates&, const RolledUpStates&) = default;

  // Called on the root: the chain's pairs name the nodes below it. Below the
  // root a node whose pair differs from the chain's first pair logs "First code
  // of rolled up code value chain does not match" (or "First value ...") and
  // answers false.
  bool isRolledUp(const RolledUpChain& chain) const;
  // Marks the group rolled up, creating the missing nodes of its path; true.
  bool setRolledUp(const RolledUpChain& chain);
  // Marks the group expanded and removes nodes left without children and not
  // rolled up, up to the root. Clearing a group that is not rolled up changes
  // nothing.
  bool clearRolledUp(const RolledUpChain& chain);

  // Appends one "rolledup" element for this node with its subtree nested in it.
  bool serialize(tinyxml2::XMLElement* parent) const;
};

}  // namespace schedule
