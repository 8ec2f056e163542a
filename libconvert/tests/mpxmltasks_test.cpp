/*
 * Checks how the tasks of a record become activities: type, dates, durations, calendar,
 * constraint, float, cost, text, ID and network line. Nearly every test builds a record with a
 * project calendar and start, sets the few task fields it is about, imports it and looks the
 * activity up by the task's ID. Where MPX and Project XML store a field differently, a test picks
 * the source of its record or runs both. Tests that expect warnings start a LogCapture before the
 * import, since the messages are logged while it runs.
 */
#include "msproject/mpxmltasks.h"

#include "msproject/mpxmlcalendars.h"

#include "mpxmlimportfixture.h"

#include "activitycode.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "storepoint.h"

#include <gtest/gtest.h>

using namespace prj_convert;
using namespace prj_convert::testing;

namespace {

// The standard weekday calendar, so that durations count on it, and a start.
void giveStandardCalendar(MsRecord& record) {
  record.addCalendar(1, "Standard");
  // The header picks calendar 1 as the project's calendar. The start, a Monday, is also the data
  // date, because no test here sets a status date.
  record.data.header.calendarUid = 1;
  record.data.header.startDate = recordDate(2024, 3, 4, 8);
}

}  // namespace

TEST(MpxmlTasks, TasksBecomeActivitiesWithTheirTypes) {
  MsRecord record;
  giveStandardCalendar(record);
  record.addTask(1, "Design", workDays(3));
  // The type follows from two things: a zero duration alone makes a Finish Milestone, while the
  // milestone flag on a task that still has a duration, as on task 3, makes a Start Milestone.
  record.addTask(2, "Handover", workDays(0));
  record.addTask(3, "Kick-off", workDays(2)).milestone = true;
  const MsImported imported = importRecord(record);
  EXPECT_EQ(imported.activity("1").getType(), schedule::Activity::Task);
  EXPECT_EQ(imported.activity("1").getDescription(), "Design");
  EXPECT_EQ(imported.activity("1").getOriginalDuration(), days(3));
  EXPECT_EQ(imported.activity("2").getType(), schedule::Activity::FinishMilestone);
  EXPECT_EQ(imported.activity("3").getType(), schedule::Activity::StartMilestone);
}

TEST(MpxmlTasks, DatesFallOnMidnightAndFinishesEndTheirDay) {
  MsRecord record;
  giveStandardCalendar(record);
  mpp::MpxTask& task = record.addTask(1, "Pour", workDays(5));
  task.start = recordDate(2024, 3, 11, 8);
  task.finish = recordDate(2024, 3, 15, 17);
  task.earlyStart = recordDate(2024, 3, 11, 8);
  task.earlyFinish = recordDate(2024, 3, 15, 17);
  task.lateStart = recordDate(2024, 3, 18, 8);
  task.lateFinish = recordDate(2024, 3, 22, 17);
  const MsImported imported = importRecord(record);
  const schedule::Activity& activity = imported.activity("1");
  EXPECT_EQ(activity.getCurrentStart(), midnight(2024, 3, 11));
  // An activity's finish is the midnight that ends its last day, so Friday 15 March 17:00 becomes
  // 16 March 00:00, while a start drops back to the midnight of its own day. From 11 to 16 March
  // there are then five working days, the duration checked below.
  EXPECT_EQ(activity.getCurrentFinish(), midnight(2024, 3, 16));
  EXPECT_EQ(activity.getEarlyFinish(), midnight(2024, 3, 16));
  EXPECT_EQ(activity.getLateStart(), midnight(2024, 3, 18));
  EXPECT_EQ(activity.getLateFinish(), midnight(2024, 3, 23));
  EXPECT_EQ(activity.getDurationAtCompletion(), days(5));
  EXPECT_FALSE(activity.isStarted());
}

