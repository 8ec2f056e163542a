/*
 * Runs the whole P3 import over a fake Btrieve layer and checks the schedule project that comes
 * out. A test changes the records in the fixture's data, imports them and compares the project,
 * often as text written by the describe helpers, and in places the log and the progress reports
 * too. Cases in a loop share one fixture, so whatever a case sets stays for the next one unless it
 * is overwritten. Tests that force a Btrieve status add the data first, then set the status, and
 * call the importer themselves.
 */
#include "clock.h"
#include "logcapture.h"
#include "p3importfixture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

using namespace p3test;

namespace {

// Tests that expect success go through imported, while those that expect a refusal call import
// directly, because they need the status and message that imported does not hand on.
class P3ImportSteps : public P3ImportFixture {
 protected:
  // Imports and answers the project; fails the test when the import fails.
  std::unique_ptr<schedule::ProjectManager> imported(const P3ImportOptions& options = {}) {
    P3ImportResult result = import(options);
    // ASSERT_EQ leaves the function without a value and so cannot stand in one that returns a
    // pointer. The failure is only recorded here, and callers must check the pointer with
    // ASSERT_NE before they use it.
    EXPECT_EQ(result.status, P3ImportStatus::Ok) << result.message;
    return std::move(result.project);
  }

  static std::string activityLine(schedule::ProjectManager& project, const std::string& id) {
    const schedule::Activity* activity = project.getActiveActivityManager()->findActivityById(id);
    // An unknown id gives a text instead of a null pointer, so a search in the line fails with a
    // readable message.
    return activity != nullptr ? describeActivity(project, *activity) : "missing " + id;
  }
};

TEST_F(P3ImportSteps, ProjectDatesOutsideTheCalendarAreBroughtInAndMissingOnesKeepToday) {
  struct Case {
    std::int32_t creation;
    std::int32_t dataDate;
    std::int32_t projectStart;
    std::string expected;  // creation, data date, project start
  };
  const std::string today = instantText(schedule::Instant(base::currentTime().date()));
  // A month past December becomes December, and a day its month does not have becomes the 28th,
  // even in June with its 30 days: 2010-06-31 gives 2010-06-28. Zero and negative values both
  // count as missing.
  const Case cases[] = {
      {p3DateValue(2003, 2, 30), p3DateValue(2010, 6, 31), p3DateValue(2004, 13, 5),
       "2003-02-28 2010-06-28 2004-12-05"},
      {0, 0, -5, "now " + today + " " + today},
  };
  for (const Case& c : cases) {
    data.project.creationDate = c.creation;
    data.project.dataDate = c.dataDate;
    data.project.projectStart = c.projectStart;
    // Taken before the import so that the creation time can be bracketed. The second allowed below
    // it lets a creation time cut to whole seconds still count as now.
    const schedule::Instant before = base::currentTime();
    const auto project = imported();
    ASSERT_NE(project, nullptr);
    const schedule::Instant created = project->getCreationTime();
    const std::string creation =
        c.creation > 0
            ? instantText(created)
            : (created >= before - boost::posix_time::seconds(1) && created <= base::currentTime() ? "now" : "old");
    EXPECT_EQ(creation + " " + instantText(project->getActiveStorepoint()->dataDate) + " " +
                  instantText(project->getActiveActivityManager()->getProjectStart()),
              c.expected);
    EXPECT_EQ(project->getActiveStorepoint()->proposedDataDate, project->getActiveStorepoint()->dataDate);
  }
}

TEST_F(P3ImportSteps, HourlyDurationsBecomeDaysAtEightHoursADay) {
  // With this calendar kind the durations are read as hours. 20 hours are 2.5 days and give 3, 4
  // hours are 0.5 and give 1, and 3 hours are 0.375 and give 0: rounding is to the nearest day,
  // with halves going up.
  data.project.calendarKind = 3;
  P3ActivityFields twenty = task("H20", 20);
  P3ActivityFields four = task("H4", 4);
  P3ActivityFields three = task("H3", 3);
  data.activities = {twenty, four, three};
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  EXPECT_EQ(spanText(manager.findActivityById("H20")->getOriginalDuration()), "3d");
  EXPECT_EQ(spanText(manager.findActivityById("H4")->getOriginalDuration()), "1d");
  EXPECT_EQ(spanText(manager.findActivityById("H3")->getOriginalDuration()), "0d");
}

TEST_F(P3ImportSteps, CalendarSlotsGetUniqueNamesAndOnlyTheirNonWorkingWeekdays) {
  // Three ways for a slot to be special: no working weekday, a slot type that holds no calendar,
  // and a calendar without a name. The first two make no calendar; the last is called Unnamed.
  P3CalendarFields none = standardCalendar(3, "Never");
  none.workingDays = {};
  P3CalendarFields unused = standardCalendar(4, "Unused");
  unused.slotType = 2;
  P3CalendarFields unnamed = standardCalendar(5, "");
  // The flags start with Monday, while the weekly rules expected below count from Sunday as 0.
  // Monday, Saturday and Sunday off therefore read as weekly 1, 6 and 0.
  unnamed.workingDays = {false, true, true, true, true, false, false};
  data.calendars = {
      standardCalendar(0, "X"), standardCalendar(1, "X"), standardCalendar(2, "X"), none, unused, unnamed};
  P3ActivityFields onNever = task("N100");
  // Activities number calendars from one and standardCalendar counts slots from zero, so 4 points
  // at slot 3, the calendar named Never.
  onNever.calendarNumber = 4;
  data.activities = {task("A100"), onNever};
  LogCapture log;
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(describeCalendars(*project->getActiveActivityManager()),
            (std::vector<std::string>{"X*: weekly 0, weekly 6", "X 1: weekly 0, weekly 6", "X 2: weekly 0, weekly 6",
                                      "Unnamed: weekly 0, weekly 1, weekly 6"}));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "No working days on calendar 'Never'. Skipping."));
  // A slot that made no calendar gives its activities the default.
  EXPECT_NE(activityLine(*project, "N100").find("cal X line 2"), std::string::npos) << activityLine(*project, "N100");
}

