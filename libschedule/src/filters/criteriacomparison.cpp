/*
 * Converts comparisons to and from their names through one table whose positions equal the
 * enumeration's values. Writing picks the name by number. Both readers share one exact search and
 * differ in how they report a text that is no name: the stream reader sets the fail state, the
 * string conversion throws.
 */
#include "filters/criteriacomparison.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>

#include <array>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <typeinfo>

namespace schedule {

namespace {

// Indexed by the enumeration's values.
constexpr std::array<std::string_view, 12> kNames = {
    "Contains",         "Does Not Contain", "Is Equal To", "Is Not Equal To",       "Within Range",
    "Not Within Range", "Greater Than",     "Less Than",   "Less Than Or Equal To", "Greater Than Or Equal To",
    "Later Than",       "Earlier Than",
};

std::optional<CriteriaComparison> comparisonNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<CriteriaComparison>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string_view criteriaComparisonName(CriteriaComparison comparison) {
  const auto index = static_cast<std::int32_t>(comparison);
  // Both ends are checked because the enumeration's underlying type is signed and any 32-bit
  // number can be cast to it: -1 or 12 gives an empty name instead of a read outside the table.
  if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) return {};
  return kNames[static_cast<std::size_t>(index)];
}

std::ostream& operator<<(std::ostream& out, CriteriaComparison comparison) {
  return out << criteriaComparisonName(comparison);
}

std::istream& operator>>(std::istream& in, CriteriaComparison& comparison) {
  std::string line;
  // When nothing is left to read, getline itself sets the fail state and `comparison` stays as it
  // was.
  if (!std::getline(in, line)) return in;
  if (const auto named = comparisonNamed(line)) {
    comparison = *named;
  } else {
    in.setstate(std::ios::failbit);
  }
  return in;
}

CriteriaComparison criteriaComparisonFromString(std::string_view text) {
  // The stream reader stops at the first newline and the conversion must use
  // up the text: a name followed by one newline is still a name.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  if (const auto named = comparisonNamed(text)) return *named;
  throw boost::bad_lexical_cast(typeid(std::string), typeid(CriteriaComparison));
}

}  // namespace schedule
