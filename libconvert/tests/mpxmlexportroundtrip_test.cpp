/*
 * Sends projects through an export and the matching import and compares what comes back with the
 * original. throughMpx and throughProjectXml make the trip in memory; expectSameActivities matches
 * activities by ID and allows for types the formats cannot hold, and expectSameCalendars matches
 * calendars by name. A project has to be scheduled before the trip when its dates are compared.
 * Further tests follow single aspects: a decimal comma, task calendars, elapsed durations, notes
 * over two trips, text encoding and bands.
 */
#include "mpxml_export/mpxmlexport.h"
#include "mpxmlexportfixture.h"
#include "msproject/mpxmlcalendars.h"
#include "msproject/mpxmlimport.h"

#include "activitycode.h"
#include "calendar.h"
#include "layout/layout.h"
#include "nonwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace prj_convert;
using namespace prj_convert::exporttest;
using schedule::Activity;
using schedule::ConstraintType;
using schedule::Relationship;

// A scheduled day-based project that shows no codes: every activity type,
// progress, the four link types with lags, two calendars (one with a yearly
// holiday), two constraints and notes.
struct RoundTripProject : ExportProject {
  // The base constructor has already set both dates to 4 March. Here the project starts on 3 March
  // and the data date is a week later, so the started and the finished activity have their
  // progress before the data date.
  RoundTripProject() {
    project.title = "Round trip";
    project.company = "Acme";
    project.manager = "Pat";
    project.getActiveStorepoint()->dataDate = on(2025, 3, 10);
    manager->setProjectStart(on(2025, 3, 3));
    auto site = std::make_shared<schedule::Calendar>("Site");
    site->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
    // Begins in 2020 without an end; 19 March 2025 falls within the days that expectSameCalendars
    // compares.
    site->addNonWork(std::make_shared<schedule::Yearly>(
        boost::gregorian::date(2020, 3, 19), boost::gregorian::date(boost::gregorian::pos_infin), 1, 0, false, 0));
    manager->addCalendar(site);

    Activity* task = add("A1000", "Task", days(5));
    task->setNotes("Check the site first.");
    Activity* startMilestone = add("A1010", "Start milestone", days(0), Activity::StartMilestone);
    Activity* finishMilestone = add("A1020", "Finish milestone", days(0), Activity::FinishMilestone);
    Activity* hammock = add("A1030", "Hammock", days(0), Activity::Hammock);
    Activity* flag = add("A1040", "Start flag", days(0), Activity::StartFlag);
    Activity* midweekFlag = add("A1045", "Midweek start flag", days(0), Activity::StartFlag);
    Activity* started = add("A1050", "Started", days(6));
    Activity* finished = add("A1060", "Finished", days(2));
    Activity* constrainedStart = add("A1070", "Start no earlier", days(3));
    Activity* constrainedFinish = add("A1080", "Finish no later", days(2));
    manager->assignCalendar(constrainedFinish, site);

    // add set the remaining duration to the full 6 days; 3 of them are left, so the activity is
    // half done.
    started->markStarted(on(2025, 3, 6));
    started->setRemainingDuration(days(3));
    finished->markStarted(on(2025, 3, 3));
    finished->markFinished(on(2025, 3, 5));
    constrainedStart->setConstraint(ConstraintType::StartNoEarlier, on(2025, 3, 24));
    constrainedFinish->setConstraint(ConstraintType::FinishNoLater, on(2025, 4, 4));
    midweekFlag->setConstraint(ConstraintType::StartNoEarlier, on(2025, 3, 12));

    // The first five links cover FS, FF, SS and SF with lags. The last two, without lag, tie the
    // hammock to the start of Task and the finish of Start no earlier.
    link(task, startMilestone, Relationship::FS, days(2));
    link(task, finishMilestone, Relationship::FF, days(1));
    link(task, constrainedStart, Relationship::SS, days(1));
    link(started, constrainedStart, Relationship::FF, days(3));
    link(constrainedStart, constrainedFinish, Relationship::SF, days(4));
    link(task, hammock, Relationship::SS, days(0));
    link(constrainedStart, hammock, Relationship::FF, days(0));
    (void)flag;
    // Comes last, so that the dates compared later reflect the progress, constraints and links
    // above.
    schedule();
  }
};