TEST_F(P3ImportSteps, HolidaysBecomeSingleOrYearlyDaysOfTheirCalendar) {
  struct Case {
    std::int16_t calendar;
    std::int32_t first;
    std::int32_t last;
    std::vector<std::string> rules;  // besides the weekends
  };
  // A last date of 0 makes a single day, and dates in 1970 make yearly rules. Number 32 reaches
  // the Standard calendar as 1 does, while 33 and the slotless 2 add nothing. Unlike the project's
  // own dates, a date such as 2005-02-30 is dropped and not brought into its month.
  const Case cases[] = {
      {1, p3DateValue(2005, 12, 25), 0, {"day 2005-12-25"}},
      {1, p3DateValue(2005, 12, 24), p3DateValue(2005, 12, 26), {"day 2005-12-24", "day 2005-12-25", "day 2005-12-26"}},
      {1,
       p3DateValue(1970, 12, 24),
       p3DateValue(1970, 12, 26),
       {"yearly 1970-12-24", "yearly 1970-12-25", "yearly 1970-12-26"}},
      {1, p3DateValue(2005, 12, 26), p3DateValue(2005, 12, 24), {}},
      {32, p3DateValue(2005, 7, 4), 0, {"day 2005-07-04"}},
      {33, p3DateValue(2005, 7, 4), 0, {}},
      {2, p3DateValue(2005, 7, 4), 0, {}},
      {1, 0, 0, {}},
      {1, p3DateValue(2005, 2, 30), 0, {}},
      {1, 12345, 0, {}},
      // A range of years is no holiday; a whole leap year still is.
      {1, p3DateValue(2005, 1, 1), p3DateValue(9999, 12, 31), {}},
  };
  for (const Case& c : cases) {
    // The second record is the same for each case and valid, so its rule must turn up whether or
    // not the first one was dropped.
    data.holidays = {{c.calendar, c.first, c.last}, {1, p3DateValue(2006, 1, 2), 0}};
    LogCapture log;
    const auto project = imported();
    ASSERT_NE(project, nullptr);
    std::vector<std::string> expected{"Standard*: weekly 0, weekly 6"};
    for (const std::string& rule : c.rules) expected.front() += ", " + rule;
    // A dropped record leaves the next one in.
    expected.front() += ", day 2006-01-02";
    EXPECT_EQ(describeCalendars(*project->getActiveActivityManager()), expected) << c.calendar << " " << c.first;
    EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
  }

  data.holidays = {{1, p3DateValue(2008, 1, 1), p3DateValue(2008, 12, 31)}};
  const auto leapYear = imported();
  ASSERT_NE(leapYear, nullptr);
  // The two weekend rules plus one rule for each day of 2008, which has 366.
  EXPECT_EQ(leapYear->getActiveActivityManager()->getCalendars().front()->getRules().size(), 2u + 366u);
}

TEST_F(P3ImportSteps, ObservedHolidaysMoveOffNonWorkingWeekdaysWhenTheSwitchIsOn) {
  // Pushed behind the fixture's Standard calendar, this one is number 2 in the holiday records.
  // Its Monday off is what makes the two calendars answer differently for a holiday on a Sunday.
  P3CalendarFields tuesdayToFriday = standardCalendar(1, "Short Week");
  tuesdayToFriday.workingDays = {false, true, true, true, true, false, false};
  data.calendars.push_back(tuesdayToFriday);
  // 25 December 2010 is a Saturday, 2011 a Sunday.
  data.holidays = {{1, p3DateValue(1970, 12, 25), 0}, {2, p3DateValue(1970, 12, 25), 0}};
  // Observed days are worked out for the years between project start and end date, here 2010 and
  // 2011, which gives two for each calendar.
  data.project.projectStart = p3DateValue(2010, 1, 4);
  data.project.endDate = p3DateValue(2012, 1, 1);
  struct Case {
    std::int32_t flag;
    std::vector<std::string> calendars;
  };
  // The flag is inverted: 0 turns the observed days on and 1 turns them off. They are added as
  // single days beside the yearly rule, which stays. For Sunday 25 December 2011 the Standard week
  // moves to Monday 26, while the short week finds Monday off and goes back to Friday 23.
  const Case cases[] = {
      {0,
       {"Standard*: weekly 0, weekly 6, yearly 1970-12-25, day 2010-12-24, day 2011-12-26",
        "Short Week: weekly 0, weekly 1, weekly 6, yearly 1970-12-25, day 2010-12-24, day 2011-12-23"}},
      {1,
       {"Standard*: weekly 0, weekly 6, yearly 1970-12-25",
        "Short Week: weekly 0, weekly 1, weekly 6, yearly 1970-12-25"}},
  };
  for (const Case& c : cases) {
    data.project.observedHolidayFlag = c.flag;
    const auto project = imported();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(describeCalendars(*project->getActiveActivityManager()), c.calendars) << c.flag;
  }
}

