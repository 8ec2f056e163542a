/*
 * Decides which activities pass a filter, doing once whatever depends on the criterion alone. A
 * CriterionEvaluator prepares the criterion's values in the form its kind compares, then tests
 * each activity first by kind and then by comparison. A FilterEvaluator joins these tests with
 * "all" or "any", unless the filter is just a list of IDs, when one look-up in an IdList replaces
 * them. A CriterionEvaluator points to the schedule, which must outlive it, and its const calls
 * still change state: whether a problem was logged, and the collected holders of a code value.
 */
#include "filters/filterevaluator.h"

#include "activity.h"
#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "fields/costresourcefields.h"
#include "fields/datedurationfields.h"
#include "schedulingsupport.h"

#include <glog/logging.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <variant>

namespace schedule {

namespace fields = data::activity;

namespace {

// The comparisons of text criteria change the case of a to z only (the
// classic locale's rule) and order bytes as signed values, so that every byte
// from 0x80 up sorts before the ASCII characters.
constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Works on its own copy and maps byte by byte, so the length never changes and bytes from 0x80 up
// stay as they are.
std::string upperCased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), upper);
  return text;
}

// The criterion's texts are upper-cased once; the activity's text is
// upper-cased as it is read, without a copy.
bool containsText(const std::string& text, const std::string& upperNeedle) {
  const std::size_t length = upperNeedle.size();
  // An empty needle is in every text, so "Contains" passes all and "Does Not Contain" none. The
  // search below also relies on the needle having a first character.
  if (length == 0) return true;
  // The sizes are unsigned: without this test the subtraction below would wrap around for a text
  // shorter than the needle.
  if (text.size() < length) return false;
  const char* const needle = upperNeedle.data();
  const char* const last = text.data() + (text.size() - length);
  for (const char* at = text.data(); at <= last; ++at) {
    // The first character is tested alone, which is why the count starts at 1. Example: "POUR" in
    // "Pre-Pour" has its last possible start at offset 8 - 4 = 4; offset 0 matches "P" but fails
    // on "r", and offset 4 matches all four characters.
    if (upper(*at) != needle[0]) continue;
    std::size_t matched = 1;
    while (matched < length && upper(at[matched]) == needle[matched]) ++matched;
    if (matched == length) return true;
  }
  return false;
}

// Only the left side is upper-cased here, so the other text must already be. Giving both ends of
// both ranges makes texts of different length unequal.
bool equalsText(const std::string& text, std::string_view upperOther) {
  return std::equal(text.begin(), text.end(), upperOther.begin(), upperOther.end(),
                    [](char c, char n) { return upper(c) == n; });
}

// Compares character by character, not by numeric value: "A10" sorts before "A2", and a text sorts
// before a longer one that starts with it. The right side must already be upper-cased.
bool lessText(const std::string& text, const std::string& upperOther) {
  return std::lexicographical_compare(
      text.begin(), text.end(), upperOther.begin(), upperOther.end(),
      [](char x, char y) { return static_cast<signed char>(upper(x)) < static_cast<signed char>(upper(y)); });
}

// The tolerance is strict and absolute: 5.0005 is near 5, while 5.002 is not.
bool near(double x, double a) { return std::fabs(x - a) < 0.001; }

// The period a date field stands for, as (start, end) tick keys; empty when the
// activity has no such dates.
struct TickPair {
  std::int64_t a;
  std::int64_t b;
};

TickPair pairOf(const Instant& a, const Instant& b) { return {engine::tickKey(a), engine::tickKey(b)}; }

Instant orUnset(const std::optional<Instant>& t) { return t.value_or(Instant()); }

// Early and late dates count only when both ends of the period are proper.
std::optional<TickPair> properPeriod(const std::optional<Instant>& start, const std::optional<Instant>& end,
                                     FilterField field, FilterField startField, FilterField finishField) {
  // Both ends are required even when the field names just one of them, so an "Early Start"
  // criterion does not match an activity whose early finish is missing.
  if (!start || !end || !isProperDate(*start) || !isProperDate(*end)) return std::nullopt;
  // A single date becomes a period with equal ends, which lets matchesDates treat every date field
  // alike.
  if (field == startField) return pairOf(*start, *start);
  if (field == finishField) return pairOf(*end, *end);
  return pairOf(*start, *end);
}

