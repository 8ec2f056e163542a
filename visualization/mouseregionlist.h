#pragma once
// The clickable regions of one window, rebuilt on every paint.
//
//   list.clear();                               // start of the paint
//   ... drawing passes add their regions ...
//   list.sort();                                // end of the paint: front-most first
//   MouseRegion* hit = list.findFirstAt(px, py);
//
// The list owns its regions. The finders answer pointers into the list that stay
// valid until the list is next cleared; a caller that keeps a region past the
// next paint takes a clone. A finder runs the regions' hit tests, so it also sets
// the part of every composite region it tries.

#include "mouseregion.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace schedule {
class Activity;
}  // namespace schedule

namespace visualization {

class MR_Relationship;

class MouseRegionList {
 public:
  MouseRegionList();
  ~MouseRegionList();
  MouseRegionList(const MouseRegionList&) = delete;
  MouseRegionList& operator=(const MouseRegionList&) = delete;

  // Appends the region and marks the list unsorted. A null region is logged at
  // ERROR and refused with false; the list is unchanged.
  bool add(std::unique_ptr<MouseRegion> region);
  // Appends a relationship region with these fields and no segments yet, and
  // answers it for its segments. A chart paint adds thousands: the list makes
  // them from the ones it deleted, so that once it has held as many a paint
  // allocates none.
  MR_Relationship& addRelationship(const schedule::Activity* predecessor, const schedule::Activity* successor,
                                   std::int32_t type, bool retainsLogic, bool ignoredByRetainedLogic, double depth);

  // Stable sort by layer, ascending: regions of equal layer keep the order in
  // which they were added. Always true.
  bool sort();
  // Deletes every region; the storage is kept for the next paint. Always true.
  bool deleteAll();
  // deleteAll, and the list is unsorted. Always true.
  bool clear();

  // The first region, in list order, that contains the point: after sort, the
  // front-most one. Null when none does.
  MouseRegion* findFirstAt(double x, double y);
  // Every region containing the point whose type is `type`, or of any type for
  // MR_ANY, in list order.
  std::vector<MouseRegion*> findAllAt(double x, double y, MouseRegionType type);
  // Every region lying wholly inside the rectangle, in list order.
  std::vector<MouseRegion*> findAllInside(double x, double y, double width, double height);

  bool isSorted() const { return sorted; }
  std::size_t size() const { return regions.size(); }
  bool empty() const { return regions.empty(); }
  // The regions in list order.
  const std::vector<std::unique_ptr<MouseRegion>>& getRegions() const { return regions; }

 private:
  std::vector<std::unique_ptr<MouseRegion>> regions;
  bool sorted = false;
  // Relationship regions deleted, for addRelationship to make again.
  std::vector<std::unique_ptr<MR_Relationship>> spareRelationships;
  // Scratch of sort, kept for its capacity.
  struct SortKey {
    double layer;
    std::uint32_t place;
  };
  std::vector<SortKey> sortKeys;
  std::vector<std::unique_ptr<MouseRegion>> sortedRegions;
};

}  // namespace visualization
