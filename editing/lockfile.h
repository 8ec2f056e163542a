#pragma once
// The small text file beside a project that says who holds it for writing,
// on which computer and since when: "Plan.ovx" gives "Plan.ovx.lock" with
//
//   owner: bob
//   computer_name: host7
//   opened_on: 20240304T090507
//
// The holder makes it when it opens the project for writing, keeps it open,
// and removes it on every orderly end; only a killed program leaves one
// behind, which the next reader recognises because nobody holds the project
// file any more. What it holds is read from a file anybody could have
// written: the reader takes at most 64 KiB, never waits on a FIFO, and the
// labels made from it are valid UTF-8 without control characters.
//
//   platform::FileDescriptor lock = editing::createLockFile("Plan.ovx");   // none when one exists
//   if (auto info = editing::readLockFile("Plan.ovx"))
//     show(editing::lockOwnerLabel(*info), editing::lockDateLabel(*info));   // "bob@host7", "2024-Mar-04 09:05:07"
//   editing::releaseLockFile("Plan.ovx", lock);                          // only when the name is still ours

#include "files.h"

#include <boost/date_time/posix_time/ptime.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace editing {

// What a lock file says; missing lines leave their field as it starts.
struct LockInfo {
  std::string owner;
  std::string computerName;
  boost::posix_time::ptime openedOn;  // not-a-date-time until a valid time is read
};

// The project path with ".lock" appended.
std::filesystem::path lockPathOf(const std::filesystem::path& projectPath);

// The name of the user this program runs for, and of its computer.
std::string getUserName();
std::string getComputerName();

// The three lines of a lock made at `openedOn` (to the second) by that user on
// that computer. Line ends in the names are dropped, so the lines stay three.
std::string lockFileText(std::string_view owner, std::string_view computerName,
                         const boost::posix_time::ptime& openedOn);

// What the text says: lines "key: value", the keys owner, computer_name and
// opened_on; other lines are skipped, a later line of a key wins. An opened_on
// whose date or time does not read stays not-a-date-time.
LockInfo readLockText(std::string_view text);

// Makes the lock file of the project, holding this user, this computer and the
// wall clock's time, and answers its open descriptor. None, logged "File
// handle is not ok while creating lock file", when it cannot be made: a lock
// file (or anything else) of that name exists, the folder is not writable.
platform::FileDescriptor createLockFile(const std::filesystem::path& projectPath);

// What the project's lock file says; none when there is none (logged INFO) or
// it cannot be read (logged ERROR). A lock whose project file nobody holds is
// logged at WARNING as left by a program that no longer runs.
std::optional<LockInfo> readLockFile(const std::filesystem::path& projectPath);

// Removes the project's lock file, whoever made it; false when it was not
// removed.
bool deleteLockFile(const std::filesystem::path& projectPath);

// Removes the project's lock file when it is still the one `lock` has open
// (somebody may have removed it and made their own), then closes `lock`.
void releaseLockFile(const std::filesystem::path& projectPath, platform::FileDescriptor& lock);

// "owner@computer" and the opening time ("2024-Mar-04 09:05:07", or
// "not-a-date-time") as the file-in-use dialog shows them: valid UTF-8,
// control characters dropped, at most 256 characters each.
std::string lockOwnerLabel(const LockInfo& info);
std::string lockDateLabel(const LockInfo& info);

}  // namespace editing
