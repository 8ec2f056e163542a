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
#include <typeinfo>

namespace schedule::layoutxml {

namespace {

// What a text that is not wholly the number throws: the error of the common
// conversion, which the callers catch.
template <class T>
T valueOrThrow(const std::optional<T>& value) {
  if (!value) throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
  return *value;
}

constexpr BaseUnit kBaseUnits[] = {BaseUnit::Seconds, BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days,
                                   BaseUnit::Weeks,   BaseUnit::Months,  BaseUnit::Years};

}  // namespace

std::string decimalText(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string doubleText(double value) { return base::realText(value, base::RealDigits::Seventeen); }

std::int32_t toInt32(std::string_view text) { return valueOrThrow(base::readInteger<std::int32_t>(text)); }

double toDouble(std::string_view text) { return valueOrThrow(base::readReal(text)); }

rgb_t toColour(std::string_view text) { return boost::lexical_cast<rgb_t>(std::string(text)); }

void setColour(tinyxml2::XMLElement* element, const char* attribute, const rgb_t& colour) {
  element->SetAttribute(attribute, boost::lexical_cast<std::string>(colour).c_str());
}

std::string baseUnitText(BaseUnit unit) { return baseUnitToString(unit, /*lowerCase=*/false, /*count=*/2); }

BaseUnit toBaseUnit(std::string_view text) {
  for (const BaseUnit unit : kBaseUnits) {
    if (base::equalsIgnoringAsciiCase(text, baseUnitText(unit))) return unit;
  }
  throw boost::bad_lexical_cast(typeid(std::string), typeid(BaseUnit));
}

Uuid toUuid(std::string_view text) {
  const auto uuid = uuidFromString(text);
  if (!uuid) throw boost::bad_lexical_cast(typeid(std::string), typeid(Uuid));
  return *uuid;
}

void setUuid(tinyxml2::XMLElement* element, const char* attribute, const Uuid& uuid) {
  element->SetAttribute(attribute, uuidToString(uuid).c_str());
}

void setFlag(tinyxml2::XMLElement* element, const char* attribute, bool flag) {
  element->SetAttribute(attribute, flag ? "true" : "false");
}

bool isTrueIgnoringCase(const char* text) { return text != nullptr && base::equalsIgnoringAsciiCase(text, "true"); }

bool isNotFalse(const char* text) { return text == nullptr || std::string_view(text) != "false"; }

const char* expectedAttribute(const tinyxml2::XMLElement* element, const char* name, const char* olderName,
                              std::string_view owner) {
  const char* text = attributeOr(element, name, olderName);
  if (text == nullptr) LOG(WARNING) << owner << " has no attribute '" << name << "'; the current value stays";
  return text;
}

}  // namespace schedule::layoutxml
