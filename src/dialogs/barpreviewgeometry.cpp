/*
 * Works out positions and sizes for three things: the columns of the bar list, the single parts of
 * a bar style, and a whole sample in a list cell. The region functions keep no state and each
 * answer for one BarRegion. The sample is a chain: barSampleLayout takes the height needed from
 * barSampleContentHeight, turns it into a shrink with barSampleScale, and divides the cell by that
 * scale, so its boxes suit a context already scaled by it.
 */
#include "dialogs/barpreviewgeometry.h"

#include "layout/bardrawinginfo.h"

#include <algorithm>
#include <cmath>

namespace orvanto {

bool isTextRegion(BarRegion region) {
  const int number = static_cast<int>(region);
  // Relies on the enumerators' values: 0 is no part and 5 to 7 are the bar parts, so renumbering
  // BarRegion changes the answer.
  return (number >= 1 && number <= 4) || (number >= 8 && number <= 11);
}

bool isEndpointRegion(BarRegion region) {
  return region == BarRegion::LeftEndpoint || region == BarRegion::RightEndpoint;
}

schedule::BarDrawingInfo::TextSlot textSlotOf(BarRegion region) {
  using Slot = schedule::BarDrawingInfo::TextSlot;
  switch (region) {
    case BarRegion::TopLeft:
      return Slot::TopLeft;
    case BarRegion::TopCenter:
      return Slot::TopCenter;
    case BarRegion::TopRight:
      return Slot::TopRight;
    case BarRegion::MiddleLeft:
      return Slot::MiddleLeft;
    case BarRegion::MiddleRight:
      return Slot::MiddleRight;
    case BarRegion::BottomLeft:
      return Slot::BottomLeft;
    case BarRegion::BottomCenter:
      return Slot::BottomCenter;
    default:
      return Slot::BottomRight;
  }
}

GridColumnWidths barGridColumnWidths(int clientWidth) {
  GridColumnWidths widths;
  widths.name = static_cast<int>(std::lround(clientWidth / 100.0 * 20.0));
  widths.appearance = static_cast<int>(std::lround(clientWidth / 100.0 * 25.0));
  // Taking the remainder absorbs both roundings: 403 gives 81 and 101, which leaves 221, and the
  // sum is still 403.
  widths.description = clientWidth - widths.name - widths.appearance;
  return widths;
}

double regionTextX(BarRegion region, double width, double textWidth, double leftEndpointWidth) {
  switch (region) {
    case BarRegion::TopLeft:
    case BarRegion::MiddleLeft:
    case BarRegion::BottomLeft:
      // A text too wide for the region gets a negative x, so it loses its start and keeps its end
      // near the bar: 120 in 100 gives -25.
      return (width - 5.0) - textWidth;
    case BarRegion::TopRight:
    case BarRegion::MiddleRight:
    case BarRegion::BottomRight:
      return 5.0;
    case BarRegion::TopCenter:
      return leftEndpointWidth / 2.0;
    case BarRegion::BottomCenter:
      // The cast and the integer division both drop fractions: 31 gives 15 here but 15.5 for the
      // top text.
      return static_cast<double>(static_cast<int>(leftEndpointWidth) / 2);
    default:
      return 0.0;
  }
}

double regionTextY(double height, double textHeight) { return height * 0.5 - textHeight * 0.5; }

BarSpan regionBarSpan(BarRegion region, double width) {
  switch (region) {
    case BarRegion::LeftEndpoint:
      // For a width of 30 the bar starts at 15 and runs to 55, well past the right edge, while the
      // right endpoint's part runs from -15 to 15.
      return {width * 0.5, width + 10.0};
    case BarRegion::CenterBar:
      return {-5.0, width + 10.0};
    case BarRegion::RightEndpoint:
      return {-(width * 0.5), width};
    default:
      return {};
  }
}

double regionBarTop(double height, double barHeight) { return height * 0.5 - barHeight * 0.5; }

// A region answers only for its right and bottom edges, so an edge shared by two neighbours is
// drawn once.
RegionSeparators regionSeparators(BarRegion region) {
  switch (region) {
    case BarRegion::TopLeft:
    case BarRegion::TopCenter:
    case BarRegion::MiddleLeft:
    case BarRegion::LeftEndpoint:
    case BarRegion::CenterBar:
    case BarRegion::RightEndpoint:
      return {true, true};
    case BarRegion::TopRight:
    case BarRegion::MiddleRight:
      return {false, true};
    case BarRegion::BottomLeft:
    case BarRegion::BottomCenter:
      return {true, false};
    default:
      return {};
  }
}

double endpointWidth(const schedule::EndpointInfo& endpoint) {
  return endpoint.getType() == schedule::EndpointInfo::None ? 0.0 : endpoint.getWidth();
}

double endpointHeight(const schedule::EndpointInfo& endpoint) {
  return endpoint.getType() == schedule::EndpointInfo::None ? 0.0 : endpoint.getHeight();
}

int barSampleContentHeight(const schedule::BarDrawingInfo& style) {
  const int barHeight = style.getBarInfo().getHeight();
  // The eighth is an integer division: a bar 20 high needs 22, while one 7 high gets no margin.
  const int withMargin = barHeight + barHeight / 8;
  int content = std::max(withMargin, 0);
  for (const schedule::EndpointInfo* endpoint : {&style.getLeftEndpoint(), &style.getRightEndpoint()}) {
    const double height = endpointHeight(*endpoint);
    if (height > content) content = static_cast<int>(height);
  }
  return content;
}

double barSampleScale(double cellHeight, int contentHeight) {
  // Nothing to fit: dividing by it would give an infinite or negative scale.
  if (contentHeight <= 0) return 1.0;
  return std::min(1.0, cellHeight / contentHeight);
}

BarSampleLayout barSampleLayout(const SampleRect& cell, const schedule::BarDrawingInfo& style) {
  BarSampleLayout sample;
  const double s = barSampleScale(cell.height, barSampleContentHeight(style));
  sample.scale = s;
  const double eighth = cell.width * 0.125;
  // A slot never gets narrower than its endpoint: in a cell 80 wide the minimum is 10, but an
  // endpoint 14 wide makes it 14.
  const double X = std::max(eighth, endpointWidth(style.getLeftEndpoint()));
  const double Z = std::max(eighth, endpointWidth(style.getRightEndpoint()));
  sample.leftSlot = X;
  sample.rightSlot = Z;
  const double top = cell.y / s;
  const double height = cell.height / s;
  // Starting half a slot in puts the box's centre on the bar's left end: with a slot of 10 at
  // scale 1, the box spans 5 to 15 and the bar starts at 10.
  sample.leftEndpoint = {cell.x / s + X * 0.5, top, X, height};
  const double barHeight = style.getBarInfo().getHeight();
  // Only the cell's measures are divided by the scale. The bar's height stays in the style's
  // units, and the scaled context shrinks it.
  sample.bar = {cell.x / s + X, top + height * 0.5 - barHeight * 0.5, cell.width / s - X - Z, barHeight};
  // The last pixel of the cell, not the one after it.
  sample.rightEndpoint = {(cell.x + cell.width - 1.0) / s - Z * 0.5 - Z, top, Z, height};
  return sample;
}

}  // namespace orvanto
