#pragma once
// The height of one network line, as every network pass and gesture takes it.
// The layout keeps what its file said; a height below 1 would divide by zero
// in the gutter and make infinite lines in the gestures, so it is drawn and
// handled as the default instead, with one ERROR line for each call (each
// paint pass or gesture asks once).
//
//   const double h = networkLineHeight(layout);

#include <cstdint>

namespace schedule {
class Layout;
}

namespace visualization {

inline constexpr std::int32_t kDefaultNetworkLineHeight = 40;

double networkLineHeight(const schedule::Layout& layout);

}  // namespace visualization
