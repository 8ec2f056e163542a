#include "controls/advancedcolumnsizegrid.h"
#include "controls/colorbutton.h"
#include "layout/hsl.h"

#include <gtest/gtest.h>
#include <wx/colourdata.h>

#include <numeric>
#include <vector>

using namespace orvanto;

TEST(ColourButtonBorder, DarkensEveryColourButWhite) {
  struct Case {
    wxColour colour;
    wxColour expected;
  };
  // Mid grey: L = 128/255, lowered by (1 - L^3) / 4 to about 0.2836, truncated
  // to 72 in each channel. Black has nowhere to go; red keeps its hue.
  const std::vector<Case> cases = {
      {wxColour(255, 255, 255), wxColour(255, 255, 255)},
      {wxColour(128, 128, 128), wxColour(72, 72, 72)},
      {wxColour(0, 0, 0), wxColour(0, 0, 0)},
      {wxColour(255, 0, 0), wxColour(143, 0, 0)},
  };
  for (const Case& c : cases) {
    const wxColour border = colourButtonBorder(c.colour);
    EXPECT_EQ(border.GetRGBA(), c.expected.GetRGBA()) << c.colour.GetAsString(wxC2S_HTML_SYNTAX);
  }
  // The grey's lightness against the rule's 0.5 - (1 - 0.125) * 0.25 = 0.28125.
  const wxColour grey = colourButtonBorder(wxColour(128, 128, 128));
  EXPECT_NEAR(schedule::rgbToHsl(grey.Red() / 255.0, grey.Green() / 255.0, grey.Blue() / 255.0, 1).lightness, 0.28125,
              0.003);
}

TEST(ColourButtonRecentColours, NewestFirstAndTheSixteenthDropsOut) {
  wxColourData data;
  pushRecentColour(data, wxColour(1, 2, 3));
  const wxColour previousFirst = data.GetCustomColour(0);
  pushRecentColour(data, *wxRED);
  EXPECT_EQ(data.GetCustomColour(0), *wxRED);
  EXPECT_EQ(data.GetCustomColour(1), previousFirst);

  // Sixteen more choices push the first one out.
  for (int i = 0; i < 16; ++i) pushRecentColour(data, wxColour(10 + i, 0, 0));
  for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i) {
    EXPECT_EQ(data.GetCustomColour(i), wxColour(25 - i, 0, 0)) << i;
  }
}

TEST(WeightedColumnWidths, ShareTheRestLessOnePixelEach) {
  struct Case {
    int available;
    std::vector<int> weights;
    std::vector<int> expected;
  };
  const std::vector<Case> cases = {
      // 527 wide, 20 of row labels, one fixed column of 100, 7 of edges.
      {527 - 20 - 100 - 7, {1, 3}, {99, 299}},
      // Quarters of 10: each half pixel is carried into the next column; a
      // carry of exactly 1 is kept.
      {10, {1, 1, 1, 1}, {1, 2, 2, 2}},
      {0, {2}, {-1}},
      {50, {}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(weightedColumnWidths(c.available, c.weights), c.expected) << c.available;
  }
}
