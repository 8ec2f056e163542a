/*
 * Feeds CSV text to importActivitiesCsv and checks the project that comes back: activities,
 * relationships, dates and the errors logged on the way. Each test builds its options with
 * optionsWith, runs the import on a file or through importText, then looks at the result through
 * activityOf and relationshipsOf. The fixture class fixes the clock, because a missing date falls
 * back to today. Where a test looks at errors, its LogCapture is created before the import runs.
 */
#include "csv_import/csvimport.h"

#include "activitymanager.h"
#include "calendar.h"
#include "clock.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "relationship.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace prj_convert;
using boost::gregorian::date;
using schedule::Activity;
using schedule::Instant;
using schedule::Relationship;

namespace {

// Midnight, while the fixture's clock stands at 09:00 of the same day. A test comparing with this
// value therefore also checks that a start taken from the clock loses its time of day.
const Instant kToday(date(2026, 1, 15));

// Columns are numbered from 1, and a field that isn't listed keeps whatever CsvImportOptions gives
// it by default. With firstLine at 0 the first line is already data; 1 leaves out one header line.
CsvImportOptions optionsWith(std::initializer_list<std::pair<CsvImportField, std::int32_t>> columns,
                             std::int32_t firstLine = 0) {
  CsvImportOptions options;
  // The field is turned into its slot by csvFieldIndex; a field listed twice would keep the later
  // column.
  for (const auto& [field, column] : columns) options.fieldColumns[csvFieldIndex(field)] = column;
  options.firstLine = firstLine;
  return options;
}

// The columns of the activities fixture.
CsvImportOptions fixtureOptions() {
  // The closing 1 starts the import at the second line, past the column titles.
  return optionsWith({{CsvImportField::ActivityId, 1},
                      {CsvImportField::Description, 2},
                      {CsvImportField::OriginalDuration, 3},
                      {CsvImportField::StartDate, 4},
                      {CsvImportField::Predecessors, 5}},
                     1);
}

std::unique_ptr<schedule::ProjectManager> importText(const std::string& text, const CsvImportOptions& options) {
  // The stream only has to live through the call, since the import is finished when it returns.
  // The result isn't checked here; a test that must tell a null project from an empty one asserts
  // that itself.
  std::istringstream in(text);
  return importActivitiesCsv(in, options);
}

const Activity& activityOf(const schedule::ProjectManager& project, const std::string& id) {
  // The lookup result is dereferenced twice without a check, so ask only for an ID that the import
  // must have taken, or assert hasActivity first. The project has to outlive the reference.
  return **project.getActiveActivityManager()->getActivity(id);
}

using RelationshipRow = std::tuple<std::string, std::string, std::int32_t, std::int32_t>;

// Predecessor, successor, type and lag in days, sorted.
std::vector<RelationshipRow> relationshipsOf(const schedule::ProjectManager& project) {
  std::vector<Relationship> relationships;
  project.getActiveActivityManager()->getRelationships(relationships);
  std::vector<RelationshipRow> rows;
  for (const Relationship& r : relationships) {
    // A row keeps only the count of the lag, so without this check a lag of 2 hours would compare
    // equal to one of 2 days.
    EXPECT_EQ(r.getLag().unit, schedule::BaseUnit::Days);
    rows.emplace_back(r.getPredecessor()->getId(), r.getSuccessor()->getId(), r.getType(), r.getLag().count);
  }
  // Sorting makes the comparison independent of the order in which the manager lists its
  // relationships. Expected rows must be written in the same order: by predecessor, then
  // successor, then type and lag, with IDs compared as text.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Base of the import tests. The clock override is a member, so it is in place before a test body
// starts and ends with that test.
class CsvImport : public ::testing::Test {
 protected:
  // Nine in the morning instead of midnight, so that a start which kept the time of day would
  // differ from kToday.
  base::ClockOverride clock_{[] { return kToday + boost::posix_time::hours(9); }};
};

}  // namespace

TEST_F(CsvImport, TheActivitiesFixtureGivesItsActivitiesRelationshipsAndDates) {
  // Binary mode hands the bytes over as they are stored, so that the line ends are left to the
  // importer and not changed by the platform.
  std::ifstream file(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "csv" / "activities.csv", std::ios::binary);
  ASSERT_TRUE(file.is_open());
  LogCapture log;
  const auto project = importActivitiesCsv(file, fixtureOptions());
  ASSERT_NE(project, nullptr);
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();

  // The calendars are compared as a whole list, so their number, names and order all count.
  std::vector<std::string> calendars;
  for (const auto& calendar : manager.getCalendars()) calendars.push_back(calendar->getName());
  EXPECT_EQ(calendars, (std::vector<std::string>{"5 Day", "6 Day", "7 Day"}));
  EXPECT_EQ(manager.getDefaultCalendar()->getName(), "5 Day");
  EXPECT_EQ(project->getActiveStorepoint()->name, "Storepoint 1");
  EXPECT_NE(project->getActiveLayout(), nullptr);
  EXPECT_NE(manager.getRootCostAccount(), nullptr);

  // A30 is linked to A20 start to start without a lag, which by itself would allow 11 March. The
  // expected 1 April shows that starts are kept as read and not moved to the earliest day the
  // relationships allow.
  const struct {
    const char* id;
    const char* description;
    std::int32_t days;
    Instant start;
  } expected[] = {
      {"A10", "Design", 5, Instant(date(2024, 3, 4))},
      {"A20", "Build", 15, Instant(date(2024, 3, 11))},
      {"A30", "Test", 2, Instant(date(2024, 4, 1))},
  };
  EXPECT_EQ(manager.getActivityCount(), 3u);
  for (const auto& e : expected) {
    ASSERT_TRUE(manager.hasActivity(e.id)) << e.id;
    const Activity& activity = activityOf(*project, e.id);
    EXPECT_EQ(activity.getDescription(), e.description);
    EXPECT_EQ(activity.getOriginalDuration().count, e.days) << e.id;
    EXPECT_EQ(activity.getCurrentStart(), e.start) << e.id;
  }
  // A duration that can't be read costs the whole line, not only the field: A40 is absent while
  // the three other activities stand.
  EXPECT_FALSE(manager.hasActivity("A40"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Import Error: Invalid duration unit on line 5"));

  // The two predecessors of A30 come from one list, and the lag of 2 belongs to the link from A10
  // to A20 alone.
  EXPECT_EQ(relationshipsOf(*project), (std::vector<RelationshipRow>{{"A10", "A20", Relationship::FS, 2},
                                                                     {"A10", "A30", Relationship::FF, 0},
                                                                     {"A20", "A30", Relationship::SS, 0}}));
  // The earliest of the three starts becomes the project start and both data dates, instead of
  // today's 15 January 2026.
  const Instant march4(date(2024, 3, 4));
  EXPECT_EQ(manager.getProjectStart(), march4);
  EXPECT_EQ(project->getActiveStorepoint()->dataDate, march4);
  EXPECT_EQ(project->getActiveStorepoint()->proposedDataDate, march4);
}

// The options skip one line although the text has none. That must not fail: the result is a
// project with no activities that still has its three calendars and its root cost account.
TEST_F(CsvImport, AnEmptyFileGivesTheEmptyFrame) {
  const auto project = importText("", fixtureOptions());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->getActiveActivityManager()->getActivityCount(), 0u);
  EXPECT_EQ(project->getActiveActivityManager()->getCalendars().size(), 3u);
  EXPECT_NE(project->getActiveActivityManager()->getRootCostAccount(), nullptr);
}

TEST_F(CsvImport, LinesAreCountedFromOneAcrossSkippedAndBlankLines) {
  LogCapture log;
  // CR LF line ends; a blank line is skipped but counted; a line of delimiters is an activity.
  const auto project =
      importText("ID,Dur\r\n\r\nB1,zz\r\n , \r\nB2,2\r\n",
                 optionsWith({{CsvImportField::ActivityId, 1}, {CsvImportField::OriginalDuration, 2}}, 1));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Import Error: Invalid duration format, unable to parse on line 3"));
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  // B2 and the line of blanks; B1 was dropped for its duration "zz".
  EXPECT_EQ(manager.getActivityCount(), 2u);
  EXPECT_TRUE(manager.hasActivity("B2"));
  EXPECT_EQ(activityOf(*project, "B2").getOriginalDuration().count, 2) << "the CR must not reach the unit";
  EXPECT_FALSE(manager.hasActivity("ID"));
  // The line of blanks got a proposed ID, today's start and the default duration.
  std::vector<Activity*> all;
  manager.getActivities(all);
  // With exactly two activities, the one that isn't B2 must be the one with the proposed ID.
  const auto proposed = std::find_if(all.begin(), all.end(), [](Activity* a) { return a->getId() != "B2"; });
  ASSERT_NE(proposed, all.end());
  EXPECT_EQ((*proposed)->getId(), "10");
  EXPECT_EQ((*proposed)->getCurrentStart(), kToday);
}

// Each line after A2 carries one kind of list. A bad entry costs only itself: A5 loses "A1FS+2x"
// but keeps "A2FS-2" with a lag of -2. An unknown activity costs the rest of the list: A6 is
// linked to A3, stops at A99 and never gets to A2.
TEST_F(CsvImport, BadRelationshipEntriesAreSkippedAndTheRestLinked) {
  LogCapture log;
  const auto project = importText(
      "A1,\n"
      "A2,\n"
      "A3,\"A1FS,\"\n"            // a trailing comma
      "A4,\"A1SS;A2FF\"\n"        // a foreign separator
      "A5,\"A1FS+2x,A2FS-2\"\n"   // a bad lag
      "A6,\"A3FS,A99FS,A2FS\"\n"  // a missing activity ends the list
      "A7,\"A8FS\"\n"             // a later line
      "A8,\n",
      optionsWith({{CsvImportField::ActivityId, 1}, {CsvImportField::Predecessors, 2}}));
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->getActiveActivityManager()->getActivityCount(), 8u);
  // A8 comes after A7 in the text and is still found, so lists can be linked only once all lines
  // have been read.
  EXPECT_EQ(relationshipsOf(*project), (std::vector<RelationshipRow>{{"A1", "A3", Relationship::FS, 0},
                                                                     {"A1", "A4", Relationship::SS, 0},
                                                                     {"A2", "A4", Relationship::FF, 0},
                                                                     {"A2", "A5", Relationship::FS, -2},
                                                                     {"A3", "A6", Relationship::FS, 0},
                                                                     {"A8", "A7", Relationship::FS, 0}}));
  // One empty entry comes from the trailing comma of A3 and one from the semicolon of A4, which
  // leaves an empty entry between its two neighbours.
  EXPECT_EQ(log.count(google::GLOG_ERROR, "CSV Import: Invalid relationship: \"\""), 2);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CSV Import: Invalid relationship: \"A1FS+2x\""));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not find relationship predecessor 'A99'"));
}

