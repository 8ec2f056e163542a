/*
 * Checks how P3Database counts, decodes and walks the record files of a project, and how its
 * cursors and file handles treat lengths, keys and statuses. The fixture holds project data and a
 * fake record manager; a test edits the data, calls install() to turn it into files in the fake,
 * and then builds the database. Building it makes a version call, so a test that wants just the
 * later calls clears the log after it. Two tests derive a manager of their own to alter what a
 * call returns. The last test leaves the fixture aside and writes a record file to a scratch
 * folder.
 */
#include "p3bridge/p3database.h"
#include "btrieve/btrieveengine.h"
#include "btrieve/btrieveexception.h"
#include "logcapture.h"
#include "p3bridge/p3text.h"
#include "p3recordencoders.h"
#include "scopedrecordmanager.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace prj_convert;
using Texts = std::vector<std::string>;

// The folder need not exist on disk: the fake manager answers for the paths under it from memory.
const std::filesystem::path kFolder = "/projects/harbour";

class P3DatabaseTest : public testing::Test {
 protected:
  // The data is ready before each test but in no file yet, so that a test can still change it.
  P3DatabaseTest() {
    data.project.title = "Harbour wall";
    data.project.calendarKind = 5;
    data.activities.resize(10);
    data.titles.resize(5);
    data.relationships.resize(7);
    // The ids run from A100 to A109, so an id tells which record a cursor stands on.
    for (int i = 0; i < 10; ++i) data.activities[static_cast<std::size_t>(i)].id = "A" + std::to_string(100 + i);
  }

  // Call it after editing the data, because the files hold what the data said at that moment. A
  // second call puts newer records in place of the older ones, which the title test relies on.
  void install() { data.addTo(*fake, kFolder, "ABCD"); }
  std::string path(const char* suffix) const { return (kFolder / ("ABCD" + std::string(suffix))).string(); }

  P3ProjectData data;
  std::shared_ptr<FakeRecordManager> fake = std::make_shared<FakeRecordManager>();
  // Built from fake, so it has to be declared after it.
  ScopedRecordManager engine{fake};
};

TEST_F(P3DatabaseTest, CountsTheActivityTitleAndRelationshipRecords) {
  install();
  P3Database database;
  fake->clearCalls();
  // 10 activities, 5 titles and 7 relationships make 22. The call list below also fixes that each
  // file is closed before the next one is opened.
  EXPECT_EQ(database.countRecords("ABCD", kFolder), 22);
  EXPECT_EQ(fake->callTexts(),
            (Texts{"open ABCDACT.P3", "stat ABCDACT.P3", "close ABCDACT.P3", "open ABCDTTL.P3", "stat ABCDTTL.P3",
                   "close ABCDTTL.P3", "open ABCDREL.P3", "stat ABCDREL.P3", "close ABCDREL.P3"}));
  for (const FakeCall& call : fake->calls()) {
    if (call.operation == kBtrieveStat) {
      EXPECT_EQ(call.dataLength, kBtrieveStatBufferSize);
    }
  }
  EXPECT_EQ(fake->openFileCount(), 0);
}

TEST_F(P3DatabaseTest, TheRecordCountIsTheNumberAtByteSixOfTheStatistics) {
  // A manager whose statistics hold other numbers around the count.
  struct Statistics : FakeRecordManager {
    std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& length,
                      BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) override {
      const std::int16_t status = FakeRecordManager::call(operation, position, data, length, key, keyNumber, client);
      // The other calls pass through unchanged, so that opening and closing work as in the base
      // class.
      if (operation != kBtrieveStat) return status;
      auto* bytes = static_cast<std::uint8_t*>(data);
      // With 0xFF around the count, a read from a wrong offset gives a wrong number.
      std::fill(bytes, bytes + kBtrieveStatBufferSize, std::uint8_t{0xFF});
      bytes[6] = 0x01;
      bytes[7] = 0x02;
      bytes[8] = 0;
      bytes[9] = 0;
      return status;
    }
  };
  auto statistics = std::make_shared<Statistics>();
  data.addTo(*statistics, kFolder, "ABCD");
  // Takes over from the fixture's manager until the test ends. It has to come before the database,
  // which asks for the version while it is being built.
  const ScopedRecordManager own(statistics);
  P3Database database;
  // Bytes 6 to 9 hold 01 02 00 00, lowest byte first: 0x0201 or 513 for each of the three files,
  // 1539 in all.
  EXPECT_EQ(database.countRecords("ABCD", kFolder), 3 * 0x0201);
}

