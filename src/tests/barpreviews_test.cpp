// The geometry of the Bars page's previews, and the region pictures drawn
// from it, checked without a display.
#include "dialogs/barpreviewgeometry.h"
#include "dialogs/barregionpreview.h"
#include "dialogs/pixelalignedarea.h"
#include "layout/bardrawinginfo.h"
#include "schedulevisualizer.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/image.h>

#include <string>
#include <vector>

using namespace orvanto;
using schedule::BarDrawingInfo;
using schedule::EndpointInfo;

namespace {

// With type 0 the endpoint counts as none, and the layout tests below expect its width and height
// to be ignored.
EndpointInfo endpoint(int type, double width, double height) {
  EndpointInfo e;
  e.setType(type);
  e.setSize(width, height);
  e.setBody(schedule::FillStyle(schedule::rgb_t(0, 0, 1, 1), schedule::FillStyle::Solid));
  e.setOutline(schedule::LineStyle(schedule::rgb_t(), 1.0, schedule::LineStyle::Solid));
  return e;
}

// The texts stay unset, so a text region of this style draws nothing until a test sets one.
BarDrawingInfo styleWith(int barHeight, EndpointInfo left, EndpointInfo right) {
  BarDrawingInfo style("Sample", "");
  BarDrawingInfo::BarInfo bar;
  bar.setType(BarDrawingInfo::BarInfo::Rectangle);
  bar.setHeight(barHeight);
  bar.setBody(schedule::FillStyle(schedule::rgb_t(1, 0, 0, 1), schedule::FillStyle::Solid));
  style.setBarInfo(bar);
  style.setLeftEndpoint(left);
  style.setRightEndpoint(right);
  return style;
}

// Only pure white counts as empty, so even a faint pixel at a smoothed edge is taken as ink.
bool isWhite(const wxImage& image, int x, int y) {
  return image.GetRed(x, y) == 255 && image.GetGreen(x, y) == 255 && image.GetBlue(x, y) == 255;
}

// The rows of column x that are not white.
std::vector<int> inkedRows(const wxImage& image, int x) {
  std::vector<int> rows;
  for (int y = 0; y < image.GetHeight(); ++y) {
    if (!isWhite(image, x, y)) rows.push_back(y);
  }
  return rows;
}

// The upper bounds are excluded: 0, 39, 0, 29 in an image of 40 by 30 leaves out the last column
// and the last row, where the separators lie.
int inkedPixels(const wxImage& image, int fromX, int toX, int fromY, int toY) {
  int count = 0;
  for (int y = fromY; y < toY; ++y) {
    for (int x = fromX; x < toX; ++x) count += isWhite(image, x, y) ? 0 : 1;
  }
  return count;
}

}  // namespace

TEST(BarGridColumns, ANameFifthAndASampleQuarterRoundedWithTheRestForTheDescription) {
  struct Case {
    int width, name, description, appearance;
  };
  // At 333 a fifth is 66.6 and becomes 67, a quarter is 83.25 and becomes 83, and the description
  // takes the remaining 183. At 2 the quarter is 0.5 and rounds up to 1. Giving the rest to one
  // column keeps the sum equal to the full width.
  for (const Case& c : {Case{400, 80, 220, 100}, Case{333, 67, 183, 83}, Case{0, 0, 0, 0}, Case{2, 0, 1, 1}}) {
    SCOPED_TRACE(c.width);
    const GridColumnWidths widths = barGridColumnWidths(c.width);
    EXPECT_EQ(widths.name, c.name);
    EXPECT_EQ(widths.description, c.description);
    EXPECT_EQ(widths.appearance, c.appearance);
  }
}

TEST(BarRegionGeometry, TextsFaceTheBarAndCentreTextsStartWhereTheBarStarts) {
  struct Case {
    BarRegion region;
    double leftEndpointWidth;
    double x;
  };
  // w = 100, a text 40 wide; the left endpoint's region is 31 wide.
  for (const Case& c :
       {Case{BarRegion::TopLeft, 31, 55}, Case{BarRegion::MiddleLeft, 31, 55}, Case{BarRegion::BottomLeft, 31, 55},
        Case{BarRegion::TopRight, 31, 5}, Case{BarRegion::MiddleRight, 31, 5}, Case{BarRegion::BottomRight, 31, 5},
        Case{BarRegion::TopCenter, 31, 15.5}, Case{BarRegion::BottomCenter, 31, 15}}) {
    SCOPED_TRACE(static_cast<int>(c.region));
    // In the left regions the text ends 5 before the right edge, 100 - 40 - 5 = 55; in the right
    // regions it starts at 5. Centre texts start at half of the left endpoint's region, where the
    // bar starts: 31 / 2 is 15.5 above the bar, but is cut to the whole number 15 below it.
    EXPECT_DOUBLE_EQ(regionTextX(c.region, 100, 40, c.leftEndpointWidth), c.x);
  }
  // Half of the height left over: (30 - 10) / 2 = 10.
  EXPECT_DOUBLE_EQ(regionTextY(30, 10), 10);
}

