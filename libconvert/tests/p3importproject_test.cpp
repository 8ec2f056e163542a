/*
 * Imports whole P3 projects and compares the resulting schedules as text. One test holds each part
 * of the complete sample project against fixed expectations, one checks that an engine library
 * reading files on disk gives the same schedule as the in-memory fake, and one feeds in randomly
 * damaged files. The sample data goes through the fake or through written files into the import
 * and comes back through the describe functions.
 */
#include "btrieve/libraryrecordmanager.h"
#include "costaccount.h"
#include "filters/activityfilter.h"
#include "logcapture.h"
#include "p3fuzzinput.h"
#include "p3importfixture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <random>

using namespace p3test;

namespace {

class P3CompleteProject : public P3ImportFixture {};

TEST_F(P3CompleteProject, ImportsIntoTheExpectedScheduleFieldByField) {
  data = completeProject();
  LogCapture log;
  const P3ImportResult result = import({.organizeByWbs = 1, .useDescriptions = 1});

  ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
  ASSERT_NE(result.project, nullptr);
  EXPECT_EQ(result.message, "");
  EXPECT_EQ(result.engineStatus, 0);
  schedule::ProjectManager& project = *result.project;
  schedule::ActivityManager& manager = *project.getActiveActivityManager();

  // The title is the name passed to the import; the title in the project record ends up in the
  // description.
  EXPECT_EQ(project.title, "ABCD");
  EXPECT_EQ(project.description, "Plant Shutdown");
  EXPECT_EQ(instantText(project.getCreationTime()), "2003-01-01");
  ASSERT_EQ(project.getStorepoints().size(), 1u);
  const schedule::Storepoint& storepoint = *project.getActiveStorepoint();
  EXPECT_EQ(storepoint.name, "Storepoint 1");
  EXPECT_EQ(instantText(storepoint.dataDate), "2003-03-10");
  EXPECT_EQ(instantText(storepoint.proposedDataDate), "2003-03-10");
  EXPECT_EQ(instantText(manager.getProjectStart()), "2003-03-03");
  ASSERT_NE(manager.getRootCostAccount(), nullptr);
  EXPECT_EQ(manager.getRootCostAccount()->getName(), "Total Project");
  const schedule::Layout& layout = *project.getActiveLayout();
  EXPECT_EQ(layout.getScheduleOptions().statusMode, schedule::ScheduleOptions::StatusOnCurrent);
  EXPECT_FALSE(layout.getBars().empty());
  std::vector<schedule::ActivityFilter> filters;
  project.getFilters(filters);
  EXPECT_FALSE(filters.empty());

  EXPECT_EQ(describeCalendars(manager), (std::vector<std::string>{
                                            "Standard*: weekly 0, weekly 6, day 2003-12-25",
                                            "Six Day: weekly 0, yearly 1970-07-04",
                                        }));
  // With organizeByWbs set, the codes shown in the layout are the two WBS levels and not Area. The
  // values are expected under their descriptions, North and not N.
  EXPECT_EQ(describeCodes(project), "Area: North, South, East | WBS Level 1+: Design | WBS Level 2+: Civil");

  // Finishes print as the midnight after the last day: A100 works from 5 to 7 March and ends at
  // 2003-03-08. The hammock A140 has 7 days at completion against an original 6, because 11 to 18
  // March holds seven days of the six-day week, with only Sunday the 16th left out.
  EXPECT_EQ(
      describeActivities(project),
      (std::vector<std::string>{
          "A100 Task 'A100 work' cur 2003-03-05..2003-03-08 act 2003-03-05..2003-03-08 od 3d rd 0d dac 3d ad 3d "
          "ff 1d tf 2d cal Standard (assigned) line 1 [Area=North WBS Level 1=Design WBS Level 2=Civil]",
          "A110 Task 'A110 work' cur 2003-03-10..2003-03-13 act 2003-03-10..- od 5d rd 3d dac 3d ad 0d ff 0d tf 0d "
          "MustStartOn 2003-03-10 cal Standard (assigned) line 2 [Area=South WBS Level 1=Design WBS Level 2=<none>]",
          "A120 StartMilestone 'A120 work' cur 2003-03-17..2003-03-17 act -..- od 0d rd 0d dac 0d ad 0d ff 0d tf 0d "
          "StartNoEarlier 2003-03-17 cal Standard (assigned) line 3",
          "A130 FinishMilestone 'A130 work' cur 2003-03-22..2003-03-22 act -..- od 0d rd 0d dac 0d ad 0d ff 0d tf 0d "
          "FinishNoLater 2003-03-21 cal Standard (assigned) line 4",
          "A140 Hammock 'A140 work' cur 2003-03-11..2003-03-19 act -..- od 6d rd 6d dac 7d ad 0d ff 0d tf 0d "
          "cal Six Day (assigned) line 5",
          "A150 StartFlag 'A150 work' cur 2003-03-12..2003-03-12 act -..- od 0d rd 0d dac 0d ad 0d ff 0d tf 0d "
          "FinishNoEarlier 2003-03-12 cal Standard (assigned) line 6",
          "A160 FinishFlag 'A160 work' cur 2003-03-21..2003-03-21 act -..- od 0d rd 0d dac 0d ad 0d ff 0d tf 0d "
          "StartNoLater 2003-03-20 cal Standard (assigned) line 7",
          "A170 Task 'A170 work' cur 2003-03-24..2003-03-26 act -..- od 2d rd 2d dac 2d ad 0d ff 0d tf 0d "
          "MustFinishOn 2003-03-24 cal Standard (assigned) line 8",
          "A180 Task 'A180 work' cur 2003-03-03..2003-03-07 act -..- od 4d rd 4d dac 4d ad 0d ff 0d tf 0d "
          "cal Standard line 9",
      }));

  // Six of nine records remain: the unknown type, the missing activity and the loop are gone. The
  // lines follow the predecessors, so the flipped A180 to A140 comes last.
  EXPECT_EQ(describeRelationships(project), (std::vector<std::string>{
                                                "A100 FS A110 0d",
                                                "A100 FF A180 0d",
                                                "A110 SS A170 1d",
                                                "A110 SF A180 0d",
                                                "A120 SF A130 0d",
                                                "A180 FS A140 -2d",
                                            }));
  // Refused and repaired records do not change the status, which stays Ok; the log is where they
  // show.
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "Could not look up activity \"ZZZZ\" for pseudo-WBS code assignment in P3 Import"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR,
                           "Could not import relationship because successor activity with ID \"NOPE\" could not be "
                           "found"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "Repairing relationship by flipping for 'A140' SF 'A180' to 'A180' FS 'A140'"));
  EXPECT_TRUE(
      log.contains(google::GLOG_WARNING, "Repairing relationship type for 'A120' FS 'A130' to Start to Finish"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "would cause a loop"));

  // Every ACT and TTL record reports, and the seven relationship records that
  // reached the model: the unknown type and the missing activity do not.
  ASSERT_FALSE(reports.empty());
  // 6 steps + 9 activities + 4 titles + 9 relationships = 28, less the two that report nothing =
  // 26. The relationship refused for its loop and the repaired ones do report.
  EXPECT_EQ(reports.back().total, 28);
  EXPECT_EQ(reports.back().current, 26);
  EXPECT_EQ(fake->openFileCount(), 0);
}

