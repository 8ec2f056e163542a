#pragma once
// Where the Bars page's previews put things: the columns of the bar list, the
// parts of a style drawn in the eleven region buttons, and the whole sample in
// a row of the list. Plain arithmetic on sizes, so that it can be checked
// without a display; the drawing code only turns the answers into render
// operations.
//
//   GridColumnWidths widths = barGridColumnWidths(400);          // 80, 220, 100
//   double x = regionTextX(BarRegion::TopLeft, 100, 40, 30);      // 55
//   BarSampleLayout sample = barSampleLayout({0, 0, 80, 15}, style);
//
// Sizes are in pixels at 96 dots per inch unless a function says otherwise.

#include "layout/bardrawinginfo.h"

namespace orvanto {

// The eleven parts of a style that the region picker shows, numbered as the
// page's buttons are; None is no part.
enum class BarRegion : int {
  None = 0,
  TopLeft = 1,
  TopCenter = 2,
  TopRight = 3,
  MiddleLeft = 4,
  LeftEndpoint = 5,
  CenterBar = 6,
  RightEndpoint = 7,
  MiddleRight = 8,
  BottomLeft = 9,
  BottomCenter = 10,
  BottomRight = 11,
};
inline constexpr int kBarRegionCount = 11;

bool isTextRegion(BarRegion region);
bool isEndpointRegion(BarRegion region);
// The text slot a text region shows; bottom right for any other region.
schedule::BarDrawingInfo::TextSlot textSlotOf(BarRegion region);

struct GridColumnWidths {
  int name = 0;
  int description = 0;
  int appearance = 0;
};

// A fifth of the width for the name and a quarter for the sample, each
// rounded; the description takes what is left, so the three always fill the
// grid.
GridColumnWidths barGridColumnWidths(int clientWidth);

// The left edge of a text drawn in a text region of width `width`, the text
// being `textWidth` wide. Left regions end the text 5 pixels before the edge
// that faces the bar, right regions start it 5 pixels after theirs, and the
// centre regions start it where the bar starts: the middle of the left
// endpoint's region, `leftEndpointWidth` wide (the bottom one in whole
// pixels).
double regionTextX(BarRegion region, double width, double textWidth, double leftEndpointWidth);
// Centred vertically.
double regionTextY(double height, double textHeight);

// The part of the centre bar a bar region shows: its left edge and length.
// It runs past the edges it continues across, so that no cap shows there.
struct BarSpan {
  double x = 0.0;
  double width = 0.0;
};
// Only the three bar regions have a span; any other answers an empty one.
BarSpan regionBarSpan(BarRegion region, double width);
// The top of a bar `barHeight` high centred in a region `height` high.
double regionBarTop(double height, double barHeight);

// The grey lines that separate a region from its neighbours in the picker.
struct RegionSeparators {
  bool right = false;
  bool bottom = false;
};
RegionSeparators regionSeparators(BarRegion region);

// The size the chart gives an endpoint: none for an endpoint of type None.
double endpointWidth(const schedule::EndpointInfo& endpoint);
double endpointHeight(const schedule::EndpointInfo& endpoint);

// The height a sample needs: the bar's height and an eighth more (in whole
// pixels), or an endpoint's height when that is taller.
int barSampleContentHeight(const schedule::BarDrawingInfo& style);
// The shrink that fits `contentHeight` into a cell: never above 1, and 1 when
// there is no content to fit.
double barSampleScale(double cellHeight, int contentHeight);

struct SampleRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// A whole sample in a cell: the boxes the endpoints are centred in and the
// bar between them, in the units of a context scaled by `scale`.
struct BarSampleLayout {
  double scale = 1.0;
  // The endpoint slots: at least an eighth of the cell each.
  double leftSlot = 0.0;
  double rightSlot = 0.0;
  SampleRect leftEndpoint;
  SampleRect bar;
  SampleRect rightEndpoint;
};
BarSampleLayout barSampleLayout(const SampleRect& cell, const schedule::BarDrawingInfo& style);

}  // namespace orvanto
