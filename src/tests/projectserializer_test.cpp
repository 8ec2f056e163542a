/*
 * Checks writing a project to disk and the backups taken around a save. Writing to a path creates
 * a new file and refuses an existing one, while saving over replaces the file and must leave the
 * old bytes in place if any step fails. Failures are forced by passing in a replacement write call
 * or compressor allocator, and the folder is then checked for the old file alone, with no
 * temporary left. Backups are copies under the first free name, and their result tells
 * removeBackup whether there is anything to remove.
 */
#include "ground/projectserializer.h"

#include "ground/programversion.h"
#include "logcapture.h"
#include "native/projectfile.h"
#include "native/projectwriter.h"
#include "projectfiletesting.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

using namespace orvanto;
using filetest::contentsOf;
using filetest::putFile;
using filetest::ScratchFolder;
using projectfiletest::smallProject;

namespace {

// Not a project at all, so these bytes cannot be mistaken for the output of a save.
const std::string kOld = "the previous file, byte for byte";

// Prints the project in memory with the identity the serializer should use, so the tests compare
// whole files byte for byte. The value() call throws if printing fails, which ends the test
// instead of comparing with nothing.
std::string expectedBytes(const schedule::ProjectManager& project, bool compress) {
  return prj_convert::printProjectFile(project, compress, currentProgramIdentity()).value();
}

// Has the form of zlib's allocation callback; returning null makes the compressor fail as if
// memory had run out.
void* noMemory(void*, unsigned, unsigned) { return nullptr; }
// The matching free callback, with nothing to release because no allocation succeeds.
void neverCalled(void*, void*) {}

}  // namespace

TEST(ProjectSerializer, WritesANewFileAsTheRunningProgram) {
  const auto project = smallProject();
  for (const bool compress : {false, true}) {
    SCOPED_TRACE(compress ? "compressed" : "plain");
    ScratchFolder folder;
    ASSERT_TRUE(serializeProjectToPath(*project, folder / "plan.ovx", compress));
    EXPECT_EQ(contentsOf(folder / "plan.ovx"), expectedBytes(*project, compress));
    // The folder holds the target and nothing else, so no temporary file stayed behind.
    EXPECT_EQ(folder.names(), std::set<std::string>{"plan.ovx"});
    const auto read = prj_convert::loadProjectFromPath(folder / "plan.ovx", base::silentProgress());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->title, "Plan");
    // The compression setting is read back from the file, so a project loaded later keeps the form
    // it was saved in.
    EXPECT_EQ(read->compressFile, compress);
  }
}

TEST(ProjectSerializer, WritingToAPathRefusesAnExistingFile) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  LogCapture log;
  EXPECT_FALSE(serializeProjectToPath(*smallProject(), folder / "plan.ovx", true));
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not CreateFile() while serializing"));
  // The refusal must come before anything is written, as the old content has to survive.
  EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
}

TEST(ProjectSerializer, SavingOverReplacesTheFile) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  const auto project = smallProject();
  ASSERT_TRUE(saveProjectOver(*project, folder / "plan.ovx", true));
  EXPECT_EQ(contentsOf(folder / "plan.ovx"), expectedBytes(*project, true));
  EXPECT_EQ(folder.names(), std::set<std::string>{"plan.ovx"});
}

TEST(ProjectSerializer, AFailedSaveLeavesThePreviousFileAndNoTemporaryFileAndSaysWhy) {
  struct Case {
    const char* name;
    SaveSteps steps;
    bool compress;
    const char* logged;
    const char* failure;
  };
  // Each claims every byte; the disk keeps none, or the first hundred.
  const platform::WriteCall storesNothing = [](int, const void*, std::size_t size) {
    // Reports full success, so the loss can be noticed only by looking at the file afterwards.
    return static_cast<std::ptrdiff_t>(size);
  };
  // The count lives in the lambda and runs across calls, so the limit holds for the whole file and
  // not for each write.
  const platform::WriteCall storesAHundred = [stored = std::size_t{0}](int fd, const void* data,
                                                                       std::size_t size) mutable {
    // With nothing stored yet, a write of 250 bytes keeps min(250, 100 - 0) = 100 and still
    // returns 250. The next write finds 100 - 100 = 0 left and keeps nothing.
    const std::size_t kept = std::min<std::size_t>(size, 100 - std::min<std::size_t>(stored, 100));
    if (kept > 0) stored += static_cast<std::size_t>(platform::writeSome(fd, data, kept));
    return static_cast<std::ptrdiff_t>(size);
  };
  // In SaveSteps the write call comes first and the compressor's callbacks second; an empty pair
  // of braces leaves that step at its default. The allocator case needs compress set, as a plain
  // save does not use the compressor.
  const std::vector<Case> cases = {
      {"compressor out of memory", SaveSteps{{}, {noMemory, neverCalled, nullptr}}, true,
       "Could not write all data to z lib compressor", "its contents could not be made"},
      {"disk full",
       SaveSteps{[](int, const void*, std::size_t) -> std::ptrdiff_t {
                   // errno is set before the failing return because both the log line and the
                   // failure text are made from it.
                   errno = ENOSPC;
                   return -1;
                 },
                 {}},
       false, "Write failed. Error: No space left on device(28), Bytes written: 0",
       "writing it failed (No space left on device)"},
      {"a write that stores nothing, plain", SaveSteps{storesNothing, {}}, false,
       "File which was just saved has zero bytes", "the file written was empty"},
      {"a write that stores nothing, compressed", SaveSteps{storesNothing, {}}, true,
       "File which was just saved has zero bytes", "the file written was empty"},
      {"a write that stores only the start", SaveSteps{storesAHundred, {}}, false,
       "File which was just saved holds 100 bytes of the ", "the file written is not whole"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    putFile(folder / "plan.ovx", kOld);
    LogCapture log;
    platform::FileDescriptor held;
    std::string failure;
    EXPECT_FALSE(saveProjectOver(*smallProject(), folder / "plan.ovx", c.compress, c.steps, &held, &failure));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.logged));
    EXPECT_EQ(failure, c.failure);
    // A failed save must not hand back an open descriptor, since there is no new file for the
    // caller to hold.
    EXPECT_FALSE(held);
    EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
  }
}

