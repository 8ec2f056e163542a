/*
 * Turns the text columns of a TASK row into dates, day counts and numbers for the import steps. A
 * date passes from the column through the parser and a check of its year to a reader that moves it
 * to a day boundary of the row's calendar; an hour count is parsed, divided by the row's hours per
 * day and rounded to a 32-bit count. Failures are exceptions, which the calling step's guard
 * absorbs, except for a refusal of the whole file. The activity must be set before anything that
 * names the row in a message, since id() reads it.
 */
#include "xer/xeractivityrow.h"

#include "native/filevalues.h"
#include "schedulingyears.h"
#include "xer/xerlocation.h"
#include "xer/xerusererror.h"
#include "xer/xervalues.h"

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace prj_convert {

namespace {

// Takes a value already rounded. Both limits are exact in a double, so 2147483647.0 passes and
// 2147483648.0 throws. The finite test is needed because NaN would pass both comparisons.
std::int32_t checkedCount(double rounded) {
  // Outside this range the conversion to int32 is undefined; P6 never writes
  // such a count, so a file that does is refused at the step.
  if (!std::isfinite(rounded) || rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
      rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    throw std::runtime_error("hour count out of range");
  return static_cast<std::int32_t>(rounded);
}

// In the order of TaskColumn.
constexpr std::array<std::string_view, 27> kTaskColumnNames = {"task_id",
                                                               "proj_id",
                                                               "wbs_id",
                                                               "clndr_id",
                                                               "complete_pct_type",
                                                               "task_type",
                                                               "duration_type",
                                                               "status_code",
                                                               "task_code",
                                                               "task_name",
                                                               "total_float_hr_cnt",
                                                               "free_float_hr_cnt",
                                                               "remain_drtn_hr_cnt",
                                                               "target_drtn_hr_cnt",
                                                               "cstr_date",
                                                               "act_start_date",
                                                               "act_end_date",
                                                               "late_start_date",
                                                               "late_end_date",
                                                               "early_start_date",
                                                               "early_end_date",
                                                               "restart_date",
                                                               "reend_date",
                                                               "cstr_type",
                                                               "target_start_date",
                                                               "target_end_date",
                                                               "phys_complete_pct"};
// Fails the build when a column is added after the last one without its name. It compares only the
// count, so two names in the wrong order would go unnoticed.
static_assert(kTaskColumnNames.size() == static_cast<std::size_t>(TaskColumn::PhysCompletePct) + 1);

}  // namespace

std::string_view taskColumnName(TaskColumn column) { return kTaskColumnNames[static_cast<std::size_t>(column)]; }

// The uuids are made even when the fields are not enabled; XerComparisonFields::write is what then
// holds the values back.
XerComparisonFields makeXerComparisonFields(bool enabled) {
  using schedule::UserDefinedType;
  auto field = [](const char* name, UserDefinedType type) {
    return schedule::UserDefinedField{schedule::newUuid(), name, type};
  };
  // Filled by position in the struct's member order. All six have the same type, so swapping two
  // lines would compile and put values under the wrong heading.
  return XerComparisonFields{field("Early Start (XER)", UserDefinedType::Date),
                             field("Early Finish (XER)", UserDefinedType::Date),
                             field("Late Start (XER)", UserDefinedType::Date),
                             field("Late Finish (XER)", UserDefinedType::Date),
                             field("Free Float (XER)", UserDefinedType::Duration),
                             field("Total Float (XER)", UserDefinedType::Duration),
                             enabled};
}

double xerHoursPerDay(XerActivityCall& call, const std::shared_ptr<schedule::Calendar>& calendar) {
  // Answered before XerHoursPerDay is asked, which keeps a row without a calendar from causing a
  // warning.
  if (!calendar) return XerHoursPerDay::fallbackHours;
  return call.hoursPerDay.of(calendar);
}

// The enumerator's number is the column's index in the statement, so the SELECT list must keep the
// order of TaskColumn. The view owns nothing: copy text that has to outlive the row.
std::optional<std::string_view> XerActivityRow::text(TaskColumn column) const {
  return statement_.columnText(static_cast<int>(column));
}

// A true result is what allows callers to dereference text(column) directly.
bool XerActivityRow::present(TaskColumn column) const {
  const auto value = text(column);
  return value && !value->empty();
}

std::string_view XerActivityRow::require(TaskColumn column, const std::string& what) const {
  const auto value = text(column);
  if (value && !value->empty()) return *value;
  // Logged before the throw because guardedStep discards the exception and its text.
  LOG(WARNING) << "XER import: NULL " << what << " column (activity '" << id() << "')";
  throw std::runtime_error("NULL column");
}

schedule::Instant XerActivityRow::dateOf(std::string_view text, DateSide side) const {
  const schedule::Instant written = parseXerDate(text);
  // Tests the date as written, before the calendar can move it. The location names no column,
  // since only the text is known here; readDate adds the column.
  if (!schedule::isWithinSchedulingYears(written))
    throw xer_user_error(schedule::activityDateOutsideSchedulingYears(id(), written),
                         xerFieldLocation("TASK", "task_id", taskId(), {}));
  // Without working hours for the calendar, days count from midnight to midnight.
  const WorkingDayReader reader(calendar.get(), workingHours != nullptr ? *workingHours : WorkingHours::wholeDays());
  return reader.read(written, side);
}

// The refusal has to be caught before the general handler, which would otherwise turn it into a
// missing date. The bare throw passes on the same exception object, with the column now in its
// location.
std::optional<schedule::Instant> XerActivityRow::readDate(TaskColumn column, DateSide side) const {
  if (!present(column)) return std::nullopt;
  try {
    return dateOf(*text(column), side);
  } catch (xer_user_error& refusal) {
    refusal.locate(xerFieldLocation("TASK", "task_id", taskId(), taskColumnName(column)));
    throw;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

schedule::Instant XerActivityRow::readDateUnguarded(TaskColumn column, DateSide side) const {
  // NULL becomes empty text, so the parser decides about it just as it does about any other text.
  return readingXerField(xerFieldLocation("TASK", "task_id", taskId(), taskColumnName(column)),
                         [&] { return dateOf(text(column).value_or(std::string_view()), side); });
}

// At 8 hours per day, "20" is 2.5 days and gives 3, and "-20" gives -3. Were hoursPerDay zero, the
// quotient would be infinite or NaN, which the rounding refuses.
schedule::BaseSpan XerActivityRow::hoursNearest(std::string_view hours) const {
  const auto count = parseXerNumber(hours);
  if (!count) throw std::runtime_error("not a number");
  return schedule::BaseSpan(roundNearestAwayFromZero(*count / hoursPerDay), call_.manager.getBaseUnit());
}

// Differs from hoursNearest for negative counts: at 8 hours per day, "-20" is -2.5 days and gives
// trunc(-2.0) = -2, not -3.
schedule::BaseSpan XerActivityRow::hoursHalfUp(std::string_view hours) const {
  const auto count = parseXerNumber(hours);
  if (!count) throw std::runtime_error("not a number");
  return schedule::BaseSpan(roundAddHalfTruncate(*count / hoursPerDay), call_.manager.getBaseUnit());
}

schedule::BaseSpan XerActivityRow::workingSpan(const schedule::Instant& from, const schedule::Instant& to,
                                               schedule::BaseUnit unit) const {
  // The calendar is dereferenced without a test, so callers check row.calendar first.
  return calendar->getWorkingSpan(schedule::RealBasePeriod(from, to, unit));
}

std::int32_t roundNearestAwayFromZero(double value) { return checkedCount(std::round(value)); }

// Truncation goes toward zero, so a negative value can move up by more than half: -1.2 gives
// trunc(-0.7) = 0, where roundNearestAwayFromZero gives -1.
std::int32_t roundAddHalfTruncate(double value) { return checkedCount(std::trunc(value + 0.5)); }

std::optional<double> parseXerNumber(std::string_view text) {
  const auto value = parseDouble(text);
  // Unreadable text and non-finite values give the same empty result, so callers need only one
  // test.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

}  // namespace prj_convert