TEST_F(P3ImportSteps, ObservedHolidaysReachTheLatestFinishOfTheActivitiesWithoutAnEndDate) {
  data.project.observedHolidayFlag = 0;
  data.project.projectStart = p3DateValue(2010, 1, 4);
  data.holidays = {{1, p3DateValue(1970, 12, 25), 0}};
  struct Case {
    std::int16_t startCode;
    std::int16_t finishCode;
    std::string observed;
  };
  // The late date: the finish, or the start plus the original duration (120
  // days) for start codes 1 and 10, or the start for 3 and 11; one day more.
  const Case cases[] = {
      {0, 99, ", day 2010-12-24"},  // finish 2010-12-26
      {0, 3, ""},                   // finish1 2010-12-20
      {1, 0, ", day 2010-12-24"},   // 2010-09-01 + 120 days
      {3, 0, ""},                   // 2010-09-01
  };
  for (const Case& c : cases) {
    // The finish value and finish1 hold different dates, 26 and 20 December, so the outcome shows
    // which of the two the finish code picked.
    P3ActivityFields activity = task("A100", 120);
    activity.startCode = c.startCode;
    activity.startDateValue = p3DateValue(2010, 9, 1);
    activity.startDate1 = triple(2010, 9, 1);
    activity.finishCode = c.finishCode;
    activity.finishDateValue = p3DateValue(2010, 12, 26);
    activity.finishDate1 = triple(2010, 12, 20);
    data.activities = {activity};
    const auto project = imported();
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(describeCalendars(*project->getActiveActivityManager()),
              std::vector<std::string>{"Standard*: weekly 0, weekly 6, yearly 1970-12-25" + c.observed})
        << c.startCode << " " << c.finishCode;
  }
}

TEST_F(P3ImportSteps, TheDefaultCalendarIsTheMostUsedAndATieKeepsTheEarlierBest) {
  data.calendars.push_back(standardCalendar(1, "Second"));
  // After 1, 2, 2 the second calendar leads by two to one. The last 1 only draws level, so Second
  // stays the default although calendar 1 was met first.
  for (const std::int16_t number : {1, 2, 2, 1}) {
    // The id is built from the number of activities so far, which keeps the ids distinct; a
    // repeated id would be refused.
    P3ActivityFields activity = task("A" + std::to_string(100 + data.activities.size()));
    activity.calendarNumber = number;
    data.activities.push_back(activity);
  }
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->getActiveActivityManager()->getDefaultCalendar()->getName(), "Second");
}

TEST_F(P3ImportSteps, WithoutAnyCalendarASevenDayCalendarIsTheDefault) {
  struct Case {
    const char* name;
    bool calendarRecordsRead;
    const char* logged;
  };
  const Case cases[] = {
      {"every slot fails", true,
       "No calendars at all in this import. Create a 7-day calendar so we at least have something."},
      {"no calendar records", false, "P3/Suretrak import error: Could not retreive CalNameData"},
  };
  for (const Case& c : cases) {
    // The second case forces a status and the first empties the calendar's weekdays, so both the
    // fake and the data are reset for each case.
    fake->clearStatuses();
    data = dailyProject();
    data.activities = {task("A100", 3)};
    if (c.calendarRecordsRead) data.calendars.front().workingDays = {};
    // The data must be in the fake before the status is set on DIR.P3, and both before the import
    // starts. The last argument of importP3Project tells whether the folder is on a network;
    // answering false makes it read the folder in place, so the status set on that path takes
    // effect.
    data.addTo(*fake, folder, "ABCD");
    if (!c.calendarRecordsRead) fake->setStatus(path("DIR.P3"), kBtrieveGetEqual, 9);
    LogCapture log;
    P3ImportResult result =
        importP3Project(folder, {}, "ABCD", recorder(), [](const std::filesystem::path&) { return false; });
    ASSERT_EQ(result.status, P3ImportStatus::Ok) << c.name;
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged)) << c.name;
    EXPECT_EQ(describeCalendars(*result.project->getActiveActivityManager()), std::vector<std::string>{"7 Day*:"})
        << c.name;
    // The activity is measured in the fallback calendar: every day works.
    EXPECT_NE(activityLine(*result.project, "A100").find("dac 3d"), std::string::npos) << c.name;
  }
}

TEST_F(P3ImportSteps, AMissingKeyedCalendarRecordEndsTheImport) {
  data.addTo(*fake, folder, "ABCD");
  // Status 4 on the keyed read stops the import, whereas status 9 on the same read, in the test
  // before, only leads to the fallback calendar.
  fake->setStatus(path("DIR.P3"), kBtrieveGetEqual, 4);
  const P3ImportResult result =
      importP3Project(folder, {}, "ABCD", recorder(), [](const std::filesystem::path&) { return false; });
  EXPECT_EQ(result.status, P3ImportStatus::UnexpectedError);
  EXPECT_EQ(result.message, "getEqual[ Btrieve Status: 4 ]");
}

