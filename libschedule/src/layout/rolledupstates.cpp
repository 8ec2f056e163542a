#include "layout/rolledupstates.h"

#include <glog/logging.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <span>

namespace schedule {

namespace {

using ChainView = std::span<const std::pair<Uuid, Uuid>>;

// The root stands for the whole layout and names no group: its uuids are nil.
bool isRoot(const RolledUpStates& node) { return node.codeUuid.is_nil() && node.valueUuid.is_nil(); }

bool names(const RolledUpStates& node, const std::pair<Uuid, Uuid>& pair) {
  return node.codeUuid == pair.first && node.valueUuid == pair.second;
}

// Below the root a node answers only for the chain that starts with its own
// pair; what is left of the chain names its descendants. Empty when the chain
// was meant for another node.
std::optional<ChainView> chainBelow(const RolledUpStates& node, ChainView chain, bool root) {
  if (root) return chain;
  if (node.codeUuid != chain.front().first) {
    LOG(ERROR) << "First code of rolled up code value chain does not match";
    return std::nullopt;
  }
  if (node.valueUuid != chain.front().second) {
    LOG(ERROR) << "First value of rolled up code value chain does not match";
    return std::nullopt;
  }
  return chain.subspan(1);
}

template <class Node>
auto findChild(Node& node, const std::pair<Uuid, Uuid>& pair) {
  return std::find_if(node.children.begin(), node.children.end(),
                      [&pair](const RolledUpStates& child) { return names(child, pair); });
}

bool isRolledUpAt(const RolledUpStates& node, ChainView chain, bool root) {
  const auto rest = chainBelow(node, chain, root);
  if (!rest) return false;
  if (rest->empty()) return node.rolledUp;
  const auto child = findChild(node, rest->front());
  return child != node.children.end() && isRolledUpAt(*child, *rest, false);
}

bool setRolledUpAt(RolledUpStates& node, ChainView chain, bool root) {
  const auto rest = chainBelow(node, chain, root);
  if (!rest) return false;
  if (rest->empty()) {
    node.rolledUp = true;
    return true;
  }
  auto child = findChild(node, rest->front());
  if (child == node.children.end()) {
    node.children.push_back(RolledUpStates{rest->front().first, rest->front().second, false, {}});
    child = std::prev(node.children.end());
  }
  return setRolledUpAt(*child, *rest, false);
}

// Answers whether the parent should clear this node: the named group reports
// its own flag, every node above it whether it has just lost its last child.
// `cleared` tells the caller whether the named group was rolled up.
bool clearRolledUpAt(RolledUpStates& node, ChainView chain, bool root, bool& cleared) {
  const auto rest = chainBelow(node, chain, root);
  if (!rest) return false;
  if (rest->empty()) {
    cleared = node.rolledUp;
    return node.rolledUp;
  }
  const auto child = findChild(node, rest->front());
  if (child == node.children.end() || !clearRolledUpAt(*child, *rest, false, cleared)) return false;
  child->rolledUp = false;
  if (child->children.empty()) node.children.erase(child);
  return node.children.empty();
}

bool refuseEmpty(const RolledUpChain& chain) {
  if (!chain.empty()) return false;
  LOG(ERROR) << "Empty rolled up code value chain";
  return true;
}

}  // namespace

bool RolledUpStates::isRolledUp(const RolledUpChain& chain) const {
  if (refuseEmpty(chain)) return false;
  return isRolledUpAt(*this, chain, isRoot(*this));
}

bool RolledUpStates::setRolledUp(const RolledUpChain& chain) {
  if (refuseEmpty(chain)) return false;
  return setRolledUpAt(*this, chain, isRoot(*this));
}

bool RolledUpStates::clearRolledUp(const RolledUpChain& chain) {
  if (refuseEmpty(chain)) return false;
  bool cleared = false;
  const bool root = isRoot(*this);
  clearRolledUpAt(*this, chain, root, cleared);
  // A node asked about itself has no parent to clear its flag for it.
  if (cleared && !root && chain.size() == 1) rolledUp = false;
  return cleared;
}

}  // namespace schedule
