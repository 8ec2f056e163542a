/*
 * Checks how a layout keeps its code options in step with a list of activity codes. The tests feed
 * codes through syncCodeOptions or options through setCodeOptions, then read the list back and
 * compare order, colours and the modified flag. New options take their colour pair by their index
 * in the list, so the order of the options decides which colours are expected.
 */
#include "layout/layout.h"

#include "activitycode.h"
#include "layout/codecolors.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

using namespace schedule;

namespace {

const rgb_t kWhite(1.0, 1.0, 1.0, 1.0);
const rgb_t kBlack(0.0, 0.0, 0.0, 1.0);

// Sets the uuid alone; the last test relies on such an option counting as not shown.
CodeOption hiddenOption(const Uuid& code) {
  CodeOption option;
  option.codeUuid = code;
  return option;
}

std::vector<Uuid> codesOf(const std::vector<CodeOption>& options) {
  std::vector<Uuid> uuids;
  for (const CodeOption& option : options) uuids.push_back(option.codeUuid);
  return uuids;
}

TEST(LayoutCodeOptions, SyncDropsStaleOptionsAndAppendsNewOnesFromThePalette) {
  Layout layout("Default Layout", newUuid());
  const ActivityCode a("A", newUuid()), b("B", newUuid()), c("C", newUuid());
  const Uuid stale = newUuid();
  CodeOption kept = hiddenOption(b.getUuid());
  kept.font.face = "Courier";
  kept.fontColor = kBlack;
  kept.color = kWhite;
  kept.shown = true;
  // The stale option stands first, so dropping it moves B to index 0 and the first option appended
  // lands on index 1.
  layout.setCodeOptions({hiddenOption(stale), kept});
  // setCodeOptions sets the flag, so it is cleared here to show that the sync leaves it alone.
  layout.setModified(false);

  layout.syncCodeOptions({a, b, c});

  const std::vector<CodeOption> options = layout.getCodeOptions();
  // Options that survive stay ahead of new ones, hence B, A, C although the codes were given as A,
  // B, C.
  ASSERT_EQ(codesOf(options), (std::vector<Uuid>{b.getUuid(), a.getUuid(), c.getUuid()}));
  EXPECT_EQ(options[0], kept);
  // A is appended when B is the only option: palette entry 1, red with white text.
  EXPECT_EQ(options[1].color, rgb_t(1.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(options[1].fontColor, kWhite);
  // C: entry 2, orange (255, 169, 0) with black text.
  EXPECT_EQ(options[2].color, rgb_t(1.0, 169 / 255.0, 0.0, 1.0));
  EXPECT_EQ(options[2].fontColor, kBlack);
  const font_t bold10{"Arial", 10, font_t::Swiss, font_t::Bold, font_t::NormalStyle, false};
  EXPECT_EQ(options[1].font, bold10);
  EXPECT_FALSE(options[1].shown);
  EXPECT_FALSE(layout.isModified());
  EXPECT_EQ(codesOf(layout.getShownCodeOptions()), std::vector<Uuid>{b.getUuid()});
}

TEST(LayoutCodeOptions, PaletteWrapsAfterTwentyEntries) {
  Layout layout("Default Layout", newUuid());
  std::vector<ActivityCode> codes;
  for (int i = 0; i < 21; ++i) codes.emplace_back("Code " + std::to_string(i), newUuid());
  layout.syncCodeOptions(codes);
  const std::vector<CodeOption> options = layout.getCodeOptions();
  ASSERT_EQ(options.size(), 21u);
  EXPECT_EQ(options[0].color, rgb_t(6 / 255.0, 39 / 255.0, 111 / 255.0, 1.0));
  EXPECT_EQ(options[19].color, rgb_t(225 / 255.0, 225 / 255.0, 225 / 255.0, 1.0));
  // With 20 entries, index 20 takes entry 20 % 20 = 0.
  EXPECT_EQ(options[20].color, options[0].color);
  EXPECT_EQ(options[20].fontColor, options[0].fontColor);
  // With no codes given, all 21 options are stale and go.
  layout.syncCodeOptions({});
  EXPECT_TRUE(layout.getCodeOptions().empty());
}

// Pages that make options of their own take the pairs the layout takes.
TEST(LayoutCodeOptions, SyncTakesTheSharedPaletteInOrder) {
  const std::span<const CodeColorPair> palette = defaultCodeColors();
  ASSERT_EQ(palette.size(), 20u);
  EXPECT_EQ(palette[1].color, rgb_t(1.0, 0.0, 0.0, 1.0));
  EXPECT_EQ(palette[1].fontColor, kWhite);
  EXPECT_EQ(palette[2].fontColor, kBlack);
  Layout layout("Default Layout", newUuid());
  std::vector<ActivityCode> codes;
  // Two codes more than the palette has entries, so indexes 20 and 21 are compared with entries 0
  // and 1.
  for (int i = 0; i < 22; ++i) codes.emplace_back("Code " + std::to_string(i), newUuid());
  layout.syncCodeOptions(codes);
  const std::vector<CodeOption> options = layout.getCodeOptions();
  ASSERT_EQ(options.size(), codes.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(options[i].fontColor, palette[i % palette.size()].fontColor) << i;
    EXPECT_EQ(options[i].color, palette[i % palette.size()].color) << i;
  }
}

TEST(LayoutCodeOptions, SettingOptionsMarksTheLayoutModified) {
  Layout layout("Default Layout", newUuid());
  layout.setModified(false);
  EXPECT_TRUE(layout.setCodeOptions({hiddenOption(newUuid())}));
  EXPECT_TRUE(layout.isModified());
  EXPECT_TRUE(layout.getShownCodeOptions().empty());
}

}  // namespace
