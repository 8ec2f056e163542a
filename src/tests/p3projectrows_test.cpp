/*
 * Scans a folder for P3 projects and checks which entries become rows, which title a row gets and
 * from how many projects on an import asks first. A table creates one entry of each kind, some of
 * them leading to a second folder outside. The rows found are then compared as a set of names,
 * since a folder lists its entries in no fixed order.
 */
#include "dialogs/p3importdlg.h"

#include "logcapture.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using filetest::putFile;
using filetest::ScratchFolder;
using orvanto::findP3ProjectRows;
using orvanto::P3ProjectRow;

// A DIR.P3 with the project's title (windows-1252) where the P3 programs keep it.
std::string rowsDirFile(const std::string& title) {
  // The title replaces as many zero bytes as it is long. With up to 24 bytes the file stays at
  // 3212, and zeros fill the rest of the field.
  std::string bytes(3188 + 24, '\0');
  bytes.replace(3188, title.size(), title);
  return bytes;
}

std::set<std::string> rowNames(const std::vector<P3ProjectRow>& rows) {
  std::set<std::string> names;
  for (const P3ProjectRow& row : rows) names.insert(row.name);
  return names;
}

// Which entries of a folder are projects: ten characters ending in ACC.P3 in
// any case, regular files or links to one of the folder's own files.
TEST(P3ProjectRows, TenCharacterProjectFilesOfTheFolderOnlyAndNoLinkLeadingOut) {
  ScratchFolder folder;
  ScratchFolder outside;
  const struct {
    std::string entry;
    const char* kind;  // "file", "folder", "link in", "link out", "dangling link"
    const char* name;  // the row's name; null: no row
  } cases[] = {
      {"ABCDACC.P3", "file", "ABCD"},
      {"efghacc.p3", "file", "efgh"},
      {"MnOpAcC.P3", "file", "MnOp"},
      {"\xC3\xA9tudACC.P3", "file", "\xC3\xA9tud"},  // ten characters in eleven bytes
      {"\xC3\xA9tudeACC.P3", "file", nullptr},       // eleven characters
      {"ABCDEACC.P3", "file", nullptr},
      {"ABCACC.P3", "file", nullptr},
      {"ABCDACC.P3X", "file", nullptr},
      {"ABCDDIR.P3", "file", nullptr},
      {"..xxACC.P3", "file", nullptr},
      {"WXYZACC.P3", "folder", nullptr},
      {"LINKACC.P3", "link in", "LINK"},
      {"AWAYACC.P3", "link out", nullptr},
      {"GONEACC.P3", "dangling link", nullptr},
  };
  std::set<std::string> expected;
  for (const auto& c : cases) {
    const fs::path path = folder / c.entry;
    const std::string kind = c.kind;
    if (kind == "file") putFile(path, "");
    if (kind == "folder") fs::create_directory(path);
    if (kind == "link in") fs::create_symlink(folder / "ABCDACC.P3", path);
    if (kind == "link out") {
      // The target is a real file with a fitting name, so the only ground for refusing the link is
      // that it leads out of the folder.
      putFile(outside / c.entry, "");
      fs::create_symlink(outside / c.entry, path);
    }
    if (kind == "dangling link") fs::create_symlink(folder / "nothing", path);
    if (c.name) expected.insert(c.name);
  }
  // Written after the loop, because the table puts an empty file under the same name.
  putFile(folder / "ABCDDIR.P3", rowsDirFile("Plant Shutdown"));

  const std::vector<P3ProjectRow> rows = findP3ProjectRows(folder.path());
  EXPECT_EQ(rowNames(rows), expected);
  // The set hides duplicates; comparing the number of rows catches a project listed twice.
  EXPECT_EQ(rows.size(), expected.size());
  // The other projects have no DIR.P3, which leaves their title empty but keeps their row.
  for (const P3ProjectRow& row : rows) EXPECT_EQ(row.title, row.name == "ABCD" ? "Plant Shutdown" : "") << row.name;
}

TEST(P3ProjectRows, AFolderThatIsNotThereOrNoFolderHasNoProjects) {
  ScratchFolder folder;
  putFile(folder / "ABCDACC.P3", "");
  LogCapture log;
  EXPECT_TRUE(findP3ProjectRows(folder / "missing").empty());
  // An existing file given in place of a folder.
  EXPECT_TRUE(findP3ProjectRows(folder / "ABCDACC.P3").empty());
  EXPECT_TRUE(findP3ProjectRows(fs::path()).empty());
  EXPECT_EQ(log.count(google::GLOG_ERROR, ""), 0) << "nothing to report";
}

TEST(P3ProjectRows, OnlyBulkImportOffFromSixProjectsOnAsksFirst) {
  // Five is the last count that goes ahead without asking, six the first that asks. With bulk
  // import on, even forty do not ask.
  EXPECT_FALSE(orvanto::p3ImportAsksFirst(5, false));
  EXPECT_TRUE(orvanto::p3ImportAsksFirst(6, false));
  EXPECT_TRUE(orvanto::p3ImportAsksFirst(40, false));
  EXPECT_FALSE(orvanto::p3ImportAsksFirst(40, true));
}

}  // namespace
