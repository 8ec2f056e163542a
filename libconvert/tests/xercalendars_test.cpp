/*
 * Runs importXerCalendars on a database filled from small XER texts and checks the calendars that
 * the storepoint ends up with. Most tests go through importInto, which starts with empty maps and
 * flattens the outcome into one line of text, so that order, ids, default, rules and hours are
 * compared together. The later tests call the step repeatedly with the same maps, or spoil the
 * CALENDAR table with SQL first, to cover reuse and failure.
 */
#include "xer/xercalendars.h"

#include "activity.h"
#include "calendar.h"
#include "decimaltext.h"
#include "logcapture.h"
#include "nonwork.h"
#include "xerimportfixture.h"

#include <gtest/gtest.h>
#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace prj_convert;
using xertest::XerImportFixture;
using xertest::xerTable;
using xertest::xerText;

namespace {

const std::vector<std::string> kCalendarFields{"clndr_id",   "default_flag", "clndr_name", "base_clndr_id",
                                               "clndr_type", "day_hr_cnt",   "clndr_data"};
const std::string kHours = "(0||0(s|08:00|f|16:00)())";

// Closes DaysOfWeek but leaves CalendarData open, so that an Exceptions section can be added
// beside the week. The constants below add the remaining brackets themselves.
std::string week(const std::vector<int>& daysOff) {
  std::string text = "(0||CalendarData()((0||DaysOfWeek()(";
  for (int day = 1; day <= 7; ++day) {
    const bool off = std::find(daysOff.begin(), daysOff.end(), day) != daysOff.end();
    text += "(0||" + std::to_string(day) + "()(" + (off ? std::string(")") : " " + kHours + ")") + ")";
  }
  return text + "))";
}
const std::string kFiveDays = week({1, 7}) + "))";
const std::string kSundayOff = week({1}) + "))";
// 42005 is 1 January 2015, a day off; 42006 is the day after and has hours, so it must not turn
// into a non-work rule.
const std::string kNewYearOff = week({1, 7}) + "(0||Exceptions()((0||0(d|42005)())(0||0(d|42006)( " + kHours + ")))))";
// Data without a week, so without work periods: every day works.
const std::string kNoPeriods = "(0||CalendarData()())";

// The storepoint's calendars in list order, each as
// "name [id]: weekly 0 6; day 2015-01-01; 8 h", with the default marked "*".
std::string describeCalendars(const schedule::ActivityManager& manager, const XerCalendarHours& hours,
                              const XerCalendarsById& byId) {
  std::string text;
  for (const auto& calendar : manager.getCalendars()) {
    if (!text.empty()) text += " | ";
    text += calendar->getName();
    // Searches the map by calendar, since ids are its keys. A calendar that no id leads to shows
    // no brackets, which is how an abandoned row becomes visible in the expected text.
    for (const auto& [id, mapped] : byId)
      if (mapped == calendar) text += " [" + std::to_string(id) + "]";
    if (calendar == manager.getDefaultCalendar()) text += "*";
    text += ":";
    for (const auto& rule : calendar->getRules()) {
      // The rules describe non-working time: weekday 0 is Sunday and 6 is Saturday. A rule that is
      // neither weekly nor daily leaves no trace in the text.
      if (auto weekly = std::dynamic_pointer_cast<schedule::InternalWeekly>(rule))
        text += " weekly " + std::to_string(weekly->getWeekday()) + ";";
      // A holiday must be a daily rule that occurs once and has no end date. Any other daily rule
      // gets the extra words, so a holiday that repeats by mistake fails the comparison.
      if (auto daily = std::dynamic_pointer_cast<schedule::Daily>(rule))
        text += " day " + boost::gregorian::to_iso_extended_string(daily->getStart().date()) +
                (daily->getUntil().is_pos_infinity() && daily->getCount() == 1 ? ";" : " (not a single day);");
    }
    if (const auto h = hours.find(calendar); h != hours.end()) text += " " + base::realText(h->second) + " h";
  }
  return text;
}

struct Imported {
  XerCalendarHours hours;
  XerCalendarsById byId;
  XerCalendarWorkingHours workingHours;
  // Names the storepoint whose calendars the maps lead to. Null means that no run has filled them
  // yet.
  const schedule::Storepoint* heldBy = nullptr;
  bool result = false;
  std::string calendars;
};

// Every call passes new maps and a null holder, so the step acts as on a first run and replaces
// what the storepoint had. Tests of repeated runs must keep their own maps instead.
Imported importInto(XerImportFixture& f) {
  Imported imported;
  imported.result = importXerCalendars(*f.storepoint, f.database, imported.hours, imported.byId, imported.workingHours,
                                       imported.heldBy);
  imported.calendars = describeCalendars(f.manager, imported.hours, imported.byId);
  return imported;
}

// The extra argument takes a further table, such as the TASK rows that decide the default
// calendar.
std::string calendarsText(const std::vector<std::vector<std::string>>& rows, const std::string& extra = "") {
  return xerText({xerTable("CALENDAR", kCalendarFields, rows), extra});
}

}  // namespace

