#pragma once
// The arithmetic of dragging an end of an activity's bar (or a tie handle of
// its network box): where the dragged end lies, whether the pointer draws a
// relationship or moves a date, which date a position gives, and the live
// preview that writes the dragged copy into the schedule. The gestures in the
// windows call these on every mouse event; nothing here needs a window.
//
//   EndDragGeometry geometry = endDragGeometry(visualizer, *activity, DraggedEnd::Finish, bar.getAnchor(),
//                                              {pressX, pressY}, rowHeight);
//   RegionPoint end{pointerX + geometry.offsetX, pointerY + geometry.offsetY};
//   if (!drawsRelationship(geometry, end.y, ctrl, shift, activity->getType()))
//     previewFinish(visualizer, schedule, dragged, end.x);
//
// The preview finds the schedule's activity again by the copy's uuid on every
// call, so that an activity gone in between is left alone.

#include "mouseregionshapes.h"

#include "activity.h"
#include "timebase.h"

#include <cstdint>
#include <optional>

namespace schedule {
class ActivityManager;
}

namespace visualization {

class MouseRegion;
class ScheduleVisualizer;

enum class DraggedEnd { Start, Finish };

// Where a drag's end lies relative to the pointer, and the band of the row it
// started in, in chart units.
struct EndDragGeometry {
  // The dragged end: the start's x, or the finish's for a finish drag, and
  // the row's middle.
  RegionPoint anchor;
  // Added to the pointer to give the end's position.
  RegionPoint offset;
  double bandTop = 0.0;
  double bandBottom = 0.0;
};

// `startAnchor` is the x of the activity's start and the y of its row's
// middle, as the pressed region keeps it; `press` the pointer at the press.
// The finish drag's anchor moves by the bar's width as the visualizer maps
// the activity's dates. The offset carries one unit more on y (both ends) and
// on x (the start), which puts the band one unit low: as the chart has always
// measured it.
EndDragGeometry endDragGeometry(const ScheduleVisualizer& visualizer, const schedule::Activity& activity,
                                DraggedEnd end, RegionPoint startAnchor, RegionPoint press, double rowHeight);

// Whether an event of the drag draws a relationship: the end has left the
// row's band, or Ctrl is held; never with Shift, and never for flags and
// hammocks, which only move dates.
bool drawsRelationship(const EndDragGeometry& geometry, double endY, bool controlDown, bool shiftDown,
                       std::int32_t activityType);

// The start a start drag to `date` gives `dragged`; none when the date is
// special or the copy's finish. A start past the finish stops at the last
// instant (milestones and flags of the start may pass), and no start goes
// before the project start.
std::optional<schedule::Instant> draggedStart(const schedule::Activity& dragged, schedule::Instant date,
                                              const schedule::Instant& projectStart);
// The finish a finish drag to `date` gives `dragged`; none for a special date.
// A task-like activity keeps at least one base unit after its start; a finish
// milestone or flag stops at the project start instead.
std::optional<schedule::Instant> draggedFinish(const schedule::Activity& dragged, schedule::Instant date,
                                               const schedule::Instant& projectStart);

// One preview step: the date under `endX`, set on `dragged` through the
// activity's calendar, written into `schedule` and read back into `dragged`
// (so the copy carries whatever the schedule settled). The start keeps the
// finish; the finish recomputes the duration, and the remaining duration of an
// activity not yet started. False, and nothing written, when the date changes
// nothing, the editor refuses it, or the schedule holds no activity of the
// copy's uuid.
bool previewStart(const ScheduleVisualizer& visualizer, schedule::ActivityManager& schedule,
                  schedule::Activity& dragged, double endX);
bool previewFinish(const ScheduleVisualizer& visualizer, schedule::ActivityManager& schedule,
                   schedule::Activity& dragged, double endX);

// What an end drag finds under the pointer while it draws a relationship.
enum class TieTarget {
  // No bar or box of an activity.
  Nothing,
  // The dragged activity's own, or a part of another's that is no end.
  NoEnd,
  StartEnd,
  FinishEnd,
};
// The region as the window's hit test left it (its part set); null is
// Nothing.
TieTarget tieTargetOf(const MouseRegion* region, const schedule::Uuid& dragged);
// The activity of a bar or box region; null for any other.
const schedule::Activity* tieTargetActivity(const MouseRegion* region);
// The relationship type (0 SS, 1 SF, 2 FS, 3 FF) a drop of the dragged end
// on the target's end makes.
std::int32_t tieRelationshipType(DraggedEnd dragged, TieTarget target);

}  // namespace visualization
