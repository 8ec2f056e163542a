#pragma once
// How a layout shows costs. The position number is stored as given; the cost
// columns and the currency dialog interpret it.

#include <cstdint>
#include <string>

namespace schedule {

struct CurrencyOptions {
  std::string symbol = "$";
  std::int32_t position = 1;
  std::int32_t digits = 2;
  std::string thousandsSeparator = ",";
  std::string decimalSeparator = ".";

  friend bool operator==(const CurrencyOptions&, const CurrencyOptions&) = default;
};

}  // namespace schedule
