/*
 * Tests how the files of one P3 project are found in a folder, how its title is read from the
 * DIR.P3 file, and how LocalP3Copy provides the project's files in a local folder and clears them
 * away. Each test fills scratch folders of its own; one puts two spellings of the same name side
 * by side, which needs a file system that tells letter case apart. LocalP3Copy asks a callback
 * whether a folder has to be copied, and the tests answer with a constant, so no network drive is
 * needed.
 */
#include "p3_import/p3projectfiles.h"
#include "p3_import/p3localcopy.h"
#include "p3bridge/p3files.h"

#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace prj_convert;
namespace fs = std::filesystem;
using filetest::putFile;
using filetest::ScratchFolder;

namespace {

std::set<std::string> fileNames(const std::vector<fs::path>& paths) {
  std::set<std::string> names;
  for (const fs::path& path : paths) names.insert(path.filename().string());
  return names;
}

// A DIR.P3 whose title bytes at 3188 are `title`, padded to 24 bytes.
std::string dirFileWithTitle(const std::string& title, std::size_t size = 4096) {
  std::string bytes(size, 'x');
  std::string field = title;
  field.resize(24, '\0');
  // The field ends at byte 3188 + 24 = 3212. A file of 3211 bytes therefore keeps its filler and
  // gets no title, while one of 3212 bytes just holds it.
  if (bytes.size() >= 3188 + 24) bytes.replace(3188, 24, field);
  return bytes;
}

TEST(P3ProjectFiles, ListsTheProjectsRegularP3FilesInAnyLetterCaseOnly) {
  ScratchFolder folder;
  for (const char* name : {"ABCDACT.P3", "abcdrel.p3", "ABCD.TXT", "ABCEACT.P3", "xABCDACT.P3"})
    putFile(folder / name, "bytes");
  // A folder and symbolic links with fitting names must be left out, whether the link points
  // inside the project's folder or out of it.
  fs::create_directory(folder / "ABCDWBS.P3");
  fs::create_symlink(folder / "ABCDACT.P3", folder / "ABCDSTR.P3");
  ScratchFolder outside;
  putFile(outside / "secret", "s");
  fs::create_symlink(outside / "secret", folder / "ABCDHOL.P3");

  EXPECT_EQ(fileNames(listP3ProjectFiles(folder.path(), "ABCD")), (std::set<std::string>{"ABCDACT.P3", "abcdrel.p3"}));
  EXPECT_EQ(fileNames(listP3ProjectFiles(folder.path(), "abcd")), (std::set<std::string>{"ABCDACT.P3", "abcdrel.p3"}));
  // A shorter name is no prefix search: ABC must not bring up the files of ABCD.
  EXPECT_TRUE(listP3ProjectFiles(folder.path(), "ABC").empty());
  EXPECT_TRUE(listP3ProjectFiles(folder / "missing", "ABCD").empty());
}

TEST(P3ProjectFiles, TheTitleIsReadFromTheCompanionDirFileInAnyLetterCase) {
  ScratchFolder folder;
  putFile(folder / "efghdir.p3", dirFileWithTitle("  Plant \x01Shutdown\t"));
  // The explicit length of 7 keeps the NUL bytes, at which a plain literal would end. The title
  // read back has lost the NULs and the blank, and its byte E9 has become the two UTF-8 bytes C3
  // A9.
  putFile(folder / "ABCDDIR.P3", dirFileWithTitle(std::string("Caf\xE9\0\0 ", 7)));
  putFile(folder / "BLNKDIR.P3", dirFileWithTitle(std::string("   \0  \0", 7)));
  putFile(folder / "SHRTDIR.P3", dirFileWithTitle("Short", 3211));
  putFile(folder / "FULLDIR.P3", dirFileWithTitle("Exactly", 3212));
  fs::create_directory(folder / "DIRSDIR.P3");

  EXPECT_EQ(readP3ProjectTitle("EFGH", folder.path()), "Plant Shutdown");
  EXPECT_EQ(readP3ProjectTitle("ABCD", folder.path()), "Caf\xC3\xA9");
  // A blank title is an empty string. No value at all is the answer for a file that is missing,
  // too short or a folder, and for a name that leads out of the folder.
  EXPECT_EQ(readP3ProjectTitle("BLNK", folder.path()), "");
  EXPECT_EQ(readP3ProjectTitle("SHRT", folder.path()), std::nullopt);
  EXPECT_EQ(readP3ProjectTitle("FULL", folder.path()), "Exactly");
  EXPECT_EQ(readP3ProjectTitle("DIRS", folder.path()), std::nullopt);
  EXPECT_EQ(readP3ProjectTitle("NONE", folder.path()), std::nullopt);
  EXPECT_EQ(readP3ProjectTitle("../E", folder.path()), std::nullopt);
}

TEST(P3ProjectFiles, TheExactSpellingOfACompanionFileWinsOverOtherCases) {
  ScratchFolder folder;
  putFile(folder / "abcddir.p3", "lower");
  putFile(folder / "ABCDDIR.P3", "upper");
  EXPECT_EQ(findP3ProjectFile(folder.path(), "ABCD", "DIR.P3"), folder / "ABCDDIR.P3");
  EXPECT_EQ(findP3ProjectFile(folder.path(), "abcd", "dir.p3"), folder / "abcddir.p3");
}

TEST(LocalP3Copy, ANetworkFolderIsCopiedToAFreshFolderThatGoesWithTheCopy) {
  ScratchFolder folder;
  putFile(folder / "ABCDACT.P3", "act");
  putFile(folder / "abcddir.p3", "dir");
  putFile(folder / "EFGHACT.P3", "other project");
  std::vector<fs::path> asked;
  // Declared outside the block so that the path outlives the copy and its removal can be checked.
  fs::path local;
  {
    LogCapture log;
    const LocalP3Copy copy(folder.path(), "ABCD", [&](const fs::path& tested) {
      asked.push_back(tested);
      return true;
    });
    ASSERT_TRUE(copy.isCopied());
    local = copy.folder();
    EXPECT_EQ(local.parent_path(), fs::temp_directory_path());
    EXPECT_EQ(filetest::contentsOf(local / "ABCDACT.P3"), "act");
    EXPECT_EQ(filetest::contentsOf(local / "abcddir.p3"), "dir");
    EXPECT_FALSE(fs::exists(local / "EFGHACT.P3"));
    EXPECT_TRUE(log.contains(google::GLOG_INFO, " is on a btrieve inaccessible path. Copying to local filesystem"));
  }
  // The callback is asked once, about the source folder itself.
  EXPECT_EQ(asked, std::vector<fs::path>{folder.path()});
  EXPECT_FALSE(fs::exists(local));
  EXPECT_TRUE(fs::exists(folder / "ABCDACT.P3"));
}

TEST(LocalP3Copy, ALocalFolderIsReadInPlaceAndNothingIsRemoved) {
  ScratchFolder folder;
  putFile(folder / "ABCDACT.P3", "act");
  {
    const LocalP3Copy copy(folder.path(), "ABCD", [](const fs::path&) { return false; });
    EXPECT_FALSE(copy.isCopied());
    EXPECT_TRUE(copy.folder().empty());
  }
  EXPECT_EQ(folder.names(), std::set<std::string>{"ABCDACT.P3"});
}

// TMPDIR naming a folder that is not there, for the time of one test.
class MissingTemporaryFolder {
 public:
  explicit MissingTemporaryFolder(const fs::path& missing) {
    // The value is copied into a string first, because setenv may invalidate the pointer that
    // getenv returned.
    if (const char* old = std::getenv("TMPDIR")) old_ = old;
    setenv("TMPDIR", missing.c_str(), 1);
  }
  ~MissingTemporaryFolder() {
    // A variable that was not set before is removed again, as an empty TMPDIR is not the same as
    // none.
    if (old_) {
      setenv("TMPDIR", old_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(LocalP3Copy, AFailedCopyIsLoggedStillReadsTheLocalFolderAndRemovesNothingItDidNotMake) {
  ScratchFolder folder;
  putFile(folder / "ABCDACT.P3", "act");
  LogCapture log;
  {
    // Declared before the copy and so destroyed after it: TMPDIR still names the missing folder
    // while the copy cleans up.
    const MissingTemporaryFolder missing(folder / "no-such-folder");
    const LocalP3Copy copy(folder.path(), "ABCD", [](const fs::path&) { return true; });
    // isCopied() stays true although the copying failed; here the empty folder() shows that there
    // is nothing to read from.
    EXPECT_TRUE(copy.isCopied());
    EXPECT_TRUE(copy.folder().empty());
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not copy P3/Suretrak from inaccessible path: "));
  EXPECT_EQ(folder.names(), std::set<std::string>{"ABCDACT.P3"});
}

}  // namespace
