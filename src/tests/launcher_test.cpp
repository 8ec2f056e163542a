/*
 * Checks how the program hands links, files and folders over to the desktop without starting a
 * real program. Launcher subclasses override the call that would reach the system and note what
 * was asked. Scoped launchers replace the current one in nested order, while the showInFolder()
 * tests call a noting launcher directly. Those tests also swap PATH for a scratch folder, so the
 * tools found are only the ones the test put there.
 */
#include "ground/launcher.h"

#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class LauncherTestNoting : public orvanto::Launcher {
 public:
  // Keeps a reference, so the caller's list must outlive the launcher; the tests declare their
  // lists before the scopes that own the launchers.
  explicit LauncherTestNoting(std::vector<std::string>& asked) : asked_(asked) {}
  bool openUrl(const std::string& url) override {
    asked_.push_back("url " + url);
    return true;
  }

 private:
  std::vector<std::string>& asked_;
};

TEST(Launcher, AScopedLauncherServesUntilItsScopeEndsThenTheOneBefore) {
  orvanto::Launcher& desktop = orvanto::launcher();
  std::vector<std::string> outer;
  std::vector<std::string> inner;
  {
    const orvanto::ScopedLauncher first(std::make_unique<LauncherTestNoting>(outer));
    {
      const orvanto::ScopedLauncher second(std::make_unique<LauncherTestNoting>(inner));
      EXPECT_TRUE(orvanto::launcher().openUrl("https://b.example/"));
    }
    EXPECT_TRUE(orvanto::launcher().openUrl("https://a.example/"));
  }
  EXPECT_EQ(inner, std::vector<std::string>{"url https://b.example/"});
  EXPECT_EQ(outer, std::vector<std::string>{"url https://a.example/"});
  // Compares addresses: once both scopes have ended, the very same launcher object must be current
  // again.
  EXPECT_EQ(&orvanto::launcher(), &desktop);
}

TEST(Launcher, TheDesktopsLauncherRefusesEmptyRequestsAndMissingPrograms) {
  orvanto::Launcher& desktop = orvanto::launcher();
  EXPECT_FALSE(desktop.openUrl(""));
  EXPECT_FALSE(desktop.openFile({}));
  std::error_code error;
  // A program that cannot be started is reported twice over, by the false result and by the error
  // code.
  EXPECT_FALSE(desktop.startProgram({"/nonexistent/orvanto-no-such-program"}, error));
  EXPECT_TRUE(error);
}

// Notes every program it is asked to start; a program whose path ends in
// `refused` does not start.
class LauncherTestStarts : public orvanto::Launcher {
 public:
  explicit LauncherTestStarts(std::string refused = {}) : refused_(std::move(refused)) {}
  bool startProgram(const std::vector<std::string>& arguments, std::error_code& error) override {
    // Noted before the refusal is decided, so refused attempts appear in the list too and a test
    // can see the order of the tries.
    started.push_back(arguments);
    // Every string ends with the empty string, so without the first check a launcher made with no
    // argument would refuse everything.
    if (!refused_.empty() && arguments.front().ends_with(refused_)) {
      error = std::make_error_code(std::errc::permission_denied);
      return false;
    }
    return true;
  }
  std::vector<std::vector<std::string>> started;

 private:
  std::string refused_;
};

// PATH set to `value` for a scope, then back as it was.
class LauncherTestPath {
 public:
  explicit LauncherTestPath(const std::string& value) {
    // The old value is copied into a string before setenv() runs, because the pointer from
    // getenv() may no longer hold it afterwards.
    if (const char* old = std::getenv("PATH")) previous_ = old;
    setenv("PATH", value.c_str(), 1);
  }
  ~LauncherTestPath() {
    // An unset PATH and an empty one are different states; the optional keeps them apart, so an
    // unset variable is removed again rather than left empty.
    if (previous_) {
      setenv("PATH", previous_->c_str(), 1);
    } else {
      unsetenv("PATH");
    }
  }

 private:
  std::optional<std::string> previous_;
};

