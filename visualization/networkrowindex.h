#pragma once
// The network's rows and relationship entries by the heights they can reach,
// built once per organize, so that a network paint visits what the window
// shows instead of every box and every entry of the diagram:
//
//   const NetworkRowIndex& index = visualizer.getPassCaches().networkRowsOf(network, lineHeight);
//   index.forEachCandidate(top, bottom, band, [&](const OrganizedNetworkActivity& box, std::span<...> links) {...});
//   drawIndexedNetworkRows(visualizer, context, regions, network, layout, true, band);   // the rows pass's walk
//
// A box reaches from half a line above its centre to a line below it, as the
// activity drawing culls it; an entry from half a line above the higher of its
// two ends' centres to a line below the lower, as the relationship step culls
// it. The relationship drawing then tests a rectangle between the same ends,
// so every entry it can accept is a candidate too. Loose copies of a drag are
// always visited, after the boxes, as they stand in the items.

#include "organizedpasses.h"
#include "rendercontext.h"
#include "timebase.h"
#include "verticalintervals.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace schedule {
class Layout;
class NetworkOrganization;
class OrganizedNetworkActivity;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

class NetworkRowIndex {
 public:
  // Indexes the network's boxes (the items before any loose copy) at line
  // height `lineHeight`, and where their entries' ends stand in whole `unit`s
  // from `epoch` (the time axis's anchor then; none when it is unset).
  void build(const schedule::NetworkOrganization& network, double lineHeight, schedule::BaseUnit unit,
             const schedule::Instant& epoch);

  double lineHeight() const { return lineHeight_; }
  schedule::BaseUnit unit() const { return unit_; }
  const schedule::Instant& epoch() const { return epoch_; }
  std::size_t boxCount() const { return boxes_.size(); }
  // Whether the network's items still begin with the indexed boxes: a drag
  // adds and drops loose copies after them without organizing again.
  bool matches(const schedule::NetworkOrganization& network) const;

  // Whole units from the epoch, both ends included.
  struct UnitRange {
    double first = 0.0;
    double last = 0.0;
  };
  // Called for each box that may draw into [top, bottom] (or into the band),
  // in item order, with the places in its list of its entries that may
  // (ascending), those with both ends before or both after `across` left
  // out; `boxReaches` is false for a box visited for its entries alone.
  using Visit = std::function<void(const schedule::OrganizedNetworkActivity& box, bool boxReaches,
                                   std::span<const std::uint32_t> links)>;
  void forEachCandidate(double top, double bottom, const std::optional<RubberBand>& band,
                        const std::optional<UnitRange>& across, const Visit& visit) const;

 private:
  static constexpr std::uint32_t kBoxItself = 0xffffffffu;

  double lineHeight_ = 0.0;
  schedule::BaseUnit unit_ = schedule::BaseUnit::Days;
  schedule::Instant epoch_;
  std::vector<const schedule::OrganizedNetworkActivity*> boxes_;
  // One interval per box and per entry whose successor has a box, in item
  // order, each box before its entries: the box's place and the entry's place
  // in its list (kBoxItself for the box).
  std::vector<std::uint32_t> owners_;
  std::vector<std::uint32_t> places_;
  // The units from the epoch of an entry's nearer and farther end; the
  // widest range for a box, and for every entry without an epoch.
  std::vector<std::int32_t> firstUnits_;
  std::vector<std::int32_t> lastUnits_;
  VerticalIntervals reaches_;
  // Scratch of the last search, kept for its capacity.
  mutable std::vector<std::uint32_t> hits_;
  mutable std::vector<std::uint32_t> links_;
};

// What the last network walk visited: boxes and loose copies, and the
// relationship entries considered.
struct NetworkWalkCounts {
  std::size_t rows = 0;
  std::size_t entries = 0;
};

// Draws the network's rows that can reach the painted area or the band, and
// their entries that can reach the painted area, in item order, then every
// loose copy, and queues the relationship segments merged
// (RelationshipLineMerger): the same operations in the same order, and the
// same regions, as drawing every item of the network in turn with one merger
// and queuing it. Answers what it visited.
NetworkWalkCounts drawIndexedNetworkRows(ScheduleVisualizer& visualizer, const RenderContext& context,
                                         MouseRegionList& regions, const schedule::NetworkOrganization& network,
                                         const schedule::Layout& layout, bool interactive,
                                         const std::optional<RubberBand>& band);

}  // namespace visualization
