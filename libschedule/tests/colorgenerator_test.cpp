/*
 * Tests a generator that hands out fill and text colour pairs from a pool keyed by colour class
 * and then by level. Each generator keeps its own place in the hand-out order, gives each pair of
 * its pool once, and afterwards answers with a fixed fallback and logs an error. The tests pin the
 * palette, the order and the log messages. LogCapture objects are created before the calls they
 * watch, since the counts cover what is logged from then on.
 */
#include "layout/colorgenerator.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

using namespace schedule;

namespace schedule {

// Failure messages show the pair in the stored text form.
void PrintTo(const ColorPair& pair, std::ostream* out) {
  *out << "{fill " << pair.fill << ", text " << pair.text << "}";
}

}  // namespace schedule

namespace {

const rgb_t kWhite(1.0, 1.0, 1.0, 1.0);
const rgb_t kBlack(0.0, 0.0, 0.0, 1.0);
const ColorPair kFallback{kWhite, kBlack};

// Sixteen classes of 14 levels and three of 10: 224 + 30 = 254.
constexpr int kPoolSize = 254;

// Drawing uses pairs up, so a second call on the same generator continues where this one stopped.
std::vector<ColorPair> take(ColorGenerator& generator, int count) {
  std::vector<ColorPair> pairs;
  for (int i = 0; i < count; ++i) pairs.push_back(generator.next());
  return pairs;
}

// A decimal such as 0.298 has no exact binary form, so the product is compared with a tolerance.
// 0.298 passes as 298, while 0.2984 leaves 0.4 over and fails.
bool isWholeThousandths(double component) {
  return std::abs(component * 1000.0 - std::round(component * 1000.0)) < 1e-9;
}

}  // namespace

TEST(ColorGenerator, PoolHoldsTheWholePaletteOnceInThreeDecimals) {
  const ColorPool& pool = standardColorPool();
  ASSERT_EQ(pool.size(), 19u);
  // Duplicate fills collapse in the set, so its final size proves that all 254 are distinct.
  std::set<std::tuple<double, double, double>> fills;
  for (const auto& [colourClass, levels] : pool) {
    SCOPED_TRACE(colourClass);
    EXPECT_EQ(levels.size(), colourClass < 16 ? 14u : 10u);
    for (const auto& [level, pair] : levels) {
      SCOPED_TRACE(level);
      EXPECT_TRUE(isWholeThousandths(pair.fill.red) && isWholeThousandths(pair.fill.green) &&
                  isWholeThousandths(pair.fill.blue));
      EXPECT_EQ(pair.fill.alpha, 1.0);
      EXPECT_TRUE(pair.text == kWhite || pair.text == kBlack);
      fills.emplace(pair.fill.red, pair.fill.green, pair.fill.blue);
    }
  }
  EXPECT_EQ(fills.size(), static_cast<std::size_t>(kPoolSize));
}

TEST(ColorGenerator, TextIsWhiteExactlyOnTheDarkLevels) {
  struct Case {
    const char* hue;
    int colourClass;
    // Levels outside the runs must have black text. For red, levels 4 to 9 and 11 to 13 are white,
    // leaving 0 to 3 and 10 black; an empty list means black throughout.
    std::vector<std::pair<int, int>> whiteRuns;  // first and last level of each run
  };
  const std::vector<Case> cases = {
      {"red", 0, {{4, 9}, {11, 13}}},
      {"pink", 1, {{3, 9}, {11, 13}}},
      {"purple", 2, {{3, 9}, {11, 13}}},
      {"deep purple", 3, {{3, 9}, {11, 13}}},
      {"indigo", 4, {{3, 9}, {11, 13}}},
      {"blue", 5, {{5, 9}, {11, 13}}},
      {"light blue", 6, {{6, 9}, {13, 13}}},
      {"cyan", 7, {{7, 9}}},
      {"teal", 8, {{5, 9}}},
      {"green", 9, {{6, 9}}},
      {"light green", 10, {{7, 9}}},
      {"lime", 11, {{9, 9}}},
      {"yellow", 12, {}},
      {"amber", 13, {}},
      {"orange", 14, {{8, 9}}},
      {"deep orange", 15, {{5, 9}, {12, 13}}},
      {"brown", 16, {{3, 9}}},
      {"grey", 17, {{6, 9}}},
      {"blue grey", 18, {{4, 9}}},
  };
  // Keeps the table complete: a class added to the pool without a row here fails at once.
  ASSERT_EQ(cases.size(), standardColorPool().size());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hue);
    std::set<int> white;
    for (const auto& [first, last] : c.whiteRuns) {
      for (int level = first; level <= last; ++level) white.insert(level);
    }
    for (const auto& [level, pair] : standardColorPool().at(c.colourClass)) {
      SCOPED_TRACE(level);
      EXPECT_EQ(pair.text, white.count(level) ? kWhite : kBlack);
    }
  }
}

