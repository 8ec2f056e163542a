#pragma once
// The one way the program hands something to the desktop: a web page to the
// browser, a file or folder to the application that opens its kind, or a
// program started beside this one. Nothing goes through a shell or a composed
// command line: an address, a path or each argument reaches the other side as
// one word.
//
//   launcher().openUrl("https://example.com/downloads/");
//   launcher().openFile(autoSaveFolder);
//   std::error_code error;
//   launcher().startProgram({serverPath, "--port=39645"}, error);
//   launcher().showInFolder(projectFile);
//
// Tests put a launcher of their own in place for a scope and look at what it
// was asked:
//
//   class NotingLauncher : public Launcher { ... override the three ... };
//   ScopedLauncher scoped(std::make_unique<NotingLauncher>());
//
// GUI thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace orvanto {

class Launcher {
 public:
  Launcher() = default;
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;
  virtual ~Launcher();

  // Opens `url` in the default browser; false when none took it.
  virtual bool openUrl(const std::string& url);
  // Opens a file or folder with the application the desktop has for it;
  // false when none took it.
  virtual bool openFile(const std::filesystem::path& path);
  // Starts `arguments[0]` with that argument vector and does not wait for it;
  // false, with the reason in `error`, when it could not start.
  virtual bool startProgram(const std::vector<std::string>& arguments, std::error_code& error);
  // Opens the file manager on the folder of `file` with `file` selected: the
  // desktop's file manager service (org.freedesktop.FileManager1.ShowItems,
  // asked through dbus-send), else xdg-open on the folder. Both are found on
  // PATH and started through startProgram, without waiting; false when
  // neither could start.
  virtual bool showInFolder(const std::filesystem::path& file);
};

// "file://" and the absolute `path` with every byte but "/" and the
// unreserved ones percent-encoded, so that no blank, comma or quote of a file
// name reaches another program's argument syntax.
std::string fileUri(const std::filesystem::path& path);

// The argument vector for `dbusSend` that asks the session's file manager to
// show `file` (absolute) selected.
std::vector<std::string> showItemsArguments(const std::filesystem::path& dbusSend, const std::filesystem::path& file);

// The first executable file called `name` in the ":"-separated folders of
// `searchPath` (as PATH lists them; empty entries are skipped); empty when
// there is none.
std::filesystem::path findProgramOnPath(std::string_view name, std::string_view searchPath);

// The launcher in place: the desktop's, unless a test put its own.
Launcher& launcher();

// Puts `replacement` in place until the end of the scope, then the one before.
class ScopedLauncher {
 public:
  explicit ScopedLauncher(std::unique_ptr<Launcher> replacement);
  ScopedLauncher(const ScopedLauncher&) = delete;
  ScopedLauncher& operator=(const ScopedLauncher&) = delete;
  ~ScopedLauncher();

 private:
  std::unique_ptr<Launcher> replacement_;
  Launcher* previous_;
};

}  // namespace orvanto
