/*
 * Splits CSV lines and relationship lists into their parts and turns single cells into durations,
 * percentages, dates, amounts, constraints and activity types. The parsers answer bad text in two
 * ways, and callers depend on the difference. Durations, percentages and milestone types raise
 * std::runtime_error, which costs the import that line or relationship entry. Dates, amounts and
 * constraint types log an error and return a substitute, so the line survives. The functions share
 * no state; most scan by position, with character tests that know ASCII only.
 */
#include "csv_import/csvvalues.h"

#include "asciicase.h"
#include "clock.h"
#include "decimaltext.h"

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace prj_convert {

namespace {

// These tests are plain comparisons because the <cctype> functions depend on the locale and are
// undefined for negative char values. A byte outside ASCII is neither blank, digit nor letter.
constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool isWordCharacter(char c) { return isLetter(c) || isDigit(c) || c == '_'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The first text goes to the log here; the second travels in the exception, and the import logs it
// again with the line number.
[[noreturn]] void fail(const char* logged, const char* raised) {
  LOG(ERROR) << logged;
  throw std::runtime_error(raised);
}

schedule::Instant todayAtMidnight() { return schedule::Instant(base::currentTime().date()); }

// Where a quoted field that opens at `open` closes: the first double quote
// after it that is not one of a pair, or, when there is none, the first quote
// of the last pair (where a backtracking matcher settles); npos when the
// field does not close. A field that does not close has no quote after its
// opening one, so no later field scans again: a line is read in linear time.
std::size_t closingQuote(std::string_view line, std::size_t open) {
  // In `"a""b"` the pair at 2 and 3 is stepped over and the single quote at 5 closes the field. In
  // `"ab""` no single quote follows, so the answer is 3, the first quote of the pair, and the
  // field reads ab.
  std::size_t lastPair = std::string_view::npos;
  std::size_t i = open + 1;
  while (i < line.size()) {
    if (line[i] != '"') {
      ++i;
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      lastPair = i;
      i += 2;
    } else {
      return i;
    }
  }
  return lastPair;
}

// Quotes are undoubled before trimming, and blanks inside a quoted field are trimmed like those of
// an unquoted one.
void storeField(CsvFields& fields, std::int32_t column, std::string_view raw) {
  std::string text(raw);
  unescapeCsvQuotes(text);
  fields.emplace(column, std::string(trimmed(text)));
}

// The Gregorian dates an Instant holds.
bool isHeldDate(int year, int month, int day) {
  // The month is checked before it indexes kDays. February is listed with 29 days and the leap
  // rule decides last: 29 February is held in 2000 but not in 1900.
  if (year < 1400 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  static constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (day > kDays[month - 1]) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month != 2 || day <= 28 || leap;
}

// The date must have passed isHeldDate, since boost::gregorian::date throws on one outside its
// range.
schedule::Instant instantOf(int year, int month, int day, int hours = 0, int minutes = 0, int seconds = 0) {
  return schedule::Instant(
      boost::gregorian::date(year, month, day),
      boost::posix_time::hours(hours) + boost::posix_time::minutes(minutes) + boost::posix_time::seconds(seconds));
}

// Reads `count` digits at `at` as a number; false when they are not all digits.
bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& value) {
  // On failure `value` may hold the digits read so far, so callers use it only after a true
  // answer.
  if (at + count > text.size()) return false;
  value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (!isDigit(text[i])) return false;
    value = value * 10 + (text[i] - '0');
  }
  return true;
}

// YYYYMMDDThh, YYYYMMDDThhmm or YYYYMMDDThhmmss, and nothing after.
std::optional<schedule::Instant> readBasicIsoDateTime(std::string_view text) {
  int year = 0, month = 0, day = 0;
  // The length is tested first, so that text[8] exists.
  if (text.size() < 11 || text[8] != 'T' || !readDigits(text, 0, 4, year) || !readDigits(text, 4, 2, month) ||
      !readDigits(text, 6, 2, day))
    return std::nullopt;
  // "20240304T0830" has 13 characters, which leaves 4 time digits: two parts, 08 and 30, while the
  // seconds stay 0. An odd count, or more than 6, is refused.
  const std::size_t timeDigits = text.size() - 9;
  if (timeDigits != 2 && timeDigits != 4 && timeDigits != 6) return std::nullopt;
  std::array<int, 3> time{};
  for (std::size_t part = 0; part < timeDigits / 2; ++part) {
    if (!readDigits(text, 9 + 2 * part, 2, time[part])) return std::nullopt;
  }
  if (!isHeldDate(year, month, day) || time[0] > 23 || time[1] > 59 || time[2] > 59) return std::nullopt;
  return instantOf(year, month, day, time[0], time[1], time[2]);
}

constexpr bool isDateSeparator(char c) { return c == ',' || c == '-' || c == '.' || c == ' ' || c == '/'; }

// A run of digits at `at`, at most 9 of them so the value fits; the position after it.
std::optional<int> readNumberRun(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  int value = 0;
  while (at < text.size() && isDigit(text[at])) {
    if (at - start == 9) return std::nullopt;
    value = value * 10 + (text[at] - '0');
    ++at;
  }
  if (at == start) return std::nullopt;
  return value;
}

// A name matches in full or by exactly its first three letters, in any case: "Mar" and "MARCH"
// give 3, while "sept" gives nothing.
std::optional<int> monthNamed(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kNames = {"january",   "february", "march",    "april",
                                                              "may",       "june",     "july",     "august",
                                                              "september", "october",  "november", "december"};
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (base::equalsIgnoringAsciiCase(word, kNames[i]) || base::equalsIgnoringAsciiCase(word, kNames[i].substr(0, 3)))
      return static_cast<int>(i + 1);
  }
  return std::nullopt;
}

void skipSeparators(std::string_view text, std::size_t& at) {
  while (at < text.size() && isDateSeparator(text[at])) ++at;
}

// Year, month (number or name) and day between separators; text after the day is ignored.
std::optional<schedule::Instant> readYearMonthDay(std::string_view text) {
  // Reads "2024-3-4" and "2024 Mar 4" alike, with any run of mixed separators between the parts.
  // In "2024-03-04T08:00" the day's digits end at the T, so the time is dropped. A year run of
  // eight digits, as in "20240304", fails here and is left to readEightDigits.
  std::size_t at = 0;
  const std::optional<int> year = readNumberRun(text, at);
  if (!year || at >= text.size() || !isDateSeparator(text[at])) return std::nullopt;
  skipSeparators(text, at);
  std::optional<int> month;
  if (at < text.size() && isDigit(text[at])) {
    month = readNumberRun(text, at);
  } else {
    const std::size_t start = at;
    while (at < text.size() && isLetter(text[at])) ++at;
    month = monthNamed(text.substr(start, at - start));
  }
  if (!month || at >= text.size() || !isDateSeparator(text[at])) return std::nullopt;
  skipSeparators(text, at);
  const std::optional<int> day = readNumberRun(text, at);
  if (!day || !isHeldDate(*year, *month, *day)) return std::nullopt;
  return instantOf(*year, *month, *day);
}

// Eight digits YYYYMMDD; text after them is ignored.
std::optional<schedule::Instant> readEightDigits(std::string_view text) {
  int year = 0, month = 0, day = 0;
  if (!readDigits(text, 0, 4, year) || !readDigits(text, 4, 2, month) || !readDigits(text, 6, 2, day) ||
      !isHeldDate(year, month, day))
    return std::nullopt;
  return instantOf(year, month, day);
}

bool isRelationshipListCharacter(char c) {
  return isLetter(c) || isDigit(c) || c == '+' || c == '-' || c == '.' || isBlank(c);
}

// "[-+]?\d+.*": a lag text.
bool isLagText(std::string_view text) {
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  return !text.empty() && isDigit(text.front());
}

}  // namespace