// Owns the imported project; manager points into it and stays valid when the struct is moved,
// because the unique_ptr hands over the same object.
struct Imported {
  std::unique_ptr<schedule::ProjectManager> project;
  schedule::ActivityManager* manager = nullptr;

  // Throws instead of returning null, so a lost activity ends the test with its ID in the message.
  const Activity& activity(const std::string& id) const {
    const Activity* found = manager->findActivityById(id);
    if (found == nullptr) throw std::runtime_error("no activity " + id);
    return *found;
  }
};

// One stream serves as the file: the export writes it and the import reads it from the beginning.
Imported throughMpx(schedule::ProjectManager& project) {
  std::stringstream file;
  EXPECT_TRUE(exportScheduleToMpx(project, file));
  Imported imported{importScheduleFromMpx(file, base::silentProgress())};
  imported.manager = imported.project->getActiveActivityManager();
  return imported;
}

Imported throughProjectXml(schedule::ProjectManager& project) {
  std::stringstream file;
  EXPECT_TRUE(exportScheduleToProjectXml(project, file));
  Imported imported{importScheduleFromProjectXml(file, base::silentProgress())};
  imported.manager = imported.project->getActiveActivityManager();
  return imported;
}

// Starts from the original's activities and finds their counterparts by ID. It returns void
// because the ASSERT macro needs that; a failed ASSERT leaves this function, not the calling test.
void expectSameActivities(const schedule::ActivityManager& original, const Imported& back) {
  std::vector<Activity*> activities;
  original.getActivities(activities);
  for (const Activity* before : activities) {
    SCOPED_TRACE(before->getId());
    const Activity& after = back.activity(before->getId());
    EXPECT_EQ(after.getDescription(), before->getDescription());
    Activity::Type type = before->getType();
    // Neither format gives back a hammock or a start flag: they are expected as a task and a
    // finish milestone.
    if (type == Activity::Hammock) type = Activity::Task;
    if (type == Activity::StartFlag) type = Activity::FinishMilestone;
    EXPECT_EQ(after.getType(), type);
    EXPECT_EQ(after.getOriginalDuration(), before->getOriginalDuration());
    EXPECT_EQ(after.getRemainingDuration(), before->getRemainingDuration());
    if (before->getType() == Activity::StartFlag) {
      // A finish milestone ends a working day: the flag's day, which the
      // schedule shows as the date of both.
      EXPECT_EQ(after.getCurrentStart(), after.getCurrentFinish());
      EXPECT_EQ(after.getCurrentLast().date(), before->getCurrentStart().date());
      // The flag held to 12 March starts at 12 March 00:00; its milestone is expected at 13 March
      // 00:00, with 12 March as the last day.
      EXPECT_EQ(after.getCurrentFinish(), before->getCurrentStart() + boost::posix_time::hours(24));
    } else {
      EXPECT_EQ(after.getCurrentStart(), before->getCurrentStart());
      EXPECT_EQ(after.getCurrentFinish(), before->getCurrentFinish());
    }
    EXPECT_EQ(after.isStarted(), before->isStarted());
    EXPECT_EQ(after.isFinished(), before->isFinished());
    if (before->isStarted()) {
      EXPECT_EQ(after.getActualStart().date(), before->getActualStart().date());
    }
    if (before->isFinished()) {
      EXPECT_EQ(after.getActualLast().date(), before->getActualLast().date());
    }
    EXPECT_EQ(after.getConstraintType(), before->getConstraintType());
    // Special values are not-a-date and the infinities, where there is no day to compare; the
    // constraint type has been checked already.
    if (!before->getConstraintDate().is_special()) {
      EXPECT_EQ(after.getConstraintDate().date(), before->getConstraintDate().date());
    }
    // The sizes have to agree before the loop indexes both lists. Links are compared by position,
    // so their order has to survive the trip too, and predecessors by ID, since the imported ones
    // are other objects.
    ASSERT_EQ(after.getPredecessors().size(), before->getPredecessors().size());
    for (std::size_t i = 0; i < after.getPredecessors().size(); ++i) {
      EXPECT_EQ(after.getPredecessors()[i].getType(), before->getPredecessors()[i].getType());
      EXPECT_EQ(after.getPredecessors()[i].getLag(), before->getPredecessors()[i].getLag());
      EXPECT_EQ(after.getPredecessors()[i].getPredecessor()->getId(),
                before->getPredecessors()[i].getPredecessor()->getId());
    }
  }
}

