/*
 * Keeps its own copy of a chain with one evaluator per entry at the same index, and folds their
 * answers into one flag for each activity asked about.
 */
#include "filters/appliedfiltersevaluator.h"

namespace schedule {

AppliedFiltersEvaluator::AppliedFiltersEvaluator(const AppliedFilters& chain, const ActivityManager& schedule,
                                                 std::size_t runSize)
    : hides_(chain.getDisplayMode() == AppliedFilters::Hide) {
  chain.getFilters(entries_);
  evaluators_.reserve(entries_.size());
  for (const AppliedFilter& entry : entries_) evaluators_.emplace_back(entry.filter, schedule, runSize);
}

bool AppliedFiltersEvaluator::shows(const Activity& activity) const {
  if (entries_.empty()) return true;
  // The first entry gives its plain matches, whatever its own flags say.
  bool inResult = evaluators_.front().passes(activity);
  for (std::size_t e = 1; e < entries_.size(); ++e) {
    const AppliedFilter& entry = entries_[e];
    // A working entry skips its filter for an activity outside the result and counts it as
    // unmatched.
    const bool matched = (entry.sampleAll || inResult) && evaluators_[e].passes(activity);
    inResult = combineAppliedFilter(entry, inResult, matched);
  }
  return hides_ ? !inResult : inResult;
}

}  // namespace schedule
