#pragma once
// The hours a calendar works on each day, as the files that bring the calendar
// state them, and the reading of a date that lies on the edge of a working day.
//
// P6 and Microsoft Project store instants to the minute; the schedule keeps
// whole working days. A finish at a day's first working minute ends nothing of
// that day: the work ended with the previous working day. A start at a day's
// last working minute begins nothing of it: the work begins with the next
// working day. A time strictly inside the working day keeps its day. A data
// date is read apart: it says when the work left may begin, on whichever
// calendar each activity has, so it keeps a day the schedule's calendar does
// not work and moves only to the next day, never over days off.
//
//   WorkingHours hours;                                   // 00:00-24:00 every day
//   hours.setWeekday(1, {8 * 3600, 16 * 3600});           // Mondays 08:00-16:00
//   WorkingDayReader reader(calendar.get(), hours);       // calendar: Monday to Friday
//   reader.finish(monday 08:00);    // the Saturday midnight that ends the Friday before
//   reader.finishDay(monday 08:00); // that Friday at midnight: the day a finish constraint names
//   reader.start(monday 16:00);     // Tuesday at midnight
//   reader.dataDate(friday 16:00);  // Saturday at midnight
//   reader.dataDate(saturday 00:00); // Saturday at midnight: a 7-day activity may start that day
//
// The schedule's calendar says which days work; the hours only place a day's
// edges. Each reading is a few comparisons and two cached calendar answers.

#include "activity.h"
#include "gregorian.h"
#include "timebase.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace schedule {
class Calendar;
}

namespace prj_convert {

inline constexpr std::int32_t kSecondsPerDay = 86'400;

// One stretch of work within a day, in seconds from midnight; an end at or
// before its begin runs to midnight (P6 writes 00:00 for it).
struct WorkPeriod {
  std::int32_t begin = 0;
  std::int32_t end = 0;
  friend bool operator==(const WorkPeriod&, const WorkPeriod&) = default;
};

// When a day's work begins and when its last period ends, in seconds from
// midnight.
struct WorkingWindow {
  std::int32_t begin = 0;
  std::int32_t end = kSecondsPerDay;
  friend bool operator==(const WorkingWindow&, const WorkingWindow&) = default;
};

// The window the periods span: the earliest begin and the latest end. Without
// periods (hours the file does not state) the whole day.
WorkingWindow windowOf(std::span<const WorkPeriod> periods);

class WorkingHours {
 public:
  // 00:00 to 24:00 every day, shared.
  static const WorkingHours& wholeDays();

  // Weekday 0 is Sunday; others are ignored.
  void setWeekday(int weekday, const WorkingWindow& window);
  // The days from first to last (both included) work in the window, whatever
  // their weekday; where ranges overlap, the later call wins.
  void setDays(schedule::gregorian::DayNumber first, schedule::gregorian::DayNumber last, const WorkingWindow& window);
  WorkingWindow on(schedule::gregorian::DayNumber day) const;

 private:
  struct DatedWindow {
    schedule::gregorian::DayNumber first;
    schedule::gregorian::DayNumber last;
    WorkingWindow window;
  };

  std::array<WorkingWindow, 7> week_{};
  // Sorted by first day, without overlaps.
  std::vector<DatedWindow> dated_;
};

// How a date is read: as the start of a working day, as the end of one (an
// activity's finish) or as the day a finish ends (a finish constraint's date).
enum class DateSide { Start, Finish, FinishDay };

// The sides of an activity's own start and finish dates. A milestone is one
// instant, so all of a start milestone's dates read as starts and all of a
// finish milestone's as finishes.
DateSide startSideOf(schedule::Activity::Type type);
DateSide finishSideOf(schedule::Activity::Type type);
// FinishDay for the finish constraints' dates, Start for the others.
DateSide constraintSideOf(schedule::ConstraintType type);

// Reads dates on one calendar's working days. A null calendar works every day.
// The instant forms give special instants back unchanged and throw
// std::out_of_range for a day beyond the years 1400-9999.
class WorkingDayReader {
 public:
  // Both must outlive the reader.
  WorkingDayReader(schedule::Calendar* calendar, const WorkingHours& hours) : calendar_(calendar), hours_(hours) {}

  // The day work starting at t begins on: t's day when it works and t lies
  // before the end of its working window, else the next working day.
  schedule::gregorian::DayNumber startDayOf(const schedule::Instant& t) const;
  // The day work finishing at t ends on: t's day when it works and t lies after
  // the beginning of its working window, else the previous working day.
  schedule::gregorian::DayNumber finishDayOf(const schedule::Instant& t) const;

  // The midnight that begins startDayOf(t).
  schedule::Instant start(const schedule::Instant& t) const;
  // The midnight that ends finishDayOf(t): an activity's finish.
  schedule::Instant finish(const schedule::Instant& t) const;
  // The midnight that begins finishDayOf(t): a finish constraint's date, which
  // names the day to finish on.
  schedule::Instant finishDay(const schedule::Instant& t) const;
  // start, finish or finishDay, as the side says.
  schedule::Instant read(const schedule::Instant& t, DateSide side) const;

  // The day a data date (or a project start) at t names: t's day when the day
  // does not work (nothing of it has begun) or t lies before the end of its
  // working window, else the day after, whether that day works or not.
  schedule::gregorian::DayNumber dataDayOf(const schedule::Instant& t) const;
  // The midnight that begins dataDayOf(t).
  schedule::Instant dataDate(const schedule::Instant& t) const;

 private:
  bool works(schedule::gregorian::DayNumber day) const;

  schedule::Calendar* calendar_;
  const WorkingHours& hours_;
};

}  // namespace prj_convert
