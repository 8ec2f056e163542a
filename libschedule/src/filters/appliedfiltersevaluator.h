#pragma once
// A layout's filter chain bound to one schedule, for asking about many of its
// activities one at a time: each entry's filter evaluator is made once, where
// AppliedFilters::applyToManager makes them again for every activity.
//
//   const AppliedFiltersEvaluator shown(layout.getAppliedFilters(), schedule, expectedQuestions);
//   for (const Activity* activity : boxes)
//     if (shown.shows(*activity)) ...
//
// The answers are applyToManager's. Like a FilterEvaluator it refers to the
// schedule and must not outlive it, nor survive changes of the chain, the
// schedule's activity codes or its calendars: make one per paint or per pass.

#include "filters/appliedfilters.h"
#include "filters/filterevaluator.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

// How one further entry of a chain changes whether an activity is in the
// result, given whether its filter matched the activity (an entry sampling
// the working result never matches one outside it).
inline bool combineAppliedFilter(const AppliedFilter& entry, bool inResult, bool matched) {
  if (entry.ifs & AppliedFilter::Include) return entry.sampleAll ? inResult || matched : matched;
  if (entry.ifs & AppliedFilter::Exclude) return inResult && !matched;
  if (entry.ifs & AppliedFilter::Invert) return inResult != matched;
  return inResult;
}

class AppliedFiltersEvaluator {
 public:
  // `runSize`: about how many activities will be asked about (see
  // FilterEvaluator).
  AppliedFiltersEvaluator(const AppliedFilters& chain, const ActivityManager& schedule, std::size_t runSize = 1);

  // applyToManager(schedule, &activity).
  bool shows(const Activity& activity) const;

 private:
  std::vector<AppliedFilter> entries_;
  std::vector<FilterEvaluator> evaluators_;
  bool hides_ = false;
};

}  // namespace schedule
