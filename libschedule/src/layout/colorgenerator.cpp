/*
 * Hands out colour pairs from a palette compiled into a table. The table is expanded once into a
 * shared map of classes to levels, and each default generator copies that map and erases pairs
 * from its copy as it gives them out. What remains in the copy is the generator's whole state:
 * there is no cursor, and each request searches again in a fixed order. The neutral default colour
 * is read from the shared map, so asking for it uses nothing up.
 */
#include "layout/colorgenerator.h"

#include <glog/logging.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace schedule {

namespace {

constexpr rgb_t kWhite(1.0, 1.0, 1.0, 1.0);
constexpr rgb_t kBlack(0.0, 0.0, 0.0, 1.0);
// Fill first, then text: black on white.
constexpr ColorPair kFallback{kWhite, kBlack};

// Every class at one level before the next level, so that the first pairs
// differ in hue rather than in shade.
constexpr std::array<int, 14> kLevelOrder = {5, 9, 0, 8, 1, 7, 2, 6, 3, 4, 13, 10, 12, 11};
// Lists each class 0 to 18 once; a class left out here would never be handed out. With the
// standard pool the first 19 calls use up level 5, one per class, and the twentieth returns class
// 9 at level 9.
constexpr std::array<int, 19> kClassOrder = {9, 5, 3, 0, 4, 11, 7, 2, 8, 13, 18, 14, 6, 12, 15, 16, 17, 10, 1};

// These two are keys into the standard pool, so they must keep matching the palette's row and
// column order.
constexpr int kDefaultClass = 17;  // grey
constexpr int kDefaultLevel = 5;   // 500

// A set of levels as bits, level n at bit n.
constexpr std::uint16_t levelRange(int first, int last) {
  // For example, levelRange(4, 9) sets bits 4 to 9, 0x3F0, and joined with levelRange(11, 13),
  // 0x3800, it gives 0x3BF0. Sixteen bits cover the 14 levels, and a first above last gives an
  // empty set.
  std::uint16_t bits = 0;
  for (int level = first; level <= last; ++level) bits |= static_cast<std::uint16_t>(1u << level);
  return bits;
}

// A row with ten colours leaves its last four fills zero, so levelCount must be 10 there; with 14
// the pool would gain four black pairs.
struct PaletteHue {
  std::array<std::uint32_t, 14> fills;  // 0xRRGGBB by level
  int levelCount;                       // 14, or 10 for a hue without accents
  std::uint16_t whiteText;              // the levels whose text is white
};

// Class n is row n: shades 50, 100, 200, ..., 900, then accents A100, A200, A400, A700.
constexpr std::array<PaletteHue, 19> kPalette = {{
    // red
    {{0xFFEBEE, 0xFFCDD2, 0xEF9A9A, 0xE57373, 0xEF5350, 0xF44336, 0xE53935, 0xD32F2F, 0xC62828, 0xB71C1C, 0xFF8A80,
      0xFF5252, 0xFF1744, 0xD50000},
     14,
     levelRange(4, 9) | levelRange(11, 13)},
    // pink
    {{0xFCE4EC, 0xF8BBD0, 0xF48FB1, 0xF06292, 0xEC407A, 0xE91E63, 0xD81B60, 0xC2185B, 0xAD1457, 0x880E4F, 0xFF80AB,
      0xFF4081, 0xF50057, 0xC51162},
     14,
     levelRange(3, 9) | levelRange(11, 13)},
    // purple
    {{0xF3E5F5, 0xE1BEE7, 0xCE93D8, 0xBA68C8, 0xAB47BC, 0x9C27B0, 0x8E24AA, 0x7B1FA2, 0x6A1B9A, 0x4A148C, 0xEA80FC,
      0xE040FB, 0xD500F9, 0xAA00FF},
     14,
     levelRange(3, 9) | levelRange(11, 13)},
    // deep purple
    {{0xEDE7F6, 0xD1C4E9, 0xB39DDB, 0x9575CD, 0x7E57C2, 0x673AB7, 0x5E35B1, 0x512DA8, 0x4527A0, 0x311B92, 0xB388FF,
      0x7C4DFF, 0x651FFF, 0x6200EA},
     14,
     levelRange(3, 9) | levelRange(11, 13)},
    // indigo
    {{0xE8EAF6, 0xC5CAE9, 0x9FA8DA, 0x7986CB, 0x5C6BC0, 0x3F51B5, 0x3949AB, 0x303F9F, 0x283593, 0x1A237E, 0x8C9EFF,
      0x536DFE, 0x3D5AFE, 0x304FFE},
     14,
     levelRange(3, 9) | levelRange(11, 13)},
    // blue
    {{0xE3F2FD, 0xBBDEFB, 0x90CAF9, 0x64B5F6, 0x42A5F5, 0x2196F3, 0x1E88E5, 0x1976D2, 0x1565C0, 0x0D47A1, 0x82B1FF,
      0x448AFF, 0x2979FF, 0x2962FF},
     14,
     levelRange(5, 9) | levelRange(11, 13)},
    // light blue
    {{0xE1F5FE, 0xB3E5FC, 0x81D4FA, 0x4FC3F7, 0x29B6F6, 0x03A9F4, 0x039BE5, 0x0288D1, 0x0277BD, 0x01579B, 0x80D8FF,
      0x40C4FF, 0x00B0FF, 0x0091EA},
     14,
     levelRange(6, 9) | levelRange(13, 13)},
    // cyan
    {{0xE0F7FA, 0xB2EBF2, 0x80DEEA, 0x4DD0E1, 0x26C6DA, 0x00BCD4, 0x00ACC1, 0x0097A7, 0x00838F, 0x006064, 0x84FFFF,
      0x18FFFF, 0x00E5FF, 0x00B8D4},
     14,
     levelRange(7, 9)},
    // teal
    {{0xE0F2F1, 0xB2DFDB, 0x80CBC4, 0x4DB6AC, 0x26A69A, 0x009688, 0x00897B, 0x00796B, 0x00695C, 0x004D40, 0xA7FFEB,
      0x64FFDA, 0x1DE9B6, 0x00BFA5},
     14,
     levelRange(5, 9)},
    // green
    {{0xE8F5E9, 0xC8E6C9, 0xA5D6A7, 0x81C784, 0x66BB6A, 0x4CAF50, 0x43A047, 0x388E3C, 0x2E7D32, 0x1B5E20, 0xB9F6CA,
      0x69F0AE, 0x00E676, 0x00C853},
     14,
     levelRange(6, 9)},
    // light green
    {{0xF1F8E9, 0xDCEDC8, 0xC5E1A5, 0xAED581, 0x9CCC65, 0x8BC34A, 0x7CB342, 0x689F38, 0x558B2F, 0x33691E, 0xCCFF90,
      0xB2FF59, 0x76FF03, 0x64DD17},
     14,
     levelRange(7, 9)},
    // lime
    {{0xF9FBE7, 0xF0F4C3, 0xE6EE9C, 0xDCE775, 0xD4E157, 0xCDDC39, 0xC0CA33, 0xAFB42B, 0x9E9D24, 0x827717, 0xF4FF81,
      0xEEFF41, 0xC6FF00, 0xAEEA00},
     14,
     levelRange(9, 9)},
    // yellow
    {{0xFFFDE7, 0xFFF9C4, 0xFFF59D, 0xFFF176, 0xFFEE58, 0xFFEB3B, 0xFDD835, 0xFBC02D, 0xF9A825, 0xF57F17, 0xFFFF8D,
      0xFFFF00, 0xFFEA00, 0xFFD600},
     14,
     0},
    // amber
    {{0xFFF8E1, 0xFFECB3, 0xFFE082, 0xFFD54F, 0xFFCA28, 0xFFC107, 0xFFB300, 0xFFA000, 0xFF8F00, 0xFF6F00, 0xFFE57F,
      0xFFD740, 0xFFC400, 0xFFAB00},
     14,
     0},
    // orange
    {{0xFFF3E0, 0xFFE0B2, 0xFFCC80, 0xFFB74D, 0xFFA726, 0xFF9800, 0xFB8C00, 0xF57C00, 0xEF6C00, 0xE65100, 0xFFD180,
      0xFFAB40, 0xFF9100, 0xFF6D00},
     14,
     levelRange(8, 9)},
    // deep orange
    {{0xFBE9E7, 0xFFCCBC, 0xFFAB91, 0xFF8A65, 0xFF7043, 0xFF5722, 0xF4511E, 0xE64A19, 0xD84315, 0xBF360C, 0xFF9E80,
      0xFF6E40, 0xFF3D00, 0xDD2C00},
     14,
     levelRange(5, 9) | levelRange(12, 13)},
    // brown
    {{0xEFEBE9, 0xD7CCC8, 0xBCAAA4, 0xA1887F, 0x8D6E63, 0x795548, 0x6D4C41, 0x5D4037, 0x4E342E, 0x3E2723},
     10,
     levelRange(3, 9)},
    // grey
    {{0xFAFAFA, 0xF5F5F5, 0xEEEEEE, 0xE0E0E0, 0xBDBDBD, 0x9E9E9E, 0x757575, 0x616161, 0x424242, 0x212121},
     10,
     levelRange(6, 9)},
    // blue grey
    {{0xECEFF1, 0xCFD8DC, 0xB0BEC5, 0x90A4AE, 0x78909C, 0x607D8B, 0x546E7A, 0x455A64, 0x37474F, 0x263238},
     10,
     levelRange(4, 9)},
}};

// The pool keeps three decimals of each channel, the form in which these
// colours have always been handed out, rather than the exact n/255.
double channel(std::uint32_t fill, int shift) {
  // Shift 16 picks red, 8 green and 0 blue. The fill 0x4CAF50 has the bytes 76, 175 and 80, which
  // become 0.298, 0.686 and 0.314.
  const double value = (fill >> shift) & 0xFFu;
  return std::round(value / 255.0 * 1000.0) / 1000.0;
}

// The row index becomes the class key and the column index the level key, so reordering the table
// changes which colour every key means.
ColorPool buildPool() {
  ColorPool pool;
  for (int colourClass = 0; colourClass < static_cast<int>(kPalette.size()); ++colourClass) {
    const PaletteHue& hue = kPalette[colourClass];
    ColorLevels& levels = pool[colourClass];
    for (int level = 0; level < hue.levelCount; ++level) {
      const std::uint32_t fill = hue.fills[level];
      // For the green row, levelRange(6, 9) leaves bit 5 clear, so level 5 gets black text and
      // level 6 white.
      const bool whiteText = (hue.whiteText >> level) & 1u;
      levels.emplace(level, ColorPair{rgb_t(channel(fill, 16), channel(fill, 8), channel(fill, 0), 1.0),
                                      whiteText ? kWhite : kBlack});
    }
  }
  return pool;
}

// The class's levels, or null after logging that the class is missing.
template <class Pool>
auto findClass(Pool& pool, int colourClass) -> decltype(&pool.begin()->second) {
  // The return type follows the pool's constness: next gets levels it may erase from, defaultColor
  // gets read-only ones. The decltype expression is not evaluated, so an empty pool does no harm.
  const auto found = pool.find(colourClass);
  if (found == pool.end()) {
    LOG(ERROR) << "Color class missing";
    return nullptr;
  }
  return &found->second;
}

}  // namespace

