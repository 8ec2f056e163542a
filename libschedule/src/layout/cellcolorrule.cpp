/*
 * Decides which table cells a colour rule paints. A rule first accepts or rejects an activity by
 * its criteria, read against the storepoint's schedule; each entry then says whether it colours a
 * given column in that activity's row, optionally subject to a comparison of a computed field with
 * a stored user-defined value. The entry check does not repeat the criteria, so callers must ask
 * the rule first.
 */
#include "layout/cellcolorrule.h"

#include "activitymanager.h"
#include "columns/column.h"
#include "storepoint.h"

#include <algorithm>
#include <cstring>
#include <variant>

namespace schedule {

bool CellColorRule::matches(const Activity& activity, const CellRuleContext& context) const {
  if (context.storepoint == nullptr || context.storepoint->activityManager == nullptr) return false;
  const ActivityManager& schedule = *context.storepoint->activityManager;
  const auto holds = [&](const FilterCriterion& criterion) { return criterion.matches(activity, schedule); };
  // On empty lists all_of gives true and any_of gives false. A rule with no optional criteria is
  // therefore not accepted, and with invert at 1 it matches every activity.
  const bool accepted = std::all_of(requiredCriteria.begin(), requiredCriteria.end(), holds) &&
                        std::any_of(optionalCriteria.begin(), optionalCriteria.end(), holds);
  return invert == 1 ? !accepted : accepted;
}

bool ScheduledFieldComparison::holds(const Activity& activity) const {
  const std::optional<UserDefinedValue> stored = activity.getUserDefinedData(userField);
  if (!stored) return false;
  const boost::posix_time::microseconds lastInstant(1);
  // Stays empty when the stored value's type differs from the computed one, which keeps "cannot
  // compare" apart from "not equal"; otherwise Differs would hold for a mismatched type.
  std::optional<bool> equal;
  const auto compareInstant = [&](const Instant& computed) {
    if (const auto* value = std::get_if<Instant>(&*stored)) equal = *value == computed;
  };
  const auto compareSpan = [&](const BaseSpan& computed) {
    if (const auto* value = std::get_if<BaseSpan>(&*stored)) equal = *value == computed;
  };
  switch (field) {
    case Field::EarlyStart:
      compareInstant(activity.getEarlyStart());
      break;
    case Field::EarlyFinish:
      // A computed finish of 17:00:00 is compared as 16:59:59.999999.
      compareInstant(activity.getEarlyFinish() - lastInstant);
      break;
    case Field::LateStart:
      compareInstant(activity.getLateStart());
      break;
    case Field::LateFinish:
      compareInstant(activity.getLateFinish() - lastInstant);
      break;
    case Field::FreeFloat:
      compareSpan(activity.getFreeFloat());
      break;
    case Field::TotalFloat:
      compareSpan(activity.getTotalFloat());
      break;
  }
  if (!equal) return false;
  return relation == Relation::Equal ? *equal : !*equal;
}

bool CellColorRule::Entry::colours(const Activity& activity, const char* columnName) const {
  if (kind != EntryKind::Column || !column) return false;
  // Exact, case-sensitive comparison; columnName must not be null, as strcmp reads it
  // unconditionally.
  const bool named = std::strcmp(column->name(), columnName) == 0 ||
                     (pairedColumn && std::strcmp(pairedColumn->name(), columnName) == 0);
  return named && (!condition || condition->holds(activity));
}

}  // namespace schedule