// The end of the work done so far on an activity in progress: the worked
// duration (at completion minus remaining) from the actual start.
std::optional<Instant> workedFinish(const Activity& activity, const ActivityManager& schedule) {
  const std::shared_ptr<Calendar>& calendar = schedule.getCalendar(&activity);
  if (!calendar) return std::nullopt;
  // Example: 10 at completion with 4 remaining gives 6 worked, counted in the activity's base
  // unit.
  const BaseSpan worked(fields::getDurationAtCompletion(activity).count - fields::getRemainingDuration(activity).count,
                        activity.getBaseUnit());
  try {
    return calendar->getFinishFromStart(orUnset(fields::getActualStart(activity)), worked);
  } catch (const std::out_of_range&) {
    return std::nullopt;
  } catch (const std::range_error&) {
    return std::nullopt;
  }
}

std::optional<TickPair> datesOf(FilterField field, const Activity& activity, const ActivityManager& schedule) {
  switch (field) {
    // Three cases in this order: not started has no period, complete ends at the actual finish,
    // and whatever is left is in progress and ends where the work done so far ends.
    case FilterField::ActualDates: {
      if (activity.isNotStarted()) return std::nullopt;
      const Instant start = orUnset(fields::getActualStart(activity));
      if (activity.isComplete()) return pairOf(start, orUnset(fields::getActualFinishEnd(activity)));
      const auto finish = workedFinish(activity, schedule);
      if (!finish) return std::nullopt;
      return pairOf(start, *finish);
    }
    case FilterField::ActualStart: {
      if (!activity.isStarted()) return std::nullopt;
      const Instant start = orUnset(fields::getActualStart(activity));
      return pairOf(start, start);
    }
    case FilterField::ActualFinish: {
      if (!activity.isFinished()) return std::nullopt;
      const Instant finish = orUnset(fields::getActualFinishEnd(activity));
      return pairOf(finish, finish);
    }
    // Current dates are used as they come, without the check for proper dates that early and late
    // ones get.
    case FilterField::CurrentDates:
      return pairOf(fields::getCurrentStart(activity), fields::getCurrentFinishEnd(activity));
    case FilterField::CurrentStart:
      return pairOf(fields::getCurrentStart(activity), fields::getCurrentStart(activity));
    case FilterField::CurrentFinish:
      return pairOf(fields::getCurrentFinishEnd(activity), fields::getCurrentFinishEnd(activity));
    case FilterField::EarlyDates:
    case FilterField::EarlyStart:
    case FilterField::EarlyFinish:
      return properPeriod(fields::getEarlyStart(activity), fields::getEarlyFinishEnd(activity), field,
                          FilterField::EarlyStart, FilterField::EarlyFinish);
    case FilterField::LateDates:
    case FilterField::LateStart:
    case FilterField::LateFinish:
      return properPeriod(fields::getLateStart(activity), fields::getLateFinishEnd(activity), field,
                          FilterField::LateStart, FilterField::LateFinish);
    // No date field comes here. matches() calls this function for the DateTime kind only.
    default:
      return std::nullopt;
  }
}

double numberOf(FilterField field, const Activity& activity) {
  switch (field) {
    case FilterField::OriginalDuration:
      return fields::getOriginalDuration(activity).count;
    case FilterField::RemainingDuration:
      return fields::getRemainingDuration(activity).count;
    case FilterField::PercentComplete:
      // Criteria state percentages from 0 to 100, so a fraction of 0.25 is compared as 25.
      return fields::getAtCompletionPercentComplete(activity).fraction * 100.0;
    case FilterField::FreeFloat:
      return fields::getFreeFloat(activity).count;
    case FilterField::TotalFloat:
      return fields::getTotalFloat(activity).count;
    // Path Float is the one Number field left. A new Number field needs its own case, or it would
    // silently be compared by path float.
    default:
      return fields::getPathFloat(activity).count;
  }
}

}  // namespace

