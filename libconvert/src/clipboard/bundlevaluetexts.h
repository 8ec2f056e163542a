#pragma once
// The value texts a bundle of copied activities is read with. Each reader
// takes the whole text from its first character: leading or trailing blanks
// make no value.
//
//   readBundleSpan("2 days");    // BaseSpan(2, Days); "2days" and "2  DAY" too
//   readBundlePercent("50%");    // 0.5; "50" too, "50 %" not
//   readBundleCurrency("-1.25"); // -1 250 thousandths

#include "currency.h"
#include "timebase.h"

#include <optional>
#include <string_view>

namespace prj_convert {

// A whole number with an optional sign, optional blanks, then a unit word of
// at most 7 characters that begins with "second", "minute", "hour", "day",
// "week", "month" or "year" in any case, with nothing after it.
std::optional<schedule::BaseSpan> readBundleSpan(std::string_view text);
// A finite decimal number, optionally followed at once by "%", as a fraction.
std::optional<double> readBundlePercent(std::string_view text);
// An optional minus, whole units and an optional decimal fraction.
std::optional<schedule::currency_t> readBundleCurrency(std::string_view text);

}  // namespace prj_convert
