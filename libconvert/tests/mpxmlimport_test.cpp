/*
 * Checks the import of MPX and Project XML plans into a schedule at three depths. The first tests
 * map a record built in memory, the next ones run the file import with a small lambda as its
 * reader, and the MpxmlImportFiles tests send real text through the two public entry points.
 * Progress reports serve both as a result to compare and as the place where a stop is asked for,
 * and LogCapture shows what was logged. Fixture tests first check the imported fields, and several
 * then schedule the project and compare early dates, which shows that calendars, lags and
 * constraints work together.
 */
#include "msproject/mpxmlimport.h"
#include "msproject/mpxmlcalendars.h"

#include "mpxmlimportfixture.h"

#include "formaterror.h"
#include "fuzzcorpus.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include "activitycode.h"
#include "calendar.h"
#include "layout/layout.h"
#include "nonwork.h"
#include "storepoint.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace prj_convert;
using namespace prj_convert::testing;

TEST(MpxmlImport, AFileWithoutTasksReportsEveryStepAndEndsOnTheTotal) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  record.addCalendar(2, "Night");
  record.data.taskExtraFieldNames = {"Text1"};
  const MsImported imported = importRecord(record);
  // Eight fixed steps, two calendars, no tasks and one more that matches the single extra field
  // name; the next test has no such name and no such term. That last step gets no report of its
  // own here, so the list goes from Resources at 10 straight to the closing report at 11.
  const std::int32_t total = 8 + 2 + 0 + 1;
  const std::vector<MsProgressReport> expected = {{1, total, "File Information"},
                                                  {2, total, "Project Defaults"},
                                                  {3, total, "Currency Information"},
                                                  {4, total, "Date/Time Information"},
                                                  {5, total, "Project Information"},
                                                  {6, total, "Resource Fields"},
                                                  {7, total, "Task Fields"},
                                                  {8, total, "Calendars"},
                                                  {9, total, "Calendars"},
                                                  {10, total, "Resources"},
                                                  {total, total, "Importing complete"}};
  EXPECT_EQ(imported.reports, expected);
  EXPECT_TRUE(imported.allStepsSucceeded);
  EXPECT_EQ(imported.schedule().getActivityCount(), 0u);
  EXPECT_EQ(imported.schedule().getCalendars().size(), 2u);
}

TEST(MpxmlImport, TasksAndTheirRelationshipsAreCountedInTheTotal) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  record.addTask(1, "Design");
  record.addTask(2, "Build");
  record.link(1, 2);
  const MsImported imported = importRecord(record);
  // Each task counts twice, once for itself and once for its relationships, so the total is 8 + 1
  // + 4 = 13. The second count goes by tasks and not by links: there is one link here, yet two
  // relationship steps are reported.
  const std::int32_t total = 8 + 1 + 2 * 2;
  // One report more than the total of 13, because the closing report repeats step 13 after the
  // last relationship step has already used it. The ASSERT also guards the indexing below.
  ASSERT_EQ(imported.reports.size(), 14u);
  EXPECT_EQ(imported.reports[9], (MsProgressReport{10, total, "Tasks"}));
  EXPECT_EQ(imported.reports[10], (MsProgressReport{11, total, "Tasks"}));
  EXPECT_EQ(imported.reports[11], (MsProgressReport{12, total, "Tasks Relationships"}));
  EXPECT_EQ(imported.reports[12], (MsProgressReport{13, total, "Tasks Relationships"}));
  EXPECT_EQ(imported.reports[13], (MsProgressReport{total, total, "Importing complete"}));
  EXPECT_EQ(imported.activity("2").getPredecessors().size(), 1u);
}

