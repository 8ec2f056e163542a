/*
 * Checks the conversions between RGB and HSL colours and the lightening built on them. Components
 * are fractions, hue included: a full turn is 1, so green lies at 1/3 and blue at 2/3. Known
 * colours pin each direction and the hue helper by itself, a grid of colours then goes there and
 * back, and lightening is checked through the same conversions.
 */
#include "layout/hsl.h"

#include <gtest/gtest.h>

#include <vector>

using namespace schedule;

namespace {

// Leaves room for floating-point rounding only; the near-grey cases rely on it being far smaller
// than the differences they test.
constexpr double kTolerance = 1e-12;

// Hue is compared as a plain number, so 0 and 1 would not match although both are red. Alpha must
// be equal exactly, since a conversion only passes it along.
void expectNear(const hsl_t& actual, const hsl_t& expected) {
  EXPECT_NEAR(actual.hue, expected.hue, kTolerance);
  EXPECT_NEAR(actual.saturation, expected.saturation, kTolerance);
  EXPECT_NEAR(actual.lightness, expected.lightness, kTolerance);
  EXPECT_EQ(actual.alpha, expected.alpha);
}

void expectNear(const rgb_t& actual, const rgb_t& expected) {
  EXPECT_NEAR(actual.red, expected.red, kTolerance);
  EXPECT_NEAR(actual.green, expected.green, kTolerance);
  EXPECT_NEAR(actual.blue, expected.blue, kTolerance);
  EXPECT_EQ(actual.alpha, expected.alpha);
}

}  // namespace

