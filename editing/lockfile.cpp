/*
 * Writes, reads and removes the lock file that stands beside a project. Creating one formats user,
 * computer and time into text and hands it to an exclusive create, whose open descriptor the
 * caller keeps until release. Reading goes the other way: a size-limited read, a line parser that
 * skips what it does not know, and a strict time reader. The parsed fields stay raw, and only the
 * label functions at the end make them fit for display.
 */
#include "lockfile.h"

#include "clock.h"
#include "filelocks.h"
#include "systemidentity.h"
#include "utf8.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <cstdio>

namespace editing {

namespace {

namespace fs = std::filesystem;
namespace pt = boost::posix_time;

constexpr std::size_t kLockReadLimit = 64 * 1024;
constexpr std::size_t kLabelCharacters = 256;

// A line end inside a name would start a line of its own: "bob\nopened_on: x" would be read back
// as two entries, but is written as the single name "bobopened_on: x".
std::string withoutLineEnds(std::string_view text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\n' && c != '\r') kept += c;
  }
  return kept;
}

// True for empty text as well, so callers that need digits check the length themselves.
bool allDigits(std::string_view text) { return text.find_first_not_of("0123456789") == std::string_view::npos; }

// Checks neither for other characters nor for overflow; callers pass two or four characters that
// allDigits has accepted.
int number(std::string_view digits) {
  int value = 0;
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// "20240304T090507", with an optional fraction of a second after the time.
pt::ptime readOpenedOn(std::string_view value) {
  const std::size_t t = value.find('T');
  if (t == std::string_view::npos) return {};
  const std::string_view date = value.substr(0, t);
  std::string_view time = value.substr(t + 1);
  // Cuts "090507.25" to "090507". A fraction that is not all digits is left on, and the length
  // check below then rejects the whole value.
  if (time.size() > 6 && (time[6] == '.' || time[6] == ',') && allDigits(time.substr(7))) time = time.substr(0, 6);
  if (date.size() != 8 || time.size() != 6 || !allDigits(date) || !allDigits(time)) return {};
  const int hours = number(time.substr(0, 2));
  const int minutes = number(time.substr(2, 2));
  const int seconds = number(time.substr(4, 2));
  // Checked by hand because time_duration takes hours such as 25 without complaint, and the ptime
  // would roll over into the next day.
  if (hours > 23 || minutes > 59 || seconds > 59) return {};
  // The Boost date constructor throws for a day that does not exist, such as 20240230; that too
  // reads as not-a-date-time.
  try {
    const boost::gregorian::date day(number(date.substr(0, 4)), number(date.substr(4, 2)), number(date.substr(6, 2)));
    return pt::ptime(day, pt::time_duration(hours, minutes, seconds));
  } catch (const std::exception&) {
    return {};
  }
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// Valid UTF-8, no control characters, at most kLabelCharacters characters.
std::string shown(std::string_view text) {
  // Repaired before decoding, so the loop walks whole characters and the limit cannot cut one in
  // the middle. Dropped control characters do not count towards the limit.
  const std::string repaired = base::repairUtf8(text);
  std::string label;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < repaired.size() && characters < kLabelCharacters;) {
    const base::DecodedCodePoint c = base::decodeCodePoint(repaired, at);
    const bool control = c.codePoint < 0x20 || (c.codePoint >= 0x7F && c.codePoint < 0xA0);
    if (!control) {
      label.append(repaired, at, c.length);
      ++characters;
    }
    at += c.length;
  }
  return label;
}

}  // namespace

fs::path lockPathOf(const fs::path& projectPath) { return fs::path(projectPath.native() + ".lock"); }

std::string getUserName() { return platform::userName(); }

std::string getComputerName() { return platform::computerName(); }

std::string lockFileText(std::string_view owner, std::string_view computerName, const pt::ptime& openedOn) {
  const boost::gregorian::date day = openedOn.date();
  const pt::time_duration time = openedOn.time_of_day();
  // The stamp takes 15 characters and its terminator for a four-digit year.
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", static_cast<int>(day.year()),
                static_cast<int>(day.month()), static_cast<int>(day.day()), static_cast<int>(time.hours()),
                static_cast<int>(time.minutes()), static_cast<int>(time.seconds()));
  return "owner: " + withoutLineEnds(owner) + "\ncomputer_name: " + withoutLineEnds(computerName) +
         "\nopened_on: " + stamp + "\n";
}

