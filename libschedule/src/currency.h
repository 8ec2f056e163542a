#pragma once
// An amount of money as an exact count of thousandths of a currency unit, so
// that sums never drift. It carries no currency identity.
//
//   currency_t cost(12'345);                 // 12.345 units
//   cost + currency_t(5);                    // 12 350, exact
//   cost * percent_t(0.5);                   // 6 172: products truncate toward zero
//   std::cout << cost;                       // "12.35": the storage form, whole cents
//   formatCurrency(currency_t(-1'234'567));  // "($1,234.57)": the display form
//
// Sums and differences do not check for overflow (the count covers about
// 9.2e15 units); products and quotients go through a double, so amounts beyond
// 2^53 thousandths lose precision.

#include "percent.h"

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>

namespace schedule {

struct currency_t {
  std::int64_t thousandths = 0;

  constexpr currency_t() = default;
  // Implicit, so that a count reads naturally where an amount is expected.
  constexpr currency_t(std::int64_t amountInThousandths) : thousandths(amountInThousandths) {}
  // A double is never a count of thousandths: currency_t(1.5) would silently
  // mean one thousandth. Scale explicitly instead.
  template <std::floating_point F>
  currency_t(F) = delete;

  // The count divided by 1000, truncated toward zero: -1.5 units gives -1.
  constexpr std::int64_t wholeUnits() const { return thousandths / 1000; }
  // The remainder of the count divided by 1000, with the count's sign: -1.5 units gives -500.
  constexpr std::int64_t thousandthsPart() const { return thousandths % 1000; }
  constexpr std::int64_t rawValue() const { return thousandths; }

  // The nearest whole cent, halves away from zero: 1 005 gives 1 010, -1 005 gives -1 010.
  [[nodiscard]] currency_t roundToCents() const;

  friend constexpr currency_t operator+(currency_t a, currency_t b) { return a.thousandths + b.thousandths; }
  friend constexpr currency_t operator-(currency_t a, currency_t b) { return a.thousandths - b.thousandths; }
  constexpr currency_t& operator+=(currency_t other) {
    thousandths += other.thousandths;
    return *this;
  }
  constexpr currency_t& operator-=(currency_t other) {
    thousandths -= other.thousandths;
    return *this;
  }
  friend constexpr bool operator==(currency_t a, currency_t b) = default;
  friend constexpr std::strong_ordering operator<=>(currency_t a, currency_t b) = default;

  // Computed in double and truncated toward zero: 1 000 * 0.3337 gives 333.
  // A result that is not a number or does not fit the count (a division by
  // zero, a NaN percent) is logged as an error and gives 0.
  friend currency_t operator*(currency_t amount, percent_t percent);
  friend currency_t operator*(currency_t amount, double factor);
  friend currency_t operator/(currency_t amount, double divisor);
};

// Storage form, as the native project file keeps it: the amount rounded to
// whole cents, "-" when negative, the units, "." and two cent digits
// ("12.35", "-1.00", "0.00" for -2 thousandths: a zero never gets a minus sign).
std::ostream& operator<<(std::ostream& out, currency_t amount);

// Reads the storage form back: an optional sign, the units (may be left out:
// ".25"), and optionally "." with any number of digits; fractions finer than a
// thousandth round half away from zero ("1.2345" gives 1 235). The amount ends
// at white space or at the end of the text. Other text ("12x", "12.3x",
// "1.5e3", "-") sets the fail state; when it starts with units ("12x",
// "12.3x"), those units are still stored without a fraction, otherwise the
// target is left unchanged, as it is for an amount beyond the count's range.
// Numbers are read in this fixed form, whatever the stream's locale.
std::istream& operator>>(std::istream& in, currency_t& amount);

// Display form of the cost columns: the currency style of the "en_US.UTF-8"
// locale on the absolute amount ("$1,234.57"), wrapped in "(" and ")" when the
// amount is negative.
std::string formatCurrency(currency_t amount);

}  // namespace schedule