TEST(ColorGenerator, HandsOutEveryHueBeforeTheNextShade) {
  ColorGenerator generator;
  // Ten shades of 19 hues fill indices 0 to 189. The 16 hues with accents add four each, 190 + 64
  // = 254, so index 253 is the last pair.
  const std::vector<ColorPair> pairs = take(generator, kPoolSize);

  // The 500 shades: green, blue, deep purple, red.
  EXPECT_EQ(pairs[0], (ColorPair{rgb_t(0.298, 0.686, 0.314, 1.0), kBlack}));
  EXPECT_EQ(pairs[1], (ColorPair{rgb_t(0.129, 0.588, 0.953, 1.0), kWhite}));
  EXPECT_EQ(pairs[2], (ColorPair{rgb_t(0.404, 0.227, 0.718, 1.0), kWhite}));
  EXPECT_EQ(pairs[3], (ColorPair{rgb_t(0.957, 0.263, 0.212, 1.0), kWhite}));
  // After the 19 hues, green 900.
  EXPECT_EQ(pairs[19], (ColorPair{rgb_t(0.106, 0.369, 0.125, 1.0), kWhite}));
  // The accents begin after ten shades of all 19 hues (green A700); blue grey has
  // none, so orange A700 follows amber A700.
  EXPECT_EQ(pairs[190], (ColorPair{rgb_t(0.0, 0.784, 0.325, 1.0), kBlack}));
  EXPECT_EQ(pairs[200], (ColorPair{rgb_t(1.0, 0.427, 0.0, 1.0), kBlack}));
  // Last: pink A200.
  EXPECT_EQ(pairs[253], (ColorPair{rgb_t(1.0, 0.251, 0.506, 1.0), kWhite}));

  std::set<std::tuple<double, double, double>> fills;
  for (const ColorPair& pair : pairs) fills.emplace(pair.fill.red, pair.fill.green, pair.fill.blue);
  EXPECT_EQ(fills.size(), static_cast<std::size_t>(kPoolSize));
}

TEST(ColorGenerator, ExhaustedPoolGivesTheFallbackEveryTime) {
  ColorGenerator generator;
  LogCapture log;
  take(generator, kPoolSize);
  EXPECT_TRUE(log.lines().empty());

  EXPECT_EQ(generator.next(), kFallback);
  // The error is logged on every draw past the end, not just the first, so the count rises with
  // each call.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color pool exhausted"), 1);
  EXPECT_EQ(generator.next(), kFallback);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color pool exhausted"), 2);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color class missing"), 0);
}

// Drawing 30 pairs from one generator must not move another. Afterwards both stand at the same
// place, so their 31st pairs agree as well.
TEST(ColorGenerator, GeneratorsAreIndependent) {
  ColorGenerator first;
  const std::vector<ColorPair> early = take(first, 30);
  ColorGenerator second;
  EXPECT_EQ(take(second, 30), early);
  EXPECT_EQ(first.next(), second.next());
  EXPECT_EQ(ColorGenerator().next(), early.front());
}

TEST(ColorGenerator, DefaultColourIsGreyFiveHundredAndTakesNothing) {
  const ColorPair grey{rgb_t(0.62, 0.62, 0.62, 1.0), kBlack};
  LogCapture log;
  EXPECT_EQ(ColorGenerator::defaultColor(), grey);
  EXPECT_EQ(ColorGenerator::defaultColor(), grey);
  EXPECT_TRUE(log.lines().empty());

  // Grey is the 17th hue in the hand-out order.
  ColorGenerator generator;
  // Seventeen draws make grey the last one taken, at index 16. It is still handed out although
  // defaultColor() returned it twice before.
  EXPECT_EQ(take(generator, 17).back(), grey);
  EXPECT_EQ(standardColorPool().at(17).at(5), grey);
}

TEST(ColorGenerator, OwnPoolPassesOverMissingClassesAndLevels) {
  const ColorPair teal{rgb_t(0.0, 0.5, 0.5, 1.0), kWhite};
  const ColorPair tealLight{rgb_t(0.5, 1.0, 1.0, 1.0), kBlack};
  const ColorPair pink{rgb_t(1.0, 0.5, 0.5, 1.0), kBlack};
  // The pool may have gaps at both depths. Level 5 is offered first, so teal precedes tealLight at
  // level 0, and pink at level 12 comes last.
  ColorGenerator generator(ColorPool{{8, {{0, tealLight}, {5, teal}}}, {1, {{12, pink}}}});
  LogCapture log;

  EXPECT_EQ(generator.next(), teal);
  // Read right after the first draw, so the count covers only the classes passed over on the way
  // to teal.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color class missing"), 8);  // the classes before teal
  EXPECT_EQ(generator.next(), tealLight);
  EXPECT_EQ(generator.next(), pink);
  EXPECT_EQ(generator.next(), kFallback);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Color pool exhausted"));
}

TEST(ColorGenerator, EmptyPoolIsExhaustedAtOnce) {
  ColorGenerator generator{ColorPool{}};
  LogCapture log;
  EXPECT_EQ(generator.next(), kFallback);
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color pool exhausted"), 1);
  // An empty pool is recognised as exhausted before any class is looked up, so it does not report
  // each class as missing.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Color class missing"), 0);
}
