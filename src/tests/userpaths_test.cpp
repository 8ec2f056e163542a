/*
 * Checks which folders the program settles on and what its first run creates, inside a
 * TemporaryHome so that the real home is untouched. initPaths takes the program's path and returns
 * the UserPaths. The NotFirstExecution entry in the config file decides whether the first-run
 * setup makes the schedules folder and its Samples link. The tests therefore look at three things:
 * the paths returned, the folders on disk, and the marker and log lines left behind.
 */
#include "ground/userpaths.h"

#include "logcapture.h"
#include "temporaryhome.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/stdpaths.h>

#include <algorithm>

namespace fs = std::filesystem;
using coretest::TemporaryHome;
using namespace orvanto;

namespace {

class UserPathsTest : public ::testing::Test {
 protected:
  // The toolkit's default layout is the classic one, which doesn't follow the XDG variables that
  // TemporaryHome sets. The setting belongs to a process-wide object, so it is made before each
  // test.
  void SetUp() override { wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG); }

  // An installation in the scratch folder: the program and its Samples.
  fs::path installProgram(const TemporaryHome& home) {
    const fs::path bin = home.root() / "install";
    fs::create_directories(bin / "Samples");
    // Just the path is returned; no program file is made, because the tests need only its folder
    // and the Samples beside it.
    return bin / "orvanto";
  }

  // Opens the config file afresh, so it sees what really reached the disk. 0 means that the marker
  // is missing.
  long markerIn(const TemporaryHome& home) {
    wxFileConfig config(wxString(), wxString(), home.configFile().string(), wxString(), wxCONFIG_USE_LOCAL_FILE);
    return config.ReadLong("NotFirstExecution", 0);
  }
};

std::vector<std::string> infoLines(const LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& line : log.lines()) {
    if (line.severity == google::GLOG_INFO) lines.push_back(line.text);
  }
  return lines;
}

}  // namespace

TEST_F(UserPathsTest, FirstRunMakesMySchedulesWithALinkToTheSamplesAndSetsTheMarker) {
  TemporaryHome home;
  const fs::path program = installProgram(home);
  LogCapture log;
  const UserPaths paths = initPaths(program);

  EXPECT_EQ(paths.applicationPath, program.parent_path());
  EXPECT_EQ(paths.applicationPathname, program);
  EXPECT_EQ(paths.installationPath, program.parent_path());
  EXPECT_EQ(paths.userSchedulesPath, home.documents() / "My Schedules");
  EXPECT_EQ(paths.userDataDirectory, home.userData());
  EXPECT_EQ(paths.userConfigFile, home.configFile());
  // Neither this folder nor its parent "data" existed before, so both had to be made.
  EXPECT_TRUE(fs::is_directory(home.userData()));
  // ASSERT, because read_symlink below throws when the path isn't a link.
  ASSERT_TRUE(fs::is_symlink(paths.userSchedulesPath / "Samples"));
  EXPECT_EQ(fs::read_symlink(paths.userSchedulesPath / "Samples"), program.parent_path() / "Samples");
  EXPECT_EQ(markerIn(home), 1);

  const std::string data = home.userData().string();
  const std::vector<std::string> expected = {
      "Using '" + program.parent_path().string() + "' as application path",
      "Using '" + program.string() + "' as application pathname",
      "Using '" + (home.documents() / "My Schedules").string() + "' as user default schedules path",
      "First execution of Orvanto detected. Performing one-time initializations.",
      "  User default schedules path does not exist. Creating.",
      "  Creating shortcut in user default schedules path to Samples folder",
      "Using '" + program.parent_path().string() + "' as application installation path",
      "User data directory ('" + data + "') does not exist. Creating.",
  };
  // The whole list is compared, so an extra, missing or reordered INFO line fails the test.
  EXPECT_EQ(infoLines(log), expected);
}

TEST_F(UserPathsTest, LaterRunsLeaveTheSchedulesFolderAlone) {
  TemporaryHome home;
  const fs::path program = installProgram(home);
  const UserPaths first = initPaths(program);
  // Removing the folder shows that the marker decides, not the folder's absence: a user who
  // deleted it doesn't get it back.
  fs::remove_all(first.userSchedulesPath);

  LogCapture log;
  const UserPaths second = initPaths(program);
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "First execution"));
  // This also covers the user data folder, which the first run made and the second must find.
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "does not exist"));
  EXPECT_FALSE(fs::exists(second.userSchedulesPath));
  EXPECT_EQ(markerIn(home), 1);
}

