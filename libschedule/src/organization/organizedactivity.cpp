#include "organization/organizedactivity.h"

#include <glog/logging.h>

#include <stdexcept>
#include <utility>

namespace schedule {

namespace {
// The compared storepoints of an item are few; the buckets still cover a
// layout with many comparisons without rehashing.
constexpr std::size_t kStorepointBuckets = 8;
}  // namespace

OrganizedActivity::OrganizedActivity(Kind kind) : OrganizedItem(kind), storepoints_(kStorepointBuckets) {
  storepoints_.max_load_factor(1.0f);
}

bool OrganizedActivity::addStorepoint(Activity* activity, bool makeActive, const Uuid& storepoint) {
  if (!storepoints_.try_emplace(storepoint, StorepointEntry{activity, nullptr}).second) {
    LOG(ERROR) << "Attempt to add storepoint to organized activity that already exists";
    return false;
  }
  if (makeActive) activeStorepoint_ = storepoint;
  return true;
}

bool OrganizedActivity::addDrawingInfo(std::shared_ptr<BarDrawingInfo> info, const Uuid& storepoint) {
  auto found = storepoints_.find(storepoint);
  if (found == storepoints_.end()) {
    LOG(ERROR) << "Attempt to add drawing info to organized activity for storepoint that isn't being compared";
    return false;
  }
  found->second.drawingInfo = std::move(info);
  return true;
}

bool OrganizedActivity::setActiveStorepoint(const Uuid& storepoint) {
  if (!storepoints_.contains(storepoint)) {
    LOG(ERROR) << "Attempt to set active storepoint to storepoint '" << uuidToString(storepoint)
               << "' that isn't being compared";
    return false;
  }
  activeStorepoint_ = storepoint;
  return true;
}

Activity* OrganizedActivity::getActivity(const Uuid& storepoint) const {
  auto found = storepoints_.find(storepoint);
  if (found == storepoints_.end()) {
    LOG(ERROR) << "Could not find activity for compared storepoint " << uuidToString(storepoint);
    return nullptr;
  }
  return found->second.activity;
}

std::shared_ptr<BarDrawingInfo> OrganizedActivity::getDrawingInfo(const Uuid& storepoint) const {
  auto found = storepoints_.find(storepoint);
  if (found == storepoints_.end()) throw std::runtime_error("invalid storepoint specified");
  return found->second.drawingInfo;
}

std::unique_ptr<OrganizedItem> OrganizedBarActivity::clone() const {
  return std::make_unique<OrganizedBarActivity>(*this);
}

}  // namespace schedule
