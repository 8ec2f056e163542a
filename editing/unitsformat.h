#pragma once
// The number a resource assignment's units show as: whole numbers from 1 up,
// one significant digit below 1, so that a narrow field stays readable.
//
//   formatUnits(33.33);   // "33"
//   formatUnits(0.123);   // "0.1"

#include <string>

namespace editing {

std::string formatUnits(double value);

}  // namespace editing