// The same text is read twice with different column assignments, so that only the options make the
// difference.
TEST_F(CsvImport, SuccessorListsAndTheNeedForAnIdColumn) {
  const std::string text = "A1,\"A2FS 1\"\nA2,\n";
  const auto successors =
      importText(text, optionsWith({{CsvImportField::ActivityId, 1}, {CsvImportField::Successors, 2}}));
  // In a successor list the activity of the line is the predecessor: the line of A1 naming "A2FS
  // 1" gives A1 to A2 with a lag of 1, and A2 is again on a later line.
  EXPECT_EQ(relationshipsOf(*successors), (std::vector<RelationshipRow>{{"A1", "A2", Relationship::FS, 1}}));

  // Without an ID column every activity gets a proposed ID and no relationship.
  const auto noIds =
      importText(text, optionsWith({{CsvImportField::Description, 1}, {CsvImportField::Predecessors, 2}}));
  // Here "A1" and "A2" are read as descriptions. The proposed IDs go up in tens, and the list
  // "A2FS 1" is assigned but yields nothing, as there is no imported ID to link by.
  EXPECT_EQ(noIds->getActiveActivityManager()->getActivityCount(), 2u);
  EXPECT_TRUE(noIds->getActiveActivityManager()->hasActivity("10"));
  EXPECT_TRUE(noIds->getActiveActivityManager()->hasActivity("20"));
  EXPECT_TRUE(relationshipsOf(*noIds).empty());
}