TEST(XerCalendars, RowsBecomeCalendarsWithTheirRulesAndHours) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::string expected;
  };
  // Base calendars are read before project calendars, so the expected order can differ from the
  // row order: Word, in row 5, is listed first because it is the only CA_Base row there. Hours
  // come from the work periods if there are any, then from a usable day_hr_cnt, and otherwise are
  // 8; 08:00 to 16:00 beside a count of 10 therefore gives 8. A project calendar starts from its
  // base's rules, and its own week can take one away, as Site loses the Saturday rule when it
  // works that day.
  const Case cases[] = {
      {"five-day base calendar has exactly the Sunday and Saturday rules",
       {{"1", "Y", "Standard", "", "CA_Base", "8", kFiveDays}},
       "Standard [1]*: weekly 0; weekly 6; 8 h"},
      {"an exception without hours is one non-work day; one with hours is none",
       {{"1", "Y", "Holidays", "", "CA_Base", "8", kNewYearOff}},
       "Holidays [1]*: weekly 0; weekly 6; day 2015-01-01; 8 h"},
      {"base calendar without work periods or hours per day works 8",
       {{"1", "Y", "Standard", "", "CA_Base", "", kNoPeriods}},
       "Standard [1]*: 8 h"},
      {"the work periods give the hours per day, whatever day_hr_cnt says",
       {{"1", "Y", "Base", "", "CA_Base", "7.5", kFiveDays}, {"2", "N", "Project", "", "CA_Project", "10", kFiveDays}},
       "Base [1]*: weekly 0; weekly 6; 8 h | Project [2]: weekly 0; weekly 6; 8 h"},
      {"without work periods day_hr_cnt counts, fraction and all",
       {{"1", "Y", "Base", "", "CA_Base", "7.5", kNoPeriods},
        {"2", "N", "Project", "", "CA_Project", "7.5", kNoPeriods}},
       "Base [1]*: 7.5 h | Project [2]: 7.5 h"},
      {"day_hr_cnt: a plus sign is read; a negative, more than a day, a doubled sign or a word is 8",
       {{"1", "Y", "Plus", "", "CA_Project", "+10", kNoPeriods},
        {"2", "N", "Negative", "", "CA_Project", "-4", kNoPeriods},
        {"3", "N", "Huge", "", "CA_Project", "99999999999", kNoPeriods},
        {"4", "N", "Doubled", "", "CA_Project", "++9", kNoPeriods},
        {"5", "N", "Word", "", "CA_Base", "eight", kNoPeriods}},
       "Word [5]: 8 h | Plus [1]*: 10 h | Negative [2]: 8 h | Huge [3]: 8 h | Doubled [4]: 8 h"},
      {"two base calendars of one name are two calendars under their own ids",
       {{"1", "Y", "Twin", "", "CA_Base", "8", kFiveDays}, {"2", "N", "Twin", "", "CA_Base", "10", kSundayOff}},
       "Twin [1]*: weekly 0; weekly 6; 8 h | Twin [2]: weekly 0; 8 h"},
      {"project calendar that works Saturday keeps only its base's Sunday rule",
       {{"1", "Y", "Base", "", "CA_Base", "8", kFiveDays}, {"2", "N", "Site", "1", "CA_Project", "8", kSundayOff}},
       "Base [1]*: weekly 0; weekly 6; 8 h | Site [2]: weekly 0; 8 h"},
      {"project calendar adds its holidays to its base's rules",
       {{"1", "Y", "Base", "", "CA_Base", "8", kFiveDays}, {"2", "N", "Site", "1", "CA_Project", "8", kNewYearOff}},
       "Base [1]*: weekly 0; weekly 6; 8 h | Site [2]: weekly 0; weekly 6; day 2015-01-01; 8 h"},
      {"project calendar without data keeps its base's rules",
       {{"1", "Y", "Base", "", "CA_Base", "8", kNewYearOff}, {"2", "N", "Site", "1", "CA_Project", "8", ""}},
       "Base [1]*: weekly 0; weekly 6; day 2015-01-01; 8 h | Site [2]: weekly 0; weekly 6; day 2015-01-01; 8 h"},
      {"calendars without a type are project calendars, read after the base calendars",
       {{"2", "N", "Untyped", "1", "", "8", ""}, {"1", "Y", "Base", "", "CA_Base", "8", kFiveDays}},
       "Base [1]*: weekly 0; weekly 6; 8 h | Untyped [2]: weekly 0; weekly 6; 8 h"},
      {"a base id that is not a number abandons the row, leaving the calendar unmapped",
       {{"1", "Y", "Base", "", "CA_Base", "8", kFiveDays}, {"2", "N", "Odd", "x1", "CA_Project", "8", kSundayOff}},
       "Base [1]*: weekly 0; weekly 6; 8 h | Odd:"},
      {"resource calendars are not read",
       {{"1", "Y", "Base", "", "CA_Base", "8", kFiveDays}, {"2", "N", "Crane", "", "CA_Rsrc", "8", kSundayOff}},
       "Base [1]*: weekly 0; weekly 6; 8 h"},
      {"a base calendar without data keeps every day working",
       {{"1", "Y", "Bare", "", "CA_Base", "8", ""}},
       "Bare [1]*: 8 h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(calendarsText(c.rows));
    const Imported imported = importInto(f);
    EXPECT_TRUE(imported.result);
    EXPECT_EQ(imported.calendars, c.expected);
  }
}

