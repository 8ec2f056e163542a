// Reading of the calendar data text of an XER CALENDAR row.
//
// The node headers are found by a hand-written scan rather than a regular
// expression: the text comes from the file, and a backtracking engine on a long
// crafted text costs time and stack that a linear scan does not.

#include "xer/xercalendars.h"

#include "datetextpieces.h"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/lexical_cast.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace prj_convert {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordCharacter(char c) { return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// Matching of the node headers from a given position.
class HeaderScanner {
 public:
  HeaderScanner(std::string_view text, std::size_t at) : text_(text), at_(at) {}

  bool literal(std::string_view expected) {
    if (text_.substr(at_, expected.size()) != expected) return false;
    at_ += expected.size();
    return true;
  }
  // One or more characters of the class; the run read.
  template <typename Predicate>
  std::optional<std::string_view> run(Predicate belongs) {
    const std::size_t begin = at_;
    while (at_ < text_.size() && belongs(text_[at_])) ++at_;
    if (at_ == begin) return std::nullopt;
    return text_.substr(begin, at_ - begin);
  }
  std::size_t position() const { return at_; }

 private:
  std::string_view text_;
  std::size_t at_;
};

struct Header {
  std::size_t end = 0;     // just after the header
  std::string_view group;  // the captured word or number
};

// "(" digits "||" word "()(": a section, and also every day node.
std::optional<Header> sectionHeaderAt(std::string_view text, std::size_t at) {
  HeaderScanner scan(text, at);
  if (!scan.literal("(") || !scan.run(isDigit) || !scan.literal("||")) return std::nullopt;
  const auto word = scan.run(isWordCharacter);
  if (!word || !scan.literal("()(")) return std::nullopt;
  return Header{scan.position(), *word};
}

// "(" digits "||" digits "()(": a day of the week.
std::optional<Header> dayHeaderAt(std::string_view text, std::size_t at) {
  HeaderScanner scan(text, at);
  if (!scan.literal("(") || !scan.run(isDigit) || !scan.literal("||")) return std::nullopt;
  const auto day = scan.run(isDigit);
  if (!day || !scan.literal("()(")) return std::nullopt;
  return Header{scan.position(), *day};
}

// "(0||" digits "(d|" digits ")(": a dated exception.
std::optional<Header> exceptionHeaderAt(std::string_view text, std::size_t at) {
  HeaderScanner scan(text, at);
  if (!scan.literal("(0||") || !scan.run(isDigit) || !scan.literal("(d|")) return std::nullopt;
  const auto day = scan.run(isDigit);
  if (!day || !scan.literal(")(")) return std::nullopt;
  return Header{scan.position(), *day};
}

// The leftmost header at or after `from`, as a regular-expression search finds it.
template <typename Matcher>
std::optional<Header> searchHeader(std::string_view text, std::size_t from, Matcher headerAt) {
  for (std::size_t at = text.find('(', from); at != std::string_view::npos; at = text.find('(', at + 1)) {
    if (auto header = headerAt(text, at)) return header;
  }
  return std::nullopt;
}

// The text from the header's end up to the parenthesis that closes the node's
// children. An unclosed node runs to the end of the text, less its last
// character.
std::string_view sectionBody(std::string_view text, std::size_t headerEnd) {
  int depth = 0;
  for (std::size_t at = headerEnd; at < text.size(); ++at) {
    if (text[at] == '(') ++depth;
    if (text[at] == ')' && --depth < 0) return text.substr(headerEnd, at - headerEnd);
  }
  if (headerEnd >= text.size()) return {};
  return text.substr(headerEnd, text.size() - headerEnd - 1);
}

// A node without children closes them at once: ")" then the node's own ")".
// P6 writes a separator after the header of a node that has children, so the
// second character after the header is the one that tells the two apart.
bool hasChildren(std::string_view text, std::size_t headerEnd) {
  return headerEnd + 1 >= text.size() || text[headerEnd + 1] != ')';
}

std::int32_t toInt32(std::string_view digits) { return boost::lexical_cast<std::int32_t>(std::string(digits)); }

// Day 1 is 31 December 1899, so that day 40000 is 6 July 2009.
schedule::Instant exceptionDate(std::int32_t dayCount) {
  static const boost::gregorian::date kDayOne(1899, boost::gregorian::Dec, 31);
  static const boost::gregorian::date kLastDay(9999, boost::gregorian::Dec, 31);
  const std::int64_t offset = static_cast<std::int64_t>(dayCount) - 1;
  if (offset < -(kDayOne - boost::gregorian::date(1400, boost::gregorian::Jan, 1)).days() ||
      offset > (kLastDay - kDayOne).days())
    throw std::out_of_range("calendar exception day " + std::to_string(dayCount) + " is outside the supported years");
  return schedule::Instant(kDayOne + boost::gregorian::days(offset));
}

