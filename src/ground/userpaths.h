#pragma once
// Where the program finds itself and keeps the user's things, and the one-time
// set-up of a user's first run. On this platform the folders follow the XDG
// base directories:
//
//   user data      $XDG_DATA_HOME/Orvanto Project Manager/   settings.dat, autosaves/, logs/, running.<pid>
//   configuration  $XDG_CONFIG_HOME/Orvanto Project Manager.conf   file history, "NotFirstExecution"
//   schedules      <documents folder>/My Schedules/                 with a link "Samples" after a first run
//   installation   the running program's folder (help/, Samples/ beside it)
//
//   wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
//   const UserPaths paths = initPaths(executablePath());   // logs each folder, does the first run
//
// The folders are read from the environment on every call, so tests point HOME
// and the XDG variables at temporary folders before they ask.

#include <filesystem>
#include <memory>

class wxConfigBase;
class wxFileConfig;

namespace orvanto {

struct UserPaths {
  std::filesystem::path applicationPath;      // folder of the running program
  std::filesystem::path applicationPathname;  // the running program
  std::filesystem::path installationPath;     // where help, samples and dictionaries are
  std::filesystem::path userSchedulesPath;    // "My Schedules" in the documents folder; empty without one
  std::filesystem::path userDataDirectory;    // see userDataDirectory()
  std::filesystem::path userConfigFile;       // see userConfigFile()
};

// $XDG_DATA_HOME when it is an absolute path, otherwise $HOME/.local/share,
// joined with the application name. Not created here.
std::filesystem::path userDataDirectory();

// The configuration file in the toolkit's XDG configuration folder
// ($XDG_CONFIG_HOME or ~/.config), named after the application.
std::filesystem::path userConfigFile();

// The user's documents folder as the toolkit finds it (the XDG documents
// entry, or the home folder without one), joined with "My Schedules"; empty
// when that documents folder does not exist.
std::filesystem::path userSchedulesFolder();

// The running program, from the toolkit.
std::filesystem::path executablePath();

// A file configuration on userConfigFile(), written back when it is destroyed.
std::unique_ptr<wxFileConfig> openUserConfig(const UserPaths& paths);

// Gathers the paths of an executable at `executable`, logging each as start-up
// does, runs the first-run set-up against the configuration at
// paths.userConfigFile, and creates the user data directory when it is missing.
// The toolkit's file layout must be XDG already.
UserPaths initPaths(const std::filesystem::path& executable);

// Without "NotFirstExecution" in `config`: logs the first run, makes a missing
// "My Schedules" (the last folder only) with a symbolic link "Samples" to the
// installation's samples in it, and sets the marker to 1. Failures to make the
// folder or the link are logged at ERROR and do not stop it; without a
// documents folder (userSchedulesPath empty) there is no folder to make, and
// the marker is still set. Answers whether this was the first run.
bool performFirstRunSetup(wxConfigBase& config, const UserPaths& paths);

}  // namespace orvanto