TEST(Hsl, KnownColoursConvert) {
  struct Case {
    const char* name;
    rgb_t colour;
    hsl_t expected;
  };
  // Lightness is the mean of the largest and smallest component. For red 1, green 0, blue 0.5 the
  // hue is (0 - 0.5) / 6 = -1/12, which wraps to 11/12. The dark case has saturation 0.2 / 0.6,
  // and the light one 0.2 / (2 - 1.4), both 1/3. A spread of 1e-7 counts as grey, with hue and
  // saturation zero.
  const std::vector<Case> cases = {
      {"black", rgb_t(0.0, 0.0, 0.0, 1.0), hsl_t(0.0, 0.0, 0.0, 1.0)},
      {"mid grey keeps its alpha", rgb_t(0.5, 0.5, 0.5, 0.25), hsl_t(0.0, 0.0, 0.5, 0.25)},
      {"white", rgb_t(1.0, 1.0, 1.0, 1.0), hsl_t(0.0, 0.0, 1.0, 1.0)},
      {"nearly grey", rgb_t(0.3, 0.3, 0.3 + 1e-7, 1.0), hsl_t(0.0, 0.0, 0.3 + 0.5e-7, 1.0)},
      {"pure red", rgb_t(1.0, 0.0, 0.0, 1.0), hsl_t(0.0, 1.0, 0.5, 1.0)},
      {"pure green", rgb_t(0.0, 1.0, 0.0, 1.0), hsl_t(1.0 / 3.0, 1.0, 0.5, 1.0)},
      {"pure blue", rgb_t(0.0, 0.0, 1.0, 0.5), hsl_t(2.0 / 3.0, 1.0, 0.5, 0.5)},
      {"yellow", rgb_t(1.0, 1.0, 0.0, 1.0), hsl_t(1.0 / 6.0, 1.0, 0.5, 1.0)},
      {"red with more blue than green wraps below zero", rgb_t(1.0, 0.0, 0.5, 1.0), hsl_t(11.0 / 12.0, 1.0, 0.5, 1.0)},
      {"dark: saturation over the sum", rgb_t(0.4, 0.2, 0.2, 1.0), hsl_t(0.0, 1.0 / 3.0, 0.3, 1.0)},
      {"light: saturation over two less the sum", rgb_t(0.8, 0.8, 0.6, 1.0), hsl_t(1.0 / 6.0, 1.0 / 3.0, 0.7, 1.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(toHsl(c.colour), c.expected);
    expectNear(rgbToHsl(c.colour.red, c.colour.green, c.colour.blue, c.colour.alpha), c.expected);
  }
}

// On the rising sixth the result is m1 + (m2 - m1) * 6h, so 0.1 gives 0.2 + 0.6 * 0.6 = 0.56.
// Falling uses 2/3 - h instead, so 0.6 gives 0.2 + 0.6 * 0.4 = 0.44. Hues of -0.9 and 1.1 both
// turn into 0.1 first.
TEST(Hsl, HueToRgbStepsThroughTheColourCircle) {
  struct Case {
    const char* name;
    double h;
    double expected;
  };
  // m1 0.2, m2 0.8
  const std::vector<Case> cases = {
      {"rising sixth", 0.1, 0.56},
      {"plateau", 0.3, 0.8},
      {"falling from the plateau", 0.5, 0.8},
      {"falling", 0.6, 0.44},
      {"floor", 0.8, 0.2},
      {"below zero turns once", -0.9, 0.56},
      {"above one turns once", 1.1, 0.56},
      {"exactly one", 1.0, 0.2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(hueToRgb(0.2, 0.8, c.h), c.expected, kTolerance);
  }
}

TEST(Hsl, UnsaturatedGivesTheGreyOfTheLightness) {
  expectNear(hslToRgb(0.4, 0.0, 0.3, 0.5), rgb_t(0.3, 0.3, 0.3, 0.5));
  // A saturation of 5e-7 is treated as none: all three components must equal the lightness within
  // 1e-12, closer than the full formula would bring them.
  expectNear(toRgb(hsl_t(0.9, 5e-7, 0.6, 1.0)), rgb_t(0.6, 0.6, 0.6, 1.0));
}

TEST(Hsl, PrimaryHuesGiveBackPrimaries) {
  expectNear(hslToRgb(0.0, 1.0, 0.5, 1.0), rgb_t(1.0, 0.0, 0.0, 1.0));
  expectNear(hslToRgb(1.0, 1.0, 0.5, 1.0), rgb_t(1.0, 0.0, 0.0, 1.0));
  expectNear(hslToRgb(1.0 / 3.0, 1.0, 0.5, 1.0), rgb_t(0.0, 1.0, 0.0, 1.0));
  expectNear(toRgb(hsl_t(2.0 / 3.0, 1.0, 0.5, 0.75)), rgb_t(0.0, 0.0, 1.0, 0.75));
}

TEST(Hsl, RoundTripGivesTheColourBack) {
  constexpr int kSteps = 8;
  for (int r = 0; r <= kSteps; ++r) {
    for (int g = 0; g <= kSteps; ++g) {
      for (int b = 0; b <= kSteps; ++b) {
        // Eighths from 0 to 1 give 729 colours, greys and primaries among them. The steps add up
        // to at most 24, so alpha also runs from 0 to 1.
        const rgb_t colour(r / double(kSteps), g / double(kSteps), b / double(kSteps), (r + g + b) / 24.0);
        SCOPED_TRACE(testing::Message() << r << " " << g << " " << b);
        expectNear(toRgb(toHsl(colour)), colour);
      }
    }
  }
}

TEST(Hsl, LighteningClampsAtWhiteButNotBelowBlack) {
  const rgb_t pale = toRgb(hsl_t(0.55, 0.6, 0.9, 0.4));

  expectNear(lightenColour(pale, 0.2), rgb_t(1.0, 1.0, 1.0, 0.4));
  expectNear(toHsl(lightenColour(pale, -0.2)), hsl_t(0.55, 0.6, 0.7, 0.4));
  expectNear(toHsl(lightenColour(pale, 0.0)), hsl_t(0.55, 0.6, 0.9, 0.4));

  // Darkening past black leaves the grey below zero rather than at black.
  expectNear(lightenColour(rgb_t(0.1, 0.1, 0.1, 1.0), -0.3), rgb_t(-0.2, -0.2, -0.2, 1.0));
}