// A1 stands on the first and the last line. The second occurrence neither replaces the description
// nor adds an activity beside the first, but its predecessor list is the one that gets linked.
TEST_F(CsvImport, ADuplicateIdKeepsTheFirstFieldsAndTheLastList) {
  const auto project = importText(
      "A1,First,\nA2,,\nA3,,\nA1,Second,A3FS\n",
      optionsWith(
          {{CsvImportField::ActivityId, 1}, {CsvImportField::Description, 2}, {CsvImportField::Predecessors, 3}}));
  EXPECT_EQ(activityOf(*project, "A1").getDescription(), "First");
  EXPECT_EQ(relationshipsOf(*project), (std::vector<RelationshipRow>{{"A3", "A1", Relationship::FS, 0}}));
}

TEST_F(CsvImport, DatesDurationsAndTheOtherFields) {
  // No column is assigned to the original duration, so the durations checked below can come only
  // from the start and finish dates.
  const CsvImportOptions options = optionsWith({{CsvImportField::ActivityId, 1},
                                                {CsvImportField::StartDate, 2},
                                                {CsvImportField::FinishDate, 3},
                                                {CsvImportField::StartType, 4},
                                                {CsvImportField::ConstraintType, 5},
                                                {CsvImportField::ConstraintDate, 6},
                                                {CsvImportField::BudgetedCost, 7},
                                                {CsvImportField::Milestone, 8}});
  const auto project = importText(
      "S1,2024-03-04,2024-03-08,,,,,\n"
      "S2,2024-03-04,2024-03-04,,,,,\n"
      "S3,2024-03-04,,Actual,ms,2024-03-05,$12.5,\n"
      "S4,,,Actual,,,,\n"
      "S5,2024-03-06,,,,,,Start Milestone\n",
      options);
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  ASSERT_EQ(manager.getActivityCount(), 5u);

  // 4 days between the dates as written; the finish then follows from the start.
  const Activity& s1 = activityOf(*project, "S1");
  // Plain difference of the dates, 8 - 4 = 4, without counting the finish day itself. The finish
  // is then the start plus 4 days, the beginning of 8 March.
  EXPECT_EQ(s1.getOriginalDuration().count, 4);
  EXPECT_EQ(s1.getCurrentStart(), Instant(date(2024, 3, 4)));
  EXPECT_EQ(s1.getCurrentFinish(), Instant(date(2024, 3, 8)));
  // The same day counts 0.
  EXPECT_EQ(activityOf(*project, "S2").getOriginalDuration().count, 0);

  const Activity& s3 = activityOf(*project, "S3");
  // The word "Actual" in the start type column turns the start date into an actual start, which is
  // what marks the activity as started.
  EXPECT_TRUE(s3.isStarted());
  EXPECT_EQ(s3.getActualStart(), Instant(date(2024, 3, 4)));
  EXPECT_EQ(s3.getConstraintType(), schedule::ConstraintType::MustStartOn);
  EXPECT_EQ(s3.getConstraintDate(), Instant(date(2024, 3, 5)));
  // 12.5 units are 12,500 thousandths; the dollar sign is dropped on reading.
  EXPECT_EQ(s3.getTotalCost().thousandths, 12500);
  // The start type applies when the StartDate column is assigned, even with an empty date.
  EXPECT_TRUE(activityOf(*project, "S4").isStarted());
  // An empty start date gives today, here recorded as the actual start.
  EXPECT_EQ(activityOf(*project, "S4").getActualStart(), kToday);
  // The milestone column alone sets the type; S5 has no finish date or duration.
  EXPECT_EQ(activityOf(*project, "S5").getType(), Activity::StartMilestone);
}

