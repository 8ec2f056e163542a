/*
 * Hands addresses, files and programs to the desktop through one replaceable object. Callers reach
 * it through launcher(), which follows a single pointer that ScopedLauncher swaps and restores.
 * Opening goes through wxWidgets, while showing a file in its folder builds argument vectors and
 * starts them with startProgram. That pointer has no lock, so swaps and calls belong on one
 * thread.
 */
#include "ground/launcher.h"

#include "processes.h"

#include <glog/logging.h>
#include <wx/utils.h>

#include <cstdlib>

namespace orvanto {

namespace {

// Returns a reference to the pointer itself, so that ScopedLauncher can assign through it. The
// function-local statics are made on first use, whatever the order in which other globals are
// initialised.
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

bool Launcher::showInFolder(const std::filesystem::path& file) {
  if (file.empty()) return false;
  const char* variable = std::getenv("PATH");
  // The fixed folders serve only when PATH is unset; a PATH that is set but empty finds nothing.
  const std::string_view searchPath = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
  std::error_code error;
  if (const auto dbusSend = findProgramOnPath("dbus-send", searchPath); !dbusSend.empty()) {
    // True means that dbus-send started, not that a file manager answered, so xdg-open is tried
    // only when dbus-send is missing or cannot start. The call is virtual, so a replacement that
    // overrides startProgram receives it too.
    if (startProgram(showItemsArguments(dbusSend, file), error)) return true;
    LOG(WARNING) << "Could not start " << dbusSend.string() << ": " << error.message();
  }
  if (const auto xdgOpen = findProgramOnPath("xdg-open", searchPath); !xdgOpen.empty()) {
    if (startProgram({xdgOpen.string(), file.parent_path().string()}, error)) return true;
    LOG(WARNING) << "Could not start " << xdgOpen.string() << ": " << error.message();
  }
  LOG(ERROR) << "No file manager showed " << file.string();
  return false;
}

std::string fileUri(const std::filesystem::path& path) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (const char c : path.string()) {
    // Unsigned, so that bytes from 0x80 up give table indexes of 0 to 15 below. A blank, 0x20,
    // becomes "%20", and a UTF-8 "é" becomes "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    const bool kept = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                      byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/';
    if (kept) {
      uri += c;
    } else {
      uri += '%';
      uri += hex[byte >> 4];
      uri += hex[byte & 0xF];
    }
  }
  return uri;
}

std::vector<std::string> showItemsArguments(const std::filesystem::path& dbusSend, const std::filesystem::path& file) {
  // The empty last argument is the start-up notification id, which nobody waits for.
  return {dbusSend.string(),
          "--session",
          "--type=method_call",
          "--dest=org.freedesktop.FileManager1",
          "/org/freedesktop/FileManager1",
          "org.freedesktop.FileManager1.ShowItems",
          "array:string:" + fileUri(file),
          "string:"};
}

std::filesystem::path findProgramOnPath(std::string_view name, std::string_view searchPath) {
  while (!searchPath.empty()) {
    const std::size_t colon = searchPath.find(':');
    const std::string_view folder = searchPath.substr(0, colon);
    // The last folder has no colon after it and leaves an empty view, which ends the loop.
    // "/a::/b" yields "/a", an empty entry and "/b".
    searchPath = colon == std::string_view::npos ? std::string_view() : searchPath.substr(colon + 1);
    if (folder.empty()) continue;
    std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (platform::isExecutableFile(candidate)) return candidate;
  }
  return {};
}

Launcher& launcher() { return *current(); }

ScopedLauncher::ScopedLauncher(std::unique_ptr<Launcher> replacement)
    : replacement_(std::move(replacement)), previous_(current()) {
  current() = replacement_.get();
}

// Runs before replacement_ is destroyed, so the pointer never refers to a dead launcher. Nested
// scopes must end in reverse order, since each one restores what it found.
ScopedLauncher::~ScopedLauncher() { current() = previous_; }

}  // namespace orvanto
