/*
 * Turns the pointer positions of an end drag into either a new date or a relationship type. The
 * geometry taken at the press maps later positions to the dragged end, and the test against the
 * row's band picks between the two outcomes. For dates, the preview functions limit the date under
 * the end, apply it to the caller's copy and write that copy to the schedule. For ties, the region
 * under the pointer is reduced to a target end, which selects the type together with the dragged
 * one. Nothing is kept between calls: the caller holds the geometry and the copy.
 */
#include "enddragsteps.h"

#include "activitydateeditor.h"
#include "activitymanager.h"
#include "calendar.h"
#include "mouseregionsactivity.h"
#include "mouseregionsnetwork.h"
#include "relationship.h"
#include "schedulevisualizer.h"

namespace visualization {

namespace {

// Writes the edited copy over the schedule's activity and takes back what the
// schedule keeps, relationships aside.
bool writeBack(schedule::ActivityManager& schedule, schedule::Activity& dragged) {
  if (!schedule.setActivity(dragged)) return false;
  // Looked up again after the write, so the copy takes the state the schedule holds now. If the
  // activity is not found, the copy stays as edited.
  if (const schedule::Activity* stored = schedule.findActivityByUuid(dragged.getUuid())) dragged = *stored;
  return true;
}

}  // namespace

EndDragGeometry endDragGeometry(const ScheduleVisualizer& visualizer, const schedule::Activity& activity,
                                DraggedEnd end, RegionPoint startAnchor, RegionPoint press, double rowHeight) {
  EndDragGeometry geometry;
  geometry.anchor = startAnchor;
  if (end == DraggedEnd::Finish) {
    geometry.anchor.x += visualizer.getDevUnitsForDate(activity.getCurrentFinish()) -
                         visualizer.getDevUnitsForDate(activity.getCurrentStart());
  }
  // With a finish anchored at x 180 and a press at 178 the offset is 2, so a pointer at 200 puts
  // the end at 202.
  geometry.offset.x = geometry.anchor.x - press.x + (end == DraggedEnd::Start ? 1.0 : 0.0);
  geometry.offset.y = geometry.anchor.y - press.y + 1.0;
  // The offset's extra unit on y is matched here, so a pointer that has not moved lies in the
  // middle of the band. With an anchor y of 50 and a row height of 20 the band runs from 41 to 61.
  geometry.bandTop = geometry.anchor.y + 1.0 - rowHeight / 2.0;
  geometry.bandBottom = geometry.anchor.y + 1.0 + rowHeight / 2.0;
  return geometry;
}

bool drawsRelationship(const EndDragGeometry& geometry, double endY, bool controlDown, bool shiftDown,
                       std::int32_t activityType) {
  // Tested first, so Shift wins over Ctrl when both are held.
  if (shiftDown || schedule::Activity::isFlagOrHammock(activityType)) return false;
  // Both comparisons are strict: an end exactly on a band edge still moves the date.
  return controlDown || endY < geometry.bandTop || endY > geometry.bandBottom;
}

std::optional<schedule::Instant> draggedStart(const schedule::Activity& dragged, schedule::Instant date,
                                              const schedule::Instant& projectStart) {
  if (date.is_special() || date == dragged.getCurrentFinish()) return std::nullopt;
  if (!schedule::Activity::isStartPoint(dragged.getType()) && date > dragged.getCurrentLast()) {
    date = dragged.getCurrentLast();
  }
  // Runs after the limit at the last instant, so the project start wins where the two conflict.
  if (!projectStart.is_special() && date < projectStart) date = projectStart;
  return date;
}

std::optional<schedule::Instant> draggedFinish(const schedule::Activity& dragged, schedule::Instant date,
                                               const schedule::Instant& projectStart) {
  if (date.is_special()) return std::nullopt;
  // A finish point passes whatever its start is, so only the project start limits it.
  if (schedule::Activity::isFinishPoint(dragged.getType()) || dragged.getCurrentStart() < date) {
    if (!projectStart.is_special() && date < projectStart) date = projectStart;
  } else {
    // Reached when the date is at or before the start; the result is not compared with the project
    // start.
    date = dragged.getCurrentStart() + schedule::BaseSpan(1, dragged.getBaseUnit());
  }
  return date;
}

bool previewStart(const ScheduleVisualizer& visualizer, schedule::ActivityManager& schedule,
                  schedule::Activity& dragged, double endX) {
  const schedule::Activity* stored = schedule.findActivityByUuid(dragged.getUuid());
  if (stored == nullptr) return false;
  const std::optional<schedule::Instant> start =
      draggedStart(dragged, visualizer.getDateForDevUnits(endX), schedule.getProjectStart());
  if (!start) return false;
  schedule::ActivityDateEditor editor(&dragged, schedule.getCalendar(stored));
  if (!editor.setCurrentStart(*start, schedule::ActivityDateEditor::DurationOnly)) return false;
  return writeBack(schedule, dragged);
}

bool previewFinish(const ScheduleVisualizer& visualizer, schedule::ActivityManager& schedule,
                   schedule::Activity& dragged, double endX) {
  const schedule::Activity* stored = schedule.findActivityByUuid(dragged.getUuid());
  if (stored == nullptr) return false;
  const std::optional<schedule::Instant> finish =
      draggedFinish(dragged, visualizer.getDateForDevUnits(endX), schedule.getProjectStart());
  if (!finish) return false;
  // Taken before the editor runs, because setting the finish recomputes the duration this is
  // derived from.
  const std::int32_t done = dragged.getDurationAtCompletion().count - dragged.getRemainingDuration().count;
  const std::shared_ptr<schedule::Calendar>& calendar = schedule.getCalendar(stored);
  schedule::ActivityDateEditor editor(&dragged, calendar);
  if (!editor.setCurrentFinish(*finish, schedule::ActivityDateEditor::DurationThenOtherDate)) return false;
  if (dragged.isNotStarted()) {
    const schedule::BaseSpan working = calendar->getWorkingSpan(
        schedule::RealBasePeriod(dragged.getCurrentStart(), dragged.getCurrentFinish(), dragged.getBaseUnit()));
    // The part already done is kept out of the new remainder: with 10 units at completion and 8
    // remaining, 2 are done, so a new working span of 12 leaves 10.
    dragged.setRemainingDuration(schedule::BaseSpan(working.count - done, dragged.getBaseUnit()));
  }
  return writeBack(schedule, dragged);
}

const schedule::Activity* tieTargetActivity(const MouseRegion* region) {
  if (region == nullptr) return nullptr;
  if (region->getType() == MR_BARCHARTACTIVITY) return static_cast<const MR_BarchartActivity*>(region)->getActivity();
  if (region->getType() == MR_NETWORKACTIVITY) return static_cast<const MR_NetworkActivity*>(region)->getActivity();
  return nullptr;
}

TieTarget tieTargetOf(const MouseRegion* region, const schedule::Uuid& dragged) {
  const schedule::Activity* activity = tieTargetActivity(region);
  if (activity == nullptr) return TieTarget::Nothing;
  // Checked before the parts, so the dragged activity can never be tied to itself.
  if (activity->getUuid() == dragged) return TieTarget::NoEnd;
  if (region->getType() == MR_BARCHARTACTIVITY) {
    switch (static_cast<const MR_BarchartActivity*>(region)->getPart()) {
      case MR_BarchartActivity::LeftEnd:
        return TieTarget::StartEnd;
      case MR_BarchartActivity::RightEnd:
        return TieTarget::FinishEnd;
      default:
        return TieTarget::NoEnd;
    }
  }
  // This cast relies on tieTargetActivity accepting only bar and network regions. A further region
  // type accepted there needs its own branch above.
  switch (static_cast<const MR_NetworkActivity*>(region)->getPart()) {
    case MR_NetworkActivity::StartTie:
      return TieTarget::StartEnd;
    case MR_NetworkActivity::FinishTie:
      return TieTarget::FinishEnd;
    default:
      return TieTarget::NoEnd;
  }
}

// Any target other than StartEnd counts as a finish, so Nothing and NoEnd must be ruled out before
// the call. A finish dropped on a start gives FS, a start dropped on a finish SF.
std::int32_t tieRelationshipType(DraggedEnd dragged, TieTarget target) {
  const bool ontoStart = target == TieTarget::StartEnd;
  if (dragged == DraggedEnd::Start) return ontoStart ? schedule::Relationship::SS : schedule::Relationship::SF;
  return ontoStart ? schedule::Relationship::FS : schedule::Relationship::FF;
}

}  // namespace visualization
