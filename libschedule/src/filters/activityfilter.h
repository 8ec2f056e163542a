#pragma once
// A saved activity filter: a name and a list of criteria (filtercriterion.h),
// each testing one activity field. An activity passes when it meets every
// criterion (matches-all) or any one of them.
//
//   ActivityFilter critical("Critical", true);
//   critical.addCriterion(FilterCriterion("Total Float", CriteriaComparison::LessThanOrEqualTo, 0.0));
//   ActivitySet shown;
//   critical.apply(schedule, all, shown);          // adds the critical activities of `all`
//   critical.serialize(filtersElement);            // <filter name="Critical" matches_all="true"><criteria .../>
//   ActivityFilter back;
//   back.deserialize(filtersElement->FirstChildElement("filter"));
//
// The project keeps these as its saved filters; a layout applies copies of them
// through its AppliedFilters chain. Copies share their criteria until one of
// them changes: a filter of one criterion per activity is kept by the project
// and by the layout at once.

#include "filters/filtercriterion.h"
#include "filters/idlist.h"

#include <tinyxml2.h>

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

// Activities as the filters pass them around; membership by pointer.
using ActivitySet = std::unordered_set<Activity*>;

// A named set of criteria; a plain value (copies share the criteria, copied
// on the first change).
class ActivityFilter {
 public:
  // No criteria, an empty name, matches-all.
  ActivityFilter() = default;
  // No criteria.
  ActivityFilter(std::string name, bool matchesAll);
  // With the criteria in the order given.
  ActivityFilter(std::string name, bool matchesAll, std::vector<FilterCriterion> criteria);
  // Passing an activity whose ID is one of `ids`: any one of the criteria
  // "ID" "Is Equal To" each ID, in the list's order. The copies share the
  // list as it is; the criteria are made from it only when asked for.
  ActivityFilter(std::string name, IdList ids);

  const std::string& getName() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // True: an activity must meet every criterion; false: any one suffices.
  bool matchesAll() const { return matchesAll_; }
  void setMatchesAll(bool matchesAll) { matchesAll_ = matchesAll; }
  // In the order they were added.
  const std::vector<FilterCriterion>& getCriteria() const;
  // getCriteria().size(), without making the criteria of a list of IDs.
  std::size_t criterionCount() const;
  // The IDs the filter was made from while its criteria stay as made; null
  // otherwise.
  std::shared_ptr<const IdList> idList() const;

  // Appends a copy at the end.
  void addCriterion(const FilterCriterion& criterion);

  // Adds to `output` (which is not cleared) each activity of `input` that
  // passes: matches-all stops at the first criterion that does not match and
  // passes without criteria; otherwise the first criterion that matches passes
  // and no criteria pass nothing. The criteria are bound to `schedule` once
  // for the whole input (see FilterEvaluator).
  void apply(const ActivityManager& schedule, const ActivitySet& input, ActivitySet& output) const;

  // Appends <filter name=".." matches_all="true|false"> with one "criteria"
  // child per criterion, in order, as the last child of `parent`. A criterion
  // whose values do not fit its kind is left out (logged). False, logged, for
  // a null parent.
  bool serialize(tinyxml2::XMLNode* parent) const;
  // Replaces name, matches-all and criteria from a "filter" (or older
  // "activityfilter") element. "matches_all", or the older "matchesall", is
  // true for "true" in any case and false for any other text; a missing name or
  // matches-all keeps the current one. Criteria come from the "criteria"
  // children in document order through readCriterion: other types are skipped
  // silently, unreadable ones with an ERROR line; other children are ignored.
  // A bad comparison name or number throws base::file_error, leaving the
  // criteria read so far. False, logged, for a null element.
  bool deserialize(const tinyxml2::XMLElement* element);

  friend bool operator==(const ActivityFilter& a, const ActivityFilter& b);

 private:
  // The IDs of a filter made from a list, and the criteria once asked for.
  struct ListedIds {
    std::shared_ptr<const IdList> ids;
    std::once_flag made;
    std::vector<FilterCriterion> criteria;
  };

  // The criteria this filter alone holds, copied first when shared.
  std::vector<FilterCriterion>& ownCriteria();

  // Null: no criteria, unless listed_ holds them. Never changed while another
  // filter shares it.
  std::shared_ptr<std::vector<FilterCriterion>> criteria_;
  // Set instead of criteria_ for a filter made from a list of IDs.
  std::shared_ptr<ListedIds> listed_;
  std::string name_;
  bool matchesAll_ = true;
};

}  // namespace schedule
