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
};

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
