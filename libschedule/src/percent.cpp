#include "percent.h"

#include "numbertext.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

namespace schedule {

std::ostream& operator<<(std::ostream& out, percent_t value) {
  // Room for the largest double in fixed notation, its sign and "%".
  char text[320];
  char* end = std::to_chars(text, std::end(text) - 1, value.fraction * 100.0, std::chars_format::fixed, 0).ptr;
  const char* begin = text;
  // A tiny negative fraction rounds to zero, and zero carries no sign.
  if (std::string_view(text, static_cast<std::size_t>(end - text)) == "-0") ++begin;
  *end++ = '%';
  return out << std::string_view(begin, static_cast<std::size_t>(end - begin));
}

std::istream& operator>>(std::istream& in, percent_t& value) {
  return detail::readNumberText(in, [&](detail::NumberTextScanner& scan) {
    double number = 0.0;
    bool accepted = scan.takeNumber(number);
    if (accepted && !scan.atEnd())
      accepted = scan.takeWord((in.flags() & std::ios_base::skipws) != 0) == "%" && scan.atEnd();
    if (accepted) value = number / 100.0;
    return accepted;
  });
}

}  // namespace schedule
