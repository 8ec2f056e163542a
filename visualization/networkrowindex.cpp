/*
 * Answers which network boxes and relationship entries can show in a vertical window, and draws
 * just those. Building turns each box and each drawable entry into one vertical interval, with
 * parallel arrays that lead from an interval back to its box, its place in the link list and its
 * span in time. A search collects the intervals that meet the window, groups them by box and drops
 * entries lying wholly to one side. The drawing walk feeds each group to the activity drawing,
 * then draws the items behind the indexed boxes, and queues the merged lines last. If the items no
 * longer match the index, it draws every item instead.
 */
#include "networkrowindex.h"

#include "activity.h"
#include "chartpasscaches.h"
#include "filters/appliedfiltersevaluator.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "mouseregionsactivity.h"
#include "networkactivity.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "organization/organizednetworkactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace visualization {

namespace {

using schedule::OrganizedItem;
using schedule::OrganizedNetworkActivity;

// Rounding between the index's sums and the drawing's own comparisons never
// reaches a unit.
constexpr double kSlack = 1.0;
// Whole units between two dates, each counted from another date, differ from
// the units between them by less than two.
constexpr double kUnitSlack = 3.0;

// Where the visible area stands across, in whole units from the index's
// epoch, with room for the units' truncation; none without an epoch or an
// origin. The relationship drawing refuses a line whose two ends lie both left
// or both right of the visible area.
std::optional<NetworkRowIndex::UnitRange> acrossVisibleArea(const ScheduleVisualizer& visualizer,
                                                            const RenderContext& context,
                                                            const NetworkRowIndex& index) {
  // The range is counted from the epoch the index was built with, while the window is measured
  // from the current anchor, so the two may differ.
  const schedule::Instant origin = visualizer.getAnchor();
  const double perUnit = visualizer.getDevUnitsPerBaseUnit();
  // Written as a negated comparison so that a NaN scale is refused along with zero and negative
  // ones, before the divisions below.
  if (index.epoch().is_special() || origin.is_special() || !(perUnit > 0.0)) return std::nullopt;
  const double left = context.visibleX / perUnit;
  const double right = (context.visibleX + context.visibleWidth) / perUnit;
  if (!std::isfinite(left) || !std::isfinite(right)) return std::nullopt;
  // Moves window units onto the epoch's count. With visibleX 200, visibleWidth 100 and 10 device
  // units per unit, the window is 20 to 30; an origin 5 units after the epoch and a buffer of 2
  // shift it by 3, and the slack widens 23 to 33 into 20 to 36.
  const double shift =
      static_cast<double>(schedule::unitsBetween(index.epoch(), origin, index.unit())) - visualizer.getBuffer();
  return NetworkRowIndex::UnitRange{left + shift - kUnitSlack, right + shift + kUnitSlack};
}

}  // namespace

