#pragma once
// The chain of filters a layout applies to decide which activities its views
// show. Each entry is a filter with the set it samples (all activities given
// to the chain, or the result so far) and how its matches combine with that
// result; the chain's display mode says what the views do with the result.
//
//   AppliedFilters chain;
//   chain.addFilter(AppliedFilter(critical));                                        // the critical ones
//   chain.addFilter(AppliedFilter(milestones, true, AppliedFilter::Include));        // ... and every milestone
//   chain.addFilter(AppliedFilter(phaseDone, false, AppliedFilter::Exclude));        // ... but not done phases
//   std::vector<Activity*> shown;
//   chain.apply(schedule, all, shown);
//   chain.serialize(layoutElement);     // <applied_filters settings="show"><applied_filter ...>
//
// The first entry always gives its plain matches: its own sample and combine
// flags are not consulted, so a lone "exclude" entry shows what it matches.

#include "filters/activityfilter.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

// A filter as one entry of the chain; a plain value.
struct AppliedFilter {
  // Values of `ifs`. One is set; the chain tests include, then exclude, then
  // invert, and leaves the result alone when none is set.
  static constexpr std::int32_t Include = 1;  // add the matches (all) or keep only them (working)
  static constexpr std::int32_t Exclude = 2;  // remove the matches
  static constexpr std::int32_t Invert = 4;   // remove the matches in the result, add the others

  ActivityFilter filter;
  // True ("all"): the filter samples every activity given to the chain; false
  // ("working"): the chain's result so far.
  bool sampleAll = true;
  std::int32_t ifs = Include;

  // An empty matches-all filter that samples all and includes.
  AppliedFilter() = default;
  explicit AppliedFilter(ActivityFilter filterToApply, bool samplesAll = true, std::int32_t ifsMode = Include);

  friend bool operator==(const AppliedFilter&, const AppliedFilter&) = default;
};

class AppliedFilters {
 public:
  // Values of the display mode.
  static constexpr std::int32_t Show = 1;       // the views show the result
  static constexpr std::int32_t Hide = 2;       // the views show the activities outside it
  static constexpr std::int32_t Highlight = 4;  // the views mark the result
  static constexpr std::int32_t Select = 8;     // the views select the result

  // No entries, mode show.
  AppliedFilters() = default;

  // Replaces `output` with the activities the layout shows of `input`:
  // without entries an exact copy of `input` (order and repeats kept, whatever
  // the mode). Otherwise each activity appears once: the first entry's matches
  // among the input; then each further entry's filter is run on the input
  // (sample all) or on that result (working) and its matches T combine:
  // include unites (all) or narrows the result to T (working), exclude removes
  // T, invert takes the symmetric difference. In hide mode the result is the
  // input's activities outside it. The order of the output is not part of the
  // contract (callers sort); this implementation keeps the input's order.
  // `output` may be `input` itself; a chain with entries drops null pointers.
  // Always true.
  bool apply(const ActivityManager& schedule, const std::vector<Activity*>& input,
             std::vector<Activity*>& output) const;
  // Whether the layout shows this one activity: apply on a list holding only
  // it (an entry sampling all then samples just the activity). True without
  // entries; false, logged, for a null activity.
  bool applyToManager(const ActivityManager& schedule, const Activity* activity) const;

  // Appends a copy; true.
  bool addFilter(const AppliedFilter& filter);
  // Appends `filter` itself, sparing the copy of a large one; true.
  bool addFilter(AppliedFilter&& filter);
  // Erases the entry; the later ones move up. An index past the entries is
  // logged and refused (false).
  bool removeFilter(std::size_t index);
  // Clears `out` and copies the entries into it in order; true.
  bool getFilters(std::vector<AppliedFilter>& out) const;
  // Replaces the entries, keeping the mode; true.
  bool setFilters(const std::vector<AppliedFilter>& filters);
  // Removes every entry, keeping the mode; true.
  bool clearFilters();
  std::size_t getFilterCount() const { return filters_.size(); }
  // Swaps the entry with the one before it. Index 0 logs "Attempt to move the
  // top filter up", an index past the entries is logged too; both false and
  // nothing changes.
  bool moveUp(std::size_t index);
  // Swaps the entry with the one after it. The last entry, or an index past
  // the entries, logs "Attempt to move the bottom filter down": false and
  // nothing changes.
  bool moveDown(std::size_t index);

  // Show, Hide, Highlight or Select; any other value is kept as set and acts
  // as show.
  std::int32_t getDisplayMode() const { return displayMode_; }
  void setDisplayMode(std::int32_t mode) { displayMode_ = mode; }

  // Appends <applied_filters settings="show|hide|highlight|select"> to
  // `parent`, holding one <applied_filter sample_set="all|working"
  // ifs="include|exclude|invert"> per entry with its <filter> child. Another
  // mode writes no "settings". False, logged, for a null parent.
  bool serialize(tinyxml2::XMLNode* parent) const;
  // Appends the entries of an "applied_filters" (or older "appliedfilters")
  // element to this chain: its "applied_filter" (older "appliedfilter")
  // children in order. "sample_set" (older "sampleset") is all only for
  // exactly "all"; "ifs" exactly "include" or "exclude" sets that flag and
  // any other text invert; when absent they keep the defaults (all, include).
  // An entry without a "filter" (older "activityfilter") child is skipped with
  // an ERROR line. "settings" sets the mode for exactly "show", "hide",
  // "highlight" or "select" and otherwise leaves it. A bad comparison name or
  // number in a criterion throws base::file_error, keeping the entries
  // appended before. False, logged, for a null element.
  bool deserialize(const tinyxml2::XMLElement* element);

  friend bool operator==(const AppliedFilters&, const AppliedFilters&) = default;

 private:
  std::vector<AppliedFilter> filters_;
  std::int32_t displayMode_ = Show;
};

}  // namespace schedule
