/*
 * Checks how importXerScheduleOptions carries a project's SCHEDOPTIONS row into the schedule. XER
 * text is staged in the fixture's database, the import is called for a project id and a
 * storepoint, and the tests read back the layout's options, the log and the map of stated logic.
 * That map goes from one call to the next, so that projects sharing a storepoint can be held to
 * the first logic stated. Options the schedule cannot follow end in warnings rather than failure;
 * a database error makes the import return false.
 */
#include "xer/xerscheduleoptions.h"

#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "scheduleoptions.h"
#include "xerimportfixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace prj_convert;
using schedule::ScheduleOptions;
using xertest::XerImportFixture;
using xertest::xerTable;
using xertest::xerText;

namespace {

constexpr std::int32_t kRetained = ScheduleOptions::RetainedLogic;
constexpr std::int32_t kOverride = ScheduleOptions::ProgressOverride;

// The values of a row are given in this order, so the project id comes first and the two logic
// flags next.
const std::vector<std::string> kFields{"proj_id", "sched_retained_logic", "sched_progress_override",
                                       "sched_calendar_on_relationship_lag", "sched_use_expect_end_flag"};

// SCHEDOPTIONS rows of the fields above; an empty value is NULL once staged.
std::string optionsText(const std::vector<std::vector<std::string>>& rows) {
  return xerText({xerTable("SCHEDOPTIONS", kFields, rows)});
}

// Returns a reference, so a test can set the options before the import and read the result through
// the same call.
schedule::ScheduleOptions& layoutOptions(XerImportFixture& f) {
  return f.project->getActiveLayout()->getScheduleOptions();
}

// The INFO lines naming the option as stated; with no value, any line naming it.
int statedLines(const LogCapture& log, const std::string& column, const std::string& value) {
  // For 'N' this looks for "project 4700 states sched_retained_logic 'N'". With an empty value
  // only the part up to the column name is searched, so a count of 0 shows that nothing was
  // stated. The project id is fixed here.
  return log.count(google::GLOG_INFO, "project 4700 states " + column + (value.empty() ? "" : " '" + value + "'"));
}

// The tests compare this whole list, so an unexpected extra warning fails them as well as a
// missing one.
std::vector<std::string> warnings(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const LogCapture::Line& line : log.lines())
    if (line.severity >= google::GLOG_WARNING) lines.push_back(line.text);
  return lines;
}

}  // namespace

TEST(XerScheduleOptions, TheStatedOutOfSequenceLogicSchedulesTheStorepoint) {
  // Where the import should set the logic, before is the opposite of after, so an import that did
  // nothing would be noticed. Where it should leave the logic alone, both are the same and info is
  // empty.
  struct Case {
    const char* name;
    std::string retained;  // sched_retained_logic
    std::string override;  // sched_progress_override
    std::int32_t before;
    std::int32_t after;
    std::string info;     // empty: no logic line
    std::string warning;  // empty: none
  };
  const Case cases[] = {
      {"progress override", "N", "Y", kRetained, kOverride, "by progress override", ""},
      {"retained logic", "Y", "N", kOverride, kRetained, "by retained logic", ""},
      {"progress override stated alone", "", "Y", kRetained, kOverride, "by progress override", ""},
      {"retained logic stated alone", "Y", "", kOverride, kRetained, "by retained logic", ""},
      {"both N is P6's actual dates, which the layout cannot hold", "N", "N", kOverride, kOverride, "",
       "schedules out-of-sequence progress by actual dates, which the schedule cannot follow; it is scheduled by "
       "progress override"},
      {"both Y", "Y", "Y", kRetained, kOverride, "by progress override",
       "states both retained logic and progress override; it is scheduled by progress override"},
      {"neither stated", "", "", kOverride, kOverride, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    XerImportFixture f(optionsText({{"4700", c.retained, c.override, "", ""}}));
    layoutOptions(f).outOfSequenceLogic = c.before;
    // Clears the flag after the option is preset, so that what isModified reports below comes from
    // the import.
    f.project->getActiveLayout()->setModified(false);
    XerOutOfSequenceLogicMap stated;
    LogCapture log;
    EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 4700, stated));
    EXPECT_EQ(layoutOptions(f).outOfSequenceLogic, c.after);
    // The layout counts as modified exactly in the cases that log a logic line. With both flags
    // 'N' or neither stated, it keeps its logic and stays unmodified.
    EXPECT_EQ(f.project->getActiveLayout()->isModified(), !c.info.empty());
    EXPECT_EQ(statedLines(log, "sched_retained_logic", c.retained), c.retained.empty() ? 0 : 1);
    EXPECT_EQ(statedLines(log, "sched_progress_override", c.override), c.override.empty() ? 0 : 1);
    // With an empty info this searches for the bare beginning of the line and expects none. The
    // warning for both 'N' contains the same words, but it is logged at WARNING and so does not
    // count here.
    EXPECT_EQ(log.count(google::GLOG_INFO, "project 4700 schedules out-of-sequence progress " + c.info),
              c.info.empty() ? 0 : 1);
    EXPECT_EQ(warnings(log), c.warning.empty() ? std::vector<std::string>{}
                                               : std::vector<std::string>{"XER import: project 4700 " + c.warning});
  }
}

