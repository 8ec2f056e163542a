/*
 * Turns instants that carry a time of day into whole-day dates. The hours come from a weekly table
 * with dated exceptions, each day reduced to one window from first begin to last end; the calendar
 * says which days work. From both, the reader finds the day an instant counts for as a start, a
 * finish or a data date, and answers a midnight. Special instants pass through unchanged. The side
 * functions at the end choose which reading a date of an activity or constraint needs.
 */
#include "workinghours.h"

#include "calendar.h"
#include "ticks.h"

#include <algorithm>

namespace prj_convert {

namespace {

using schedule::Ticks;
using schedule::gregorian::DayNumber;

constexpr Ticks kTicksPerSecond = 1'000'000;

// Widened before multiplying: 86,400 seconds make 86,400,000,000 ticks, more than 32 bits hold.
Ticks ticksOfSeconds(std::int32_t seconds) { return Ticks{seconds} * kTicksPerSecond; }

}  // namespace

// Breaks between periods are ignored: 08:00 to 12:00 and 13:00 to 17:00 give 08:00 to 17:00.
WorkingWindow windowOf(std::span<const WorkPeriod> periods) {
  if (periods.empty()) return WorkingWindow{};
  // Starts inside out, so the first period sets both ends.
  WorkingWindow window{kSecondsPerDay, 0};
  for (const WorkPeriod& period : periods) {
    const std::int32_t begin = std::clamp(period.begin, 0, kSecondsPerDay);
    // A period ending at or before its begin runs past midnight and counts to the end of this day:
    // 22:00 to 06:00 gives 22:00 to 24:00.
    const std::int32_t end = period.end <= period.begin ? kSecondsPerDay : std::clamp(period.end, 0, kSecondsPerDay);
    window.begin = std::min(window.begin, begin);
    window.end = std::max(window.end, end);
  }
  return window;
}

const WorkingHours& WorkingHours::wholeDays() {
  static const WorkingHours kWholeDays;
  return kWholeDays;
}

void WorkingHours::setWeekday(int weekday, const WorkingWindow& window) {
  if (weekday >= 0 && weekday < 7) week_[static_cast<std::size_t>(weekday)] = window;
}

// The new range wins over what it overlaps, and the parts outside it keep their window: setting
// days 4 to 6 inside 1 to 10 leaves 1 to 3, 4 to 6 and 7 to 10. The ranges stay sorted and free of
// overlap, which on() relies on.
void WorkingHours::setDays(DayNumber first, DayNumber last, const WorkingWindow& window) {
  if (last < first) return;
  std::vector<DatedWindow> kept;
  kept.reserve(dated_.size() + 2);
  for (const DatedWindow& dated : dated_) {
    if (dated.last < first || dated.first > last) {
      kept.push_back(dated);
      continue;
    }
    if (dated.first < first) kept.push_back({dated.first, first - 1, dated.window});
    if (dated.last > last) kept.push_back({last + 1, dated.last, dated.window});
  }
  kept.push_back({first, last, window});
  std::sort(kept.begin(), kept.end(), [](const DatedWindow& a, const DatedWindow& b) { return a.first < b.first; });
  dated_ = std::move(kept);
}

WorkingWindow WorkingHours::on(DayNumber day) const {
  const auto after = std::upper_bound(dated_.begin(), dated_.end(), day,
                                      [](DayNumber d, const DatedWindow& w) { return d < w.first; });
  // Without overlaps, only the last range starting at or before the day can hold it.
  if (after != dated_.begin() && std::prev(after)->last >= day) return std::prev(after)->window;
  return week_[static_cast<std::size_t>(schedule::gregorian::weekdayOf(day))];
}

bool WorkingDayReader::works(DayNumber day) const {
  if (calendar_ == nullptr) return true;
  const Ticks midnight = schedule::midnightTicks(day);
  // On a working day the search from midnight answers that same midnight.
  const Ticks first = calendar_->nextWorkingStart(midnight, schedule::BaseUnit::Days);
  // A calendar without working time cannot say: the day counts as working.
  return first == midnight || schedule::isSpecialTicks(first);
}

DayNumber WorkingDayReader::startDayOf(const schedule::Instant& t) const {
  const Ticks ticks = schedule::toTicks(t);
  const DayNumber day = schedule::dayOf(ticks);
  // The end itself is already too late. With hours of 08:00 to 17:00, Monday to Friday, a start on
  // Friday at 16:59 stays on Friday, and one at 17:00 moves to Monday.
  if (works(day) && schedule::timeOfDayTicks(ticks) < ticksOfSeconds(hours_.on(day).end)) return day;
  if (calendar_ == nullptr) return day + 1;
  const Ticks next = calendar_->nextWorkingStart(schedule::midnightTicks(day + 1), schedule::BaseUnit::Days);
  return schedule::isSpecialTicks(next) ? day : schedule::dayOf(next);
}

DayNumber WorkingDayReader::finishDayOf(const schedule::Instant& t) const {
  const Ticks ticks = schedule::toTicks(t);
  const DayNumber day = schedule::dayOf(ticks);
  // The mirror of startDayOf: in that same week a finish on Monday at 08:00 belongs to Friday, one
  // at 08:01 to Monday.
  if (works(day) && schedule::timeOfDayTicks(ticks) > ticksOfSeconds(hours_.on(day).begin)) return day;
  if (calendar_ == nullptr) return day - 1;
  // The working day before the first one at or after t's day.
  const Ticks previous = calendar_->addWorkingUnits(schedule::midnightTicks(day), -1, schedule::BaseUnit::Days);
  return schedule::isSpecialTicks(previous) ? day : schedule::dayOf(previous);
}

DayNumber WorkingDayReader::dataDayOf(const schedule::Instant& t) const {
  const Ticks ticks = schedule::toTicks(t);
  const DayNumber day = schedule::dayOf(ticks);
  // Unlike a start, a data date does not skip days off: Friday at 17:00 gives Saturday, and any
  // time on Saturday stays there.
  if (!works(day) || schedule::timeOfDayTicks(ticks) < ticksOfSeconds(hours_.on(day).end)) return day;
  return day + 1;
}

schedule::Instant WorkingDayReader::dataDate(const schedule::Instant& t) const {
  if (t.is_special()) return t;
  return schedule::gregorian::midnightOf(dataDayOf(t));
}

schedule::Instant WorkingDayReader::start(const schedule::Instant& t) const {
  if (t.is_special()) return t;
  return schedule::gregorian::midnightOf(startDayOf(t));
}

schedule::Instant WorkingDayReader::finish(const schedule::Instant& t) const {
  if (t.is_special()) return t;
  // A finish is the midnight that ends its day, so Friday at 17:00 reads as Saturday 00:00, where
  // finishDay answers Friday 00:00.
  return schedule::gregorian::midnightOf(finishDayOf(t) + 1);
}

schedule::Instant WorkingDayReader::finishDay(const schedule::Instant& t) const {
  if (t.is_special()) return t;
  return schedule::gregorian::midnightOf(finishDayOf(t));
}

schedule::Instant WorkingDayReader::read(const schedule::Instant& t, DateSide side) const {
  switch (side) {
    case DateSide::Start:
      return start(t);
    case DateSide::Finish:
      return finish(t);
    default:
      return finishDay(t);
  }
}

// Both dates of a milestone are read from one side, so equal instants stay equal. Read as a start,
// a finish milestone on Friday at 17:00 would jump to Monday.
DateSide startSideOf(schedule::Activity::Type type) {
  return type == schedule::Activity::FinishMilestone ? DateSide::Finish : DateSide::Start;
}

DateSide finishSideOf(schedule::Activity::Type type) {
  return type == schedule::Activity::StartMilestone ? DateSide::Start : DateSide::Finish;
}

DateSide constraintSideOf(schedule::ConstraintType type) {
  switch (type) {
    case schedule::ConstraintType::FinishNoEarlier:
    case schedule::ConstraintType::FinishNoLater:
    case schedule::ConstraintType::MustFinishOn:
      // Finish constraints name the day itself, not the midnight after it.
      return DateSide::FinishDay;
    default:
      return DateSide::Start;
  }
}

}  // namespace prj_convert