// The kind is worked out from field_, and members are initialised in the order the class declares
// them, so field_ must stay declared before kind_.
CriterionEvaluator::CriterionEvaluator(const FilterCriterion& criterion, const ActivityManager& schedule,
                                       std::size_t runSize)
    : schedule_(&schedule),
      fieldName_(criterion.field),
      field_(filterFieldOf(criterion.field)),
      kind_(criterionKindOf(field_)),
      comparison_(criterion.comparison),
      valuesFit_(criterion.valuesFitKind()) {
  // With unfit values the std::get calls below would throw. Construction stops here instead, and
  // matches() refuses each activity.
  if (!valuesFit_) return;
  switch (kind_) {
    case CriterionKind::String:
      // Only String criteria are upper-cased; calendar, code and value names keep their case
      // because they are compared exactly.
      text1_ = upperCased(std::get<std::string>(criterion.value1));
      if (criterion.value2) text2_ = upperCased(std::get<std::string>(*criterion.value2));
      break;
    case CriterionKind::Number:
      number1_ = std::get<double>(criterion.value1);
      if (criterion.value2) number2_ = std::get<double>(*criterion.value2);
      break;
    case CriterionKind::DateTime:
      ticks1_ = engine::tickKey(std::get<Instant>(criterion.value1));
      ticks2_ = engine::tickKey(criterion.value2 ? std::get<Instant>(*criterion.value2) : Instant());
      break;
    case CriterionKind::Calendar:
      text1_ = std::get<std::string>(criterion.value1);
      break;
    // Names are resolved to identifiers once, so a code or value renamed later is not noticed.
    // Holders are collected only if the run covers at least an eighth of the schedule: of 8000
    // activities, a run of 1000 qualifies (1000 * 8 = 8000) and one of 999 does not. Only "Is
    // Equal To" can use them, since "not a holder" would also take in activities without any value
    // of the code, which must not match.
    case CriterionKind::ActivityCode: {
      text1_ = std::get<std::string>(criterion.value1);
      const auto& codes = schedule.getActivityCodes();
      const auto code =
          std::find_if(codes.begin(), codes.end(), [this](const ActivityCode& c) { return c.getName() == fieldName_; });
      if (code == codes.end()) break;
      codeFound_ = true;
      code_ = code->getUuid();
      if (const ActivityCode::Value* value = code->findValueByName(text1_)) {
        valueFound_ = true;
        value_ = value->uuid;
      }
      // Collecting the holders costs about one look-up per holder; asking each
      // activity for its value costs a look-up in the assignments of the whole
      // schedule, and dominated filtering large schedules.
      useHolders_ =
          valueFound_ && comparison_ == CriteriaComparison::IsEqualTo && runSize * 8 >= schedule.getActivityCount();
      break;
    }
  }
}

// Logs the first problem of this evaluator and stays quiet afterwards, so a run over many
// activities gives one line. The result is always false so that callers can return it as "does not
// match".
bool CriterionEvaluator::refuse(const std::string& problem) const {
  if (!reported_) {
    reported_ = true;
    LOG(ERROR) << problem;
  }
  return false;
}

bool CriterionEvaluator::refuseComparison() const {
  // refuse() would stay quiet as well; leaving early saves building the message string for each
  // further activity.
  if (reported_) return false;
  // The String and Number evaluators have always spelt it this way; logs are
  // searched for the exact text.
  const bool typoText = kind_ == CriterionKind::String || kind_ == CriterionKind::Number;
  return refuse(typoText ? "Invalid critiera found while filtering" : "Invalid criteria found while filtering");
}

bool CriterionEvaluator::matches(const Activity& activity) const {
  if (!valuesFit_) {
    // Avoids putting the message together again for each activity once it has been logged.
    if (reported_) return false;
    return refuse("Filter criterion on '" + fieldName_ + "' holds values that do not fit its kind");
  }
  switch (kind_) {
    case CriterionKind::String:
      return matchesText(field_ == FilterField::Id ? activity.getId() : activity.getDescription());
    case CriterionKind::Number:
      return matchesNumber(numberOf(field_, activity));
    case CriterionKind::DateTime: {
      const auto dates = datesOf(field_, activity, *schedule_);
      // An activity without dates ends here before the comparison is looked at, so it never causes
      // the message about an unsupported comparison.
      return dates && matchesDates(dates->a, dates->b);
    }
    case CriterionKind::Calendar:
      return matchesCalendar(activity);
    case CriterionKind::ActivityCode:
      return matchesCode(activity);
  }
  return false;
}

