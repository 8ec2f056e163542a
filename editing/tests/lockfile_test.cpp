/*
 * Checks the lock file that lies beside a project: making, releasing and deleting it, parsing its
 * text, building labels from it and telling its conditions apart on reading. The tests that touch
 * the disk use a scratch folder with Plan.ovx and Plan.ovx.lock, and sometimes write the lock by
 * hand to play another user. Where a call returns the same empty result for different reasons, the
 * captured log tells them apart.
 */
#include "lockfile.h"

#include "clock.h"
#include "filelocks.h"
#include "logcapture.h"
#include "processtesting.h"
#include "scratchfolder.h"
#include "systemidentity.h"
#include "utf8.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;
namespace pt = boost::posix_time;
using editing::LockInfo;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

// Month, day, hour, minute and second have one digit each, so missing zero padding would show in
// 20240304T090507.
const pt::ptime kFourthOfMarch(boost::gregorian::date(2024, 3, 4), pt::time_duration(9, 5, 7));

const char* const kStale = "was left by a program that is no longer running";

}  // namespace

TEST(LockFile, HoldsOwnerComputerAndOpeningTimeInThreeLinesAndGoesWithItsMaker) {
  ScratchFolder folder;
  putFile(folder / "Plan.ovx", "plan");
  // Holds the clock still while the lock is made, so the bytes can be compared exactly.
  const base::ClockOverride fixed([] { return kFourthOfMarch; });
  platform::FileDescriptor lock = editing::createLockFile(folder / "Plan.ovx");
  ASSERT_TRUE(lock);
  const std::string bytes = contentsOf(folder / "Plan.ovx.lock");
  EXPECT_TRUE(std::regex_match(bytes, std::regex("owner: [^\\n]+\\ncomputer_name: [^\\n]+\\nopened_on: "
                                                 "[0-9]{8}T[0-9]{6}\\n")))
      << bytes;
  EXPECT_EQ(bytes, "owner: " + platform::userName() + "\ncomputer_name: " + platform::computerName() +
                       "\nopened_on: 20240304T090507\n");

  // A second maker finds the name taken and goes on without a lock.
  LogCapture log;
  // The failed second attempt must also leave the first maker's text unchanged.
  EXPECT_FALSE(editing::createLockFile(folder / "Plan.ovx"));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "File handle is not ok while creating lock file"));
  EXPECT_EQ(contentsOf(folder / "Plan.ovx.lock"), bytes);

  editing::releaseLockFile(folder / "Plan.ovx", lock);
  EXPECT_FALSE(lock);
  EXPECT_FALSE(fs::exists(folder / "Plan.ovx.lock"));
}

TEST(LockFile, ReleasingNeverRemovesALockSomebodyElseMadeUnderTheName) {
  ScratchFolder folder;
  putFile(folder / "Plan.ovx", "plan");
  platform::FileDescriptor mine = editing::createLockFile(folder / "Plan.ovx");
  ASSERT_TRUE(mine);
  // Another user's "Remove Lock", then that user's own lock.
  EXPECT_TRUE(editing::deleteLockFile(folder / "Plan.ovx"));
  EXPECT_FALSE(editing::deleteLockFile(folder / "Plan.ovx"));
  putFile(folder / "Plan.ovx.lock", "owner: bob\n");
  // The descriptor still belongs to the deleted file while the name now leads to bob's. Release
  // therefore has to compare the files, not just remove whatever has the name.
  editing::releaseLockFile(folder / "Plan.ovx", mine);
  EXPECT_EQ(contentsOf(folder / "Plan.ovx.lock"), "owner: bob\n");
}

TEST(LockFile, TextIsReadLineByLineTakingOnlyItsThreeKeys) {
  struct Case {
    std::string text;
    std::string owner;
    std::string computer;
    std::string openedOn;  // as the dialog shows it
  };
  // The cases fix the parsing rules: a line splits at its first colon ("a:b: c" stays whole),
  // blanks before a value go but those after it stay ("host7 "), a repeated key takes its last
  // value, and a carriage return at the line end is dropped. A time with an impossible date such
  // as 30 February, hour 25 or a wrong shape leaves the time unset, without spoiling the other
  // keys.
  const std::vector<Case> cases = {
      {"owner: bob\ncomputer_name: host7\nopened_on: 20240304T090507\n", "bob", "host7", "2024-Mar-04 09:05:07"},
      {"\n\nnoise without colon\nowner:bob\nextra: 1\ncomputer_name:\t host7 \n", "bob", "host7 ", "not-a-date-time"},
      {"owner: first\nowner: second", "second", "", "not-a-date-time"},
      {"owner: a:b: c\nweird key: x\n : y\n", "a:b: c", "", "not-a-date-time"},
      {"opened_on: 20240304T090507.250\n", "", "", "2024-Mar-04 09:05:07"},
      {"opened_on: 20240230T090507\n", "", "", "not-a-date-time"},
      {"opened_on: 20240304T250507\n", "", "", "not-a-date-time"},
      {"opened_on: 2024034T090507\n", "", "", "not-a-date-time"},
      {"opened_on: 20240304 090507\n", "", "", "not-a-date-time"},
      {"opened_on: 20240304T0905\n", "", "", "not-a-date-time"},
      {"", "", "", "not-a-date-time"},
      {"owner: bob\r\ncomputer_name: host7\r\nopened_on: 20240304T090507\r\n", "bob", "host7", "2024-Mar-04 09:05:07"},
  };
  for (const Case& c : cases) {
    const LockInfo info = editing::readLockText(c.text);
    EXPECT_EQ(info.owner, c.owner) << c.text;
    EXPECT_EQ(info.computerName, c.computer) << c.text;
    EXPECT_EQ(editing::lockDateLabel(info), c.openedOn) << c.text;
  }
  // What lockFileText writes reads back, line ends in names dropped.
  const LockInfo back = editing::readLockText(editing::lockFileText("bo\nb", "host\r7", kFourthOfMarch));
  // Had the line end stayed in "bo\nb", the owner would read back as "bo" and the rest would be a
  // line without a key.
  EXPECT_EQ(back.owner, "bob");
  EXPECT_EQ(back.computerName, "host7");
  EXPECT_EQ(back.openedOn, kFourthOfMarch);
}

