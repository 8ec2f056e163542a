/*
 * Checks how the port and path settings become a conversion server command, and how that command
 * is started. A command is a list of the program's path and one port option; an unusable setting
 * gives none and logs an error. Two tests also go through the settings store: one lets a real
 * script write down the arguments it receives, the other puts a noting launcher in place and
 * compares what would have been started.
 */
#include "app/conversionserver.h"

#include "ground/launcher.h"
#include "ground/settingsstore.h"
#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

// The port has to be digits alone with a value from 1 to 65535, and the path has to name an
// executable file that is not a folder. Each refused row spoils one setting and leaves the other
// usable.
TEST(ConversionServer, OnlyAWholePortAndAnExecutableFileMakeACommand) {
  ScratchFolder folder;
  const std::string server = (folder / "convertserver").string();
  filetest::putFile(server, "#!/bin/sh\n");
  std::filesystem::permissions(server, std::filesystem::perms(0755));
  const std::string plain = (folder / "notes.txt").string();
  filetest::putFile(plain, "");
  // A shell would run what follows ";": the path is taken whole or refused.
  const std::string withShellText = server + "; rm -rf ~";

  struct Case {
    const char* name;
    std::optional<std::string> port;
    std::optional<std::string> path;
    bool made;
  };
  const std::vector<Case> cases = {
      {"port and program", "39645", server, true},
      {"lowest port", "1", server, true},
      {"highest port", "65535", server, true},
      {"no port", std::nullopt, server, false},
      {"no path", "39645", std::nullopt, false},
      {"port 0", "0", server, false},
      {"port too large", "65536", server, false},
      {"port with a sign", "+80", server, false},
      {"port with a blank", "80 ", server, false},
      {"port with an argument", "80 --debug", server, false},
      {"empty port", "", server, false},
      {"not executable", "39645", plain, false},
      {"a folder", "39645", folder.path().string(), false},
      {"missing program", "39645", (folder / "absent").string(), false},
      {"shell text", "39645", withShellText, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A capture for each row, so that an error logged for an earlier row cannot satisfy a later
    // one.
    LogCapture log;
    const auto command = conversionServerCommand(c.port, c.path, folder.path());
    EXPECT_EQ(command.has_value(), c.made);
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Could not get convertserver address or port from settings"), !c.made);
    if (command) {
      EXPECT_EQ(*command, (std::vector<std::string>{*c.path, "--port=" + *c.port}));
    }
  }
}

TEST(ConversionServer, StartsTheProgramInTheSettingsWithItsPortAsOneArgument) {
  ScratchFolder folder;
  // A folder name a shell would split and unquote.
  const std::filesystem::path programs = folder / "convert server's \"tools\"";
  std::filesystem::create_directory(programs);
  const std::filesystem::path server = programs / "convertserver";
  // The server writes the arguments it was given, one a line, and renames the
  // file into place once it is complete.
  filetest::putFile(server,
                    "#!/bin/sh\n"
                    "here=$(dirname \"$0\")\n"
                    "printf '%s\\n' \"$@\" > \"$here/arguments.part\" && mv \"$here/arguments.part\" "
                    "\"$here/arguments.txt\"\n");
  std::filesystem::permissions(server, std::filesystem::perms(0755));
  // An interpreter that is not there: an executable file that cannot run.
  const std::filesystem::path broken = programs / "broken";
  filetest::putFile(broken, "#!/nonexistent/interpreter\n");
  std::filesystem::permissions(broken, std::filesystem::perms(0755));

  SettingsStore settings(folder / "user", folder / "application", [] { return false; });
  ASSERT_TRUE(settings.loadSettings());
  settings.setStringSetting("developer.convertserver.port", "39645");
  {
    SCOPED_TRACE("a program that cannot run");
    settings.setStringSetting("developer.convertserver.path", broken.string());
    LogCapture log;
    // The file has its execute permission, so a command is made and the failure comes from the
    // start itself. It has to reach the caller as false and the log with the path.
    EXPECT_FALSE(startConversionServer(settings, folder.path()));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not start the conversion server '" + broken.string() + "'"));
  }
  {
    SCOPED_TRACE("the server");
    settings.setStringSetting("developer.convertserver.path", server.string());
    LogCapture log;
    ASSERT_TRUE(startConversionServer(settings, folder.path()));
    EXPECT_FALSE(log.contains(google::GLOG_ERROR, "Could not start the conversion server"));
    // The server is a process of its own and may write its file after the start has returned, so
    // the test looks every 10 milliseconds for up to 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(programs / "arguments.txt") && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One line means one argument: the port option arrived whole, and the spaces and quotes in the
    // folder's name did not keep the program from being found.
    EXPECT_EQ(filetest::contentsOf(programs / "arguments.txt"), "--port=39645\n");
  }
}

// The working folder is wherever the program was started from; the
// application's folder is where it is installed.
class WorkingFolderForTest {
 public:
  // The old folder is read in the initialiser, before the body changes it; the other way round the
  // destructor would return to the wrong place.
  explicit WorkingFolderForTest(const std::filesystem::path& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  // The working folder belongs to the whole process, so without this later tests would run in this
  // test's folder.
  ~WorkingFolderForTest() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

class ConversionServerStartsNoted : public Launcher {
 public:
  explicit ConversionServerStartsNoted(std::vector<std::vector<std::string>>& started) : started_(started) {}
  bool startProgram(const std::vector<std::string>& arguments, std::error_code&) override {
    started_.push_back(arguments);
    return true;
  }

 private:
  // Refers to the test's own list, because the launcher itself is handed over to ScopedLauncher.
  // The list has to outlive it and is therefore declared first.
  std::vector<std::vector<std::string>>& started_;
};

TEST(ConversionServer, ARelativePathNamesAProgramInTheApplicationsFolderNotTheWorkingFolder) {
  ScratchFolder folder;
  const std::filesystem::path application = folder / "application";
  const std::filesystem::path working = folder / "working";
  // Both folders get a program under the same relative path, so looking in the wrong one would
  // still find something; the full path in the result tells which was taken.
  for (const auto& place : {application / "tools", working / "tools"}) {
    std::filesystem::create_directories(place);
    filetest::putFile(place / "convertserver", "#!/bin/sh\n");
    std::filesystem::permissions(place / "convertserver", std::filesystem::perms(0755));
  }
  // Only the working folder has this one: a relative path must not find it there.
  filetest::putFile(working / "workingonly", "#!/bin/sh\n");
  std::filesystem::permissions(working / "workingonly", std::filesystem::perms(0755));
  // Declared after the scratch folder and so destroyed before it: the process goes back to its old
  // working folder first.
  const WorkingFolderForTest inWorkingFolder(working);

  struct Case {
    const char* path;
    std::optional<std::string> program;
  };
  // The path is joined to the application's folder as written, so the "." of the second row stays
  // in the result. An empty path names no program and is refused.
  const std::vector<Case> cases = {
      {"tools/convertserver", (application / "tools" / "convertserver").string()},
      {"./tools/convertserver", (application / "." / "tools" / "convertserver").string()},
      {"workingonly", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    const auto command = conversionServerCommand("39645", std::string(c.path), application);
    ASSERT_EQ(command.has_value(), c.program.has_value());
    if (command) {
      EXPECT_EQ(*command, (std::vector<std::string>{*c.program, "--port=39645"}));
    }
  }

  // The store is given "installation" while the start below is given the application's folder, so
  // the expected path shows which of them a relative path is joined to.
  SettingsStore settings(folder / "user", folder / "installation", [] { return false; });
  ASSERT_TRUE(settings.loadSettings());
  settings.setStringSetting("developer.convertserver.port", "39645");
  settings.setStringSetting("developer.convertserver.path", "tools/convertserver");
  std::vector<std::vector<std::string>> started;
  const ScopedLauncher noted(std::make_unique<ConversionServerStartsNoted>(started));
  EXPECT_TRUE(startConversionServer(settings, application));
  EXPECT_EQ(
      started,
      (std::vector<std::vector<std::string>>{{(application / "tools" / "convertserver").string(), "--port=39645"}}));
}
