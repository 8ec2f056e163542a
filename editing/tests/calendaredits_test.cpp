/*
 * Checks the editing of a schedule's calendars on working copies that reach the schedule only
 * through apply(). Each entry pairs a target, the schedule's own calendar, with an edited copy;
 * renames, weekday changes and day toggles go to the copy, while additions, removals and the
 * choice of default are kept beside them. An edit that isn't allowed returns a refusal with a
 * caption and a message, and an empty result means it was accepted. apply() refuses as a whole if
 * names clash, and otherwise writes the copies back into the same calendar objects and empties the
 * entries. The fixture builds one small schedule that the tests then edit.
 */
#include "calendaredits.h"

#include "activity.h"
#include "everydayfrom.h"
#include "logcapture.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using boost::gregorian::Apr;
using boost::gregorian::date;
using boost::gregorian::Mar;
using editing::CalendarEdits;
using editing::CalendarEntry;
using editing::CalendarRefusal;
using schedule::Calendar;

namespace {

// An end date of positive infinity gives a recurrence without a last day.
const date kNoEnd(boost::date_time::pos_infin);

// Turns a result into text so that a failed comparison prints the reason for the refusal and not
// just that there was one.
std::string describe(const std::optional<CalendarRefusal>& refusal) {
  return refusal ? refusal->caption + ": " + refusal->message : "accepted";
}

// "Standard" (the default; Saturdays and Sundays off) used by A1, "Night"
// (Sundays and the 12th of every month off) used by N1 and N2, and "Spare"
// without rules.
class CalendarSchedule : public ::testing::Test {
 protected:
  CalendarSchedule() {
    // Weekdays count from 0 for Sunday to 6 for Saturday, here and in the arrays of
    // nonWorkWeekdays().
    standard->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    standard->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
    night->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    night->addNonWork(std::make_shared<schedule::Monthly>(date(2024, Mar, 12), kNoEnd, 1, 0, true, 0));
    for (const auto& calendar : {standard, night, spare}) EXPECT_TRUE(plan.addCalendar(calendar));
    // The calendar has to be in the schedule before it becomes the default, so this follows the
    // loop that adds all three.
    EXPECT_TRUE(plan.setDefaultCalendar(standard));
    for (const char* id : {"A1", "N1", "N2"}) plan.addActivity(schedule::Activity(id, schedule::BaseUnit::Days));
    EXPECT_TRUE(plan.assignCalendar(plan.findActivityById("A1"), standard));
    EXPECT_TRUE(plan.assignCalendar(plan.findActivityById("N1"), night));
    EXPECT_TRUE(plan.assignCalendar(plan.findActivityById("N2"), night));
  }

  // "name[rule count]" of each calendar of the schedule, "*" after the default.
  std::vector<std::string> calendars() const {
    std::vector<std::string> shown;
    for (const auto& calendar : plan.getCalendars()) {
      // The default is recognised by pointer, so a second calendar with the same name and rules
      // would not get the star.
      shown.push_back(calendar->getName() + "[" + std::to_string(calendar->getRules().size()) + "]" +
                      (calendar == plan.getDefaultCalendar() ? "*" : ""));
    }
    return shown;
  }
  // An activity that follows the default gives "default" and not that calendar's name, which lets
  // a test tell it apart from one with a calendar of its own.
  std::string calendarOf(const char* id) const {
    const schedule::Activity* activity = plan.findActivityById(id);
    return plan.usesDefaultCalendar(activity) ? "default" : plan.getCalendar(activity)->getName();
  }
  // Positions are those of the current list: removing an entry moves the later ones down by one,
  // so the same index can mean another calendar afterwards. An index past the end throws from at()
  // instead of reading beyond the list.
  static CalendarEntry& entry(const CalendarEdits& edits, std::size_t index) { return *edits.entries().at(index); }

  schedule::ActivityManager plan{schedule::BaseUnit::Days};
  std::shared_ptr<Calendar> standard = std::make_shared<Calendar>("Standard");
  std::shared_ptr<Calendar> night = std::make_shared<Calendar>("Night");
  std::shared_ptr<Calendar> spare = std::make_shared<Calendar>("Spare");
};

}  // namespace

