/*
 * Formats the values of MPX records as text without keeping any state. Numbers go through
 * std::to_chars; the date, time, span and predecessor writers build on the integer and real ones,
 * a rate is a currency amount plus a letter, and a predecessor's lag is a span. Separators,
 * symbols and unit lengths arrive as arguments and have to match the settings the file states, or
 * the text reads back differently.
 */
#include "mpxvaluetext.h"

#include "mpxcivildate.h"
#include "mpxwords.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace mpp {

namespace {

// The last second of 31 December 9999, so the year written has at most four digits.
inline constexpr std::int64_t kLastWritableDate = secondsFromCivil({10000, 1, 1}) - 1;

void appendTwoDigits(std::string& out, std::int64_t value) {
  if (value < 10) out.push_back('0');
  appendMpxInteger(out, value);
}

}  // namespace

void appendMpxReal(std::string& out, double value, std::string_view decimalSeparator) {
  std::array<char, 32> buffer{};
  // Six significant digits with sign and exponent, such as -1.23457e-308, stay well inside 32
  // characters. to_chars writes no terminating zero, so the length comes from result.ptr.
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 6);
  const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
  const std::size_t point = text.find('.');
  // A file that states no decimal separator reads no decimals at all: a
  // point is still the least wrong.
  if (point == std::string_view::npos || decimalSeparator.empty()) {
    out += text;
    return;
  }
  out += text.substr(0, point);
  out += decimalSeparator;
  out += text.substr(point + 1);
}

void appendMpxInteger(std::string& out, std::int64_t value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  out.append(buffer.data(), result.ptr);
}

// An amount of -12345678 is split into the integer part 1234 and the decimals 5678; with two
// digits shown that makes "$-1,234.56".
void appendMpxCurrency(std::string& out, std::int64_t amount, const MpxCurrencyData& currency) {
  const bool negative = amount < 0;
  // The magnitude of the smallest 64-bit number only fits unsigned.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : amount;
  std::array<char, 24> digitBuffer{};
  const auto result = std::to_chars(digitBuffer.data(), digitBuffer.data() + digitBuffer.size(), magnitude);
  std::string_view digits(digitBuffer.data(), result.ptr - digitBuffer.data());
  // Starts as zeros and is filled from the right, so a short amount keeps its place value: 50
  // becomes the decimals 0050 with "0" as integer part.
  std::array<char, 4> decimals{'0', '0', '0', '0'};
  const std::size_t decimalCount = std::min<std::size_t>(digits.size(), 4);
  std::copy(digits.end() - decimalCount, digits.end(), decimals.end() - decimalCount);
  const std::string_view integerPart = digits.size() > 4 ? digits.substr(0, digits.size() - 4) : "0";

  if (currency.symbolPosition == kMpxSymbolBefore) out += currency.symbol;
  if (currency.symbolPosition == kMpxSymbolBeforeWithSpace) (out += currency.symbol) += ' ';
  // The sign goes between a leading symbol and the digits, where parseMpxCurrency looks for it
  // once the symbol is removed.
  if (negative) out.push_back('-');
  for (std::size_t i = 0; i < integerPart.size(); ++i) {
    out.push_back(integerPart[i]);
    // Counting the digits still to come lines the groups up from the right: 1234567 gets
    // separators after the 1 and after the 4.
    const std::size_t remaining = integerPart.size() - i - 1;
    if (remaining > 0 && remaining % 3 == 0) out += currency.thousandsSeparator;
  }
  if (currency.digits > 0) {
    out += currency.decimalSeparator;
    out.append(decimals.data(), std::min<std::size_t>(currency.digits, 4));
  }
  if (currency.symbolPosition == kMpxSymbolAfter) out += currency.symbol;
  if (currency.symbolPosition == kMpxSymbolAfterWithSpace) (out += ' ') += currency.symbol;
}

void appendMpxRate(std::string& out, const MpxRate& rate, const MpxCurrencyData& currency) {
  if (rate.unit == 0) return;
  appendMpxCurrency(out, rate.amount, currency);
  out.push_back('/');
  switch (rate.unit) {
    case kMpxRateHours:
      out.push_back('h');
      break;
    case kMpxRateDays:
      out.push_back('d');
      break;
    case kMpxRateWeeks:
      out.push_back('w');
      break;
    case kMpxRateMonths:
      out.push_back('m');
      break;
    case kMpxRateYears:
      out.push_back('y');
      break;
    default:
      break;
  }
}

void appendMpxDate(std::string& out, std::int64_t date, const MpxProjectData::DateTimeSettings& dateTime) {
  if (date <= 0 || date > kLastWritableDate) return;
  const CivilDateTime civil = civilFromSeconds(date);
  // Month, day, year stays in place for order codes other than the two tested next. 5 January 2020
  // becomes 1/5/2020, 5/1/2020 or 2020/1/5.
  std::array<std::int64_t, 3> parts{civil.month, civil.day, civil.year};
  if (dateTime.dateOrder == kMpxDateDayMonthYear) parts = {civil.day, civil.month, civil.year};
  if (dateTime.dateOrder == kMpxDateYearMonthDay) parts = {civil.year, civil.month, civil.day};
  appendMpxInteger(out, parts[0]);
  out += dateTime.dateSeparator;
  appendMpxInteger(out, parts[1]);
  out += dateTime.dateSeparator;
  appendMpxInteger(out, parts[2]);
}