TEST(MpxmlTasks, MissingCurrentDatesFollowActualThenEarlyThenTheDataDate) {
  MsRecord record;
  giveStandardCalendar(record);
  mpp::MpxTask& started = record.addTask(1, "Started", workDays(5));
  // The start has two candidates, and the actual one, 5 March, must win over the early one, 6
  // March. The finish has no actual date, so the early finish of 12 March is used and ends its day
  // at midnight on 13 March.
  started.actualStart = recordDate(2024, 3, 5, 8);
  started.earlyStart = recordDate(2024, 3, 6, 8);
  started.earlyFinish = recordDate(2024, 3, 12, 17);
  record.addTask(2, "Undated", workDays(2));
  const MsImported imported = importRecord(record);
  EXPECT_EQ(imported.activity("1").getCurrentStart(), midnight(2024, 3, 5));
  EXPECT_EQ(imported.activity("1").getCurrentFinish(), midnight(2024, 3, 13));
  EXPECT_TRUE(imported.activity("1").isStarted());
  // The data date (the header's start) plus two calendar days, plus the finish's day.
  EXPECT_EQ(imported.activity("2").getCurrentStart(), midnight(2024, 3, 4));
  // 4 March plus 2 days plus 1 day is 7 March.
  EXPECT_EQ(imported.activity("2").getCurrentFinish(), midnight(2024, 3, 7));
}

TEST(MpxmlTasks, AnMpxRemainingDurationCountsOnlyWhenTheFileHasTheField) {
  for (const bool hasField : {false, true}) {
    SCOPED_TRACE(hasField);
    MsRecord record;
    giveStandardCalendar(record);
    mpp::MpxTask& task = record.addTask(1, "Frame", workDays(4));
    // A zero remaining duration is ambiguous in MPX: the work may be done, or the file may have no
    // such field. The field set decides. Without the field the remaining duration is the full 4
    // days; with it the zero counts and the activity is finished.
    task.remainingDuration = {};
    if (hasField) record.data.taskFields.set(43);
    const MsImported imported = importRecord(record);
    const schedule::Activity& activity = imported.activity("1");
    EXPECT_EQ(activity.isFinished(), hasField);
    EXPECT_EQ(activity.getRemainingDuration(), hasField ? days(0) : days(4));
  }
}

TEST(MpxmlTasks, AStartedTasksActualDurationIsWhatItsRemainingLeavesOfItsSpan) {
  // The remaining duration counts here although no task field is set on the record, unlike in the
  // MPX case above.
  MsRecord record(MsProjectSource::ProjectXml);
  giveStandardCalendar(record);
  mpp::MpxTask& task = record.addTask(1, "Walls", workDays(5));
  task.start = task.actualStart = recordDate(2024, 3, 4, 8);
  task.finish = recordDate(2024, 3, 8, 17);
  task.remainingDuration = workDays(2);
  const MsImported imported = importRecord(record);
  const schedule::Activity& activity = imported.activity("1");
  EXPECT_EQ(activity.getRemainingDuration(), days(2));
  EXPECT_EQ(activity.getDurationAtCompletion(), days(5));
  // Monday 4 to Friday 8 March spans 5 working days; 2 remain, so 3 are done.
  EXPECT_EQ(activity.getActualDuration(), days(3));
}

