/*
 * Checks the marker file that a running program keeps in a folder, and the scan that finds markers
 * left behind. A marker is named "running." followed by the process id. The scan counts, logs and
 * removes markers whose process has ended, and leaves those of living processes and files whose
 * names carry no proper id.
 */
#include "app/runmarker.h"

#include "logcapture.h"
#include "processtesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using filetest::ScratchFolder;
using namespace orvanto;

TEST(RunMarker, LiesInTheFolderWhileTheProgramRuns) {
  ScratchFolder folder;
  const std::string name = "running." + std::to_string(platform::currentProcessId());
  {
    RunMarker marker(folder.path());
    EXPECT_EQ(marker.file(), folder / name);
    EXPECT_EQ(folder.names(), std::set<std::string>{name});
    // A running program's own marker is not a crash.
    LogCapture log;
    EXPECT_EQ(reportAbandonedRunMarkers(folder.path()), 0);
    EXPECT_FALSE(log.contains(google::GLOG_WARNING, "Previous run ended abnormally"));
  }
  // Destroying the marker at the end of the scope removes its file.
  EXPECT_TRUE(folder.names().empty());
}

TEST(RunMarker, MarkersOfEndedProcessesAreReportedAndRemoved) {
  ScratchFolder folder;
  const std::string ended = "running." + std::to_string(platform::idOfAnEndedProcess());
  const std::string living = "running.1";  // init never ends
  for (const std::string& name : {ended, living, std::string("running.x12"), std::string("running."),
                                  std::string("running.-3"), std::string("settings.dat")}) {
    filetest::putFile(folder / name, "");
  }
  LogCapture log;
  // Of the six files only the one with the ended process's id counts.
  EXPECT_EQ(reportAbandonedRunMarkers(folder.path()), 1);
  EXPECT_EQ(log.count(google::GLOG_WARNING, "Previous run ended abnormally"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, ended));
  EXPECT_EQ(folder.names(), (std::set<std::string>{living, "running.x12", "running.", "running.-3", "settings.dat"}));
}

TEST(RunMarker, AMissingFolderReportsNothing) {
  ScratchFolder folder;
  LogCapture log;
  // An absent folder is not an error: it counts as having no markers.
  EXPECT_EQ(reportAbandonedRunMarkers(folder / "absent"), 0);
  EXPECT_TRUE(log.lines().empty());
}