TEST_F(UserPathsTest, FirstRunWithMySchedulesAlreadyThereOnlySetsTheMarker) {
  TemporaryHome home;
  const fs::path program = installProgram(home);
  // A folder that is already there belongs to the user, so no link is put into it.
  fs::create_directories(home.documents() / "My Schedules");
  LogCapture log;
  initPaths(program);
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "First execution of Orvanto detected."));
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Creating shortcut"));
  // symlink_status looks at the link itself; a plain exists would follow it and report a dangling
  // link as missing.
  EXPECT_FALSE(fs::exists(fs::symlink_status(home.documents() / "My Schedules" / "Samples")));
  EXPECT_EQ(markerIn(home), 1);
}

// Without a documents folder the schedules path is empty; the first run must
// not make "" and "/Samples" of it, and still marks the run done.
TEST_F(UserPathsTest, FirstRunWithoutADocumentsFolderMakesNothingAndSetsTheMarker) {
  TemporaryHome home(/*withDocuments=*/false, /*homeExists=*/false);
  const fs::path program = installProgram(home);
  // An existing /Samples would make the later check meaningless, so the test stops here.
  ASSERT_FALSE(fs::exists(fs::symlink_status("/Samples"))) << "this machine has a /Samples already";
  LogCapture log;
  const UserPaths paths = initPaths(program);
  EXPECT_TRUE(paths.userSchedulesPath.empty());
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Using '' as user default schedules path"));
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "First execution of Orvanto detected."));
  EXPECT_FALSE(log.contains(google::GLOG_INFO, "Creating shortcut"));
  EXPECT_FALSE(fs::exists(fs::symlink_status("/Samples")));
  EXPECT_FALSE(fs::exists(home.home()));
  EXPECT_EQ(markerIn(home), 1);
  // The data folder lies beside the home folder, not in it, so it can be made while the home
  // folder stays missing.
  EXPECT_TRUE(fs::is_directory(home.userData()));
}

TEST_F(UserPathsTest, SchedulesGoToTheHomeFolderWhenNoDocumentsFolderIsNamed) {
  TemporaryHome home(/*withDocuments=*/false);
  EXPECT_EQ(userSchedulesFolder(), home.home() / "My Schedules");
}

TEST_F(UserPathsTest, UserDataFollowsTheXdgDataHomeUnlessItIsRelative) {
  TemporaryHome home;
  EXPECT_EQ(userDataDirectory(), home.dataHome() / "Orvanto Project Manager");
  // Relative and empty values both count as unset and lead to .local/share under the home folder.
  // Repeated calls of set are undone in reverse order, so the value from before the test is
  // restored last.
  home.set("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(userDataDirectory(), home.home() / ".local" / "share" / "Orvanto Project Manager");
  home.set("XDG_DATA_HOME", "");
  EXPECT_EQ(userDataDirectory(), home.home() / ".local" / "share" / "Orvanto Project Manager");
}

// Only the last folder is made: a schedules path whose parent is missing fails,
// is logged, and the run is still marked done.
TEST_F(UserPathsTest, AFolderThatCannotBeMadeIsLoggedAndTheMarkerStillSet) {
  TemporaryHome home;
  const fs::path program = installProgram(home);
  UserPaths paths;
  paths.installationPath = program.parent_path();
  // Two levels are missing here, so making the last one alone must fail.
  paths.userSchedulesPath = home.root() / "missing-parent" / "My Schedules";
  wxFileConfig config(wxString(), wxString(), home.configFile().string(), wxString(), wxCONFIG_USE_LOCAL_FILE);
  LogCapture log;
  // True means that this was treated as a first run, not that the folders were made.
  EXPECT_TRUE(performFirstRunSetup(config, paths));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not create"));
  EXPECT_FALSE(fs::exists(paths.userSchedulesPath));
  EXPECT_EQ(config.ReadLong("NotFirstExecution", 0), 1);
  // The marker set by the failed attempt makes the second call do nothing, so the error isn't
  // repeated at every start.
  EXPECT_FALSE(performFirstRunSetup(config, paths));
}
