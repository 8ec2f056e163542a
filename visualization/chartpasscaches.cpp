/*
 * Keeps between paints what the chart passes look up: rows by how far down they reach,
 * relationship lines with their inputs, network rows and rolled-up summaries. A lookup first
 * compares the organization's address and organize stamp with those its data came from, and
 * indexes are rebuilt only when asked for and out of date. The bar chart's caches share one such
 * pair through follow, and the network index has its own. The row index holds plain pointers to
 * the organization's items, so replacing those items must come with a new stamp.
 */
#include "chartpasscaches.h"

#include "layout/layout.h"
#include "networkcodeheadings.h"
#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "organization/organizedactivity.h"
#include "organization/organizedactivitycodevalue.h"
#include "organization/organizedbarrelationship.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <utility>

namespace visualization {

namespace {

using schedule::OrganizedItem;

// Whole units of a height; a height that is not a positive number counts as 0.
std::int64_t wholeUnits(double value) {
  // NaN fails the comparison and gives 0, as -3 does, while 24.9 gives 24. The cap keeps infinity
  // and huge heights within 64 bits, where the cast would otherwise be undefined.
  return value > 0.0 ? static_cast<std::int64_t>(std::min(std::trunc(value), 4.0e18)) : 0;
}

std::int64_t wholeTop(double value) {
  // A top may be negative, and truncation goes towards zero: -12.7 becomes -12. With both limits
  // at 4.0e18, a row's top plus its height still fits in 64 bits.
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
      // Top and height are truncated separately: a top of 10.6 and a height of 20.6 end at 30, not
      // 31.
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

// Beside each row stands the lowest bottom reached so far, not the row's own. Bottoms of 20, 60
// and 40 are kept as 20, 60 and 60, so the list never falls and firstReaching can search it by
// halves. A row that draws nothing repeats the value before it.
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

// Every row before the answer ends above y and can be skipped; a later one may still end above it.
// With bottoms 20, 60 and 40, y 50 gives row 1 although row 2 ends at 40, and y 70 gives 3, the
// row count, meaning none.
std::size_t BarRowIndex::firstReaching(double y) const {
  const auto first = std::partition_point(reach_.begin(), reach_.end(),
                                          [y](std::int64_t bottom) { return static_cast<double>(bottom) < y; });
  return static_cast<std::size_t>(first - reach_.begin());
}

// The lists filled here run parallel: entry i of each belongs to line i, so a line must add
// exactly one entry to every list. The criticality and calendar keys are stored along with them
// because the inputs depend on both. Without a layout no line counts as critical, and without both
// project and key the ends are worked out from the placed line alone.
void RelationshipIndex::build(std::vector<const schedule::OrganizedBarRelationship*> lines,
                              const schedule::Layout* criticalityOf, schedule::ProjectManager* project,
                              const schedule::StorepointComparison* key) {
  lines_ = std::move(lines);
  criticality_ = RelationshipIndex::criticalityOf(criticalityOf);
  keyCalendars_ = keyCalendarsOf(project, key);
  const bool placesWork = project && key;
  const auto inputsOf = [&](const PlacedRelationship& placed) -> RelationshipInputs {
    if (criticalityOf)
      return placesWork ? relationshipInputs(placed, *criticalityOf, *project, *key)
                        : relationshipInputs(placed, *criticalityOf);
    return RelationshipInputs{placesWork ? relationshipEnds(placed, *project, *key) : relationshipEnds(placed), false};
  };
  std::vector<VerticalReach> reaches;
  reaches.reserve(lines_.size());
  placed_.clear();
  placed_.reserve(lines_.size());
  inputs_.clear();
  inputs_.reserve(lines_.size());
  days_.clear();
  days_.reserve(lines_.size());
  // Days are kept in 32 bits; a line with a day outside that range gets the default entry instead
  // of a wrapped number.
  const auto fits = [](std::int64_t day) {
    return day >= std::numeric_limits<std::int32_t>::min() && day <= std::numeric_limits<std::int32_t>::max();
  };
  for (const schedule::OrganizedBarRelationship* line : lines_) {
    reaches.push_back(relationshipReach(*line));
    const PlacedRelationship& placed = placed_.emplace_back(placedRelationship(*line));
    inputs_.push_back(inputsOf(placed));
    const RelationshipEnds& ends = inputs_.back().ends;
    const bool dated =
        ends.known && !ends.from.is_special() && !ends.to.is_special() && fits(ends.fromDay) && fits(ends.toDay);
    days_.push_back(dated
                        ? KeptDays{static_cast<std::int32_t>(ends.fromDay), static_cast<std::int32_t>(ends.toDay), true}
                        : KeptDays{});
  }
  reaches_.build(reaches);
}

RelationshipIndex::Criticality RelationshipIndex::criticalityOf(const schedule::Layout* layout) {
  if (!layout) return {};
  // Method and threshold are copied beside the pointer, so that changing them within the same
  // layout is noticed too.
  return Criticality{layout, layout->getCriticalityMethod(), layout->getCriticalThreshold()};
}

RelationshipIndex::KeyCalendars RelationshipIndex::keyCalendarsOf(const schedule::ProjectManager* project,
                                                                  const schedule::StorepointComparison* key) {
  if (!project || !key) return {};
  // The comparison is remembered by its uuid, so another object with the same uuid does not force
  // a rebuild.
  return KeyCalendars{project, key->uuid};
}

bool RelationshipIndex::keepsInputsFor(const schedule::Layout& layout, const schedule::ProjectManager* project,
                                       const schedule::StorepointComparison* key) const {
  return criticality_ == criticalityOf(&layout) && keyCalendars_ == keyCalendarsOf(project, key);
}

void RelationshipIndex::collectMeeting(double top, double bottom) const {
  collectUnordered(top, bottom);
  putHitsInOrder();
}

// Although const, this overwrites the shared hits_, so a result lasts only until the next
// collection and two threads must not collect from one index at once.
void RelationshipIndex::collectUnordered(double top, double bottom) const {
  hits_.clear();
  reaches_.collectMeeting(top, bottom, hits_);
}

void RelationshipIndex::putHitsInOrder() const {
  // Thousands of lines may cross a window: marked in a bitmap of the index's
  // places, they come out in order in one pass over a few kilobytes, where a
  // sort would compare each of them many times.
  if (hits_.size() < lines_.size() / 256) {
    // Sorting pays only for few hits: with 25,600 lines, up to 99 are sorted and 100 or more go
    // through the bitmap. Below 256 lines the limit is 0 and the bitmap is always used.
    std::sort(hits_.begin(), hits_.end());
    return;
  }
  // Rounded up to whole words: 130 lines take 3.
  marks_.assign((lines_.size() + 63) / 64, 0);
  for (const std::uint32_t order : hits_) marks_[order / 64] |= std::uint64_t{1} << (order % 64);
  hits_.clear();
  for (std::size_t word = 0; word < marks_.size(); ++word) {
    // Each turn takes the lowest set bit and then clears it. Place 70 was marked as bit 6 of word
    // 1 and comes back as 64 + 6.
    for (std::uint64_t bits = marks_[word]; bits != 0; bits &= bits - 1)
      hits_.push_back(static_cast<std::uint32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
  }
}

ChartPassCaches::ChartPassCaches() : headingSpans_(std::make_unique<NetworkHeadingSpans>()) {}
ChartPassCaches::~ChartPassCaches() = default;

// The row and relationship indexes keep their contents, but the cleared flags and null pointers
// force a rebuild before they are handed out again.
void ChartPassCaches::clear() {
  headingSpans_ = std::make_unique<NetworkHeadingSpans>();
  network_ = nullptr;
  networkStamp_ = 0;
  organization_ = nullptr;
  stamp_ = 0;
  rowsBuilt_ = false;
  relationshipsBuilt_ = false;
  summaries_.clear();
}

void ChartPassCaches::follow(const schedule::ActivityCodeBarOrganization& organization) {
  // Both are needed: the address tells two organizations apart, and the stamp shows that the same
  // one was organized anew.
  if (organization_ == &organization && stamp_ == organization.getOrganizeStamp()) return;
  // The network's index follows its own organization.
  rowsBuilt_ = false;
  relationshipsBuilt_ = false;
  summaries_.clear();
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

const RelationshipIndex& ChartPassCaches::relationshipsOf(const schedule::ActivityCodeBarOrganization& organization,
                                                          const schedule::Layout& layout,
                                                          schedule::ProjectManager* project,
                                                          const schedule::StorepointComparison* key) {
  follow(organization);
  // The lines can be current while their inputs are not, as after a change of critical threshold,
  // so the inputs are checked separately.
  if (!relationshipsBuilt_ || !relationships_.keepsInputsFor(layout, project, key)) {
    relationships_.build(organization.getRelationships(), &layout, project, key);
    relationshipsBuilt_ = true;
  }
  return relationships_;
}

const NetworkRowIndex& ChartPassCaches::networkRowsOf(const schedule::NetworkOrganization& network, double lineHeight,
                                                      schedule::BaseUnit unit, const schedule::Instant& origin) {
  // A new line height or unit rebuilds the index even when the network itself is unchanged.
  if (network_ != &network || networkStamp_ != network.getOrganizeStamp() || networkRows_.lineHeight() != lineHeight ||
      networkRows_.unit() != unit) {
    networkRows_.build(network, lineHeight, unit, origin);
    network_ = &network;
    networkStamp_ = network.getOrganizeStamp();
  }
  return networkRows_;
}

// Follows the organization first, so a summary of an earlier arrangement is never found. Null
// tells the caller to make the summary and hand it to keepSummary.
const RolledUpSummary* ChartPassCaches::findSummary(const schedule::ActivityCodeBarOrganization& organization,
                                                    const SummaryKey& key) {
  follow(organization);
  for (const KeptSummary& kept : summaries_) {
    if (kept.key == key) return kept.summary.get();
  }
  return nullptr;
}

// Does not follow the organization itself, so it belongs after a findSummary for the same one.
// Each summary has its own allocation: the reference survives growth of the list and removal of
// others, and ends when this summary is dropped.
const RolledUpSummary& ChartPassCaches::keepSummary(const SummaryKey& key, RolledUpSummary summary) {
  if (summaries_.size() >= keptSummaries) summaries_.erase(summaries_.begin());
  summaries_.push_back(KeptSummary{key, std::make_unique<RolledUpSummary>(std::move(summary))});
  return *summaries_.back().summary;
}

}  // namespace visualization
