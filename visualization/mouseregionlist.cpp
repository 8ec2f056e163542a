#include "mouseregionlist.h"

#include <glog/logging.h>

#include <algorithm>
#include <utility>

namespace visualization {

bool MouseRegionList::add(std::unique_ptr<MouseRegion> region) {
  if (!region) {
    LOG(ERROR) << "Attempt to add null mouse region";
    return false;
  }
  regions.push_back(std::move(region));
  sorted = false;
  return true;
}

bool MouseRegionList::sort() {
  std::stable_sort(regions.begin(), regions.end(),
                   [](const auto& a, const auto& b) { return a->getLayer() < b->getLayer(); });
  sorted = true;
  return true;
}

bool MouseRegionList::deleteAll() {
  regions.clear();
  return true;
}

bool MouseRegionList::clear() {
  deleteAll();
  sorted = false;
  return true;
}

MouseRegion* MouseRegionList::findFirstAt(double x, double y) {
  for (const auto& region : regions)
    if (region->contains(x, y)) return region.get();
  return nullptr;
}

std::vector<MouseRegion*> MouseRegionList::findAllAt(double x, double y, MouseRegionType type) {
  std::vector<MouseRegion*> found;
  for (const auto& region : regions)
    if ((type == MR_ANY || region->getType() == type) && region->contains(x, y)) found.push_back(region.get());
  return found;
}

std::vector<MouseRegion*> MouseRegionList::findAllInside(double x, double y, double width, double height) {
  std::vector<MouseRegion*> found;
  for (const auto& region : regions)
    if (region->isInside(x, y, width, height)) found.push_back(region.get());
  return found;
}

}  // namespace visualization
