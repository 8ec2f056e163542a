/*
 * Converts sample XER files to SQLite databases in a scratch folder, then looks at the folder's
 * names and opens the results to see what was written. Comparing the complete set of names catches
 * stray files as well as missing ones. The failure cases check the opposite: nothing appears, and
 * a database already at the target keeps its content.
 */
#include "app/xertosqlite.h"

#include "logcapture.h"
#include "scratchfolder.h"
#include "xer/sqlitedatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

using namespace orvanto;

namespace {

std::string xerSample(const std::string& name) {
  return filetest::contentsOf(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name);
}

// The EXPECT does not stop the test, so a database that cannot be opened is reported here and then
// read as having no tables.
std::set<std::string> tablesIn(const std::filesystem::path& database) {
  std::set<std::string> tables;
  prj_convert::SqliteDatabase opened = prj_convert::SqliteDatabase::open(database.string());
  EXPECT_TRUE(opened);
  if (!opened) return tables;
  // sqlite_master also lists indexes and views; the type condition keeps them out of the set.
  prj_convert::SqliteStatement names = opened.prepare("SELECT name FROM sqlite_master WHERE type = 'table';");
  while (names && names.step() == SQLITE_ROW) tables.insert(std::string(names.columnText(0).value_or("")));
  return tables;
}

// Gives -1 when the query cannot be prepared or yields no row, so a missing table is told apart
// from an empty one, which gives 0.
int rowsIn(const std::filesystem::path& database, const std::string& table) {
  prj_convert::SqliteDatabase opened = prj_convert::SqliteDatabase::open(database.string());
  // SQL cannot bind a table name as a parameter, so it is quoted into the text. Callers pass plain
  // literals.
  prj_convert::SqliteStatement count = opened.prepare("SELECT COUNT(*) FROM \"" + table + "\";");
  return count && count.step() == SQLITE_ROW ? count.columnInt(0) : -1;
}

}  // namespace

TEST(XerToSqlite, TheDatabaseIsProposedInTheXerFilesFolderUnderItsStem) {
  EXPECT_EQ(xerDatabaseProposal("/work/exports/bridge.xer"), "/work/exports/bridge.sqlite3");
  // Only the last extension is replaced, whatever its case: "bridge.v2" survives as the stem.
  EXPECT_EQ(xerDatabaseProposal("/work/exports/bridge.v2.XER"), "/work/exports/bridge.v2.sqlite3");
}

TEST(XerToSqlite, ANameWithoutExtensionGetsSqlite3AndHoldsEveryTableOfTheFile) {
  filetest::ScratchFolder folder;
  const auto xer = folder / "unknown-tables.xer";
  filetest::putFile(xer, xerSample("unknown-tables.xer"));

  // nullopt is success here: the function returns a failure or nothing.
  EXPECT_EQ(convertXerToSqlite(xer, folder / "staging"), std::nullopt);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"unknown-tables.xer", "staging.sqlite3"}));
  // A name with an extension is taken as it is.
  EXPECT_EQ(convertXerToSqlite(xer, folder / "staging.db"), std::nullopt);

  for (const char* database : {"staging.sqlite3", "staging.db"}) {
    SCOPED_TRACE(database);
    // The import's own tables are made whether the file has them or not;
    // the file's others (UDFTYPE, CURRTYPE) are staged too, with their rows.
    const std::set<std::string> tables = tablesIn(folder / database);
    for (const char* table : {"UDFTYPE", "PROJECT", "CURRTYPE", "TASK"}) EXPECT_TRUE(tables.contains(table)) << table;
    EXPECT_EQ(rowsIn(folder / database, "UDFTYPE"), 2);
    EXPECT_EQ(rowsIn(folder / database, "PROJECT"), 1);
    EXPECT_EQ(rowsIn(folder / database, "CURRTYPE"), 1);
    // 0 and not -1: the table is there although the file brings no rows for it.
    EXPECT_EQ(rowsIn(folder / database, "TASK"), 0);
  }
}

TEST(XerToSqlite, AFailureIsShownAndLeavesNoFileAndAnExistingTargetAsItWas) {
  filetest::ScratchFolder folder;
  const auto badHeader = folder / "bad-header.xer";
  filetest::putFile(badHeader, xerSample("bad-header.xer"));
  const auto empty = folder / "empty.xer";
  filetest::putFile(empty, "");

  struct Case {
    const char* name;
    std::filesystem::path xer;
    bool existingTarget;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a bad header, new target", badHeader, false, "Missing XER format file header."},
      {"a bad header, existing target", badHeader, true, "Missing XER format file header."},
      {"an empty file, existing target", empty, true, "Missing XER format file header."},
      {"no such file", folder / "absent.xer", true, "Could not open the XER file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto target = folder / "staging.sqlite3";
    // Each case starts without a target, whatever the last one left; remove is no error when there
    // is nothing to remove.
    std::filesystem::remove(target);
    if (c.existingTarget) filetest::putFile(target, "an earlier database");
    const std::set<std::string> before = folder.names();

    LogCapture log;
    // Named without its extension, so the file at risk is the staging.sqlite3 prepared above.
    const std::optional<ImportFailure> failure = convertXerToSqlite(c.xer, folder / "staging");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, (ImportFailure{c.message, "XER import error"}));
    EXPECT_TRUE(log.contains(google::GLOG_ERROR, c.message));
    EXPECT_EQ(folder.names(), before) << "a file was left or removed";
    // The names alone would not show that the old file had been overwritten under the same name.
    if (c.existingTarget) {
      EXPECT_EQ(filetest::contentsOf(target), "an earlier database");
    }
  }
}

// SQLite finds a rollback journal by name, the database's name plus "-journal". One left from the
// old database would sit beside the new one as if it belonged to it, so it has to go too.
TEST(XerToSqlite, AStaleJournalBesideTheTargetGoesWithTheOldDatabase) {
  filetest::ScratchFolder folder;
  const auto xer = folder / "minimal.xer";
  filetest::putFile(xer, xerSample("minimal.xer"));
  filetest::putFile(folder / "staging.sqlite3", "an earlier database");
  filetest::putFile(folder / "staging.sqlite3-journal", "an earlier journal");

  EXPECT_EQ(convertXerToSqlite(xer, folder / "staging.sqlite3"), std::nullopt);
  EXPECT_EQ(folder.names(), (std::set<std::string>{"minimal.xer", "staging.sqlite3"}));
  // The earlier target was plain text, so rows that can be read prove it was replaced by a real
  // database.
  EXPECT_GT(rowsIn(folder / "staging.sqlite3", "PROJECT"), 0);
}