TEST(MpxmlImport, TheImportLogsWhatStopsItAndPassesItOn) {
  const MsImportProgress quiet = [](std::int32_t, std::int32_t, const std::string&) {};
  const MsProjectReader malformed = [](std::istream&, mpp::MpxProjectData&) {
    throw mpp::format_error(3, 7, "a task field", "x");
  };
  // Built from the same arguments as the thrown error, so the expected log text follows the
  // wording of format_error and need not be changed along with it.
  const std::string formatText = mpp::format_error(3, 7, "a task field", "x").what();
  // The import can fail in the reader or after it. The first two cases throw while reading and
  // differ only in the source, which picks the log prefix. The reader of the last case succeeds,
  // so its failure comes from the default-constructed progress, and only the prefix of its message
  // is checked.
  struct Case {
    const char* name;
    MsProjectSource source;
    MsProjectReader reader;
    MsImportProgress progress;
    std::string logged;
  };
  const Case cases[] = {
      {"MPX format error", MsProjectSource::Mpx, malformed, quiet, "MPX Import Error: " + formatText},
      {"Project XML format error", MsProjectSource::ProjectXml, malformed, quiet, "MS XML Import Error: " + formatText},
      {"no progress callable", MsProjectSource::Mpx, [](std::istream&, mpp::MpxProjectData&) {}, MsImportProgress(),
       "MPX Import Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so that a message from an earlier one cannot satisfy the check.
    LogCapture log;
    // The readers in the table ignore the stream, so an empty one is enough.
    std::istringstream input("");
    bool threw = false;
    // The cases do not all fail with the same exception type, so the catch takes their common base
    // and the flag records that something reached the caller after it was logged.
    try {
      importMsProjectFile(input, c.reader, c.source, c.progress);
    } catch (const std::exception&) {
      threw = true;
    }
    EXPECT_TRUE(threw);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

namespace {

// Counts the reports; asks to stop once it has seen `stopAt`, or always
// without one.
class StoppingObserver final : public base::Progress {
 public:
  explicit StoppingObserver(std::optional<std::string> stopAt) : stopAt_(std::move(stopAt)) {}
  // Mutable because receive is const in the interface and still has to record what it gets. Public
  // so that a test can count the reports after the import has thrown.
  mutable std::vector<std::string> texts;
  bool stopRequested() const override {
    // Looks through everything received so far. Texts are never removed, so once the stop text has
    // arrived the answer stays true however late the import asks.
    return !stopAt_ || std::find(texts.begin(), texts.end(), *stopAt_) != texts.end();
  }

 private:
  void receive(const base::ProgressReport& report) const override { texts.push_back(report.text); }
  std::optional<std::string> stopAt_;
};

}  // namespace

TEST(MpxmlImport, AStopAskedAtAReportEndsTheImportThere) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  record.addTask(1, "Design");
  record.addTask(2, "Build");
  record.link(1, 2);
  struct Case {
    const char* name;
    std::string stopAt;
    // How many reports arrive in all, the one that triggers the stop included. With one calendar
    // the order is seven fixed steps, Calendars as the eighth, Resources as the ninth and the
    // tasks from the tenth on.
    std::size_t reports;
  };
  // The last case stops between two tasks: "Tasks" would be reported at steps 10 and 11, and a
  // count of 10 shows that the second task was not reached.
  const std::vector<Case> cases = {
      {"in the file's information", "File Information", 1},
      {"before the calendars", "Task Fields", 7},
      {"before the tasks", "Resources", 9},
      {"at the first of the tasks", "Tasks", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StoppingObserver observer(c.stopAt);
    // A new project for each case, so that whatever a cancelled import has already put into one
    // cannot affect the next. The record is shared between the cases.
    auto project = makeMsImportProject();
    EXPECT_THROW(importMsProjectData(*project, record.data, record.source, observer), base::operation_cancelled);
    EXPECT_EQ(observer.texts.size(), c.reports);
  }
}

TEST(MpxmlImport, AStopAskedOnceTheFileIsReadIsLoggedAsNoError) {
  // Without a stop text the observer asks to stop from the very first query, before it has
  // received a report.
  const StoppingObserver always(std::nullopt);
  LogCapture log;
  std::istringstream input("");
  EXPECT_THROW(importMsProjectFile(
                   input, [](std::istream&, mpp::MpxProjectData&) {}, MsProjectSource::Mpx, always),
               base::operation_cancelled);
  // The stop is noticed after the reader returns and before the first step is reported. The caller
  // still gets the exception, but the log has it as information, since a user's choice is not a
  // failed import.
  EXPECT_TRUE(always.texts.empty());
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "MPX import stopped at the user's request"));
  EXPECT_FALSE(log.contains(google::GLOG_ERROR, "MPX Import Error"));
}

TEST(MpxmlImport, TheReaderFillsTheRecordTheStepsMap) {
  const MsProjectReader reader = [](std::istream& input, mpp::MpxProjectData& data) {
    std::string title;
    std::getline(input, title);
    // The defaults come before the title, so they cannot overwrite what was read from the stream.
    data.setProjectXmlReadingDefaults();
    data.header.title = title;
  };
  std::istringstream input("Harbour wall\n");
  std::vector<std::string> texts;
  const auto project = importMsProjectFile(
      input, reader, MsProjectSource::ProjectXml,
      MsImportProgress([&texts](std::int32_t, std::int32_t, const std::string& text) { texts.push_back(text); }));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->title, "Harbour wall");
  EXPECT_EQ(texts.back(), "Importing complete");
  // No calendars in the file: the default ones stand in.
  EXPECT_EQ(project->getActiveActivityManager()->getDefaultCalendar()->getName(), "5 Day");
}