TEST(XerScheduleOptions, OptionsTheScheduleCannotFollowAreWarnedAbout) {
  struct Case {
    std::string lagCalendar;     // sched_calendar_on_relationship_lag
    std::string expectedFinish;  // sched_use_expect_end_flag
    std::vector<std::string> warnings;
  };
  // Starts with the quote that closes the value: the cases below join it to a text ending in the
  // lag setting, such as 'rcal_24Hour.
  const std::string lagWarning = "', which the schedule cannot follow; lags are counted on the successor's calendar";
  const Case cases[] = {
      {"rcal_Successor", "N", {}},
      {"RCAL_SUCCESSOR", "N", {}},  // as our own export writes it
      {"rcal_Predecessor",
       "",
       {"XER import: project 4700 counts relationship lags by sched_calendar_on_relationship_lag 'rcal_Predecessor" +
        lagWarning}},
      {"rcal_24Hour",
       "",
       {"XER import: project 4700 counts relationship lags by sched_calendar_on_relationship_lag 'rcal_24Hour" +
        lagWarning}},
      {"rcal_ProjDefault",
       "",
       {"XER import: project 4700 counts relationship lags by sched_calendar_on_relationship_lag 'rcal_ProjDefault" +
        lagWarning}},
      {"",
       "Y",
       {"XER import: project 4700 schedules remaining work to expected finish dates (sched_use_expect_end_flag "
        "'Y'), which the schedule cannot follow; remaining durations are kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lagCalendar + " " + c.expectedFinish);
    // Retained logic is stated plainly, which gives no warning of its own, so the warnings
    // compared below come from the lag calendar and the expected finish flag.
    XerImportFixture f(optionsText({{"4700", "Y", "N", c.lagCalendar, c.expectedFinish}}));
    XerOutOfSequenceLogicMap stated;
    LogCapture log;
    EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 4700, stated));
    // The value is logged as the file spells it, so RCAL_SUCCESSOR is looked for in capitals
    // although it is accepted like rcal_Successor.
    EXPECT_EQ(statedLines(log, "sched_calendar_on_relationship_lag", c.lagCalendar), c.lagCalendar.empty() ? 0 : 1);
    // An 'N' is logged as stated but draws no warning; an empty value is not logged at all.
    EXPECT_EQ(statedLines(log, "sched_use_expect_end_flag", c.expectedFinish), c.expectedFinish.empty() ? 0 : 1);
    EXPECT_EQ(warnings(log), c.warnings);
  }
}

TEST(XerScheduleOptions, AProjectWithoutARowKeepsTheLayoutsLogic) {
  // Two ways to have no row: the table holds only project 4800, or the text has no tables. The
  // import succeeds in both and the row of the other project must not be used.
  for (const std::string& text : {optionsText({{"4800", "N", "Y", "", ""}}), xerText({})}) {
    XerImportFixture f(text);
    XerOutOfSequenceLogicMap stated;
    LogCapture log;
    EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 4700, stated));
    EXPECT_EQ(layoutOptions(f), ScheduleOptions{});
    // A project that states nothing leaves no entry, so a later project on the same storepoint can
    // still settle the logic.
    EXPECT_TRUE(stated.empty());
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "project 4700 has no SCHEDOPTIONS row"));
    EXPECT_TRUE(warnings(log).empty());
  }
}

TEST(XerScheduleOptions, OnlyTheFirstRowOfAProjectIsRead) {
  // The rows contradict each other, so the result tells which was read: the first gives progress
  // override, the second would give retained logic.
  XerImportFixture f(optionsText({{"4700", "N", "Y", "", ""}, {"4700", "Y", "N", "", ""}}));
  XerOutOfSequenceLogicMap stated;
  LogCapture log;
  EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 4700, stated));
  EXPECT_EQ(layoutOptions(f).outOfSequenceLogic, kOverride);
  EXPECT_EQ(warnings(log), std::vector<std::string>{"XER import: project 4700 has more than one SCHEDOPTIONS row; the "
                                                    "first in the file is read"});
}

// Projects combined into one storepoint are scheduled together, by one logic.
TEST(XerScheduleOptions, ProjectsSharingAStorepointKeepTheFirstStatedLogic) {
  // Project 10 states nothing and so claims nothing, 20 sets progress override, 30 asks for
  // retained logic and is warned about, and 40 agrees with 20 and passes silently.
  XerImportFixture f(optionsText(
      {{"10", "", "", "", ""}, {"20", "N", "Y", "", ""}, {"30", "Y", "N", "", ""}, {"40", "N", "Y", "", ""}}));
  XerOutOfSequenceLogicMap stated;
  LogCapture log;
  for (const std::int32_t projectId : {10, 20, 30, 40})
    EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, projectId, stated));
  EXPECT_EQ(layoutOptions(f).outOfSequenceLogic, kOverride);
  // The entry still holds what project 20 stated; the conflicting project 30 must not replace it.
  EXPECT_EQ(stated.at(f.storepoint), kOverride);
  EXPECT_EQ(warnings(log),
            std::vector<std::string>{
                "XER import: project 30 schedules out-of-sequence progress by retained logic, but shares "
                "its storepoint with a project scheduled by progress override, which the storepoint "
                "keeps"});
}

