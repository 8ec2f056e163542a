#pragma once
// For the tests of the Help commands: an environment variable set for a
// scope (the service addresses are read from it), a launcher that writes
// down what it was asked to open instead of opening it, and a manual that
// counts how often its contents were asked for.
//
//   helptest::ScopedVariable root(orvanto::kWebsiteRootVariable, "https://orvanto.test/");
//   helptest::Launches launched;
//   orvanto::ScopedLauncher scoped(std::make_unique<helptest::NotingLauncher>(launched));

#include "ground/launcher.h"

#include <wx/helpbase.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace helptest {

class ScopedVariable {
 public:
  ScopedVariable(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* before = std::getenv(name_.c_str())) before_ = before;
    ::setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (before_) {
      ::setenv(name_.c_str(), before_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string name_;
  std::optional<std::string> before_;
};

// What a NotingLauncher was asked, in order.
struct Launches {
  std::vector<std::string> urls;
  std::vector<std::filesystem::path> files;
  std::vector<std::vector<std::string>> programs;
};

class NotingLauncher : public orvanto::Launcher {
 public:
  explicit NotingLauncher(Launches& into) : into_(into) {}

  bool openUrl(const std::string& url) override {
    into_.urls.push_back(url);
    return true;
  }
  bool openFile(const std::filesystem::path& path) override {
    into_.files.push_back(path);
    return true;
  }
  bool startProgram(const std::vector<std::string>& arguments, std::error_code&) override {
    into_.programs.push_back(arguments);
    return true;
  }

 private:
  Launches& into_;
};

// A help controller that only counts what it is asked to show.
class CountingManual : public wxHelpControllerBase {
 public:
  bool Initialize(const wxString&) override { return true; }
  bool LoadFile(const wxString&) override { return true; }
  bool DisplayContents() override {
    ++contentsShown;
    return true;
  }
  bool DisplaySection(int) override { return false; }
  bool DisplayBlock(long) override { return false; }
  bool KeywordSearch(const wxString&, wxHelpSearchMode) override { return false; }
  bool Quit() override { return true; }

  int contentsShown = 0;
};

}  // namespace helptest
