/*
 * Tracks which storepoint the layout shows and which ones it is compared with. The active
 * storepoint is held as a uuid, and the entry of comparisons_ with that uuid is the key
 * comparison, so a change of either can change which entry is the key. Switching storepoints
 * stores the uuid, tells the connected slots, adjusts the comparisons and then rebuilds the
 * comparison bar styles; the other methods that edit comparisons leave that rebuild to their
 * caller.
 */
#include "layout/barstyles.h"
#include "layout/layout.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>

namespace schedule {

namespace {

// Looked up without throwing: setActiveStorepoint calls addComparison after it
// has moved the layout on, and must not leave it half done when the user
// renamed or removed the style.
rgb_t newComparisonColour(const std::vector<std::shared_ptr<BarDrawingInfo>>& bars, const Uuid& storepoint) {
  const auto style = findBarStyle(bars, kBarActivityStyle);
  if (!style) {
    LOG(ERROR) << "Bar style '" << kBarActivityStyle << "' not found; comparison for storepoint ("
               << uuidToString(storepoint) << ") takes the default fill colour";
    return kDefaultBarFill;
  }
  const FillStyle& body = style->getBarInfo().getBody();
  // Comparison styles are filled solid with this colour, so the colour stored with a transparent
  // body, which does not show on the bar itself, is not taken over.
  return body.style == FillStyle::Transparent ? kDefaultBarFill : body.color;
}

}  // namespace

bool Layout::setActiveStorepoint(const Uuid& storepoint, const std::string& name) {
  if (storepoint == storepointUuid_) return false;
  const Uuid previous = storepointUuid_;
  // Stored before the signal goes out, so that a slot asking the layout sees the new storepoint.
  storepointUuid_ = storepoint;
  emitStorepointChanged(storepoint);

  // Looked up only now: a slot may have changed the comparisons.
  if (comparisons_.empty()) {
    addComparison(name, storepoint);
  } else if (findComparison(storepoint) == comparisons_.end()) {
    // The old key entry is handed over in place and keeps its position and colour. With A and B
    // compared and A active, switching to C gives C and B; switching to B instead leaves the list
    // alone and moves the key from number 1 to 2.
    const auto key = findComparison(previous);
    if (key != comparisons_.end()) {
      key->uuid = storepoint;
      key->listName = name;
    }
  }
  // Has to follow the changes above: the sync skips the active storepoint and names styles by
  // listName.
  syncComparisonBars();
  modified_ = true;
  return true;
}

// Emits even when the storepoint stays the same, and touches neither comparisons nor bar styles.
// That is why deserialize calls setActiveStorepoint first.
void Layout::trackNewestStorepoint(const Uuid& storepoint) {
  if (!trackNewest_) {
    trackNewest_ = true;
    modified_ = true;
  }
  storepointUuid_ = storepoint;
  emitStorepointChanged(storepoint);
}

void Layout::stopTrackingNewest() {
  if (!trackNewest_) return;
  trackNewest_ = false;
  modified_ = true;
}

// The reference points into comparisons_, so it must not be kept across a call that adds, removes
// or replaces comparisons.
const StorepointComparison& Layout::getKeyComparison() const {
  const auto key = findComparison(storepointUuid_);
  if (key == comparisons_.end()) {
    LOG(ERROR) << "Key comparison not found";
    throw std::runtime_error("no key storepoint");
  }
  return *key;
}

bool Layout::addComparison(const std::string& name, const Uuid& storepoint) {
  if (findComparison(storepoint) != comparisons_.end()) {
    LOG(ERROR) << "Trying to add comparison for storepoint (" << uuidToString(storepoint)
               << ") that is already compared";
    return false;
  }
  comparisons_.push_back({storepoint, newComparisonColour(bars_, storepoint), name});
  modified_ = true;
  return true;
}

void Layout::setComparisons(const std::vector<StorepointComparison>& comparisons) {
  comparisons_ = comparisons;
  modified_ = true;
}

// Counts from 1, so that 0 can mean there is no key comparison, the case in which getKeyComparison
// throws.
int Layout::getKeyComparisonNumber() const {
  const auto key = findComparison(storepointUuid_);
  return key == comparisons_.end() ? 0 : static_cast<int>(key - comparisons_.begin()) + 1;
}

bool Layout::setMatchBy(std::shared_ptr<Column> column) {
  // The organizations pair activities through this column without checking it.
  if (!column) {
    LOG(ERROR) << "Layout '" << name_ << "' keeps its match column: no column to match compared activities by";
    return false;
  }
  matchColumn_ = std::move(column);
  return true;
}

// Only the key comparison survives; if the active storepoint has no entry, the list ends up empty.
void Layout::clearComparisons() {
  std::erase_if(comparisons_,
                [this](const StorepointComparison& comparison) { return comparison.uuid != storepointUuid_; });
  modified_ = true;
}

// The new entry may carry the same uuid, to change just colour or name, or a uuid that is not
// compared yet.
bool Layout::replaceComparison(const Uuid& storepoint, const StorepointComparison& comparison) {
  const auto target = findComparison(storepoint);
  if (target == comparisons_.end()) {
    LOG(ERROR) << "Trying to replace comparison for storepoint (" << uuidToString(storepoint)
               << ") that is not compared";
    return false;
  }
  // Two entries for one storepoint would make the key comparison ambiguous.
  if (comparison.uuid != storepoint && findComparison(comparison.uuid) != comparisons_.end()) {
    LOG(ERROR) << "Trying to replace comparison for storepoint (" << uuidToString(storepoint)
               << ") with one for storepoint (" << uuidToString(comparison.uuid) << ") that is already compared";
    return false;
  }
  *target = comparison;
  return true;
}

// Dropping the returned connection does not disconnect the slot; a receiver that may die before
// the layout has to disconnect it.
boost::signals2::connection Layout::connectStorepointChanged(const StorepointChangedSignal::slot_type& slot) {
  return storepointChanged_.signal.connect(slot);
}

std::vector<StorepointComparison>::iterator Layout::findComparison(const Uuid& storepoint) {
  return std::find_if(comparisons_.begin(), comparisons_.end(),
                      [&storepoint](const StorepointComparison& comparison) { return comparison.uuid == storepoint; });
}

std::vector<StorepointComparison>::const_iterator Layout::findComparison(const Uuid& storepoint) const {
  return std::find_if(comparisons_.begin(), comparisons_.end(),
                      [&storepoint](const StorepointComparison& comparison) { return comparison.uuid == storepoint; });
}

// By value: a slot that moves the layout on must not change what later slots receive.
void Layout::emitStorepointChanged(Uuid storepoint) { storepointChanged_.signal(storepoint); }

}  // namespace schedule
