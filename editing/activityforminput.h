#pragma once
// How the activity editor's text fields are read and written. Every reader
// takes the whole text or nothing: a field that holds anything it cannot read
// is not acceptable input, and nothing it holds ever raises an error. No
// reader consults the locale.
//
//   readDurationCount("+3");      // 3
//   readAmount("1.2345");         // 1 235 thousandths
//   readPercent("50%");           // 0.5
//   formatAmount(12'345);         // "12.35": what the field shows for a total cost

#include "currency.h"
#include "percent.h"
#include "timebase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editing {

// An optionally signed decimal whole number within 32 bits; nothing else (no
// blanks, no fraction, no unit). Whether a negative count is acceptable is the
// field's rule, not the reader's.
std::optional<std::int32_t> readDurationCount(std::string_view text);

// An amount as the currency reader reads it, over the whole text: blanks
// anywhere, text after the amount, or an amount beyond the count of
// thousandths are refused. A fourth fraction digit rounds half away from zero.
std::optional<schedule::currency_t> readAmount(std::string_view text);

// A sign, digits, an optional fraction, then "%" or nothing; the value is the
// number divided by 100 ("50%" and "50" give 0.5). Blanks, exponents, "inf"
// and "nan" are refused. The range is the field's rule, not the reader's.
std::optional<schedule::percent_t> readPercent(std::string_view text);

// What the fields show: a span as its bare count, a percent as whole percents
// followed by "%", an amount in units with two decimals and a plain minus sign.
std::string formatCount(const schedule::BaseSpan& span);
std::string formatPercent(schedule::percent_t percent);
std::string formatAmount(schedule::currency_t amount);

}  // namespace editing
