#include "networkrowindex.h"

#include "chartpasscaches.h"
#include "filters/appliedfiltersevaluator.h"
#include "layout/layout.h"
#include "mouseregionlist.h"
#include "networkactivity.h"
#include "networklineheight.h"
#include "organization/networkorganization.h"
#include "organization/organizednetworkactivity.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "visualizerview.h"

#include <algorithm>
#include <optional>

namespace visualization {

namespace {

using schedule::OrganizedItem;
using schedule::OrganizedNetworkActivity;

// Rounding between the index's sums and the drawing's own comparisons never
// reaches a unit.
constexpr double kSlack = 1.0;

}  // namespace

void NetworkRowIndex::build(const schedule::NetworkOrganization& network, double lineHeight) {
  lineHeight_ = lineHeight;
  boxes_.clear();
  owners_.clear();
  places_.clear();
  const double h = lineHeight;
  const double highestLine = network.getMaxLine();
  std::vector<VerticalReach> reaches;
  for (const auto& item : network.getItems()) {
    if (item->kind() != OrganizedItem::NetworkActivity) break;
    const auto& box = static_cast<const OrganizedNetworkActivity&>(*item);
    const auto owner = static_cast<std::uint32_t>(boxes_.size());
    boxes_.push_back(&box);
    const double d = networkRowCentre(box, h, highestLine);
    reaches.push_back(VerticalReach{d - h / 2.0, d + h});
    owners_.push_back(owner);
    places_.push_back(kBoxItself);
    for (std::size_t place = 0; place < box.links.size(); ++place) {
      const OrganizedItem* successor = network.findItem(box.links[place].successor);
      // The paint skips an entry whose successor has no box.
      if (successor == nullptr || successor->kind() != OrganizedItem::NetworkActivity) continue;
      const double m = networkRowCentre(*successor, h, highestLine);
      reaches.push_back(VerticalReach{std::min(d, m) - h / 2.0, std::max(d, m) + h});
      owners_.push_back(owner);
      places_.push_back(static_cast<std::uint32_t>(place));
    }
  }
  reaches_.build(reaches);
}

bool NetworkRowIndex::matches(const schedule::NetworkOrganization& network) const {
  const auto& items = network.getItems();
  if (items.size() < boxes_.size()) return false;
  if (!boxes_.empty() && items[boxes_.size() - 1].get() != boxes_.back()) return false;
  return items.size() == boxes_.size() || items[boxes_.size()]->kind() != OrganizedItem::NetworkActivity;
}

void NetworkRowIndex::forEachCandidate(double top, double bottom, const std::optional<RubberBand>& band,
                                       const Visit& visit) const {
  hits_.clear();
  reaches_.collectMeeting(top - kSlack, bottom + kSlack, hits_);
  if (band) {
    const double bandTop = std::min(band->y, band->y + band->height);
    const double bandBottom = std::max(band->y, band->y + band->height);
    reaches_.collectMeeting(bandTop - kSlack, bandBottom + kSlack, hits_);
  }
  // The intervals were made in item order, each box before its entries.
  std::sort(hits_.begin(), hits_.end());
  hits_.erase(std::unique(hits_.begin(), hits_.end()), hits_.end());
  for (std::size_t i = 0; i < hits_.size();) {
    const std::uint32_t owner = owners_[hits_[i]];
    bool boxReaches = false;
    links_.clear();
    for (; i < hits_.size() && owners_[hits_[i]] == owner; ++i) {
      const std::uint32_t place = places_[hits_[i]];
      if (place == kBoxItself)
        boxReaches = true;
      else
        links_.push_back(place);
    }
    visit(*boxes_[owner], boxReaches, links_);
  }
}

NetworkWalkCounts drawIndexedNetworkRows(ScheduleVisualizer& visualizer, const RenderContext& context,
                                         MouseRegionList& regions, const schedule::NetworkOrganization& network,
                                         const schedule::Layout& layout, bool interactive,
                                         const std::optional<RubberBand>& band) {
  NetworkWalkCounts counts;
  VisualizerView* view = visualizer.getView();
  schedule::ProjectManager* project = view ? view->getVisualizedProject() : nullptr;
  const schedule::ActivityManager* manager = project ? project->getActiveActivityManager() : nullptr;
  std::optional<schedule::AppliedFiltersEvaluator> filters;
  if (manager) filters.emplace(layout.getAppliedFilters(), *manager);
  NetworkRowVisit visit;
  visit.filters = filters ? &*filters : nullptr;
  RelationshipLineMerger& merger = visualizer.getPassCaches().lineMerger();
  visit.merger = &merger;

  const auto& items = network.getItems();
  const NetworkRowIndex& index =
      visualizer.getPassCaches().networkRowsOf(network, networkLineHeight(layout, visualizer));
  std::size_t first = 0;
  if (index.matches(network)) {
    visit.allLinks = false;
    index.forEachCandidate(context.paintedY, context.paintedY + context.paintedHeight, band,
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
  merger.queueAll(visualizer, context.cairo);
  return counts;
}

}  // namespace visualization
