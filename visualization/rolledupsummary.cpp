/*
 * Condenses one group of activities at one storepoint into work masks that a heading can draw.
 * summarizeGroup resolves each uuid through the storepoint's activity manager, drops activities
 * without usable dates or outside the painted range, and hands the rest to addActivity with their
 * calendar and criticality. addActivity picks the masks by activity type and merges in either a
 * filled span or a single marked unit. The masks of a summary share one base unit and are anchored
 * at a real start before the first merge.
 */
#include "rolledupsummary.h"

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <exception>
#include <utility>

namespace visualization {

namespace {

using schedule::Activity;
using schedule::BaseUnit;
using schedule::Instant;
using schedule::WorkMask;

template <std::size_t... I>
std::array<WorkMask, sizeof...(I)> emptyMasks(BaseUnit unit, std::index_sequence<I...>) {
  return {((void)I, WorkMask(Instant(boost::date_time::not_a_date_time), unit))...};
}

// A span's mask over its whole length: a bar of the union covers its gaps.
WorkMask filledMask(schedule::Calendar& calendar, const Instant& from, const Instant& to, BaseUnit unit) {
  WorkMask mask = calendar.getWorkMask(schedule::RealBasePeriod(from, to, unit));
  mask.fillGaps();
  return mask;
}

// No calendar is consulted, so a milestone on a non-working day still gets its unit marked.
WorkMask unitMask(const Instant& at, BaseUnit unit) {
  WorkMask mask(at, unit);
  mask.at(0) = 1;
  return mask;
}

// A critical Task or Hammock enters both All and Critical, because its critical bar lies over the
// full one. A critical milestone or flag enters its critical mask instead of the plain one, so it
// is marked once.
void addActivity(RolledUpSummary& summary, schedule::Calendar& calendar, const Activity& activity, bool critical,
                 BaseUnit unit) {
  auto& masks = summary.masks;
  const Instant start = activity.getCurrentStart();
  const Instant finish = activity.getCurrentFinish();
  switch (activity.getType()) {
    case Activity::Task:
    case Activity::Hammock: {
      const WorkMask span = filledMask(calendar, start, finish, unit);
      masks[RolledUpSummary::All] |= span;
      if (critical) masks[RolledUpSummary::Critical] |= span;
      const schedule::BaseSpan actual = activity.getActualDuration();
      if (actual.count > 0) {
        // Completed work runs the actual duration forward from the start through the calendar, so
        // the bar ends where that much work ends. A special result adds no completed bar.
        const Instant done = calendar.getFinishFromStart(start, actual);
        if (!done.is_special()) masks[RolledUpSummary::Completed] |= filledMask(calendar, start, done, unit);
      }
      return;
    }
    case Activity::StartMilestone:
      masks[critical ? RolledUpSummary::CriticalStartMilestones : RolledUpSummary::StartMilestones] |=
          unitMask(start, unit);
      return;
    case Activity::FinishMilestone:
      masks[critical ? RolledUpSummary::CriticalFinishMilestones : RolledUpSummary::FinishMilestones] |=
          unitMask(finish, unit);
      return;
    case Activity::StartFlag:
      masks[critical ? RolledUpSummary::CriticalStartFlags : RolledUpSummary::StartFlags] |= unitMask(start, unit);
      return;
    case Activity::FinishFlag:
      masks[critical ? RolledUpSummary::CriticalFinishFlags : RolledUpSummary::FinishFlags] |= unitMask(finish, unit);
      return;
    default:
      return;
  }
}

}  // namespace

RolledUpSummary::RolledUpSummary(BaseUnit unit) : masks(emptyMasks(unit, std::make_index_sequence<MaskCount>())) {}

RolledUpSummary summarizeGroup(schedule::ProjectManager& project, const schedule::Layout& layout,
                               const schedule::Uuid& storepoint, const std::vector<schedule::Uuid>& activities,
                               const Instant& firstShown, const Instant& lastShown, BaseUnit unit) {
  RolledUpSummary summary(unit);
  // Set before the early return, so the count holds even when the storepoint is missing.
  summary.listed = activities.size();
  schedule::Storepoint* compared = project.getStorepoint(storepoint);
  if (compared == nullptr || !compared->activityManager) return summary;
  const schedule::ActivityManager& manager = *compared->activityManager;
  bool anchored = false;
  for (const schedule::Uuid& uuid : activities) {
    const std::optional<Activity*> found = manager.getActivityByUuid(uuid);
    if (!found || *found == nullptr) continue;
    const Activity& activity = **found;
    const Instant start = activity.getCurrentStart();
    const Instant finish = activity.getCurrentFinish();
    if (start.is_special() || finish.is_special()) continue;
    // Anchoring comes before the range test, so an activity outside the painted dates can still
    // set the start. It happens once, while the masks are empty; a later reassignment would wipe
    // merged work.
    if (!anchored) {
      for (WorkMask& mask : summary.masks) mask = WorkMask(start, unit);
      anchored = true;
    }
    // Touching the range is enough: with days 10 to 20 shown, a finish on 10 stays and a finish on
    // 9 is dropped.
    if (finish < firstShown || lastShown < start) continue;
    const std::shared_ptr<schedule::Calendar>& calendar = manager.getCalendar(&activity);
    if (!calendar) continue;
    // One activity that defeats the calendar arithmetic must not end the paint.
    try {
      addActivity(summary, *calendar, activity, layout.isCritical(&activity), unit);
    } catch (const std::exception& error) {
      LOG(ERROR) << "Left activity " << activity.getId() << " out of its rolled-up heading: " << error.what();
    }
  }
  return summary;
}

}  // namespace visualization