namespace {

// The predecessors of `id` as "<predecessor> <type> <lag in days>", in order.
std::vector<std::string> predecessorsOf(const MsImported& imported, const std::string& id) {
  std::vector<std::string> links;
  for (const schedule::Relationship& r : imported.activity(id).getPredecessors())
    links.push_back(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " +
                    std::to_string(r.getLag().count));
  // Sorting makes the comparison independent of the order in which the links are stored. The order
  // is that of text and not of numbers: "10 FS 0" would come before "2 FS 0", which matters when
  // writing expected lists.
  std::sort(links.begin(), links.end());
  return links;
}

using Entry = std::unique_ptr<schedule::ProjectManager> (*)(std::istream&, const base::Progress&);

// A fixture file of tests/data imported through an entry point, with its reports.
MsImported importFixture(Entry entry, const std::string& relativePath) {
  // Binary mode hands the reader the bytes as they are in the file, without any translation of
  // line ends by the platform.
  std::ifstream file(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / relativePath, std::ios::binary);
  // An EXPECT, because a gtest ASSERT returns without a value and cannot be used in a function
  // that returns one. A missing file is therefore reported here, and the import still runs on the
  // unopened stream.
  EXPECT_TRUE(file.is_open()) << relativePath;
  MsImported imported;
  // An exception from the entry point passes through to the caller, and the reports gathered until
  // then are lost with the local result. Tests that expect a refusal catch it around this call.
  imported.project =
      entry(file, MsImportProgress([&imported](std::int32_t step, std::int32_t total, const std::string& text) {
              imported.reports.push_back({step, total, text});
            }));
  return imported;
}

// An unknown calendar gives an empty list instead of a null access, so the size check in the
// calling test fails with a readable message. That check has to stay an ASSERT, since the tests
// index the list right after it.
std::vector<std::shared_ptr<schedule::NonWork>> rulesOf(const MsImported& imported, const std::string& calendar) {
  const auto found = imported.schedule().getCalendarByName(calendar);
  return found ? found->getRules() : std::vector<std::shared_ptr<schedule::NonWork>>{};
}

}  // namespace

