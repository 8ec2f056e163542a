#pragma once
// The texts around an activity's bar. A bar style has eight text slots (top
// left, top center, top right, middle left, middle right, bottom left, bottom
// center, bottom right); each names an activity field, a colour and a font.
// The activity row draws every slot once per comparison band of the row:
//
//   drawTopLeftText(visualizer, context, view, row);      // one call per slot
//   ...
//   drawBottomRightText(visualizer, context, view, row);
//
// A slot's text is placed by an x rule (left of the bar, inside its start, or
// right of it) and a y rule (top, middle or bottom of the band) and queued on a
// white patch that the bar covers:
//
//   std::string id = getBarText(schedule::TextInfo::Id, activity, "", view);   // "A100"
//   addBarText(visualizer, context, x, y, slot, id);   // text at 130, patch at 155
//
// Bands count from 0 here: band k's top is row top + band height × k, and the
// band height is the row's own height divided by the active layout's
// comparison count. Numbers, percentages and amounts are written the same under
// every locale. Refusals are logged at ERROR; nothing here throws.

#include "layout/bardrawinginfo.h"
#include "rendercontext.h"

#include <string>
#include <string_view>

namespace schedule {
class Activity;
class OrganizedBarActivity;
}  // namespace schedule

namespace visualization {

class ScheduleVisualizer;
class VisualizerView;

// The layers of a bar text and of its white patch: the text over the bars
// (150), the patch under them, so that a bar hides the patch but not the text.
inline constexpr int kBarTextLayer = 130;
inline constexpr int kBarTextPatchLayer = 155;

// The text of bar-text `type` (a schedule::TextInfo::Field) for the activity:
// its ID, description, formatted dates (type 5 the last instant of the current
// dates, type 6 the end of the late dates), type name, currency amounts,
// calendar and cost-account names, counts of base units as plain decimals,
// "<n>%" for the percent complete, and `storepointText` for type 17. Dates and
// names are read through the view's project and its active storepoint. Empty
// for type 0, a null activity, a missing project, calendar or cost account;
// an unknown type logs "Unknown bar text type" and is empty too.
std::string getBarText(int type, const schedule::Activity* activity, std::string_view storepointText,
                       VisualizerView& view);

// Queues `text` at (x, y) (y is the top of the text's ink) in the slot's colour
// and font at kBarTextLayer, and under it an opaque white rectangle without
// outline at (x - 1, y - 1), as wide and tall as the text measures, at
// kBarTextPatchLayer. An empty text queues neither and answers false;
// otherwise true.
bool addBarText(ScheduleVisualizer& visualizer, const RenderContext& context, double x, double y,
                const schedule::TextInfo& slot, std::string_view text);

// Where a slot's text starts, from the bar of `activity` in `style`; the text
// width is the measured width truncated to an int.
//   left:   the current start's x, minus the left endpoint's width when the
//           endpoint is present, minus 5, minus the text width;
//   center: the current start's x plus 6 (inside the bar);
//   right:  the current finish's x, plus the right endpoint's width when the
//           endpoint is present, plus 5.
using BarTextXRule = double (*)(const ScheduleVisualizer& visualizer, const schedule::BarDrawingInfo& style,
                                const schedule::Activity& activity, int textWidth);
double barTextLeftX(const ScheduleVisualizer& visualizer, const schedule::BarDrawingInfo& style,
                    const schedule::Activity& activity, int textWidth);
double barTextCenterX(const ScheduleVisualizer& visualizer, const schedule::BarDrawingInfo& style,
                      const schedule::Activity& activity, int textWidth);
double barTextRightX(const ScheduleVisualizer& visualizer, const schedule::BarDrawingInfo& style,
                     const schedule::Activity& activity, int textWidth);

// The top of a slot's text in band `band` (from 0) of a row:
//   top:    rowTop + bandHeight × band;
//   middle: centred in the band, rowTop + bandHeight × band + (bandHeight - textHeight) / 2 in doubles;
//   bottom: rowTop + bandHeight × (band + 1) - textHeight, so the text sits on the band's bottom.
using BarTextYRule = double (*)(int rowTop, int bandHeight, int band, int textHeight);
double barTextTopY(int rowTop, int bandHeight, int band, int textHeight);
double barTextMiddleY(int rowTop, int bandHeight, int band, int textHeight);
double barTextBottomY(int rowTop, int bandHeight, int band, int textHeight);

// One slot with its two rules.
struct BarTextPlacement {
  schedule::BarDrawingInfo::TextSlot slot;
  BarTextXRule x;
  BarTextYRule y;
};

// Draws the slot's text once per comparison of the active layout, in list
// order, comparison k in band k: for each band whose storepoint the row
// compares, whose activity is present and whose style shows the slot, the text
// of getBarText (the band's storepoint name as the storepoint text), placed by
// the rules and queued by addBarText. True when every text it queued was
// non-empty (true when it queued none). A band the row does not compare is
// skipped, not an error. With no project, active layout or comparison, nothing
// is drawn and the answer is true: the row refuses such a paint itself and
// logs it once.
bool drawBarText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                 const schedule::OrganizedBarActivity& row, const BarTextPlacement& placement);

// The eight slots with their rules.
bool drawTopLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                     const schedule::OrganizedBarActivity& row);
bool drawTopCenterText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                       const schedule::OrganizedBarActivity& row);
bool drawTopRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                      const schedule::OrganizedBarActivity& row);
bool drawMiddleLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                        const schedule::OrganizedBarActivity& row);
bool drawMiddleRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                         const schedule::OrganizedBarActivity& row);
bool drawBottomLeftText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                        const schedule::OrganizedBarActivity& row);
bool drawBottomCenterText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                          const schedule::OrganizedBarActivity& row);
bool drawBottomRightText(ScheduleVisualizer& visualizer, const RenderContext& context, VisualizerView& view,
                         const schedule::OrganizedBarActivity& row);

}  // namespace visualization
