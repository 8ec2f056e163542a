#include "chartpasscaches.h"

#include "organization/activitycodebarorganization.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace visualization {

namespace {

using schedule::OrganizedItem;

// Whole units of a height; a height that is not a positive number counts as 0.
std::int64_t wholeUnits(double value) {
  return value > 0.0 ? static_cast<std::int64_t>(std::min(std::trunc(value), 4.0e18)) : 0;
}

std::int64_t wholeTop(double value) {
  return std::isfinite(value) ? static_cast<std::int64_t>(std::clamp(std::trunc(value), -4.0e18, 4.0e18)) : 0;
}

// Only activity rows and rolled-up headings queue anything.
bool drawsAnything(const OrganizedItem& item) {
  if (item.kind() == OrganizedItem::BarActivity) return true;
  return item.kind() == OrganizedItem::ActivityCodeValue &&
         static_cast<const schedule::OrganizedActivityCodeValue&>(item).rolledUp;
}

// Many summaries are a few headings seen at a few scroll places; more than
// this and the oldest go.
constexpr std::size_t keptSummaries = 32;

}  // namespace

bool rowExtentOf(const OrganizedItem& item, RowExtent& extent) {
  switch (item.kind()) {
    case OrganizedItem::BarActivity: {
      const auto& row = static_cast<const schedule::OrganizedBarActivity&>(item);
      extent.top = wholeTop(row.top);
      extent.bottom = extent.top + wholeUnits(row.height);
      return true;
    }
    case OrganizedItem::ActivityCodeValue: {
      const auto& heading = static_cast<const schedule::OrganizedActivityCodeValue&>(item);
      extent.top = heading.top;
      extent.bottom = extent.top + wholeUnits(heading.groupHeight);
      return true;
    }
    default:
      return false;
  }
}

void BarRowIndex::build(const std::vector<OrganizedItem*>& rows) {
  rows_.assign(rows.begin(), rows.end());
  reach_.clear();
  reach_.reserve(rows_.size());
  std::int64_t reach = std::numeric_limits<std::int64_t>::min();
  for (const OrganizedItem* item : rows_) {
    RowExtent extent;
    if (drawsAnything(*item) && rowExtentOf(*item, extent)) reach = std::max(reach, extent.bottom);
    reach_.push_back(reach);
  }
}

std::size_t BarRowIndex::firstReaching(double y) const {
  const auto first = std::partition_point(reach_.begin(), reach_.end(),
                                          [y](std::int64_t bottom) { return static_cast<double>(bottom) < y; });
  return static_cast<std::size_t>(first - reach_.begin());
}

void RelationshipIndex::build(std::vector<const schedule::OrganizedBarRelationship*> lines) {
  lines_ = std::move(lines);
  const std::size_t count = lines_.size();
  std::vector<std::uint32_t> order(count);
  std::iota(order.begin(), order.end(), 0u);
  std::vector<VerticalReach> reaches;
  reaches.reserve(count);
  for (const schedule::OrganizedBarRelationship* line : lines_) reaches.push_back(relationshipReach(*line));
  const auto extentTop = [&reaches](std::uint32_t i) { return reaches[i].top; };
  // Equal tops keep the organization's order; the visit sorts the hits anyway.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::uint32_t a, std::uint32_t b) { return extentTop(a) < extentTop(b); });
  sortedOrder_ = order;
  sortedTops_.resize(count);
  leafCount_ = 1;
  while (leafCount_ < count) leafCount_ *= 2;
  greatestBottoms_.assign(2 * leafCount_, -std::numeric_limits<double>::infinity());
  for (std::size_t j = 0; j < count; ++j) {
    sortedTops_[j] = reaches[order[j]].top;
    greatestBottoms_[leafCount_ + j] = reaches[order[j]].bottom;
  }
  for (std::size_t node = leafCount_ - 1; node >= 1; --node)
    greatestBottoms_[node] = std::max(greatestBottoms_[2 * node], greatestBottoms_[2 * node + 1]);
}

void RelationshipIndex::collectMeeting(double top, double bottom) const {
  hits_.clear();
  const std::size_t end =
      static_cast<std::size_t>(std::upper_bound(sortedTops_.begin(), sortedTops_.end(), bottom) - sortedTops_.begin());
  if (end > 0) collect(1, 0, leafCount_, end, top);
  std::sort(hits_.begin(), hits_.end());
}

void RelationshipIndex::collect(std::size_t node, std::size_t low, std::size_t high, std::size_t end,
                                double top) const {
  if (low >= end || !(greatestBottoms_[node] >= top)) return;
  if (node >= leafCount_) {
    hits_.push_back(sortedOrder_[node - leafCount_]);
    return;
  }
  const std::size_t middle = low + (high - low) / 2;
  collect(2 * node, low, middle, end, top);
  collect(2 * node + 1, middle, high, end, top);
}

ChartPassCaches::ChartPassCaches() = default;
ChartPassCaches::~ChartPassCaches() = default;

void ChartPassCaches::clear() {
  organization_ = nullptr;
  stamp_ = 0;
  rowsBuilt_ = false;
  relationshipsBuilt_ = false;
  summaries_.clear();
}

void ChartPassCaches::follow(const schedule::ActivityCodeBarOrganization& organization) {
  if (organization_ == &organization && stamp_ == organization.getOrganizeStamp()) return;
  clear();
  organization_ = &organization;
  stamp_ = organization.getOrganizeStamp();
}

const BarRowIndex& ChartPassCaches::rowsOf(const schedule::ActivityCodeBarOrganization& organization) {
  follow(organization);
  if (!rowsBuilt_) {
    rows_.build(organization.getRows());
    rowsBuilt_ = true;
  }
  return rows_;
}

const RelationshipIndex& ChartPassCaches::relationshipsOf(const schedule::ActivityCodeBarOrganization& organization) {
  follow(organization);
  if (!relationshipsBuilt_) {
    relationships_.build(organization.getRelationships());
    relationshipsBuilt_ = true;
  }
  return relationships_;
}

const RolledUpSummary* ChartPassCaches::findSummary(const schedule::ActivityCodeBarOrganization& organization,
                                                    const SummaryKey& key) {
  follow(organization);
  for (const KeptSummary& kept : summaries_) {
    if (kept.key == key) return kept.summary.get();
  }
  return nullptr;
}

const RolledUpSummary& ChartPassCaches::keepSummary(const SummaryKey& key, RolledUpSummary summary) {
  if (summaries_.size() >= keptSummaries) summaries_.erase(summaries_.begin());
  summaries_.push_back(KeptSummary{key, std::make_unique<RolledUpSummary>(std::move(summary))});
  return *summaries_.back().summary;
}

}  // namespace visualization
