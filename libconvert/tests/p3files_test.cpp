/*
 * Checks how the files of a project are found whatever the letter case of their names, first by
 * the lookup alone and then by a whole import. findP3ProjectFile answers nothing when no regular
 * file matches, while findP3FilePath falls back to the plain name so that the record manager can
 * report it missing, and throws for an invalid project name. Both tests work on real files in
 * scratch folders.
 */
#include "p3bridge/p3files.h"

#include "activitymanager.h"
#include "btrieve/btrieveexception.h"
#include "p3importfixture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace prj_convert;
namespace fs = std::filesystem;
using filetest::putFile;
using filetest::ScratchFolder;

TEST(P3Files, AProjectFileIsFoundInAnyLetterCaseTheExactSpellingFirst) {
  ScratchFolder folder;
  ScratchFolder outside;
  putFile(folder / "efghdir.p3", "lower only");
  putFile(folder / "ABCDDIR.P3", "upper");
  // Stands beside ABCDDIR.P3, so the file system has to tell letter cases apart. With both there,
  // the exact spelling has to decide.
  putFile(folder / "abcddir.p3", "lower");
  putFile(folder / "MiXeACT.P3", "mixed");
  putFile(outside / "LINKDIR.P3", "elsewhere");
  // The target is a real file, so a lookup that followed the link would wrongly find it.
  fs::create_symlink(outside / "LINKDIR.P3", folder / "linkdir.p3");
  fs::create_directory(folder / "subsdir.p3");

  const struct {
    const char* name;
    P3File file;
    std::optional<fs::path> found;  // findP3ProjectFile
    fs::path path;                  // findP3FilePath
  } cases[] = {
      {"efgh", P3File::Directory, folder / "efghdir.p3", folder / "efghdir.p3"},
      {"EFGH", P3File::Directory, folder / "efghdir.p3", folder / "efghdir.p3"},
      {"ABCD", P3File::Directory, folder / "ABCDDIR.P3", folder / "ABCDDIR.P3"},
      {"mixed", P3File::Activities, std::nullopt, fs::path()},  // no project name: refused below
      {"MIXE", P3File::Activities, folder / "MiXeACT.P3", folder / "MiXeACT.P3"},
      {"MIXE", P3File::Relationships, std::nullopt, folder / "MIXEREL.P3"},
      // A link or a folder of that name is no project file: the record
      // manager is given the plain name, which it reports missing.
      {"LINK", P3File::Directory, std::nullopt, folder / "LINKDIR.P3"},
      {"SUBS", P3File::Directory, std::nullopt, folder / "SUBSDIR.P3"},
      {"NONE", P3File::Relationships, std::nullopt, folder / "NONEREL.P3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findP3ProjectFile(folder.path(), c.name, p3FileSuffix(c.file)), c.found) << c.name;
    // An empty path in the table stands for the exception.
    if (c.path.empty()) {
      EXPECT_THROW(findP3FilePath(folder.path(), c.name, c.file), btrieve_exception) << c.name;
    } else {
      EXPECT_EQ(findP3FilePath(folder.path(), c.name, c.file), c.path) << c.name;
    }
  }
  // The same pair of files as in the ABCD case, asked for in lower case: now the other one is the
  // exact match.
  EXPECT_EQ(findP3ProjectFile(folder.path(), "abcd", "dir.p3"), folder / "abcddir.p3");
  // A folder that is not there holds nothing; the plain name is tried.
  EXPECT_EQ(findP3ProjectFile(folder / "missing", "ABCD", "DIR.P3"), std::nullopt);
  EXPECT_EQ(findP3FilePath(folder / "missing", "ABCD", P3File::Directory), folder / "missing" / "ABCDDIR.P3");
}

TEST(P3Files, AProjectWhoseFilesAreAllLowerCaseImportsThroughTheRecordManager) {
  ScratchFolder folder;
  P3ProjectData data = p3test::dailyProject();
  data.activities = {p3test::task("A100"), p3test::task("A110")};
  ASSERT_TRUE(data.writeTo(folder.path(), "EFGH"));
  // Should the iterator meet a renamed file again, its name is already in lower case and renaming
  // it to itself does nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
    std::string lower = entry.path().filename().string();
    // The cast matters because tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::rename(entry.path(), folder / lower);
  }
  ASSERT_TRUE(fs::exists(folder / "efghdir.p3"));
  // Makes sure that joining the given name and the usual suffix would miss the file, so that the
  // import can succeed only through the lookup.
  ASSERT_FALSE(fs::exists(folder / "efghDIR.P3"));

  auto fake = std::make_shared<FakeRecordManager>();
  // Nothing was added to the fake with addTo here, so it has to take the records from the files on
  // disk.
  fake->setReadsDisk(true);
  const ScopedRecordManager engine(fake);
  const P3ImportResult result = importP3Project(
      folder.path(), {}, "efgh", [](std::int32_t, std::int32_t, const std::string&) {},
      [](const fs::path&) { return false; });
  // Checked first, so that a failed import shows its message and stops before the project is used.
  ASSERT_EQ(result.status, P3ImportStatus::Ok) << result.message;
  ASSERT_NE(result.project, nullptr);
  EXPECT_EQ(result.project->description, "Plant Shutdown");
  EXPECT_EQ(result.project->getActiveActivityManager()->getActivityCount(), 2u);
  EXPECT_EQ(fake->openFileCount(), 0);
}

}  // namespace
