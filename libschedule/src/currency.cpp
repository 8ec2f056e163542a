#include "currency.h"

#include "decimaltext.h"
#include "numbertext.h"

#include <glog/logging.h>
#include <boost/locale/formatting.hpp>
#include <boost/locale/generator.hpp>

#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <sstream>
#include <string_view>

namespace schedule {

namespace {

// A double converts to the count only when its truncation lies in [-2^63, 2^63);
// anything else (NaN, infinities, huge values) has no defined conversion.
currency_t truncatedToCount(double thousandths, const char* operation) {
  if (!(thousandths >= -0x1p63 && thousandths < 0x1p63)) {
    LOG(ERROR) << "Currency " << operation << " gives no representable amount (" << thousandths << "); using 0";
    return 0;
  }
  return static_cast<std::int64_t>(thousandths);
}

// Whole cents, halves away from zero, in integers so that no amount loses precision.
std::int64_t roundedCents(std::int64_t thousandths) {
  const std::int64_t cents = thousandths / 10;
  const std::int64_t rest = thousandths % 10;
  if (rest >= 5) return cents + 1;
  if (rest <= -5) return cents - 1;
  return cents;
}

// "0." followed by the digits after the decimal point, as thousandths rounded
// half away from zero.
std::int64_t fractionThousandths(const std::string& text) {
  return static_cast<std::int64_t>(std::round(base::readReal(text).value_or(0.0) * 1000.0));
}

const std::locale& currencyDisplayLocale() {
  // Generating a locale costs milliseconds; the cost columns format every row.
  static const std::locale locale = boost::locale::generator{}("en_US.UTF-8");
  return locale;
}

}  // namespace

currency_t currency_t::roundToCents() const {
  // Near the ends of the count the rounded cents no longer fit ten times over.
  constexpr std::int64_t kMostCents = std::numeric_limits<std::int64_t>::max() / 10;
  const double cents = std::round(static_cast<double>(thousandths) / 10.0);
  if (cents >= static_cast<double>(kMostCents)) return kMostCents * 10;
  if (cents <= -static_cast<double>(kMostCents)) return -kMostCents * 10;
  return static_cast<std::int64_t>(cents) * 10;
}

currency_t operator*(currency_t amount, percent_t percent) {
  return truncatedToCount(static_cast<double>(amount.thousandths) * percent.fraction, "times percent");
}

currency_t operator*(currency_t amount, double factor) {
  return truncatedToCount(static_cast<double>(amount.thousandths) * factor, "times factor");
}

currency_t operator/(currency_t amount, double divisor) {
  return truncatedToCount(static_cast<double>(amount.thousandths) / divisor, "divided by factor");
}

std::ostream& operator<<(std::ostream& out, currency_t amount) {
  const std::int64_t cents = roundedCents(amount.thousandths);
  // Unsigned, so that the most negative count has an absolute value too.
  const std::uint64_t absolute = cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  char text[32];
  char* end = text;
  if (cents < 0) *end++ = '-';
  end = std::to_chars(end, std::end(text), absolute / 100).ptr;
  const auto centDigits = static_cast<char>(absolute % 100);
  *end++ = '.';
  *end++ = static_cast<char>('0' + centDigits / 10);
  *end++ = static_cast<char>('0' + centDigits % 10);
  return out << std::string_view(text, static_cast<std::size_t>(end - text));
}

std::istream& operator>>(std::istream& in, currency_t& amount) {
  return detail::readNumberText(in, [&](detail::NumberTextScanner& scan) {
    bool negative = false;
    if (scan.peek() == '-' || scan.peek() == '+') negative = scan.take() == '-';

    std::string wholeDigits;
    bool anyDigit = scan.takeDigits(wholeDigits) > 0;
    // No digits before the point (".5") are a whole of 0.
    const std::optional<std::int64_t> wholeRead =
        wholeDigits.empty() ? std::optional<std::int64_t>(0) : base::readInteger<std::int64_t>(wholeDigits);
    bool fits = wholeRead.has_value();
    std::int64_t whole = wholeRead.value_or(0);
    if (negative) whole = -whole;

    std::int64_t fraction = 0;
    bool wellFormed = true;
    if (scan.peek() == '.') {
      scan.take();
      std::string fractionText = "0.";
      anyDigit = scan.takeDigits(fractionText) > 0 || anyDigit;
      wellFormed = scan.atWordEnd();
      if (wellFormed) fraction = fractionThousandths(fractionText);
    } else {
      wellFormed = scan.atWordEnd();
    }
    if (whole < 0 || (whole == 0 && negative)) fraction = -fraction;

    // A count that does not fit would wrap into some other amount.
    std::int64_t count = 0;
    fits = fits && !__builtin_mul_overflow(whole, 1000, &count) && !__builtin_add_overflow(count, fraction, &count);
    if (anyDigit && fits) amount = count;

    return anyDigit && fits && wellFormed;
  });
}

std::string formatCurrency(currency_t amount) {
  std::ostringstream out;
  out.imbue(currencyDisplayLocale());
  const bool negative = amount.thousandths < 0;
  if (negative) out << '(';
  out << boost::locale::as::currency << std::fabs(static_cast<double>(amount.thousandths) / 1000.0);
  if (negative) out << ')';
  return out.str();
}

}  // namespace schedule
