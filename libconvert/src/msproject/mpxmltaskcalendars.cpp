/*
 * Picks the calendar and working hours that a task's dates and durations are read with. The
 * constructor resolves the default, the elapsed and the file's own calendars once, and the lookup
 * then only chooses among them for each task. References it hands out point into the object and
 * last no longer than it does.
 */
#include "msproject/mpxmltaskcalendars.h"

#include "msproject/mpxmlcalendars.h"

#include "activitymanager.h"
#include "calendar.h"
#include "decimaltext.h"
#include "mpxprojectdata.h"

#include <glog/logging.h>

#include <algorithm>
#include <string>

namespace prj_convert {

namespace {

// Project writes -1 for a task on the project's calendar.
constexpr std::int32_t kProjectCalendarUid = -1;

}  // namespace

MsTaskCalendars::MsTaskCalendars(const schedule::ActivityManager& manager, const mpp::MpxProjectData& data,
                                 MsProjectSource source) {
  const std::shared_ptr<schedule::Calendar>& defaultCalendar = manager.getDefaultCalendar();
  default_ = {defaultCalendar, msWorkingHours(data, defaultCalendar ? defaultCalendar->getName() : std::string())};
  // The elapsed-duration calendar works round the clock.
  elapsed_ = {manager.getCalendarByName(kElapsedDurationCalendarName), WorkingHours::wholeDays()};
  // For MPX the field position stays unset, which sends its tasks without an elapsed duration to
  // the default calendar.
  if (source != MsProjectSource::ProjectXml) return;
  const auto& names = data.taskExtraFieldNames;
  const auto field = std::find(names.begin(), names.end(), kTaskCalendarField);
  if (field == names.end()) return;
  calendarField_ = static_cast<std::size_t>(field - names.begin());
  for (const auto& [name, calendar] : data.calendars) {
    if (!calendar) continue;
    // A calendar the schedule does not hold is left out. If two share a UID, try_emplace keeps the
    // first.
    if (std::shared_ptr<schedule::Calendar> schedule = manager.getCalendarByName(name))
      byUid_.try_emplace(calendar->uid, MsTaskCalendar{std::move(schedule), msWorkingHours(data, name)});
  }
}

const MsTaskCalendar& MsTaskCalendars::of(const mpp::MpxTask& task) const {
  // Tested first, so an elapsed duration outranks a calendar the task names.
  if (task.duration.elapsed && elapsed_.calendar) return elapsed_;
  // A task may hold fewer extra values than there are field names, so the position is checked
  // against its own list.
  if (!calendarField_ || *calendarField_ >= task.extraValues.size()) return default_;
  const std::string& text = task.extraValues[*calendarField_];
  if (text.empty()) return default_;
  const std::optional<std::int32_t> uid = base::readInteger<std::int32_t>(text);
  // Text that is no integer gives an empty optional, which does not equal -1 and so falls through
  // to the warning.
  if (uid == kProjectCalendarUid) return default_;
  if (uid) {
    const auto found = byUid_.find(*uid);
    if (found != byUid_.end()) return found->second;
  }
  LOG(WARNING) << "Task " << task.id << " names calendar " << text
               << ", which is not among the file's calendars; it counts on the default calendar.";
  return default_;
}

}  // namespace prj_convert