TEST_F(P3DatabaseTest, AMissingFileFailsTheCountWithTheEnginesStatus) {
  install();
  // REL.P3 is the last of the three files, so two counts have succeeded by then. The failure still
  // comes out as an exception and not as a partial sum.
  fake->removeFile(path("REL.P3"));
  P3Database database;
  try {
    database.countRecords("ABCD", kFolder);
    ADD_FAILURE();
  } catch (const btrieve_exception& e) {
    EXPECT_EQ(e.status(), kBtrieveStatusFileNotFound);
  }
}

TEST_F(P3DatabaseTest, WithoutAReadyHandleNothingIsReadAndTheReasonIsLogged) {
  install();
  // Has to be set before the database is built, since that is when the version is asked for. The
  // three calls below then answer -1 or false without throwing, and each logs the error once.
  fake->setStatus("", kBtrieveVersion, 20, 1);
  LogCapture log;
  P3Database database;
  P3CalendarNameRecord names;
  P3CalendarWeekRecord weeks;
  EXPECT_EQ(database.countRecords("ABCD", kFolder), -1);
  EXPECT_FALSE(database.loadProjectRecord("ABCD", kFolder));
  EXPECT_FALSE(database.readCalendarRecords("ABCD", kFolder, names, weeks));
  EXPECT_EQ(log.count(google::GLOG_ERROR, "Btrieve database not connected."), 3);
  EXPECT_EQ(fake->callTexts(), (Texts{"version"}));
}

TEST_F(P3DatabaseTest, DecodesTheProjectRecord) {
  data.project.title = "  Quay \xC3\xA9tape 2  ";
  data.project.calendarKind = 3;
  // 30 February is expected back as written: decoding splits the digits, and fitting them to the
  // calendar is the work of makeP3Date.
  data.project.creationDate = p3DateValue(2003, 2, 30);
  data.project.dataDate = p3DateValue(2010, 6, 1);
  data.project.projectStart = p3DateValue(2010, 5, 3);
  data.project.endDate = 0;
  data.project.endDateFallback = p3DateValue(2011, 1, 31);
  // The flag works the other way round from its name: 0 makes observedHolidays() true.
  data.project.observedHolidayFlag = 0;
  data.project.codeWidthNumbers = p3CodeWidthNumbers({4, 3, 10});
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 3;
  // A negative width at index 19 shows that the widths are read as signed numbers and that far
  // into the table.
  data.project.wbsLevelWidths[19] = -1;
  install();
  P3Database database;
  fake->clearCalls();
  ASSERT_TRUE(database.loadProjectRecord("ABCD", kFolder));
  EXPECT_EQ(fake->callTexts(), (Texts{"open ABCDDIR.P3", "getFirst ABCDDIR.P3", "close ABCDDIR.P3"}));
  // Call 0 is the open and call 1 the getFirst, which has to offer room for a whole directory
  // record.
  EXPECT_EQ(fake->calls()[1].dataLength, 504u);
  EXPECT_EQ(database.name(), "ABCD");
  EXPECT_EQ(database.title(), "Quay \xC3\xA9tape 2");
  EXPECT_EQ(database.calendarKind(), 3);
  EXPECT_EQ(database.creationDate(), (P3Date{30, 2, 2003}));
  EXPECT_EQ(database.dataDate(), (P3Date{1, 6, 2010}));
  EXPECT_EQ(database.projectStart(), (P3Date{3, 5, 2010}));
  EXPECT_EQ(database.endDate(), (P3Date{31, 1, 2011}));
  EXPECT_TRUE(database.observedHolidays());
  EXPECT_EQ(database.codeWidths(), (std::vector<int>{4, 3, 10}));
  EXPECT_EQ(database.wbsLevelWidths()[0], 2);
  EXPECT_EQ(database.wbsLevelWidths()[1], 3);
  EXPECT_EQ(database.wbsLevelWidths()[2], 0);
  EXPECT_EQ(database.wbsLevelWidths()[19], -1);
}