// One storepoint per project: the default layout shows the first project's;
// another whose logic differs gets a copy of it of its own.
TEST(XerScheduleOptions, AStorepointNoLayoutShowsGetsALayoutOfItsOwnWhenItsLogicDiffers) {
  // Projects 10 and 30 use retained logic, 20 and 40 progress override. With 10 on the shown
  // layout, only 20 and 40 need a layout of their own.
  XerImportFixture f(optionsText(
      {{"10", "Y", "N", "", ""}, {"20", "N", "Y", "", ""}, {"30", "Y", "N", "", ""}, {"40", "N", "Y", "", ""}}));
  schedule::Layout& shown = *f.project->getActiveLayout();
  // Marks the shown layout, so that the new layouts can be recognised as copies of it.
  shown.setCriticalThreshold(5);
  schedule::Storepoint* deck = f.project->createStorepoint("DECK", false);
  schedule::Storepoint* ramp = f.project->createStorepoint("RAMP", false);
  // Has the same name as the first DECK, so its layout has to be given a different name: DECK 2.
  schedule::Storepoint* secondDeck = f.project->createStorepoint("DECK", false);
  XerOutOfSequenceLogicMap stated;
  LogCapture log;
  EXPECT_TRUE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 10, stated));
  EXPECT_TRUE(importXerScheduleOptions(*f.project, *deck, f.database, 20, stated));
  EXPECT_TRUE(importXerScheduleOptions(*f.project, *ramp, f.database, 30, stated));
  EXPECT_TRUE(importXerScheduleOptions(*f.project, *secondDeck, f.database, 40, stated));

  // Compares addresses: the import must neither replace the active layout nor switch to one of the
  // new ones.
  EXPECT_EQ(f.project->getActiveLayout(), &shown) << "the first project stays shown";
  EXPECT_EQ(shown.getStorepointUuid(), f.storepoint->uuid);
  EXPECT_EQ(layoutOptions(f).outOfSequenceLogic, kRetained);
  struct Expected {
    std::string name;
    const schedule::Storepoint* storepoint;
  };
  const std::vector<Expected> expected = {{"Default Layout", f.storepoint}, {"DECK", deck}, {"DECK 2", secondDeck}};
  // Stops the test on a mismatch, since the loop below uses the indexes of expected on the list of
  // layouts.
  ASSERT_EQ(f.project->getLayouts().size(), expected.size()) << "RAMP is scheduled as the default layout says";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const schedule::Layout& layout = *f.project->getLayouts()[i];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(layout.getName(), expected[i].name);
    EXPECT_EQ(layout.getStorepointUuid(), expected[i].storepoint->uuid);
    // A copy must also compare against its own storepoint, not keep the one of the layout it was
    // copied from.
    EXPECT_EQ(layout.getKeyComparison().uuid, expected[i].storepoint->uuid);
    EXPECT_EQ(layout.isTrackingNewest(), i == 0) << "only the default layout follows new storepoints";
    EXPECT_EQ(layout.getScheduleOptions().outOfSequenceLogic, i == 0 ? kRetained : kOverride);
    EXPECT_EQ(layout.getCriticalThreshold(), 5) << "a copy of the shown layout";
  }
  EXPECT_TRUE(warnings(log).empty());
}

TEST(XerScheduleOptions, ADatabaseErrorWhileSteppingFailsTheStep) {
  // Staged without rows, so that the table exists and the DROP TABLE below succeeds. The view that
  // takes its place has the same columns, so the query can be prepared and fails only when it is
  // stepped.
  XerImportFixture f(optionsText({}));
  // abs() of the smallest integer fails when the row is computed.
  ASSERT_TRUE(f.database.execute(
      "DROP TABLE SCHEDOPTIONS; CREATE VIEW SCHEDOPTIONS AS SELECT abs(-9223372036854775807 - 1) AS proj_id, 'Y' AS "
      "sched_retained_logic, 'N' AS sched_progress_override, NULL AS sched_calendar_on_relationship_lag, NULL AS "
      "sched_use_expect_end_flag;"));
  XerOutOfSequenceLogicMap stated;
  LogCapture log;
  // The failure must not pass for a project without a row, for which the import returns true.
  EXPECT_FALSE(importXerScheduleOptions(*f.project, *f.storepoint, f.database, 4700, stated));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "SQLITE3 error"));
  // No option may be taken over from a row that could not be read.
  EXPECT_EQ(layoutOptions(f), ScheduleOptions{});
}
