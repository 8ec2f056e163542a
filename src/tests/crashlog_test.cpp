#include "app/crashlog.h"

#include "app/runmarker.h"
#include "ground/logfiles.h"
#include "scratchfolder.h"

#include <glog/logging.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

using namespace orvanto;

// The run as the program makes it: logging into files, the crash handler,
// the run marker; then the crash. The child of the death test does all of it,
// so this process keeps logging to standard error.
[[noreturn]] void runAndCrashDeliberately(const std::filesystem::path& folder) {
  FLAGS_logtostderr = false;
  FLAGS_alsologtostderr = true;
  FLAGS_log_dir = folder.string();
  installCrashHandler(folder, "/opt/orvanto/orvanto");
  const RunMarker marker(folder);
  LOG(INFO) << "Planning the bridge before the crash";
  crashDeliberately();
}

TEST(CrashDeliberatelyDeathTest, EndsTheProcessBySigsegvWithTheStackInTheLogAndTheRunMarkerLeft) {
  GTEST_FLAG_SET(death_test_style, "fast");
  filetest::ScratchFolder folder;
  EXPECT_EXIT(runAndCrashDeliberately(folder.path()), testing::KilledBySignal(SIGSEGV),
              "\\*\\*\\* SIGSEGV .*stack trace");

  // The log the crash report carries: the lines before the crash, then the stack.
  const std::vector<std::filesystem::path> logs = listNewestLogFiles(folder.path(), 1);
  ASSERT_EQ(logs.size(), 1u);
  const std::string log = filetest::contentsOf(logs.front());
  const std::size_t before = log.find("Planning the bridge before the crash");
  const std::size_t signal = log.find("*** SIGSEGV");
  ASSERT_NE(before, std::string::npos) << log;
  ASSERT_NE(signal, std::string::npos) << log;
  EXPECT_LT(before, signal);
  EXPECT_NE(log.find("stack trace", signal), std::string::npos) << log;
  EXPECT_NE(log.find("crashDeliberately", signal), std::string::npos) << "no frame of the crash in\n" << log;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "orvanto.INFO"));

  // The marker stays, and the next start sees the run as one that crashed.
  EXPECT_EQ(reportAbandonedRunMarkers(folder.path()), 1);
}