bool CriterionEvaluator::matchesText(const std::string& s) const {
  switch (comparison_) {
    case CriteriaComparison::Contains:
      return containsText(s, text1_);
    case CriteriaComparison::DoesNotContain:
      return !containsText(s, text1_);
    case CriteriaComparison::IsEqualTo:
      return equalsText(s, text1_);
    case CriteriaComparison::IsNotEqualTo:
      return !equalsText(s, text1_);
    case CriteriaComparison::WithinRange:
      // The lower end belongs to the range and the upper end does not: from "A" to "C" takes "A"
      // and "BZ" but not "C". Number and date ranges include both ends.
      return !lessText(s, text1_) && lessText(s, text2_);
    case CriteriaComparison::NotWithinRange:
      return lessText(s, text1_) || !lessText(s, text2_);
    case CriteriaComparison::GreaterThan:
      // Not less and not equal leaves greater, so one ordering function serves all the
      // comparisons.
      return !lessText(s, text1_) && !equalsText(s, text1_);
    case CriteriaComparison::LessThan:
      return lessText(s, text1_);
    case CriteriaComparison::LessThanOrEqualTo:
      return equalsText(s, text1_) || lessText(s, text1_);
    case CriteriaComparison::GreaterThanOrEqualTo:
      return equalsText(s, text1_) || !lessText(s, text1_);
    default:
      return refuseComparison();
  }
}

bool CriterionEvaluator::matchesNumber(double x) const {
  const double a = number1_;
  const double b = number2_;
  switch (comparison_) {
    case CriteriaComparison::IsEqualTo:
      return near(x, a);
    case CriteriaComparison::IsNotEqualTo:
      return !near(x, a);
    case CriteriaComparison::WithinRange:
      // The tolerance widens the range at both ends: with 5 to 10, both 4.9995 and 10.0005 are
      // within it.
      return (x > a || near(x, a)) && (x < b || near(x, b));
    case CriteriaComparison::NotWithinRange:
      // Without the tolerance of the other comparisons: a value just outside
      // the range is both within and not within it.
      return x < a || x > b;
    case CriteriaComparison::GreaterThan:
      // Strict comparisons ignore the tolerance, so 5.0005 is greater than 5 and also equal to 5.
      return x > a;
    case CriteriaComparison::LessThan:
      return x < a;
    case CriteriaComparison::LessThanOrEqualTo:
      return x < a || near(x, a);
    case CriteriaComparison::GreaterThanOrEqualTo:
      return x > a || near(x, a);
    default:
      return refuseComparison();
  }
}

// The two ends are equal for Start and Finish fields and differ only for a "Dates" field, so the
// choice between them below matters for periods alone.
bool CriterionEvaluator::matchesDates(std::int64_t start, std::int64_t finish) const {
  const std::int64_t a = ticks1_;
  const std::int64_t b = ticks2_;
  switch (comparison_) {
    case CriteriaComparison::IsEqualTo:
      // Equality looks at the start alone: a period that ends on the given instant but begins
      // earlier is not equal to it.
      return start == a;
    case CriteriaComparison::IsNotEqualTo:
      return start != a;
    case CriteriaComparison::WithinRange:
      // True when period and range overlap or touch, not only when the period lies inside. With
      // ticks, a period of 10 to 20 is within a range of 20 to 30, because 10 <= 30 and 20 >= 20.
      return start <= b && finish >= a;
    case CriteriaComparison::NotWithinRange:
      // The exact opposite of the test above, unlike the Number kind, where both can hold.
      return start > b || finish < a;
    case CriteriaComparison::LaterThan:
      // One end past the instant is enough, so a period of 10 to 20 is both later and earlier than
      // 15.
      return start > a || finish > a;
    case CriteriaComparison::EarlierThan:
      return start < a || finish < a;
    default:
      return refuseComparison();
  }
}

bool CriterionEvaluator::matchesCalendar(const Activity& activity) const {
  const std::shared_ptr<Calendar>& calendar = schedule_->getCalendar(&activity);
  // Without a calendar (a schedule without a default) there is no name to compare.
  if (!calendar) return false;
  switch (comparison_) {
    case CriteriaComparison::IsEqualTo:
      // Compares names only: a calendar name the schedule does not have is not reported, it just
      // equals nothing.
      return calendar->getName() == text1_;
    case CriteriaComparison::IsNotEqualTo:
      return calendar->getName() != text1_;
    default:
      return refuseComparison();
  }
}