TEST_F(P3ImportSteps, CodesAreNamedByShortNameOrDescriptionWithNumbersWhereTheyClash) {
  // The fields are the code number, the value, its description and its sort order. p3CodeTitle
  // makes the record that names the code itself. Numbers -1 to 20 are the candidates for a code,
  // and 21 and -2 lie just outside on either side.
  data.titles = {
      p3CodeTitle(1, "RESP", "Responsibility"),
      {1, "JS", "North", 2},
      {1, "KL", "North", -1},
      {1, "MN", "", 0},
      {1, "OP", "South", 1},
      p3CodeTitle(3, "AR3", "Area"),
      {3, "X", "", 0},
      p3CodeTitle(7, "AR7", "Area"),
      p3CodeTitle(0, "ZERO", ""),
      {0, "Z0", "", 0},
      // A code without a title has no name; a second one would be refused.
      {-1, "M1", "", 0},
      {21, "TOO", "", 0},
      {-2, "LOW", "", 0},
  };
  struct Case {
    std::int32_t useDescriptions;
    std::string codes;
  };
  // Codes come out by number and values by their order, with the negative order of KL last: MN 0,
  // OP 1, JS 2, KL -1. An empty description falls back to the short name, as for MN and ZERO.
  // Clashing values are numbered from 0, North 0 and North 1, but clashing codes from 1, Area 1
  // and Area 2.
  const Case cases[] = {
      {0, ": M1 | ZERO: Z0 | RESP: MN, OP, JS, KL | AR3: X | AR7:"},
      {1, ": M1 | ZERO: Z0 | Responsibility: MN, South, North 0, North 1 | Area 1: X | Area 2:"},
  };
  for (const Case& c : cases) {
    // The recorder keeps adding to this list over the imports, and the count at the end of the
    // loop is meant for one import.
    reports.clear();
    const auto project = imported({.organizeByWbs = 0, .useDescriptions = c.useDescriptions});
    ASSERT_NE(project, nullptr);
    std::string codes;
    for (const schedule::ActivityCode& code : project->getActiveActivityManager()->getActivityCodes()) {
      codes += (codes.empty() ? "" : " | ") + code.getName() + ":";
      for (std::size_t i = 0; i < code.getValues().size(); ++i)
        codes += (i == 0 ? " " : ", ") + code.getValues()[i].name;
    }
    EXPECT_EQ(codes, c.codes) << c.useDescriptions;
    // Every TTL record reports, the passed-over ones too.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const ProgressReport& r) { return r.text == "Importing Activity Codes"; }),
              14);
  }
}

TEST_F(P3ImportSteps, WbsElementsBecomeValuesOfTheirLevelsCodeAndTheLayoutShowsTheChosenCodes) {
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 2;
  data.project.wbsLevelWidths[2] = 3;
  data.titles = {p3CodeTitle(1, "AREA", "Area"), {1, "N", "North", 0}};
  // Element 01 has no title, so its value takes the name of its code segment. Civil stands twice
  // on level 2, as 0101 and 0103, and gives one value there.
  data.structure = {{"01", ""}, {"0101", "Civil"}, {"0102", "Mechanical"}, {"0102003", "Pumps"}, {"0103", "Civil"}};
  struct Case {
    std::int32_t organizeByWbs;
    std::string codes;
  };
  // The plus sign marks the codes the layout shows. Organizing by 1 marks the WBS levels, 0 the
  // activity code AREA, and 2 marks none; the codes and values themselves are the same in all
  // three.
  const Case cases[] = {
      {1, "AREA: N | WBS Level 1+: 01 | WBS Level 2+: Civil, Mechanical | WBS Level 3+: Pumps"},
      {0, "AREA+: N | WBS Level 1: 01 | WBS Level 2: Civil, Mechanical | WBS Level 3: Pumps"},
      {2, "AREA: N | WBS Level 1: 01 | WBS Level 2: Civil, Mechanical | WBS Level 3: Pumps"},
  };
  for (const Case& c : cases) {
    const auto project = imported({.organizeByWbs = c.organizeByWbs, .useDescriptions = 0});
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(describeCodes(*project), c.codes) << c.organizeByWbs;
  }
}

TEST_F(P3ImportSteps, ActivitiesGetTheValuesAlongTheirWbsPathAndNoneBelowIt) {
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 2;
  data.project.wbsLevelWidths[2] = 3;
  data.structure = {
      {"01", "Design"}, {"0101", "Civil"}, {"0102", "Mechanical"}, {"0102003", "Pumps"}, {"0103", "Civil"}};
  data.activities = {task("A100"), task("A110"), task("A120"), task("A130"), task("A140")};
  // The paths end at level 1, level 3 and level 2, and the last two name elements that are not in
  // the structure: 0199 fails at its second level, and 9 already at its first.
  data.wbsAssignments = {{"A100", "01"}, {"A110", "0102003"}, {"A120", "0103"}, {"A130", "0199"}, {"A140", "9"}};
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  const auto codes = [&](const std::string& id) { return codesOf(manager, *manager.findActivityById(id)); };
  // A level below the end of the path gets an explicit none value, which is not the same as a
  // level left out of the text: there the element was not found and nothing is assigned at all.
  EXPECT_EQ(codes("A100"), "WBS Level 1=Design WBS Level 2=<none> WBS Level 3=<none>");
  EXPECT_EQ(codes("A110"), "WBS Level 1=Design WBS Level 2=Mechanical WBS Level 3=Pumps");
  // A second element of one level with a taken title shares that value.
  EXPECT_EQ(codes("A120"), "WBS Level 1=Design WBS Level 2=Civil WBS Level 3=<none>");
  // An element the import does not know gives only what lies above it.
  EXPECT_EQ(codes("A130"), "WBS Level 1=Design WBS Level 3=<none>");
  EXPECT_EQ(codes("A140"), "WBS Level 2=<none> WBS Level 3=<none>");
}

