/*
 * Passes each request on to wxWidgets or the platform layer and answers whether it was taken. The
 * two open functions log a refusal, while startProgram hands its reason back through `error`. One
 * pointer decides which launcher answers.
 */
#include "app/launcher.h"

#include "processes.h"

#include <glog/logging.h>
#include <wx/utils.h>

namespace orvanto {

namespace {

Launcher*& current() {
  static Launcher desktop;
  static Launcher* inPlace = &desktop;
  return inPlace;
}

}  // namespace

Launcher::~Launcher() = default;

bool Launcher::openUrl(const std::string& url) {
  if (url.empty()) return false;
  if (wxLaunchDefaultBrowser(wxString::FromUTF8(url))) return true;
  LOG(ERROR) << "No browser opened " << url;
  return false;
}

bool Launcher::openFile(const std::filesystem::path& path) {
  if (path.empty()) return false;
  if (wxLaunchDefaultApplication(wxString::FromUTF8(path.string()))) return true;
  LOG(ERROR) << "No application opened " << path.string();
  return false;
}

bool Launcher::startProgram(const std::vector<std::string>& arguments, std::error_code& error) {
  return platform::startProgram(arguments, error).has_value();
}

Launcher& launcher() { return *current(); }

// previous_ reads the pointer before the body overwrites it, so nested scopes must end in reverse
// order to restore the right launcher.
ScopedLauncher::ScopedLauncher(std::unique_ptr<Launcher> replacement)
    : replacement_(std::move(replacement)), previous_(current()) {
  current() = replacement_.get();
}

ScopedLauncher::~ScopedLauncher() { current() = previous_; }

}  // namespace orvanto
