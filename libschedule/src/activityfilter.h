#pragma once
// A saved activity filter: a name and a list of criteria, each testing one
// activity field against one or two values. An activity passes when it meets
// every criterion (matches-all) or any one of them.
//
//   ActivityFilter critical("Critical", true);
//   critical.addCriterion(FilterCriterion("Total Float", CriteriaComparison::LessThanOrEqualTo, 0.0));
//   ActivityFilter progress("Work In-Progress", true);
//   progress.addCriterion(FilterCriterion("Percent Complete", CriteriaComparison::WithinRange, 0.01, 99.99));
//
// Only the records live here; the project keeps them as its saved filters.

#include "timebase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The numbers are stored in files; the names of the filter dialogs follow each.
enum class CriteriaComparison : std::int32_t {
  Contains = 0,              // "Contains"
  DoesNotContain = 1,        // "Does Not Contain"
  IsEqualTo = 2,             // "Is Equal To"
  IsNotEqualTo = 3,          // "Is Not Equal To"
  WithinRange = 4,           // "Within Range"
  NotWithinRange = 5,        // "Not Within Range"
  GreaterThan = 6,           // "Greater Than"
  LessThan = 7,              // "Less Than"
  LessThanOrEqualTo = 8,     // "Less Than Or Equal To"
  GreaterThanOrEqualTo = 9,  // "Greater Than Or Equal To"
  LaterThan = 10,            // "Later Than"
  EarlierThan = 11,          // "Earlier Than"
};

// A value a criterion compares with: a number, or a date and time (which may be
// not-a-date-time).
using FilterValue = std::variant<double, schedule::Instant>;

// One test of one activity field, a plain value. `field` is the display name of
// the field ("Total Float", "Current Dates"), compared exactly; `value2` is
// present for the range comparisons.
struct FilterCriterion {
  std::string field;
  CriteriaComparison comparison = CriteriaComparison::IsEqualTo;
  FilterValue value1;
  std::optional<FilterValue> value2;

  FilterCriterion(std::string field, CriteriaComparison comparison, FilterValue value);
  FilterCriterion(std::string field, CriteriaComparison comparison, FilterValue value1, FilterValue value2);

  friend bool operator==(const FilterCriterion&, const FilterCriterion&) = default;
};

// A named set of criteria; a plain value.
class ActivityFilter {
 public:
  // No criteria, an empty name, matches-all.
  ActivityFilter() = default;
  // No criteria.
  ActivityFilter(std::string name, bool matchesAll);

  const std::string& getName() const { return name_; }
  // True: an activity must meet every criterion; false: any one suffices.
  bool matchesAll() const { return matchesAll_; }
  // In the order they were added.
  const std::vector<FilterCriterion>& getCriteria() const { return criteria_; }

  // Appends a copy at the end.
  void addCriterion(const FilterCriterion& criterion);

  friend bool operator==(const ActivityFilter&, const ActivityFilter&) = default;

 private:
  std::vector<FilterCriterion> criteria_;
  std::string name_;
  bool matchesAll_ = true;
};
