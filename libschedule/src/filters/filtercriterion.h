#pragma once
// One test of one activity field: the field's name, a comparison and one or
// two values. The field name alone decides how the criterion is evaluated, which
// kind of value it compares with and how it is saved.
//
//   FilterCriterion critical("Total Float", CriteriaComparison::LessThanOrEqualTo, 0.0);
//   FilterCriterion window("Early Dates", CriteriaComparison::WithinRange, monday, friday);
//   FilterCriterion design("Phase", CriteriaComparison::IsEqualTo, "Design");  // a code and one of its values
//   critical.matches(activity, schedule);
//   critical.serialize(filterElement->InsertNewChildElement("criteria"));
//   std::optional<FilterCriterion> back = readCriterion(criteriaElement);
//
// Field names and their kinds, tested in this order ("id" is not "ID": it names
// an activity code):
//   String    "ID", "Description"                        text values, compared ignoring the case of a-z
//   Number    "Original Duration", "Remaining Duration",  number values; durations and floats are the
//             "Percent Complete" (0..100), "Free Float",  span's count as it stands, whatever its unit
//             "Total Float", "Path Float"
//   DateTime  "Actual/Current/Early/Late" + " Dates",     instant values; a "Dates" field compares the
//             " Start" or " Finish"                       period, finishes are period ends
//   Calendar  "Calendar"                                  the calendar's name, exactly
//   ActivityCode  any other name: an activity code's name the name of one of the code's values

#include "filters/criteriacomparison.h"
#include "timebase.h"

#include <tinyxml2.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace schedule {

class Activity;
class ActivityManager;

// A value a criterion compares with: a text, a number, or an instant (which may
// be not-a-date-time). The order of the alternatives is fixed.
using FilterValue = std::variant<std::string, double, Instant>;

// How a criterion is evaluated and saved; decided by its field name.
enum class CriterionKind : std::int32_t { String, Number, DateTime, Calendar, ActivityCode };

// The fields a criterion names, in the order the names are tested.
enum class FilterField : std::int32_t {
  Id,
  Description,
  OriginalDuration,
  RemainingDuration,
  PercentComplete,
  FreeFloat,
  TotalFloat,
  PathFloat,
  ActualDates,
  ActualStart,
  ActualFinish,
  CurrentDates,
  CurrentStart,
  CurrentFinish,
  EarlyDates,
  EarlyStart,
  EarlyFinish,
  LateDates,
  LateStart,
  LateFinish,
  Calendar,
  ActivityCode,  // every other name
};

// Exact, case-sensitive: "Total Float" is a field, "total float" a code name.
FilterField filterFieldOf(std::string_view fieldName);
CriterionKind criterionKindOf(FilterField field);
CriterionKind criterionKindOf(std::string_view fieldName);
// "String", "Number", "DateTime", "Calendar", "ActivityCode": the "type" a
// criterion of the kind is saved with.
std::string_view criterionKindName(CriterionKind kind);

// A plain value. `value2` is present for the range comparisons; a missing one
// stands for 0, the empty text or not-a-date-time.
struct FilterCriterion {
  std::string field;
  CriteriaComparison comparison = CriteriaComparison::IsEqualTo;
  FilterValue value1;
  std::optional<FilterValue> value2;

  FilterCriterion(std::string fieldName, CriteriaComparison comparedBy, FilterValue value);
  FilterCriterion(std::string fieldName, CriteriaComparison comparedBy, FilterValue firstValue,
                  FilterValue secondValue);

  CriterionKind getKind() const { return criterionKindOf(field); }

  // Whether the values hold the alternative the kind compares with: text for
  // String, Calendar and ActivityCode, a number for Number, an instant for
  // DateTime. Only value1 counts for Calendar and ActivityCode criteria, which
  // never use value2.
  bool valuesFitKind() const;

  // Whether the activity of `schedule` passes. A field without a value for the
  // activity (an unstarted activity's actual start, no value of the code) does
  // not match, silently. Not matching, with one ERROR line: a comparison the
  // kind does not support ("Invalid critiera found while filtering" for String
  // and Number, "Invalid criteria found while filtering" otherwise), an unknown
  // code name ("Invalid criteria found while filtering"), an unknown value name
  // of a known code ("Value 'v' not found in code 'c' while evaluating filter
  // criteria", only for activities holding a value of the code), and values
  // that do not fit the kind. Never throws. To test many activities, bind the
  // criterion to the schedule once (CriterionEvaluator, filterevaluator.h).
  bool matches(const Activity& activity, const ActivityManager& schedule) const;

  // Writes the attributes of the "criteria" element the caller made: "type",
  // "equality", "field", then by kind "value1" and "value2" (String, Number,
  // DateTime; "value2" only when present), "value" (ActivityCode) or "calendar"
  // (Calendar). Numbers are written with 17 significant digits, instants as
  // base::timestampText gives them. Values that do not fit the kind are logged
  // and nothing is written (false), so that a file never holds a criterion that
  // cannot be read back; a null element is logged and refused too.
  bool serialize(tinyxml2::XMLElement* element) const;

  friend bool operator==(const FilterCriterion&, const FilterCriterion&) = default;
};

// Readers of a "criteria" element, one per saved "type". Each reads "field"
// and "equality" (the comparison's exact name) and its values: "value1" and an
// optional "value2" as text (String), as numbers (Number) or through
// stringToTimestamp (DateTime, an unreadable date reads as not-a-date-time),
// "value" (ActivityCode) or "calendar" (Calendar) as the text of value1.
// An unknown comparison name, or a number that is not one whole number text,
// throws base::file_error naming the attribute (failAttributeConversion),
// which fails the read of the whole file section. A missing "field", "equality" or value attribute is logged at ERROR
// and gives no criterion. The kind follows the field name whatever the type;
// readCriterion fits the values to it.
std::optional<FilterCriterion> readStringCriterion(const tinyxml2::XMLElement* element);
std::optional<FilterCriterion> readNumberCriterion(const tinyxml2::XMLElement* element);
std::optional<FilterCriterion> readDateTimeCriterion(const tinyxml2::XMLElement* element);
std::optional<FilterCriterion> readActivityCodeCriterion(const tinyxml2::XMLElement* element);
std::optional<FilterCriterion> readCalendarCriterion(const tinyxml2::XMLElement* element);

// Reads a "criteria" element with the reader of its "type" (exact, case
// matters). Another or no type gives no criterion, silently. A file may give a
// type that does not fit the field ("Number" values on "ID"): the values are
// then converted to the field's kind where a text can be read as a number
// (whole text) or an instant, and otherwise the criterion is dropped with an
// ERROR line, so that no criterion ever holds values its kind cannot compare.
// Throws what the readers throw.
std::optional<FilterCriterion> readCriterion(const tinyxml2::XMLElement* element);

}  // namespace schedule
