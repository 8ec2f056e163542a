/*
 * Finds a free ID and a start for a quickly inserted activity and builds that activity, only
 * reading the schedule. placeInsertedActivity chooses a candidate ID and passes it through
 * freeActivityId, and makeInsertedActivity turns the resulting place into an activity. The ID is
 * free only as of the lookup, so the schedule must not gain activities between these steps and the
 * submission.
 */
#include "activityinsertion.h"

#include "activitydateeditor.h"
#include "activityidcomponents.h"

#include <boost/lexical_cast.hpp>

namespace editing {

std::optional<std::string> freeActivityId(const schedule::ActivityManager& schedule, const std::string& candidate,
                                          std::uint32_t step) {
  if (schedule.findActivityById(candidate) == nullptr) return candidate;
  schedule::ActivityIdComponents raised(candidate);
  // With n activities, the candidate and n raised IDs make n + 1 tries, so one is free as long as
  // they all differ. With A10, A20 and A30 held, candidate A10 and step 10, the tries are A20, A30
  // and then A40, which is free.
  for (std::size_t tries = 0; tries < schedule.getActivityCount(); ++tries) {
    raised = raised.incremented(step);
    auto text = boost::lexical_cast<std::string>(raised);
    if (schedule.findActivityById(text) == nullptr) return text;
  }
  return std::nullopt;
}

std::optional<InsertionPlace> placeInsertedActivity(const schedule::ActivityManager& schedule,
                                                    const schedule::Activity* focused,
                                                    const schedule::Activity* lastRow, std::uint32_t step,
                                                    bool network) {
  std::string candidate;
  schedule::Instant start = schedule.getProjectStart();
  if (focused != nullptr) {
    candidate = suggestActivityId(schedule, focused->getId(), step);
    start = network ? focused->getCurrentFinish() : focused->getCurrentStart();
  } else if (lastRow != nullptr) {
    candidate = boost::lexical_cast<std::string>(lastRow->getIdComponents().incremented(step));
  } else {
    candidate = suggestActivityId(schedule, "", step);
  }
  std::optional<std::string> id = freeActivityId(schedule, candidate, step);
  if (!id) return std::nullopt;
  return InsertionPlace{std::move(*id), start};
}

schedule::Activity makeInsertedActivity(const schedule::ActivityManager& schedule, const InsertionPlace& place,
                                        schedule::BaseUnit unit) {
  schedule::Activity fresh(place.id, unit);
  // The durations come before the start, because KeepDuration derives the finish from them.
  fresh.setOriginalDuration(schedule::BaseSpan(1, unit));
  fresh.setRemainingDuration(schedule::BaseSpan(1, unit));
  schedule::ActivityDateEditor dates(&fresh, schedule.getDefaultCalendar());
  dates.setCurrentStart(place.start, schedule::ActivityDateEditor::KeepDuration);
  return fresh;
}

}  // namespace editing
