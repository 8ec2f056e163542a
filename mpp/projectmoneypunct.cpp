/*
 * Answers the questions std::put_money and std::get_money ask a locale from a file's currency
 * settings. The overrides read the copy taken in the constructor, so settings changed in the
 * record later take effect only through a new locale.
 */
#include "projectmoneypunct.h"

namespace mpp {

project_moneypunct::project_moneypunct(const MpxCurrencyData& currency, std::size_t refs)
    : std::moneypunct<char, false>(refs), currency_(currency) {}

project_moneypunct::char_type project_moneypunct::do_decimal_point() const {
  if (currency_.decimalSeparator.empty()) return std::moneypunct<char, false>::do_decimal_point();
  return currency_.decimalSeparator.front();
}

project_moneypunct::char_type project_moneypunct::do_thousands_sep() const {
  if (currency_.thousandsSeparator.empty()) return std::moneypunct<char, false>::do_thousands_sep();
  return currency_.thousandsSeparator.front();
}

// The byte 3 holds for the groups further left too: 1234567 reads 1,234,567 with a comma.
std::string project_moneypunct::do_grouping() const { return currency_.thousandsSeparator.empty() ? "" : "\3"; }

project_moneypunct::string_type project_moneypunct::do_curr_symbol() const { return currency_.symbol; }

project_moneypunct::string_type project_moneypunct::do_positive_sign() const { return ""; }

project_moneypunct::string_type project_moneypunct::do_negative_sign() const { return "-"; }

int project_moneypunct::do_frac_digits() const { return currency_.digits; }

// The sign stands directly before the value in each layout, so with two digits and the symbol in
// front minus five reads $-5.00.
std::money_base::pattern project_moneypunct::do_pos_format() const {
  switch (currency_.symbolPosition) {
    case kMpxSymbolAfter:
      return {{sign, value, symbol, none}};
    case kMpxSymbolAfterWithSpace:
      return {{sign, value, space, symbol}};
    case kMpxSymbolBeforeWithSpace:
      return {{symbol, space, sign, value}};
    default:
      return {{symbol, sign, value, none}};
  }
}

std::money_base::pattern project_moneypunct::do_neg_format() const { return do_pos_format(); }

std::locale withProjectCurrency(const std::locale& base, const MpxCurrencyData& currency) {
  // With refs at 0 the locale and its copies own the facet, so nothing is deleted here.
  return std::locale(base, new project_moneypunct(currency));
}

}  // namespace mpp
