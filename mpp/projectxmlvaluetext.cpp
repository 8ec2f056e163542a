/*
 * Turns values of the record into the text and codes of a Project XML document. The append
 * functions add to the end of the caller's string, and the ones for dates, times and spans add
 * nothing for a value of zero. The code functions look a number up through mapped and fall back to
 * a default when it is not listed. Much of this runs opposite to the parsers and mappings of
 * projectxmlvalues.
 */
#include "projectxmlvaluetext.h"

#include "mpxcivildate.h"
#include "mpxvaluetext.h"

#include "windows1252.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace mpp {

namespace {

// The last second of the year 9999, so that a written year never needs a fifth digit.
inline constexpr std::int64_t kLastWritableDate = secondsFromCivil({10000, 1, 1}) - 1;

// XML 1.0 has no character for these, not even as a reference.
bool isForbiddenControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\n' && c != '\r'; }

void appendEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "&quot;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        // The cast matters where char is signed: bytes of a multi-byte UTF-8 character would be
        // negative, count as below 0x20 and be dropped.
        if (!isForbiddenControl(static_cast<unsigned char>(c))) out.push_back(c);
        break;
    }
  }
}

// At least two digits, the sign before them.
void appendPadded(std::string& out, std::int64_t value, int width) {
  if (value < 0) out.push_back('-');
  const std::int64_t magnitude = std::abs(value);
  std::string digits;
  appendMpxInteger(digits, magnitude);
  // The sign is already out and does not count towards the width: -5 with width 2 gives "-05".
  for (int i = static_cast<int>(digits.size()); i < width; ++i) out.push_back('0');
  out += digits;
}

std::int32_t mapped(std::int32_t code, std::initializer_list<std::pair<std::int32_t, std::int32_t>> table,
                    std::int32_t other) {
  // The first matching pair wins.
  for (const auto& [from, to] : table)
    if (from == code) return to;
  return other;
}

}  // namespace

void appendProjectXmlText(std::string& out, std::string_view text) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii) {
    appendEscaped(out, text);
    return;
  }
  // Conversion comes before escaping, which expects UTF-8. ASCII bytes are the same in both
  // encodings, so the branch above can skip it.
  appendEscaped(out, base::windows1252ToUtf8(text));
}

void appendProjectXmlDate(std::string& out, std::int64_t date) {
  // Zero counts as no date, so 1970-01-01T00:00:00 itself is never written.
  if (date <= 0 || date > kLastWritableDate) return;
  const CivilDateTime civil = civilFromSeconds(date);
  appendPadded(out, civil.year, 4);
  out.push_back('-');
  appendPadded(out, civil.month, 2);
  out.push_back('-');
  appendPadded(out, civil.day, 2);
  out.push_back('T');
  appendPadded(out, civil.hour, 2);
  out.push_back(':');
  appendPadded(out, civil.minute, 2);
  out.push_back(':');
  appendPadded(out, civil.second, 2);
}

void appendProjectXmlTime(std::string& out, const MpxDuration& time) {
  const std::int64_t s = time.seconds;
  if (s == 0) return;
  appendPadded(out, s / 3600, 2);
  out.push_back(':');
  appendPadded(out, s / 60 % 60, 2);
  out.push_back(':');
  appendPadded(out, s % 60, 2);
}

// Hours are not carried into days: 90000 seconds give "PT25H0M0S". Division truncates towards
// zero, so each nonzero part of a negative span has its own sign: -5400 gives "PT-1H-30M0S", which
// parseDuration adds up to -5400 again.
void appendProjectXmlSpan(std::string& out, const MpxDuration& span) {
  const std::int64_t s = span.seconds;
  if (s == 0) return;
  out += "PT";
  appendMpxInteger(out, s / 3600);
  out.push_back('H');
  appendMpxInteger(out, s / 60 % 60);
  out.push_back('M');
  appendMpxInteger(out, s % 60);
  out.push_back('S');
}

