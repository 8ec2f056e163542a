#pragma once
// The calendar each task of the Microsoft Project import counts its dates and
// durations on, with the working hours that place the edges of its days:
// - a task with an elapsed duration: the elapsed-duration calendar, round the
//   clock (when the calendar step added it);
// - a Project XML task whose CalendarUID names a calendar of the file: the
//   schedule's calendar of that name, with the file's hours for it;
// - every other task: the schedule's default calendar, with the file's hours
//   for it.
//
//   const MsTaskCalendars calendars(manager, data, MsProjectSource::ProjectXml);
//   const MsTaskCalendar& on = calendars.of(task);   // on.calendar, on.hours
//
// Made after the calendar step and before the first task; the schedule's
// calendars must outlive it.

#include "msproject/mpxmlvalues.h"

#include "workinghours.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace mpp {
class MpxProjectData;
struct MpxTask;
}  // namespace mpp

namespace schedule {
class ActivityManager;
class Calendar;
}  // namespace schedule

namespace prj_convert {

// The Project XML task field that names the task's own calendar by its UID;
// -1 (or no field) for the project's calendar. The reader keeps it among the
// extra task fields, and the export writes it there.
inline constexpr std::string_view kTaskCalendarField = "CalendarUID";

struct MsTaskCalendar {
  std::shared_ptr<schedule::Calendar> calendar;  // null in a schedule without calendars
  WorkingHours hours;
};

class MsTaskCalendars {
 public:
  MsTaskCalendars(const schedule::ActivityManager& manager, const mpp::MpxProjectData& data, MsProjectSource source);

  // A CalendarUID that names no calendar of the file is logged (WARNING,
  // naming the task) and the task counts on the default calendar.
  const MsTaskCalendar& of(const mpp::MpxTask& task) const;

 private:
  MsTaskCalendar default_;
  MsTaskCalendar elapsed_;
  // The file's calendars by their UIDs.
  std::unordered_map<std::int32_t, MsTaskCalendar> byUid_;
  std::optional<std::size_t> calendarField_;
};

}  // namespace prj_convert