TEST(XerCalendars, WithoutADefaultFlagTheCalendarMostActivitiesNameIsTheDefault) {
  const std::vector<std::vector<std::string>> undefaulted{{"1", "N", "First", "", "CA_Base", "8", kFiveDays},
                                                          {"2", "N", "Second", "", "CA_Base", "8", kSundayOff}};
  const std::vector<std::string> taskFields{"task_id", "proj_id", "clndr_id"};
  struct Case {
    const char* name;
    std::string text;
    std::string defaultName;
  };
  // In the first case calendar 2 is named by two tasks and calendar 1 by one, so Second wins
  // although First comes earlier. An empty clndr_id does not count as a vote.
  const Case cases[] = {
      {"most TASK rows name the second",
       calendarsText(undefaulted, xerTable("TASK", taskFields, {{"1", "7", "2"}, {"2", "7", "2"}, {"3", "7", "1"}})),
       "Second"},
      {"no TASK rows: the first calendar", calendarsText(undefaulted), "First"},
      {"TASK rows without calendars: the first calendar",
       calendarsText(undefaulted, xerTable("TASK", taskFields, {{"1", "7", ""}})), "First"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(c.text);
    EXPECT_TRUE(importInto(f).result);
    // Stops the test here if there is no default, because the next line dereferences it.
    ASSERT_NE(f.manager.getDefaultCalendar(), nullptr);
    EXPECT_EQ(f.manager.getDefaultCalendar()->getName(), c.defaultName);
  }

  // A calendar id that no CALENDAR row defined leaves the schedule without a default.
  XerImportFixture f(calendarsText(undefaulted, xerTable("TASK", taskFields, {{"1", "7", "99"}})));
  // Id 99 wins the count, and the step does not fall back to First when it finds no calendar for
  // it. It still reports success.
  EXPECT_TRUE(importInto(f).result);
  EXPECT_EQ(f.manager.getDefaultCalendar(), nullptr);
}

TEST(XerCalendars, AFileWithoutCalendarsLeavesTheStorepointWithoutAny) {
  // The table has its columns but no rows. No substitute calendar is made up and the step
  // succeeds, so later code has to cope with a null default.
  XerImportFixture f(calendarsText({}));
  const Imported imported = importInto(f);
  EXPECT_TRUE(imported.result);
  EXPECT_TRUE(f.manager.getCalendars().empty());
  EXPECT_EQ(f.manager.getDefaultCalendar(), nullptr);
}

TEST(XerCalendars, RowsThatCannotBecomeCalendarsAreSkippedWithAWarning) {
  struct Case {
    const char* name;
    std::vector<std::string> row;
    std::string warning;
    std::string expected;
  };
  // Only a missing name loses the calendar. Missing or failing data costs its non-work rules
  // alone, and the calendar stays, here with 8 hours. In the Broken case the number is too large
  // to convert, so the parser throws and the import catches it; the expected warning stops before
  // the exception's own text. Base and project calendars word their warnings differently, so both
  // kinds are covered.
  const Case cases[] = {
      {"base calendar without a name",
       {"5", "Y", "", "", "CA_Base", "8", kFiveDays},
       "Null calendar name for 5 (skipping)",
       ""},
      {"base calendar without data",
       {"5", "Y", "Bare", "", "CA_Base", "8", ""},
       "Null calendar data for 'Bare' [5] (keeping but without non-work definitions)",
       "Bare [5]*: 8 h"},
      {"base calendar whose data fails",
       {"5", "Y", "Broken", "", "CA_Base", "8", "(0||Exceptions()((0||0(d|99999999999)())))"},
       "Exception adding non-works to 'Broken' [5] (skipping remaining non-works). Exception: ",
       "Broken [5]*: 8 h"},
      {"project calendar without a name",
       {"5", "Y", "", "", "CA_Project", "8", kFiveDays},
       "XER import: NULL calendar name column",
       ""},
      {"project calendar without work periods or hours per day",
       {"5", "Y", "Site", "", "CA_Project", "", kNoPeriods},
       "XER import: NULL hours per day calendar column",
       "Site [5]*: 8 h"},
      {"project calendar without data",
       {"5", "Y", "Site", "", "CA_Project", "8", ""},
       "XER import: NULL calendar data column",
       "Site [5]*: 8 h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(calendarsText({c.row}));
    // Set up just before the import, so that the warning is looked for among the messages of this
    // step.
    LogCapture log;
    const Imported imported = importInto(f);
    EXPECT_TRUE(imported.result);
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, c.warning));
    EXPECT_EQ(imported.calendars, c.expected);
  }
}