TEST_F(P3ImportSteps, WbsCodesOutsideAsciiAreCutByCharacters) {
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 2;
  // The literals are split because a hex escape runs on over following hex digits: the 1 right
  // after x89 would be read as part of it. Each accented letter takes two bytes in UTF-8, so this
  // code has four characters in six bytes. A cut at two bytes would stop after the first letter
  // and find no element.
  data.structure = {{"\xC3\x89"
                     "1",
                     "Design"},
                    {"\xC3\x89"
                     "1\xC3\x9C"
                     "2",
                     "Civil"}};
  data.activities = {task("A100")};
  data.wbsAssignments = {{"A100",
                          "\xC3\x89"
                          "1\xC3\x9C"
                          "2"}};
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  EXPECT_EQ(codesOf(manager, *manager.findActivityById("A100")), "WBS Level 1=Design WBS Level 2=Civil");
}

TEST_F(P3ImportSteps, ActivityDatesTableOfStartAndFinishCodes) {
  struct Case {
    const char* name;
    std::uint8_t type;
    std::int16_t startCode;
    std::int16_t finishCode;
    std::string dates;  // "cur ... act ..." as describeActivity writes them
  };
  // Values: start date value 5 March, finish date value 7 March, start1 10
  // March, start2 11 March, finish1 14 March, finish2 17 March; duration 2.
  const Case cases[] = {
      {"actual both", 0, 99, 99, "cur 2003-03-05..2003-03-08 act 2003-03-05..2003-03-08"},
      {"planned", 0, 0, 0, "cur 2003-03-10..2003-03-15 act -..-"},
      {"start2 finish2", 0, 2, 4, "cur 2003-03-11..2003-03-18 act -..-"},
      {"actual from start1", 0, 10, 11, "cur 2003-03-10..2003-03-15 act 2003-03-10..2003-03-15"},
      {"started only", 0, 99, 0, "cur 2003-03-05..2003-03-07 act 2003-03-05..-"},
      // Only step 7 dates it: from the project start.
      {"finish milestone without start", 4, 0, 99, "cur 2003-03-03..2003-03-03 act -..-"},
      {"finish milestone actual", 4, 99, 99, "cur 2003-03-08..2003-03-08 act 2003-03-08..2003-03-08"},
      {"start milestone actual", 3, 99, 0, "cur 2003-03-05..2003-03-05 act 2003-03-05..2003-03-05"},
      {"hammock", 5, 0, 0, "cur 2003-03-10..2003-03-15 act -..-"},
  };
  for (const Case& c : cases) {
    P3ActivityFields activity = task("A100", 2);
    activity.activityType = c.type;
    activity.startCode = c.startCode;
    activity.finishCode = c.finishCode;
    // All six dates differ, so the text found in the line shows which field the codes selected.
    activity.startDateValue = p3DateValue(2003, 3, 5);
    activity.finishDateValue = p3DateValue(2003, 3, 7);
    activity.startDate1 = triple(2003, 3, 10);
    activity.startDate2 = triple(2003, 3, 11);
    activity.finishDate1 = triple(2003, 3, 14);
    activity.finishDate2 = triple(2003, 3, 17);
    data.activities = {activity};
    const auto project = imported();
    ASSERT_NE(project, nullptr) << c.name;
    const std::string line = activityLine(*project, "A100");
    EXPECT_NE(line.find(c.dates), std::string::npos) << c.name << ": " << line;
  }
}

TEST_F(P3ImportSteps, ReversedActualDatesAreSwappedAndAnUndatedActivityStartsWithTheProject) {
  P3ActivityFields reversed = task("R100", 2);
  // The finish of 4 March is first turned into the midnight after it, 5 March, and only then
  // changes places with the start. The expected actual start is therefore the 5th, not the 4th.
  reversed.startCode = 99;
  reversed.startDateValue = p3DateValue(2003, 3, 10);
  reversed.finishCode = 99;
  reversed.finishDateValue = p3DateValue(2003, 3, 4);
  // Without any date the activity starts on the project start, Monday 3 March 2003, and its four
  // days run to the midnight that begins 7 March.
  P3ActivityFields undated = task("U100", 4);
  data.activities = {reversed, undated};
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_NE(activityLine(*project, "R100").find("act 2003-03-05..2003-03-10"), std::string::npos)
      << activityLine(*project, "R100");
  EXPECT_NE(activityLine(*project, "U100").find("cur 2003-03-03..2003-03-07"), std::string::npos)
      << activityLine(*project, "U100");
}

