/*
 * Keeps, for one row or box, a short list of storepoints, each with its activity and drawing info,
 * and the uuid of the active one. Reads and changes go through findEntry, a linear scan that suits
 * the one or two entries a row usually holds. A storepoint has to be added before it can be given
 * drawing info or be made active.
 */
#include "organization/organizedactivity.h"

#include <glog/logging.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace schedule {

OrganizedActivity::OrganizedActivity(Kind kind) : OrganizedItem(kind) {}

OrganizedActivity::StorepointEntries::iterator OrganizedActivity::findEntry(const Uuid& storepoint) {
  return std::find_if(storepoints_.begin(), storepoints_.end(),
                      [&storepoint](const auto& entry) { return entry.first == storepoint; });
}

OrganizedActivity::StorepointEntries::const_iterator OrganizedActivity::findEntry(const Uuid& storepoint) const {
  return std::find_if(storepoints_.begin(), storepoints_.end(),
                      [&storepoint](const auto& entry) { return entry.first == storepoint; });
}

bool OrganizedActivity::addStorepoint(Activity* activity, bool makeActive, const Uuid& storepoint) {
  if (findEntry(storepoint) != storepoints_.end()) {
    LOG(ERROR) << "Attempt to add storepoint to organized activity that already exists";
    return false;
  }
  // The drawing info starts empty; addDrawingInfo fills it in later.
  storepoints_.emplace_back(storepoint, StorepointEntry{activity, nullptr});
  // Without makeActive the previous choice stays. On a new item that is a default Uuid, so
  // getActivity() without an argument logs and gives null until a storepoint with that uuid is
  // added or another is made active.
  if (makeActive) activeStorepoint_ = storepoint;
  return true;
}

bool OrganizedActivity::addDrawingInfo(std::shared_ptr<BarDrawingInfo> info, const Uuid& storepoint) {
  auto found = findEntry(storepoint);
  if (found == storepoints_.end()) {
    LOG(ERROR) << "Attempt to add drawing info to organized activity for storepoint that isn't being compared";
    return false;
  }
  found->second.drawingInfo = std::move(info);
  return true;
}

bool OrganizedActivity::setActiveStorepoint(const Uuid& storepoint) {
  if (findEntry(storepoint) == storepoints_.end()) {
    LOG(ERROR) << "Attempt to set active storepoint to storepoint '" << uuidToString(storepoint)
               << "' that isn't being compared";
    return false;
  }
  activeStorepoint_ = storepoint;
  return true;
}

Activity* OrganizedActivity::getActivity(const Uuid& storepoint) const {
  auto found = findEntry(storepoint);
  if (found == storepoints_.end()) {
    LOG(ERROR) << "Could not find activity for compared storepoint " << uuidToString(storepoint);
    return nullptr;
  }
  return found->second.activity;
}

std::shared_ptr<BarDrawingInfo> OrganizedActivity::getDrawingInfo(const Uuid& storepoint) const {
  auto found = findEntry(storepoint);
  // An empty pointer is a valid answer for a storepoint without drawing info, so an unknown
  // storepoint has to be told apart by throwing.
  if (found == storepoints_.end()) throw std::runtime_error("invalid storepoint specified");
  return found->second.drawingInfo;
}

std::unique_ptr<OrganizedItem> OrganizedBarActivity::clone() const {
  return std::make_unique<OrganizedBarActivity>(*this);
}

}  // namespace schedule
