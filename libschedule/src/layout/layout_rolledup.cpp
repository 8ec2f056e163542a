#include "layout/layout.h"

namespace schedule {

bool Layout::isRolledUp(const RolledUpChain& chain) const { return rolledUpStates_.isRolledUp(chain); }

bool Layout::setRolledUp(const RolledUpChain& chain) {
  const bool set = rolledUpStates_.setRolledUp(chain);
  if (set) modified_ = true;
  return set;
}

// Marked modified also when the group was expanded already, as every clearing
// the view asks for is; only a refused (empty) chain leaves the flag.
bool Layout::clearRolledUp(const RolledUpChain& chain) {
  const bool cleared = rolledUpStates_.clearRolledUp(chain);
  if (!chain.empty()) modified_ = true;
  return cleared;
}

}  // namespace schedule
