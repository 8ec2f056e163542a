#pragma once
// Currency settings for a test in one line, where the readers' defaults are
// not what the case is about.
//
//   const mpp::MpxCurrencyData euro = currencySettings("EUR", mpp::kMpxSymbolAfter, ".", ",");

#include "mpxprojectdata.h"

inline mpp::MpxCurrencyData currencySettings(const char* symbol, int position, const char* thousands,
                                             const char* decimal, int digits = 2) {
  mpp::MpxCurrencyData c;
  c.symbol = symbol;
  c.symbolPosition = position;
  c.digits = digits;
  c.thousandsSeparator = thousands;
  c.decimalSeparator = decimal;
  return c;
}
