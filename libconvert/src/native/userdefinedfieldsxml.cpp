/*
 * Converts user defined fields to and from XML: the libraries that declare each field's uuid, name
 * and type, and the values that refer to a field by uuid alone. The three library sections of a
 * storepoint share one writer and one reader and differ only in element name. Because a value is
 * written without its type, its library has to be read first; the type found there decides how the
 * text is converted. Values are turned into text by userDefinedDataText and back by
 * requireUserDefinedData, so a change to one text form has to be made on both sides. A value for
 * an unknown field is logged and skipped, while text that does not convert throws.
 */
#include "datetimetext.h"
#include "decimaltext.h"
#include "native/activitycodesxml.h"
#include "native/filevalues.h"
#include "native/readertext.h"
#include "native/xmlout.h"

#include <glog/logging.h>
#include <boost/container/small_vector.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>
#include <string_view>
#include <type_traits>
#include <utility>

namespace prj_convert {

using schedule::UserDefinedField;
using schedule::UserDefinedFieldLibrary;
using schedule::UserDefinedType;
using schedule::UserDefinedValue;

namespace {

// The same element name serves two purposes: directly under a storepoint it holds field
// declarations, while under the owner of values it holds uuid and data pairs.
constexpr const char* kActivityFieldsElement = "user_defined";
constexpr const char* kCodeFieldsElement = "codes_user_defined";
constexpr const char* kCodeValueFieldsElement = "code_values_user_defined";

// Takes the raw pointer so that a missing attribute can be reported as "(missing)". Being
// noreturn, it can also end a function that has a value to return.
[[noreturn]] void refuseData(UserDefinedType type, const char* text) {
  throw conversion_error("Could not convert " + schedule::userDefinedTypeToString(type) + " data '" +
                         (text ? text : "(missing)") + "'");
}

// ---- Writing ----

// Chosen so that a reader that divides the number by 100 gets the fraction
// back: the shortest text of fraction * 100 does wherever any number can
// (a few fractions lie between two quotients and come back one unit in the
// last place away).
std::string percentText(schedule::percent_t percent) {
  // The extra place is for the percent sign. The string is built from the range up to end, so no
  // terminator is needed.
  char text[base::kRealTextCapacity + 1];
  char* end = base::writeReal(text, percent.fraction * 100.0);
  *end++ = '%';
  return std::string(text, end);
}

// The two-decimal storage form would round thousandths away.
std::string currencyText(schedule::currency_t amount) {
  // The raw value counts thousandths: -1234567 splits into 1234 and 567 and gives "-1234.567",
  // while 1250 gives "1.25".
  const std::int64_t count = amount.rawValue();
  // Unsigned, so that the most negative count has an absolute value too.
  const std::uint64_t absolute = count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
  const auto thousandths = static_cast<unsigned>(absolute % 1000);
  char text[32];
  char* end = text;
  // The sign is written from the count, not from the whole part, which is zero for small amounts:
  // -5 has to become "-0.005".
  if (count < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, absolute / 1000).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + thousandths / 100);
  *end++ = static_cast<char>('0' + thousandths / 10 % 10);
  // Two decimals are always written and the third only when it is not zero, so 1200 gives "1.20"
  // and 1205 gives "1.205".
  if (thousandths % 10 != 0) *end++ = static_cast<char>('0' + thousandths % 10);
  return std::string(text, end);
}

// ---- Reading ----

std::optional<schedule::Instant> parseDateData(std::string_view text) {
  // The special times are matched by exact spelling, case included, before the text is tried as an
  // ordinary date.
  if (text == "not-a-date-time") return schedule::Instant(boost::posix_time::not_a_date_time);
  if (text == "+infinity") return schedule::Instant(boost::posix_time::pos_infin);
  if (text == "-infinity") return schedule::Instant(boost::posix_time::neg_infin);
  return parseDateTimeText(text);
}

// The percent sign is optional and at most one is removed, so "12.5%" and "12.5" both give the
// fraction 0.125.
std::optional<schedule::percent_t> parsePercentData(std::string_view text) {
  if (text.ends_with('%')) text.remove_suffix(1);
  const auto number = parseDouble(text);
  if (!number) return std::nullopt;
  return schedule::percent_t(*number / 100.0);
}

// Lets the model's own amount reader take a text without copying it.
class TextBuffer : public std::streambuf {
 public:
  // Only points into the text, which must outlive the buffer. With no underflow of its own, the
  // stream meets end of file right after the last character.
  explicit TextBuffer(std::string_view text) {
    // The get area is only ever read.
    char* begin = const_cast<char*>(text.data());
    setg(begin, begin, begin + text.size());
  }
};

std::optional<schedule::currency_t> parseCurrencyData(std::string_view text) {
  TextBuffer buffer(text);
  std::istream in(&buffer);
  // Otherwise formatted extraction would skip leading blanks by itself, and they would go
  // unnoticed by the check below.
  in.unsetf(std::ios_base::skipws);
  schedule::currency_t amount;
  in >> amount;
  // The reader stops at a blank; the whole text must be the amount.
  if (in.fail() || !in.eof()) return std::nullopt;
  return amount;
}

// T comes from the parser that was called, and so selects which alternative the returned value
// holds.
template <typename T>
UserDefinedValue valueOrRefuse(const std::optional<T>& value, UserDefinedType type, const char* text) {
  if (!value) refuseData(type, text);
  return *value;
}

// ---- Field libraries ----

void serializeFieldLibrary(tinyxml2::XMLElement* parent, const char* elementName,
                           const UserDefinedFieldLibrary& library) {
  // The element is filled while detached and becomes the parent's last child at the end. An empty
  // library still writes its empty element.
  tinyxml2::XMLElement* element = parent->GetDocument()->NewElement(elementName);
  for (const UserDefinedField& field : library) {
    tinyxml2::XMLElement* fieldElement = element->InsertNewChildElement("field");
    fieldElement->SetAttribute("uuid", schedule::uuidToString(field.uuid).c_str());
    fieldElement->SetAttribute("name", field.name.c_str());
    fieldElement->SetAttribute("type", schedule::userDefinedTypeToString(field.type).c_str());
  }
  parent->InsertEndChild(element);
}

// A missing type is refused in the same way as an unknown one, since no value of the field could
// be converted without it.
UserDefinedType requireFieldType(const char* text) {
  if (text != nullptr) {
    if (const auto type = schedule::userDefinedTypeFromString(text)) return *type;
  }
  throw conversion_error(std::string("Could not convert user defined field type '") + (text ? text : "(missing)") +
                         "'");
}

// A null storepoint or an absent section counts as loaded and leaves the library alone. The result
// is true on both paths; a uuid or type that does not convert leaves by exception instead.
bool deserializeFieldLibrary(const tinyxml2::XMLElement* storepointElement, const char* elementName,
                             UserDefinedFieldLibrary& library) {
  const tinyxml2::XMLElement* element = storepointElement ? storepointElement->FirstChildElement(elementName) : nullptr;
  if (element == nullptr) return true;
  // Filled aside, so that a conversion error leaves the caller's library as it was.
  UserDefinedFieldLibrary read = library;
  for (const tinyxml2::XMLElement* fieldElement = element->FirstChildElement("field"); fieldElement != nullptr;
       fieldElement = fieldElement->NextSiblingElement("field")) {
    UserDefinedField field;
    field.uuid = requireUuid(fieldElement->Attribute("uuid"));
    field.type = requireFieldType(fieldElement->Attribute("type"));
    const char* name = fieldElement->Attribute("name");
    if (name != nullptr) field.name = name;
    // A field without a name is never offered to the library. It is logged like one that insert
    // refuses, and reading goes on with the next field; an empty name attribute is still a name.
    if (name == nullptr || !read.insert(field)) {
      LOG(ERROR) << "Could not load user defined field '" << field.name << "' (" << schedule::uuidToString(field.uuid)
                 << ") of type " << schedule::userDefinedTypeToString(field.type);
    }
  }
  // The caller's library changes only here, once all fields have been converted.
  library = std::move(read);
  return true;
}

}  // namespace

