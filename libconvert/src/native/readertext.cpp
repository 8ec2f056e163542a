/*
 * Turns attribute texts into table positions, units and spans for the section readers. The
 * enumeration parsers share one exact search, so the order of the names in a table fixes the
 * numbers that callers cast to enumerators. Units are matched by a case-blind prefix instead, and
 * a span is cut at its first blank into a count and such a unit. A text that does not fit gives an
 * empty optional, except for constraint and activity types, which fall back to 0.
 */
#include "native/readertext.h"

#include "native/enumerationtexts.h"
#include "native/filevalues.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace prj_convert {

using schedule::BaseSpan;
using schedule::BaseUnit;

namespace {

// The position of the first listed text equal to `text`, byte for byte.
std::optional<std::int32_t> indexOfExact(std::string_view text, std::span<const std::string_view> names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (text == names[i]) return static_cast<std::int32_t>(i);
  }
  return std::nullopt;
}

// Upper case, as the texts are compared: "Seconds", "SECONDLY" and "seconds" all start with it.
constexpr std::array<std::string_view, 7> kUnitWords = {"SECOND", "MINUTE", "HOUR", "DAY", "WEEK", "MONTH", "YEAR"};
// The longest unit word the file uses, "Seconds", "Minutes": longer texts are not units.
constexpr std::size_t kLongestUnitText = 7;

// Upper-casing in the classic locale touches only ASCII letters.
constexpr char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `text` is folded, so `upperWord` must already be in upper case or nothing matches.
bool startsWithIgnoringCase(std::string_view text, std::string_view upperWord) {
  if (text.size() < upperWord.size()) return false;
  for (std::size_t i = 0; i < upperWord.size(); ++i) {
    if (upperAscii(text[i]) != upperWord[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::int32_t> parseCostToDateCalculation(std::string_view text) {
  return indexOfExact(text, kCostToDateNames);
}

std::optional<std::int32_t> parseResourceStatusing(std::string_view text) {
  return indexOfExact(text, kResourceStatusingNames);
}

std::optional<std::int32_t> parseRemainingDurationLink(std::string_view text) {
  return indexOfExact(text, kRemainingDurationLinkNames);
}

std::optional<std::int32_t> parseCurvesShown(std::string_view text) { return indexOfExact(text, kCurvesShownNames); }

std::optional<std::int32_t> parseHistogramsStyle(std::string_view text) {
  return indexOfExact(text, kHistogramsStyleNames);
}

std::optional<BaseUnit> parseUnitText(std::string_view text) {
  // The prefix test alone would take "Secondly"; its 8 characters exceed the limit of 7, while
  // "Minutes" just fits.
  if (text.size() > kLongestUnitText) return std::nullopt;
  for (std::size_t i = 0; i < kUnitWords.size(); ++i) {
    // The position becomes the enumerator, so the words must stay in the order of BaseUnit. None
    // is a prefix of another, so at most one fits.
    if (startsWithIgnoringCase(text, kUnitWords[i])) return static_cast<BaseUnit>(i);
  }
  return std::nullopt;
}

std::optional<BaseSpan> parseSpanText(std::string_view text) {
  const std::size_t blank = text.find(' ');
  if (blank == std::string_view::npos || blank == 0) return std::nullopt;
  const auto count = parseInt32(text.substr(0, blank));
  if (!count) return std::nullopt;
  // Just one blank is dropped: "3 days" gives 3 and "days", but a second blank would stay in front
  // of the unit and make it fail.
  const auto unit = parseUnitText(text.substr(blank + 1));
  if (!unit) return std::nullopt;
  return BaseSpan(*count, *unit);
}

std::optional<schedule::Uuid> parseOptionalUuid(std::string_view text) { return parseUuidText(text); }

std::int32_t constraintTypeFromName(std::string_view text) {
  return indexOfExact(text, kConstraintTypeNames).value_or(0);
}

std::int32_t activityTypeFromName(std::string_view text) { return indexOfExact(text, kActivityTypeNames).value_or(0); }

std::optional<std::int32_t> parseRelationshipTypeName(std::string_view text) {
  return indexOfExact(text, kRelationshipTypeNames);
}

}  // namespace prj_convert
