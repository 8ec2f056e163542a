#pragma once
// The pieces that date and time texts are read from, each taken off the front
// of a text: a literal, a fixed run of digits, a name out of a table, a time
// of day. The time stamp reader and the native file's date forms are lines of
// these pieces:
//
//   int year = 0, month = 0, day = 0;
//   if (base::takeDigits(text, 4, year) && base::takeLiteral(text, "-") && base::takeDigits(text, 2, month) &&
//       base::takeLiteral(text, "-") && base::takeDigits(text, 2, day) && text.empty())
//     if (const auto date = base::checkedDate(year, month, day)) ...    // "2024-02-29"
//
// A take answers false (or none) when its piece is not at the front of the
// text, which it may then have advanced part of the way: a reader that meets
// a missing piece gives up on the whole text. Nothing here throws.

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_duration.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace base {

// The English abbreviations every stored date uses, whatever the locale:
// Sunday first, as the date library numbers the days of the week.
inline constexpr std::array<std::string_view, 7> kEnglishDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
inline constexpr std::array<std::string_view, 12> kEnglishMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Takes `literal`, matched as written.
bool takeLiteral(std::string_view& text, std::string_view literal);

// Takes exactly `count` decimal digits (no sign, no blank) into `value`.
bool takeDigits(std::string_view& text, std::size_t count, int& value);

// Takes the first name of the table that the text starts with, matched as
// written, and answers its position.
std::optional<int> takeName(std::string_view& text, std::span<const std::string_view> names);

// Takes "HH:MM:SS", two digits each, within 00:00:00 to 23:59:59.
std::optional<boost::posix_time::time_duration> takeTimeOfDay(std::string_view& text);

// The date, when it exists and lies within the date library's years 1400 to
// 9999 (31 February and month 13 do not).
std::optional<boost::gregorian::date> checkedDate(int year, int month, int day);

}  // namespace base
