#pragma once
// A user-defined value as the tests write it, its kind first, so that a test
// compares and prints one text: "text x", "span 5 weeks", "currency 12345",
// "percent 0.250000", "none" for no value.
//
//   EXPECT_EQ(userDefinedValueText(activity.getUserDefinedData(note)), "text x");

#include "userdefinedvalue.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

inline std::string userDefinedValueText(const std::optional<schedule::UserDefinedValue>& value) {
  if (!value) return "none";
  return std::visit(
      [](const auto& held) -> std::string {
        using T = std::decay_t<decltype(held)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return "text " + held;
        } else if constexpr (std::is_same_v<T, schedule::Instant>) {
          return "date " + boost::posix_time::to_iso_extended_string(held);
        } else if constexpr (std::is_same_v<T, schedule::BaseSpan>) {
          static const char* const kUnits[] = {"seconds", "minutes", "hours", "days", "weeks", "months", "years"};
          const auto unit = static_cast<std::size_t>(held.unit);
          return "span " + std::to_string(held.count) + " " + (unit < std::size(kUnits) ? kUnits[unit] : "?");
        } else if constexpr (std::is_same_v<T, schedule::percent_t>) {
          return "percent " + std::to_string(held.fraction);
        } else if constexpr (std::is_same_v<T, schedule::currency_t>) {
          return "currency " + std::to_string(held.thousandths);
        } else if constexpr (std::is_same_v<T, bool>) {
          return held ? "yes" : "no";
        } else {
          return "number " + std::to_string(held);
        }
      },
      *value);
}