TEST(MpxmlTasks, AProjectXmlTaskCountsOnTheCalendarItsCalendarUidNames) {
  struct Case {
    const char* name;
    const char* calendarUid;
    bool elapsed;
    const char* calendar;
    bool warned;
  };
  // An empty UID and -1 both mean the project's calendar and log nothing. A UID that matches no
  // calendar, or is no number, falls back to the same calendar but warns. An elapsed duration
  // overrides even a valid UID.
  const Case cases[] = {
      {"its own calendar", "2", false, "Night", false},
      {"the project's calendar", "-1", false, "Standard", false},
      {"the project's calendar by its UID", "1", false, "Standard", false},
      {"no calendar given", "", false, "Standard", false},
      {"an elapsed duration goes round the clock", "2", true, kElapsedDurationCalendarName, false},
      {"a calendar the file lacks", "77", false, "Standard", true},
      {"no number", "two", false, "Standard", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record(MsProjectSource::ProjectXml);
    giveStandardCalendar(record);
    record.addCalendar(2, "Night");
    // Extra values are matched to these names by position, so the calendar UID has to be the
    // second value of the task. The empty first value keeps the place of the hyperlink.
    record.data.taskExtraFieldNames = {"Hyperlink", "CalendarUID"};
    mpp::MpxTask& task = record.addTask(1, "Pour", hoursSpan(48, c.elapsed));
    task.extraValues = {"", c.calendarUid};
    LogCapture log;
    const MsImported imported = importRecord(record);
    const schedule::Activity& activity = imported.activity("1");
    EXPECT_EQ(imported.schedule().getCalendar(&activity)->getName(), c.calendar);
    // 48 hours divide evenly both ways: 2 days of 24 hours when elapsed, 6 days of 8 hours
    // otherwise.
    EXPECT_EQ(activity.getOriginalDuration(), days(c.elapsed ? 2 : 6));
    EXPECT_EQ(log.contains(google::GLOG_WARNING, std::string("Task 1 names calendar ") + c.calendarUid + ","),
              c.warned);
  }
}

TEST(MpxmlTasks, ConstraintsKeepTheirTypeAndAZeroDateIsNoDate) {
  struct Case {
    const char* name;
    std::int32_t type;
    std::int64_t date;
    schedule::ConstraintType expectedType;
    schedule::Instant expectedDate;
    const char* warning;  // null: none
  };
  // Types 0 and 1 need no date. Types 4 and 5 do, yet a missing one keeps the type, leaves the
  // date unset and logs a warning. The unknown code 8 falls back to as soon as possible, and its
  // date is dropped with it.
  const Case cases[] = {
      {"as soon as possible without a date", 0, 0, schedule::ConstraintType::AsSoonAsPossible, schedule::Instant(),
       nullptr},
      {"as late as possible needs no date", 1, 0, schedule::ConstraintType::AsLateAsPossible, schedule::Instant(),
       nullptr},
      {"start no earlier than", 6, recordDate(2024, 4, 2, 8), schedule::ConstraintType::StartNoEarlier,
       midnight(2024, 4, 2), nullptr},
      {"must finish on, no date", 5, 0, schedule::ConstraintType::MustFinishOn, schedule::Instant(),
       "Task 1 has a MustFinishOn constraint without a date; it is kept without one."},
      {"must start on, no date", 4, 0, schedule::ConstraintType::MustStartOn, schedule::Instant(),
       "Task 1 has a MustStartOn constraint without a date; it is kept without one."},
      {"unknown code sets none", 8, recordDate(2024, 4, 2, 8), schedule::ConstraintType::AsSoonAsPossible,
       schedule::Instant(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MsRecord record;
    giveStandardCalendar(record);
    mpp::MpxTask& task = record.addTask(1, "Slab");
    task.constraintType = c.type;
    task.constraintDate = c.date;
    LogCapture log;
    const MsImported imported = importRecord(record);
    const schedule::Activity& activity = imported.activity("1");
    EXPECT_EQ(activity.getConstraintType(), c.expectedType);
    EXPECT_EQ(activity.getConstraintDate(), c.expectedDate);
    if (c.warning != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_WARNING, c.warning));
    } else {
      // Looks for the part of the message that all types share, so a warning naming any other
      // constraint type fails too.
      EXPECT_FALSE(log.contains(google::GLOG_WARNING, "constraint without a date"));
    }
  }
}

TEST(MpxmlTasks, SlackBecomesFloatInTheUnitsOfEachFormat) {
  MsRecord xml(MsProjectSource::ProjectXml);
  giveStandardCalendar(xml);
  mpp::MpxTask& xmlTask = xml.addTask(1, "Roof");
  // 9600 tenths of a minute are 960 minutes, or 16 hours: 2 days of 8 hours. Likewise 14400 make
  // 24 hours, or 3 days. Read as seconds, both would be less than a day and give no float.
  xmlTask.freeSlack.seconds = 9600;  // tenths of a minute
  xmlTask.totalSlack.seconds = 14400;
  const MsImported fromXml = importRecord(xml);
  EXPECT_EQ(fromXml.activity("1").getFreeFloat(), days(2));
  EXPECT_EQ(fromXml.activity("1").getTotalFloat(), days(3));

  MsRecord mpx;
  giveStandardCalendar(mpx);
  mpp::MpxTask& mpxTask = mpx.addTask(1, "Roof");
  mpxTask.freeSlack = hoursSpan(16);  // seconds
  // The same 16 hours as in the Project XML record, now as 57600 seconds. The total slack of -24
  // hours must keep its sign and give -3 days.
  mpxTask.totalSlack = hoursSpan(-24);
  const MsImported fromMpx = importRecord(mpx);
  EXPECT_EQ(fromMpx.activity("1").getFreeFloat(), days(2));
  EXPECT_EQ(fromMpx.activity("1").getTotalFloat(), days(-3));
}

TEST(MpxmlTasks, CostsComeInThousandthsAndTheBilledCostIsNotExplicit) {
  MsRecord record;
  giveStandardCalendar(record);
  mpp::MpxTask& task = record.addTask(1, "Fit-out");
  // The record counts ten-thousandths and the activity thousandths, so the last digit is dropped:
  // 125005 becomes 12500. The billed cost is the cost less the remaining cost, 12.5005 - 5 =
  // 7.5005, kept as 7500; since it is derived, it is not explicit.
  task.cost = 125'005;  // 12.5005
  task.remainingCost = 50'000;
  const MsImported imported = importRecord(record);
  const schedule::Activity& activity = imported.activity("1");
  EXPECT_EQ(activity.getTotalCost(), schedule::currency_t(12'500));
  EXPECT_EQ(activity.getBilled(), schedule::currency_t(7'500));
  EXPECT_FALSE(activity.isBilledExplicit());
}

TEST(MpxmlTasks, TextIsConvertedFromMpxAndKeptFromProjectXml) {
  MsRecord mpx;
  giveStandardCalendar(mpx);
  // Byte E9 is e acute in Windows-1252 and becomes C3 A9 in UTF-8. The Project XML text below
  // already holds those two bytes, and converting them again would garble it.
  mpx.addTask(1, "Caf\xE9").notes = "R\xE9sum\xE9";
  const MsImported fromMpx = importRecord(mpx);
  EXPECT_EQ(fromMpx.activity("1").getDescription(), "Caf\xC3\xA9");
  EXPECT_EQ(fromMpx.activity("1").getNotes(), "R\xC3\xA9sum\xC3\xA9");

  MsRecord xml(MsProjectSource::ProjectXml);
  giveStandardCalendar(xml);
  xml.addTask(1, "Caf\xC3\xA9");
  EXPECT_EQ(importRecord(xml).activity("1").getDescription(), "Caf\xC3\xA9");
}

TEST(MpxmlTasks, MarkedTasksTakeTheirActivityIdsAndLeaveTheTaskIdBehind) {
  MsRecord record;
  giveStandardCalendar(record);
  record.addTask(7, "Survey").notes = "Phase 1\nOrvanto ID: A100\nChecked";
  record.addTask(8, "Survey again").notes = "Orvanto ID: A100";
  const MsImported imported = importRecord(record);
  // The marker is cut out but its line break stays, which leaves the empty line between "Phase 1"
  // and "Checked". The task's own ID is then added after a blank line.
  EXPECT_EQ(imported.activity("A100").getNotes(), "Phase 1\n\nChecked\n\nMPX ID: 7");
  // A100 is taken by task 7, so the second task gets the next free ID, A101. Its notes held
  // nothing but the marker, so the task ID stands alone with no blank line before it.
  EXPECT_EQ(imported.activity("A101").getNotes(), "MPX ID: 8");
  EXPECT_EQ(imported.schedule().getActivityCount(), 2u);
}

TEST(MpxmlTasks, ActivitiesTakeNetworkLinesInUniqueIdOrderAndReportEachTask) {
  MsRecord record;
  giveStandardCalendar(record);
  // Added as 30, 10, 20, so that network lines given in the order of adding would fail the test.
  // Lines count from 1.
  record.addTask(30, "C");
  record.addTask(10, "A");
  record.addTask(20, "B");
  const MsImported imported = importRecord(record);
  schedule::Layout* layout = imported.project->getActiveLayout();
  EXPECT_EQ(layout->getNetworkLine(imported.activity("10").getUuid()), 1);
  EXPECT_EQ(layout->getNetworkLine(imported.activity("20").getUuid()), 2);
  EXPECT_EQ(layout->getNetworkLine(imported.activity("30").getUuid()), 3);
  // The text must match in full, so the "Tasks Relationships" reports of the same import are not
  // counted.
  EXPECT_EQ(std::count_if(imported.reports.begin(), imported.reports.end(),
                          [](const MsProgressReport& r) { return r.text == "Tasks"; }),
            3);
}
