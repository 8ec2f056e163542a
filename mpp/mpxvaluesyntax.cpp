#include "mpxvaluesyntax.h"

#include "cscanning.h"
#include "decimaltext.h"
#include "formaterror.h"
#include "mpxcivildate.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace mpp {

namespace {

[[noreturn]] void fail(MpxFieldPosition where, const char* expected, std::string_view field) {
  throw format_error(where.line, where.column, expected, std::string(field));
}

std::size_t skipSpaces(std::string_view text, std::size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

// Whether a number too large or too small even for long double is large: by
// the sign of its exponent, or without one by whether digits come before the
// point.
bool beyondLongDoubleIsLarge(const char* first, const char* last, std::chars_format format) {
  const std::string_view number(first, static_cast<std::size_t>(last - first));
  const std::size_t exponent = number.find_first_of(format == std::chars_format::hex ? "pP" : "eE");
  if (exponent != std::string_view::npos) return exponent + 1 >= number.size() || number[exponent + 1] != '-';
  return number.find_first_not_of("0.") < number.find('.');
}

// strtod as in the "C" locale. A value beyond the range of double becomes
// infinity or zero with its sign, as strtod's HUGE_VAL and underflow do.
NumberPrefix<double> floatingPrefix(std::string_view text, std::size_t start) {
  NumberPrefix<double> result;
  result.end = start;
  std::size_t pos = skipCBlanks(text, start);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // from_chars takes a sign of its own, which strtod would not take twice.
  if (pos >= text.size() || text[pos] == '-' || text[pos] == '+') return result;
  const char* last = text.data() + text.size();
  const char* first = text.data() + pos;
  std::chars_format format = std::chars_format::general;
  const auto isHexDigit = [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
  // strtod reads "0x" as hex only when a hex digit or point follows; from_chars
  // would also take a sign or "inf" there.
  const bool hexPrefix = text.size() - pos > 2 && text[pos] == '0' && (text[pos + 1] == 'x' || text[pos + 1] == 'X') &&
                         (isHexDigit(text[pos + 2]) || text[pos + 2] == '.');
  double value = 0.0;
  std::from_chars_result parsed{first, std::errc::invalid_argument};
  if (hexPrefix) {
    parsed = std::from_chars(first + 2, last, value, std::chars_format::hex);
    format = std::chars_format::hex;
    if (parsed.ec == std::errc::invalid_argument) format = std::chars_format::general;
  }
  if (format == std::chars_format::general) parsed = std::from_chars(first, last, value, format);
  if (parsed.ec == std::errc::invalid_argument) return result;
  if (parsed.ec == std::errc::result_out_of_range) {
    long double wide = 0.0L;
    const char* from = format == std::chars_format::hex ? first + 2 : first;
    const auto retry = std::from_chars(from, last, wide, format);
    value = (retry.ec == std::errc{} ? std::fabs(wide) >= 1.0L : beyondLongDoubleIsLarge(from, parsed.ptr, format))
                ? std::numeric_limits<double>::infinity()
                : 0.0;
  }
  result.value = negative ? -value : value;
  result.end = static_cast<std::size_t>(parsed.ptr - text.data());
  result.converted = true;
  return result;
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

double parseMpxNumber(std::string_view field, MpxFieldPosition where) {
  const NumberPrefix<double> n = floatingPrefix(field, 0);
  if (!n.converted || n.end != field.size()) fail(where, "<number>", field);
  return n.value;
}

bool parseMpxBoolean(std::string_view field, MpxFieldPosition where) {
  const std::optional<bool> value = booleanWord(field);
  if (!value) fail(where, "<boolean>", field);
  return *value;
}

MpxDuration parseMpxTime(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const MpxProjectData::DateTimeSettings& settings = data.dateTime;
  const std::string_view separator = settings.timeSeparator;
  const NumberPrefix<std::int32_t> hours = integerPrefix(field, 0);
  if (!hours.converted || hours.value < 0 || hours.value > 23 || separator.empty() ||
      field.substr(hours.end, separator.size()) != separator) {
    fail(where, "<time>", field);
  }
  const NumberPrefix<std::int32_t> minutes = integerPrefix(field, hours.end + separator.size());
  if (!minutes.converted || minutes.value < 0 || minutes.value > 59) fail(where, "<time>", field);
  const std::string_view rest = field.substr(skipSpaces(field, minutes.end));
  std::int64_t hour = hours.value;
  if (!rest.empty()) {
    if (rest == settings.amText) {
      if (hour > 12) fail(where, "<time>", field);
      if (hour == 12) hour = 0;
    } else if (rest == settings.pmText) {
      if (hour > 12) fail(where, "<time>", field);
      if (hour < 12) hour += 12;
    } else {
      fail(where, "<time>", field);
    }
  }
  return MpxDuration{false, hour * 3600 + std::int64_t{minutes.value} * 60, false};
}

std::int64_t parseMpxDate(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  if (field == "NA" || field == "0") return 0;
  const MpxProjectData::DateTimeSettings& settings = data.dateTime;
  const std::string_view separator = settings.dateSeparator;
  if (separator.empty()) fail(where, "<date>", field);
  std::int64_t parts[3] = {};
  std::size_t pos = 0;
  for (int i = 0; i < 3; ++i) {
    const NumberPrefix<std::int32_t> n = integerPrefix(field, pos);
    if (!n.converted) fail(where, "<date>", field);
    parts[i] = n.value;
    pos = n.end;
    if (i < 2) {
      if (field.substr(pos, separator.size()) != separator) fail(where, "<date>", field);
      pos += separator.size();
    }
  }
  if (skipSpaces(field, pos) != field.size()) fail(where, "<date>", field);
  CivilDateTime civil;
  switch (settings.dateOrder) {
    case kMpxDateDayMonthYear:
      civil.day = parts[0], civil.month = parts[1], civil.year = parts[2];
      break;
    case kMpxDateYearMonthDay:
      civil.year = parts[0], civil.month = parts[1], civil.day = parts[2];
      break;
    default:
      civil.month = parts[0], civil.day = parts[1], civil.year = parts[2];
      break;
  }
  if (civil.year < 30) {
    civil.year += 2000;
  } else if (civil.year <= 100) {
    civil.year += 1900;
  }
  return secondsFromCivil(civil);
}

MpxDuration parseMpxDuration(std::string_view field, std::int32_t defaultUnit, const MpxProjectData& data,
                             MpxFieldPosition where) {
  const NumberPrefix<double> number = floatingPrefix(field, 0);
  if (!number.converted) fail(where, "<duration>", field);
  std::size_t pos = skipSpaces(field, number.end);
  MpxDuration duration;
  if (pos < field.size() && field[pos] == 'e') {
    duration.elapsed = true;
    ++pos;
  }
  std::int32_t unit = defaultUnit;
  if (pos < field.size()) {
    switch (field[pos]) {
      case 'd':
        unit = kMpxUnitDays;
        break;
      case 'h':
        unit = kMpxUnitHours;
        break;
      case 'm':
        unit = pos + 1 < field.size() && field[pos + 1] == 'o' ? kMpxUnitMonths : kMpxUnitMinutes;
        break;
      case 'w':
        unit = kMpxUnitWeeks;
        break;
      default:
        fail(where, "<duration>", field);
    }
  }
  const MpxProjectData::Defaults& defaults = data.defaults;
  double secondsPerUnit = 1.0;
  switch (unit) {
    case kMpxUnitMinutes:
      secondsPerUnit = 60.0;
      break;
    case kMpxUnitHours:
      secondsPerUnit = 3600.0;
      break;
    case kMpxUnitDays:
      secondsPerUnit = static_cast<double>(defaults.hoursPerDay.seconds);
      break;
    case kMpxUnitWeeks:
      secondsPerUnit = static_cast<double>(defaults.hoursPerWeek.seconds);
      break;
    case kMpxUnitMonths:
      secondsPerUnit = 4.0 * static_cast<double>(defaults.hoursPerWeek.seconds);
      break;
    default:
      break;
  }
  const double seconds = std::round(number.value * secondsPerUnit);
  // 2^63 is exact in a double; anything from there on (or NaN) has no 64-bit count.
  constexpr double kLimit = 9223372036854775808.0;
  if (!(seconds > -kLimit && seconds < kLimit)) fail(where, "<duration>", field);
  duration.seconds = static_cast<std::int64_t>(seconds);
  return duration;
}

std::int64_t parseMpxCurrency(std::string_view field, const MpxProjectData& data, MpxFieldPosition where) {
  const MpxCurrencyData& currency = data.currency;
  const std::string_view symbol = currency.symbol;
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
  const std::size_t point = decimal.empty() ? std::string::npos : amount.find(decimal);
  const std::string_view integerPart = std::string_view(amount).substr(0, point);
  std::size_t pos = 0;
  const bool negative = !integerPart.empty() && integerPart[0] == '-';
  if (negative) ++pos;
  // An amount beyond the 64-bit range keeps its sign and becomes the largest
  // amount of that sign: wrapping would turn a huge cost into a negative one.
  std::uint64_t count = 0;
  bool beyondRange = false;
  const auto accumulate = [&](std::uint64_t factor, std::uint64_t add) {
    beyondRange =
        beyondRange || __builtin_mul_overflow(count, factor, &count) || __builtin_add_overflow(count, add, &count);
  };
  for (; pos < integerPart.size(); ++pos) {
    if (!isDigit(integerPart[pos])) fail(where, "<currency>", field);
    accumulate(10, static_cast<std::uint64_t>(integerPart[pos] - '0'));
  }
  accumulate(10'000, 0);
  if (point != std::string::npos) {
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
    switch (field[slash + 1]) {
      case 'h':
        rate.unit = kMpxRateHours;
        break;
      case 'd':
        rate.unit = kMpxRateDays;
        break;
      case 'w':
        rate.unit = kMpxRateWeeks;
        break;
      case 'm':
        rate.unit = kMpxRateMonths;
        break;
      case 'y':
        rate.unit = kMpxRateYears;
        break;
      default:
        fail(where, "<rate>", field);
    }
  }
  return rate;
}

double parseMpxPercentage(std::string_view field, MpxFieldPosition where) {
  const NumberPrefix<double> number = floatingPrefix(field, 0);
  if (!number.converted) fail(where, "<percentage>", field);
  const std::size_t pos = skipSpaces(field, number.end);
  if (pos == field.size()) return number.value;
  if (field[pos] == '%') return number.value / 100.0;
  fail(where, "<percentage>", field);
}

std::int32_t parseMpxConstraint(std::string_view field, MpxFieldPosition where) {
  static constexpr std::pair<std::string_view, std::int32_t> kNames[] = {
      {"as soon as possible", kMpxAsSoonAsPossible},
      {"as late as possible", kMpxAsLateAsPossible},
      {"finish no earlier than", kMpxFinishNoEarlierThan},
      {"finish no later than", kMpxFinishNoLaterThan},
      {"must start on", kMpxMustStartOn},
      {"must finish on", kMpxMustFinishOn},
      {"start no earlier than", kMpxStartNoEarlierThan},
      {"start no later than", kMpxStartNoLaterThan},
  };
  std::int32_t value = 0;
  if (!lookUpName(kNames, field, value)) fail(where, "<constraint>", field);
  return value;
}

std::int16_t parseMpxPriority(std::string_view field) {
  static constexpr std::pair<std::string_view, std::int16_t> kNames[] = {
      {"highest", 900}, {"high", 750}, {"normal", 500}, {"medium", 500}, {"low", 250}, {"lowest", 100},
  };
  std::int16_t value = 500;
  if (lookUpName(kNames, field, value)) return value;
  const NumberPrefix<std::int32_t> n = integerPrefix(field, 0);
  if (n.converted && n.end == field.size()) return static_cast<std::int16_t>(n.value);
  return 500;
}

void parseMpxDependencyList(std::string_view field, const MpxProjectData& data, MpxFieldPosition where,
                            std::vector<MpxRelation>& links) {
  std::vector<MpxRelation> read;
  std::size_t pos = 0;
  while (pos < field.size()) {
    MpxRelation link;
    const NumberPrefix<std::int32_t> number = integerPrefix(field, pos);
    pos = number.end;
    if (pos < field.size() && field[pos] != ',') {
      const char second = pos + 1 < field.size() ? field[pos + 1] : '\0';
      if (field[pos] == 'F' && second == 'S') {
        link.type = kMpxFinishToStart;
      } else if (field[pos] == 'F' && second == 'F') {
        link.type = kMpxFinishToFinish;
      } else if (field[pos] == 'S' && second == 'S') {
        link.type = kMpxStartToStart;
      } else if (field[pos] == 'S' && second == 'F') {
        link.type = kMpxStartToFinish;
      } else {
        fail(where, "<dependency list>", field);
      }
      pos += 2;
    }
    if (pos < field.size() && field[pos] != ',') {
      const std::size_t comma = std::min(field.find(',', pos), field.size());
      try {
        link.lag = parseMpxDuration(field.substr(pos, comma - pos), data.defaults.durationUnits, data, where);
      } catch (const format_error&) {
        fail(where, "<duration>", field);
      }
      pos = comma;
    }
    if (number.value != 0) {
      link.predecessorUid = number.value;
      read.push_back(std::move(link));
    }
    if (pos < field.size()) ++pos;  // the comma
  }
  links.insert(links.end(), read.begin(), read.end());
}

}  // namespace mpp