// Forty characters go in and 36 come out, so LOST is dropped. A title of blanks and an empty one
// both give an empty text.
TEST_F(P3DatabaseTest, TheTitleKeepsThirtySixCharactersWithoutItsBlanks) {
  const struct {
    std::string title;
    std::string kept;
  } cases[] = {
      {std::string(36, 'T') + "LOST", std::string(36, 'T')},
      {"        ", ""},
      {"", ""},
      {"   Pier  ", "Pier"},
  };
  for (const auto& c : cases) {
    data.project.title = c.title;
    install();
    P3Database database;
    ASSERT_TRUE(database.loadProjectRecord("ABCD", kFolder));
    EXPECT_EQ(database.title(), c.kept) << c.title;
  }
}

// With both dates set, 4 March 2012 wins over the fallback of 31 January 2011.
TEST_F(P3DatabaseTest, TheEndDateFallsBackOnlyWhenItIsZero) {
  data.project.endDate = p3DateValue(2012, 3, 4);
  data.project.endDateFallback = p3DateValue(2011, 1, 31);
  install();
  P3Database database;
  ASSERT_TRUE(database.loadProjectRecord("ABCD", kFolder));
  EXPECT_EQ(database.endDate(), (P3Date{4, 3, 2012}));
}

TEST_F(P3DatabaseTest, AnEmptyDirectoryHasNoProjectRecord) {
  install();
  FakeRecordFile empty;
  empty.recordLength = 504;
  // Replaces the DIR.P3 that install() made. A file without records is answered with false and no
  // exception, and it still gets closed.
  fake->addFile(path("DIR.P3"), empty);
  P3Database database;
  EXPECT_FALSE(database.loadProjectRecord("ABCD", kFolder));
  EXPECT_EQ(fake->openFileCount(), 0);
}

TEST_F(P3DatabaseTest, ReadsBothCalendarRecordsByTheirKeys) {
  data.calendars.resize(2);
  data.calendars[0].name = "Standard";
  data.calendars[1].slot = 4;
  data.calendars[1].name = "Night";
  install();
  P3Database database;
  fake->clearCalls();
  P3CalendarNameRecord names;
  P3CalendarWeekRecord weeks;
  ASSERT_TRUE(database.readCalendarRecords("ABCD", kFolder, names, weeks));
  // One open serves both lookups, the names under 100003 first and then the weeks under 100002.
  EXPECT_EQ(fake->callTexts(),
            (Texts{"open ABCDDIR.P3", "getEqual ABCDDIR.P3 100003", "getEqual ABCDDIR.P3 100002", "close ABCDDIR.P3"}));
  // The calendar is found by its slot, 4, and not by its place in the data, which is 1.
  EXPECT_EQ(decodeP3Text(names.name(4)), "Night");
  EXPECT_TRUE(weeks.holdsCalendar(4));
}

TEST_F(P3DatabaseTest, AMissingCalendarRecordIsAReadFailure) {
  install();  // no calendars: DIR.P3 holds the project record alone
  P3Database database;
  P3CalendarNameRecord names;
  P3CalendarWeekRecord weeks;
  try {
    // The lookup of the names comes first, finds nothing and throws. False is the answer for a
    // handle that is not ready, so a caller has to deal with both.
    database.readCalendarRecords("ABCD", kFolder, names, weeks);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "getEqual[ Btrieve Status: 4 ]");
  }
}