TEST(XerCalendars, ImportReplacesTheCalendarsTheStorepointHad) {
  XerImportFixture f(calendarsText({{"1", "Y", "Standard", "", "CA_Base", "8", kFiveDays}}));
  auto old = std::make_shared<schedule::Calendar>("Old");
  ASSERT_TRUE(f.manager.addCalendar(old));
  ASSERT_TRUE(f.manager.setDefaultCalendar(old));
  // The activity is tied to the old calendar on purpose: replacing calendars must also release the
  // assignments that point to them.
  const schedule::Activity* activity = f.manager.addActivity(schedule::Activity("A1", schedule::BaseUnit::Days));
  ASSERT_TRUE(f.manager.assignCalendar(activity, old));

  const Imported imported = importInto(f);
  EXPECT_EQ(imported.calendars, "Standard [1]*: weekly 0; weekly 6; 8 h");
  // With Old gone the activity follows the new default instead of keeping a calendar that the
  // storepoint no longer lists.
  EXPECT_TRUE(f.manager.usesDefaultCalendar(activity));
}

// Base: Monday to Friday 08:00-16:00, Friday 2 January 2015 08:00-12:00 only.
// Site, on Base: its own week of 07:00-15:00 replaces Base's; Base's short
// day stays. Bare: no data text.
TEST(XerCalendars, EachCalendarKeepsTheHoursOfItsWeekAndOfItsWorkingExceptions) {
  const std::string shortFriday = week({1, 7}) + "(0||Exceptions()((0||0(d|42006)( (0||0(f|12:00|s|08:00)())))))";
  // Monday has two periods with a break from 11:00 to 11:30. Only Sunday, Monday and Saturday have
  // nodes, which leaves Tuesday to Friday without stated hours.
  const std::string earlyWeek =
      "(0||CalendarData()((0||DaysOfWeek()((0||1()())(0||2()( (0||0(s|07:00|f|11:00)()) "
      "(0||1(s|11:30|f|15:00)())))(0||7()())))))";
  XerImportFixture f(calendarsText({{"1", "Y", "Base", "", "CA_Base", "8", shortFriday},
                                    {"2", "N", "Site", "1", "CA_Project", "8", earlyWeek},
                                    {"3", "N", "Bare", "", "CA_Base", "8", ""}}));
  const Imported imported = importInto(f);
  ASSERT_TRUE(imported.result);
  const auto hoursOn = [&](std::int32_t id, int month, int day) {
    // The lookup goes through xerWorkingHours because a calendar without data has no entry in the
    // map, as the last check shows for Bare. Reading the map directly would fail for it.
    const WorkingHours& hours = xerWorkingHours(imported.workingHours, imported.byId.at(id));
    return hours.on(schedule::gregorian::dayNumberOf(boost::gregorian::date(2015, month, day)));
  };
  constexpr std::int32_t h = 3600;
  EXPECT_EQ(hoursOn(1, 1, 5), (WorkingWindow{8 * h, 16 * h})) << "a Monday";
  EXPECT_EQ(hoursOn(1, 1, 2), (WorkingWindow{8 * h, 12 * h})) << "the short Friday, finish written first";
  // The window runs from the first start to the last finish, so the half-hour break does not show
  // in it.
  EXPECT_EQ(hoursOn(2, 1, 5), (WorkingWindow{7 * h, 15 * h})) << "the Site's own Monday";
  // Base works 08:00 to 16:00 on Tuesdays, but a calendar with a week of its own takes none of its
  // base's weekday hours. The empty window stands for the whole day.
  EXPECT_EQ(hoursOn(2, 1, 6), WorkingWindow{}) << "a day whose node states no hours works the whole day";
  // Dated exceptions are inherited even though the week is not: 2 January keeps 08:00 to 12:00
  // instead of becoming an ordinary Friday of Site.
  EXPECT_EQ(hoursOn(2, 1, 2), (WorkingWindow{8 * h, 12 * h})) << "Base's short Friday";
  EXPECT_EQ(hoursOn(3, 1, 5), WorkingWindow{}) << "no data text: whole days";
  EXPECT_EQ(imported.workingHours.count(imported.byId.at(3)), 0U);
}