// Each pass steps over the one delimiter before a field and then reads that field. "a,b" gives
// columns 1 and 2; "a," also gives two, the second empty. Delimiters are not merged, so two spaces
// in a row enclose an empty field when the space is the delimiter. An empty line gives no fields
// at all.
CsvFields splitCsvLine(std::string_view line, char delimiter) {
  CsvFields fields;
  const std::size_t n = line.size();
  std::int32_t column = 1;
  // The leading delimiter belongs to the second field; the first is empty.
  if (n > 0 && line.front() == delimiter) storeField(fields, column++, {});
  std::size_t position = 0;
  while (position < n) {
    if (line[position] == delimiter) ++position;
    // A field counts as quoted only when the quote directly follows the delimiter or opens the
    // line; after a blank, the quotes stay part of the text.
    if (position < n && line[position] == '"') {
      const std::size_t close = closingQuote(line, position);
      // A quote that never closes is ordinary text, and the field then runs to the next delimiter.
      if (close != std::string_view::npos) {
        storeField(fields, column++, line.substr(position + 1, close - position - 1));
        position = close + 1;
        continue;
      }
    }
    const std::size_t start = position;
    while (position < n && line[position] != delimiter) ++position;
    storeField(fields, column++, line.substr(start, position - start));
  }
  return fields;
}

