// The time and date parsers of mpxvaluesyntax.h: the forms Project writes by
// the date order, separators and clock of the file's date and time settings.

#include "cscanning.h"
#include "formaterror.h"
#include "mpxcivildate.h"
#include "mpxmonthnames.h"
#include "mpxvaluesyntax.h"

#include <optional>
#include <string>

namespace mpp {

namespace {

bool isSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

std::size_t skipSpacesAndTabs(std::string_view text, std::size_t pos) {
  while (pos < text.size() && isSpaceOrTab(text[pos])) ++pos;
  return pos;
}

// The points and commas that follow a day or a month name ("14. November",
// "January 28, 2002") before a blank.
bool isAbbreviationMark(char c) { return c == '.' || c == ','; }

// A byte of a word (a month or week day name, in any language and code
// page): anything but digits, signs, blanks, marks and the date separator.
bool isWordByte(char c, std::string_view dateSeparator) {
  return !isDigit(c) && !isSpaceOrTab(c) && !isAbbreviationMark(c) && c != '\'' && c != '+' && c != '-' &&
         (dateSeparator.empty() || c != dateSeparator.front());
}

std::size_t wordEnd(std::string_view text, std::size_t pos, std::string_view dateSeparator) {
  while (pos < text.size() && isWordByte(text[pos], dateSeparator)) ++pos;
  return pos;
}

// Hours, the time separator and minutes, then either nothing (a 24-hour
// time) or blanks and the morning or afternoon text; seconds after midnight.
std::optional<std::int64_t> timeOfDay(std::string_view text, const MpxProjectData::DateTimeSettings& settings) {
  const std::string_view separator = settings.timeSeparator;
  const NumberPrefix<std::int32_t> hours = integerPrefix(text, 0);
  if (!hours.converted || hours.value < 0 || hours.value > 23 || separator.empty() ||
      text.substr(hours.end, separator.size()) != separator)
    return std::nullopt;
  const NumberPrefix<std::int32_t> minutes = integerPrefix(text, hours.end + separator.size());
  if (!minutes.converted || minutes.value < 0 || minutes.value > 59) return std::nullopt;
  std::size_t restAt = minutes.end;
  while (restAt < text.size() && text[restAt] == ' ') ++restAt;
  const std::string_view rest = text.substr(restAt);
  std::int64_t hour = hours.value;
  if (!rest.empty()) {
    if (hour > 12) return std::nullopt;
    if (rest == settings.amText) {
      if (hour == 12) hour = 0;
    } else if (rest == settings.pmText) {
      if (hour < 12) hour += 12;
    } else {
      return std::nullopt;
    }
  }
  return hour * 3600 + std::int64_t{minutes.value} * 60;
}

// One of the three parts of a date: a number, or a month name.
struct DatePart {
  std::int64_t value = 0;
  bool monthName = false;
  bool apostrophe = false;  // a year written "'02"
};

bool takePart(std::string_view text, std::size_t& pos, std::string_view dateSeparator, DatePart& part) {
  part = DatePart{};
  if (pos < text.size() && text[pos] == '\'') {
    part.apostrophe = true;
    ++pos;
  }
  const NumberPrefix<std::int32_t> number = integerPrefix(text, pos);
  if (number.converted) {
    part.value = number.value;
    pos = number.end;
    return true;
  }
  const std::size_t end = wordEnd(text, pos, dateSeparator);
  const std::optional<int> month = part.apostrophe ? std::nullopt : monthOfName(text.substr(pos, end - pos));
  if (!month) return false;
  part.value = *month;
  part.monthName = true;
  pos = end;
  return true;
}

// The date separator, or a point or comma before a blank, or blanks alone,
// each with the blanks after it.
bool takeDelimiter(std::string_view text, std::size_t& pos, std::string_view dateSeparator) {
  const std::size_t from = pos;
  if (!dateSeparator.empty() && text.substr(pos).starts_with(dateSeparator)) {
    pos += dateSeparator.size();
  } else if (pos + 1 < text.size() && isAbbreviationMark(text[pos]) && isSpaceOrTab(text[pos + 1])) {
    ++pos;
  }
  pos = skipSpacesAndTabs(text, pos);
  return pos > from;
}

enum class Slot { day, month, year };

// Three parts from `pos` in the file's date order, then a time of day or
// nothing; seconds since 1970. A month name stands in the month's place
// wherever it is written, the numbers taking the day and year in the order's
// sequence ("28 Jan 02" and "Jan 28 '02" both read month first or day first).
std::optional<std::int64_t> dateFrom(std::string_view text, std::size_t pos,
                                     const MpxProjectData::DateTimeSettings& settings) {
  const std::string_view separator = settings.dateSeparator;
  DatePart parts[3];
  for (std::size_t i = 0; i < 3; ++i) {
    if (i > 0 && !takeDelimiter(text, pos, separator)) return std::nullopt;
    if (!takePart(text, pos, separator, parts[i])) return std::nullopt;
  }
  std::int64_t time = 0;
  const std::size_t timeAt = skipSpacesAndTabs(text, pos);
  if (timeAt < text.size()) {
    const std::optional<std::int64_t> clock = timeAt > pos ? timeOfDay(text.substr(timeAt), settings) : std::nullopt;
    if (!clock) return std::nullopt;
    time = *clock;
  }

  static constexpr Slot kMonthDayYear[3] = {Slot::month, Slot::day, Slot::year};
  static constexpr Slot kDayMonthYear[3] = {Slot::day, Slot::month, Slot::year};
  static constexpr Slot kYearMonthDay[3] = {Slot::year, Slot::month, Slot::day};
  const Slot* order = settings.dateOrder == kMpxDateDayMonthYear   ? kDayMonthYear
                      : settings.dateOrder == kMpxDateYearMonthDay ? kYearMonthDay
                                                                   : kMonthDayYear;
  const DatePart* month = nullptr;
  for (const DatePart& part : parts) {
    if (!part.monthName) continue;
    if (month) return std::nullopt;
    month = &part;
  }
  const DatePart* bySlot[3] = {};  // day, month, year
  const auto slotIndex = [](Slot slot) { return static_cast<std::size_t>(slot); };
  if (month) bySlot[slotIndex(Slot::month)] = month;
  std::size_t next = 0;  // the next slot of the order that a number takes
  for (const DatePart& part : parts) {
    if (&part == month) continue;
    while (month && order[next] == Slot::month) ++next;
    bySlot[slotIndex(order[next++])] = &part;
  }
  const DatePart& year = *bySlot[slotIndex(Slot::year)];
  if (bySlot[slotIndex(Slot::day)]->apostrophe || bySlot[slotIndex(Slot::month)]->apostrophe) return std::nullopt;

  CivilDateTime civil;
  civil.day = bySlot[slotIndex(Slot::day)]->value;
  civil.month = bySlot[slotIndex(Slot::month)]->value;
  civil.year = year.value;
  if (civil.year < 30) {
    civil.year += 2000;
  } else if (civil.year <= 100) {
    civil.year += 1900;
  }
  return secondsFromCivil(civil) + time;
}

}  // namespace

MpxDuration parseMpxTime(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const std::optional<std::int64_t> seconds = timeOfDay(field, data.dateTime);
  if (!seconds) throw format_error(where.line, where.column, "<time>", std::string(field));
  return MpxDuration{false, *seconds, false};
}

std::int64_t parseMpxDate(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  if (field == "NA" || field == "0") return 0;
  const MpxProjectData::DateTimeSettings& settings = data.dateTime;
  const std::size_t start = skipSpacesAndTabs(field, 0);
  std::optional<std::int64_t> seconds = dateFrom(field, start, settings);
  if (!seconds && start < field.size() && isWordByte(field[start], settings.dateSeparator)) {
    // A word that is no month of the date names its week day, in whatever
    // language the file is written: "Di 07.01.03", "Wed 29/04/15".
    std::size_t pos = wordEnd(field, start, settings.dateSeparator);
    if (pos < field.size() && isAbbreviationMark(field[pos])) ++pos;
    const std::size_t dateAt = skipSpacesAndTabs(field, pos);
    if (dateAt > pos) seconds = dateFrom(field, dateAt, settings);
  }
  if (!seconds) throw format_error(where.line, where.column, "<date>", std::string(field));
  return *seconds;
}

}  // namespace mpp
