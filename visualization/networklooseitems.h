#pragma once
// The free texts and pictures a planner places on the network diagram, each at
// a date across and a network line down; drawn after the code headings, texts
// before images:
//
//   drawNetworkLooseTexts(visualizer, context, regions);
//   drawNetworkLooseImages(visualizer, context, regions);
//
// Every text registers a region for its frame and one for its body, so the
// text gesture can pick either; only the text open in the view's text editor
// shows its frame. Only the view's selected image shows its dotted frame and
// the four resize handles with their regions; while that image is being moved
// or resized, the frame, handles and regions follow the gesture and the
// picture stays at its stored place until the release.

#include "rendercontext.h"

namespace visualization {

class MouseRegionList;
class ScheduleVisualizer;

inline constexpr int kLooseTextLayer = 190;
inline constexpr int kLooseTextFrameRegionLayer = 191;
inline constexpr int kLooseImageLayer = 400;
inline constexpr int kLooseImageFrameLayer = 399;
inline constexpr int kLooseImageHandleLayer = 398;

// True; nothing is queued without a project or an active layout.
bool drawNetworkLooseTexts(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions);
bool drawNetworkLooseImages(ScheduleVisualizer& visualizer, const RenderContext& context, MouseRegionList& regions);

}  // namespace visualization
