#pragma once
// Scroll position and zoom of a view, as older project files stored them with
// the layout. The project view restores them when it applies a layout.

#include <cstdint>

namespace schedule {

struct ViewState {
  std::int32_t verticalScroll = 0;
  std::int32_t horizontalScroll = 0;
  double zoom = 1.0;
  double devicePerBaseUnit = 0.0;

  friend bool operator==(const ViewState&, const ViewState&) = default;
};

}  // namespace schedule
