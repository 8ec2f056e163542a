/*
 * Reads, checks and writes filter criteria. The field name gives the kind, and the kind decides
 * which alternative of the value variant is compared and which attributes are saved. Reading goes
 * from the "type" attribute to that type's reader, after which readCriterion checks the values
 * against the field's kind and converts texts where type and field disagree. Writing makes the
 * same check before it touches the element. Matching is handed to a CriterionEvaluator built for
 * the call.
 */
#include "filters/filtercriterion.h"

#include "attributefailure.h"
#include "datetimetext.h"
#include "decimaltext.h"
#include "filters/filterevaluator.h"
#include "timestamp.h"

#include <glog/logging.h>
#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <array>
#include <utility>

namespace schedule {

namespace {

struct NamedField {
  std::string_view name;
  FilterField field;
};

// In the order the names are tested; every other name is an activity code's.
constexpr std::array<NamedField, 21> kFieldNames = {{
    {"ID", FilterField::Id},
    {"Description", FilterField::Description},
    {"Original Duration", FilterField::OriginalDuration},
    {"Remaining Duration", FilterField::RemainingDuration},
    {"Percent Complete", FilterField::PercentComplete},
    {"Free Float", FilterField::FreeFloat},
    {"Total Float", FilterField::TotalFloat},
    {"Path Float", FilterField::PathFloat},
    {"Actual Dates", FilterField::ActualDates},
    {"Actual Start", FilterField::ActualStart},
    {"Actual Finish", FilterField::ActualFinish},
    {"Current Dates", FilterField::CurrentDates},
    {"Current Start", FilterField::CurrentStart},
    {"Current Finish", FilterField::CurrentFinish},
    {"Early Dates", FilterField::EarlyDates},
    {"Early Start", FilterField::EarlyStart},
    {"Early Finish", FilterField::EarlyFinish},
    {"Late Dates", FilterField::LateDates},
    {"Late Start", FilterField::LateStart},
    {"Late Finish", FilterField::LateFinish},
    {"Calendar", FilterField::Calendar},
}};

// The alternative of FilterValue that each kind compares with.
constexpr std::size_t kTextIndex = 0;
constexpr std::size_t kNumberIndex = 1;
constexpr std::size_t kInstantIndex = 2;

// The result is compared with variant::index(), so the constants must follow the order of the
// alternatives in FilterValue. String, Calendar and ActivityCode share the default because all
// three compare with a text.
std::size_t valueIndexOf(CriterionKind kind) {
  switch (kind) {
    case CriterionKind::Number:
      return kNumberIndex;
    case CriterionKind::DateTime:
      return kInstantIndex;
    default:
      return kTextIndex;
  }
}

// For Calendar and ActivityCode a second value is neither checked nor saved, so one of the wrong
// alternative does not make the criterion unfit.
bool usesSecondValue(CriterionKind kind) {
  return kind == CriterionKind::String || kind == CriterionKind::Number || kind == CriterionKind::DateTime;
}

// Relies on failAttributeConversion throwing: there is no value to return after it.
double numberOrThrow(const tinyxml2::XMLElement* element, const char* attribute, const char* text) {
  if (const auto value = base::readReal(text)) return *value;
  failAttributeConversion(element, attribute, text);
}

// The comparison the element's "equality" names; an unknown name fails the read.
CriteriaComparison comparisonOf(const tinyxml2::XMLElement* element, const char* text) {
  try {
    return criteriaComparisonFromString(text);
  } catch (const boost::bad_lexical_cast&) {
    // The caught exception knows neither the element nor the attribute, so it is replaced by the
    // failure that names both.
    failAttributeConversion(element, "equality", text);
  }
}

std::string valueText(const FilterValue& value) {
  switch (value.index()) {
    case kTextIndex:
      return std::get<std::string>(value);
    case kNumberIndex:
      // Seventeen significant digits are enough to tell any two doubles apart, so a saved number
      // can be read back as exactly the same value.
      return base::realText(std::get<double>(value), base::RealDigits::Seventeen);
    default:
      return base::timestampText(std::get<Instant>(value));
  }
}

// The attributes every reader needs; null texts when one is missing (logged).
struct CommonAttributes {
  const char* field = nullptr;
  const char* equality = nullptr;
};

std::optional<CommonAttributes> readCommonAttributes(const tinyxml2::XMLElement* element) {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot read a filter criterion from a null element";
    return std::nullopt;
  }
  // These pointers refer to text held by the XML document, so they are good only while the element
  // and its attributes stay unchanged.
  CommonAttributes attributes{element->Attribute("field"), element->Attribute("equality")};
  if (attributes.field == nullptr || attributes.equality == nullptr) {
    LOG(ERROR) << "Filter criterion without 'field' or 'equality' skipped";
    return std::nullopt;
  }
  return attributes;
}

// A null result has already been logged here, so callers just give up on the criterion. `field`
// serves the message only.
const char* requiredValue(const tinyxml2::XMLElement* element, const char* name, const char* field) {
  const char* text = element->Attribute(name);
  if (text == nullptr) LOG(ERROR) << "Filter criterion on '" << field << "' without '" << name << "' skipped";
  return text;
}

// Reads a criterion whose values are in "value1" and "value2", each converted
// by `convert` (element, attribute name, text).
template <class Convert>
std::optional<FilterCriterion> readTwoValueCriterion(const tinyxml2::XMLElement* element, Convert convert) {
  const auto attributes = readCommonAttributes(element);
  if (!attributes) return std::nullopt;
  // Converted before the values are looked for, so an unknown comparison name throws even when
  // "value1" is missing too.
  const CriteriaComparison comparison = comparisonOf(element, attributes->equality);
  const char* value1 = requiredValue(element, "value1", attributes->field);
  if (value1 == nullptr) return std::nullopt;
  FilterCriterion criterion(attributes->field, comparison, convert(element, "value1", value1));
  // An absent "value2" leaves the optional empty rather than filled with a default, so saving the
  // criterion again writes no "value2" either.
  if (const char* value2 = element->Attribute("value2")) criterion.value2 = convert(element, "value2", value2);
  return criterion;
}

// Takes the same steps as the two-value reader, but the single text sits under an attribute name
// that depends on the type, and it goes into value1 unconverted.
std::optional<FilterCriterion> readOneTextCriterion(const tinyxml2::XMLElement* element, const char* valueName) {
  const auto attributes = readCommonAttributes(element);
  if (!attributes) return std::nullopt;
  const CriteriaComparison comparison = comparisonOf(element, attributes->equality);
  const char* value = requiredValue(element, valueName, attributes->field);
  if (value == nullptr) return std::nullopt;
  return FilterCriterion(attributes->field, comparison, std::string(value));
}

// A value read under another type, converted to the alternative `index`; only
// texts convert (a number needs the whole text, an instant reads as the
// DateTime reader reads it).
std::optional<FilterValue> convertedValue(const FilterValue& value, std::size_t index) {
  if (value.index() == index) return value;
  // Numbers and instants are never turned into another alternative: a "Number" criterion on "ID"
  // holds a double where a text is needed, and ends here.
  if (value.index() != kTextIndex) return std::nullopt;
  const std::string& text = std::get<std::string>(value);
  if (index == kNumberIndex) {
    if (const auto number = base::readReal(text)) return FilterValue(*number);
    return std::nullopt;
  }
  // This branch has no failure result: a text that is no readable date still gives an instant,
  // namely not-a-date-time.
  return FilterValue(stringToTimestamp(text));
}

}  // namespace