TEST_F(P3ImportSteps, ConstraintsTakeTheFirstCodeThatNamesOneOnTheDateValueItself) {
  struct Case {
    std::int16_t startCode;
    std::int16_t finishCode;
    std::string constraint;
  };
  // The row with 1 and 4 shows start code 1 winning over a finish code; the row with 10 and 2
  // shows the finish code winning over start code 10. Codes 10 and 11 thus count only when no
  // finish code names a constraint. Finish constraints keep 9 January as it stands, without the
  // extra day that current finishes get.
  const Case cases[] = {
      {1, 0, "StartNoEarlier 2004-01-02"},
      {3, 0, "FinishNoEarlier 2004-01-02"},
      {0, 2, "StartNoLater 2004-01-09"},
      {0, 4, "FinishNoLater 2004-01-09"},
      {10, 0, "MustStartOn 2004-01-02"},
      {11, 0, "MustFinishOn 2004-01-02"},
      {1, 4, "StartNoEarlier 2004-01-02"},
      {10, 2, "StartNoLater 2004-01-09"},
      {5, 0, ""},
      {0, 99, ""},
      {99, 0, ""},
  };
  for (const Case& c : cases) {
    P3ActivityFields activity = task("A100", 2);
    activity.startCode = c.startCode;
    activity.finishCode = c.finishCode;
    activity.startDateValue = p3DateValue(2004, 1, 2);
    activity.finishDateValue = p3DateValue(2004, 1, 9);
    activity.startDate1 = triple(2004, 1, 2);
    activity.finishDate1 = triple(2004, 1, 9);
    data.activities = {activity};
    const auto project = imported();
    ASSERT_NE(project, nullptr);
    // From here to the end of the loop body this name hides the fixture's method, so the import
    // has to be called above it. The activity belongs to the project, which must stay alive while
    // the reference is used.
    const schedule::Activity& imported = *project->getActiveActivityManager()->findActivityById("A100");
    const std::string constraint = imported.getConstraintType() == schedule::ConstraintType::AsSoonAsPossible
                                       ? ""
                                       : schedule::constraintTypeToString(imported.getConstraintType()) + " " +
                                             instantText(imported.getConstraintDate());
    EXPECT_EQ(constraint, c.constraint) << c.startCode << " " << c.finishCode;
  }
}

TEST_F(P3ImportSteps, ARecordWhoseDatesInUseAreNoCalendarDatesEndsTheImport) {
  struct Case {
    const char* name;
    std::int16_t startCode;
    std::int32_t startDateValue;
    std::int16_t finishCode;
    std::int32_t finishDateValue;
  };
  // Each row breaks only a date that its code puts to use: 99 and 1 need the start value, and a
  // finish code of 99 needs the finish value. In the first two rows the finish value is 0 as well,
  // but finish code 0 does not ask for it.
  const Case cases[] = {
      {"actual start on 31 February", 99, p3DateValue(2003, 2, 31), 0, 0},
      {"constraint without its date", 1, 0, 0, 0},
      // Met first by the calendar step's scan for the latest finish.
      {"actual finish without its date", 0, 0, 99, 0},
  };
  for (const Case& c : cases) {
    P3ActivityFields activity = task("A100", 2);
    activity.startCode = c.startCode;
    activity.startDateValue = c.startDateValue;
    activity.finishCode = c.finishCode;
    activity.finishDateValue = c.finishDateValue;
    activity.startDate1 = triple(2003, 3, 3);
    data.activities = {activity};
    LogCapture log;
    const P3ImportResult result = import();
    EXPECT_EQ(result.status, P3ImportStatus::UnexpectedError) << c.name;
    // A failed import hands back no half-built project, only the status and a message.
    EXPECT_EQ(result.project, nullptr) << c.name;
    EXPECT_FALSE(result.message.empty()) << c.name;
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "P3/Suretrak import error: ")) << c.name;
  }
}

TEST_F(P3ImportSteps, CodeTextsAreCutByTheCodeWidthsAndShortTextsLeaveCodesUnassigned) {
  // Every activity's code text is cut after two characters for code 1 and the next three for code
  // 2.
  data.project.codeWidthNumbers = p3CodeWidthNumbers({2, 3});
  data.titles = {
      p3CodeTitle(1, "ONE", ""), {1, "AB", "", 0}, p3CodeTitle(2, "TWO", ""), {2, "CDE", "", 0}, {2, "C", "", 1}};
  struct Case {
    std::string codeText;
    std::string codes;
  };
  // In AB C the second piece is a blank and C; it is trimmed before the lookup and so finds the
  // value C. XY is no value of ONE, which leaves that code out without stopping TWO. A piece that
  // is blank or missing assigns nothing.
  const Case cases[] = {
      {"ABCDE", "ONE=AB TWO=CDE"}, {"AB C", "ONE=AB TWO=C"}, {"     ", ""}, {"AB", "ONE=AB"}, {"", ""},
      {"XYCDE", "TWO=CDE"},
  };
  for (const Case& c : cases) {
    P3ActivityFields activity = task("A100");
    activity.codeText = c.codeText;
    data.activities = {activity};
    const auto project = imported();
    ASSERT_NE(project, nullptr) << c.codeText;
    const schedule::ActivityManager& manager = *project->getActiveActivityManager();
    EXPECT_EQ(codesOf(manager, *manager.findActivityById("A100")), c.codes) << "'" << c.codeText << "'";
  }
}

