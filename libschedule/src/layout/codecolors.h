#pragma once
// The colours a code option starts with: a fixed, ordered list of pairs, a
// group text colour over its fill, taken by a code's position modulo the
// list's length.
//
//   const CodeColorPair& pair = defaultCodeColors()[k % defaultCodeColors().size()];
//   CodeOption option{code.getUuid(), font, pair.fontColor, pair.color, true};

#include "layout/colour.h"

#include <span>

namespace schedule {

struct CodeColorPair {
  rgb_t fontColor;
  rgb_t color;
};

// Never empty.
std::span<const CodeColorPair> defaultCodeColors();

}  // namespace schedule