// A start, finish or constraint date outside the years the schedule works in
// drops its line with a sentence naming the activity and the date; a finish
// on the last day of the years is taken.
TEST_F(CsvImport, ADateOutsideTheSchedulingYearsDropsItsLine) {
  const CsvImportOptions options = optionsWith({{CsvImportField::ActivityId, 1},
                                                {CsvImportField::StartDate, 2},
                                                {CsvImportField::FinishDate, 3},
                                                {CsvImportField::ConstraintType, 4},
                                                {CsvImportField::ConstraintDate, 5}});
  LogCapture log;
  const auto project = importText(
      "Y1,9999-12-20,9999-12-22,,\n"
      "Y2,2024-03-04,1400-01-01,,\n"
      "Y3,2024-03-04,2024-03-08,ms,2201-01-02\n"
      "Y4,2200-12-29,2200-12-31,,\n",
      options);
  // The shared middle of the three messages; the activity and its date go before it, the line
  // number after it.
  const std::string outside = ", outside the years 1900 to 2200 that can be scheduled.";
  // Both dates of Y1 lie outside the years, and the message names the start.
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR, "Import Error: Activity Y1 has the date 9999-12-20" + outside + " on line 1"));
  // Y2 has a usable start and fails by its finish alone.
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR, "Import Error: Activity Y2 has the date 1400-01-01" + outside + " on line 2"));
  // Y3 has a usable start and finish; its constraint date, two days past the last year, is enough
  // to drop the line.
  EXPECT_TRUE(
      log.contains(google::GLOG_ERROR, "Import Error: Activity Y3 has the date 2201-01-02" + outside + " on line 3"));
  const schedule::ActivityManager& manager = *project->getActiveActivityManager();
  // Only Y4 remains, so a refused date leaves no half-filled activity behind.
  EXPECT_EQ(manager.getActivityCount(), 1u);
  ASSERT_TRUE(manager.hasActivity("Y4"));
  // From 29 to 31 December is 2 days, and the finish may fall on the last day itself.
  EXPECT_EQ(activityOf(*project, "Y4").getOriginalDuration().count, 2);
  EXPECT_EQ(activityOf(*project, "Y4").getCurrentFinish(), Instant(date(2200, 12, 31)));
}

