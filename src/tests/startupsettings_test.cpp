/*
 * Checks two values that start-up derives from the settings: the main window's title and the
 * auto-save interval in seconds. Each case writes a small settings file into a scratch folder,
 * loads it through a real store and passes that store to the function under test. The interval
 * cases also capture the log, to tell a configured value from a fallback.
 */
#include "app/startupsettings.h"

#include "ground/settingsstore.h"
#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using filetest::ScratchFolder;
using namespace orvanto;

namespace {

class StartupSettingsTest : public ::testing::Test {
 protected:
  // Settings whose user file holds `body` after the declaration.
  SettingsStore& storeWith(const std::string& body) {
    filetest::putFile(folder / "settings.dat", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + body);
    // Replaces the store of the previous call, so a reference returned earlier is no longer valid.
    // The file is written first because loadSettings reads it.
    store = std::make_unique<SettingsStore>(folder.path(), folder / "absent", [] { return false; });
    store->loadSettings();
    return *store;
  }

  // Declared before the store, so the folder is destroyed after it.
  ScratchFolder folder;
  std::unique_ptr<SettingsStore> store;
};

}  // namespace

TEST_F(StartupSettingsTest, TheTitleNamesEveryEditionButTheStandardOne) {
  struct Case {
    const char* name;
    const char* body;
    const char* title;
  };
  const std::vector<Case> cases = {
      {"no edition set", "<autosave/>", "Orvanto Project Manager 4"},
      {"standard", "<edition>Standard</edition>", "Orvanto Project Manager 4"},
      {"professional", "<edition>Professional</edition>", "Orvanto Project Manager 4 [Professional]"},
      {"case matters", "<edition>standard</edition>", "Orvanto Project Manager 4 [standard]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mainWindowTitle(storeWith(c.body)), c.title);
  }
}

// The limit comes from milliseconds in a signed 32-bit integer, whose maximum is 2147483647:
// 2147483 seconds give 2147483000 and fit, 2147484 give 2147484000 and do not.
TEST_F(StartupSettingsTest, AnAutoSaveIntervalTheTimerCannotTakeFallsBackToTenMinutes) {
  struct Case {
    const char* name;
    const char* body;
    int seconds;
    bool warned;
  };
  const std::vector<Case> cases = {
      {"default", "<edition/>", 600, false},
      {"one second", "<autosave><seconds_between>1</seconds_between></autosave>", 1, false},
      {"largest in 32-bit ms", "<autosave><seconds_between>2147483</seconds_between></autosave>", 2147483, false},
      {"zero", "<autosave><seconds_between>0</seconds_between></autosave>", 600, true},
      {"negative", "<autosave><seconds_between>-30</seconds_between></autosave>", 600, true},
      {"overflows the ms", "<autosave><seconds_between>2147484</seconds_between></autosave>", 600, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore& settings = storeWith(c.body);
    LogCapture log;
    EXPECT_EQ(autoSaveIntervalSeconds(settings), c.seconds);
    // Compared both ways, as 600 alone is ambiguous: the default gives it without a warning, a
    // rejected value with one.
    EXPECT_EQ(log.contains(google::GLOG_WARNING, "using 600 seconds"), c.warned);
  }
}