TEST_F(P3DatabaseTest, ACursorOpensItsFileOnTheFirstReadAndClosesItAtTheEnd) {
  data.activities.resize(2);
  install();
  P3Database database;
  fake->clearCalls();
  {
    BtrieveCursor cursor = database.makeCursor();
    P3ActivityRecord record;
    std::vector<std::string> ids;
    while (readNextACT("ABCD", kFolder, record, cursor)) ids.push_back(decodeP3Text(record.activityId()));
    EXPECT_EQ(ids, (Texts{"A100", "A101"}));
    EXPECT_TRUE(cursor.file().isReady()) << "the close after the end cleared the end-of-file status";
  }
  // Two records take three reads: getFirst for A100, getNext for A101, and one more getNext that
  // meets the end and leads to the close.
  EXPECT_EQ(fake->callTexts(), (Texts{"open ABCDACT.P3", "getFirst ABCDACT.P3", "getNext ABCDACT.P3",
                                      "getNext ABCDACT.P3", "close ABCDACT.P3"}));
  // The length is also where the engine returns the size of what it read, so it has to be set to
  // the full 244 again before each read. A length left from a short record would cut the next one.
  for (const FakeCall& call : fake->calls()) {
    if (call.operation == kBtrieveGetNext) {
      EXPECT_EQ(call.dataLength, 244u);
    }
  }
}

TEST_F(P3DatabaseTest, EveryFileIsReadWithItsOwnRecordLength) {
  // The fixture brings activities, titles and relationships; these three files need a record too,
  // as each reader below has to return true.
  data.structure.resize(1);
  data.wbsAssignments.resize(1);
  data.holidays.resize(1);
  install();
  P3Database database;
  // Works for any pair of reader and record type. Call 0 is the open and call 1 the read, and at()
  // throws if no read was made.
  auto firstReadLength = [&](auto reader, auto record) {
    fake->clearCalls();
    BtrieveCursor cursor = database.makeCursor();
    EXPECT_TRUE(reader("ABCD", kFolder, record, cursor));
    return fake->calls().at(1).dataLength;
  };
  EXPECT_EQ(firstReadLength(readNextACT, P3ActivityRecord{}), 244u);
  EXPECT_EQ(firstReadLength(readNextREL, P3RelationshipRecord{}), 29u);
  EXPECT_EQ(firstReadLength(readNextTTL, P3TitleRecord{}), 65u);
  EXPECT_EQ(firstReadLength(readNextSTR, P3StructureRecord{}), 104u);
  EXPECT_EQ(firstReadLength(readNextWBS, P3WbsAssignmentRecord{}), 61u);
  EXPECT_EQ(firstReadLength(readNextHOL, P3HolidayRecord{}), 10u);
}

TEST_F(P3DatabaseTest, AShortRecordNeverShowsThePreviousRecordsBytes) {
  FakeRecordFile file;
  file.recordLength = 244;
  file.records.push_back(std::vector<std::uint8_t>(244, 'A'));
  // Read into the same object as the 244 bytes before it, so the remaining 224 bytes have to be
  // zeroed or they would still hold A.
  file.records.push_back(std::vector<std::uint8_t>(20, 'B'));
  fake->addFile(path("ACT.P3"), file);
  P3Database database;
  BtrieveCursor cursor = database.makeCursor();
  P3ActivityRecord record;
  ASSERT_TRUE(readNextACT("ABCD", kFolder, record, cursor));
  ASSERT_TRUE(readNextACT("ABCD", kFolder, record, cursor));
  EXPECT_EQ(std::count(record.bytes.begin(), record.bytes.begin() + 20, 'B'), 20);
  EXPECT_EQ(std::count(record.bytes.begin() + 20, record.bytes.end(), 0), 244 - 20);
}