LockInfo readLockText(std::string_view text) {
  LockInfo info;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // A lock written with CR LF line ends names the same owner.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // "key: value", the key the longest run without blanks before a colon.
    std::size_t word = 0;
    while (word < line.size() && !isSpace(line[word])) ++word;
    // For "owner: bob" the first word is "owner:", the colon is at 5 and the value starts at 7.
    // Only the first word is searched, so a colon later in the value, as in "owner: a:b", stays
    // part of it.
    const std::size_t colon = line.substr(0, word).rfind(':');
    // A line without a key, whether blank, indented or starting with its only colon, is skipped.
    if (colon == std::string_view::npos || colon == 0) continue;
    const std::string_view key = line.substr(0, colon);
    std::size_t value = colon + 1;
    while (value < line.size() && isSpace(line[value])) ++value;
    const std::string_view rest = line.substr(value);
    if (key == "owner") {
      info.owner = rest;
    } else if (key == "computer_name") {
      info.computerName = rest;
    } else if (key == "opened_on") {
      // Assigned even when the time does not read, so a bad later line also clears a good earlier
      // one.
      info.openedOn = readOpenedOn(rest);
    }
  }
  return info;
}

platform::FileDescriptor createLockFile(const fs::path& projectPath) {
  const std::string text = lockFileText(getUserName(), getComputerName(), base::currentTime());
  std::error_code error;
  platform::FileDescriptor lock = platform::createExclusiveFile(lockPathOf(projectPath), text, error);
  if (!lock) LOG(ERROR) << "File handle is not ok while creating lock file";
  return lock;
}

std::optional<LockInfo> readLockFile(const fs::path& projectPath) {
  const fs::path lockPath = lockPathOf(projectPath);
  const platform::SmallFile read = platform::readSmallFile(lockPath, kLockReadLimit);
  if (read.error == std::errc::no_such_file_or_directory) {
    LOG(INFO) << "No lock file found for '" << projectPath.string() << "'";
    return std::nullopt;
  }
  if (read.error == std::errc::permission_denied || read.error == std::errc::operation_not_permitted ||
      read.error == std::errc::not_supported) {
    LOG(ERROR) << "Could not open lock file";
    return std::nullopt;
  }
  if (read.error) {
    LOG(ERROR) << "File read error using ReadFile().";
    return std::nullopt;
  }
  // Not a failure: the lines that fit are still parsed, though the last may be incomplete.
  if (read.cut) {
    LOG(WARNING) << "Lock file '" << lockPath.string() << "' is longer than " << kLockReadLimit
                 << " bytes; only its start was read";
  }
  // Asks about the project file, not the lock file. The answer only goes to the log; the caller
  // gets the same LockInfo either way.
  if (!platform::someoneHolds(projectPath)) {
    LOG(WARNING) << "Lock file for '" << projectPath.string() << "' was left by a program that is no longer running";
  }
  return readLockText(read.bytes);
}

bool deleteLockFile(const fs::path& projectPath) { return !platform::removeName(lockPathOf(projectPath)); }

// The name is removed before the descriptor is closed, because the comparison needs the open file
// to tell our lock from one made later under the same name.
void releaseLockFile(const fs::path& projectPath, platform::FileDescriptor& lock) {
  if (!lock) return;
  platform::removeIfSameFile(lockPathOf(projectPath), lock.get());
  lock.close();
}

// The limit applies to the joined text, so an owner of 256 characters or more leaves no room for
// the computer name.
std::string lockOwnerLabel(const LockInfo& info) { return shown(info.owner + "@" + info.computerName); }

std::string lockDateLabel(const LockInfo& info) { return shown(pt::to_simple_string(info.openedOn)); }

}  // namespace editing
