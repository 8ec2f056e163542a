/*
 * Checks how the record manager engine is loaded from a library named by its path, and what
 * happens when that library is missing or unsuitable. Tests install a factory or a start-up
 * choice, ask for the engine and then look at whether it is loaded and what was logged. The choice
 * of engine is shared by the whole process, so a ScopedRecordManager is set up before an engine is
 * asked for.
 */
#include "btrieve/libraryrecordmanager.h"
#include "btrieve/btrieveengine.h"
#include "logcapture.h"
#include "p3bridge/p3database.h"
#include "p3recordencoders.h"
#include "scopedrecordmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace prj_convert;

TEST(LibraryRecordManager, TheNamedEngineLibraryLoadsAndServesAProject) {
  filetest::ScratchFolder folder;
  P3ProjectData project;
  project.project.title = "Harbour wall";
  project.project.calendarKind = 5;
  // Three different counts make the total below telling: 3 activities, 2 titles and 4
  // relationships give the 9 records expected, so leaving out one kind would show.
  project.activities.resize(3);
  project.titles.resize(2);
  project.relationships.resize(4);
  ASSERT_TRUE(project.writeTo(folder.path(), "ABCD"));

  const ScopedRecordManager engine(libraryRecordManagerFactory(ORVANTO_FAKE_BTRIEVE_ENGINE));
  EXPECT_TRUE(probeBtrieveEngine());
  {
    // Lives in a block of its own so that its handle is gone before the check that the library was
    // unloaded.
    P3Database database;
    EXPECT_EQ(database.countRecords("ABCD", folder.path()), 9);
    ASSERT_TRUE(database.loadProjectRecord("ABCD", folder.path()));
    EXPECT_EQ(database.title(), "Harbour wall");
    EXPECT_EQ(database.calendarKind(), 5);
  }
  EXPECT_FALSE(isBtrieveEngineLoaded()) << "the library goes with the last handle";
}

TEST(LibraryRecordManager, ALibraryThatDoesNotServeIsNotLoadedAndSaysWhy) {
  const struct {
    std::string path;
    const char* reason;  // in the ERROR line, beside the path; none for an empty setting
  } cases[] = {
      {"/nonexistent/folder/libbtrieve.so", "could not be loaded"},
      {ORVANTO_BTRIEVE_WITHOUT_ENTRY, "has no entry point BTRCALLID"},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the errors of one path out of the count for the next.
    LogCapture log;
    const ScopedRecordManager engine(libraryRecordManagerFactory(c.path));
    EXPECT_FALSE(probeBtrieveEngine()) << c.path;
    if (c.reason) {
      // One failed load must give exactly one error line with the reason, not one for each step
      // that failed.
      ASSERT_EQ(log.count(google::GLOG_ERROR, c.reason), 1) << c.path;
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.path));
    } else {
      EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0);
    }
  }
}

TEST(LibraryRecordManager, TriesAnOpenSixteenTimesHalfASecondApart) {
  const LibraryRecordManager manager("");
  EXPECT_FALSE(manager.isLoaded());
  // Sixteen tries half a second apart stretch over 15 pauses, or 7.5 seconds.
  EXPECT_EQ(manager.openRetry().attempts, 16);
  EXPECT_EQ(manager.openRetry().pause, std::chrono::milliseconds(500));
}

}  // namespace

namespace {

TEST(LibraryRecordManager, TheStartUpChoiceMakesTheNamedLibraryTheEngine) {
  // Stands first because the choice made below outlasts the call that makes it.
  const prj_convert::ScopedRecordManager restored(nullptr);
  EXPECT_TRUE(prj_convert::useRecordManagerLibrary(ORVANTO_FAKE_BTRIEVE_ENGINE));
  EXPECT_TRUE(prj_convert::loadBtrieveEngine()) << "the choice stays for the imports that follow";
  // Unloads the engine before the choice changes, so that the last check cannot succeed on a
  // library that is still loaded.
  prj_convert::unloadBtrieveEngine();
  EXPECT_FALSE(prj_convert::useRecordManagerLibrary(""));
  EXPECT_FALSE(prj_convert::loadBtrieveEngine());
}

}  // namespace
