#include "layout/codecolors.h"

#include <array>

namespace schedule {

namespace {

constexpr rgb_t kWhite(1.0, 1.0, 1.0, 1.0);
constexpr rgb_t kBlack(0.0, 0.0, 0.0, 1.0);

constexpr CodeColorPair pair(int red, int green, int blue, const rgb_t& fontColor) {
  return {fontColor, rgb_t(red / 255.0, green / 255.0, blue / 255.0, 1.0)};
}

// Dark fills carry white text, light fills black text; consecutive entries
// differ strongly so that neighbouring code groups stand apart.
constexpr std::array<CodeColorPair, 20> kPalette{{
    pair(6, 39, 111, kWhite),    pair(255, 0, 0, kWhite),     pair(255, 169, 0, kBlack),   pair(0, 133, 0, kWhite),
    pair(192, 192, 192, kBlack), pair(17, 66, 170, kWhite),   pair(166, 0, 0, kWhite),     pair(255, 190, 64, kBlack),
    pair(69, 115, 213, kWhite),  pair(0, 204, 0, kBlack),     pair(212, 212, 212, kBlack), pair(166, 110, 0, kWhite),
    pair(175, 102, 213, kWhite), pair(57, 230, 57, kBlack),   pair(255, 64, 64, kWhite),   pair(191, 143, 48, kBlack),
    pair(255, 207, 115, kBlack), pair(108, 141, 213, kBlack), pair(103, 238, 103, kBlack), pair(225, 225, 225, kBlack),
}};

}  // namespace

std::span<const CodeColorPair> defaultCodeColors() { return kPalette; }

}  // namespace schedule