TEST_F(CalendarSchedule, OpensOnCopiesOfTheCalendarsInTheirOrder) {
  const CalendarEdits edits(plan);
  ASSERT_EQ(edits.entries().size(), 3U);
  const std::shared_ptr<Calendar> targets[] = {standard, night, spare};
  for (std::size_t i = 0; i < 3; ++i) {
    const CalendarEntry& each = entry(edits, i);
    EXPECT_EQ(each.target, targets[i]);
    // The first comparison is of pointers and the one below of contents: the copy has to be
    // another object with an equal calendar in it.
    EXPECT_NE(each.edited, each.target);
    EXPECT_FALSE(each.isNew());
    EXPECT_TRUE(*each.edited == *each.target);
  }
  EXPECT_EQ(edits.defaultCalendar(), standard);
  EXPECT_TRUE(edits.isDefault(entry(edits, 0)));
  EXPECT_FALSE(edits.isDefault(entry(edits, 1)));
}

// The working copies change, the schedule does not, until apply().
TEST_F(CalendarSchedule, EditsDroppedWithoutApplyLeaveTheScheduleAsItWas) {
  const std::vector<std::string> before = calendars();
  // A copy by value, since the night pointer would show any change made through it and comparing
  // it with itself would prove nothing.
  const Calendar nightBefore(*night);
  {
    CalendarEdits edits(plan);
    // EXPECT_FALSE on an edit means that it returned no refusal, so the edit was accepted.
    EXPECT_FALSE(edits.rename(entry(edits, 1), "Late"));
    EXPECT_FALSE(edits.setWeekdayNonWork(entry(edits, 1), 3, true));
    CalendarEdits::toggleDay(entry(edits, 1), date(2024, Mar, 12));
    edits.add();
    EXPECT_FALSE(edits.setDefault(entry(edits, 2)));
    // Accepted only because Spare became the default in the line before; removing the current
    // default is refused.
    EXPECT_FALSE(edits.remove(entry(edits, 0)));
  }
  EXPECT_EQ(calendars(), before);
  EXPECT_TRUE(*night == nightBefore);
  EXPECT_EQ(calendarOf("N1"), "Night");
}

TEST_F(CalendarSchedule, TheSeventhNonWorkWeekdayIsRefused) {
  CalendarEdits edits(plan);
  CalendarEntry& week = entry(edits, 0);
  // Sunday and Saturday are off already, so adding 1 to 4 makes six and leaves only Friday,
  // weekday 5, as a working day.
  for (int weekday = 1; weekday <= 4; ++weekday) {
    EXPECT_EQ(describe(edits.setWeekdayNonWork(week, weekday, true)), "accepted") << weekday;
  }
  const std::optional<CalendarRefusal> refused = edits.setWeekdayNonWork(week, 5, true);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->caption, "Error Changing Workday");
  EXPECT_EQ(refused->message,
            "Calendars can't have more than 6 of the 7 weekdays set as non-work.\nDoing so would make it impossible "
            "for any activities with this calendar assigned to them to finish.");
  // Counts the rules themselves, as a refused call must not leave a seventh one behind. The cast
  // picks out the weekday rules from other kinds of non-work.
  int weekdayRules = 0;
  for (const auto& rule : week.edited->getRules())
    weekdayRules += dynamic_cast<schedule::InternalWeekly*>(rule.get()) ? 1 : 0;
  EXPECT_EQ(weekdayRules, 6);
  EXPECT_EQ(CalendarEdits::nonWorkWeekdays(*week.edited),
            (std::array<bool, 7>{true, true, true, true, true, false, true}));
  // Working again: the weekday's rule goes, the others stay.
  EXPECT_FALSE(edits.setWeekdayNonWork(week, 0, false));
  EXPECT_EQ(CalendarEdits::nonWorkWeekdays(*week.edited),
            (std::array<bool, 7>{false, true, true, true, true, false, true}));
  // Six rules less the one for Sunday leaves five, so there is room for Friday, which was refused
  // a moment ago.
  EXPECT_EQ(week.edited->getRules().size(), 5U);
  EXPECT_EQ(describe(edits.setWeekdayNonWork(week, 5, true)), "accepted");
}

TEST_F(CalendarSchedule, DuplicateNamesAreListedAndNothingIsApplied) {
  const struct {
    const char* name;
    std::function<void(CalendarEdits&)> edit;
    const char* lines;
  } cases[] = {
      {"two adds", [](CalendarEdits& edits) { edits.add(), edits.add(); }, "New Calendar is used by 2 calendars"},
      {"a copy of the default", [](CalendarEdits& edits) { edits.copy(entry(edits, 0)); },
       "Standard is used by 2 calendars"},
      {"two names, in name order",
       [](CalendarEdits& edits) {
         // A rename to a name already in use is not refused at once; clashes are looked for in
         // apply(), so names may overlap while editing goes on.
         edits.rename(entry(edits, 2), "Night");
         edits.copy(entry(edits, 0));
         // This one keeps the name "New Calendar", which nothing else uses here, so it is not in
         // the list. Night is used three times: by the original, the renamed Spare and the
         // calendar added next.
         edits.add();
         edits.rename(edits.add(), "Night");
       },
       "Night is used by 3 calendars\nStandard is used by 2 calendars"},
  };
  const std::vector<std::string> before = calendars();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CalendarEdits edits(plan);
    c.edit(edits);
    const std::optional<CalendarRefusal> refused = edits.apply();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->caption, "Cannot Modify Calendars");
    EXPECT_EQ(
        refused->message,
        std::string("Calendar names must be unique.  Please rename calendars with the following names:\n\n") + c.lines);
    EXPECT_EQ(calendars(), before);
    // After a refusal the entries are still there, so the names can be corrected and apply()
    // called again. After a success they are gone.
    EXPECT_FALSE(edits.entries().empty());
  }
}

