/*
 * Checks what the constructors of LooseText and LooseImage store from their arguments and which
 * defaults they set for the rest.
 */
#include "layout/looseitems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace schedule;

namespace {

const Instant kDate(boost::gregorian::date(2024, 5, 6));
const font_t kFont{"Courier", 11, font_t::Modern, font_t::Bold, font_t::Italic, true};

TEST(LooseItems, NewTextIsPlacedAtItsDateOnItsLineInBlack) {
  const LooseText text(kDate, "Crane arrives", 3, kFont);
  // Only the date and the line, 3, come from the arguments; the other position values start at
  // zero or empty.
  EXPECT_EQ(text.position, (LoosePosition{0, kDate, "", 0, 3}));
  EXPECT_EQ(text.text, "Crane arrives");
  EXPECT_EQ(text.font, kFont);
  EXPECT_EQ(text.color, rgb_t(0.0, 0.0, 0.0, 1.0));
}

TEST(LooseItems, NewImageKeepsACopyOfItsBytesAtScaleOne) {
  std::vector<unsigned char> bytes{0x89, 'P', 'N', 'G'};
  const LooseImage image("site.png", bytes, kDate, 4);
  // Overwriting the source after construction proves the copy: a shared buffer would now start
  // with 0.
  bytes[0] = 0;
  EXPECT_EQ(image.position, (LoosePosition{0, kDate, "", 0, 4}));
  EXPECT_EQ(image.image, (std::vector<unsigned char>{0x89, 'P', 'N', 'G'}));
  EXPECT_EQ(image.fileName, "site.png");
  EXPECT_EQ(image.scale, 1.0);
}

}  // namespace
