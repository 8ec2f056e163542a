#pragma once
// A font description of a layout: table rows, timescale tiers, network texts,
// code groups. Only the description is kept here; the views turn it into a
// toolkit font.
//
//   schedule::font_t rows;                                                    // Arial, 8 points, swiss
//   schedule::font_t heading{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false};
//   rows == heading;                                                          // false
//
// The numbers of family, weight and style are the ones the layout files store,
// so the fields are plain ints: a value outside the enumerations is kept as read.

#include <cstdint>
#include <string>

namespace schedule {

struct font_t {
  enum Family : std::int32_t { Roman = 0, Swiss = 1, Modern = 2, Script = 3, Decorative = 4 };
  // 2 has no name of its own.
  enum Weight : std::int32_t { NormalWeight = 0, Bold = 1, Light = 3 };
  enum Style : std::int32_t { NormalStyle = 0, Italic = 1, Slant = 2 };

  std::string face = "Arial";
  int points = 8;
  int family = Swiss;
  int weight = NormalWeight;
  int style = NormalStyle;
  bool underline = false;

  // All six fields; the face compares case-sensitively.
  friend bool operator==(const font_t&, const font_t&) = default;
};

}  // namespace schedule