TEST_F(CalendarSchedule, ApplyKeepsEachCalendarsIdentityAndActivities) {
  // Night is renamed and gets Saturday off as its third rule, and a new calendar without rules is
  // added.
  CalendarEdits edits(plan);
  EXPECT_FALSE(edits.rename(entry(edits, 1), "Late Shift"));
  EXPECT_FALSE(edits.setWeekdayNonWork(entry(edits, 1), 6, true));
  EXPECT_FALSE(edits.rename(edits.add(), "Weekend"));
  EXPECT_EQ(describe(edits.apply()), "accepted");
  EXPECT_TRUE(edits.entries().empty());
  EXPECT_EQ(calendars(), (std::vector<std::string>{"Standard[2]*", "Late Shift[3]", "Spare[0]", "Weekend[0]"}));
  // The same object as before, not a replacement with the new contents. That is why N1, which was
  // assigned to it, now reports "Late Shift" without being assigned again.
  EXPECT_EQ(plan.getCalendars().at(1), night);
  EXPECT_EQ(calendarOf("N1"), "Late Shift");
  // Only Sunday and Saturday show. The rule for the 12th of each month is still among the three,
  // but it is no weekday rule and has no place in this array.
  EXPECT_EQ(CalendarEdits::nonWorkWeekdays(*night),
            (std::array<bool, 7>{true, false, false, false, false, false, true}));
}

// The schedule refuses to remove its default: the new default is set first.
TEST_F(CalendarSchedule, ANewDefaultLetsTheOldOneGo) {
  CalendarEdits edits(plan);
  CalendarEntry& added = edits.add();
  EXPECT_FALSE(edits.rename(added, "Five Day"));
  EXPECT_FALSE(edits.setDefault(added));
  EXPECT_FALSE(edits.remove(entry(edits, 0)));
  // Index 0 again, because Night moved up when Standard was removed.
  EXPECT_FALSE(edits.remove(entry(edits, 0)));  // Night
  // Removed calendars are listed in the order they were removed, as the schedule's own objects and
  // not as copies.
  EXPECT_EQ(edits.removed(), (std::vector<std::shared_ptr<Calendar>>{standard, night}));
  LogCapture log;
  EXPECT_EQ(describe(edits.apply()), "accepted");
  EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  EXPECT_EQ(calendars(), (std::vector<std::string>{"Spare[0]", "Five Day[0]*"}));
  // Activities whose calendar was removed fall back to the default, which by then is "Five Day".
  for (const char* id : {"A1", "N1", "N2"}) EXPECT_EQ(calendarOf(id), "default") << id;
}

TEST_F(CalendarSchedule, RefusalsLeaveTheEditsAsTheyWere) {
  CalendarEdits edits(plan);
  EXPECT_EQ(describe(edits.remove(entry(edits, 0))),
            "Error Deleting Calendar: The default calendar can't be removed, please set a different calendar as the "
            "default calendar first.");
  // Choosing the calendar that is the default already is refused too, not quietly accepted as no
  // change.
  EXPECT_EQ(describe(edits.setDefault(entry(edits, 0))),
            "Error Setting Default Calendar: The default calendar can't be the same calendar as the global calendar.");
  EXPECT_EQ(describe(edits.rename(entry(edits, 1), "")), "Change Calendar Name: Calendars must have a name.");
  // The empty name must not have reached the working copy, and the three checks below show that
  // neither the list nor the default moved.
  EXPECT_EQ(entry(edits, 1).edited->getName(), "Night");
  EXPECT_EQ(edits.entries().size(), 3U);
  EXPECT_TRUE(edits.removed().empty());
  EXPECT_EQ(edits.defaultCalendar(), standard);
}

