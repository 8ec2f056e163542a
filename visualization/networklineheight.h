#pragma once
// The height of one network line, as every network pass and gesture takes it.
// The layout keeps what its file said; a height below 1 would divide by zero
// in the gutter and make infinite lines in the gestures, so it is drawn and
// handled as the default instead, with one ERROR line: once per paint for the
// drawing, which asks for every box and line, once per call elsewhere.
//
//   const double h = networkLineHeight(layout, visualizer);   // a paint's passes
//   const double h = networkLineHeight(layout);               // a gesture

#include <cstdint>

namespace schedule {
class Layout;
}

namespace visualization {

class ScheduleVisualizer;

inline constexpr std::int32_t kDefaultNetworkLineHeight = 40;

double networkLineHeight(const schedule::Layout& layout);
double networkLineHeight(const schedule::Layout& layout, ScheduleVisualizer& visualizer);

}  // namespace visualization
