/*
 * Owns the mouse regions of a window and answers which of them lie at a point or inside a
 * rectangle. Regions are added in drawing order, sort brings the smaller layers to the front, and
 * the finders scan from the beginning, so the first hit is the foremost one only if sort ran after
 * the last addition. Relationship regions are recycled: emptying the list moves them to a spare
 * pool, from which addRelationship refills them.
 */
#include "mouseregionlist.h"

#include "mouseregionsactivity.h"

#include <glog/logging.h>

#include <algorithm>
#include <typeinfo>
#include <utility>

namespace visualization {

MouseRegionList::MouseRegionList() = default;
MouseRegionList::~MouseRegionList() = default;

bool MouseRegionList::add(std::unique_ptr<MouseRegion> region) {
  if (!region) {
    LOG(ERROR) << "Attempt to add null mouse region";
    return false;
  }
  regions.push_back(std::move(region));
  sorted = false;
  return true;
}

// The returned reference stays good through sort, which moves only the owning pointers. Once the
// list is emptied, the object may be refilled for another relationship.
MR_Relationship& MouseRegionList::addRelationship(const schedule::Activity* predecessor,
                                                  const schedule::Activity* successor, std::int32_t type,
                                                  bool retainsLogic, bool ignoredByRetainedLogic, double depth) {
  std::unique_ptr<MR_Relationship> region;
  if (spareRelationships.empty()) {
    region = std::make_unique<MR_Relationship>(predecessor, successor, type, retainsLogic, ignoredByRetainedLogic,
                                               std::vector<MR_Line>{}, depth);
  } else {
    region = std::move(spareRelationships.back());
    spareRelationships.pop_back();
    // The spares lie apart on the heap and are rarely still in the cache: the
    // next one is fetched while this one is filled.
    if (!spareRelationships.empty()) __builtin_prefetch(spareRelationships.back().get(), 1);
    region->reset(predecessor, successor, type, retainsLogic, ignoredByRetainedLogic, depth);
  }
  MR_Relationship& added = *region;
  regions.push_back(std::move(region));
  sorted = false;
  return added;
}

bool MouseRegionList::sort() {
  // Each region's layer is read once: the regions lie apart on the heap, and
  // a sort comparing them would fetch each of them many times.
  sortKeys.clear();
  sortKeys.reserve(regions.size());
  for (std::size_t i = 0; i < regions.size(); ++i)
    sortKeys.push_back(SortKey{regions[i]->getLayer(), static_cast<std::uint32_t>(i)});
  // Compares layers alone, so the stable sort keeps equal layers in the order they were added:
  // layers 460, 410, 460 at places 0, 1, 2 end up as places 1, 0, 2.
  const auto byLayer = [](const SortKey& a, const SortKey& b) { return a.layer < b.layer; };
  if (!std::is_sorted(sortKeys.begin(), sortKeys.end(), byLayer)) {
    std::stable_sort(sortKeys.begin(), sortKeys.end(), byLayer);
    sortedRegions.clear();
    sortedRegions.reserve(regions.size());
    for (const SortKey& key : sortKeys) sortedRegions.push_back(std::move(regions[key.place]));
    regions.swap(sortedRegions);
    // After the swap this holds only moved-from null pointers; clearing drops them but keeps the
    // capacity for the next sort.
    sortedRegions.clear();
  }
  sorted = true;
  return true;
}

bool MouseRegionList::deleteAll() {
  for (std::unique_ptr<MouseRegion>& region : regions) {
    // Only the class itself: a derived one would be made again as another.
    if (region->getType() == MR_RELATIONSHIP && typeid(*region) == typeid(MR_Relationship))
      spareRelationships.emplace_back(static_cast<MR_Relationship*>(region.release()));
  }
  // Destroys the regions not released above; the released entries are null by now.
  regions.clear();
  return true;
}

bool MouseRegionList::clear() {
  deleteAll();
  sorted = false;
  return true;
}

// Stops at the first hit, so regions behind it are not tested and their recorded parts stay as
// they were.
MouseRegion* MouseRegionList::findFirstAt(double x, double y) {
  for (const auto& region : regions)
    if (region->contains(x, y)) return region.get();
  return nullptr;
}

// The type is compared before the hit test, so regions of other types keep their recorded part.
// The pointers are borrowed from the list.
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
