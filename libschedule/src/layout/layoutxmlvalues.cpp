#include "layout/layoutxmlvalues.h"

#include "asciicase.h"
#include "datetimetext.h"
#include "decimaltext.h"

#include <glog/logging.h>
#include <tinyxml2.h>
#include <boost/lexical_cast.hpp>

#include <charconv>
#include <string>
#include <system_error>
#include <typeinfo>

namespace schedule::layoutxml {

namespace {

template <class T>
T wholeTextAs(std::string_view text) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    throw boost::bad_lexical_cast(typeid(std::string), typeid(T));
  }
  return value;
}

constexpr BaseUnit kBaseUnits[] = {BaseUnit::Seconds, BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days,
                                   BaseUnit::Weeks,   BaseUnit::Months,  BaseUnit::Years};

}  // namespace

std::string decimalText(std::int64_t value) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  return std::string(digits, result.ptr);
}

std::string doubleText(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 17);
  return std::string(text, result.ptr);
}

std::int32_t toInt32(std::string_view text) { return wholeTextAs<std::int32_t>(text); }

double toDouble(std::string_view text) { return wholeTextAs<double>(text); }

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
