#pragma once
// The number punctuation of many user locales ("1.234,5"), for tests that show
// a text written for storage or for the table does not follow the user's locale.
//
//   std::ostringstream out;
//   out.imbue(scheduletest::commaDecimalLocale());

#include <locale>
#include <string>

namespace scheduletest {

// Groups thousands with "." and uses "," as the decimal point.
class CommaDecimals : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// The classic locale with CommaDecimals' punctuation.
inline std::locale commaDecimalLocale() { return std::locale(std::locale::classic(), new CommaDecimals); }

}  // namespace scheduletest