void appendProjectXmlAmount(std::string& out, std::int64_t amount) {
  const bool negative = amount < 0;
  // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : amount;
  if (negative) out.push_back('-');
  appendMpxInteger(out, static_cast<std::int64_t>(magnitude / 10000));
  out.push_back('.');
  const std::uint64_t decimals = magnitude % 10000;
  // Always four decimals, leading zeros included: -50005 gives "-5.0005".
  for (std::uint64_t scale = 1000; scale > 0; scale /= 10)
    out.push_back(static_cast<char>('0' + decimals / scale % 10));
}

void appendProjectXmlRate(std::string& out, const MpxRate& rate, const MpxProjectData::Defaults& defaults) {
  const std::int64_t perDay = defaults.hoursPerDay.seconds;
  const std::int64_t perWeek = defaults.hoursPerWeek.seconds;
  std::int64_t perHour = rate.amount;
  switch (rate.unit) {
    case kMpxRateDays:
      // Multiplied before dividing, to keep the fraction. With an 8-hour day, 80.0000 per day is
      // 800000 * 3600 / 28800 = 100000, or 10.0000 per hour.
      perHour = rate.amount * 3600 / perDay;
      break;
    case kMpxRateWeeks:
      perHour = rate.amount * 3600 / perWeek;
      break;
    case kMpxRateMonths:
      perHour = rate.amount * 3600 / perDay / defaults.daysPerMonth;
      break;
    case kMpxRateYears:
      // A year counts as 52 weeks: at 40 hours a week, 2080.0000 per year comes to 1.0000 per
      // hour.
      perHour = rate.amount * 3600 / perWeek / 52;
      break;
    default:
      break;
  }
  appendProjectXmlAmount(out, perHour);
}

std::int32_t projectXmlSymbolPosition(std::int32_t symbolPosition) {
  return mapped(symbolPosition, {{0, 1}, {1, 0}, {2, 3}, {3, 2}}, 0);
}

std::int32_t projectXmlTaskType(std::int32_t taskType) { return mapped(taskType, {{1, 1}, {2, 2}}, 0); }

std::int32_t projectXmlAccrual(std::int32_t accrual) { return mapped(accrual, {{0, 1}, {1, 3}}, 2); }

// Undoes durationFormatCode for the listed codes: 18 gives 39, which that function turns back into
// 18. Code 2 is not listed because the fallback already gives 7.
std::int32_t projectXmlDurationFormat(std::int32_t durationFormat) {
  return mapped(durationFormat, {{0, 3},   {1, 5},   {3, 9},   {4, 11},  {6, 19},  {7, 21},  {16, 35}, {17, 37},
                                 {18, 39}, {19, 41}, {20, 43}, {22, 51}, {32, 4},  {33, 6},  {34, 8},  {35, 10},
                                 {36, 12}, {38, 20}, {48, 36}, {49, 38}, {50, 40}, {51, 42}, {52, 44}, {54, 52}},
                7);
}

std::int32_t projectXmlWorkFormat(std::int32_t workUnits) {
  return mapped(workUnits, {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {5, 7}}, 3);
}

std::int32_t projectXmlConstraintType(std::int32_t constraintType) {
  return mapped(constraintType, {{1, 1}, {2, 6}, {3, 7}, {4, 2}, {5, 3}, {6, 4}, {7, 5}}, 0);
}

std::int32_t projectXmlLinkType(std::int32_t linkType) { return mapped(linkType, {{0, 0}, {1, 1}, {3, 3}}, 2); }

// The counterpart of rateFormatUnit, with 6 and 8 as the only pair that differs.
std::int32_t projectXmlRateFormat(std::int32_t rateUnit) {
  return mapped(rateUnit, {{1, 1}, {3, 3}, {4, 4}, {5, 5}, {6, 8}}, 2);
}

}  // namespace mpp