TEST(BarRegionGeometry, TheBarRunsPastTheEdgesItContinuesAcrossAndIsCentredVertically) {
  struct Case {
    BarRegion region;
    double x, width;
  };
  // In a region 40 wide the left endpoint's bar starts in the middle, at 20, and runs on to 70.
  // The centre bar goes from -5 to 45, 5 past either edge, and the right endpoint's bar from -20
  // to 20, the middle again. Drawing past an edge keeps the bar's own end out of the picture, so
  // neighbouring regions seem to share one bar.
  for (const Case& c : {Case{BarRegion::LeftEndpoint, 20, 50}, Case{BarRegion::CenterBar, -5, 50},
                        Case{BarRegion::RightEndpoint, -20, 40}}) {
    SCOPED_TRACE(static_cast<int>(c.region));
    const BarSpan span = regionBarSpan(c.region, 40);
    EXPECT_DOUBLE_EQ(span.x, c.x);
    EXPECT_DOUBLE_EQ(span.width, c.width);
  }
  EXPECT_DOUBLE_EQ(regionBarTop(30, 10), 10);
}

TEST(BarRegionGeometry, SeparatorsJoinTheRegionsIntoOnePicture) {
  struct Case {
    BarRegion region;
    bool right, bottom;
  };
  // A region has a line on its right unless it is the last of its row, and a line at the bottom
  // unless it is in the bottom row. Each inner border is thus drawn by one of its two neighbours
  // and does not come out double.
  for (const Case& c : {Case{BarRegion::TopLeft, true, true}, Case{BarRegion::TopCenter, true, true},
                        Case{BarRegion::TopRight, false, true}, Case{BarRegion::MiddleLeft, true, true},
                        Case{BarRegion::LeftEndpoint, true, true}, Case{BarRegion::CenterBar, true, true},
                        Case{BarRegion::RightEndpoint, true, true}, Case{BarRegion::MiddleRight, false, true},
                        Case{BarRegion::BottomLeft, true, false}, Case{BarRegion::BottomCenter, true, false},
                        Case{BarRegion::BottomRight, false, false}}) {
    SCOPED_TRACE(static_cast<int>(c.region));
    const RegionSeparators lines = regionSeparators(c.region);
    EXPECT_EQ(lines.right, c.right);
    EXPECT_EQ(lines.bottom, c.bottom);
  }
}

