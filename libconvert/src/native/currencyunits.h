#pragma once
// Money in files and foreign formats is a decimal number of currency units
// ("12.345"); the model counts thousandths. These two conversions are the
// only bridge between the forms, so every reader rounds the same way.
//
//   currency_t rate = currencyFromUnits(requireDouble(text));      // 12.345 -> 12 345
//   element->SetAttribute("monetaryrate", doubleText(unitsOfCurrency(rate)).c_str());

#include "currency.h"

namespace prj_convert {

// The units times 1000, rounded to the nearest whole count with halves away
// from zero (0.0005 -> 1, -0.0005 -> -1). Amounts beyond the count's range are
// held at its largest or smallest value; infinities likewise. NaN carries no
// amount and gives 0.
schedule::currency_t currencyFromUnits(double units);

// The thousandths divided by 1000 (12 500 -> 12.5).
double unitsOfCurrency(schedule::currency_t amount);

}  // namespace prj_convert
