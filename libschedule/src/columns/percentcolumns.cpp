/*
 * Turns the progress of one activity or of a group into percent cells, and percent edits into
 * changes of the activity, for columns that differ in the PercentField they pass. Single cells,
 * sorting and the milestone count of a group all take their percent from percentOf, while group
 * durations are summed separately. Edits run through setPercent, which reports whether anything
 * changed. Percents are fractions here, with 1.0 standing for 100 %.
 */
#include "columns/percentcolumns.h"

#include "columns/cellformat.h"
#include "fields/costresourcefields.h"
#include "fields/datedurationfields.h"

#include <glog/logging.h>

#include <cmath>
#include <cstdint>

namespace schedule {

namespace fields = data::activity;

namespace {

// The duration a duration-based percent is measured against.
BaseSpan weightOf(detail::PercentField field, const Activity& activity) {
  // Physical would fall to the original duration here, but percentSummaryCell sends that field to
  // the plain mean instead.
  return field == detail::PercentField::AtCompletion ? fields::getDurationAtCompletion(activity)
                                                     : fields::getOriginalDuration(activity);
}

percent_t durationWeightedProgress(detail::PercentField field, const std::vector<Activity*>& activities) {
  // 64 bits, so that no group's sums can overflow.
  std::int64_t duration = 0;
  std::int64_t remaining = 0;
  std::int64_t complete = 0;
  std::int64_t incomplete = 0;
  for (const Activity* activity : activities) {
    duration += weightOf(field, *activity).count;
    remaining += fields::getRemainingDuration(*activity).count;
    if (!Activity::isMilestoneOrFlag(activity->getType())) continue;
    // A fraction of 0.9995 counts as complete, 0.998 does not.
    if (std::abs(detail::percentOf(field, *activity).fraction - 1.0) < 0.001)
      ++complete;
    else
      ++incomplete;
  }
  // Durations of 10 and 30 with 5 and 30 remaining give 1 - 35 / 40, or 12.5 %, where a plain mean
  // of 50 % and 0 % would give 25 %. The test keeps a zero sum out of the divisor, and the casts
  // keep the quotient from being cut to a whole number.
  if (duration > 0) return 1.0 - static_cast<double>(remaining) / static_cast<double>(duration);
  if (complete + incomplete > 0) return static_cast<double>(complete) / static_cast<double>(complete + incomplete);
  return 0.0;
}

// Needs at least one activity, since the sum is divided by the size; percentSummaryCell returns
// earlier for an empty group.
percent_t meanPhysicalProgress(const std::vector<Activity*>& activities) {
  double sum = 0.0;
  for (const Activity* activity : activities) sum += fields::getPhysicalPercentComplete(*activity).fraction;
  return sum / static_cast<double>(activities.size());
}

// What a duration-based percent edit can change, to tell an edit that changed
// the activity from one the activity refused or that left it as it was.
struct ProgressState {
  BaseSpan remaining;
  Period current;
  Period actual;
  currency_t billed;

  explicit ProgressState(const Activity& a)
      : remaining(a.getRemainingDuration()),
        current(a.getCurrentPeriod()),
        actual(a.getActualPeriod()),
        billed(a.getBilled()) {}

  // Compares member by member, so an edit whose effect lay outside these four would pass for no
  // change.
  bool operator==(const ProgressState&) const = default;
};

bool setPhysicalPercent(Activity& activity, percent_t percent) {
  // A NaN would make every summary it joins NaN and break the sort order.
  if (std::isnan(percent.fraction)) {
    LOG(ERROR) << "Activity " << activity.getId() << ": a physical percent complete that is not a number is refused.";
    return false;
  }
  // Compared exactly, so even a tiny difference is stored and reported as a change.
  if (activity.getPhysicalPercentComplete().fraction == percent.fraction) return false;
  activity.setPhysicalPercentComplete(percent);
  return true;
}

// A strict weak order even with NaNs about: they come last.
bool percentLess(percent_t a, percent_t b) {
  // Tested first so that two NaNs count as equal instead of each coming before the other.
  if (std::isnan(a.fraction)) return false;
  if (std::isnan(b.fraction)) return true;
  return a < b;
}

}  // namespace

namespace detail {

percent_t percentOf(PercentField field, const Activity& activity) {
  switch (field) {
    case PercentField::AtCompletion:
      return fields::getAtCompletionPercentComplete(activity);
    case PercentField::OriginalDuration:
      return fields::getOriginalPercentComplete(activity);
    case PercentField::Physical:
      return fields::getPhysicalPercentComplete(activity);
  }
  // Reached only by a value that matches no enumerator.
  return 0.0;
}

ColumnCell percentCell(percent_t percent) {
  return makeCell(percentText(percent), toColumnValue(percent), HAlign::Right);
}

ColumnCell percentSummaryCell(PercentField field, const std::vector<Activity*>& activities) {
  if (activities.empty()) return ColumnCell::empty();
  return percentCell(field == PercentField::Physical ? meanPhysicalProgress(activities)
                                                     : durationWeightedProgress(field, activities));
}

bool setPercent(PercentField field, Activity& activity, const std::optional<ColumnValue>& value) {
  const percent_t* percent = columnValueAs<percent_t>(value);
  if (percent == nullptr) return false;
  // Handled before the snapshot because ProgressState does not hold the physical percent:
  // comparing snapshots would miss such an edit.
  if (field == PercentField::Physical) return setPhysicalPercent(activity, *percent);
  const ProgressState before(activity);
  if (field == PercentField::AtCompletion)
    activity.setAtCompletionPercentComplete(*percent);
  else
    activity.setOriginalDurationPercentComplete(*percent);
  return !(ProgressState(activity) == before);
}

void sortByPercent(PercentField field, std::vector<Activity*>& activities, bool ascending) {
  stableSortActivities(activities, ascending, [field](const Activity& a, const Activity& b) {
    return percentLess(percentOf(field, a), percentOf(field, b));
  });
}

}  // namespace detail

}  // namespace schedule