// Works in place: the write position never passes the read position. `a""b` becomes `a"b`, and
// four quotes in a row become two.
void unescapeCsvQuotes(std::string& text) {
  std::size_t write = 0;
  for (std::size_t read = 0; read < text.size(); ++read) {
    text[write++] = text[read];
    if (text[read] == '"' && read + 1 < text.size() && text[read + 1] == '"') ++read;
  }
  text.resize(write);
}

// Takes a number and an optional unit and gives whole days, converted with the options' hours,
// weeks and years. At 8 hours a day and 5 days a week, "4" is 4 days, "12h" is 1.5 and rounds to
// 2, "2.5w" is 12.5 and rounds to 13, and "1mo" is four weeks, 20 days. Blanks may stand between
// number and unit but not around the whole text.
schedule::BaseSpan parseCsvDuration(std::string_view text, const CsvImportOptions& options) {
  constexpr const char* kFormat = "Invalid duration format, unable to parse";
  const auto formatError = [&] { fail("CSV Import: Invalid duration format, unable to parse", kFormat); };
  // ([-+]?\d+\.?\d*)\s*(\w*)? over the whole text.
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t digits = at;
  while (at < text.size() && isDigit(text[at])) ++at;
  if (at == digits) formatError();
  if (at < text.size() && text[at] == '.') ++at;
  while (at < text.size() && isDigit(text[at])) ++at;
  std::string_view number = text.substr(0, at);
  while (at < text.size() && isBlank(text[at])) ++at;
  const std::size_t unitStart = at;
  while (at < text.size() && isWordCharacter(text[at])) ++at;
  if (at != text.size()) formatError();

  // The plus sign is taken off because readReal is not given the sign option here that
  // parseCsvCurrency passes.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  const std::optional<double> value = base::readReal(number, {.infinityAndNan = false});
  if (!value) formatError();

  std::string unit = base::toAsciiLower(text.substr(unitStart));
  // The default unit is filled in before a leading e is dropped. So "3ed" reads as "3d", while
  // "3e" is left with no unit and is refused below.
  if (unit.empty()) unit = "d";
  if (unit.front() == 'e') unit.erase(0, 1);
  const double hoursPerDay = options.hoursPerDay > 0 ? options.hoursPerDay : 8;
  const double n = *value;
  double days = 0;
  // Only the first letter decides, except after m, where "mi" and "mo" differ and a lone "m" is
  // refused.
  const char first = unit.empty() ? '\0' : unit[0];
  const char second = unit.size() > 1 ? unit[1] : '\0';
  if (first == 'd') {
    days = n;
  } else if (first == 'h') {
    days = n / hoursPerDay;
  } else if (first == 'm' && second == 'i') {
    days = n / (60 * hoursPerDay);
  } else if (first == 'm' && second == 'o') {
    days = n * 4 * options.daysPerWeek;
  } else if (first == 's') {
    days = n / (3600 * hoursPerDay);
  } else if (first == 'w') {
    days = n * options.daysPerWeek;
  } else if (first == 'y') {
    days = n * options.daysPerYear;
  } else {
    fail("CSV Import: Invalid duration unit", "Invalid duration unit");
  }
  // Halves round away from zero. The range test must come before the cast, because converting a
  // double that does not fit an integer type is undefined.
  const double rounded = std::round(days);
  // A count no span holds is no duration the file can mean.
  if (!std::isfinite(rounded) || rounded > std::numeric_limits<std::int32_t>::max() ||
      rounded < std::numeric_limits<std::int32_t>::min())
    formatError();
  return schedule::BaseSpan(static_cast<std::int32_t>(rounded), schedule::BaseUnit::Days);
}

