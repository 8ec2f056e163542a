#include "mpxml_import/mpxmlimport.h"

#include "mpxmlimportfixture.h"

#include "formaterror.h"
#include "logcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

using namespace prj_convert;
using namespace prj_convert::testing;

TEST(MpxmlImport, AFileWithoutTasksReportsEveryStepAndEndsOnTheTotal) {
  MsRecord record;
  record.addCalendar(1, "Standard");
  record.addCalendar(2, "Night");
  record.data.taskExtraFieldNames = {"Text1"};
  const MsImported imported = importRecord(record);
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
  const std::int32_t total = 8 + 1 + 2 * 2;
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
  const std::string formatText = mpp::format_error(3, 7, "a task field", "x").what();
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
    LogCapture log;
    std::istringstream input("");
    bool threw = false;
    try {
      importMsProjectFile(input, c.reader, c.source, c.progress);
    } catch (const std::exception&) {
      threw = true;
    }
    EXPECT_TRUE(threw);
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
  }
}

TEST(MpxmlImport, TheReaderFillsTheRecordTheStepsMap) {
  const MsProjectReader reader = [](std::istream& input, mpp::MpxProjectData& data) {
    std::string title;
    std::getline(input, title);
    data.setProjectXmlReadingDefaults();
    data.header.title = title;
  };
  std::istringstream input("Harbour wall\n");
  std::vector<std::string> texts;
  const auto project =
      importMsProjectFile(input, reader, MsProjectSource::ProjectXml,
                          [&texts](std::int32_t, std::int32_t, const std::string& text) { texts.push_back(text); });
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->title, "Harbour wall");
  EXPECT_EQ(texts.back(), "Importing complete");
  // No calendars in the file: the default ones stand in.
  EXPECT_EQ(project->getActiveActivityManager()->getDefaultCalendar()->getName(), "5 Day");
}