// The order of the checks decides what is logged: an unknown code is refused for any activity, an
// unknown value only for activities that hold some value of the code, and an unsupported
// comparison only once both are known.
bool CriterionEvaluator::matchesCode(const Activity& activity) const {
  if (!codeFound_) return refuseComparison();
  if (useHolders_) {
    // Collected on the first match and then kept, so assignments changed later are not seen by
    // this evaluator. Membership goes by address: the activity must be the schedule's own object,
    // not a copy.
    if (!holders_) {
      const std::vector<Activity*> holders = schedule_->getActivitiesWithCodeValue(code_, value_);
      holders_.emplace(holders.begin(), holders.end());
    }
    return holders_->contains(&activity);
  }
  const Uuid assigned = schedule_->getAssignedCodeValue(activity.getUuid(), code_);
  // Comes before the test for an unknown value, and also keeps "Is Not Equal To" from matching
  // activities that hold no value of the code.
  if (assigned == nilUuid()) return false;
  if (!valueFound_) {
    if (reported_) return false;
    return refuse("Value '" + text1_ + "' not found in code '" + fieldName_ + "' while evaluating filter criteria");
  }
  switch (comparison_) {
    case CriteriaComparison::IsEqualTo:
      return assigned == value_;
    case CriteriaComparison::IsNotEqualTo:
      return assigned != value_;
    default:
      return refuseComparison();
  }
}

namespace {

// Only where the plain evaluation can neither refuse nor log.
bool isIdEquality(const FilterCriterion& c) {
  return filterFieldOf(c.field) == FilterField::Id && c.comparison == CriteriaComparison::IsEqualTo &&
         c.valuesFitKind();
}

// A look-up in a list answers "any of these IDs", so a filter that needs all its criteria
// qualifies only with a single one. An empty filter is left to the plain evaluation, where the
// result depends on all or any.
bool mayBeIdList(const ActivityFilter& filter) {
  const std::size_t count = filter.criterionCount();
  return count != 0 && (!filter.matchesAll() || count == 1);
}

}  // namespace

// Must reach the same decision as takeIdList, which repeats these conditions while building the
// list.
bool isIdListFilter(const ActivityFilter& filter) {
  if (!mayBeIdList(filter)) return false;
  if (filter.idList()) return true;
  const std::vector<FilterCriterion>& criteria = filter.getCriteria();
  return std::all_of(criteria.begin(), criteria.end(), isIdEquality);
}

FilterEvaluator::FilterEvaluator(const ActivityFilter& filter, const ActivityManager& schedule, std::size_t runSize)
    : matchesAll_(filter.matchesAll()) {
  // Comes first because the criteria are bound to the schedule only if no list was taken;
  // criteria_ otherwise stays empty.
  takeIdList(filter);
  if (!ids_) {
    criteria_.reserve(filter.getCriteria().size());
    for (const FilterCriterion& criterion : filter.getCriteria()) criteria_.emplace_back(criterion, schedule, runSize);
  }
}

void FilterEvaluator::takeIdList(const ActivityFilter& filter) {
  if (!mayBeIdList(filter)) return;
  // The filter's ready list is shared, not copied, and the shared pointer keeps it alive even if
  // the filter goes away first.
  if (std::shared_ptr<const IdList> listed = filter.idList()) {
    ids_ = std::move(listed);
    return;
  }
  const std::vector<FilterCriterion>& criteria = filter.getCriteria();
  std::size_t textSize = 0;
  for (const FilterCriterion& criterion : criteria) {
    // The first criterion of another form ends the attempt with ids_ unset. This pass also proves
    // that each value1 is a text, which the std::get calls rely on, and adds up the sizes for a
    // single reservation.
    if (!isIdEquality(criterion)) return;
    textSize += std::get<std::string>(criterion.value1).size();
  }
  auto ids = std::make_shared<IdList>();
  ids->reserve(criteria.size(), textSize);
  for (const FilterCriterion& criterion : criteria) ids->add(std::get<std::string>(criterion.value1));
  ids_ = std::move(ids);
}

bool FilterEvaluator::passes(const Activity& activity) const {
  // Must be tested first, since criteria_ is empty in this case. The list has to compare IDs as
  // equalsText does, ignoring the case of a to z, or both routes would give different answers.
  if (ids_) return ids_->contains(activity.getId());
  if (matchesAll_) {
    // Stops at the first criterion that fails, so later ones are neither evaluated nor logged for
    // this activity. Without any criteria, "all" passes every activity and "any" passes none.
    return std::all_of(criteria_.begin(), criteria_.end(),
                       [&activity](const CriterionEvaluator& c) { return c.matches(activity); });
  }
  return std::any_of(criteria_.begin(), criteria_.end(),
                     [&activity](const CriterionEvaluator& c) { return c.matches(activity); });
}

}  // namespace schedule