void serializeUserDefinedFields(tinyxml2::XMLElement* parent, const UserDefinedFieldLibrary& library) {
  serializeFieldLibrary(parent, kActivityFieldsElement, library);
}

void serializeCodeUserDefinedFields(tinyxml2::XMLElement* parent, const UserDefinedFieldLibrary& library) {
  serializeFieldLibrary(parent, kCodeFieldsElement, library);
}

void serializeCodeValueUserDefinedFields(tinyxml2::XMLElement* parent, const UserDefinedFieldLibrary& library) {
  serializeFieldLibrary(parent, kCodeValueFieldsElement, library);
}

// Adds to what the library already holds. A caller that uses one library object for several
// sections must clear it in between, or the fields of one kind turn up among the next.
bool deserializeUserDefinedFields(const tinyxml2::XMLElement* storepointElement, UserDefinedFieldLibrary& library) {
  return deserializeFieldLibrary(storepointElement, kActivityFieldsElement, library);
}

bool deserializeCodeUserDefinedFields(const tinyxml2::XMLElement* storepointElement, UserDefinedFieldLibrary& library) {
  return deserializeFieldLibrary(storepointElement, kCodeFieldsElement, library);
}

bool deserializeCodeValueUserDefinedFields(const tinyxml2::XMLElement* storepointElement,
                                           UserDefinedFieldLibrary& library) {
  return deserializeFieldLibrary(storepointElement, kCodeValueFieldsElement, library);
}