// Projects combined into one storepoint each run the step: the storepoint
// keeps the calendars of the first run, and the assignments made since.
TEST(XerCalendars, AStorepointThatHoldsTheFilesCalendarsKeepsThemAndItsAssignments) {
  // Site has no work periods, so its 10 hours come from day_hr_cnt. The value differs from the
  // fallback of 8, which lets the check after the second run show that the entry was kept.
  XerImportFixture f(calendarsText({{"1", "Y", "Standard", "", "CA_Base", "8", kFiveDays},
                                    {"2", "N", "Site", "1", "CA_Project", "10", kNoPeriods}}));
  XerCalendarHours hours;
  XerCalendarsById byId;
  XerCalendarWorkingHours workingHours;
  const schedule::Storepoint* heldBy = nullptr;
  ASSERT_TRUE(importXerCalendars(*f.storepoint, f.database, hours, byId, workingHours, heldBy));
  // The step records the storepoint it has filled. This is what the next call compares with, so
  // the pointer must be passed on together with the three maps.
  EXPECT_EQ(heldBy, f.storepoint);
  const auto site = byId.at(2);
  const schedule::Activity* activity = f.manager.addActivity(schedule::Activity("A1", schedule::BaseUnit::Days));
  ASSERT_TRUE(f.manager.assignCalendar(activity, site));

  // Same storepoint and same holder, so nothing is rebuilt. A replacement would drop the
  // assignment just made and send the activity back to the default calendar.
  ASSERT_TRUE(importXerCalendars(*f.storepoint, f.database, hours, byId, workingHours, heldBy));
  EXPECT_EQ(f.manager.getCalendars().size(), 2U);
  EXPECT_EQ(f.manager.getCalendar(activity), site);
  EXPECT_EQ(byId.at(2), site);
  EXPECT_EQ(hours.at(site), 10);

  // A storepoint of its own (one storepoint per project) gets calendars of its
  // own, and the maps lead to them from then on.
  schedule::Storepoint* second = f.project->createStorepoint("Second", false);
  // The holder still names the first storepoint, so this run builds new calendars and redirects
  // the shared maps. Anything needed from the first storepoint's entries has to be read before
  // this call, as site was.
  ASSERT_TRUE(importXerCalendars(*second, f.database, hours, byId, workingHours, heldBy));
  EXPECT_EQ(heldBy, second);
  EXPECT_EQ(second->activityManager->getCalendars().size(), 2U);
  EXPECT_NE(byId.at(2), site);
  // Index 1 is Site, since the base calendar is added first.
  EXPECT_EQ(second->activityManager->getCalendars()[1], byId.at(2));
  // The first storepoint keeps its own calendars and assignments; only the maps have moved on.
  EXPECT_EQ(f.manager.getCalendar(activity), site);
}