TEST(MpxmlImportFiles, AnMpxFileBecomesItsScheduleWithHolidaysLinksAndTextCodes) {
  using boost::gregorian::date;
  const MsImported imported = importFixture(importScheduleFromMpx, "mpx/project98_calendars_resources_tasks.mpx");
  ASSERT_NE(imported.project, nullptr);
  EXPECT_EQ(imported.project->title, "Bridge Repair");
  EXPECT_EQ(imported.project->company, "Acme Works");
  EXPECT_EQ(imported.project->manager, "Ann Lee");
  EXPECT_EQ(imported.schedule().getProjectStart(), midnight(1998, 1, 5));
  EXPECT_EQ(imported.project->getActiveStorepoint()->dataDate, midnight(1998, 1, 5));

  ASSERT_TRUE(imported.schedule().getDefaultCalendar());
  EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), "Standard");
  const auto rules = rulesOf(imported, "Standard");
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_TRUE(rules[0]->equals(schedule::InternalWeekly(0)));
  EXPECT_TRUE(rules[1]->equals(schedule::InternalWeekly(6)));
  // The second date is the first day after the holiday, so this rule covers 25 and 26 December
  // only.
  EXPECT_TRUE(rules[2]->equals(schedule::Daily(date(1998, 12, 25), date(1998, 12, 27), 1, 0)));

  EXPECT_EQ(imported.schedule().getActivityCount(), 3u);
  const schedule::Activity& design = imported.activity("1");
  EXPECT_EQ(design.getDescription(), "Design");
  EXPECT_EQ(design.getOriginalDuration(), days(5));
  EXPECT_EQ(design.getRemainingDuration(), days(5)) << "the file has no remaining duration field";
  EXPECT_EQ(design.getCurrentStart(), midnight(1998, 1, 5));
  // A finish is the midnight that ends the last day: five days from Monday 5 January are the 5th
  // to the 9th, and the 9th ends at midnight of the 10th.
  EXPECT_EQ(design.getCurrentFinish(), midnight(1998, 1, 10));
  EXPECT_EQ(imported.activity("2").getConstraintType(), schedule::ConstraintType::StartNoEarlier);
  EXPECT_EQ(imported.activity("2").getConstraintDate(), midnight(1998, 1, 12));
  EXPECT_EQ(imported.activity("3").getType(), schedule::Activity::StartMilestone);

  EXPECT_EQ(predecessorsOf(imported, "2"), (std::vector<std::string>{"1 FS 2"}));
  // A start milestone takes no finish-to-finish: the nearest type it allows.
  EXPECT_EQ(predecessorsOf(imported, "3"), (std::vector<std::string>{"1 FS 0", "2 FS 0"}));

  EXPECT_EQ(codeValueOf(imported, "1", "Text1"), "Phase A");
  EXPECT_EQ(codeValueOf(imported, "2", "Text1"), "Phase B");
  EXPECT_EQ(codeValueOf(imported, "3", "Text1"), "<unassigned>");
  ASSERT_FALSE(imported.reports.empty());
  EXPECT_EQ(imported.reports.back().text, "Importing complete");
  EXPECT_EQ(imported.reports.back().step, imported.reports.back().total);
}

namespace {

// Schedules the imported project from its data date, as a planner's first
// schedule after the import does.
bool scheduleImported(const MsImported& imported) {
  // Needs a project that is not null, so tests assert that first. It must also run before early
  // dates are compared, because those checks read what the schedule has calculated. The callback
  // takes the scheduler's progress and ignores it.
  return imported.schedule().schedule(imported.project->getActiveStorepoint()->dataDate,
                                      imported.project->getActiveLayout()->getScheduleOptions(),
                                      [](auto, auto, const auto&) {});
}

// An activity's early dates as the schedule gives them: a start at the
// midnight that begins its first day, a finish at the one that ends its last.
struct EarlyDates {
  std::string id;
  schedule::Instant start;
  schedule::Instant finish;
};

// Checks just the activities that are listed. A milestone has no length, so its expected start and
// finish are the same midnight. Mismatches do not end the loop, so one run shows the dates of all
// listed activities, each failure marked with its ID.
void expectEarlyDates(const MsImported& imported, const std::vector<EarlyDates>& expected) {
  for (const EarlyDates& dates : expected) {
    SCOPED_TRACE(dates.id);
    EXPECT_EQ(imported.activity(dates.id).getEarlyStart(), dates.start);
    EXPECT_EQ(imported.activity(dates.id).getEarlyFinish(), dates.finish);
  }
}

}  // namespace

TEST(MpxmlImportFiles, AnMpxFileThatNamesItsCalendarSchedulesOnIt) {
  const MsImported imported = importFixture(importScheduleFromMpx, "mpx/project_calendar_by_name.mpx");
  ASSERT_NE(imported.project, nullptr);
  ASSERT_TRUE(imported.schedule().getDefaultCalendar());
  EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), "Six Day");
  EXPECT_EQ(imported.schedule().getProjectStart(), midnight(2015, 3, 2));

  ASSERT_TRUE(scheduleImported(imported));
  // Six days from Monday 2 March fill the week to Saturday; Sunday is off, so
  // the relining takes Monday 9 to Thursday 12 March. On the first calendar by
  // name (Five Day) the lining would end on Monday 9 and the kiln fire on
  // Saturday 14.
  expectEarlyDates(imported, {{"1", midnight(2015, 3, 2), midnight(2015, 3, 8)},
                              {"2", midnight(2015, 3, 9), midnight(2015, 3, 13)},
                              {"3", midnight(2015, 3, 13), midnight(2015, 3, 13)}});
}

