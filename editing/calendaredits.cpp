/*
 * Edits calendars through entries that pair a working copy with the schedule's own object. Changes
 * to names and rules go to the edited side, while the default and the removals are recorded by
 * target, the object the schedule knows or will be given. apply() checks the names before its
 * first write, then handles entries, default and removals in that order. It also destroys the
 * entries, so references to them end there.
 */
#include "calendaredits.h"

#include "recurrenceform.h"

#include <glog/logging.h>

#include <algorithm>
#include <map>
#include <utility>

namespace editing {

schedule::Period dayPeriod(const boost::gregorian::date& day) {
  const schedule::Instant midnight(day);
  return schedule::Period(midnight, boost::posix_time::hours(24));
}

CalendarEdits::CalendarEdits(schedule::ActivityManager& schedule)
    : schedule_(schedule), default_(schedule.getDefaultCalendar()) {
  // default_ is the schedule's own object, as each target is, which lets isDefault() compare
  // pointers. Every entry is allocated separately so that references from add() and copy() survive
  // growth of the vector.
  entries_.reserve(schedule.getCalendars().size());
  for (const std::shared_ptr<schedule::Calendar>& calendar : schedule.getCalendars()) {
    entries_.push_back(
        std::make_unique<CalendarEntry>(CalendarEntry{std::make_shared<schedule::Calendar>(*calendar), calendar}));
  }
}

CalendarEntry& CalendarEdits::add() {
  auto calendar = std::make_shared<schedule::Calendar>(kNewCalendarName);
  // The same pointer on both sides is what marks the entry as new for isNew().
  return *entries_.emplace_back(std::make_unique<CalendarEntry>(CalendarEntry{calendar, calendar}));
}

CalendarEntry& CalendarEdits::copy(const CalendarEntry& entry) {
  // Taken from the edited side, so unapplied changes are copied too. The name is now used twice,
  // and apply() refuses until one of the two is renamed.
  auto calendar = std::make_shared<schedule::Calendar>(*entry.edited);
  return *entries_.emplace_back(std::make_unique<CalendarEntry>(CalendarEntry{calendar, calendar}));
}

std::optional<CalendarRefusal> CalendarEdits::remove(const CalendarEntry& entry) {
  if (isDefault(entry)) {
    return CalendarRefusal{"Error Deleting Calendar",
                           "The default calendar can't be removed, please set a different calendar as the default "
                           "calendar first."};
  }
  // Found by address, so the argument must be an entry of this list and not a copy of one.
  const auto found = std::ranges::find_if(entries_, [&entry](const auto& each) { return each.get() == &entry; });
  if (found == entries_.end()) {
    LOG(ERROR) << "Removing a calendar the editor does not list";
    return std::nullopt;
  }
  // Has to come before the erase, which destroys the object that entry refers to. A new calendar
  // was never in the schedule, so there is nothing to take out later.
  if (!entry.isNew()) removed_.push_back(entry.target);
  entries_.erase(found);
  return std::nullopt;
}

std::optional<CalendarRefusal> CalendarEdits::setDefault(const CalendarEntry& entry) {
  if (isDefault(entry)) {
    return CalendarRefusal{"Error Setting Default Calendar",
                           "The default calendar can't be the same calendar as the global calendar."};
  }
  // The target and not the working copy, because the copy of an existing calendar never enters the
  // schedule.
  default_ = entry.target;
  return std::nullopt;
}

std::optional<CalendarRefusal> CalendarEdits::rename(CalendarEntry& entry, const std::string& name) {
  if (name.empty()) return CalendarRefusal{"Change Calendar Name", "Calendars must have a name."};
  entry.edited->setName(name);
  return std::nullopt;
}

std::array<bool, 7> CalendarEdits::nonWorkWeekdays(const schedule::Calendar& calendar) {
  std::array<bool, 7> nonWork{};
  for (const std::shared_ptr<schedule::NonWork>& rule : calendar.getRules()) {
    // Only weekday rules count; a rule of another kind is passed over even if it covers the same
    // weekday each week. A weekday outside 0 to 6 is ignored, so at() cannot throw.
    if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get())) {
      const int weekday = weekly->getWeekday();
      if (weekday >= 0 && weekday < 7) nonWork.at(static_cast<std::size_t>(weekday)) = true;
    }
  }
  return nonWork;
}

