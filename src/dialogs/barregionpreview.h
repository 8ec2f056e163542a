#pragma once
// The pictures on the Bars page's region buttons: one part of a bar style
// each, drawn by the chart's own render operations on an image of the
// button's size, with the grey lines that join the eleven into one picture of
// a bar, or the highlight frame of the part the planner is editing.
//
//   BarRegionPicture picture{&style, BarRegion::LeftEndpoint, BarRegion::CenterBar, 30, highlight, ppi};
//   wxImage image = drawBarRegion(visualizer, picture, wxSize(30, 40));
//
// Needs no display. GUI thread only, as the visualizer's queue is.

#include "dialogs/barpreviewgeometry.h"
#include "screenresolution.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

namespace schedule {
class BarDrawingInfo;
}  // namespace schedule

namespace visualization {
class ScheduleVisualizer;
}  // namespace visualization

namespace orvanto {

struct BarRegionPicture {
  // Null: no style is being edited, and the region stays white.
  const schedule::BarDrawingInfo* style = nullptr;
  BarRegion region = BarRegion::None;
  // The region the planner is editing, which gets the frame.
  BarRegion selected = BarRegion::None;
  // The left endpoint region's width in pixels: the centre texts start in
  // its middle, where the bar starts.
  int leftEndpointWidth = 0;
  wxColour highlight;
  PixelsPerInch ppi{96, 96};
};

// An image of `size` pixels; an empty size gives an invalid image.
wxImage drawBarRegion(visualization::ScheduleVisualizer& visualizer, const BarRegionPicture& picture,
                      const wxSize& size);

// The text a text slot of `type` shows in the picker: the type's stored name,
// nothing for "None" or a type outside the table.
std::string barTextSample(int type);

}  // namespace orvanto