TEST(MpxmlImportFiles, AGermanMpxFileImportsItsNumbersDatesAndHolidays) {
  using boost::gregorian::date;
  const MsImported imported = importFixture(importScheduleFromMpx, "mpx/german_separators_and_long_dates.mpx");
  ASSERT_NE(imported.project, nullptr);
  EXPECT_EQ(imported.project->title, "Hallenboden");
  EXPECT_EQ(imported.schedule().getProjectStart(), midnight(2003, 1, 7));
  EXPECT_EQ(imported.project->getActiveStorepoint()->dataDate, midnight(2003, 1, 7));
  ASSERT_TRUE(imported.schedule().getDefaultCalendar());
  EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), "Standard");
  const auto rules = rulesOf(imported, "Standard");
  ASSERT_EQ(rules.size(), 3u);
  // The end date is again the day after the holiday: 20 to 22 January means that Monday 20 and
  // Tuesday 21 are off and Wednesday 22 is worked. The schedule below depends on this, as the
  // second activity ends on that Wednesday.
  EXPECT_TRUE(rules[2]->equals(schedule::Daily(date(2003, 1, 20), date(2003, 1, 22), 1, 0)));

  EXPECT_EQ(imported.activity("1").getOriginalDuration(), days(5));
  EXPECT_EQ(imported.activity("1").getTotalCost(), schedule::currency_t(1'234'560));
  EXPECT_EQ(imported.activity("2").getTotalCost(), schedule::currency_t(987'650));
  EXPECT_EQ(predecessorsOf(imported, "2"), (std::vector<std::string>{"1 FS 2"}));
  EXPECT_EQ(predecessorsOf(imported, "3"), (std::vector<std::string>{"1 FS 0", "2 FS 0"}));

  ASSERT_TRUE(scheduleImported(imported));
  // Five days from Tuesday 7 January end on Monday 13; two days of lag pass
  // Tuesday 14 and Wednesday 15; the screed's three days skip the holidays on
  // Monday 20 and Tuesday 21 and end on Wednesday 22; the flooring follows
  // on Thursday 23 and Friday 24.
  expectEarlyDates(imported, {{"1", midnight(2003, 1, 7), midnight(2003, 1, 14)},
                              {"2", midnight(2003, 1, 16), midnight(2003, 1, 23)},
                              {"3", midnight(2003, 1, 23), midnight(2003, 1, 25)}});
}

TEST(MpxmlImportFiles, AGermanMpxFileImportsItsWordsAndSchedulesOnThem) {
  const MsImported imported = importFixture(importScheduleFromMpx, "mpx/german_words_durations_links_constraints.mpx");
  ASSERT_NE(imported.project, nullptr);
  EXPECT_EQ(imported.activity("1").getOriginalDuration(), days(5));
  EXPECT_EQ(imported.activity("4").getType(), schedule::Activity::StartMilestone);
  EXPECT_EQ(imported.activity("2").getConstraintType(), schedule::ConstraintType::StartNoEarlier);
  EXPECT_EQ(imported.activity("4").getConstraintType(), schedule::ConstraintType::FinishNoLater);
  // Compares the day only, so the time of day that the import gives to this constraint is left
  // open.
  EXPECT_EQ(imported.activity("4").getConstraintDate().date(), boost::gregorian::date(2025, 3, 21));
  EXPECT_EQ(predecessorsOf(imported, "2"), (std::vector<std::string>{"1 FS 1"}));
  // Activity 3 has two links that compete: the start-to-start lag alone would let it begin on
  // Wednesday 5, while the finish-to-finish link holds it back until it can end together with
  // activity 2.
  EXPECT_EQ(predecessorsOf(imported, "3"), (std::vector<std::string>{"1 SS 2", "2 FF 0"}));
  ASSERT_TRUE(imported.schedule().getCalendar(&imported.activity("5")));
  EXPECT_EQ(imported.schedule().getCalendar(&imported.activity("5"))->getName(), kElapsedDurationCalendarName);
  EXPECT_EQ(imported.activity("5").getOriginalDuration(), days(2));

  ASSERT_TRUE(scheduleImported(imported));
  // The trench takes Monday 3 to Friday 7 March. The pipes wait one day of
  // lag (Monday 10) and start no earlier than Wednesday 12: Wednesday to
  // Friday 14. The backfill starts two days after the trench (Wednesday 5) but
  // finishes with the pipes: Thursday 13 and Friday 14. The acceptance follows
  // after the weekend, on Monday 17; the curing runs round the clock, Monday 3
  // and Tuesday 4.
  expectEarlyDates(imported, {{"1", midnight(2025, 3, 3), midnight(2025, 3, 8)},
                              {"2", midnight(2025, 3, 12), midnight(2025, 3, 15)},
                              {"3", midnight(2025, 3, 13), midnight(2025, 3, 15)},
                              {"4", midnight(2025, 3, 17), midnight(2025, 3, 17)},
                              {"5", midnight(2025, 3, 3), midnight(2025, 3, 5)}});
}

TEST(MpxmlImportFiles, ElapsedTimeIsClockTimeAndRunsOnTheElapsedCalendar) {
  LogCapture log;
  const MsImported imported = importFixture(importScheduleFromMpx, "mpx/elapsed_days_weeks_months.mpx");
  ASSERT_NE(imported.project, nullptr);
  struct Row {
    // One task of the fixture: its ID, its length in days after the import, and whether the file
    // gives that length as elapsed time.
    const char* id;
    std::int32_t days;
    bool elapsed;
  };
  // An elapsed day is 24 hours, a week seven such days, a month thirty.
  const std::vector<Row> rows = {{"1", 1, false}, {"2", 3, true}, {"3", 2, false}, {"4", 7, true}, {"5", 30, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    const schedule::Activity& activity = imported.activity(row.id);
    EXPECT_EQ(activity.getOriginalDuration(), days(row.days));
    EXPECT_EQ(activity.getRemainingDuration(), days(row.days));
    ASSERT_TRUE(imported.schedule().getCalendar(&activity));
    // Compares two truth values, so it checks both directions: an elapsed task must be on the
    // elapsed calendar and an ordinary one must not be.
    EXPECT_EQ(imported.schedule().getCalendar(&activity)->getName() == kElapsedDurationCalendarName, row.elapsed);
  }
  EXPECT_EQ(predecessorsOf(imported, "3"), (std::vector<std::string>{"2 FS 1"}));
  // Every length in the table is a whole number of days, so nothing is rounded up and no task may
  // cause that warning.
  EXPECT_EQ(log.count(google::GLOG_WARNING, "a part of a day"), 0);

  ASSERT_TRUE(scheduleImported(imported));
  // The slab is poured on Friday 7 March and cures round the clock through
  // the weekend, Saturday 8 to Monday 10. A day of lag passes Tuesday 11; the
  // forms come off on Wednesday 12 and Thursday 13. The joints dry for a week
  // from Saturday 8 and the ground settles for thirty days from then.
  expectEarlyDates(imported, {{"1", midnight(2025, 3, 7), midnight(2025, 3, 8)},
                              {"2", midnight(2025, 3, 8), midnight(2025, 3, 11)},
                              {"3", midnight(2025, 3, 12), midnight(2025, 3, 14)},
                              {"4", midnight(2025, 3, 8), midnight(2025, 3, 15)},
                              {"5", midnight(2025, 3, 8), midnight(2025, 4, 7)}});
}

TEST(MpxmlImportFiles, TasksShorterThanADayLastWholeDaysAndKeepTheirTypeAndProgress) {
  using schedule::Activity;
  struct Row {
    const char* id;
    const char* name;
    std::int32_t days;
    Activity::Type type;
    // Whether the length in the file is not a whole number of days, in which case exactly one
    // warning is expected for the task.
    bool partDay;
  };
  // Lengths are rounded up to whole days: one minute becomes 1 day, and a day and a half, logged
  // as 12:00 hours, becomes 2. Zero is not rounded up to a day; it stays 0 and belongs to a
  // milestone.
  const std::vector<Row> rows = {
      {"1", "One minute", 1, Activity::Task, true},
      {"2", "One hour", 1, Activity::Task, true},
      {"3", "A part of a day", 1, Activity::Task, true},
      {"4", "Start milestone", 0, Activity::StartMilestone, false},
      {"5", "A day and a half", 2, Activity::Task, true},
      {"6", "Two days", 2, Activity::Task, false},
      {"7", "Finish milestone", 0, Activity::FinishMilestone, false},
  };
  // Both files are held against the same rows, so the two formats have to give the same types,
  // lengths and warnings. A change to one fixture needs the same change in the other.
  const std::vector<std::pair<Entry, std::string>> files = {
      {importScheduleFromMpx, "mpx/tasks_shorter_than_a_day.mpx"},
      {importScheduleFromProjectXml, "mspdi/tasks_shorter_than_a_day.xml"},
  };
  for (const auto& [entry, file] : files) {
    SCOPED_TRACE(file);
    // Inside the loop so that the counts start at zero for each file; a shared capture would count
    // the warnings of the first file again for the second.
    LogCapture log;
    const MsImported imported = importFixture(entry, file);
    ASSERT_NE(imported.project, nullptr);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.name);
      const Activity& activity = imported.activity(row.id);
      EXPECT_EQ(activity.getType(), row.type);
      EXPECT_EQ(activity.getOriginalDuration(), days(row.days));
      EXPECT_EQ(activity.getRemainingDuration(), days(row.days));
      // Rounding must not look like progress: a task whose length was changed from minutes to a
      // day is still unstarted, with nothing complete.
      EXPECT_FALSE(activity.isStarted());
      EXPECT_FALSE(activity.isFinished());
      EXPECT_EQ(activity.getAtCompletionPercentComplete().fraction, 0.0);
      // The ID and name tie the warning to one task, so the count below cannot pick up the warning
      // of another row.
      const std::string named = std::string("Task ") + row.id + " '" + row.name + "': a part of a day";
      // One warning covers both the original and the remaining duration, as the full sentence
      // checked after the loop shows, hence a count of 1 and not 2.
      EXPECT_EQ(log.count(google::GLOG_WARNING, named), row.partDay ? 1 : 0);
    }
    EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                             "Task 5 'A day and a half': a part of a day counts as a whole one, its duration of "
                             "12:00 hours as 2 days and its remaining duration of 12:00 hours as 2 days."));
  }
}

