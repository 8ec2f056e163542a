/*
 * Runs the start-up load on a settings file with broken XML and checks that it fails, with the
 * file, cause and line in the message and the file in the error log.
 */
#include "app/startupsettings.h"

#include "ground/settingsstore.h"
#include "logcapture.h"
#include "messageanswer.h"
#include "scratchfolder.h"
#include "wxtesting.h"

#include <gtest/gtest.h>

using filetest::ScratchFolder;
using namespace orvanto;

TEST(StartupSettings, AMalformedSettingsFileStopsStartUpWithItsMessage) {
  ScratchFolder folder;
  const auto file = folder / "settings.dat";
  filetest::putFile(file, "<?xml version=\"1.0\"?>\n<autosave>\n<seconds_between>30</autosave>");
  SettingsStore settings(folder.path(), folder / "absent", [] { return false; });
  LogCapture log;
  wxString shown;
  // Starts as true, so the check below passes only if the call really returned false.
  bool loaded = true;
  wxTEST_DIALOG(loaded = loadSettingsOrExplain(settings, nullptr), MessageAnswer(shown));
  EXPECT_FALSE(loaded);
  EXPECT_TRUE(shown.utf8_string().find(file.string()) != std::string::npos) << shown;
  EXPECT_TRUE(shown.Contains("unexpected end of data")) << shown;
  EXPECT_TRUE(shown.Contains("line 3")) << shown;
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, file.string()));
}
