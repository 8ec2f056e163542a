#pragma once
// The file's currency settings as the standard library's money punctuation,
// so amounts can be formatted and read with std::put_money / std::get_money
// in the file's own style. Both readers install it in the record's
// currencyLocale once the settings are known:
//
//   data.currencyLocale = mpp::withProjectCurrency(std::locale::classic(), data.currency);
//   std::ostringstream out;
//   out.imbue(data.currencyLocale);
//   out << std::showbase << std::put_money(123456.0L);   // "$1,234.56" with the defaults
//
// Only local (not international) symbols are answered; the facet keeps its
// own copy of the settings.

#include "mpxprojectdata.h"

#include <cstddef>
#include <locale>
#include <string>

namespace mpp {

class project_moneypunct : public std::moneypunct<char, false> {
 public:
  // The base starts from the "C" locale; refs as for any facet (0: the
  // locale that holds it deletes it).
  explicit project_moneypunct(const MpxCurrencyData& currency, std::size_t refs = 0);

  const MpxCurrencyData& currency() const { return currency_; }

 protected:
  // The first character of decimalSeparator ("C"'s when it is empty).
  char_type do_decimal_point() const override;
  // The first character of thousandsSeparator ("C"'s when it is empty).
  char_type do_thousands_sep() const override;
  // Groups of three digits, or none without a thousands separator.
  std::string do_grouping() const override;
  string_type do_curr_symbol() const override;
  string_type do_positive_sign() const override;  // empty
  string_type do_negative_sign() const override;  // "-"
  int do_frac_digits() const override;            // digits
  // By symbolPosition: 0 sign value symbol; 2 sign value space symbol;
  // 3 symbol space sign value; any other symbol sign value.
  pattern do_pos_format() const override;
  pattern do_neg_format() const override;  // the same as do_pos_format

 private:
  MpxCurrencyData currency_;
};

// A copy of base whose money punctuation for local amounts is a
// project_moneypunct of currency; every other facet is base's.
std::locale withProjectCurrency(const std::locale& base, const MpxCurrencyData& currency);

}  // namespace mpp