TEST(XerCalendars, ADatabaseErrorWhileSteppingFailsTheStep) {
  // abs() of the smallest integer fails when the row is computed.
  const char* const failingBaseRows =
      "DROP TABLE CALENDAR; CREATE VIEW CALENDAR AS SELECT abs(-9223372036854775807 - 1) AS clndr_id, 'Y' AS "
      "default_flag, 'Bad' AS clndr_name, NULL AS clndr_data, 8 AS day_hr_cnt, NULL AS base_clndr_id, 'CA_Base' AS "
      "clndr_type;";
  // Keeps the good row under another name and adds a failing project row, so the base calendars
  // are read without trouble and the error comes in the second pass.
  const char* const failingProjectRows =
      "ALTER TABLE CALENDAR RENAME TO STAGED; CREATE VIEW CALENDAR AS SELECT clndr_id, default_flag, clndr_name, "
      "clndr_data, day_hr_cnt, base_clndr_id, clndr_type FROM STAGED UNION ALL SELECT abs(-9223372036854775807 - 1), "
      "'N', 'Bad', NULL, 8, NULL, 'CA_Project';";
  struct Case {
    const char* name;
    const char* sql;
    std::size_t calendarsLeft;
  };
  // A failure does not undo what was already added: the base calendar from the first pass is still
  // there when the project pass fails. A caller that sees false must not take the storepoint for
  // unchanged.
  const Case cases[] = {{"in the base calendars", failingBaseRows, 0},
                        {"in the project calendars", failingProjectRows, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(calendarsText({{"1", "N", "Standard", "", "CA_Base", "8", kFiveDays}}));
    // Creating the view succeeds because SQLite computes its rows only when they are read. The
    // error therefore appears while the import steps through them, not here.
    ASSERT_TRUE(f.database.execute(c.sql)) << f.database.errorMessage();
    LogCapture log;
    EXPECT_FALSE(importInto(f).result);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
    EXPECT_EQ(f.manager.getCalendars().size(), c.calendarsLeft);
  }
}

// Unlike an error in the middle of reading, a table that cannot be queried at all counts as having
// no calendars, and the step returns true.
TEST(XerCalendars, AnUnreadableTableImportsNothingAndSucceeds) {
  XerImportFixture f(calendarsText({{"1", "Y", "Standard", "", "CA_Base", "8", kFiveDays}}));
  ASSERT_TRUE(f.database.execute("DROP TABLE CALENDAR;"));
  const Imported imported = importInto(f);
  EXPECT_TRUE(imported.result);
  EXPECT_TRUE(f.manager.getCalendars().empty());
  // The holder stays null, so a later run does not mistake the empty maps for calendars already
  // imported.
  EXPECT_EQ(imported.heldBy, nullptr);
}
