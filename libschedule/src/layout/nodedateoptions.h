#pragma once
// How one date is shown beside a network node (keyed by the date's id text in
// the layout's start and finish maps).
//
//   NodeDateOptions early{true, NodeDateOptions::Right, font_t{}, rgb_t()};
//   nodeDatePositionName(early);                // "Right"

#include "layout/colour.h"
#include "layout/font.h"

#include <cstdint>
#include <string>

namespace schedule {

struct NodeDateOptions {
  enum Position : std::int32_t { Top = 0, Right = 1, Bottom = 2, Left = 3 };

  bool shown = false;
  std::int32_t position = Top;
  font_t font{"Arial", 9, font_t::Swiss, font_t::NormalWeight, font_t::NormalStyle, false};
  rgb_t foreground;

  friend bool operator==(const NodeDateOptions&, const NodeDateOptions&) = default;
};

// "Top", "Right", "Bottom", "Left"; "Top" for any other position.
std::string nodeDatePositionName(const NodeDateOptions& options);

}  // namespace schedule
