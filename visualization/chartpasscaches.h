#pragma once
// What the bar chart's rows and relationships passes derive from an
// organization, kept from one paint to the next so that a paint costs what the
// window shows, not what the chart holds:
//
// - the rows in order with, for each, the lowest bottom of any row that can
//   draw up to it, so that a binary search finds the first row reaching a given
//   y (heading rows that are not rolled up span their whole group and draw
//   nothing, so they do not count);
// - the relationship lines, searchable by the heights they can reach, with
//   where their ends stood in time and whether both their activities were
//   critical, so that a paint skips the lines beside the window and draws the
//   others without reading their activities;
// - the rolled-up summaries, per heading, storepoint, unit and painted dates.
//
//   ChartPassCaches& caches = visualizer.getPassCaches();
//   const BarRowIndex& rows = caches.rowsOf(organization);
//   for (std::size_t i = rows.firstReaching(top); i < rows.size(); ++i) ...
//   caches.relationshipsOf(organization, layout, project, &key).forEachMeeting(top, bottom, draw);
//   caches.networkRowsOf(network, lineHeight);        // the network's rows and entries
//
// Everything is rebuilt after the organization's next organize (its stamp
// changes) and emptied by clear, which the visualizer's clearCaches calls; the
// lines also when the layout's criticality method or threshold or the key
// comparison changes.

#include "barrelationship.h"
#include "networkrowindex.h"
#include "rolledupsummary.h"
#include "verticalintervals.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace schedule {
class ActivityCodeBarOrganization;
class Layout;
class NetworkOrganization;
class OrganizedActivityCodeValue;
class OrganizedBarRelationship;
class OrganizedItem;
class ProjectManager;
}  // namespace schedule

namespace visualization {

// A row's vertical extent in whole units, as the rows pass compares it: the
// top truncated, the bottom the top plus the height truncated.
struct RowExtent {
  std::int64_t top = 0;
  std::int64_t bottom = 0;
};
// Activity rows and heading rows; false for the other kinds.
bool rowExtentOf(const schedule::OrganizedItem& item, RowExtent& extent);

class BarRowIndex {
 public:
  // The bar organization's rows, in order.
  void build(const std::vector<schedule::OrganizedItem*>& rows);

  std::size_t size() const { return rows_.size(); }
  const schedule::OrganizedItem& row(std::size_t i) const { return *rows_[i]; }
  // The first row at or after which a row that draws may reach down to y or
  // below; every drawing row before it ends above y.
  std::size_t firstReaching(double y) const;

 private:
  std::vector<const schedule::OrganizedItem*> rows_;
  // reach_[i]: the greatest bottom of the drawing rows up to row i; never
  // falls, since tops never do.
  std::vector<std::int64_t> reach_;
};

class RelationshipIndex {
 public:
  // The bar organization's lines, in its order, with their activities'
  // criticality by `criticalityOf`'s method and threshold; without a layout
  // none counts as critical. With a project and key comparison, the end of a
  // driving line into work in progress is kept too, as their calendars place
  // it; without, a paint places it.
  void build(std::vector<const schedule::OrganizedBarRelationship*> lines,
             const schedule::Layout* criticalityOf = nullptr, schedule::ProjectManager* project = nullptr,
             const schedule::StorepointComparison* key = nullptr);
  // Whether the kept criticality is the layout's as it stands, and the kept
  // ends are placed for that project's key comparison.
  bool keepsInputsFor(const schedule::Layout& layout, const schedule::ProjectManager* project,
                      const schedule::StorepointComparison* key) const;

  std::size_t size() const { return lines_.size(); }
  // Calls visit(line) for every line whose reach (relationshipReach) meets
  // [top, bottom], in the organization's order.
  template <class Visit>
  void forEachMeeting(double top, double bottom, Visit&& visit) const {
    collectMeeting(top, bottom);
    for (std::uint32_t order : hits_) visit(*lines_[order]);
  }
  // The same, leaving out unread every line for which skip(ends) is true,
  // given its ends as they stood at the build (relationshipEnds); visit is
  // called as visit(placed, inputs), with the line as placed
  // (placedRelationship) and what the build read of its activities.
  // skipDays(fromDay, toDay) answers first for a line whose ends are known
  // dates: true or false decides as skip(ends) would, nullopt leaves it to
  // skip.
  template <class SkipDays, class Skip, class Visit>
  void forEachMeetingExcept(double top, double bottom, SkipDays&& skipDays, Skip&& skip, Visit&& visit) const {
    collectUnordered(top, bottom);
    // Tens of thousands of lines may cross a window's height, met in the
    // order of their tops, which scatters them over the index: their day
    // numbers, kept apart and small enough to stay in the cache, decide most
    // of them, and the rest's inputs are fetched a few hits ahead.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < hits_.size(); ++i) {
      if (i + prefetchDistance < hits_.size()) __builtin_prefetch(&days_[hits_[i + prefetchDistance]]);
      const std::uint32_t order = hits_[i];
      const KeptDays& days = days_[order];
      const std::optional<bool> byDays =
          days.dated ? skipDays(std::int64_t{days.from}, std::int64_t{days.to}) : std::optional<bool>();
      if (!(byDays ? *byDays : skip(inputs_[order].ends))) hits_[kept++] = order;
    }
    hits_.resize(kept);
    putHitsInOrder();
    for (std::size_t i = 0; i < hits_.size(); ++i) {
      if (i + prefetchDistance < hits_.size()) {
        __builtin_prefetch(&placed_[hits_[i + prefetchDistance]]);
        __builtin_prefetch(&inputs_[hits_[i + prefetchDistance]]);
      }
      visit(placed_[hits_[i]], inputs_[hits_[i]]);
    }
  }