TEST_F(P3DatabaseTest, AnEngineThatWritesPastTheLengthItReturnsIsCutThere) {
  // The returned length is what counts, not what the engine scribbled.
  struct Scribbler : FakeRecordManager {
    std::int16_t call(std::uint16_t operation, BtrievePositionBlock position, void* data, std::uint32_t& length,
                      BtrieveKeyBuffer key, std::int8_t keyNumber, BtrieveClientId client) override {
      // The call replaces length with the two bytes of the record, so the room of ten is saved
      // first. Z then fills bytes 2 to 9.
      const std::uint32_t capacity = length;
      const std::int16_t status = FakeRecordManager::call(operation, position, data, length, key, keyNumber, client);
      if (operation == kBtrieveGetFirst) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        std::fill(bytes + length, bytes + capacity, std::uint8_t{'Z'});
      }
      return status;
    }
  };
  auto scribbler = std::make_shared<Scribbler>();
  FakeRecordFile file;
  file.records.push_back({'A', '1'});
  scribbler->addFile(path("HOL.P3"), file);
  const ScopedRecordManager own(scribbler);
  P3Database database;
  BtrieveCursor cursor = database.makeCursor();
  P3HolidayRecord record;
  ASSERT_TRUE(readNextHOL("ABCD", kFolder, record, cursor));
  // The initializer names two bytes and the language zeroes the other eight, so a Z that got
  // through would fail the comparison.
  EXPECT_EQ(record.bytes, (std::array<std::uint8_t, 10>{'A', '1'}));
}

