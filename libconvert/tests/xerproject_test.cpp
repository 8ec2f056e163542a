/*
 * Checks the import step that fills a project's title, description, creation time and dates from
 * the staged PROJECT and PROJWBS tables. A test stages XER text in a fixture, runs the step for
 * one project id and compares a snapshot of the results with the expected facts. Three kinds of
 * failure are told apart: an exception for a missing row or date, false with defaults for a table
 * that cannot be queried, and false with nothing changed for an error in mid-read.
 */
#include "xer/xerproject.h"

#include "clock.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "xerimportfixture.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <stdexcept>
#include <string>

using namespace prj_convert;
using boost::gregorian::date;
using boost::posix_time::hours;
using schedule::Instant;
using xertest::XerImportFixture;
using xertest::xerTable;
using xertest::xerText;

namespace {

// The clock is set to 15:00 while the expected creation time is midnight, so a time of day that
// was not dropped shows up as a difference.
const Instant kNow(date(2026, 12, 14), hours(15));
const Instant kToday(date(2026, 12, 14));

const std::vector<std::string> kProjectFields{"proj_id", "plan_start_date", "last_recalc_date"};
const std::vector<std::string> kWbsFields{"wbs_id",         "proj_id",  "seq_num",
                                          "proj_node_flag", "wbs_name", "parent_wbs_id"};

struct ProjectFacts {
  std::string title;
  std::string description;
  Instant created;
  Instant projectStart;
  Instant dataDate;
  Instant proposedDataDate;
};

// A copy by value, so a snapshot taken before an import can be compared with one taken after it.
ProjectFacts factsOf(const XerImportFixture& f) {
  return {
      f.project->title,       f.project->description,        f.project->getCreationTime(), f.manager.getProjectStart(),
      f.storepoint->dataDate, f.storepoint->proposedDataDate};
}

void expectFacts(const ProjectFacts& actual, const ProjectFacts& expected) {
  EXPECT_EQ(actual.title, expected.title);
  EXPECT_EQ(actual.description, expected.description);
  EXPECT_EQ(actual.created, expected.created);
  EXPECT_EQ(actual.projectStart, expected.projectStart);
  EXPECT_EQ(actual.dataDate, expected.dataDate);
  EXPECT_EQ(actual.proposedDataDate, expected.proposedDataDate);
}

}  // namespace

TEST(XerProject, TitleDatesAndStatusingComeFromTheProjectRow) {
  const base::ClockOverride clock([] { return kNow; });
  struct Case {
    const char* name;
    std::string text;
    std::int32_t projectId;
    ProjectFacts expected;
  };
  // The last case holds two near misses: the node of project 7 is not flagged as the project node,
  // and the flagged one belongs to project 8. Neither may give the title.
  const Case cases[] = {
      {"project node names the project; dates drop their time of day",
       xertest::xerFixtureText("bridge-design-build-wbs.xer"),
       4513,
       {"Bridge", "Bridge", kToday, Instant(date(2026, 1, 5)), Instant(date(2026, 2, 2)), Instant(date(2026, 2, 2))}},
      {"without plan_start_date the start is last_recalc_date",
       xerText({xerTable("PROJECT", kProjectFields, {{"7", "", "2024-03-04 10:00"}}),
                xerTable("PROJWBS", kWbsFields, {{"1", "7", "0", "Y", "Tunnel", ""}})}),
       7,
       {"Tunnel", "Tunnel", kToday, Instant(date(2024, 3, 4)), Instant(date(2024, 3, 4)), Instant(date(2024, 3, 4))}},
      {"without a project node the title is XER import",
       xerText(
           {xerTable("PROJECT", kProjectFields, {{"7", "2024-01-02 08:00", "2024-03-04 10:00"}}),
            xerTable("PROJWBS", kWbsFields, {{"1", "7", "0", "N", "Loose", ""}, {"2", "8", "0", "Y", "Other", ""}})}),
       7,
       {"XER import", "XER import", kToday, Instant(date(2024, 1, 2)), Instant(date(2024, 3, 4)),
        Instant(date(2024, 3, 4))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(c.text);
    // Sets the opposite status mode and clears the modified mark first, so both checks at the end
    // of the loop can pass only if the import changed the layout itself.
    f.project->getActiveLayout()->getScheduleOptions().statusMode = schedule::ScheduleOptions::StatusOnMaster;
    f.project->getActiveLayout()->setModified(false);
    EXPECT_TRUE(importXerProjectInfo(*f.project, *f.storepoint, f.database, c.projectId, f.maps.calendarWorkingHours));
    expectFacts(factsOf(f), c.expected);
    EXPECT_EQ(f.project->getActiveLayout()->getScheduleOptions().statusMode,
              schedule::ScheduleOptions::StatusOnCurrent);
    EXPECT_TRUE(f.project->getActiveLayout()->isModified());
  }
}

TEST(XerProject, AMissingOrUnreadableDateEndsTheImport) {
  struct Case {
    const char* name;
    std::vector<std::string> row;
  };
  const Case cases[] = {
      {"no last_recalc_date", {"7", "2024-01-02 08:00", ""}},
      {"unreadable plan_start_date", {"7", "soon", "2024-03-04 10:00"}},
      {"no row for the project", {"8", "2024-01-02 08:00", "2024-03-04 10:00"}},
  };
  // Project 7 is asked for in each case, so the row with id 8 stands for a project that is not in
  // the table.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(xerText({xerTable("PROJECT", kProjectFields, {c.row})}));
    EXPECT_THROW(importXerProjectInfo(*f.project, *f.storepoint, f.database, 7, f.maps.calendarWorkingHours),
                 std::runtime_error);
  }
}

TEST(XerProject, AnUnreadableProjectTableGivesDefaultsAndFails) {
  const base::ClockOverride clock([] { return kNow; });
  XerImportFixture f(xertest::xerFixtureText("bridge-design-build-wbs.xer"));
  // With the table gone the query cannot be prepared. The step then returns false but still fills
  // in defaults: the title "XER import", and today for the dates.
  ASSERT_TRUE(f.database.execute("DROP TABLE PROJECT;"));
  EXPECT_FALSE(importXerProjectInfo(*f.project, *f.storepoint, f.database, 4513, f.maps.calendarWorkingHours));
  expectFacts(factsOf(f), {"XER import", "XER import", kToday, kToday, kToday, kToday});
}

// The failure is reported, not taken for success, so the driver fails the import.
TEST(XerProject, ADatabaseErrorWhileSteppingFailsAndChangesNothing) {
  XerImportFixture f(xertest::xerFixtureText("bridge-design-build-wbs.xer"));
  // The view prepares without error, but abs() of the smallest 64-bit integer overflows in SQLite,
  // so the failure comes only when the row is read.
  ASSERT_TRUE(f.database.execute(
      "DROP TABLE PROJECT; CREATE VIEW PROJECT AS SELECT 4513 AS proj_id, abs(-9223372036854775807 - 1) AS "
      "last_recalc_date, NULL AS plan_start_date;"));
  // Differs from the default title, so writing defaults before the failure would be noticed.
  f.project->title = "Before";
  const ProjectFacts before = factsOf(f);
  LogCapture log;
  EXPECT_FALSE(importXerProjectInfo(*f.project, *f.storepoint, f.database, 4513, f.maps.calendarWorkingHours));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
  expectFacts(factsOf(f), before);
}
