/*
 * Copies network boxes and builds the loose box of a drag from an existing box, sharing its
 * drawing infos rather than duplicating them.
 */
#include "organization/organizednetworkactivity.h"

namespace schedule {

std::unique_ptr<OrganizedItem> OrganizedNetworkActivity::clone() const {
  return std::make_unique<OrganizedNetworkActivity>(*this);
}

OrganizedLooseNetworkActivity::OrganizedLooseNetworkActivity(const OrganizedNetworkActivity& box)
    : OrganizedActivity(LooseNetworkActivity) {
  for (const auto& [storepoint, entry] : box.getStorepoints()) {
    // Must come before addDrawingInfo, which refuses a storepoint that has not been added.
    addStorepoint(entry.activity, storepoint == box.getActiveStorepoint(), storepoint);
    addDrawingInfo(entry.drawingInfo, storepoint);
  }
}

std::unique_ptr<OrganizedItem> OrganizedLooseNetworkActivity::clone() const {
  return std::make_unique<OrganizedLooseNetworkActivity>(*this);
}

}  // namespace schedule
