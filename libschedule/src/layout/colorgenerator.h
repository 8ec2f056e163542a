#pragma once
// Distinct fill and text colour pairs for things a view tells apart by colour:
// each compared storepoint, each new element of a timescaled graph. The pairs
// come from a fixed pool of 254 (the Material Design palette: 19 hues, their
// shades 50 to 900 and, for 16 of them, the accents A100 to A700), each fill
// with the text colour, black or white, that reads on it.
//
//   ColorGenerator colours;               // a window or dialog holds one
//   ColorPair first = colours.next();     // green 500 with black text
//   ColorPair second = colours.next();    // blue 500 with white text
//   ColorPair neutral = ColorGenerator::defaultColor();   // grey 500, takes nothing

#include <map>

#include "layout/colour.h"

namespace schedule {

struct ColorPair {
  rgb_t fill;  // the background or body colour
  rgb_t text;  // opaque black or opaque white, whichever reads on the fill

  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

// Colour class (hue, 0..18) to level (0..9 the shades 50, 100, 200, ..., 900;
// 10..13 the accents A100, A200, A400, A700) to pair.
using ColorLevels = std::map<int, ColorPair>;
using ColorPool = std::map<int, ColorLevels>;

// The fixed pool: classes 0 to 15 with levels 0..13, classes 16 to 18 (brown,
// grey, blue grey) with levels 0..9. Each fill component is the palette's 0-255
// value divided by 255 and rounded to three decimals (235 is 0.922); alpha is 1.
// Built once on first use (safe from any thread) and never changed.
const ColorPool& standardColorPool();

// Hands out the pairs of its own copy of a pool, each once, and never takes one
// back: an owner that wants the whole pool again makes a new generator.
// Generators are independent of one another. Failures are logged at ERROR and
// answered with the fallback pair (white fill, black text); nothing throws.
class ColorGenerator {
 public:
  // A copy of the standard pool.
  ColorGenerator();
  // A pool of the owner's own; classes it lacks are logged as missing each time
  // next passes them.
  explicit ColorGenerator(ColorPool pool);

  // The next pair not yet handed out, removed from this generator's pool. Goes
  // level by level (500, 900, 50, 800, 100, 700, 200, 600, 300, 400, A700, A100,
  // A400, A200), and within a level class by class (green, blue, deep purple,
  // red, indigo, lime, cyan, purple, teal, amber, blue grey, orange, light blue,
  // yellow, deep orange, brown, grey, light green, pink), passing over pairs the
  // pool lacks. A class absent from the pool is logged as "Color class missing".
  // Once nothing is left: "Color pool exhausted" and the fallback pair, on this
  // and every later call.
  ColorPair next();

  // Grey 500 with black text, read from the standard pool without taking it
  // from any generator. Should the pool lack it: "Color class missing" or
  // "Color level missing" and the fallback pair.
  static ColorPair defaultColor();

 private:
  ColorPool pool_;
};

}  // namespace schedule