TEST(MpxmlImportFiles, AProjectXmlFileBecomesItsScheduleWithOutlineCodesAndMarkedIds) {
  using boost::gregorian::date;
  LogCapture log;
  const MsImported imported =
      importFixture(importScheduleFromProjectXml, "mspdi/outline_links_and_holidays_to_import.xml");
  ASSERT_NE(imported.project, nullptr);
  EXPECT_EQ(imported.project->title, "Harbour wall");
  EXPECT_EQ(imported.schedule().getProjectStart(), midnight(2024, 3, 4));
  // A week after the project start, unlike in the MPX fixtures above, where both dates are the
  // same. This shows that the data date is not simply copied from the start.
  EXPECT_EQ(imported.project->getActiveStorepoint()->dataDate, midnight(2024, 3, 11));

  const auto rules = rulesOf(imported, "Standard");
  ASSERT_EQ(rules.size(), 3u);
  EXPECT_TRUE(rules[0]->equals(schedule::InternalWeekly(0)));
  EXPECT_TRUE(rules[1]->equals(schedule::InternalWeekly(6)));
  // Covers Friday 29 March to Monday 1 April, as the end date is not included. From 13 March to 3
  // April there are 16 weekdays; without that Friday and Monday 14 remain, which is the duration
  // expected of activity 3 below.
  EXPECT_TRUE(rules[2]->equals(schedule::Daily(date(2024, 3, 29), date(2024, 4, 2), 1, 0)));

  // The summary task made no activity; the marked task took its old ID.
  EXPECT_EQ(imported.schedule().getActivityCount(), 3u);
  EXPECT_FALSE(imported.schedule().hasActivity("1"));
  // Since the activity goes by its marked ID, the number from the file is kept in its notes.
  EXPECT_EQ(imported.activity("A1000").getNotes(), "XML ID: 2");
  // Wednesday 13 March to Wednesday 3 April, without weekends and the Easter days.
  EXPECT_EQ(imported.activity("3").getDurationAtCompletion(), days(14));
  EXPECT_EQ(imported.activity("4").getType(), schedule::Activity::StartMilestone);

  EXPECT_EQ(codeValueOf(imported, "A1000", "1"), "Phase A");
  EXPECT_EQ(codeValueOf(imported, "3", "1"), "Phase A");
  EXPECT_EQ(codeValueOf(imported, "4", "1"), "<none>");

  EXPECT_EQ(predecessorsOf(imported, "3"), (std::vector<std::string>{"A1000 FS 2"}));
  // No activity has the ID 1, so a link to it cannot be made. That costs a warning and not the
  // import: the other links, checked around this line, are still there.
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Could not find orvanto predecessor id for '1'"));
  EXPECT_EQ(predecessorsOf(imported, "4"), (std::vector<std::string>{"3 FS 0"}));
}