// The execute permission is what makes the file count as a program in the search. Its content does
// not matter here, since the noting launcher runs nothing.
void putProgram(const std::filesystem::path& path) {
  filetest::putFile(path, "#!/bin/sh\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

TEST(Launcher, AFileUriEncodesEveryByteThatCouldSplitOrQuoteAnArgument) {
  const struct {
    std::string path;
    std::string uri;
  } cases[] = {
      {"/home/ann/Plans/Tower-1_v2.~ovx", "file:///home/ann/Plans/Tower-1_v2.~ovx"},
      {"/tmp/a b,c/\"x\";rm -rf ~.ovx", "file:///tmp/a%20b%2Cc/%22x%22%3Brm%20-rf%20~.ovx"},
      {"/tmp/\xC3\x9C%/\n.ovx", "file:///tmp/%C3%9C%25/%0A.ovx"},
  };
  // Letters, digits, slash, hyphen, dot, underscore and tilde stay as they are. Other bytes become
  // % and two hex digits, one byte at a time, so the two UTF-8 bytes of one letter give %C3%9C.
  for (const auto& c : cases) EXPECT_EQ(orvanto::fileUri(c.path), c.uri) << c.path;
}

TEST(Launcher, FindsTheFirstExecutableProgramAlongThePath) {
  filetest::ScratchFolder folder;
  std::filesystem::create_directories(folder / "first");
  std::filesystem::create_directories(folder / "second");
  filetest::putFile(folder / "first" / "dbus-send", "not executable");
  putProgram(folder / "second" / "dbus-send");
  const std::string first = (folder / "first").string();
  const std::string second = (folder / "second").string();

  // The first folder has a file of the right name that is not executable, so the search must pass
  // over it. The double colon leaves an empty entry in the middle, which must not end the search
  // either.
  EXPECT_EQ(orvanto::findProgramOnPath("dbus-send", first + "::" + second), folder / "second" / "dbus-send");
  EXPECT_EQ(orvanto::findProgramOnPath("dbus-send", first), std::filesystem::path());
  EXPECT_EQ(orvanto::findProgramOnPath("dbus-send", ""), std::filesystem::path());
}

TEST(Launcher, ShowInFolderAsksTheFileManagerServiceElseOpensTheFolder) {
  filetest::ScratchFolder folder;
  putProgram(folder / "dbus-send");
  putProgram(folder / "xdg-open");
  const std::filesystem::path file = "/srv/plans/Tower, phase 2.ovx";
  // dbus-send splits an array argument at commas, so the comma in the file name has to arrive as
  // %2C for the array to hold one item.
  const std::vector<std::string> showItems = {(folder / "dbus-send").string(),
                                              "--session",
                                              "--type=method_call",
                                              "--dest=org.freedesktop.FileManager1",
                                              "/org/freedesktop/FileManager1",
                                              "org.freedesktop.FileManager1.ShowItems",
                                              "array:string:file:///srv/plans/Tower%2C%20phase%202.ovx",
                                              "string:"};
  const std::vector<std::string> xdgOpen = {(folder / "xdg-open").string(), "/srv/plans"};
  // Declared after the scratch folder, so PATH is restored before the folder goes away.
  const LauncherTestPath path(folder.path().string());
  {
    // Once the file manager service has been asked successfully, xdg-open must not be started as
    // well.
    LauncherTestStarts launcher;
    EXPECT_TRUE(launcher.showInFolder(file));
    EXPECT_EQ(launcher.started, std::vector<std::vector<std::string>>{showItems});
  }
  {
    // dbus-send is found but refuses to start, so both attempts are noted. The fallback gets the
    // parent folder, not the file.
    LauncherTestStarts launcher("dbus-send");
    EXPECT_TRUE(launcher.showInFolder(file));
    EXPECT_EQ(launcher.started, (std::vector<std::vector<std::string>>{showItems, xdgOpen}));
  }
  {
    // A tool that is not on PATH is not tried at all, so xdg-open is the only entry. The removals
    // build on one another, so these blocks must keep their order.
    std::filesystem::remove(folder / "dbus-send");
    LauncherTestStarts launcher;
    EXPECT_TRUE(launcher.showInFolder(file));
    EXPECT_EQ(launcher.started, std::vector<std::vector<std::string>>{xdgOpen});
  }
  {
    std::filesystem::remove(folder / "xdg-open");
    LauncherTestStarts launcher;
    // With neither tool left, the answer is false and nothing is started.
    EXPECT_FALSE(launcher.showInFolder(file));
    EXPECT_TRUE(launcher.started.empty());
  }
}

}  // namespace
