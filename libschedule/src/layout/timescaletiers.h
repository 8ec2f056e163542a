#pragma once
// The three tiers of the bar chart's timescale header, top (tier 1) to bottom.
//
//   TimescaleTiers tiers;                       // years, months, days; all shown
//   tiers.tiers[2].unit = BaseUnit::Weeks;

#include "layout/colour.h"
#include "layout/font.h"
#include "timebase.h"

#include <array>

namespace schedule {

struct TimescaleTierSpec {
  bool shown = true;
  BaseUnit unit = BaseUnit::Days;
  rgb_t backgroundColor{0.935, 0.935, 0.935, 1.0};
  font_t font;
  rgb_t fontColor{0.45, 0.45, 0.45, 1.0};

  friend bool operator==(const TimescaleTierSpec&, const TimescaleTierSpec&) = default;
};

struct TimescaleTiers {
  std::array<TimescaleTierSpec, 3> tiers{
      TimescaleTierSpec{true, BaseUnit::Years, {0.935, 0.935, 0.935, 1.0}, font_t{}, {0.45, 0.45, 0.45, 1.0}},
      TimescaleTierSpec{true, BaseUnit::Months, {0.935, 0.935, 0.935, 1.0}, font_t{}, {0.45, 0.45, 0.45, 1.0}},
      TimescaleTierSpec{true, BaseUnit::Days, {0.935, 0.935, 0.935, 1.0}, font_t{}, {0.45, 0.45, 0.45, 1.0}},
  };

  friend bool operator==(const TimescaleTiers&, const TimescaleTiers&) = default;
};

}  // namespace schedule
