#pragma once
// Numbers as an MPX file writes them: with the decimal and digit group
// separators its currency settings declare, for durations, work, rates,
// percentages and hours as much as for amounts. A German file writes eight
// and a half hours "8,5h" and twelve hundred "1.200h".
//
//   const mpp::MpxNumberSeparators german{",", "."};
//   mpp::fileNumberPrefix("1.234,5h", 0, german);   // 1234.5, end 7
//   mpp::fileNumberPrefix("8.5h", 0, german);       // 8, end 1: the "." groups no three digits
//
// A group separator counts only between a digit and exactly three more digits
// before the decimal separator; anywhere else it ends the number, so a value
// written in other separators than the file declares is refused rather than
// misread. The rest is strtod's decimal form: blanks, a sign, an exponent, and
// (having no separators of their own) "inf", "nan" and hexadecimal.

#include "cscanning.h"
#include "mpxprojectdata.h"

#include <cstddef>
#include <string_view>

namespace mpp {

struct MpxNumberSeparators {
  std::string_view decimal = ".";    // empty: numbers have no decimals
  std::string_view thousands = ",";  // empty: digits are not grouped
};

// The separators of the file being read; they view the record's texts.
inline MpxNumberSeparators numberSeparatorsOf(const MpxProjectData& data) {
  return {data.currency.decimalSeparator, data.currency.thousandsSeparator};
}

// The number at `start` and where it ends; nothing converted when no digit
// is there.
NumberPrefix<double> fileNumberPrefix(std::string_view text, std::size_t start, MpxNumberSeparators separators);

}  // namespace mpp