TEST(ProjectSerializer, AnUnwritableFolderLeavesThePreviousFile) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  // Mode 0555 allows reading and entering the folder but not creating, renaming or removing
  // entries in it.
  ASSERT_NO_THROW(std::filesystem::permissions(folder.path(), std::filesystem::perms(0555)));
  // A privileged user can write despite the mode, and the save would then succeed, so the test is
  // skipped.
  if (!filetest::permissionsAreEnforcedIn(folder.path())) GTEST_SKIP() << "folder permissions are not enforced";
  EXPECT_FALSE(saveProjectOver(*smallProject(), folder / "plan.ovx", false));
  EXPECT_TRUE(filetest::holdsOnly(folder, "plan.ovx", kOld));
}

// ---- Backups ----

TEST(ProjectBackup, TakesTheFirstFreeBackupName) {
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> taken;
    std::string backup;
  };
  // The plain "backup" name is tried first, then numbers from 1 upwards until one is free. With
  // "plan.backup.ovx" and "plan.backup2.ovx" taken, the result is "plan.backup1.ovx". The word
  // goes before the last extension, so "plan.v2.ovx" becomes "plan.v2.backup.ovx".
  const std::vector<Case> cases = {
      {"first backup", "plan.ovx", {}, "plan.backup.ovx"},
      {"after two backups", "plan.ovx", {"plan.backup.ovx", "plan.backup1.ovx"}, "plan.backup2.ovx"},
      {"a gap is filled", "plan.ovx", {"plan.backup.ovx", "plan.backup2.ovx"}, "plan.backup1.ovx"},
      {"no extension", "plan", {}, "plan.backup"},
      {"only the last extension", "plan.v2.ovx", {}, "plan.v2.backup.ovx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    putFile(folder / c.file, kOld);
    for (const std::string& taken : c.taken) putFile(folder / taken, "older backup");
    const BackupResult backup = makeBackup(folder / c.file);
    EXPECT_TRUE(backup.made);
    EXPECT_EQ(backup.path, folder / c.backup);
    EXPECT_EQ(contentsOf(folder / c.backup), kOld);
    // Existing backups must keep their content; a copy that overwrote one would lose an older
    // state.
    for (const std::string& taken : c.taken) EXPECT_EQ(contentsOf(folder / taken), "older backup");
  }
}

TEST(ProjectBackup, NoFileMeansNoBackup) {
  ScratchFolder folder;
  const BackupResult backup = makeBackup(folder / "plan.ovx");
  EXPECT_FALSE(backup.made);
  // An empty path marks that there was nothing to copy; a copy that failed carries the name it
  // tried.
  EXPECT_TRUE(backup.path.empty());
  EXPECT_TRUE(folder.names().empty());
  EXPECT_FALSE(removeBackup(backup));
}

TEST(ProjectBackup, ACopyThatFailsIsLoggedWithTheNameTried) {
  ScratchFolder folder;
  // A folder of that name exists but cannot be copied as a file.
  std::filesystem::create_directory(folder / "plan.ovx");
  LogCapture log;
  const BackupResult backup = makeBackup(folder / "plan.ovx");
  EXPECT_FALSE(backup.made);
  EXPECT_EQ(backup.path, folder / "plan.backup.ovx");
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not copy to backup: "));
  // The path is set although no backup was made, so removal has to go by the made flag and not by
  // the path.
  EXPECT_FALSE(removeBackup(backup));
}

TEST(ProjectBackup, IsRemovedAfterASuccessfulSave) {
  ScratchFolder folder;
  putFile(folder / "plan.ovx", kOld);
  const BackupResult backup = makeBackup(folder / "plan.ovx");
  // The order matters: the copy has to exist before the save touches the file, and it is removed
  // only once the save has succeeded.
  ASSERT_TRUE(backup.made);
  ASSERT_TRUE(saveProjectOver(*smallProject(), folder / "plan.ovx", false));
  EXPECT_TRUE(removeBackup(backup));
  EXPECT_EQ(folder.names(), std::set<std::string>{"plan.ovx"});
}