// Refills everything from scratch. The four arrays owners_, places_, firstUnits_ and lastUnits_
// must grow in step with the local interval list, because an interval's position in that list is
// the number a later search returns and uses to look into all of them.
void NetworkRowIndex::build(const schedule::NetworkOrganization& network, double lineHeight, schedule::BaseUnit unit,
                            const schedule::Instant& epoch) {
  lineHeight_ = lineHeight;
  unit_ = unit;
  epoch_ = epoch;
  boxes_.clear();
  owners_.clear();
  places_.clear();
  firstUnits_.clear();
  lastUnits_.clear();
  constexpr std::int32_t everywhereFirst = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t everywhereLast = std::numeric_limits<std::int32_t>::max();
  const double h = lineHeight;
  const double highestLine = network.getMaxLine();
  std::vector<VerticalReach> reaches;
  for (const auto& item : network.getItems()) {
    // Boxes stand first in the items, so the first item of another kind ends the indexed part, and
    // a box's place here equals its place in the items.
    if (item->kind() != OrganizedItem::NetworkActivity) break;
    const auto& box = static_cast<const OrganizedNetworkActivity&>(*item);
    const auto owner = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(&box);
    const double d = networkRowCentre(box, h, highestLine);
    // With a line height of 20 and a centre at 100, the box reaches from 90 to 120.
    reaches.push_back(VerticalReach{d - h / 2.0, d + h});
    owners_.push_back(owner);
    places_.push_back(kBoxItself);
    firstUnits_.push_back(everywhereFirst);
    lastUnits_.push_back(everywhereLast);
    const schedule::Activity* predecessor = box.getActivity();
    for (std::size_t place = 0; place < box.links.size(); ++place) {
      const schedule::NetworkLink& link = box.links[place];
      const OrganizedItem* successor = network.findItem(link.successor);
      // The paint skips an entry whose successor has no box, and draws
      // nothing for an end without an activity or a date.
      if (successor == nullptr || successor->kind() != OrganizedItem::NetworkActivity) continue;
      // findItem may still have found a box when an activity pointer is missing, and both pointers
      // are dereferenced for their dates below.
      if (predecessor == nullptr || link.successor == nullptr) continue;
      // The link type picks which date of each activity the line joins: a finish-to-start link
      // runs from the predecessor's finish to the successor's start.
      const bool fromStart = link.type == MR_Relationship::StartToStart || link.type == MR_Relationship::StartToFinish;
      const bool toStart = link.type == MR_Relationship::StartToStart || link.type == MR_Relationship::FinishToStart;
      const schedule::Instant from = fromStart ? predecessor->getCurrentStart() : predecessor->getCurrentFinish();
      const schedule::Instant to = toStart ? link.successor->getCurrentStart() : link.successor->getCurrentFinish();
      if (from.is_special() || to.is_special()) continue;
      const double m = networkRowCentre(*successor, h, highestLine);
      // Covers the whole height between the two ends, so an entry is found even when both its
      // boxes are outside the window. Centres 100 and 40 with a line height of 20 give 30 to 120.
      reaches.push_back(VerticalReach{std::min(d, m) - h / 2.0, std::max(d, m) + h});
      owners_.push_back(owner);
      places_.push_back(static_cast<std::uint32_t>(place));
      if (epoch.is_special()) {
        firstUnits_.push_back(everywhereFirst);
        lastUnits_.push_back(everywhereLast);
      } else {
        const std::int32_t a = schedule::unitsBetween(epoch, from, unit);
        const std::int32_t b = schedule::unitsBetween(epoch, to, unit);
        // A successor may stand earlier than its predecessor, so the ends are sorted: a finish at
        // unit 12 and a start at unit 9 are kept as 9 to 12.
        firstUnits_.push_back(std::min(a, b));
        lastUnits_.push_back(std::max(a, b));
      }
    }
  }
  reaches_.build(reaches);
}

// Compares only the item count, the last indexed box by address and the kind of the item after it.
// A box inserted among or appended to the indexed ones moves one of these, while loose copies
// behind them do not.
bool NetworkRowIndex::matches(const schedule::NetworkOrganization& network) const {
  const auto& items = network.getItems();
  if (items.size() < boxes_.size()) return false;
  if (!boxes_.empty() && items[boxes_.size() - 1].get() != boxes_.back()) return false;
  return items.size() == boxes_.size() || items[boxes_.size()]->kind() != OrganizedItem::NetworkActivity;
}