// There is no error for an unknown name. A misspelt field such as "Total float" becomes an
// activity code criterion, and only evaluation against a schedule can show that no such code
// exists.
FilterField filterFieldOf(std::string_view fieldName) {
  for (const NamedField& named : kFieldNames) {
    if (named.name == fieldName) return named.field;
  }
  return FilterField::ActivityCode;
}

CriterionKind criterionKindOf(FilterField field) {
  switch (field) {
    case FilterField::Id:
    case FilterField::Description:
      return CriterionKind::String;
    case FilterField::OriginalDuration:
    case FilterField::RemainingDuration:
    case FilterField::PercentComplete:
    case FilterField::FreeFloat:
    case FilterField::TotalFloat:
    case FilterField::PathFloat:
      return CriterionKind::Number;
    case FilterField::Calendar:
      return CriterionKind::Calendar;
    case FilterField::ActivityCode:
      return CriterionKind::ActivityCode;
    // Stands for the twelve date fields: Dates, Start and Finish for each of Actual, Current,
    // Early and Late. A field added to the enumeration but not listed above would be evaluated as
    // a date.
    default:
      return CriterionKind::DateTime;
  }
}

CriterionKind criterionKindOf(std::string_view fieldName) { return criterionKindOf(filterFieldOf(fieldName)); }

std::string_view criterionKindName(CriterionKind kind) {
  switch (kind) {
    case CriterionKind::String:
      return "String";
    case CriterionKind::Number:
      return "Number";
    case CriterionKind::DateTime:
      return "DateTime";
    case CriterionKind::Calendar:
      return "Calendar";
    case CriterionKind::ActivityCode:
      return "ActivityCode";
  }
  // Reached only by a value cast from outside the enumeration.
  return {};
}

FilterCriterion::FilterCriterion(std::string fieldName, CriteriaComparison comparedBy, FilterValue value)
    : field(std::move(fieldName)), comparison(comparedBy), value1(std::move(value)) {}

FilterCriterion::FilterCriterion(std::string fieldName, CriteriaComparison comparedBy, FilterValue firstValue,
                                 FilterValue secondValue)
    : field(std::move(fieldName)),
      comparison(comparedBy),
      value1(std::move(firstValue)),
      value2(std::move(secondValue)) {}

// Example: a criterion on "Total Float" holding the text "5" has index 0 where Number needs 1, so
// it does not fit, although readCriterion could convert it.
bool FilterCriterion::valuesFitKind() const {
  const CriterionKind kind = getKind();
  const std::size_t index = valueIndexOf(kind);
  if (value1.index() != index) return false;
  return !usesSecondValue(kind) || !value2 || value2->index() == index;
}

