#pragma once
// Which activity-code groups of a layout are rolled up (collapsed). The tree
// mirrors the grouping: below the root, a node per value of the outermost
// grouping code, below that a node per value of the next code, and so on. A
// chain of (code uuid, value uuid) pairs, outermost first, names one group.
//
//   RolledUpStates root;                                     // nil uuids, not rolled up
//   root.setRolledUp({{phase, design}, {area, north}});      // creates the path
//   root.isRolledUp({{phase, design}, {area, north}});       // true
//   root.clearRolledUp({{phase, design}, {area, north}});    // true; prunes emptied nodes up to the root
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

  // The root is the node whose uuids are nil: the chain's pairs name the nodes
  // below it. Any other node answers only for a chain that starts with its own
  // pair; otherwise it logs "First code of rolled up code value chain does not
  // match" (or "First value ...") and answers false. An empty chain is logged
  // and answers false.
  bool isRolledUp(const RolledUpChain& chain) const;
  // Marks the group rolled up, creating the missing nodes of its path; true.
  bool setRolledUp(const RolledUpChain& chain);
  // Marks the group expanded; true when it was rolled up. The group's node is
  // removed when it has no children, and so, walking up, is each enclosing
  // group that is left without children (its flag is cleared with it), up to
  // the root. Clearing a group that is not rolled up changes nothing.
  bool clearRolledUp(const RolledUpChain& chain);

  // Appends one "rolledup" element for this node with its subtree nested in it.
  bool serialize(tinyxml2::XMLElement* parent) const;
};

}  // namespace schedule
