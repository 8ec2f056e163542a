#pragma once
// A home of its own for a test: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point
// into a scratch folder until the object goes, so the program's folders
// (userpaths.h) land there. The toolkit reads these variables whenever it is
// asked for a path; set them before anything asks.

#include "scratchfolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace coretest {

class TemporaryHome {
 public:
  // `withDocuments`: a documents folder "Documents" is made and named in the
  // XDG user-dirs file. Without it the documents folder is the home folder,
  // and `homeExists` false leaves even that missing.
  explicit TemporaryHome(bool withDocuments = true, bool homeExists = true) {
    set("HOME", home());
    set("XDG_DATA_HOME", dataHome());
    set("XDG_CONFIG_HOME", configHome());
    std::filesystem::create_directories(configHome());
    if (homeExists) std::filesystem::create_directories(home());
    if (withDocuments) {
      std::filesystem::create_directories(documents());
      std::ofstream(configHome() / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n";
    }
  }
  ~TemporaryHome() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  std::filesystem::path root() const { return scratch_.path(); }
  std::filesystem::path home() const { return scratch_ / "home"; }
  std::filesystem::path documents() const { return home() / "Documents"; }
  std::filesystem::path dataHome() const { return scratch_ / "data"; }
  std::filesystem::path configHome() const { return scratch_ / "config"; }
  std::filesystem::path userData() const { return dataHome() / "Orvanto Project Manager"; }
  std::filesystem::path configFile() const { return configHome() / "Orvanto Project Manager.conf"; }

  // Sets a variable for the test's lifetime, restored afterwards.
  void set(const std::string& name, const std::filesystem::path& value) {
    const char* before = std::getenv(name.c_str());
    saved_.emplace_back(name, before ? std::optional<std::string>(before) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  filetest::ScratchFolder scratch_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace coretest
