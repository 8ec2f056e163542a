/*
 * Pins how the outcome of a P3 import is reported: the status, message and engine number, the
 * progress reports and the exact sequence of engine calls. Most tests shape the fixture's data or
 * make the fake fail at one call, run the import and check the result. Tests that remove or empty
 * a file call importP3Project directly, because the fixture's import() writes the files again
 * first.
 */
#include "btrieve/btrieveexception.h"
#include "logcapture.h"
#include "p3importfixture.h"

#include <gtest/gtest.h>

using namespace p3test;

namespace {

class P3ImportStatuses : public P3ImportFixture {};

TEST_F(P3ImportStatuses, WithoutARecordManagerTheImportSaysSoAtOnce) {
  // Replaces the fixture's fake with an empty manager for this scope. The fake then sees no call
  // and no progress is reported, so the check comes before the import does any work.
  const ScopedRecordManager none(std::shared_ptr<RecordManager>{});
  const P3ImportResult result = import();
  EXPECT_EQ(result.status, P3ImportStatus::EngineNotLoaded);
  EXPECT_EQ(result.project, nullptr);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(fake->calls().empty());
}

TEST_F(P3ImportStatuses, AManagerThatIsNotLoadedIsNoEngineEither) {
  fake->setLoaded(false);
  EXPECT_EQ(import().status, P3ImportStatus::EngineNotLoaded);
}

TEST_F(P3ImportStatuses, MissingFilesAndBadNamesAreFilesNotFound) {
  // An open that ends in status 12 is folded into FilesNotFound, so neither the message nor the
  // engine number is filled, unlike for status 30 further down.
  fake->setStatus(path("DIR.P3"), kBtrieveOpen, 12);
  const P3ImportResult missingDirectory = import();
  EXPECT_EQ(missingDirectory.status, P3ImportStatus::FilesNotFound);
  EXPECT_EQ(missingDirectory.message, "");
  EXPECT_EQ(missingDirectory.engineStatus, 0);

  fake->clearStatuses();
  fake->removeFile(path("REL.P3"));
  const P3ImportResult missingRelationships =
      importP3Project(folder, {}, "ABCD", recorder(), [](const std::filesystem::path&) { return false; });
  EXPECT_EQ(missingRelationships.status, P3ImportStatus::FilesNotFound);

  // Two of these names have the wrong length, 3 and 5 against the 4 of ABCD; the other two have
  // four characters but contain a slash.
  for (const char* bad : {"../A", "ABC", "ABCDE", "A/CD"})
    EXPECT_EQ(import({}, bad).status, P3ImportStatus::FilesNotFound) << bad;
}

TEST_F(P3ImportStatuses, AnyOtherEngineStatusIsAnEngineErrorNamedByIt) {
  fake->setStatus(path("TTL.P3"), kBtrieveOpen, 30);
  const P3ImportResult result = import();
  EXPECT_EQ(result.status, P3ImportStatus::EngineError);
  EXPECT_EQ(result.message, "B_NOT_A_BTRIEVE_FILE");
  EXPECT_EQ(result.engineStatus, 30);
  EXPECT_EQ(result.project, nullptr);
}

TEST_F(P3ImportStatuses, WeeklyMonthlyAndUnknownCalendarKindsAreRefused) {
  struct Case {
    std::int16_t kind;
    const char* logged;
  };
  // Kinds 6 and 7 each have a log text of their own. Kind 4 is refused with the same status but
  // must log no error; the null text selects that check.
  const Case cases[] = {{6, "P3/Suretrak import error: project uses weekly calendars"},
                        {7, "P3/Suretrak import error: project uses monthly calendars"},
                        {4, nullptr}};
  for (const Case& c : cases) {
    data.project.calendarKind = c.kind;
    // Created anew for each kind, so that an error logged for kind 7 is not counted against kind
    // 4.
    LogCapture log;
    const P3ImportResult result = import();
    EXPECT_EQ(result.status, P3ImportStatus::UnsupportedCalendar) << c.kind;
    EXPECT_EQ(result.project, nullptr);
    if (c.logged != nullptr) {
      EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged)) << c.kind;
    } else {
      EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0) << c.kind;
    }
  }
}

