/*
 * Checks the highlight colour that Sightlines derives from its data date colour, setting one and
 * reading the other for a few sample colours.
 */
#include "layout/sightlines.h"

#include <gtest/gtest.h>

#include <vector>

using namespace schedule;

namespace {

TEST(Sightlines, DataDateHighlightLiftsEachComponentAndCapsItAtOne) {
  struct Case {
    const char* name;
    rgb_t dataDate;
    rgb_t highlight;
  };
  // Each component rises by 0.39 and stops at 1: 0.5 gives 0.89, while 0.7 would give 1.09 and
  // becomes 1.0. Alpha does not follow the input: 0.25 still yields 1.0.
  const std::vector<Case> cases = {
      {"blue", {0.0, 0.0, 1.0, 1.0}, {0.39, 0.39, 1.0, 1.0}},
      {"mixed", {0.5, 0.61, 0.2, 1.0}, {0.89, 1.0, 0.59, 1.0}},
      {"translucent", {0.1, 0.7, 0.0, 0.25}, {0.49, 1.0, 0.39, 1.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Sightlines lines;
    lines.setDataDateColor(c.dataDate);
    const rgb_t highlight = lines.getDataDateHighlightColor();
    EXPECT_DOUBLE_EQ(highlight.red, c.highlight.red);
    EXPECT_DOUBLE_EQ(highlight.green, c.highlight.green);
    EXPECT_DOUBLE_EQ(highlight.blue, c.highlight.blue);
    EXPECT_EQ(highlight.alpha, 1.0);
  }
}

}  // namespace
