#pragma once
// The new activity of a quick insertion (the Insert key, a click below the
// table's last row): its ID, its start and the activity itself, before the
// view submits it.
//
//   auto place = placeInsertedActivity(schedule, focused, rows.empty() ? nullptr : rows.back(), 10, false);
//   if (place) submit(makeInsertedActivity(schedule, *place, project.getBaseUnit()));
//
// The ID is always one no activity of the schedule holds: a proposal that is
// taken is raised by the step until it is free, so the insertion never
// collides with an existing activity.

#include "activitymanager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace editing {

struct InsertionPlace {
  std::string id;
  schedule::Instant start;

  friend bool operator==(const InsertionPlace&, const InsertionPlace&) = default;
};

// `candidate`, or the first of it raised by `step` once, twice ... (its last
// number component, one appended when it has none) that no activity of
// `schedule` holds; none when every try up to one more than the schedule's
// activities is taken (a step of 0, or numbers wrapping around).
std::optional<std::string> freeActivityId(const schedule::ActivityManager& schedule, const std::string& candidate,
                                          std::uint32_t step);

// After `focused`: the ID suggestActivityId proposes after it, starting where
// it starts (in the network where it finishes). With nothing focused, after
// `lastRow` (the last activity the view shows): its ID raised by the step,
// starting at the project start; with no row either, the ID proposed for an
// empty ID, at the project start. None when no free ID is found.
std::optional<InsertionPlace> placeInsertedActivity(const schedule::ActivityManager& schedule,
                                                    const schedule::Activity* focused,
                                                    const schedule::Activity* lastRow, std::uint32_t step,
                                                    bool network);

// An activity of `place`'s ID, one `unit` long (original and remaining
// duration), starting at `place`'s start and finishing one unit later by the
// schedule's default calendar; without a default calendar its dates stay
// unset (logged).
schedule::Activity makeInsertedActivity(const schedule::ActivityManager& schedule, const InsertionPlace& place,
                                        schedule::BaseUnit unit);

}  // namespace editing
