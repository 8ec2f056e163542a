#pragma once
// The hours per day by which the XER import turns the file's hour counts into
// working days. The calendars step records each calendar's hours; a calendar
// it did not record (or recorded as zero) would make a division give infinity
// or NaN, so such a calendar, and an activity without any calendar, count 8
// hours a day, with one WARNING per calendar.
//
//   XerHoursPerDay hours(maps.calendarHours);
//   double days = lagHours / hours.of(manager.getCalendar(successor));

#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace schedule {
class Calendar;
}  // namespace schedule

namespace prj_convert {

class XerHoursPerDay {
 public:
  // The day length an XER file assumes when it names none.
  static constexpr double fallbackHours = 8.0;

  // Borrows the map; it must outlive this object.
  explicit XerHoursPerDay(const std::unordered_map<std::shared_ptr<schedule::Calendar>, double>& calendarHours);

  // The calendar's recorded hours when they are a positive number, otherwise
  // fallbackHours, warned about the first time this object meets the calendar.
  // A null calendar stands for "no calendar at all".
  double of(const std::shared_ptr<schedule::Calendar>& calendar);

 private:
  const std::unordered_map<std::shared_ptr<schedule::Calendar>, double>& hours_;
  std::unordered_set<const schedule::Calendar*> warned_;
};

}  // namespace prj_convert