TEST(BarSampleGeometry, ContentHeightIsTheBarWithAnEighthOrTheTallerEndpoint) {
  struct Case {
    const char* name;
    int barHeight;
    EndpointInfo left, right;
    int content;
  };
  // The eighth is a whole-number division: 10 / 8 adds 1 and 16 / 8 adds 2. An endpoint counts
  // when it is taller than that sum, with its height cut to 20 from 20.7. The first case also has
  // endpoints 30 high, but their type is none, so the result stays at 11.
  const std::vector<Case> cases = {
      {"bar 10 gets an eighth in whole pixels", 10, endpoint(0, 30, 30), endpoint(0, 30, 30), 11},
      {"bar 16 gets 2", 16, EndpointInfo(), EndpointInfo(), 18},
      {"a left endpoint 30 high raises it", 10, endpoint(1, 12, 30), EndpointInfo(), 30},
      {"a right endpoint 20.7 high raises it truncated", 10, EndpointInfo(), endpoint(3, 12, 20.7), 20},
      {"a negative bar counts as none", -9, EndpointInfo(), EndpointInfo(), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(barSampleContentHeight(styleWith(c.barHeight, c.left, c.right)), c.content);
  }
}

TEST(BarSampleGeometry, ShrinksOnlyWhatDoesNotFitAndNeverDividesByNothing) {
  struct Case {
    double cellHeight;
    int content;
    double scale;
  };
  // 15 / 30 gives 0.5, while 15 / 11 would enlarge the sample and is held at 1. A content height
  // of zero or less gives 1 without a division, even when the cell has no height either.
  for (const Case& c : {Case{15, 30, 0.5}, Case{15, 11, 1.0}, Case{15, 0, 1.0}, Case{15, -3, 1.0}, Case{0, 0, 1.0}}) {
    SCOPED_TRACE(std::to_string(c.cellHeight) + " / " + std::to_string(c.content));
    EXPECT_DOUBLE_EQ(barSampleScale(c.cellHeight, c.content), c.scale);
  }
}

TEST(BarSampleGeometry, EndpointSlotsAreAtLeastAnEighthAndCentredOnTheBarsEnds) {
  {
    SCOPED_TRACE("endpoints of width 12 in a cell 80 wide");
    const BarSampleLayout sample =
        barSampleLayout({0, 0, 80, 21}, styleWith(10, endpoint(1, 12, 12), endpoint(1, 12, 12)));
    EXPECT_DOUBLE_EQ(sample.scale, 1.0);
    // An eighth of the cell is 80 / 8 = 10, less than the endpoint's 12, so the slot takes 12. In
    // the next block the endpoints have no width and the slots fall back to 10.
    EXPECT_DOUBLE_EQ(sample.leftSlot, 12);
    EXPECT_DOUBLE_EQ(sample.rightSlot, 12);
    EXPECT_DOUBLE_EQ(sample.bar.x, 12);
    EXPECT_DOUBLE_EQ(sample.bar.width, 80 - 12 - 12);
    EXPECT_DOUBLE_EQ(sample.bar.y, 10.5 - 5);
    // The endpoint is centred on the bar's start: 12 wide around x = 12, it reaches from 6 to 18.
    EXPECT_DOUBLE_EQ(sample.leftEndpoint.x + sample.leftEndpoint.width / 2, sample.bar.x);
    // From the cell's last pixel, not the one past it.
    EXPECT_DOUBLE_EQ(sample.rightEndpoint.x, 79 - 6 - 12);
  }
  {
    SCOPED_TRACE("endpoints of type none have no width");
    const BarSampleLayout sample =
        barSampleLayout({0, 0, 80, 21}, styleWith(10, endpoint(0, 30, 30), endpoint(0, 30, 30)));
    EXPECT_DOUBLE_EQ(sample.leftSlot, 10);
    EXPECT_DOUBLE_EQ(sample.rightSlot, 10);
  }
  {
    SCOPED_TRACE("endpoints 30 high in a row 15 high halve the sample");
    const BarSampleLayout sample =
        barSampleLayout({4, 100, 80, 15}, styleWith(10, endpoint(1, 30, 30), endpoint(1, 30, 30)));
    // The layout is given in units before scaling. At a scale of 0.5 the cell at 4, 100 with a
    // size of 80 by 15 becomes 8, 200 with 160 by 30, which is why the expected values below are
    // doubled while the endpoints keep their size of 30.
    EXPECT_DOUBLE_EQ(sample.scale, 0.5);
    EXPECT_DOUBLE_EQ(sample.leftEndpoint.y, 200);
    EXPECT_DOUBLE_EQ(sample.leftEndpoint.height, 30);
    EXPECT_DOUBLE_EQ(sample.bar.x, 8 + 30);
    EXPECT_DOUBLE_EQ(sample.bar.y, 200 + 15 - 5);
    // The slots take 30 on either side, since an eighth of 160 is only 20, and leave 100 for the
    // bar.
    EXPECT_DOUBLE_EQ(sample.bar.width, 160 - 60);
    // Both endpoints' centres lie on the bar's middle line.
    EXPECT_DOUBLE_EQ(sample.leftEndpoint.y + sample.leftEndpoint.height / 2, sample.bar.y + 5);
    EXPECT_DOUBLE_EQ(sample.rightEndpoint.y + sample.rightEndpoint.height / 2, sample.bar.y + 5);
  }
}

TEST(PixelAlignedArea, ScalesToTheResolutionAndRoundsTheAreaOutwards) {
  struct Case {
    double ppi;
    int width, height;
    double areaWidth, areaHeight;
  };
  // The scale is the resolution over 96. At 120 it is 1.25, so 301 pixels are 240.8 units, rounded
  // up to 241, and 31 pixels are 24.8, rounded up to 25. 120.9 gives the same result because the
  // resolution is cut to a whole number first.
  for (const Case& c : {Case{96, 300, 30, 300, 30}, Case{144, 300, 30, 200, 20}, Case{120, 301, 31, 241, 25},
                        Case{120.9, 301, 31, 241, 25}}) {
    SCOPED_TRACE(c.ppi);
    // The surface can be tiny, as the image's size is passed separately and the test draws
    // nothing.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
    cairo_t* cr = cairo_create(surface);
    const PixelAlignedArea area = makePixelAlignedArea(PixelsPerInch{c.ppi, c.ppi}, cr, c.width, c.height);
    EXPECT_EQ(area.cairo, cr);
    EXPECT_EQ(area.ppiX, static_cast<int>(c.ppi));
    EXPECT_DOUBLE_EQ(area.x, 0);
    EXPECT_DOUBLE_EQ(area.y, 0);
    EXPECT_DOUBLE_EQ(area.width, c.areaWidth);
    EXPECT_DOUBLE_EQ(area.height, c.areaHeight);
    // The context stays scaled for the caller's drawing.
    double x = 96.0;
    double y = 0.0;
    // 96 units make one inch, so they must map to as many device pixels as the resolution has per
    // inch, for example 144 at 144.
    cairo_user_to_device(cr, &x, &y);
    EXPECT_DOUBLE_EQ(x, static_cast<int>(c.ppi));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
}

// A context already moved keeps its move: the area is where the image lies
// in the moved units.
TEST(PixelAlignedArea, ScalesOnTopOfTheContextsTransformation) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* cr = cairo_create(surface);
  cairo_translate(cr, 10, 20);
  const PixelAlignedArea area = makePixelAlignedArea(PixelsPerInch{192, 192}, cr, 100, 50);
  // The scale is 2 and the context was moved by 10 and 20 before. The image's corner at device 0,
  // 0 is therefore at (0 - 10) / 2 = -5 and (0 - 20) / 2 = -10, and 100 by 50 pixels are 50 by 25
  // units.
  EXPECT_DOUBLE_EQ(area.x, -5);
  EXPECT_DOUBLE_EQ(area.y, -10);
  EXPECT_DOUBLE_EQ(area.width, 50);
  EXPECT_DOUBLE_EQ(area.height, 25);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

// Draws a single region into an image whose pixels can be read back, so no window is needed. The
// highlight's blue of 200 is neither black nor white, which lets a test tell the selection frame
// from the background and from black lines.
class BarRegionPictures : public ::testing::Test {
 protected:
  wxImage draw(const BarDrawingInfo* style, BarRegion region, BarRegion selected, wxSize size, double ppi = 96) {
    BarRegionPicture picture;
    picture.ppi = PixelsPerInch{ppi, ppi};
    picture.style = style;
    picture.region = region;
    picture.selected = selected;
    picture.leftEndpointWidth = 30;
    picture.highlight = wxColour(0, 0, 200);
    return drawBarRegion(visualizer, picture, size);
  }

  visualization::ScheduleVisualizer visualizer{nullptr};
};

TEST_F(BarRegionPictures, WithoutAStyleEveryRegionIsWhiteButForItsSeparatorsOrItsFrame) {
  const wxSize size(40, 30);
  for (int k = 1; k <= kBarRegionCount; ++k) {
    const auto region = static_cast<BarRegion>(k);
    SCOPED_TRACE(k);
    const wxImage image = draw(nullptr, region, BarRegion::None, size);
    ASSERT_TRUE(image.IsOk());
    const RegionSeparators lines = regionSeparators(region);
    // One pixel in the last column and one in the last row are probed, both away from the corner,
    // where the two lines would meet and one could be mistaken for the other.
    EXPECT_EQ(!isWhite(image, 39, 10), lines.right);
    EXPECT_EQ(!isWhite(image, 10, 29), lines.bottom);
    // Nothing else is drawn.
    EXPECT_EQ(inkedPixels(image, 0, 39, 0, 29), 0);
  }
  // This region has neither separator, so in the second picture any ink comes from the frame.
  const wxImage plain = draw(nullptr, BarRegion::BottomRight, BarRegion::None, size);
  EXPECT_EQ(inkedPixels(plain, 0, 40, 0, 30), 0) << "the last region has no lines";
  const wxImage framed = draw(nullptr, BarRegion::BottomRight, BarRegion::BottomRight, size);
  // The frame: two pixels wide from x = 2 to 3 on the left, in the highlight.
  EXPECT_TRUE(isWhite(framed, 1, 15));
  EXPECT_EQ(framed.GetBlue(2, 15), 200);
  EXPECT_EQ(framed.GetBlue(3, 15), 200);
  EXPECT_TRUE(isWhite(framed, 4, 15));
  EXPECT_TRUE(isWhite(framed, 39, 15)) << "no separator beside the frame";
}

TEST_F(BarRegionPictures, TheCentreBarIsDrawnAtItsHeightInTheMiddleOfTheRegion) {
  const BarDrawingInfo style = styleWith(10, EndpointInfo(), EndpointInfo());
  const wxImage image = draw(&style, BarRegion::CenterBar, BarRegion::None, wxSize(40, 30));
  // Rows 10 to 19, and the separator at the bottom.
  const std::vector<int> rows = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 29};
  EXPECT_EQ(inkedRows(image, 20), rows);
  // Past both edges: no cap at either end.
  EXPECT_EQ(inkedRows(image, 0), rows);
}

// At twice the density the bar is twice as tall in pixels, still centred.
TEST_F(BarRegionPictures, TheCentreBarKeepsItsSizeInInchesOnADenserScreen) {
  const BarDrawingInfo style = styleWith(10, EndpointInfo(), EndpointInfo());
  const wxImage image = draw(&style, BarRegion::CenterBar, BarRegion::None, wxSize(80, 60), 192);
  std::vector<int> rows;
  // At 192 pixels per inch the height of 10 becomes 20 pixels, and (60 - 20) / 2 = 20 is the first
  // row, so the bar covers rows 20 to 39.
  for (int y = 20; y < 40; ++y) rows.push_back(y);
  // Above the separator, two device pixels wide at the bottom.
  const auto barRows = [&image](int x) {
    std::vector<int> above;
    for (const int y : inkedRows(image, x)) {
      // Cuts off just the last four rows around the separator; stray ink anywhere between the bar
      // and row 55 would still be noticed.
      if (y < 56) above.push_back(y);
    }
    return above;
  };
  EXPECT_EQ(barRows(40), rows);
  EXPECT_EQ(barRows(0), rows) << "past the left edge";
}

TEST_F(BarRegionPictures, TheLeftEndpointRegionStartsTheBarInItsMiddle) {
  const BarDrawingInfo style = styleWith(10, endpoint(1, 12, 12), EndpointInfo());
  const wxImage image = draw(&style, BarRegion::LeftEndpoint, BarRegion::None, wxSize(40, 30));
  // The endpoint covers about x = 14 to 26, so column 3 lies left of it, where there must be no
  // bar yet.
  EXPECT_EQ(inkedRows(image, 3), std::vector<int>{29}) << "left of the endpoint only the separator";
  // The endpoint, 12 wide, centred at x = 20; the bar runs from there on.
  EXPECT_FALSE(inkedRows(image, 15).empty());
  // Column 34 is past the endpoint, so its first inked row is the top of the bar itself: (30 - 10)
  // / 2 = 10.
  EXPECT_EQ(inkedRows(image, 34).front(), 10);
}

TEST_F(BarRegionPictures, ATextSlotShowsItsTypesNameAndNoneShowsNothing) {
  EXPECT_EQ(barTextSample(schedule::TextInfo::Id), "Id");
  EXPECT_EQ(barTextSample(schedule::TextInfo::EarlyStart), "Early Start");
  EXPECT_EQ(barTextSample(schedule::TextInfo::None), "");
  // A number that is no known type gives an empty text as well.
  EXPECT_EQ(barTextSample(99), "");
  BarDrawingInfo style = styleWith(10, EndpointInfo(), EndpointInfo());
  const wxSize size(60, 30);
  // Row 29 is left out because it holds the bottom separator. The width is counted in full, as
  // this region has no line on its right.
  EXPECT_EQ(inkedPixels(draw(&style, BarRegion::MiddleRight, BarRegion::None, size), 0, 60, 0, 29), 0);
  schedule::TextInfo id;
  id.setType(schedule::TextInfo::Id);
  style.setMiddleRightText(id);
  const wxImage image = draw(&style, BarRegion::MiddleRight, BarRegion::None, size);
  // A right region's text starts 5 pixels in.
  EXPECT_EQ(inkedPixels(image, 0, 5, 0, 29), 0);
  // Asks for some ink and not for exact pixels, since the shape of the letters depends on the
  // installed fonts.
  EXPECT_GT(inkedPixels(image, 5, 25, 0, 29), 0);
  // The text is small enough to leave the top eight rows empty when it sits in the middle of the
  // 30.
  EXPECT_EQ(inkedPixels(image, 0, 60, 0, 8), 0) << "centred vertically";
}
