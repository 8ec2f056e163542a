/*
 * Checks that a byte string unpacked into fake record files can be read through P3Database, both
 * for an encoded project and for arbitrary bytes. Each test serves the input into a fake manager,
 * puts that manager in place with ScopedRecordManager and only then creates the database that
 * reads from it.
 */
#include "p3fuzzinput.h"
#include "btrieve/btrieveexception.h"
#include "p3bridge/p3database.h"
#include "p3recordencoders.h"
#include "scopedrecordmanager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace prj_convert;

const std::filesystem::path kFolder = "/fuzz";

const std::uint8_t* bytesOf(const std::string& text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

TEST(P3FuzzInput, AnEncodedProjectIsServedAsItsFiles) {
  P3ProjectData project;
  project.project.title = "Seed";
  project.calendars.resize(1);
  project.activities.resize(3);
  project.titles.resize(2);
  project.relationships.resize(1);
  project.holidays.resize(1);
  const std::string input = encodeP3FuzzInput(project);

  auto fake = std::make_shared<FakeRecordManager>();
  serveP3FuzzInput(*fake, kFolder, "ABCD", bytesOf(input), input.size());
  const ScopedRecordManager engine(fake);
  P3Database database;
  // Counts activities, titles and relationships, 3 + 2 + 1 = 6; the calendar and the holiday do
  // not add to it.
  EXPECT_EQ(database.countRecords("ABCD", kFolder), 6);
  ASSERT_TRUE(database.loadProjectRecord("ABCD", kFolder));
  EXPECT_EQ(database.title(), "Seed");
  P3CalendarNameRecord names;
  P3CalendarWeekRecord weeks;
  EXPECT_TRUE(database.readCalendarRecords("ABCD", kFolder, names, weeks));
  BtrieveCursor cursor = database.makeCursor();
  P3HolidayRecord holiday;
  EXPECT_TRUE(readNextHOL("ABCD", kFolder, holiday, cursor));
}

TEST(P3FuzzInput, AnyBytesMakeFilesAndAHighBitDropsOne) {
  // Lengths are given where the bytes contain a zero, which would end a C string early. The third
  // literal is split before "ab" because a hex escape takes every hex digit that follows it, and a
  // and b are hex digits.
  const struct {
    std::string input;
    bool relationshipsServed;
  } cases[] = {
      {"", true},
      {"\x02", true},  // a chunk cut before its length
      {std::string("\x02\x05\x00"
                   "ab",
                   5),
       true},  // a record cut short
      {"\x82", false},
      {std::string("\x09\x01\x00x\x82", 5), false},  // 9 is REL again, then dropped
  };
  for (const auto& c : cases) {
    auto fake = std::make_shared<FakeRecordManager>();
    serveP3FuzzInput(*fake, kFolder, "ABCD", bytesOf(c.input), c.input.size());
    const ScopedRecordManager engine(fake);
    P3Database database;
    if (c.relationshipsServed) {
      EXPECT_GE(database.countRecords("ABCD", kFolder), 0) << c.input.size();
    } else {
      // Counting opens REL, so a dropped file surfaces as an exception and not as a count of zero.
      EXPECT_THROW(database.countRecords("ABCD", kFolder), btrieve_exception) << c.input.size();
    }
  }
}

}  // namespace