const ColorPool& standardColorPool() {
  // Initialised on first use under the language's thread-safe rule for local statics. It is const
  // because all default generators copy from it and defaultColor reads it directly.
  static const ColorPool pool = buildPool();
  return pool;
}

// The maps are copied in full, so erasing from pool_ leaves the standard pool and other generators
// untouched.
ColorGenerator::ColorGenerator() : pool_(standardColorPool()) {}

ColorGenerator::ColorGenerator(ColorPool pool) : pool_(std::move(pool)) {}

// Classes or levels outside the two order tables are never reached, so a custom pool can still
// hold such pairs when exhaustion is reported.
ColorPair ColorGenerator::next() {
  for (const int level : kLevelOrder) {
    // Concerns a pool with no classes at all; without this exit, each call would log every class
    // as missing at every level, 266 messages. A pool whose classes have merely run out of levels
    // is not empty and is searched to the end.
    if (pool_.empty()) break;
    for (const int colourClass : kClassOrder) {
      ColorLevels* const levels = findClass(pool_, colourClass);
      if (levels == nullptr) continue;
      const auto found = levels->find(level);
      // Normal rather than an error: the pair was handed out earlier, or the class has no such
      // level, as with levels 10 to 13 of classes 16 to 18.
      if (found == levels->end()) continue;
      // Copied before the erase, which destroys the map node that found points to. The class
      // itself stays in the pool even when its last level goes, so it is not later logged as
      // missing.
      const ColorPair pair = found->second;
      levels->erase(found);
      return pair;
    }
  }
  LOG(ERROR) << "Color pool exhausted";
  return kFallback;
}

ColorPair ColorGenerator::defaultColor() {
  // With the standard pool this yields the fill 0x9E9E9E, each channel 0.62, with black text.
  const ColorLevels* const levels = findClass(standardColorPool(), kDefaultClass);
  if (levels == nullptr) return kFallback;
  const auto found = levels->find(kDefaultLevel);
  if (found == levels->end()) {
    LOG(ERROR) << "Color level missing";
    return kFallback;
  }
  return found->second;
}

}  // namespace schedule
