/*
 * Works out the program's and the user's folders from the executable's path, the environment and
 * the toolkit's standard paths, and prepares them at start-up. initPaths fills the record first,
 * because the first-run set-up needs the schedules, installation and configuration paths from it.
 * The user data folder is created last. File-system calls take an error code instead of throwing,
 * so a folder that cannot be made does not stop start-up.
 */
#include "ground/userpaths.h"

#include "ground/programversion.h"

#include <glog/logging.h>
#include <wx/fileconf.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <system_error>

namespace fs = std::filesystem;

namespace orvanto {

namespace {

// Only the entry's presence counts, not its value. Renaming it would make every existing user's
// next start a first run again.
constexpr const char* kFirstRunMarker = "NotFirstExecution";

fs::path environmentPath(const char* name) {
  const char* value = std::getenv(name);
  return value ? fs::path(value) : fs::path();
}

fs::path fromWx(const wxString& text) { return fs::path(text.utf8_string()); }

}  // namespace

fs::path userDataDirectory() {
  // An unset or empty variable gives an empty path, which is not absolute either and takes the
  // same fallback: HOME=/home/user gives /home/user/.local/share.
  fs::path base = environmentPath("XDG_DATA_HOME");
  // The XDG rules ignore a relative value.
  if (!base.is_absolute()) base = environmentPath("HOME") / ".local" / "share";
  return base / std::string(kApplicationName);
}

fs::path userConfigFile() {
  return fromWx(wxStandardPaths::Get().GetUserConfigDir()) / (std::string(kApplicationName) + ".conf");
}

fs::path userSchedulesFolder() {
  const fs::path documents = fromWx(wxStandardPaths::Get().GetDocumentsDir());
  std::error_code error;
  // A folder that cannot be examined counts as missing too. The empty result makes
  // performFirstRunSetup skip the folder and its link.
  if (documents.empty() || !fs::is_directory(documents, error)) return {};
  return documents / "My Schedules";
}

fs::path executablePath() { return fromWx(wxStandardPaths::Get().GetExecutablePath()); }

std::unique_ptr<wxFileConfig> openUserConfig(const UserPaths& paths) {
  std::error_code error;
  // The configuration can be written only into an existing folder, which a new account may lack.
  fs::create_directories(paths.userConfigFile.parent_path(), error);
  return std::make_unique<wxFileConfig>(wxString(), wxString(), wxString::FromUTF8(paths.userConfigFile.string()),
                                        wxString(), wxCONFIG_USE_LOCAL_FILE);
}

UserPaths initPaths(const fs::path& executable) {
  UserPaths paths;
  paths.applicationPath = executable.parent_path();
  LOG(INFO) << "Using '" << paths.applicationPath.string() << "' as application path";
  paths.applicationPathname = executable;
  LOG(INFO) << "Using '" << paths.applicationPathname.string() << "' as application pathname";
  paths.userSchedulesPath = userSchedulesFolder();
  LOG(INFO) << "Using '" << paths.userSchedulesPath.string() << "' as user default schedules path";
  // No installer records another place: what the program ships lies beside it.
  paths.installationPath = paths.applicationPath;
  paths.userConfigFile = userConfigFile();
  paths.userDataDirectory = userDataDirectory();
  {
    // The block destroys the configuration object, and so closes it, as soon as the set-up is
    // done.
    const std::unique_ptr<wxFileConfig> config = openUserConfig(paths);
    performFirstRunSetup(*config, paths);
  }
  LOG(INFO) << "Using '" << paths.installationPath.string() << "' as application installation path";
  std::error_code error;
  if (!fs::is_directory(paths.userDataDirectory, error)) {
    LOG(INFO) << "User data directory ('" << paths.userDataDirectory.string() << "') does not exist. Creating.";
    // Success clears any error left by is_directory, so the test below sees only this call's
    // outcome.
    fs::create_directories(paths.userDataDirectory, error);
    if (error) LOG(ERROR) << "Could not create '" << paths.userDataDirectory.string() << "': " << error.message();
  }
  return paths;
}

bool performFirstRunSetup(wxConfigBase& config, const UserPaths& paths) {
  if (config.HasEntry(kFirstRunMarker)) return false;
  LOG(INFO) << "First execution of Orvanto detected. Performing one-time initializations.";
  std::error_code error;
  // Without a documents folder there is nowhere to put "My Schedules"; the
  // marker is set all the same, so the next start does not try again.
  if (!paths.userSchedulesPath.empty() && !fs::is_directory(paths.userSchedulesPath, error)) {
    LOG(INFO) << "  User default schedules path does not exist. Creating.";
    // create_directory also answers false, without an error, when the folder already exists; only
    // false together with an error is a failure.
    if (!fs::create_directory(paths.userSchedulesPath, error) && error) {
      LOG(ERROR) << "Could not create '" << paths.userSchedulesPath.string() << "': " << error.message();
    } else {
      LOG(INFO) << "  Creating shortcut in user default schedules path to Samples folder";
      const fs::path link = paths.userSchedulesPath / "Samples";
      fs::create_directory_symlink(paths.installationPath / "Samples", link, error);
      if (error) LOG(ERROR) << "Could not create the link '" << link.string() << "': " << error.message();
    }
  }
  config.Write(kFirstRunMarker, 1L);
  // Writes the marker to disk now, not when the caller destroys `config`, so a crash in between
  // does not repeat the set-up.
  config.Flush();
  return true;
}

}  // namespace orvanto