TEST_F(P3ImportStatuses, ADirectoryWithoutItsProjectRecordIsTableNotFound) {
  data.addTo(*fake, folder, "ABCD");
  // Overwrites the DIR file just added with one that has no records. The file can still be opened,
  // so the result is TableNotFound and not FilesNotFound.
  fake->addFile(path("DIR.P3"), FakeRecordFile{504, 8, {}});
  LogCapture log;
  const P3ImportResult result =
      importP3Project(folder, {}, "ABCD", recorder(), [](const std::filesystem::path&) { return false; });
  EXPECT_EQ(result.status, P3ImportStatus::TableNotFound);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "P3/Suretrak import error: Could not retrieve ProjInfo"));
}

TEST_F(P3ImportStatuses, ReadFailuresAndOtherExceptionsAreUnexpectedErrorsWithTheirText) {
  data.activities = {task("A100"), task("A110")};
  // Two activities are present, so getFirst succeeds and the failure strikes in the middle of
  // reading. A bad status at a read ends as UnexpectedError with the call's name in the message,
  // while status 30 at an open gives EngineError.
  fake->setStatus(path("ACT.P3"), kBtrieveGetNext, 2);
  LogCapture log;
  const P3ImportResult readFailure = import();
  EXPECT_EQ(readFailure.status, P3ImportStatus::UnexpectedError);
  EXPECT_EQ(readFailure.message, "getNext[ Btrieve Status: 2 ]");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "P3/Suretrak import error: getNext[ Btrieve Status: 2 ]"));
  EXPECT_EQ(readFailure.project, nullptr);

  fake->clearStatuses();
  // An empty callback is not taken to mean "no reporting": the import ends with UnexpectedError
  // and gives back no project.
  const P3ImportResult noObserver =
      importP3Project(folder, {}, "ABCD", P3ProgressCallback(), [](const std::filesystem::path&) { return false; });
  EXPECT_EQ(noObserver.status, P3ImportStatus::UnexpectedError);
  EXPECT_EQ(noObserver.project, nullptr);
}

TEST_F(P3ImportStatuses, TheTotalCountsSixStepsAndTheRecordsAndTheFirstTwoReportsCarryZero) {
  // The total is 6 steps + 10 activities + 5 titles + 7 relationships = 28. The code's own title
  // counts as a record along with its four values.
  for (int i = 0; i < 10; ++i) data.activities.push_back(task("A" + std::to_string(100 + i)));
  data.titles.push_back(p3CodeTitle(1, "AREA", "Area"));
  for (const char* value : {"N", "S", "E", "W"}) data.titles.push_back(P3TitleFields{1, value, value, 0});
  for (int i = 0; i < 7; ++i)
    data.relationships.push_back({"A" + std::to_string(100 + i), "A" + std::to_string(101 + i), 2, 0});

  const P3ImportResult result = import();

  ASSERT_EQ(result.status, P3ImportStatus::Ok);
  ASSERT_NE(result.project, nullptr);
  // Seven main reports, 22 record reports.
  ASSERT_EQ(reports.size(), 29u);
  for (const ProgressReport& report : reports) EXPECT_EQ(report.total, 28);
  // Traced from the codes step: it reports 2 and raises the counter to 3, then the five titles
  // report 4 to 8. WBS reports 8 and leaves 9, activities report 9 and leave 10, so the first
  // activity record reports 11.
  const auto at = [&](std::size_t i) { return std::to_string(reports[i].current) + " " + reports[i].text; };
  EXPECT_EQ(at(0), "0 Beginning import");
  EXPECT_EQ(at(1), "0 Reading project information");
  EXPECT_EQ(at(2), "1 Importing Calendars");
  EXPECT_EQ(at(3), "2 Importing Activity Codes");
  // A main step reports the counter and then raises it; a record raises it first.
  EXPECT_EQ(at(4), "4 Importing Activity Codes");
  EXPECT_EQ(at(8), "8 Importing Activity Codes");
  EXPECT_EQ(at(9), "8 Importing WBS");
  EXPECT_EQ(at(10), "9 Importing Activities");
  EXPECT_EQ(at(11), "11 Importing Activities");
  EXPECT_EQ(at(20), "20 Importing Activities");
  EXPECT_EQ(at(21), "20 Importing Relationships");
  EXPECT_EQ(at(22), "22 Importing Relationships");
  EXPECT_EQ(at(28), "28 Importing Relationships");
}