// One branch applies to each alternative of the value. A new alternative needs its own branch
// here, because the lambda would otherwise end without returning a string, and a matching case in
// requireUserDefinedData.
std::string userDefinedDataText(const UserDefinedValue& value) {
  return std::visit(
      [](const auto& v) -> std::string {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string>) return v;
        if constexpr (std::is_same_v<V, schedule::Instant>) return dateTimeText(v);
        if constexpr (std::is_same_v<V, schedule::BaseSpan>) return spanText(v);
        if constexpr (std::is_same_v<V, schedule::percent_t>) return percentText(v);
        if constexpr (std::is_same_v<V, schedule::currency_t>) return currencyText(v);
        if constexpr (std::is_same_v<V, bool>) return v ? "1" : "0";
        if constexpr (std::is_same_v<V, double>) return doubleText(v);
      },
      value);
}

// Missing data is refused for text fields too, but an empty string is a valid text value.
UserDefinedValue requireUserDefinedData(UserDefinedType type, const char* text) {
  if (text == nullptr) refuseData(type, text);
  switch (type) {
    case UserDefinedType::Text:
      return std::string(text);
    case UserDefinedType::Date:
      return valueOrRefuse(parseDateData(text), type, text);
    case UserDefinedType::Duration:
      return valueOrRefuse(parseSpanText(text), type, text);
    case UserDefinedType::Percent:
      return valueOrRefuse(parsePercentData(text), type, text);
    case UserDefinedType::Currency:
      return valueOrRefuse(parseCurrencyData(text), type, text);
    case UserDefinedType::Boolean:
      return valueOrRefuse(parseDigitBool(text), type, text);
    case UserDefinedType::Number:
      return valueOrRefuse(parseDouble(text), type, text);
  }
  // Reached only when type holds none of the enumerators above.
  refuseData(type, text);
}

namespace {

void writeUserDefinedField(XmlOut& out, const schedule::Uuid& field, const schedule::UserDefinedValue& value) {
  out.open("field");
  out.attribute("uuid", uuidValue(field).c_str());
  out.attribute("data", userDefinedDataText(value).c_str());
  out.close();
}

}  // namespace

// Sorts by uuid so that the output does not depend on the container's iteration order. Pointers
// are sorted rather than entries, which avoids copying the values; up to 16 of them need no heap
// allocation.
void writeUserDefinedData(XmlOut& out, const schedule::UserDefinedValues& values) {
  using Entry = schedule::UserDefinedValues::value_type;
  boost::container::small_vector<const Entry*, 16> entries;
  entries.reserve(values.size());
  for (const Entry& entry : values) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->first < b->first; });

  // Written even when there are no values.
  out.open("user_defined");
  for (const Entry* entry : entries) writeUserDefinedField(out, entry->first, entry->second);
  out.close();
}

void writeUserDefinedData(XmlOut& out, const schedule::UserDefinedValueList& values) {
  // The list keeps its values in uuid order already.
  out.open("user_defined");
  for (const auto& [field, value] : values) writeUserDefinedField(out, field, value);
  out.close();
}

// Goes through the same writer as streamed output, so both give the same elements in the same
// order.
void serializeUserDefinedData(tinyxml2::XMLElement* parent, const schedule::UserDefinedValues& values) {
  TreeOut out(parent);
  writeUserDefinedData(out, values);
}

// Without an owner or a "user_defined" child, store is not called. Values are handed over one by
// one in document order, so those stored before a conversion error stay stored.
void deserializeUserDefinedData(
    const tinyxml2::XMLElement* owner, const UserDefinedFieldLibrary& fields,
    const std::function<void(const schedule::Uuid& field, const UserDefinedValue& value)>& store) {
  const tinyxml2::XMLElement* element = owner ? owner->FirstChildElement("user_defined") : nullptr;
  if (element == nullptr) return;
  for (const tinyxml2::XMLElement* fieldElement = element->FirstChildElement("field"); fieldElement != nullptr;
       fieldElement = fieldElement->NextSiblingElement("field"))
    readUserDefinedField(fieldElement->Attribute("uuid"), fieldElement->Attribute("data"), fields, store);
}

// The uuid is converted and looked up before the data is touched. Data of an unknown field is
// therefore never checked, whereas bad data of a known field throws and store is not called for
// it. A uuid that occurs twice reaches store twice.
void readUserDefinedField(
    const char* uuidText, const char* dataText, const UserDefinedFieldLibrary& fields,
    const std::function<void(const schedule::Uuid& field, const UserDefinedValue& value)>& store) {
  const schedule::Uuid uuid = requireUuid(uuidText);
  const UserDefinedField* field = fields.find(uuid);
  if (field == nullptr) {
    LOG(ERROR) << "Could not lookup User Defined Field '" << schedule::uuidToString(uuid) << "'";
    return;
  }
  store(uuid, requireUserDefinedData(field->type, dataText));
}

}  // namespace prj_convert