// "H:MM" or "HH:MM" as seconds from midnight, up to 24:00.
std::optional<std::int32_t> timeOfDay(std::string_view text) {
  const std::size_t colon = text.find(':');
  int hours = 0;
  int minutes = 0;
  if (colon == 0 || colon > 2 || !base::takeDigits(text, colon, hours) || !base::takeLiteral(text, ":") ||
      !base::takeDigits(text, 2, minutes) || !text.empty())
    return std::nullopt;
  if (minutes > 59 || hours * 60 + minutes > 24 * 60) return std::nullopt;
  return (hours * 60 + minutes) * 60;
}

// The period of one parameter list "s|08:00|f|16:00" (or "f|16:00|s|08:00");
// none for any other list.
std::optional<WorkPeriod> periodOf(std::string_view parameters) {
  std::optional<std::int32_t> start;
  std::optional<std::int32_t> finish;
  while (!parameters.empty()) {
    const std::size_t keyEnd = parameters.find('|');
    if (keyEnd == std::string_view::npos) return std::nullopt;
    const std::string_view key = parameters.substr(0, keyEnd);
    parameters.remove_prefix(keyEnd + 1);
    const std::size_t valueEnd = std::min(parameters.find('|'), parameters.size());
    const std::string_view value = parameters.substr(0, valueEnd);
    parameters.remove_prefix(std::min(valueEnd + 1, parameters.size()));
    if (key == "s") start = timeOfDay(value);
    if (key == "f") finish = timeOfDay(value);
  }
  if (!start || !finish) return std::nullopt;
  return WorkPeriod{*start, *finish};
}

// The periods of a day's children: every innermost parenthesis that holds a
// start and a finish.
std::vector<WorkPeriod> readPeriods(std::string_view children) {
  std::vector<WorkPeriod> periods;
  for (std::size_t open = children.find('('); open != std::string_view::npos; open = children.find('(', open + 1)) {
    const std::size_t close = children.find_first_of("()", open + 1);
    if (close == std::string_view::npos) break;
    if (children[close] == '(') continue;
    if (const auto period = periodOf(children.substr(open + 1, close - open - 1))) periods.push_back(*period);
  }
  return periods;
}

void readDaysOfWeek(std::string_view body, ParsedCalendarData& parsed) {
  for (auto day = searchHeader(body, 0, dayHeaderAt); day; day = searchHeader(body, day->end, dayHeaderAt)) {
    const std::int32_t number = toInt32(day->group);
    if (number < 1 || number > 7) continue;
    const bool works = hasChildren(body, day->end);
    parsed.workDays[number - 1] = works;
    parsed.periods[number - 1] = works ? readPeriods(sectionBody(body, day->end)) : std::vector<WorkPeriod>{};
  }
}

void readExceptions(std::string_view body, ParsedCalendarData& parsed) {
  for (auto node = searchHeader(body, 0, exceptionHeaderAt); node;
       node = searchHeader(body, node->end, exceptionHeaderAt)) {
    const bool works = hasChildren(body, node->end);
    parsed.exceptions.push_back({exceptionDate(toInt32(node->group)), works,
                                 works ? readPeriods(sectionBody(body, node->end)) : std::vector<WorkPeriod>{}});
  }
}

// Only the weekend is taken from the file: once any day is off, the week is
// Monday to Friday plus whichever weekend days work.
void applyWorkWeekRule(std::array<bool, 7>& workDays) {
  for (bool works : workDays) {
    if (works) continue;
    for (std::size_t weekday = 1; weekday <= 5; ++weekday) workDays[weekday] = true;
    return;
  }
}

}  // namespace

ParsedCalendarData parseCalendarData(std::string_view text) {
  ParsedCalendarData parsed;
  for (auto header = searchHeader(text, 0, sectionHeaderAt); header;
       header = searchHeader(text, header->end, sectionHeaderAt)) {
    if (header->group == "DaysOfWeek") readDaysOfWeek(sectionBody(text, header->end), parsed);
    if (header->group == "Exceptions") readExceptions(sectionBody(text, header->end), parsed);
  }
  applyWorkWeekRule(parsed.workDays);
  return parsed;
}

std::optional<double> workHoursPerDay(const ParsedCalendarData& parsed) {
  std::int32_t seconds = 0;
  int days = 0;
  for (const auto& periods : parsed.periods) {
    std::int32_t daySeconds = 0;
    for (const auto& period : periods) {
      // P6 ends a period that runs to midnight at 00:00; one that ends before
      // it begins holds no time.
      const std::int32_t end = period.end == 0 ? kSecondsPerDay : period.end;
      if (end > period.begin) daySeconds += end - period.begin;
    }
    if (daySeconds == 0) continue;
    // Periods that overlap cannot make a day longer than a day.
    seconds += std::min(daySeconds, kSecondsPerDay);
    ++days;
  }
  if (days == 0) return std::nullopt;
  return static_cast<double>(seconds) / 3600.0 / days;
}

}  // namespace prj_convert