void expectSameCalendars(const schedule::ActivityManager& original, const Imported& back) {
  EXPECT_EQ(back.manager->getDefaultCalendar()->getName(), original.getDefaultCalendar()->getName());
  for (const auto& calendar : original.getCalendars()) {
    SCOPED_TRACE(calendar->getName());
    const std::shared_ptr<schedule::Calendar> read = back.manager->getCalendarByName(calendar->getName());
    ASSERT_NE(read, nullptr);
    // Two weeks around the holiday: every day is worked or not alike.
    for (int day = 10; day <= 31; ++day) {
      // One whole day, from midnight to the next midnight.
      const schedule::Period period(on(2025, 3, day), on(2025, 3, day) + boost::posix_time::hours(24));
      EXPECT_EQ(read->isNonWork(period, schedule::BaseUnit::Days),
                calendar->isNonWork(period, schedule::BaseUnit::Days))
          << "March " << day;
    }
  }
}

TEST(MsProjectRoundTrip, MpxKeepsTheSchedule) {
  RoundTripProject p;
  const Imported back = throughMpx(p.project);
  ASSERT_NE(back.project, nullptr);
  expectSameActivities(*p.manager, back);
  expectSameCalendars(*p.manager, back);
  EXPECT_EQ(back.project->title, "Round trip");
  EXPECT_EQ(back.project->company, "Acme");
  EXPECT_EQ(back.project->manager, "Pat");
  EXPECT_EQ(back.manager->getProjectStart().date(), on(2025, 3, 3).date());
  // MPX carries no status date: the import starts from the project start.
  EXPECT_EQ(back.project->getActiveStorepoint()->dataDate.date(), on(2025, 3, 3).date());
  // The import adds the row number as a marker after a blank line; with no bands, A1000 is row 1.
  EXPECT_EQ(back.activity("A1000").getNotes(), "Check the site first.\n\nMPX ID: 1");
}

TEST(MsProjectRoundTrip, ProjectXmlKeepsTheSchedule) {
  RoundTripProject p;
  p.project.comments = "Round trip";
  const Imported back = throughProjectXml(p.project);
  ASSERT_NE(back.project, nullptr);
  expectSameActivities(*p.manager, back);
  expectSameCalendars(*p.manager, back);
  // The document's title comes from the comments.
  EXPECT_EQ(back.project->title, "Round trip");
  EXPECT_EQ(back.project->company, "Acme");
  EXPECT_EQ(back.manager->getProjectStart().date(), on(2025, 3, 3).date());
  // Unlike MPX, Project XML carries the status date, so the data date of 10 March comes back.
  EXPECT_EQ(back.project->getActiveStorepoint()->dataDate.date(), on(2025, 3, 10).date());
}