TEST_F(P3CompleteProject, TheEngineLibraryNamedInTheSettingsImportsTheSameSchedule) {
  data = completeProject();
  const P3ImportOptions options{.organizeByWbs = 1, .useDescriptions = 1};
  const P3ImportResult inMemory = import(options);
  ASSERT_EQ(inMemory.status, P3ImportStatus::Ok) << inMemory.message;

  filetest::ScratchFolder files;
  ASSERT_TRUE(data.writeTo(files.path(), "ABCD"));
  // Takes over from the fixture's fake until the end of the test, so the files just written are
  // read through the library and not from memory.
  const ScopedRecordManager library(libraryRecordManagerFactory(ORVANTO_FAKE_BTRIEVE_ENGINE));
  const P3ImportResult loaded = importP3Project(files.path(), options, "ABCD", recorder());
  ASSERT_EQ(loaded.status, P3ImportStatus::Ok) << loaded.message;

  // The descriptions name things by ID and name and leave out UUIDs, so the results of two
  // separate imports can be compared.
  EXPECT_EQ(describeActivities(*loaded.project), describeActivities(*inMemory.project));
  EXPECT_EQ(describeRelationships(*loaded.project), describeRelationships(*inMemory.project));
  EXPECT_EQ(describeCalendars(*loaded.project->getActiveActivityManager()),
            describeCalendars(*inMemory.project->getActiveActivityManager()));
  EXPECT_EQ(describeCodes(*loaded.project), describeCodes(*inMemory.project));
  EXPECT_EQ(loaded.project->description, "Plant Shutdown");
}

// Damaged records of every file: each import either succeeds or fails with
// a status and no project, and leaves no file open.
TEST(P3DamagedProject, ImportsOrFailsCleanlyWhateverItsBytesSay) {
  const std::string seed = encodeP3FuzzInput(completeProject());
  // The fixed seed repeats the same damage on every run with one standard library; the
  // distributions may yield other values with another.
  std::mt19937 random(11);
  std::uniform_int_distribution<std::size_t> position(0, seed.size() - 1);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> count(1, 12);
  int succeeded = 0;
  for (int i = 0; i < 300; ++i) {
    std::string input = seed;
    // Overwrites 1 to 12 bytes at places that may coincide, each with a value that may equal the
    // old one. Any byte of the input can be hit, the chunk headers as well as the records, so
    // files can also be cut or dropped.
    for (int n = count(random); n > 0; --n) input[position(random)] = static_cast<char>(byte(random));
    auto fake = std::make_shared<FakeRecordManager>();
    const ScopedRecordManager engine(fake);
    serveP3FuzzInput(*fake, "/fuzz", "ABCD", reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
    // The callback does nothing but has to be there, since an import with an empty one ends in
    // UnexpectedError.
    const P3ImportResult result = importP3Project(
        "/fuzz", {1, 1}, "ABCD", [](std::int32_t, std::int32_t, const std::string&) {},
        [](const std::filesystem::path&) { return false; });
    EXPECT_EQ(result.status == P3ImportStatus::Ok, result.project != nullptr) << i;
    EXPECT_EQ(fake->openFileCount(), 0) << i;
    if (result.status == P3ImportStatus::Ok) ++succeeded;
  }
  // Most damage lands in bytes the import reads and survives.
  EXPECT_GT(succeeded, 30);
}

}  // namespace
