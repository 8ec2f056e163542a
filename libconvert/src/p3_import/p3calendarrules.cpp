/*
 * Works out the calendar decisions of the import on plain values, without touching the model or
 * the database. The weekday flags made first are what the search for an observed day reads, so
 * both must number the days from Sunday as 0.
 */
#include "p3_import/p3calendarrules.h"

#include <algorithm>

namespace prj_convert {

P3Weekdays p3WorkingWeekdays(const std::array<std::int16_t, 7>& mondayFirst) {
  P3Weekdays working{};
  // Monday is weekday 1, ..., Saturday 6, Sunday 0.
  for (std::size_t i = 0; i < mondayFirst.size(); ++i) working[(i + 1) % 7] = mondayFirst[i] != 0;
  return working;
}

bool anyWorkingWeekday(const P3Weekdays& working) {
  return std::any_of(working.begin(), working.end(), [](bool day) { return day; });
}

bool isP3CalendarSlot(std::uint8_t slotType) { return slotType == 3 || slotType == 5; }

std::string uniqueP3CalendarName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  // Ends only when the callback refuses a name, so it must not answer true for everything.
  for (std::int64_t n = 1;; ++n) {
    std::string numbered = name + " " + std::to_string(n);
    if (!taken(numbered)) return numbered;
  }
}

void P3CalendarUsage::count(std::int16_t calendar) {
  const std::int64_t now = ++counts_[calendar];
  // The strict comparison keeps the earlier calendar on a tie.
  if (!best_ || (counts_.size() == 1) || now > counts_[*best_]) best_ = calendar;
}

std::vector<boost::gregorian::date> p3HolidayDays(const boost::gregorian::date& first,
                                                  const boost::gregorian::date& last) {
  std::vector<boost::gregorian::date> days;
  if (last < first) return days;
  // Counted rather than stepped, so that a range ending on the last date the
  // date type holds never steps past it.
  const long count = (last - first).days() + 1;
  days.reserve(static_cast<std::size_t>(count));
  for (long i = 0; i < count; ++i) days.push_back(first + boost::gregorian::days(i));
  return days;
}

std::optional<boost::gregorian::date> p3ObservedDay(const boost::gregorian::date& day, const P3Weekdays& working) {
  const int weekday = day.day_of_week().as_number();
  // Three days either way cover the whole week, and adding 7 keeps the index from going negative.
  // A Sunday with Monday to Friday working finds Saturday off and moves to Monday.
  for (int k = 1; k <= 3; ++k) {
    if (working[(weekday - k + 7) % 7]) return day - boost::gregorian::days(k);
    if (working[(weekday + k) % 7]) return day + boost::gregorian::days(k);
  }
  return std::nullopt;
}

}  // namespace prj_convert