// Gives a fraction: "45%" becomes 0.45. Signs are refused, and so is a blank between number and
// percent sign, since trimming happens before the sign is removed. Values over 100 pass.
schedule::percent_t parseCsvPercent(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.back() == '%') text.remove_suffix(1);
  // \d*\.?\d* with at least one digit.
  std::size_t at = 0;
  // Counting the digits on both sides of the point lets ".5" and "5." through and refuses a lone
  // ".".
  std::size_t digitCount = 0;
  while (at < text.size() && isDigit(text[at])) ++at, ++digitCount;
  if (at < text.size() && text[at] == '.') ++at;
  while (at < text.size() && isDigit(text[at])) ++at, ++digitCount;
  const std::optional<double> value =
      at == text.size() && digitCount > 0 ? base::readReal(text, {.infinityAndNan = false}) : std::nullopt;
  if (!value) throw std::runtime_error("Invalid numeric value for the specified percentage");
  return schedule::percent_t(*value / 100.0);
}

// The whole text must match. No other word is refused: the answer is false, on which the import
// clears the actual date.
bool isActualDateKind(std::string_view text) {
  return base::equalsIgnoringAsciiCase(text, "actual") || base::equalsIgnoringAsciiCase(text, "estimated");
}

// Never refuses: text it cannot read gives today at midnight, silently when shorter than six
// characters and with a logged error otherwise. The form with a time is tried first because
// readEightDigits ignores what follows the date and would lose the time of "20240304T0830".
schedule::Instant parseCsvDate(std::string_view text) {
  if (text.size() < 6) return todayAtMidnight();
  if (auto read = readBasicIsoDateTime(text)) return *read;
  if (auto read = readYearMonthDay(text)) return *read;
  if (auto read = readEightDigits(text)) return *read;
  LOG(ERROR) << "CSV Import: invalid date format";
  return todayAtMidnight();
}

// The amount is held as a count of thousandths: "$12.50" gives 12500. Dollar signs are dropped
// wherever they stand, so "-$5" reads as -5. Text that is still no number is logged and counts as
// 0.
schedule::currency_t parseCsvCurrency(std::string_view text) {
  std::string number;
  number.reserve(text.size());
  for (const char c : text) {
    if (c != '$') number.push_back(c);
  }
  const std::optional<double> value = base::readReal(
      number, {.signs = base::Signs::PlusOrMinus, .blanks = base::Blanks::Leading, .infinityAndNan = false});
  if (!value) {
    LOG(ERROR) << "CSV Import: invalid currency format";
    return schedule::currency_t(0);
  }
  const double thousandths = std::round(*value * 1000.0);
  // 2^63 is the first double beyond the count's range.
  constexpr double kLimit = 9223372036854775808.0;
  // The two tests differ because 2^63 itself does not fit the count while -2^63 does. Amounts
  // beyond either end are held at that end instead of going through an undefined cast.
  if (thousandths >= kLimit) return schedule::currency_t(std::numeric_limits<std::int64_t>::max());
  if (thousandths < -kLimit) return schedule::currency_t(std::numeric_limits<std::int64_t>::min());
  return schedule::currency_t(static_cast<std::int64_t>(thousandths));
}

