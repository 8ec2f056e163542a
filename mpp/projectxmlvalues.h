#pragma once
// The value syntaxes of a Project XML document and the code mappings its
// handlers share. Each parser takes an element's whole text and answers the
// value, or nothing when the text is not in the syntax; the reader turns
// nothing into an mpp::format_error at the element's end tag, with the
// parser's expected text below (ProjectXmlReader::integer and its siblings).
//
//   parseInteger(" 5");                 // 5
//   parseInteger("5 ");                 // nothing: text after the digits
//   parseCurrency("12.34567");          // 123456 ten-thousandths
//   parseDuration("PT-8H0M0S");         // -28800 seconds, not negative-flagged
//
// No parser consults the global locale: numbers are read with the C rules
// whatever LC_NUMERIC the application set.

#include "mpxprojectdata.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace mpp {

// The expected texts of a format_error raised for each syntax.
inline constexpr std::string_view expectedInteger = "<integer>";
inline constexpr std::string_view expectedBoolean = "<boolean>";
inline constexpr std::string_view expectedNumber = "<number>";
inline constexpr std::string_view expectedCurrency = "<currency>";
inline constexpr std::string_view expectedTime = "<time>";
inline constexpr std::string_view expectedDuration = "<duration>";

// Optional leading white space, an optional sign, decimal digits and nothing
// after them. The empty text is 0; a value beyond 32 bits is clamped to the
// nearest 32-bit limit.
std::optional<std::int32_t> parseInteger(std::string_view text);

// "true", "yes", "1" and "false", "no", "0", in any case; everything else,
// the empty text and surrounding white space included, is refused.
std::optional<bool> parseBoolean(std::string_view text);

// Optional leading white space, a C decimal floating-point number and nothing
// after it; the empty text is 0. A magnitude beyond double's range is an
// infinity, one below it zero.
std::optional<double> parseNumber(std::string_view text);

// Ten-thousandths of the currency unit: digits, an optional leading "-", and
// after a "." up to four digits that count (characters after the fourth are
// not looked at). "" and "-" are 0. An amount beyond 64 bits saturates.
std::optional<std::int64_t> parseCurrency(std::string_view text);

// A time of day "hh:mm:ss", each number at most two characters (sign
// included) after optional white space; anything after the seconds is
// ignored. The seconds since midnight, elapsed and negative false.
std::optional<MpxDuration> parseTime(std::string_view text);

// "yyyy-mm-ddThh:mm:ss" (four, then two characters at most per number) as a
// zone-free count of seconds since 1970-01-01 00:00, a field out of its range
// carried into the next larger one as mktime does. Years after 2037 are kept.
std::optional<std::int64_t> parseDateTime(std::string_view text);

// "PTnHnMnS" with any decimal integers, each clamped to 32 bits; anything
// after the seconds number is ignored. A negative total stays negative in
// `seconds`; `negative` and `elapsed` are false.
std::optional<MpxDuration> parseDuration(std::string_view text);

// A Project XML duration format code as the record's code: the unit in the
// low three bits, 16 for estimated, 32 for elapsed. Codes from 0 to 53 that
// name no format give -1; codes outside 0 to 53 give 2 (days).
std::int32_t durationFormatCode(std::int32_t projectXmlCode);

// A Project XML rate format as an MpxRate unit (schedule::BaseUnit
// numbering); every code but 1, 3, 4, 5 and 8 is per hour (2).
std::int32_t rateFormatUnit(std::int32_t projectXmlCode);

}  // namespace mpp