// The link span handed to `visit` views a scratch vector that the next box overwrites, so it holds
// only during the call. The scratch is shared by all searches on this index, so `visit` must not
// start another one on it.
void NetworkRowIndex::forEachCandidate(double top, double bottom, const std::optional<RubberBand>& band,
                                       const std::optional<UnitRange>& across, const Visit& visit) const {
  hits_.clear();
  reaches_.collectMeeting(top - kSlack, bottom + kSlack, hits_);
  if (band) {
    // A band dragged upwards has a negative height, so its edges are sorted first: y 300 with
    // height -80 gives 220 to 300.
    const double bandTop = std::min(band->y, band->y + band->height);
    const double bandBottom = std::max(band->y, band->y + band->height);
    reaches_.collectMeeting(bandTop - kSlack, bandBottom + kSlack, hits_);
  }
  // The intervals were made in item order, each box before its entries.
  std::sort(hits_.begin(), hits_.end());
  // An interval that meets both the window and the band was collected twice; without this its
  // entry would be drawn twice. Equal numbers are neighbours only after the sort.
  hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
  for (std::size_t i = 0; i < hits_.size();) {
    const std::uint32_t owner = owners_[hits_[i]];
    bool boxReaches = false;
    links_.clear();
    // Sorting put all hits of one box side by side, so this inner loop consumes the whole group
    // and leaves `i` at the next box.
    for (; i < hits_.size() && owners_[hits_[i]] == owner; ++i) {
      const std::uint32_t hit = hits_[i];
      if (places_[hit] == kBoxItself) {
        boxReaches = true;
      } else if (!across || (lastUnits_[hit] >= across->first && firstUnits_[hit] <= across->last)) {
        links_.push_back(places_[hit]);
      }
    }
    if (boxReaches || !links_.empty()) visit(*boxes_[owner], boxReaches, links_);
  }
}

// `visit` carries the shared filters and merger to every draw call, and is switched between listed
// links and all links as the walk moves from indexed boxes to the remaining items.
NetworkWalkCounts drawIndexedNetworkRows(ScheduleVisualizer& visualizer, const RenderContext& context,
                                         MouseRegionList& regions, const schedule::NetworkOrganization& network,
                                         const schedule::Layout& layout, bool interactive,
                                         const std::optional<RubberBand>& band) {
  NetworkWalkCounts counts;
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* manager = project ? project->getActiveActivityManager() : nullptr;
  std::optional<schedule::AppliedFiltersEvaluator> filters;
  // One evaluator serves the whole walk. Without an active activity manager the pointer in `visit`
  // stays null.
  if (manager) filters.emplace(layout.getAppliedFilters(), *manager);
  NetworkRowVisit visit;
  visit.filters = filters ? &*filters : nullptr;
  RelationshipLineMerger& merger = visualizer.getPassCaches().lineMerger();
  visit.merger = &merger;

  const auto& items = network.getItems();
  const schedule::BaseUnit unit = project ? project->getBaseUnit() : schedule::BaseUnit::Days;
  const NetworkRowIndex& index = visualizer.getPassCaches().networkRowsOf(
      network, networkLineHeight(layout, visualizer), unit, visualizer.getAnchor());
  std::size_t first = 0;
  if (index.matches(network)) {
    // Tells the activity drawing to take just the entries listed in `links`; it is set back below,
    // because the remaining items have no such list.
    visit.allLinks = false;
    index.forEachCandidate(context.paintedY, context.paintedY + context.paintedHeight, band,
                           acrossVisibleArea(visualizer, context, index),
                           [&](const OrganizedNetworkActivity& box, bool, std::span<const std::uint32_t> links) {
                             visit.links = links;
                             ++counts.rows;
                             counts.entries += links.size();
                             drawNetworkActivity(visualizer, context, &regions, box, layout, interactive, band, visit);
                           });
    first = index.boxCount();
    visit.allLinks = true;
    visit.links = {};
  }
  // Loose copies, or everything when the items are no longer what was indexed.
  for (std::size_t i = first; i < items.size(); ++i) {
    const OrganizedItem& item = *items[i];
    ++counts.rows;
    if (item.kind() == OrganizedItem::NetworkActivity)
      counts.entries += static_cast<const OrganizedNetworkActivity&>(item).links.size();
    drawNetworkActivity(visualizer, context, &regions, item, layout, interactive, band, visit);
  }
  // Must follow both walks, since either may still add segments to the merger.
  merger.queueAll(visualizer, context.cairo);
  return counts;
}

}  // namespace visualization
