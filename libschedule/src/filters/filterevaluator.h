#pragma once
// Criteria and filters bound to one schedule, for testing many of its
// activities: everything that does not depend on the activity (the field and
// its kind, the upper-cased texts, the activity code and value named by the
// criterion) is resolved once, when the evaluator is made.
//
//   FilterEvaluator critical(filter, schedule);
//   for (Activity* activity : activities)
//     if (critical.passes(*activity)) shown.push_back(activity);
//
// An evaluator refers to `schedule` and must not outlive it, nor survive
// changes of its activity codes or calendars. Each evaluator writes an ERROR
// line of a criterion's problem (see FilterCriterion::matches) the first time
// an activity meets it, and not again: a filter left over from a deleted code
// would otherwise write a line for every activity of every view update.

#include "filters/activityfilter.h"
#include "filters/filtercriterion.h"
#include "filters/idlist.h"
#include "uuid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace schedule {

class Activity;
class ActivityManager;

class CriterionEvaluator {
 public:
  // `runSize` is about how many activities the evaluator will be asked about:
  // a run over a good part of the schedule looks up the holders of a code value
  // once instead of each activity's assignment.
  CriterionEvaluator(const FilterCriterion& criterion, const ActivityManager& schedule, std::size_t runSize = 1);

  // As FilterCriterion::matches.
  bool matches(const Activity& activity) const;

 private:
  bool matchesText(const std::string& text) const;
  bool matchesNumber(double x) const;
  bool matchesDates(std::int64_t a, std::int64_t b) const;
  bool matchesCalendar(const Activity& activity) const;
  bool matchesCode(const Activity& activity) const;
  // false, after writing the line of the criterion's problem once.
  bool refuse(const std::string& problem) const;
  bool refuseComparison() const;

  const ActivityManager* schedule_;
  std::string fieldName_;
  FilterField field_;
  CriterionKind kind_;
  CriteriaComparison comparison_;
  bool valuesFit_ = false;
  // Text kinds: upper-cased for String, as given for Calendar and ActivityCode.
  std::string text1_;
  std::string text2_;
  double number1_ = 0.0;
  double number2_ = 0.0;
  std::int64_t ticks1_ = 0;
  std::int64_t ticks2_ = 0;
  // ActivityCode: the code named by the field, and its value named by value1.
  bool codeFound_ = false;
  Uuid code_{};
  bool valueFound_ = false;
  Uuid value_{};
  bool useHolders_ = false;
  mutable std::optional<std::unordered_set<const Activity*>> holders_;
  mutable bool reported_ = false;
};

class FilterEvaluator {
 public:
  // `runSize` as for CriterionEvaluator. A filter that passes an activity
  // whose ID equals any of its texts (every criterion "ID" "Is Equal To" a
  // text, any one sufficing, or just one criterion) keeps the texts in a
  // hash set instead: a filter of one criterion per activity would otherwise
  // cost the square of the schedule's size.
  FilterEvaluator(const ActivityFilter& filter, const ActivityManager& schedule, std::size_t runSize = 1);

  // Matches-all: every criterion matches, in order, stopping at the first that
  // does not (true without criteria). Otherwise: some criterion matches,
  // stopping at the first that does (false without criteria). Criteria after
  // the deciding one are not evaluated.
  bool passes(const Activity& activity) const;

  // The list of IDs passes looks activities up in, or null when it tests
  // criteria: a run over many activities looks them up through the list
  // itself (IdList::containsEach), which fetches ahead what each reads.
  const IdList* idList() const { return ids_.get(); }

 private:
  // Sets ids_ when the filter is one (isIdListFilter): the filter's own list
  // when it was made from one, otherwise one made from its criteria.
  void takeIdList(const ActivityFilter& filter);

  std::vector<CriterionEvaluator> criteria_;
  // Null unless the filter passes an activity whose ID is listed.
  std::shared_ptr<const IdList> ids_;
  bool matchesAll_ = true;
};

// Whether the filter is one FilterEvaluator looks up by ID in a hash set.
bool isIdListFilter(const ActivityFilter& filter);

}  // namespace schedule
