/*
 * Turns the text of MPX fields into typed values; bad text ends in one local helper that throws
 * format_error. Nothing is kept between calls: the file's settings come in through a const
 * MpxProjectData. The compound values build on the simple ones: a rate hands its amount to
 * parseMpxCurrency and a dependency list hands its lags to parseMpxDuration, each catching the
 * inner error to throw it again with the whole field. The priority parser falls back to 500
 * instead of throwing.
 */
#include "mpxvaluesyntax.h"

#include "cscanning.h"
#include "decimaltext.h"
#include "formaterror.h"
#include "mpxfilenumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace mpp {

namespace {

// The field is copied because the exception can outlive the text the view points to. Being
// noreturn lets parseMpxPercentage end in this call without a return.
[[noreturn]] void fail(MpxFieldPosition where, const char* expected, std::string_view field) {
  throw format_error(where.line, where.column, expected, std::string(field));
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// A code that names no unit counts seconds.
double secondsPerUnit(std::int32_t unit, bool elapsed, const MpxProjectData::Defaults& defaults) {
  // Elapsed time is clock time: the file's working day and week do not shorten it.
  if (elapsed) {
    const std::int64_t clock = mpxElapsedUnitSeconds(unit);
    return clock > 0 ? static_cast<double>(clock) : 1.0;
  }
  switch (unit) {
    case kMpxUnitMinutes:
      return 60.0;
    case kMpxUnitHours:
      return 3600.0;
    case kMpxUnitDays:
      return static_cast<double>(defaults.hoursPerDay.seconds);
    case kMpxUnitWeeks:
      return static_cast<double>(defaults.hoursPerWeek.seconds);
    // With a 40-hour week this is 4 x 144000 = 576000 seconds.
    case kMpxUnitMonths:
      return 4.0 * static_cast<double>(defaults.hoursPerWeek.seconds);
    default:
      return 1.0;
  }
}

}  // namespace

std::int32_t parseMpxInteger(std::string_view field, MpxFieldPosition where) {
  const std::optional<std::int32_t> value = base::readInteger<std::int32_t>(field, kStrtolField);
  if (!value) fail(where, "<integer>", field);
  return *value;
}

std::int16_t parseMpxInteger16(std::string_view field, MpxFieldPosition where) {
  return static_cast<std::int16_t>(parseMpxInteger(field, where));
}

double parseMpxNumber(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const NumberPrefix<double> n = fileNumberPrefix(field, 0, numberSeparatorsOf(data));
  if (!n.converted || n.end != field.size()) fail(where, "<number>", field);
  return n.value;
}

bool parseMpxBoolean(std::string_view field, MpxFieldPosition where, MpxLanguage language) {
  const std::optional<bool> value = mpxBooleanWord(field, language);
  if (!value) fail(where, "<boolean>", field);
  return *value;
}

MpxDuration parseMpxDuration(std::string_view field, std::int32_t defaultUnit, const MpxProjectData& data,
                             MpxFieldPosition where) {
  const NumberPrefix<double> number = fileNumberPrefix(field, 0, numberSeparatorsOf(data));
  if (!number.converted) fail(where, "<duration>", field);
  // From here pos walks past the spaces, an optional elapsed mark and then the unit, so the mark
  // has to be tested first: "3ed" leaves "d" for the unit lookup.
  std::size_t pos = skipSpaces(field, number.end);
  const MpxLanguage language = data.fileInfo.language;
  MpxDuration duration;
  if (pos < field.size() && isMpxElapsedMark(field[pos], language)) {
    duration.elapsed = true;
    ++pos;
  }
  std::int32_t unit = defaultUnit;
  if (pos < field.size()) {
    const std::optional<MpxUnitWord> word = mpxDurationUnitWord(field.substr(pos), language);
    if (!word) fail(where, "<duration>", field);
    unit = word->unit;
  }
  const double seconds = std::round(number.value * secondsPerUnit(unit, duration.elapsed, data.defaults));
  // 2^63 is exact in a double; anything from there on (or NaN) has no 64-bit count.
  constexpr double kLimit = 9223372036854775808.0;
  // Written as a negated range test because each comparison with NaN is false, which makes NaN
  // fail here too. It has to stand before the cast, which is undefined for a double outside the
  // 64-bit range.
  if (!(seconds > -kLimit && seconds < kLimit)) fail(where, "<duration>", field);
  duration.seconds = static_cast<std::int64_t>(seconds);
  return duration;
}

std::int64_t parseMpxCurrency(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const MpxCurrencyData& currency = data.currency;
  const std::string_view symbol = currency.symbol;
  // Without this check field.size() - symbol.size() below would wrap around for a symbol longer
  // than the field, and substr would throw out_of_range instead of a format_error.
  if (field.size() < symbol.size()) fail(where, "<currency>", field);
  std::size_t begin = 0;
  std::size_t end = field.size();
  const auto isSpaceOrTab = [](char c) { return c == ' ' || c == '\t'; };
  switch (currency.symbolPosition) {
    case kMpxSymbolBefore:
    case kMpxSymbolBeforeWithSpace:
      // The symbol may be left out, or partly: each of its characters is
      // passed over only where the text has it.
      for (const char c : symbol) {
        if (begin < field.size() && field[begin] == c) ++begin;
      }
      while (begin < end && isSpaceOrTab(field[begin])) ++begin;
      break;
    case kMpxSymbolAfter:
    case kMpxSymbolAfterWithSpace:
      if (field.substr(field.size() - symbol.size()) != symbol) fail(where, "<currency>", field);
      end -= symbol.size();
      while (end > begin && isSpaceOrTab(field[end - 1])) --end;
      break;
    default:
      break;
  }
  std::string amount(field.substr(begin, end - begin));
  const std::string_view thousands = currency.thousandsSeparator;
  // An empty separator would match at each position with a length of zero, and the loop would
  // never advance.
  if (!thousands.empty()) {
    std::string kept;
    kept.reserve(amount.size());
    for (std::size_t pos = 0; pos < amount.size();) {
      if (std::string_view(amount).substr(pos, thousands.size()) == thousands) {
        pos += thousands.size();
      } else {
        kept.push_back(amount[pos++]);
      }
    }
    amount.swap(kept);
  }
  const std::string_view decimal = currency.decimalSeparator;
  // Searching for an empty separator would return 0 and leave no integer part; npos makes substr
  // take the whole amount instead.
  const std::size_t point = decimal.empty() ? std::string::npos : amount.find(decimal);
  const std::string_view integerPart = std::string_view(amount).substr(0, point);
  std::size_t pos = 0;
  const bool negative = !integerPart.empty() && integerPart[0] == '-';
  if (negative) ++pos;
  // An amount beyond the 64-bit range keeps its sign and becomes the largest
  // amount of that sign: wrapping would turn a huge cost into a negative one.
  std::uint64_t count = 0;
  bool beyondRange = false;
  // Computes count * factor + add. Once a step overflows, the flag short-circuits later
  // arithmetic, while the loops go on to reject characters that are not digits.
  const auto accumulate = [&](std::uint64_t factor, std::uint64_t add) {
    beyondRange =
        beyondRange || __builtin_mul_overflow(count, factor, &count) || __builtin_add_overflow(count, add, &count);
  };
  for (; pos < integerPart.size(); ++pos) {
    if (!isDigit(integerPart[pos])) fail(where, "<currency>", field);
    accumulate(10, static_cast<std::uint64_t>(integerPart[pos] - '0'));
  }
  // Moves the whole units up to ten-thousandths before the decimals are added: "1234.5" goes from
  // 1234 to 12340000, and its first decimal then adds 5 x 1000 for 12345000.
  accumulate(10'000, 0);
  if (point != std::string::npos) {
    // The weight falls 1000, 100, 10, 1 and then 0, so a fifth decimal adds nothing but still has
    // to be a digit.
    std::uint64_t weight = 1'000;
    for (const char c : std::string_view(amount).substr(point + decimal.size())) {
      if (!isDigit(c)) fail(where, "<currency>", field);
      accumulate(1, weight * static_cast<std::uint64_t>(c - '0'));
      weight /= 10;
    }
  }
  constexpr std::uint64_t largest = std::numeric_limits<std::int64_t>::max();
  // -2^63 itself is the one amount whose magnitude is beyond the largest.
  if (negative)
    return beyondRange || count > largest ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(count);
  if (beyondRange || count > largest) return std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(count);
}

MpxRate parseMpxRate(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const std::size_t slash = field.find('/');
  MpxRate rate;
  try {
    rate.amount = parseMpxCurrency(field.substr(0, slash), data, where);
  } catch (const format_error&) {
    fail(where, "<currency>", field);
  }
  rate.unit = kMpxRateHours;
  if (slash != std::string_view::npos && slash + 1 < field.size()) {
    // One character decides the unit, so "10/d" and "10/day" give the same rate. A slash at the
    // very end does not get here and leaves the unit at hours.
    const std::optional<std::int32_t> unit = mpxRateUnitLetter(field[slash + 1], data.fileInfo.language);
    if (!unit) fail(where, "<rate>", field);
    rate.unit = *unit;
  }
  return rate;
}

double parseMpxPercentage(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const NumberPrefix<double> number = fileNumberPrefix(field, 0, numberSeparatorsOf(data));
  if (!number.converted) fail(where, "<percentage>", field);
  const std::size_t pos = skipSpaces(field, number.end);
  if (pos == field.size()) return number.value;
  if (field[pos] == '%') return number.value / 100.0;
  fail(where, "<percentage>", field);
}

std::int32_t parseMpxConstraint(std::string_view field, MpxFieldPosition where, MpxLanguage language) {
  const std::optional<std::int32_t> value = mpxConstraintWord(field, language);
  if (!value) fail(where, "<constraint>", field);
  return *value;
}

std::int32_t parseMpxAccrual(std::string_view field, MpxFieldPosition where, MpxLanguage language) {
  // A number is tried first and accepted without a range check, so callers can get codes other
  // than the three named ones.
  if (const std::optional<std::int32_t> code = base::readInteger<std::int32_t>(field, kStrtolField)) return *code;
  const std::optional<std::int32_t> value = mpxAccrualWord(field, language);
  if (!value) fail(where, "<accrual>", field);
  return *value;
}

std::int16_t parseMpxPriority(std::string_view field) {
  static constexpr std::pair<std::string_view, std::int16_t> kNames[] = {
      {"highest", 900}, {"high", 750}, {"normal", 500}, {"medium", 500}, {"low", 250}, {"lowest", 100},
  };
  // Names are tried first, then a whole integer; the 500 at the end takes in the rest, including
  // an integer with text behind it such as "600x". With nothing to report, the function takes no
  // position.
  std::int16_t value = 500;
  if (lookUpName(kNames, field, value)) return value;
  const NumberPrefix<std::int32_t> n = integerPrefix(field, 0);
  if (n.converted && n.end == field.size()) return static_cast<std::int16_t>(n.value);
  return 500;
}

// Walks the field entry by entry, with pos moving over number, type, lag and separator in turn.
// With a comma as separator and an eight-hour day, "3,5SS+1d" gives task 3 with the defaults and
// task 5 start-to-start with a lag of 28800 seconds.
void parseMpxDependencyList(std::string_view field, const MpxProjectData& data, MpxFieldPosition where,
                            std::vector<MpxRelation>& links) {
  // Project parts the entries with the file's own separator. Files whose
  // separator is another one may still part them with commas, unless a comma
  // is their decimal separator and so belongs to the lags.
  const char listSeparator = data.fileInfo.listSeparator;
  const bool commaParts = listSeparator != ',' && data.currency.decimalSeparator != ",";
  const auto partsEntries = [&](char c) { return c == listSeparator || (commaParts && c == ','); };
  // Links are gathered here and appended after the loop, so a throw halfway leaves the caller's
  // vector as it was.
  std::vector<MpxRelation> read;
  std::size_t pos = 0;
  while (pos < field.size()) {
    MpxRelation link;
    const NumberPrefix<std::int32_t> number = integerPrefix(field, pos);
    pos = number.end;
    if (pos < field.size() && !partsEntries(field[pos])) {
      // Whatever follows the number has to start with a type, so "5+2d" looks up "+2" and fails.
      const std::optional<std::int32_t> type = mpxLinkTypeWord(field.substr(pos, 2), data.fileInfo.language);
      if (!type) fail(where, "<dependency list>", field);
      link.type = *type;
      pos += 2;
    }
    if (pos < field.size() && !partsEntries(field[pos])) {
      const std::size_t entryEnd = static_cast<std::size_t>(
          std::find_if(field.begin() + static_cast<std::ptrdiff_t>(pos), field.end(), partsEntries) - field.begin());
      try {
        // The lag is cut off at its entry's separator; otherwise the number could run on into the
        // next entry where a comma also groups digits.
        link.lag = parseMpxDuration(field.substr(pos, entryEnd - pos), data.defaults.durationUnits, data, where);
      } catch (const format_error&) {
        fail(where, "<duration>", field);
      }
      pos = entryEnd;
    }
    // A zero entry has been parsed in full by now, so a bad type or lag in it raises an error even
    // though the link is dropped.
    if (number.value != 0) {
      link.predecessorUid = number.value;
      read.push_back(std::move(link));
    }
    if (pos < field.size()) ++pos;  // the separator
  }
  links.insert(links.end(), read.begin(), read.end());
}

}  // namespace mpp