TEST(LockFile, LabelsAreValidTextWithoutControlCharactersAndOfBoundedLength) {
  LockInfo info;
  info.owner = "bob";
  info.computerName = "host7";
  EXPECT_EQ(editing::lockOwnerLabel(info), "bob@host7");
  // Escape, delete and tab vanish, while the printable rest of the escape sequence, "[31m", stays.
  // The byte ff cannot occur in UTF-8 and becomes the replacement character, ef bf bd.
  info.owner = "b\x1b[31mo\x7f\tb\xff";
  info.computerName = "h\xc3\xa9st";
  EXPECT_EQ(editing::lockOwnerLabel(info), "b[31mob\xEF\xBF\xBD@h\xc3\xa9st");
  info.owner = std::string(300, 'x');
  info.computerName = "host7";
  // The limit applies to the joined label, so a long owner pushes out "@host7" entirely.
  EXPECT_EQ(editing::lockOwnerLabel(info), std::string(256, 'x'));
  // Each lone lead byte turns into a three-byte replacement character, so this shows that the
  // limit of 256 counts code points, not bytes.
  info.owner = std::string(300, '\xc3');
  EXPECT_EQ(base::codePointCount(editing::lockOwnerLabel(info)), 256u);
}

TEST(LockFile, ReadingTellsMissingUnreadableLongAndStaleLocksApart) {
  ScratchFolder folder;
  putFile(folder / "Plan.ovx", "plan");
  {
    LogCapture log;
    EXPECT_FALSE(editing::readLockFile(folder / "Plan.ovx"));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, "No lock file found for '" + (folder / "Plan.ovx").string() + "'"));
  }
  {
    // Longer than one read, and the keys only at the end.
    putFile(folder / "Plan.ovx.lock", std::string(5000, '#') + "\nowner: bob\ncomputer_name: host7\n");
    // Must stay alive until the lock has been read: a project held for writing is what keeps the
    // lock from being reported as stale.
    platform::HeldFile holder = platform::holdForWriting(folder / "Plan.ovx");
    ASSERT_EQ(holder.outcome, platform::HoldOutcome::Held);
    LogCapture log;
    const auto info = editing::readLockFile(folder / "Plan.ovx");
    ASSERT_TRUE(info);
    EXPECT_EQ(editing::lockOwnerLabel(*info), "bob@host7");
    EXPECT_FALSE(log.contains(google::GLOG_WARNING, kStale));
  }
  {
    // Nobody holds the project: its holder was killed.
    putFile(folder / "Plan.ovx.lock", "owner: bob\n" + std::string(70000, '#') + "\nowner: eve\n");
    LogCapture log;
    const auto info = editing::readLockFile(folder / "Plan.ovx");
    ASSERT_TRUE(info);
    // A later owner line would win if it were read, so "bob" proves that reading stopped before
    // "eve", behind the 70000 filler characters.
    EXPECT_EQ(info->owner, "bob");
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, "Lock file for '" + (folder / "Plan.ovx").string() + "' " + kStale));
    EXPECT_TRUE(log.contains(google::GLOG_WARNING, "only its start was read"));
  }
  {
    // The name has to be free first, as a FIFO cannot be made over an existing file.
    fs::remove(folder / "Plan.ovx.lock");
    ASSERT_FALSE(platform::makeFifo(folder / "Plan.ovx.lock"));
    LogCapture log;
    // A FIFO without a writer would block an ordinary open for reading, so the call must return
    // rather than hang. The result is empty as for a missing lock, but logged as an error.
    EXPECT_FALSE(editing::readLockFile(folder / "Plan.ovx"));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not open lock file"));
  }
}