// The type text must equal one of a row's names, ignoring case. Other text is logged and gives
// AsSoonAsPossible with an unset date, so this never raises for the type.
std::pair<schedule::ConstraintType, schedule::Instant> parseCsvConstraint(std::string_view typeText,
                                                                          std::string_view dateText) {
  using schedule::ConstraintType;
  struct Row {
    ConstraintType type;
    std::array<std::string_view, 5> names;
  };
  static constexpr std::array<Row, 8> kRows = {{
      {ConstraintType::StartNoEarlier, {"e", "es", "StartNoEarlier", "start no earlier than", ""}},
      {ConstraintType::FinishNoEarlier, {"l", "ef", "FinishNoEarlier", "finish no earlier than", ""}},
      {ConstraintType::MustStartOn, {"me", "on", "ms", "MustStartOn", "must start on"}},
      {ConstraintType::MustFinishOn, {"ml", "mf", "MustFinishOn", "must finish on", ""}},
      {ConstraintType::StartNoLater, {"StartNoLater", "start no later than", "", "", ""}},
      {ConstraintType::FinishNoLater, {"FinishNoLater", "finish no later than", "", "", ""}},
      {ConstraintType::AsLateAsPossible, {"AsLateAsPossible", "as late as possible", "", "", ""}},
      {ConstraintType::AsSoonAsPossible, {"AsSoonAsPossible", "as soon as possible", "", "", ""}},
  }};
  for (const Row& row : kRows) {
    for (const std::string_view name : row.names) {
      // Empty names only pad the rows to five; without the skip, an empty type text would match
      // the first padding it met.
      if (name.empty() || !base::equalsIgnoringAsciiCase(typeText, name)) continue;
      // This type takes no date, so the date text is not looked at.
      if (row.type == ConstraintType::AsSoonAsPossible) return {row.type, schedule::Instant()};
      return {row.type, parseCsvDate(dateText)};
    }
  }
  LOG(ERROR) << "CSV Import: unrecognized constraint type format";
  return {ConstraintType::AsSoonAsPossible, schedule::Instant()};
}

schedule::Activity::Type parseCsvMilestoneType(std::string_view text) {
  using schedule::Activity;
  // The words are searched for inside the text and the first row found wins, so the order matters:
  // "Start Milestone" must meet "start" before "milestone", or it would become a finish milestone.
  static constexpr std::array<std::pair<std::string_view, Activity::Type>, 6> kContained = {{
      {"start", Activity::StartMilestone},
      {"finish", Activity::FinishMilestone},
      {"milestone", Activity::FinishMilestone},
      {"true", Activity::FinishMilestone},
      {"yes", Activity::FinishMilestone},
      {"no", Activity::Task},
  }};
  const std::string lower = base::toAsciiLower(text);
  for (const auto& [word, type] : kContained) {
    if (lower.find(word) != std::string::npos) return type;
  }
  fail("CSV Import: Invalid milestone type", "Invalid milestone type");
}

// Entries end at any character an entry may not hold, not only at a comma. "A10FS,A20FS" gives two
// entries; "A10FS;A20FS" gives three, with an empty one for the semicolon. Empty entries are kept,
// and the linking step logs them as invalid.
std::vector<std::string> splitCsvRelationshipList(std::string_view list) {
  std::vector<std::string> entries;
  std::size_t position = 0;
  while (position < list.size()) {
    const std::size_t start = position;
    if (list[position] == ',') ++position;
    const std::size_t runStart = position;
    while (position < list.size() && isRelationshipListCharacter(list[position])) ++position;
    entries.emplace_back(trimmed(list.substr(runStart, position - runStart)));
    // Nothing read: the character here belongs to no entry; the scan goes on after it.
    if (position == start) ++position;
  }
  return entries;
}

// Takes the leftmost type code that is followed by nothing or by a lag, so an ID may itself
// contain code letters. In "OFFSETFS2" the FF at 1 and the FS at 2 are passed over because letters
// follow them; the FS at 6 leaves ID OFFSET and lag "2". Codes are upper case only, and an entry
// without one, such as "A10", gives nothing.
std::optional<CsvRelationshipEntry> parseCsvRelationshipEntry(std::string_view entry) {
  for (std::size_t k = 0; k + 2 <= entry.size(); ++k) {
    const std::string_view code = entry.substr(k, 2);
    if (code != "SS" && code != "SF" && code != "FS" && code != "FF") continue;
    std::string_view rest = entry.substr(k + 2);
    // One blank at most is dropped between the code and the lag.
    if (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
    // The lag is checked only at its start here; "2xyz" passes and is refused later by
    // parseCsvDuration.
    if (rest.empty() || isLagText(rest))
      return CsvRelationshipEntry{std::string(entry.substr(0, k)), std::string(code), std::string(rest)};
  }
  return std::nullopt;
}

}  // namespace prj_convert