TEST_F(P3ImportSteps, ARefusedDuplicateIdStillNumbersTheStoredActivitysNetworkLine) {
  P3ActivityFields second = task("A100", 9);
  second.description = "second";
  // The third record repeats the first one's id. The stored activity keeps its own description,
  // yet its line becomes 3, the position of the refused record, so a refused record still counts
  // and still writes the line.
  data.activities = {task("A100"), task("A110"), second};
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->getActiveActivityManager()->getActivityCount(), 2u);
  EXPECT_NE(activityLine(*project, "A100").find("'A100 work'"), std::string::npos);
  EXPECT_NE(activityLine(*project, "A100").find("line 3"), std::string::npos) << activityLine(*project, "A100");
  EXPECT_NE(activityLine(*project, "A110").find("line 2"), std::string::npos) << activityLine(*project, "A110");
}

TEST_F(P3ImportSteps, RelationshipRecordsNamingMissingActivitiesOrUnknownTypesAreDropped) {
  data.activities = {task("A100"), task("A110")};
  // The fields are predecessor, successor, type and lag. Types 7 and 0 lie outside 1 to 4.
  data.relationships = {{"A100", "A110", 7, 0}, {"GONE", "LOST", 2, 0}, {"A100", "A110", 0, 0}};
  LogCapture log;
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(describeRelationships(*project).empty());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not import relationship because predecessor activity with ID \"GONE\" could not be "
                           "found"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not import relationship because successor activity with ID \"LOST\" could not be "
                           "found"));
  // Both errors come from the one record with GONE and LOST, so the successor is looked up even
  // when the predecessor is missing. The two records with unknown types are dropped without a log
  // line.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "relationship"), 2);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "relationship"), 0);
}

TEST_F(P3ImportSteps, RelationshipsBetweenFlagsThatNoTypeJoinsAreDroppedWithTheirReason) {
  P3ActivityFields startFlag = task("F100", 0);
  // Activity types 8 and 9 are the start flag and the finish flag, a pair for which the type
  // repair answers that no link can be created. Relationship type 2 is the FS named in the
  // message.
  startFlag.activityType = 8;
  P3ActivityFields finishFlag = task("F110", 0);
  finishFlag.activityType = 9;
  data.activities = {startFlag, finishFlag};
  data.relationships = {{"F100", "F110", 2, 0}};
  LogCapture log;
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  EXPECT_TRUE(describeRelationships(*project).empty());
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create compatible relationship type for 'F100' FS 'F110'"));
}

TEST_F(P3ImportSteps, ANetworkFolderIsImportedFromALocalCopyThatIsGoneAfterwards) {
  filetest::ScratchFolder share;
  data.activities = {task("A100")};
  // Here the project has to exist as real files, because the import copies the folder, and the
  // fake is then told to read from disk so that it sees the copy.
  ASSERT_TRUE(data.writeTo(share.path(), "ABCD"));
  fake->setReadsDisk(true);
  std::set<std::filesystem::path> read;
  const P3ImportResult result =
      importP3Project(share.path(), {}, "ABCD", recorder(), [](const std::filesystem::path&) { return true; });
  ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
  EXPECT_NE(result.project->getActiveActivityManager()->findActivityById("A100"), nullptr);
  // The folders of all opened files are gathered in a set: exactly one entry means that no file
  // was opened from the share once the copy existed.
  for (const FakeCall& call : fake->calls())
    if (call.operation == kBtrieveOpen) read.insert(std::filesystem::path(call.path).parent_path());
  ASSERT_EQ(read.size(), 1u);
  const std::filesystem::path copy = *read.begin();
  EXPECT_NE(copy, share.path());
  EXPECT_EQ(copy.parent_path(), std::filesystem::temp_directory_path());
  // The import has returned by now, so the copy has to be gone even though the project made from
  // it is still in use.
  EXPECT_FALSE(std::filesystem::exists(copy));
  EXPECT_EQ(share.names().size(), 7u);
}

}  // namespace

namespace {

// The dates from `first` up to `end` on each weekday, Monday first, counted
// date by date.
std::array<std::int64_t, 7> datesOfEachWeekday(const schedule::Instant& first, const schedule::Instant& end) {
  std::array<std::int64_t, 7> n{};
  // The end date itself is left out, which suits a finish stored as the midnight after the last
  // day. Boost numbers weekdays from Sunday as 0, so adding 6 modulo 7 makes Monday 0 and Sunday
  // 6, the order of the workingDays flags.
  for (auto d = first.date(); d < end.date(); d += boost::gregorian::days(1))
    ++n[static_cast<std::size_t>((d.day_of_week().as_number() + 6) % 7)];
  return n;
}

}  // namespace