std::optional<CalendarRefusal> CalendarEdits::setWeekdayNonWork(CalendarEntry& entry, int weekday, bool nonWork) {
  if (weekday < 0 || weekday > 6) {
    LOG(ERROR) << "No weekday " << weekday << " to change";
    return std::nullopt;
  }
  schedule::Calendar& calendar = *entry.edited;
  if (nonWork) {
    // The change is tried on an array first, so a refusal leaves the calendar untouched. With 1 to
    // 6 already non-work, adding 0 counts 7 and is refused, while setting 3 again still counts 6
    // and passes.
    std::array<bool, 7> after = nonWorkWeekdays(calendar);
    after.at(static_cast<std::size_t>(weekday)) = true;
    if (std::ranges::count(after, true) > 6) {
      return CalendarRefusal{"Error Changing Workday",
                             "Calendars can't have more than 6 of the 7 weekdays set as non-work.\nDoing so would "
                             "make it impossible for any activities with this calendar assigned to them to finish."};
    }
    calendar.addNonWork(std::make_shared<schedule::InternalWeekly>(static_cast<std::int16_t>(weekday)));
    return std::nullopt;
  }
  const auto& rules = calendar.getRules();
  const auto found = std::ranges::find_if(rules, [weekday](const std::shared_ptr<schedule::NonWork>& rule) {
    const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(rule.get());
    return weekly != nullptr && weekly->getWeekday() == weekday;
  });
  // Passes its own copy of the pointer, which keeps the rule alive while the calendar lets go of
  // it.
  if (found != rules.end()) calendar.removeNonWork(std::shared_ptr<schedule::NonWork>(*found));
  return std::nullopt;
}

bool CalendarEdits::toggleDay(CalendarEntry& entry, const boost::gregorian::date& day) {
  schedule::Calendar& calendar = *entry.edited;
  const schedule::Period period = dayPeriod(day);
  if (calendar.isNonWork(period, schedule::BaseUnit::Days)) {
    calendar.removeNonWorkCovering(period);
    return false;
  }
  calendar.addNonWork(
      std::make_shared<schedule::Daily>(day, boost::gregorian::date(boost::date_time::pos_infin), 1, 1));
  return true;
}

std::shared_ptr<schedule::NonWork> CalendarEdits::repeatedRule(const CalendarEntry& entry,
                                                               const boost::gregorian::date& day) {
  const schedule::Period period = dayPeriod(day);
  for (const std::shared_ptr<schedule::NonWork>& rule : entry.edited->getRules()) {
    // Rules without a recurrence kind are skipped, so a day that is non-work only through one of
    // those gives null. The result is the calendar's own rule object, fit to be passed to
    // replaceRule() as the one replaced.
    if (recurrenceKindOf(*rule) && rule->isNonWork(period)) return rule;
  }
  return nullptr;
}

void CalendarEdits::replaceRule(CalendarEntry& entry, const std::shared_ptr<schedule::NonWork>& replaced,
                                const std::shared_ptr<schedule::NonWork>& replacement) {
  // Removing first matters when the replacement equals the replaced rule: the other way round it
  // would be dropped as a duplicate and then the old rule removed. A null replacement just
  // deletes.
  if (replaced) entry.edited->removeNonWork(replaced);
  if (replacement) entry.edited->addNonWork(replacement);
}

std::optional<CalendarRefusal> CalendarEdits::duplicateNames() const {
  std::map<std::string, int> uses;
  // Counts the edited names, so renames not yet applied are included. The names "A", "A" and "B"
  // give the one line "A is used by 2 calendars".
  for (const auto& entry : entries_) ++uses[entry->edited->getName()];
  std::string lines;
  for (const auto& [name, count] : uses) {
    if (count < 2) continue;
    if (!lines.empty()) lines += "\n";
    lines += name + " is used by " + std::to_string(count) + " calendars";
  }
  if (lines.empty()) return std::nullopt;
  return CalendarRefusal{
      "Cannot Modify Calendars",
      "Calendar names must be unique.  Please rename calendars with the following names:\n\n" + lines};
}

std::optional<CalendarRefusal> CalendarEdits::apply() {
  if (std::optional<CalendarRefusal> clash = duplicateNames()) return clash;
  for (const auto& entry : entries_) {
    // New calendars are added in this loop, before the default is set, since the default may be
    // one of them.
    if (entry->isNew()) {
      schedule_.addCalendar(entry->target);
    } else {
      *entry->target = *entry->edited;
    }
  }
  entries_.clear();
  // Without a default here, the schedule's own setting is left alone.
  if (default_) schedule_.setDefaultCalendar(default_);
  for (const std::shared_ptr<schedule::Calendar>& calendar : removed_) schedule_.removeCalendar(calendar);
  removed_.clear();
  return std::nullopt;
}

}  // namespace editing
