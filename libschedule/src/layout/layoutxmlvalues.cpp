/*
 * Turns attribute texts into numbers, colours, units and uuids for the layout's XML code, and such
 * values back into texts. The readers differ in how they notice a bad text (an empty optional, a
 * caught cast, a search without a match), but all end in failAttributeConversion, so callers
 * handle one kind of failure. The flag tests accept a null text and do not fail. No state is kept
 * between calls.
 */
#include "layout/layoutxmlvalues.h"

#include "asciicase.h"
#include "datetimetext.h"
#include "decimaltext.h"

#include <glog/logging.h>
#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace schedule::layoutxml {

namespace {

// The number a text that is wholly one gives; any other text fails as the
// element's attribute.
template <class T>
T valueOrFail(const std::optional<T>& value, const tinyxml2::XMLElement* element, std::string_view attribute,
              std::string_view text) {
  if (!value) failAttributeConversion(element, attribute, text);
  return *value;
}

// toBaseUnit recognises only the units listed here, so a unit added to BaseUnit must be added to
// this table as well.
constexpr BaseUnit kBaseUnits[] = {BaseUnit::Seconds, BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days,
                                   BaseUnit::Weeks,   BaseUnit::Months,  BaseUnit::Years};

}  // namespace

std::string decimalText(std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room and its error code needs no check.
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  // to_chars writes no terminating zero; the end pointer it returns gives the length.
  return std::string(digits, result.ptr);
}

// Seventeen significant digits are enough for a double to read back as exactly the same value.
std::string doubleText(double value) { return base::realText(value, base::RealDigits::Seventeen); }

std::int32_t toInt32(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  return valueOrFail(base::readInteger<std::int32_t>(text), element, attribute, text);
}

double toDouble(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  return valueOrFail(base::readReal(text), element, attribute, text);
}

rgb_t toColour(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  return toWord<rgb_t>(element, attribute, text);
}

void setColour(tinyxml2::XMLElement* element, const char* attribute, const rgb_t& colour) {
  element->SetAttribute(attribute, boost::lexical_cast<std::string>(colour).c_str());
}

std::string baseUnitText(BaseUnit unit) { return baseUnitToString(unit, /*lowerCase=*/false, /*count=*/2); }

BaseUnit toBaseUnit(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  for (const BaseUnit unit : kBaseUnits) {
    // Comparing with the writer's own text keeps both directions in step: a change to baseUnitText
    // also changes what is accepted here.
    if (base::equalsIgnoringAsciiCase(text, baseUnitText(unit))) return unit;
  }
  failAttributeConversion(element, attribute, text);
}

Uuid toUuid(const tinyxml2::XMLElement* element, std::string_view attribute, std::string_view text) {
  const auto uuid = uuidFromString(text);
  if (!uuid) failAttributeConversion(element, attribute, text);
  return *uuid;
}

void setUuid(tinyxml2::XMLElement* element, const char* attribute, const Uuid& uuid) {
  element->SetAttribute(attribute, uuidToString(uuid).c_str());
}

void setFlag(tinyxml2::XMLElement* element, const char* attribute, bool flag) {
  element->SetAttribute(attribute, flag ? "true" : "false");
}

bool isTrueIgnoringCase(const char* text) { return text != nullptr && base::equalsIgnoringAsciiCase(text, "true"); }

// Unlike isTrueIgnoringCase this test minds case, so "False" gives true.
bool isNotFalse(const char* text) { return text == nullptr || std::string_view(text) != "false"; }

const char* expectedAttribute(const tinyxml2::XMLElement* element, const char* name, const char* olderName,
                              std::string_view owner) {
  // The warning appears only when both names are absent, and it mentions just the newer one.
  const char* text = attributeOr(element, name, olderName);
  if (text == nullptr) LOG(WARNING) << owner << " has no attribute '" << name << "'; the current value stays";
  return text;
}

}  // namespace schedule::layoutxml
