#pragma once
// How the native project file writes values, and how its readers take them
// back: one set of forms that every section uses.
//
//   element->SetAttribute("start", dateTimeText(period.begin()).c_str());  // "2024-01-08T08:00:00"
//   Instant start = requireDateTime(attributeOr(element, "start", nullptr));  // throws conversion_error
//   element->SetAttribute("maximum", doubleText(0.1).c_str());              // "0.10000000000000001"
//
// Numbers never depend on the process locale: the program may switch
// LC_NUMERIC to a decimal comma. The parse* readers answer no value for a
// text they do not take; the require* readers throw conversion_error, which
// leaves the section reader and fails the load, as a library's conversion
// error would.

#include "activity.h"
#include "native/conversionerror.h"
#include "timebase.h"
#include "uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace prj_convert {

// ---- Writing ----

// A value's text in a buffer of its own: writers that print a value for each
// of many elements take these and allocate nothing for them. The std::string
// forms below give the same texts.
class ValueText {
 public:
  static constexpr std::size_t kCapacity = 40;
  ValueText() = default;
  explicit ValueText(std::string_view text);
  const char* c_str() const { return text_; }
  std::string_view view() const { return {text_, size_}; }
  // Appends what fits; the text is cut at the capacity.
  void append(std::string_view text);

 private:
  char text_[kCapacity + 1] = {};
  std::size_t size_ = 0;
};

ValueText dateTimeValue(const schedule::Instant& t);
ValueText spanValue(const schedule::BaseSpan& span);
ValueText doubleValue(double value);
ValueText uuidValue(const schedule::Uuid& id);

// ISO 8601 extended "YYYY-MM-DDTHH:MM:SS", then "." and six digits only when
// the fraction is not zero; "not-a-date-time", "+infinity", "-infinity".
std::string dateTimeText(const schedule::Instant& t);
// The signed count, a blank, the lower-case unit, singular for 1 and -1:
// "5 days", "1 day", "-1 day", "0 days".
std::string spanText(const schedule::BaseSpan& span);
// 17 significant digits in the general form of "%.17g": 8 -> "8", 0.1 ->
// "0.10000000000000001".
std::string doubleText(double value);
// "true" or "false".
const char* boolText(bool value);
// 0 "AsSoonAsPossible" ... 7 "StartNoLater"; any other value "".
std::string constraintTypeName(std::int32_t type);
// Plain decimal, "-" for negatives: 12 -> "12", -1 -> "-1".
std::string integerText(std::int64_t value);
// The English three-letter day name, 0 "Sun" ... 6 "Sat"; null for any other value.
const char* weekdayText(int weekday);

// ---- Reading ----

// The form dateTimeText writes, without the special texts (which do not convert).
std::optional<schedule::Instant> parseDateTimeText(std::string_view text);
// Files before 0.53: "%a, %d %b %Y %H:%M:%S" with English names ("Mon, 02 Mar
// 2015 08:00:00"); a value only when the whole text converts.
std::optional<schedule::Instant> parseLegacyDateTime(std::string_view text);
// "%a, %d %b %Y", at midnight.
std::optional<schedule::Instant> parseLegacyDate(std::string_view text);
// "%Y-%m-%d", at midnight.
std::optional<schedule::Instant> parseIsoDate(std::string_view text);
// The classic locale's date form "%x" ("%m/%d/%y"), at midnight.
std::optional<schedule::Instant> parseLocaleDate(std::string_view text);
// "seconds", "minutes", "Hours", "Days", "Weeks", "Months", "Years" compared
// without regard to case; any other text: days.
schedule::BaseUnit parseUnitName(std::string_view text);
// Files before 0.53: a unit letter ("s", "m", "H", "d", "W", "M", "Y") and a
// decimal count, in either order ("d5", "5d", "d12"); another letter gives 0
// days, and a missing count 0.
schedule::BaseSpan parseLegacySpan(std::string_view text);
// Whole-text decimal integers: an optional sign and digits, nothing else.
std::optional<std::int32_t> parseInt32(std::string_view text);
std::optional<std::int64_t> parseInt64(std::string_view text);
// A whole-text decimal number in the classic locale.
std::optional<double> parseDouble(std::string_view text);
// Exactly the texts schedule::uuidFromString takes, with the same result:
// 8-4-4-4-12 hexadecimal digits of either case, also without hyphens or in
// braces. The hyphenated form, the one files hold, is read fastest.
std::optional<schedule::Uuid> parseUuidText(std::string_view text);
// "Sun" ... "Sat" (case matters) -> 0 ... 6.
std::optional<int> parseWeekdayText(std::string_view text);
// A truth value in digits: zeros, then a last digit "0" or "1" that decides,
// after an optional "+" (or a "-" when the last digit is "0"): "1", "001",
// "+1" and "-0" convert; "2", "-1", "10" and "" do not.
std::optional<bool> parseDigitBool(std::string_view text);

// The same, throwing conversion_error for a null or unconvertible text.
schedule::Instant requireDateTime(const char* text);
std::int32_t requireInt32(const char* text);
// Older writers printed some 32-bit numbers unsigned, so -1 reads
// "4294967295": such a text is the signed value it was printed from.
std::int32_t requireWrappedInt32(const char* text);
std::int64_t requireInt64(const char* text);
double requireDouble(const char* text);
schedule::Uuid requireUuid(const char* text);
bool requireDigitBool(const char* text);

}  // namespace prj_convert