TEST_F(P3DatabaseTest, AFailingReadThrowsWithItsOperationAndStatus) {
  install();
  const struct {
    std::uint16_t operation;
    const char* text;
  } cases[] = {
      {kBtrieveGetFirst, "getFirst[ Btrieve Status: 30 ]"},
      {kBtrieveGetNext, "getNext[ Btrieve Status: 30 ]"},
  };
  for (const auto& c : cases) {
    // Otherwise the getFirst failure of the first turn would still be in force in the second, and
    // getNext would never be reached.
    fake->clearStatuses();
    fake->setStatus(path("ACT.P3"), c.operation, 30);
    P3Database database;
    BtrieveCursor cursor = database.makeCursor();
    P3ActivityRecord record;
    try {
      // In the second case the first record reads well and the next turn throws. A loop that ends
      // by itself reaches the failure below.
      while (readNextACT("ABCD", kFolder, record, cursor)) {
      }
      ADD_FAILURE() << c.text;
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  EXPECT_EQ(fake->openFileCount(), 0) << "the cursor that opened the file closed it when it went";
}

TEST_F(P3DatabaseTest, AStoredFailureBlocksReadsUntilAnOperationSucceeds) {
  data.activities.resize(1);
  install();
  P3Database database;
  BtrieveCursor cursor = database.makeCursor();
  ASSERT_TRUE(cursor.file().open(path("ACT.P3")));
  P3ActivityRecord record;
  ASSERT_TRUE(cursor.getFirst(record.buffer()));
  // The file has one record, so this read meets the end, and the handle keeps that as its status.
  EXPECT_FALSE(cursor.getNext(record.buffer()));
  fake->clearCalls();
  EXPECT_FALSE(cursor.getNext(record.buffer()));
  EXPECT_FALSE(cursor.getFirst(record.buffer()));
  EXPECT_TRUE(fake->calls().empty()) << "the end-of-file status refuses without asking the engine";
  // The close is let through in spite of the stored status and clears it, so the file can be
  // opened and read again.
  EXPECT_TRUE(cursor.file().close());
  ASSERT_TRUE(cursor.file().open(path("ACT.P3")));
  EXPECT_TRUE(cursor.getFirst(record.buffer()));
}

TEST_F(P3DatabaseTest, GetEqualSendsTheKeyUpToItsFirstNulAndZeroesTheRest) {
  FakeRecordFile file;
  file.keyLength = 4;
  file.records.push_back({'A', 'B', 0, 'C', '1'});
  file.records.push_back({'A', 'B', 0, 0, '2'});
  file.records.push_back({'W', 'X', 'Y', 'Z', '3'});
  fake->addFile(path("DIR.P3"), file);
  P3Database database;
  BtrieveCursor cursor = database.makeCursor();
  ASSERT_TRUE(cursor.file().open(path("DIR.P3")));
  std::array<std::uint8_t, 5> record{};
  ASSERT_TRUE(cursor.getEqual("WXYZ", record));
  EXPECT_EQ(record[4], '3');
  // The explicit length keeps the C behind the NUL in the argument. The key sent is AB and two
  // zeros, which matches the second record; with the C it would find the first, and with the Z
  // left from the key before it would find none.
  ASSERT_TRUE(cursor.getEqual(std::string("AB\0C", 4), record));
  EXPECT_EQ(record[4], '2') << "the bytes after the NUL, and the longer key before, are not in the key";
  EXPECT_FALSE(cursor.file().lastStatus());
}

TEST_F(P3DatabaseTest, CopiesOfAnOpenHandleReadFromPositionsOfTheirOwn) {
  data.activities.resize(3);
  install();
  P3Database database;
  BtrieveFile opener = database.directoryHandle();
  ASSERT_TRUE(opener.open(path("ACT.P3")));
  // Both cursors start from a handle that is already open. If they shared one position, the
  // getFirst of the second would send the first back to A100, and its last read would give A101
  // instead of A102.
  BtrieveCursor first(opener, true);
  BtrieveCursor second(opener, true);
  P3ActivityRecord record;
  ASSERT_TRUE(first.getFirst(record.buffer()));
  ASSERT_TRUE(first.getNext(record.buffer()));
  ASSERT_TRUE(second.getFirst(record.buffer()));
  EXPECT_EQ(decodeP3Text(record.activityId()), "A100");
  ASSERT_TRUE(first.getNext(record.buffer()));
  EXPECT_EQ(decodeP3Text(record.activityId()), "A102");
}

TEST_F(P3DatabaseTest, AnInvalidProjectNameIsABadFileNameBeforeTheEngineIsAsked) {
  install();
  P3Database database;
  fake->clearCalls();
  BtrieveCursor cursor = database.makeCursor();
  P3ActivityRecord record;
  // The first and the last name have four characters and fail by their content, the middle one by
  // its length.
  for (const char* name : {"../A", "ABC", "AB/C"}) {
    try {
      readNextACT(name, kFolder, record, cursor);
      ADD_FAILURE() << name;
    } catch (const btrieve_exception& e) {
      EXPECT_EQ(e.status(), kBtrieveStatusBadFileName);
    }
  }
  EXPECT_TRUE(fake->calls().empty());
}

TEST(FakeRecordFiles, AWrittenFileReadsBackWithItsFirstRecordWhereTheTitleIsLooked_for) {
  filetest::ScratchFolder folder;
  P3ProjectData data;
  data.project.title = "Harbour wall, stage two";
  data.calendars.resize(1);
  ASSERT_TRUE(data.writeTo(folder.path(), "ABCD"));
  const auto read = readFakeRecordFile(folder.path() / "ABCDDIR.P3");
  ASSERT_TRUE(read);
  // The project record and the two records, names and weeks, that calendars add.
  EXPECT_EQ(read->records.size(), 3u);
  EXPECT_EQ(read->keyLength, 8);
  EXPECT_EQ(read->records[0], encodeProject(data.project));
  std::ifstream raw(folder.path() / "ABCDDIR.P3", std::ios::binary);
  // Looks at the bytes of the file itself to fix where the title begins. The title has 23
  // characters, so the 24th byte has to be the NUL behind them.
  raw.seekg(3188);
  std::string title(24, '\0');
  raw.read(title.data(), 24);
  EXPECT_EQ(title, "Harbour wall, stage two" + std::string(1, '\0'));
  // The temporary stream closes at the end of the statement, so the text is on disk when the next
  // line reads it.
  std::ofstream(folder.path() / "broken", std::ios::binary) << "not a record file";
  EXPECT_FALSE(readFakeRecordFile(folder.path() / "broken"));
}

}  // namespace