TEST(MsProjectRoundTrip, MpxUnderADecimalCommaKeepsTheSchedule) {
  RoundTripProject p;
  schedule::CurrencyOptions currency;
  currency.symbol = "EUR";
  currency.position = 2;
  currency.thousandsSeparator = ".";
  // A decimal comma must not split a number such as 33,3333 into two fields, as a comma between
  // fields would.
  currency.decimalSeparator = ",";
  p.project.getActiveLayout()->setCurrencyOptions(currency);
  // A third done: 33.3333 percent complete.
  Activity* third = p.add("A1090", "A third done", p.days(3));
  third->markStarted(on(2025, 3, 7));
  // A percentage rounded to 33.3333 still has to come back as exactly 2 remaining days.
  third->setRemainingDuration(p.days(2));
  // The base constructor scheduled before this activity existed, so the dates are worked out
  // again.
  p.schedule();
  const Imported back = throughMpx(p.project);
  ASSERT_NE(back.project, nullptr);
  expectSameActivities(*p.manager, back);
  EXPECT_EQ(back.project->getActiveLayout()->getCurrencyOptions().decimalSeparator, ",");
}

// Tasks on calendars of their own: the office on the default "5 Day", the
// site on "6 Day", and the curing round the clock on the elapsed-duration
// calendar, three days after the office starts.
struct TaskCalendarsProject : ExportProject {
  TaskCalendarsProject() {
    // The name is the importer's own constant, and the calendar gets no non-work, so weekends
    // count as working days.
    auto elapsed = std::make_shared<schedule::Calendar>(kElapsedDurationCalendarName);
    EXPECT_TRUE(manager->addCalendar(elapsed));
    Activity* office = add("A1000", "Office", days(5));
    Activity* site = add("A1010", "Site", days(4));
    manager->assignCalendar(site, manager->getCalendarByName("6 Day"));
    Activity* curing = add("A1020", "Curing", days(3));
    manager->assignCalendar(curing, elapsed);
    // Start to start plus three days puts the curing on Friday 7 March, so its three days run into
    // the weekend.
    link(office, curing, Relationship::SS, days(3));
    schedule();
  }
};

std::string calendarOf(const Imported& back, const std::string& id) {
  return back.manager->getCalendar(&back.activity(id))->getName();
}

TEST(MsProjectRoundTrip, ProjectXmlKeepsTaskCalendarsAndElapsedDurations) {
  TaskCalendarsProject p;
  // "5 Day" (the default), "6 Day" and "7 Day" are the schedule's first three
  // calendars: UIDs 1 to 3.
  const std::string document = p.projectXml();
  EXPECT_NE(document.find("<CalendarUID>2</CalendarUID>"), std::string::npos) << "the site task's own calendar";
  // Three elapsed days of 24 hours, in the elapsed days format.
  EXPECT_NE(document.find("<Duration>PT72H0M0S</Duration>\n      <DurationFormat>8</DurationFormat>"),
            std::string::npos);

  const Imported back = throughProjectXml(p.project);
  ASSERT_NE(back.project, nullptr);
  expectSameActivities(*p.manager, back);
  EXPECT_EQ(calendarOf(back, "A1000"), "5 Day");
  EXPECT_EQ(calendarOf(back, "A1010"), "6 Day");
  EXPECT_EQ(calendarOf(back, "A1020"), kElapsedDurationCalendarName);
}

TEST(MsProjectRoundTrip, MpxKeepsElapsedDurations) {
  TaskCalendarsProject p;
  // The office starts Tuesday 4 March. Three days on, Friday 7, the curing
  // starts (Wednesday 5, Thursday 6 and Friday 7 are working days of both
  // calendars, so either counts the lag alike) and works Friday, Saturday and
  // Sunday, through the weekend, to finish at Monday 10 00:00. On "5 Day" it
  // would run to Tuesday 11.
  ASSERT_EQ(p.manager->findActivityById("A1020")->getEarlyStart(), on(2025, 3, 7));
  ASSERT_EQ(p.manager->findActivityById("A1020")->getEarlyFinish(), on(2025, 3, 10));
  EXPECT_TRUE(contains(lineStartingWith(p.mpx(), "70,Curing"), ",3ed,"))
      << "three elapsed days, as Project writes them";

  // MPX gives a task no calendar of its own: the site comes back on the default.
  const Imported back = throughMpx(p.project);
  ASSERT_NE(back.project, nullptr);
  // The site task changes calendar but not dates: its four days, Tuesday 4 to Friday 7 March, are
  // working days on both "6 Day" and "5 Day".
  expectSameActivities(*p.manager, back);
  EXPECT_EQ(calendarOf(back, "A1000"), "5 Day");
  EXPECT_EQ(calendarOf(back, "A1020"), kElapsedDurationCalendarName);
  // So far the dates could have come straight from the file. Scheduling again makes the imported
  // calendar produce the finish itself.
  ASSERT_TRUE(back.manager->schedule(back.project->getActiveStorepoint()->dataDate,
                                     back.project->getActiveLayout()->getScheduleOptions(), base::silentProgress()));
  EXPECT_EQ(back.activity("A1020").getEarlyFinish(), on(2025, 3, 10));
}