TEST_F(P3ImportStatuses, DroppedRelationshipRecordsReportNothingSoTheImportEndsBelowItsTotal) {
  data.activities = {task("A100"), task("A110")};
  data.relationships = {{"A100", "A110", 2, 0}, {"A100", "A110", 7, 0}, {"A100", "NOPE", 2, 0}};
  ASSERT_EQ(import().status, P3ImportStatus::Ok);
  // The total is 6 steps + 2 activities + 3 relationships = 11. Type 7 and the unknown successor
  // NOPE are counted in it but not reported, so the last report is 11 - 2 = 9.
  EXPECT_EQ(reports.back().total, 11);
  EXPECT_EQ(reports.back().current, 9);
  EXPECT_EQ(reports.back().text, "Importing Relationships");
}

TEST_F(P3ImportStatuses, OneImportSendsTheseCallsAndStopsTheSessionOnceAtTheEnd) {
  data.activities = {task("A100")};
  data.relationships = {};
  ASSERT_EQ(import().status, P3ImportStatus::Ok);
  // The list is compared in full and in order, so a reordered or additional read fails here even
  // if the imported project is the same. ACT is read twice, once for the scan and once for the
  // activities; with one record, each pass ends on the getNext after it. Files without records end
  // at getFirst.
  EXPECT_EQ(fake->callTexts(), (std::vector<std::string>{
                                   // The import's own hold on the engine, then the DIR handle.
                                   "version",
                                   "version",
                                   // Counting the records.
                                   "open ABCDACT.P3",
                                   "stat ABCDACT.P3",
                                   "close ABCDACT.P3",
                                   "open ABCDTTL.P3",
                                   "stat ABCDTTL.P3",
                                   "close ABCDTTL.P3",
                                   "open ABCDREL.P3",
                                   "stat ABCDREL.P3",
                                   "close ABCDREL.P3",
                                   // The project record.
                                   "open ABCDDIR.P3",
                                   "getFirst ABCDDIR.P3",
                                   "close ABCDDIR.P3",
                                   // The calendar records.
                                   "open ABCDDIR.P3",
                                   "getEqual ABCDDIR.P3 100003",
                                   "getEqual ABCDDIR.P3 100002",
                                   "close ABCDDIR.P3",
                                   // Holidays, the activity scan, codes, WBS, activities, WBS assignments.
                                   "open ABCDHOL.P3",
                                   "getFirst ABCDHOL.P3",
                                   "close ABCDHOL.P3",
                                   "open ABCDACT.P3",
                                   "getFirst ABCDACT.P3",
                                   "getNext ABCDACT.P3",
                                   "close ABCDACT.P3",
                                   "open ABCDTTL.P3",
                                   "getFirst ABCDTTL.P3",
                                   "close ABCDTTL.P3",
                                   "open ABCDSTR.P3",
                                   "getFirst ABCDSTR.P3",
                                   "close ABCDSTR.P3",
                                   "open ABCDACT.P3",
                                   "getFirst ABCDACT.P3",
                                   "getNext ABCDACT.P3",
                                   "close ABCDACT.P3",
                                   "open ABCDWBS.P3",
                                   "getFirst ABCDWBS.P3",
                                   "close ABCDWBS.P3",
                                   "open ABCDREL.P3",
                                   "getFirst ABCDREL.P3",
                                   "close ABCDREL.P3",
                                   "stop",
                               }));
  EXPECT_EQ(fake->openFileCount(), 0);
}

TEST(BtrieveException, NamesTheStatusOrSaysItIsUnknown) {
  EXPECT_STREQ(btrieve_exception(12).what(), "B_FILE_NOT_FOUND");
  EXPECT_STREQ(btrieve_exception(2011).what(), "B_NO_RESOURCE_DLL");
  // 70 and 1023 lie between numbers that have names and -1 is negative, so the lookup has to cope
  // with gaps as well as with values below zero.
  for (const std::int16_t unknown : {70, 1023, -1})
    EXPECT_STREQ(btrieve_exception(unknown).what(), "Unknown btrieve error");
}

}  // namespace