void appendMpxTime(std::string& out, const MpxDuration& time, const MpxProjectData::DateTimeSettings& dateTime) {
  std::int64_t hours = time.seconds / 3600;
  const std::int64_t minutes = std::abs(time.seconds / 60 % 60);
  if (dateTime.timeFormat) {
    appendMpxInteger(out, hours);
    out += dateTime.timeSeparator;
    appendTwoDigits(out, minutes);
    return;
  }
  // Has to be taken before hours is folded onto the 12-hour clock: 63000 seconds are hour 17, so
  // PM, and then 5:30. Hour 0 becomes 12 AM, while noon stays 12 PM.
  const bool beforeNoon = hours < 12;
  if (hours == 0) hours = 12;
  if (hours > 12) hours -= 12;
  appendMpxInteger(out, hours);
  out += dateTime.timeSeparator;
  appendTwoDigits(out, minutes);
  out.push_back(' ');
  out += beforeNoon ? dateTime.amText : dateTime.pmText;
}

void appendMpxSpan(std::string& out, const MpxDuration& span, std::int32_t unit,
                   const MpxProjectData::Defaults& defaults, std::string_view decimalSeparator) {
  if (span.elapsed) {
    // A bare number would read back as working time, so elapsed time keeps
    // its mark and its unit, as Project writes it ("3ed").
    const std::int32_t clockUnit = mpxElapsedUnitSeconds(unit) > 0 ? unit : kMpxUnitDays;
    // The fallback to days keeps the divisor above zero. 259200 seconds in days are 259200 /
    // 86400, written "3ed".
    appendMpxReal(out, static_cast<double>(span.seconds) / static_cast<double>(mpxElapsedUnitSeconds(clockUnit)),
                  decimalSeparator);
    out += mpxElapsedUnitText(clockUnit);
    return;
  }
  // Days are the starting length, replaced below for minutes, hours and weeks. The settings'
  // hoursPerDay and hoursPerWeek have to be non-zero by now; 57600 seconds in eight-hour days give
  // "2".
  double unitSeconds = static_cast<double>(defaults.hoursPerDay.seconds);
  if (unit == kMpxUnitMinutes) unitSeconds = 60;
  if (unit == kMpxUnitHours) unitSeconds = 3600;
  if (unit == kMpxUnitWeeks) unitSeconds = static_cast<double>(defaults.hoursPerWeek.seconds);
  appendMpxReal(out, static_cast<double>(span.seconds) / unitSeconds, decimalSeparator);
}

// The views point to string literals and so stay valid. An unlisted code gets the default name.
// The mixed capitals do not matter on reading, as parseMpxConstraint takes names in any case.
std::string_view mpxConstraintName(std::int32_t constraintType) {
  switch (constraintType) {
    case kMpxAsLateAsPossible:
      return "As late as possible";
    case kMpxFinishNoEarlierThan:
      return "Finish no earlier than";
    case kMpxFinishNoLaterThan:
      return "finish no later than";
    case kMpxMustStartOn:
      return "must start on";
    case kMpxMustFinishOn:
      return "must finish on";
    case kMpxStartNoEarlierThan:
      return "start no earlier than";
    case kMpxStartNoLaterThan:
      return "start no later than";
    default:
      return "As soon as possible";
  }
}

void appendMpxPredecessors(std::string& out, const std::vector<MpxRelation>& links,
                           const MpxProjectData::Defaults& defaults, std::string_view decimalSeparator,
                           char separator) {
  bool first = true;
  for (const MpxRelation& link : links) {
    if (!first) out.push_back(separator);
    first = false;
    appendMpxInteger(out, link.predecessorUid);
    // The type is written even for finish-to-start, because parseMpxDependencyList rejects a lag
    // that follows the number directly.
    switch (link.type) {
      case kMpxFinishToFinish:
        out += "FF";
        break;
      case kMpxStartToFinish:
        out += "SF";
        break;
      case kMpxStartToStart:
        out += "SS";
        break;
      default:
        out += "FS";
        break;
    }
    if (link.lag.seconds == 0) continue;
    // Project XML keeps a lead's magnitude and its sign apart.
    MpxDuration lag = link.lag;
    // Turns magnitude and flag into one signed count: a lead of 28800 seconds becomes -28800 and,
    // in eight-hour days, "5FS-1".
    if (lag.negative) {
      lag.negative = false;
      // The smallest 64-bit number has no positive counterpart, so the largest one takes its
      // place.
      lag.seconds = lag.seconds == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                                            : -lag.seconds;
    }
    if (lag.seconds >= 0) out.push_back('+');
    appendMpxSpan(out, lag, kMpxUnitDays, defaults, decimalSeparator);
  }
}

}  // namespace mpp