// Every calendar slot with an activity from the first to the last date the
// schedule works in: the durations at completion count their working days
// without the import indexing each of those days for each calendar.
TEST_F(P3ImportSteps, ActivitiesThroughTheWholeSchedulingYearsGetTheirWorkingDaysCounted) {
  data.calendars.clear();
  data.activities.clear();
  for (int slot = 0; slot < 31; ++slot) {
    P3CalendarFields calendar = standardCalendar(slot, "Cal" + std::to_string(slot));
    // The slot number varies the pattern of the week, with Tuesday, Thursday and Friday working in
    // each one, so that no slot is skipped for lack of working days. Slot 1, for instance, works
    // Tuesday to Friday, and slot 0 has only Wednesday off.
    calendar.workingDays = {slot % 2 == 0, true, slot % 5 != 0, true, true, slot % 3 == 0, slot % 7 == 0};
    data.calendars.push_back(calendar);
    P3ActivityFields activity = task("L" + std::to_string(slot));
    activity.calendarNumber = static_cast<std::int16_t>(slot + 1);
    activity.startDate1 = triple(1900, 1, 1);
    activity.finishDate1 = triple(2200, 12, 31);
    data.activities.push_back(activity);
  }
  const auto project = imported();
  ASSERT_NE(project, nullptr);
  const auto* manager = project->getActiveActivityManager();
  const schedule::Activity* first = manager->findActivityById("L0");
  ASSERT_NE(first, nullptr);
  // These two bounds prove that the span really covers the first and the last day; a shortened
  // span would make the counts below agree without testing much.
  ASSERT_LT(first->getCurrentStart(), schedule::Instant(boost::gregorian::date(1900, 1, 2)));
  ASSERT_GT(first->getCurrentFinish(), schedule::Instant(boost::gregorian::date(2200, 12, 31)));
  // Counted once from the first activity, because walking three centuries of dates for each slot
  // would be slow. That is valid only while all activities share these dates, which the loop
  // asserts.
  const auto weekdays = datesOfEachWeekday(first->getCurrentStart(), first->getCurrentFinish());
  for (int slot = 0; slot < 31; ++slot) {
    SCOPED_TRACE(slot);
    const schedule::Activity* activity = manager->findActivityById("L" + std::to_string(slot));
    ASSERT_NE(activity, nullptr);
    ASSERT_EQ(activity->getCurrentStart(), first->getCurrentStart());
    ASSERT_EQ(activity->getCurrentFinish(), first->getCurrentFinish());
    std::int64_t expected = 0;
    // The expected duration is the sum of the dates on the weekdays this calendar works, taken
    // from the same flags that went into the import.
    for (std::size_t day = 0; day < 7; ++day)
      expected += data.calendars[static_cast<std::size_t>(slot)].workingDays[day] ? weekdays[day] : 0;
    EXPECT_EQ(activity->getDurationAtCompletion().unit, schedule::BaseUnit::Days);
    EXPECT_EQ(activity->getDurationAtCompletion().count, expected);
  }
}

// A date outside the years the schedule works in, wherever the record holds
// it, refuses the import with a sentence naming the activity and the date; a
// finish on the last day of the years is taken.
TEST_F(P3ImportSteps, ADateOutsideTheSchedulingYearsRefusesTheImportNamingItsActivity) {
  struct Case {
    const char* name;
    P3DateTriple start;
    P3DateTriple finish;
    std::int16_t startCode;
    std::int32_t startDateValue;
    std::string refusal;  // empty: imported
  };
  const std::string outside = ", outside the years 1900 to 2200 that can be scheduled.";
  // The rows put the bad date in a different field each time: start1, the actual start value, and
  // the date value behind a constraint. In the last two refusals start1 and finish1 are ordinary
  // dates, so only the value picked by the start code can cause the message.
  const Case cases[] = {
      {"a start in 1899", triple(1899, 12, 31), triple(1900, 1, 5), 0, 0,
       "Activity A100 has the date 1899-12-31" + outside},
      {"an actual start in 9999", triple(2003, 3, 3), triple(2003, 3, 7), 99, p3DateValue(9999, 12, 1),
       "Activity A100 has the date 9999-12-01" + outside},
      {"a constraint in 2201", triple(2003, 3, 3), triple(2003, 3, 7), 1, p3DateValue(2201, 1, 2),
       "Activity A100 has the date 2201-01-02" + outside},
      {"a finish on the last day", triple(2200, 12, 29), triple(2200, 12, 31), 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    P3ActivityFields activity = task("A100", 3);
    activity.startDate1 = c.start;
    activity.finishDate1 = c.finish;
    activity.startCode = c.startCode;
    activity.startDateValue = c.startDateValue;
    data.activities = {activity};
    LogCapture log;
    const P3ImportResult result = import();
    if (c.refusal.empty()) {
      ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
      const schedule::Activity* kept = result.project->getActiveActivityManager()->findActivityById("A100");
      ASSERT_NE(kept, nullptr);
      // A finish on 31 December 2200 is stored as the first midnight of 2201, so the limit must
      // apply to the recorded date and not to the stored instant. The duration of 3 covers 29, 30
      // and 31 December, which are Monday to Wednesday.
      EXPECT_EQ(kept->getCurrentFinish(), schedule::Instant(boost::gregorian::date(2201, 1, 1)));
      EXPECT_EQ(kept->getDurationAtCompletion().count, 3);
      continue;
    }
    EXPECT_EQ(result.status, P3ImportStatus::UnexpectedError);
    EXPECT_EQ(result.project, nullptr);
    EXPECT_EQ(result.message, c.refusal);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "P3/Suretrak import error: " + c.refusal));
  }
}