TEST_F(CsvImport, AFinishDateAloneFinishesAsTheNextDayBegins) {
  const auto project =
      importText("F1,2026-03-06\n", optionsWith({{CsvImportField::ActivityId, 1}, {CsvImportField::FinishDate, 2}}));
  // Without a start, the written finish day is worked to its end, and the end of 6 March is the
  // instant at which 7 March begins. S1 above differs: with both dates given, the finish follows
  // from start and duration and falls at the beginning of the written day.
  EXPECT_EQ(activityOf(*project, "F1").getCurrentFinish(), Instant(date(2026, 3, 7)));
}

TEST_F(CsvImport, AnOverlongLineIsSkippedAndCounted) {
  LogCapture log;
  std::string text = "L1,1\n";
  // The line has 16 MiB of digits plus the three bytes "L2,". It must be left out up to its line
  // end, so that L3 is again read as a line of its own.
  text += "L2," + std::string(16 * 1024 * 1024, '9') + "\n";
  text += "L3,1\n";
  const auto project =
      importText(text, optionsWith({{CsvImportField::ActivityId, 1}, {CsvImportField::OriginalDuration, 2}}));
  EXPECT_TRUE(project->getActiveActivityManager()->hasActivity("L1"));
  EXPECT_FALSE(project->getActiveActivityManager()->hasActivity("L2"));
  EXPECT_TRUE(project->getActiveActivityManager()->hasActivity("L3"));
  // This message shows that the length was the reason; so many digits would also have been refused
  // as a duration.
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "CSV Import: line 2 is longer than"));
}