bool FilterCriterion::matches(const Activity& activity, const ActivityManager& schedule) const {
  // A new evaluator is built on each call, so a code criterion searches the schedule's codes each
  // time, and the limit of one ERROR line holds per call, not across activities.
  return CriterionEvaluator(*this, schedule).matches(activity);
}

bool FilterCriterion::serialize(tinyxml2::XMLElement* element) const {
  if (element == nullptr) {
    LOG(ERROR) << "Cannot write filter criterion on '" << field << "' into a null element";
    return false;
  }
  // Checked before the first SetAttribute, so a refused criterion leaves the element as it was. It
  // also guarantees that the std::get calls below find the alternative they ask for.
  if (!valuesFitKind()) {
    LOG(ERROR) << "Filter criterion on '" << field << "' holds values that do not fit its kind; not written";
    return false;
  }
  const CriterionKind kind = getKind();
  // The name is copied into a string because SetAttribute needs a terminated text, which a
  // string_view does not promise.
  element->SetAttribute("type", std::string(criterionKindName(kind)).c_str());
  element->SetAttribute("equality", std::string(criteriaComparisonName(comparison)).c_str());
  element->SetAttribute("field", field.c_str());
  switch (kind) {
    case CriterionKind::ActivityCode:
      element->SetAttribute("value", std::get<std::string>(value1).c_str());
      break;
    case CriterionKind::Calendar:
      element->SetAttribute("calendar", std::get<std::string>(value1).c_str());
      break;
    // String, Number and DateTime share this form; valueText picks the notation from the
    // alternative held.
    default:
      element->SetAttribute("value1", valueText(value1).c_str());
      if (value2) element->SetAttribute("value2", valueText(*value2).c_str());
      break;
  }
  return true;
}

std::optional<FilterCriterion> readStringCriterion(const tinyxml2::XMLElement* element) {
  return readTwoValueCriterion(
      element, [](const auto*, const char*, const char* text) { return FilterValue(std::string(text)); });
}

std::optional<FilterCriterion> readNumberCriterion(const tinyxml2::XMLElement* element) {
  // Only this conversion can fail, so only here are the element and attribute name used, to say
  // which of the two values was bad.
  return readTwoValueCriterion(element, [](const tinyxml2::XMLElement* at, const char* attribute, const char* text) {
    return FilterValue(numberOrThrow(at, attribute, text));
  });
}

std::optional<FilterCriterion> readDateTimeCriterion(const tinyxml2::XMLElement* element) {
  return readTwoValueCriterion(
      element, [](const auto*, const char*, const char* text) { return FilterValue(stringToTimestamp(text)); });
}

std::optional<FilterCriterion> readActivityCodeCriterion(const tinyxml2::XMLElement* element) {
  return readOneTextCriterion(element, "value");
}

std::optional<FilterCriterion> readCalendarCriterion(const tinyxml2::XMLElement* element) {
  return readOneTextCriterion(element, "calendar");
}

std::optional<FilterCriterion> readCriterion(const tinyxml2::XMLElement* element) {
  // A null element is treated like one without a type and returns silently; the readers' own
  // message about null elements comes only from calling them directly.
  const char* type = element != nullptr ? element->Attribute("type") : nullptr;
  if (type == nullptr) return std::nullopt;
  const std::string_view typeName(type);
  // Stays empty when no type name matches, and the check after the chain then returns it as no
  // criterion.
  std::optional<FilterCriterion> criterion;
  if (typeName == "String") {
    criterion = readStringCriterion(element);
  } else if (typeName == "Number") {
    criterion = readNumberCriterion(element);
  } else if (typeName == "DateTime") {
    criterion = readDateTimeCriterion(element);
  } else if (typeName == "ActivityCode") {
    criterion = readActivityCodeCriterion(element);
  } else if (typeName == "Calendar") {
    criterion = readCalendarCriterion(element);
  }
  // The usual way out. It compares alternatives, not type names: a "String" criterion on
  // "Calendar" passes unconverted, since both hold a text, and is evaluated as a Calendar
  // criterion from then on.
  if (!criterion || criterion->valuesFitKind()) return criterion;

  const CriterionKind kind = criterion->getKind();
  const std::size_t index = valueIndexOf(kind);
  // Example: type "String" on field "Total Float" with value1 "5" arrives as a text; the Number
  // kind asks for index 1, and the text becomes 5.0.
  auto value1 = convertedValue(criterion->value1, index);
  std::optional<FilterValue> value2;
  bool fits = value1.has_value();
  // The second value is tried only after the first has converted, and its failure drops the whole
  // criterion instead of leaving a range with one end.
  if (fits && usesSecondValue(kind) && criterion->value2) {
    value2 = convertedValue(*criterion->value2, index);
    fits = value2.has_value();
  }
  if (!fits) {
    LOG(ERROR) << "Filter criterion of type '" << typeName << "' on field '" << criterion->field << "' holds values a "
               << criterionKindName(kind) << " criterion cannot compare; skipped";
    return std::nullopt;
  }
  // The criterion is changed only after both conversions have succeeded.
  criterion->value1 = std::move(*value1);
  if (value2) criterion->value2 = std::move(value2);
  return criterion;
}

}  // namespace schedule