TEST(MpxmlImportFiles, AMalformedFileIsReportedWithItsLineAndColumn) {
  struct Case {
    const char* name;
    Entry entry;
    std::string text;
    int line;
    const char* logged;
  };
  const Case cases[] = {
      {"MPX date", importScheduleFromMpx, "MPX,Microsoft Project,4.0,ANSI\n30,Title,Company,Manager,1,not a date\n", 2,
       "MPX Import Error: "},
      {"Project XML nesting", importScheduleFromProjectXml, "<Project>\n<Tasks><Task></Project>", 2,
       "MS XML Import Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    std::istringstream input(c.text);
    int line = 0;
    try {
      // Only format_error is caught, so any other exception type leaves the test body and gtest
      // reports it as a failure.
      c.entry(input, base::silentProgress());
    } catch (const mpp::format_error& error) {
      line = error.line;
    }
    EXPECT_EQ(line, c.line);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

// A task in the year 9999 refuses the file with a sentence naming its activity
// and the date, before a calendar reads the date.
TEST(MpxmlImportFiles, ATaskInTheYear9999IsRefusedNamingItsActivityAndDate) {
  struct Case {
    const char* name;
    Entry entry;
    const char* fixture;
  };
  const Case cases[] = {{"MPX", importScheduleFromMpx, "mpx/task_in_the_year_9999.mpx"},
                        {"Project XML", importScheduleFromProjectXml, "mspdi/task_in_the_year_9999.xml"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    try {
      importFixture(c.entry, c.fixture);
      // The text is compared only in the catch block, so without this line an import that accepted
      // the file would pass unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const mpp::format_error& failure) {
      EXPECT_STREQ(failure.what(),
                   "Activity 2 has the date 9999-12-20, outside the years 1900 to 2200 that can be scheduled.");
    }
    EXPECT_FALSE(log.contains(google::GLOG_ERROR, "was asked about"));
  }
}

TEST(MpxmlImportFiles, AProjectXmlFileWithoutCalendarsCountsOnTheDefaultCalendars) {
  LogCapture log;
  const MsImported imported = importFixture(importScheduleFromProjectXml, "mspdi/no_calendars.xml");
  ASSERT_NE(imported.project, nullptr);
  // An error in the log does not always mean a refused file: here the import goes on with the
  // default calendars and runs to its closing report.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "No calendars available during import."));
  ASSERT_TRUE(imported.schedule().getDefaultCalendar());
  EXPECT_EQ(imported.schedule().getDefaultCalendar()->getName(), "5 Day");
  EXPECT_EQ(imported.schedule().getCalendar(&imported.activity("1"))->getName(), "5 Day");
  EXPECT_EQ(imported.reports.back().text, "Importing complete");
}

// Whatever a reader accepts, the mapping must turn into a project or refuse
// with an exception: never crash, hang or fail a sanitizer.
TEST(MpxmlImportFiles, TheReadersFuzzCorporaImportOrFailWithAnException) {
  const std::filesystem::path data(ORVANTO_TEST_DATA_DIR);
  // Turns an entry point into a function over raw bytes, the form the corpus replay takes. The
  // entry is captured by value because the returned lambda outlives this call.
  auto importing = [](Entry entry) {
    return [entry](const std::uint8_t* bytes, std::size_t size) {
      // Built with an explicit size, so zero bytes inside an input are kept and do not cut it
      // short.
      std::istringstream input(std::string(reinterpret_cast<const char*>(bytes), size));
      // A refusal is a valid outcome here, so every std::exception is swallowed and nothing is
      // checked about the imported project. What is left to fail is a crash, a hang, a sanitizer
      // report or something thrown that is not a std::exception.
      try {
        entry(input, base::silentProgress());
      } catch (const std::exception&) {
      }
      return 0;
    };
  };
  // The result has to be above zero, so that a replay that ran no input does not count as a pass.
  EXPECT_GT(scheduletest::replayFuzzCorpus(data / "mpx" / "fuzz-corpus", importing(importScheduleFromMpx)), 0);
  EXPECT_GT(scheduletest::replayFuzzCorpus(data / "mspdi" / "fuzz-corpus", importing(importScheduleFromProjectXml)), 0);
}
