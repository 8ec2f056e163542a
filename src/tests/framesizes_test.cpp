/*
 * Compares the sizes of the main and child frames with a table: 1280 x 720 and 800 x 600 at 96
 * PPI, scaled on each axis by PPI / 96.
 */
#include "ground/framesizes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace orvanto;

TEST(FrameSizes, FramesScaleWithTheScreensWholePixelsPerInch) {
  struct Case {
    const char* name;
    PixelsPerInch ppi;
    wxSize main;
    wxSize child;
  };
  // At 95 PPI the main width is 1280 x 95 / 96 = 1266.7, cut to 1266. A PPI of 95.9 counts as 95
  // and gives the same.
  const std::vector<Case> cases = {
      {"96 PPI", {96, 96}, {1280, 720}, {800, 600}},
      {"144 PPI", {144, 144}, {1920, 1080}, {1200, 900}},
      {"192 PPI", {192, 192}, {2560, 1440}, {1600, 1200}},
      // The main frame truncates, a child frame rounds: 95 x 800 / 96 = 791.7.
      {"95 PPI", {95, 95}, {1266, 712}, {792, 594}},
      {"fractions are dropped first", {95.9, 96.7}, {1266, 720}, {792, 600}},
      {"each axis its own", {120, 96}, {1600, 720}, {1000, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mainFrameSize(c.ppi), c.main);
    EXPECT_EQ(childFrameSize(c.ppi), c.child);
  }
}