TEST(MsProjectRoundTrip, NotesGrowNoBlankLinesOverTwoTrips) {
  RoundTripProject p;
  // The second export has to drop the marker that the first import added to the notes, or A1000
  // would come back with two.
  Imported once = throughMpx(p.project);
  Imported twice = throughMpx(*once.project);
  EXPECT_EQ(twice.activity("A1000").getNotes(), once.activity("A1000").getNotes());
  Imported xmlOnce = throughProjectXml(p.project);
  Imported xmlTwice = throughProjectXml(*xmlOnce.project);
  EXPECT_EQ(xmlTwice.activity("A1000").getNotes(), xmlOnce.activity("A1000").getNotes());
}

TEST(MsProjectRoundTrip, NonAsciiTextComesBackThroughTheCodePage) {
  ExportProject p;
  p.add("A1000", "Caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9mega", p.days(1));
  // The reference from activity() belongs to the temporary Imported, which lives until the end of
  // this statement; keep the Imported in a variable to use it longer.
  EXPECT_EQ(throughMpx(p.project).activity("A1000").getDescription(), "Caf\xC3\xA9 \xE2\x82\xAC ?mega");
  EXPECT_EQ(throughProjectXml(p.project).activity("A1000").getDescription(), "Caf\xC3\xA9 \xE2\x82\xAC ?mega");
}

TEST(MsProjectRoundTrip, ProjectXmlBandsComeBackAsAnOutlineCode) {
  ExportProject p;
  schedule::ActivityCode area("Area", schedule::newUuid());
  const schedule::Uuid x = schedule::newUuid();
  area.addValue({"X", x});
  area.addValue({"Y", schedule::newUuid()});
  ASSERT_TRUE(p.manager->addActivityCode(area));
  // Two activities share X, the third has no value and Y is used by none, so the export has two
  // bands.
  p.manager->assignActivityCode(p.add("A1000", "X one", p.days(1))->getUuid(), area.getUuid(), x);
  p.manager->assignActivityCode(p.add("A1010", "X two", p.days(1))->getUuid(), area.getUuid(), x);
  p.add("A1020", "Loose", p.days(1));
  schedule::CodeOption option;
  option.codeUuid = area.getUuid();
  option.shown = true;
  p.project.getActiveLayout()->setCodeOptions({option});

  const Imported back = throughProjectXml(p.project);
  // The name Area does not survive: the bands come back as a code named after their outline level,
  // 1.
  const schedule::ActivityCode* outline = back.manager->findActivityCodeByName("1");
  ASSERT_NE(outline, nullptr);
  const auto valueOf = [&](const std::string& id) {
    const schedule::ActivityCode::Value* value =
        outline->findValue(back.manager->getAssignedCodeValue(back.activity(id).getUuid(), outline->getUuid()));
    return value != nullptr ? value->name : std::string("<none>");
  };
  EXPECT_EQ(valueOf("A1000"), "X");
  EXPECT_EQ(valueOf("A1010"), "X");
  // The band for rows without a value comes back as a real value of the code.
  EXPECT_EQ(valueOf("A1020"), "No value assigned");
  EXPECT_EQ(back.manager->getActivityCount(), 3u) << "the bands are no activities";
}

}  // namespace
