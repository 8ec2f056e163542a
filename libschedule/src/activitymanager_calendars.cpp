// The schedule's calendars, their assignment to activities, and the summary
// figures the reports ask for.
//
// An activity without an assignment of its own follows the default calendar,
// so removing a calendar only drops assignments: its activities fall back to
// the default without any further edit.

#include "activitymanager.h"
#include "calendar.h"
#include "nonwork.h"

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace schedule {

namespace {

// No calendar takes part, so non-work days count like all others.
std::int32_t daysBetween(const Instant& from, const Instant& to) { return unitsBetween(from, to, BaseUnit::Days); }

}  // namespace

// ---- Calendars ----

bool ActivityManager::addCalendar(const std::shared_ptr<Calendar>& calendar) {
  if (!calendar) {
    LOG(ERROR) << "null calendar passed into addCalendar";
    return false;
  }
  // Duplicates are recognised by identity, not by name: two different calendars called the same
  // are both accepted, and getCalendarByName() then finds the one added first.
  if (std::find(calendars.begin(), calendars.end(), calendar) != calendars.end()) {
    LOG(ERROR) << "Attempt to add calendar '" << calendar->getName() << "' to activity manager twice";
    return false;
  }
  calendars.push_back(calendar);
  return true;
}

// All refusals come before the first change, so a failed call leaves the calendars and assignments
// as they were.
bool ActivityManager::removeCalendar(const std::shared_ptr<Calendar>& calendar) {
  if (!calendar) {
    LOG(ERROR) << "null calendar passed into removeCalendar";
    return false;
  }
  const auto found = std::find(calendars.begin(), calendars.end(), calendar);
  if (found == calendars.end()) {
    LOG(ERROR) << "Attempt to remove calendar '" << calendar->getName()
               << "' but activity manager does not have this calendar";
    return false;
  }
  // Removing the default would leave every unassigned activity following a
  // calendar the schedule no longer lists (and can no longer save or edit).
  if (calendar == defaultCalendar) {
    LOG(ERROR) << "Attempt to remove calendar '" << calendar->getName()
               << "' which is the default calendar; set another default calendar first";
    return false;
  }
  calendars.erase(found);
  ++calendarRevision;
  // Slots refer to calendars by position plus one, with 0 for the default. The entry is emptied
  // instead of erased so that later numbers stay valid: with A, B, C as 1, 2, 3, removing B leaves
  // C at 3 and frees 2 for the next new calendar.
  if (const auto entry = std::find(slotCalendars.begin(), slotCalendars.end(), calendar.get());
      entry != slotCalendars.end()) {
    const auto number = static_cast<std::uint16_t>(entry - slotCalendars.begin() + 1);
    // Slots must go back to 0 before the number can be reused, or these activities would silently
    // follow whichever calendar takes it next.
    std::replace(calendarOfSlot.begin(), calendarOfSlot.end(), number, std::uint16_t{0});
    *entry = nullptr;
  }
  std::erase_if(calendarAssignments,
                [&calendar](const auto& assignment) { return assignment.second.calendar == calendar; });
  calendarUseCounts.erase(calendar.get());
  return true;
}

// Afterwards there is no default either, so getCalendar() returns an empty pointer until a new
// default is set.
void ActivityManager::clearCalendars() {
  ++calendarRevision;
  calendars.clear();
  defaultCalendar.reset();
  calendarAssignments.clear();
  calendarOfSlot.clear();
  slotCalendars.clear();
  calendarUseCounts.clear();
}

// Gives an activity its own calendar and keeps four records in step: the assignment, the slot
// number, the use count and the revision.
bool ActivityManager::assignCalendar(const Activity* activity, const std::shared_ptr<Calendar>& calendar) {
  if (activity == nullptr) LOG(ERROR) << "null activity passed into assignCalendar";
  if (!calendar) LOG(ERROR) << "null calendar passed into assignCalendar";
  if (activity == nullptr || !calendar) return false;
  // The assignment is keyed by the pointer: a foreign activity would stay here
  // after its own schedule freed it.
  if (findActivity(activity) == activitiesEnd()) {
    LOG(ERROR) << "Attempt to assign calendar '" << calendar->getName() << "' to activity '" << activity->getId()
               << "' (" << uuidToString(activity->getUuid()) << ") which is not in this activity manager";
    return false;
  }
  // Asked before the old assignment is dropped, so running out of numbers leaves the activity on
  // its previous calendar. The call also claims the number that setCalendarOfSlot() finds again
  // below.
  if (slotCalendarNumber(calendar.get()) == 0) {
    LOG(ERROR) << "Cannot assign calendar '" << calendar->getName() << "' to activity '" << activity->getId()
               << "': the schedule's activities already use " << slotCalendars.size() << " calendars";
    return false;
  }
  // Takes the activity off its former calendar's use count. Moving it from A to B lowers A by one
  // here and raises B by one below.
  unassignCalendar(activity);
  // The rising sequence number records the order of assignment, which getActivitiesWithCalendar()
  // uses for its result.
  calendarAssignments[activity] = CalendarAssignment{calendar, ++calendarAssignmentSequence};
  setCalendarOfSlot(activity, calendar.get());
  ++calendarUseCounts[calendar.get()];
  return true;
}

// Returns the calendar's number and claims one if it has none: first its existing entry, then one
// emptied by removeCalendar(), then a new one at the end. With entries A, empty, C a new calendar
// gets 2. A result of 0 means that no number is left.
std::uint16_t ActivityManager::slotCalendarNumber(Calendar* calendar) {
  auto entry = std::find(slotCalendars.begin(), slotCalendars.end(), calendar);
  if (entry == slotCalendars.end()) entry = std::find(slotCalendars.begin(), slotCalendars.end(), nullptr);
  if (entry == slotCalendars.end()) {
    // The number is the position plus one and must fit 16 bits, so the list stops at 65535
    // entries.
    if (slotCalendars.size() == std::numeric_limits<std::uint16_t>::max()) return 0;
    entry = slotCalendars.insert(slotCalendars.end(), calendar);
  }
  *entry = calendar;
  return static_cast<std::uint16_t>(entry - slotCalendars.begin() + 1);
}

void ActivityManager::setCalendarOfSlot(const Activity* activity, Calendar* calendar) {
  ++calendarRevision;
  const std::size_t slot = activityPool.slotOf(activity);
  if (slot == ActivityPool::noSlot) return;
  // A slot past the end of the vector already means the default calendar, so clearing one needs no
  // growth. Otherwise the vector grows to the pool's full slot count at once, not slot by slot.
  if (calendarOfSlot.size() <= slot) {
    if (calendar == nullptr) return;
    calendarOfSlot.resize(activityPool.slotCount(), 0);
  }
  calendarOfSlot[slot] = calendar == nullptr ? 0 : slotCalendarNumber(calendar);
}

// Returns the activity to the default calendar; false means it had no assignment of its own.
bool ActivityManager::unassignCalendar(const Activity* activity) {
  const auto found = calendarAssignments.find(activity);
  if (found == calendarAssignments.end()) return false;
  // The count is lowered first, since the calendar is read from the assignment that is erased
  // next. A count that reaches zero is removed, which keeps unused calendars out of
  // checkUsedCalendars().
  const auto count = calendarUseCounts.find(found->second.calendar.get());
  if (count != calendarUseCounts.end() && --count->second <= 0) calendarUseCounts.erase(count);
  calendarAssignments.erase(found);
  setCalendarOfSlot(activity, nullptr);
  return true;
}

// The result refers to the manager's own pointer, so copy it if it must outlive a change of
// assignment or default. It is empty when the activity follows a default that was never set.
const std::shared_ptr<Calendar>& ActivityManager::getCalendar(const Activity* activity) const {
  // Most activities follow the default calendar: skip the look-up then.
  if (calendarAssignments.empty()) return defaultCalendar;
  const auto found = calendarAssignments.find(activity);
  return found == calendarAssignments.end() ? defaultCalendar : found->second.calendar;
}

bool ActivityManager::usesDefaultCalendar(const Activity* activity) const {
  return !calendarAssignments.contains(activity);
}

std::vector<const Activity*> ActivityManager::getActivitiesWithCalendar(
    const std::shared_ptr<Calendar>& calendar) const {
  std::vector<std::pair<std::uint64_t, const Activity*>> bySequence;
  for (const auto& [activity, assignment] : calendarAssignments) {
    if (assignment.calendar == calendar) bySequence.emplace_back(assignment.sequence, activity);
  }
  std::sort(bySequence.begin(), bySequence.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const Activity*> assigned;
  assigned.reserve(bySequence.size());
  for (const auto& entry : bySequence) assigned.push_back(entry.second);
  return assigned;
}

// Only a listed calendar may become the default; together with the refusal in removeCalendar()
// this keeps the default in the list. Slots need no edit, as 0 stands for whichever calendar is
// the default now.
bool ActivityManager::setDefaultCalendar(const std::shared_ptr<Calendar>& calendar) {
  if (!calendar) return false;
  if (std::find(calendars.begin(), calendars.end(), calendar) == calendars.end()) {
    LOG(ERROR) << "Attempting to set default calendar to an unknown calendar";
    return false;
  }
  defaultCalendar = calendar;
  ++calendarRevision;
  return true;
}

std::shared_ptr<Calendar> ActivityManager::getCalendarByName(const std::string& name) const {
  const auto found =
      std::find_if(calendars.begin(), calendars.end(),
                   [&name](const std::shared_ptr<Calendar>& calendar) { return calendar->getName() == name; });
  return found == calendars.end() ? nullptr : *found;
}

// True only if the period is non-work in the default calendar and in every assigned one. The
// default is asked even when no activity follows it, and the use counts let each assigned calendar
// be asked once instead of once per activity.
bool ActivityManager::checkUsedCalendars(const Period& period, BaseUnit unit) const {
  if (!defaultCalendar) {
    LOG(ERROR) << "Cannot check the used calendars for non-work time: the activity manager has no default calendar";
    return false;
  }
  if (!defaultCalendar->isNonWork(period, unit)) return false;
  // The counts key calendars by identity only; the calendars themselves are the
  // shared, mutable objects the assignments hold (answering fills their caches).
  return std::all_of(calendarUseCounts.begin(), calendarUseCounts.end(), [&](const auto& entry) {
    return entry.second <= 0 || const_cast<Calendar*>(entry.first)->isNonWork(period, unit);
  });
}

// ---- Statistics ----

std::int32_t ActivityManager::getCalendarDaysTotal() const { return daysBetween(projectStart, getLatestFinish()); }

std::int32_t ActivityManager::getCalendarDaysRemaining(const Instant& from) const {
  const Instant latest = getLatestFinish();
  if (latest < from) return 0;
  return daysBetween(from, latest);
}

// Counts by the default calendar alone; activities with calendars of their own do not change the
// figure.
std::int32_t ActivityManager::getWorkDaysTotal() const {
  if (!defaultCalendar) {
    LOG(ERROR) << "Cannot count the total work days: the activity manager has no default calendar";
    return 0;
  }
  const Instant end = projectStart + BaseSpan(getCalendarDaysTotal(), BaseUnit::Days);
  return defaultCalendar->getWorkingSpan(RealBasePeriod(projectStart, end, BaseUnit::Days)).count;
}

std::int32_t ActivityManager::getWorkDaysRemaining(const Instant& from) const {
  // Tested before the default calendar, so a schedule that is already over gives 0 without an
  // error in the log.
  if (getLatestFinish() < from) return 0;
  if (!defaultCalendar) {
    LOG(ERROR) << "Cannot count the remaining work days: the activity manager has no default calendar";
    return 0;
  }
  const Instant end = from + BaseSpan(getCalendarDaysRemaining(from), BaseUnit::Days);
  return defaultCalendar->getWorkingSpan(RealBasePeriod(from, end, BaseUnit::Days)).count;
}

// Needs both a start and a finish. An activity with a finish but no start is counted neither here
// nor as in progress.
std::int32_t ActivityManager::countCompletedActivities() const {
  return static_cast<std::int32_t>(std::count_if(activitiesBegin(), activitiesEnd(), [](const Activity* activity) {
    return activity->isStarted() && activity->isFinished();
  }));
}

std::int32_t ActivityManager::countActivitiesInProgress() const {
  return static_cast<std::int32_t>(std::count_if(activitiesBegin(), activitiesEnd(), [](const Activity* activity) {
    return activity->isStarted() && !activity->isFinished();
  }));
}

// Adds up each activity's original duration in calendar days, so parallel work counts in full: two
// activities of 5 and 3 days give 8 even if they overlap. Going through dates turns a duration of
// any unit into days.
std::int64_t ActivityManager::getCrewDaysTotal() const {
  std::int64_t total = 0;
  for (auto it = activitiesBegin(); it != activitiesEnd(); ++it) {
    const Instant start = (*it)->getCurrentStart();
    total += daysBetween(start, start + (*it)->getOriginalDuration());
  }
  return total;
}

// Measures back from the current finish, where the remaining part of the work lies.
std::int64_t ActivityManager::getCrewDaysRemaining() const {
  std::int64_t remaining = 0;
  for (auto it = activitiesBegin(); it != activitiesEnd(); ++it) {
    const Instant finish = (*it)->getCurrentFinish();
    remaining += daysBetween(finish - (*it)->getRemainingDuration(), finish);
  }
  return remaining;
}

// Returns a fraction from 0 to 1, not a percentage: 10 of 40 crew days remaining gives 0.75. If 50
// remain of 40, the raw value is -0.25 and is raised to 0. Without any crew days the result is 0,
// which also avoids a division by zero.
double ActivityManager::getPercentComplete() const {
  const std::int64_t total = getCrewDaysTotal();
  if (total <= 0) return 0.0;
  const double complete = 1.0 - static_cast<double>(getCrewDaysRemaining()) / static_cast<double>(total);
  return std::clamp(complete, 0.0, 1.0);
}

// ---- Default calendars ----

std::vector<std::shared_ptr<Calendar>> makeDefaultCalendars() {
  // The calendars are only built and returned; the caller still has to add them to a manager and
  // choose the default.
  auto fiveDay = std::make_shared<Calendar>("5 Day");
  fiveDay->addNonWork(std::make_shared<InternalWeekly>(0));
  fiveDay->addNonWork(std::make_shared<InternalWeekly>(6));
  auto sixDay = std::make_shared<Calendar>("6 Day");
  sixDay->addNonWork(std::make_shared<InternalWeekly>(0));
  auto sevenDay = std::make_shared<Calendar>("7 Day");
  return {fiveDay, sixDay, sevenDay};
}

}  // namespace schedule
