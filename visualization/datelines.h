#pragma once
// The vertical date lines of the bar chart: project start, project finish,
// today and the data date, each with its rotated label, and the band between
// the data date and the one a schedule update proposes.
//
//   drawDataDate(visualizer, context, regions);
//   drawProjectStartLine(visualizer, context);
//   drawProjectFinishLine(visualizer, context);
//   drawTodayLine(visualizer, context);
//
// Settings come from the active layout's sightlines on every call. Positions
// are truncated toward zero to whole units; the lines span the context's
// visible area. Each pass answers false when it queued nothing (switched off,
// no date, a line type it does not know, logged at ERROR), true otherwise.

#include "layout/font.h"
#include "rendercontext.h"

#include <optional>
#include <string_view>

namespace schedule {
class ActivityManager;
class Layout;
class ProjectManager;
}  // namespace schedule

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

// Layers of the date lines and the update band.
inline constexpr int kDateLineLayer = 460;
inline constexpr int kDataDateLayer = 410;
inline constexpr int kUpdateBandLayer = 115;

// What the chart passes read through the visualizer's view; any of them may be
// null while the view has no project.
struct ChartInputs {
  schedule::ProjectManager* project = nullptr;
  schedule::Layout* layout = nullptr;
  schedule::ActivityManager* schedule = nullptr;
};
ChartInputs chartInputs(const ScheduleVisualizer& visualizer);

// The line style code of a line type name: "Solid" 0, "Dotted" 1, "Long Dash"
// 2, "Short Dash" 3, "Dot Dash" 4; names compare exactly, so "dotted" is none.
std::optional<int> lineTypeCode(std::string_view name);

// The font of the four date labels: 7-point italic Arial.
schedule::font_t dateLabelFont();

bool drawDataDate(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions);
bool drawProjectStartLine(ScheduleVisualizer& visualizer, const RenderContext& context);
bool drawProjectFinishLine(ScheduleVisualizer& visualizer, const RenderContext& context);
// Today is 00:00 of the wall clock's date (base::currentTime).
bool drawTodayLine(ScheduleVisualizer& visualizer, const RenderContext& context);

}  // namespace visualization