// A calendar added and removed again never reaches the schedule.
TEST_F(CalendarSchedule, RemovingANewCalendarLeavesTheScheduleAlone) {
  CalendarEdits edits(plan);
  // The copy has the name "Night" as well and would make apply() refuse if it stayed. Removed
  // again, it takes the clash with it, and it isn't listed under removed() because the schedule
  // never held it.
  EXPECT_FALSE(edits.remove(edits.copy(entry(edits, 1))));
  EXPECT_TRUE(edits.removed().empty());
  LogCapture log;
  EXPECT_EQ(describe(edits.apply()), "accepted");
  EXPECT_EQ(log.texts(google::GLOG_ERROR), std::vector<std::string>{});
  EXPECT_EQ(calendars(), (std::vector<std::string>{"Standard[2]*", "Night[2]", "Spare[0]"}));
}

TEST_F(CalendarSchedule, ToggleDayAddsOneDayOrTakesAwayWholeRules) {
  CalendarEdits edits(plan);
  CalendarEntry& nights = entry(edits, 1);
  // Asks the working copy, since the schedule's own Night doesn't change in this test.
  const auto nonWork = [&](date day) {
    return nights.edited->isNonWork(editing::dayPeriod(day), schedule::BaseUnit::Days);
  };
  // Wednesday 13 March 2024 was working: one non-work day.
  EXPECT_TRUE(CalendarEdits::toggleDay(nights, date(2024, Mar, 13)));
  // toggleDay() returns true when the day has become non-work and false when it has become a
  // working day.
  EXPECT_TRUE(nonWork(date(2024, Mar, 13)));
  EXPECT_FALSE(nonWork(date(2024, Mar, 14)));
  EXPECT_TRUE(nights.edited->getRules().back()->equals(schedule::Daily(date(2024, Mar, 13), kNoEnd, 1, 1)));
  // The 12th of every month goes with its recurrence.
  EXPECT_FALSE(CalendarEdits::toggleDay(nights, date(2024, Mar, 12)));
  // A month later is clear too, so the whole recurrence was removed and not only the 12th of
  // March.
  EXPECT_FALSE(nonWork(date(2024, Apr, 12)));
  // A Sunday takes every Sunday with it.
  EXPECT_FALSE(CalendarEdits::toggleDay(nights, date(2024, Mar, 17)));
  EXPECT_FALSE(nonWork(date(2024, Mar, 24)));
  // Two rules at first, one added for the 13th, then the monthly and the Sunday rule removed: only
  // the single day is left.
  EXPECT_EQ(nights.edited->getRules().size(), 1U);
}

TEST_F(CalendarSchedule, RepeatEditsOnlyRecurrences) {
  CalendarEdits edits(plan);
  CalendarEntry& nights = entry(edits, 1);
  // The fixture adds the Sunday rule first, so the monthly one is at index 1. The pointer is kept
  // to check that repeatedRule() returns the rule itself and to name it for replacement.
  const std::shared_ptr<schedule::NonWork> monthly = nights.edited->getRules().at(1);
  nights.edited->addNonWork(std::make_shared<calendartest::EveryDayFrom>(date(2030, Mar, 1)));
  // Non-work that comes from a rule of another kind gives nothing to edit as a recurrence. The
  // same goes for the Sunday rule below, and for a plain working day.
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2030, Mar, 5)), nullptr);
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2024, Apr, 12)), monthly);
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2024, Mar, 17)), nullptr);  // a Sunday
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2024, Mar, 13)), nullptr);
  const auto weekly = std::make_shared<schedule::Weekly>(date(2024, Mar, 13), kNoEnd, 2, 0);
  CalendarEdits::replaceRule(nights, monthly, weekly);
  // One rule out and one in: Sunday, the rule from 2030 and the new weekly one.
  EXPECT_EQ(nights.edited->getRules().size(), 3U);
  // 27 March is fourteen days after the weekly rule's start on 13 March.
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2024, Mar, 27)), weekly);
  // The 12th of April was found through the monthly rule above; with that replaced, no recurrence
  // covers the day.
  EXPECT_EQ(CalendarEdits::repeatedRule(nights, date(2024, Apr, 12)), nullptr);
  // Nothing replaced: the rule is added beside the others, unless it equals one.
  CalendarEdits::replaceRule(nights, nullptr, std::make_shared<schedule::Daily>(date(2024, Mar, 14), kNoEnd, 1, 1));
  CalendarEdits::replaceRule(nights, nullptr, std::make_shared<schedule::Weekly>(date(2024, Mar, 13), kNoEnd, 2, 0));
  // The daily rule makes four. The weekly one is a separate object with the same values as the
  // rule already there, so equality goes by content and it isn't added a second time.
  EXPECT_EQ(nights.edited->getRules().size(), 4U);
}