 private:
  void collectMeeting(double top, double bottom) const;
  void collectUnordered(double top, double bottom) const;
  void putHitsInOrder() const;
  static constexpr std::size_t prefetchDistance = 8;

  // In the organization's order.
  std::vector<const schedule::OrganizedBarRelationship*> lines_;
  // Their reaches, placings and inputs, by their place in lines_.
  VerticalIntervals reaches_;
  std::vector<PlacedRelationship> placed_;
  std::vector<RelationshipInputs> inputs_;
  // The day numbers of the inputs' ends, where both are known dates.
  struct KeptDays {
    std::int32_t from = 0;
    std::int32_t to = 0;
    bool dated = false;
  };
  std::vector<KeptDays> days_;
  // The criticality the inputs follow.
  struct Criticality {
    const schedule::Layout* layout = nullptr;
    std::int32_t method = 0;
    std::int32_t threshold = 0;
    friend bool operator==(const Criticality&, const Criticality&) = default;
  };
  static Criticality criticalityOf(const schedule::Layout* layout);
  Criticality criticality_;
  // Whose calendars placed the ends of driving lines into work in progress.
  struct KeyCalendars {
    const schedule::ProjectManager* project = nullptr;
    schedule::Uuid storepoint{};
    friend bool operator==(const KeyCalendars&, const KeyCalendars&) = default;
  };
  static KeyCalendars keyCalendarsOf(const schedule::ProjectManager* project,
                                     const schedule::StorepointComparison* key);
  KeyCalendars keyCalendars_;
  // Scratch of the last search, kept for its capacity.
  mutable std::vector<std::uint32_t> hits_;
  mutable std::vector<std::uint64_t> marks_;
};

class NetworkHeadingSpans;

class ChartPassCaches {
 public:
  ChartPassCaches();
  ~ChartPassCaches();
  ChartPassCaches(const ChartPassCaches&) = delete;
  ChartPassCaches& operator=(const ChartPassCaches&) = delete;

  // Empties everything; the next question rebuilds.
  void clear();

  const BarRowIndex& rowsOf(const schedule::ActivityCodeBarOrganization& organization);
  // With a project and key comparison, the index keeps the ends of driving
  // lines into work in progress as that comparison's calendars place them,
  // and is rebuilt for another key comparison.
  const RelationshipIndex& relationshipsOf(const schedule::ActivityCodeBarOrganization& organization,
                                           const schedule::Layout& layout, schedule::ProjectManager* project = nullptr,
                                           const schedule::StorepointComparison* key = nullptr);

  // The summary kept for the key, or null.
  struct SummaryKey {
    const schedule::OrganizedActivityCodeValue* heading = nullptr;
    schedule::Uuid storepoint{};
    schedule::BaseUnit unit = schedule::BaseUnit::Days;
    schedule::Instant firstShown;
    schedule::Instant lastShown;
    friend bool operator==(const SummaryKey&, const SummaryKey&) = default;
  };
  const RolledUpSummary* findSummary(const schedule::ActivityCodeBarOrganization& organization, const SummaryKey& key);
  const RolledUpSummary& keepSummary(const SummaryKey& key, RolledUpSummary summary);
  std::size_t summaryCount() const { return summaries_.size(); }
  // Empty between paints; kept for its capacity.
  RelationshipLineMerger& lineMerger() { return merger_; }

  // The network's rows and entries at that line height and base unit,
  // rebuilt after the network's next organize or at another height or unit;
  // `origin` is the time axis's anchor, the epoch of a new index.
  const NetworkRowIndex& networkRowsOf(const schedule::NetworkOrganization& network, double lineHeight,
                                       schedule::BaseUnit unit, const schedule::Instant& origin);
  // What the last network walk visited, for the benchmarks.
  NetworkWalkCounts& lastNetworkWalk() { return networkWalk_; }
  // Where the network code headings' groups stand; they follow their own
  // inputs.
  NetworkHeadingSpans& networkHeadingSpans() { return *headingSpans_; }

 private:
  // Empties what belongs to an older organize or another organization.
  void follow(const schedule::ActivityCodeBarOrganization& organization);

  struct KeptSummary {
    SummaryKey key;
    std::unique_ptr<RolledUpSummary> summary;
  };

  const schedule::ActivityCodeBarOrganization* organization_ = nullptr;
  std::uint64_t stamp_ = 0;
  bool rowsBuilt_ = false;
  bool relationshipsBuilt_ = false;
  BarRowIndex rows_;
  RelationshipIndex relationships_;
  // Oldest first; a few headings times a few storepoints and scroll places.
  std::vector<KeptSummary> summaries_;
  RelationshipLineMerger merger_;

  const schedule::NetworkOrganization* network_ = nullptr;
  std::uint64_t networkStamp_ = 0;
  NetworkRowIndex networkRows_;
  NetworkWalkCounts networkWalk_;
  std::unique_ptr<NetworkHeadingSpans> headingSpans_;
};

}  // namespace visualization
