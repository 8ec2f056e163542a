/*
 * Tests the staging of an XER text in an SQLite database by loading small fixture files and
 * reading the tables back with SQL. A fixture goes through fixtureText() and stage() into
 * loadXerIntoDatabase(), and rowsOf() turns a query on the result into one string, so that a test
 * compares plain texts. Databases live in memory unless a test needs the file itself; then a
 * ScratchFile supplies the path and reopen() looks at what was left on disk. Refused rows and
 * skipped names are checked through the captured log, as the staging goes on after them.
 */
#include "xer/xerdatabase.h"

#include "logcapture.h"
#include "windows1252.h"
#include "xer/xerusererror.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace prj_convert;

namespace {

// XER files are windows-1252; the staging takes UTF-8, as the import hands it over.
std::string fixtureText(const std::string& name) {
  // Binary mode keeps the line breaks as they are in the file, which the CR and CRLF fixtures
  // depend on.
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  // A function that returns a value cannot use ASSERT_TRUE, so with an unreadable fixture the test
  // goes on with an empty text.
  EXPECT_TRUE(in) << name;
  return base::windows1252ToUtf8(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

const XerProgress kNoProgress = [](double, const std::string&) {};

// With the default name the database is gone once the returned object is destroyed, so a test that
// looks at the result through a second connection passes a file path. In the cases below,
// keepUnknownTables false is the import path and true the developer path.
SqliteDatabase stage(const std::string& fixture, bool keepUnknownTables, const std::string& databaseName = ":memory:") {
  return loadXerIntoDatabase(fixtureText(fixture), databaseName, keepUnknownTables, kNoProgress);
}

// The rows of a query, one line each, columns separated by "|", NULL spelt out.
std::string rowsOf(const SqliteDatabase& database, const std::string& sql) {
  SqliteStatement query = database.prepare(sql);
  // A statement that can't be prepared yields SQLite's message in angle brackets, so a missing
  // table shows up in the failed comparison instead of passing as an empty result.
  if (!query) return "<" + database.errorMessage() + ">";
  std::string text;
  int result;
  while ((result = query.step()) == SQLITE_ROW) {
    if (!text.empty()) text += '\n';
    for (int column = 0; column < sqlite3_column_count(query.get()); ++column) {
      if (column > 0) text += '|';
      // The separator isn't escaped: in the calendar case the last column is itself
      // "(0||CalendarData()())", so its bars belong to the value and not to empty columns.
      text += query.isNull(column) ? std::string("NULL") : std::string(*query.columnText(column));
    }
  }
  if (result != SQLITE_DONE) text += "<" + database.errorMessage() + ">";
  return text;
}

// Every staged table with its rows, for comparing two stagings.
std::string everyRowOf(const SqliteDatabase& database) {
  std::string text;
  // Only the supported tables are walked, so a table kept from the file beyond these doesn't take
  // part in the comparison. Where a column is the INTEGER PRIMARY KEY, as in RSRCRATE, ordering by
  // rowid means ordering by that key.
  for (const StagingTable& table : supportedXerTables())
    text += table.name() + ":\n" + rowsOf(database, "SELECT * FROM \"" + table.name() + "\" ORDER BY rowid;") + "\n";
  return text;
}

// A file path of this test's own in the temporary folder, gone before and after.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& name)
      : path_(std::filesystem::path(::testing::TempDir()) / ("orvanto-xerdatabase-" + name)) {
    std::filesystem::remove(path_);
  }
  // Also removes a folder as long as it is empty, which RefusesToReplaceAFolder needs. Tests
  // declare the ScratchFile before the database they reopen on it, so the connection is destroyed
  // first and the file after it.
  ~ScratchFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Opening creates a file that isn't there yet, so success alone doesn't prove that the staging
// wrote something; the queries that follow do.
SqliteDatabase reopen(const std::string& path) {
  SqliteDatabase database = SqliteDatabase::open(path);
  EXPECT_TRUE(database) << path;
  return database;
}

}  // namespace

TEST(XerDatabase, StagesTheRowsOfAFile) {
  struct Case {
    const char* name;
    const char* fixture;
    bool keepUnknownTables;
    // The case that counts foreign names in sqlite_schema works because the developer path makes
    // no indexes; these would be listed there beside the tables.
    const char* sql;
    const char* rows;
  };
  // The key columns explain several results. SQLite numbers a NULL in an INTEGER PRIMARY KEY
  // itself, starting at 1 in an empty table, hence "1|Keyless"; a repeated key or one that isn't
  // an integer fails the insert, hence only "1|First" remains. Column types decide how a value
  // reads back: a REAL cost comes as 100.0, an INTEGER key as 4513, and the key of an unknown
  // table stays text. The euro sign in the windows-1252 case is byte 80 in the file and E2 82 AC
  // here.
  const std::vector<Case> cases = {
      {"project row, numbers stored as integers", "minimal.xer", false,
       "SELECT proj_id, typeof(proj_id), proj_short_name, last_recalc_date, plan_start_date FROM PROJECT;",
       "4513|integer|BRIDGE-01|2026-02-02 00:00|2026-01-05 00:00"},
      {"calendar row, empty fields are NULL", "minimal.xer", false,
       "SELECT clndr_id, default_flag, clndr_name, day_hr_cnt, typeof(day_hr_cnt), base_clndr_id, clndr_data "
       "FROM CALENDAR;",
       "597|Y|Standard 5 Day Workweek|8|integer|NULL|(0||CalendarData()())"},
      {"WBS rows", "minimal.xer", false, "SELECT wbs_id, parent_wbs_id, seq_num, wbs_name FROM PROJWBS ORDER BY rowid;",
       "9001|8000|0|Bridge\n9002|9001|10|Foundations"},
      {"task rows in file order", "minimal.xer", false,
       "SELECT task_id, wbs_id, clndr_id, task_code, task_name, task_type, remain_drtn_hr_cnt, early_start_date "
       "FROM TASK ORDER BY rowid;",
       "70001|9002|597|A1000|Excavate|TT_Task|40|2026-02-02 08:00\n"
       "70002|9002|597|A1010|Pour footings|TT_Task|24|2026-02-09 08:00\n"
       "70003|9002|597|A1020|Foundations done|TT_FinMile|0|NULL"},
      {"relationship rows", "minimal.xer", false,
       "SELECT proj_id, task_id, pred_task_id, pred_type, lag_hr_cnt, typeof(lag_hr_cnt) FROM TASKPRED ORDER BY rowid;",
       "4513|70002|70001|PR_FS|0|integer\n4513|70003|70002|PR_FS|8|integer"},
      {"a supported table the file lacks is empty", "minimal.xer", false, "SELECT count(*) FROM TASKRSRC;", "0"},
      {"only the defined columns are staged", "minimal.xer", false,
       "SELECT group_concat(name, ',') FROM pragma_table_info('PROJECT');",
       "proj_id,proj_short_name,last_recalc_date,plan_start_date"},
      {"kept unknown fields widen a supported table", "minimal.xer", true,
       "SELECT group_concat(name, ',') FROM pragma_table_info('PROJECT');",
       "proj_id,proj_short_name,last_recalc_date,plan_start_date,fy_start_month_num,guid"},
      {"short rows leave the missing trailing fields NULL", "short-rows.xer", false,
       "SELECT task_id, proj_id, wbs_id, task_code, task_name FROM TASK ORDER BY rowid;",
       "80001|4513|9002|B1|Full row\n"
       "80002|4513|9002|NULL|NULL\n"
       "80003|NULL|NULL|NULL|NULL\n"
       "80004|NULL|NULL|NULL|NULL\n"
       "80005|4513|9002|B5|Extra fields"},
      {"an unknown table is dropped on the import path", "unknown-tables.xer", false,
       "SELECT count(*) FROM sqlite_schema WHERE name IN ('UDFTYPE', 'CURRTYPE');", "0"},
      {"an unknown field is skipped by position", "unknown-tables.xer", false,
       "SELECT proj_id, proj_short_name FROM PROJECT;", "4513|BRIDGE-01"},
      {"a kept unknown table holds its rows as texts", "unknown-tables.xer", true,
       "SELECT udf_type_id, typeof(udf_type_id), table_name, udf_type_label FROM UDFTYPE ORDER BY rowid;",
       "300|text|TASK|Risk\n301|text|TASK|Owner"},
      {"a kept unknown field holds its values", "unknown-tables.xer", true,
       "SELECT proj_id, guid, proj_short_name FROM PROJECT;", "4513|abcGUID==|BRIDGE-01"},
      {"windows-1252 names arrive as UTF-8", "cp1252-names.xer", false, "SELECT task_name FROM TASK;",
       "Caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\xA6xy"},
      {"a repeated or non-integer key is refused", "duplicate-and-missing-keys.xer", false,
       "SELECT task_id, task_name FROM TASK;", "1|First"},
      {"the first rate row of a resource is kept", "duplicate-and-missing-keys.xer", false,
       "SELECT rsrc_id, cost_per_qty, max_qty_per_hr FROM RSRCRATE;", "5|100.0|1.0"},
      {"an empty key is assigned by the database", "duplicate-and-missing-keys.xer", false,
       "SELECT proj_id, proj_short_name FROM PROJECT;", "1|Keyless"},
      {"lone quotes and blanks are kept, a doubled quote is one, an empty field name skips its position",
       "field-quirks.xer", false, "SELECT task_id, task_code, task_name FROM TASK ORDER BY rowid;",
       "1|\"A1\"|   \n2|NULL|\"Quoted \"name\"\""},
      {"a field line without a known field stages no row", "field-quirks.xer", false,
       "SELECT (SELECT count(*) FROM RSRC) + (SELECT count(*) FROM CALENDAR);", "0"},
      {"a crafted field name leaves the table and its row alone", "crafted-names.xer", false,
       "SELECT task_id, task_name FROM TASK;", "1|Kept"},
      {"kept: a crafted table name creates nothing", "crafted-names.xer", true,
       "SELECT count(*) FROM sqlite_schema WHERE name NOT IN ('PROJECT', 'PROJWBS', 'TASK', 'ACTVTYPE', 'ACTVCODE', "
       "'TASKACTV', 'CALENDAR', 'TASKPRED', 'RSRC', 'RSRCRATE', 'TASKRSRC', 'SCHEDOPTIONS', 'ORDERS');",
       "0"},
      {"kept: a crafted field name drops no table", "crafted-names.xer", true, "SELECT task_id, task_name FROM TASK;",
       "1|Kept"},
      {"kept: keywords are column names, invalid names are skipped", "crafted-names.xer", true,
       "SELECT group_concat(name, ',') FROM pragma_table_info('ORDERS');", "order,group,select"},
      {"kept: keyword columns hold their values", "crafted-names.xer", true,
       "SELECT \"order\", \"group\", \"select\" FROM ORDERS;", "1|2|3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SqliteDatabase database = stage(c.fixture, c.keepUnknownTables);
    EXPECT_EQ(rowsOf(database, c.sql), c.rows);
  }
}

// The LF file gives the reference. The others must stage the same rows, which fails if a CRLF pair
// counts as two line ends with a row between them or if a blank line becomes a row.
TEST(XerDatabase, LineBreaksOfEveryKindStageAlike) {
  const std::string expected = everyRowOf(stage("minimal.xer", false));
  for (const char* fixture : {"minimal-crlf.xer", "minimal-cr.xer", "blank-lines-mixed-breaks.xer"}) {
    SCOPED_TRACE(fixture);
    EXPECT_EQ(everyRowOf(stage(fixture, false)), expected);
  }
}

// The marker has to open the text exactly: a letter less, lower case, or something in front of it
// such as a blank line counts as no header, and each of these ends in the same exception.
TEST(XerDatabase, RefusesATextWithoutItsHeader) {
  struct Case {
    const char* name;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"another first line", fixtureText("bad-header.xer")},
      {"a blank first line", fixtureText("leading-blank-line.xer")},
      {"a byte-order mark", fixtureText("byte-order-mark.xer")},
      {"an empty file", fixtureText("empty.xer")},
      {"a shortened marker", "ERMHD\t19.12\n%E\n"},
      {"lower case", "ermhdr\t19.12\n%E\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    // A try block instead of EXPECT_THROW, because the message of the exception is compared too.
    try {
      loadXerIntoDatabase(c.text, ":memory:", false, kNoProgress);
      ADD_FAILURE() << "staged";
    } catch (const xer_user_error& e) {
      EXPECT_STREQ(e.what(), "Missing XER format file header.");
    }
    EXPECT_EQ(log.count(google::GLOG_ERROR, "XER import error: Mising XER format file header"), 1);
  }
}

TEST(XerDatabase, AHeaderAloneStagesEmptyTables) {
  const SqliteDatabase database = stage("header-only.xer", false);
  // The tables are made from the supported set and not from the file, so all twelve exist after a
  // header alone, and without unknown tables in the file keepUnknownTables makes no difference.
  EXPECT_EQ(rowsOf(database, "SELECT count(*) FROM sqlite_schema WHERE type = 'table';"), "12");
  EXPECT_EQ(everyRowOf(database), everyRowOf(stage("header-only.xer", true)));
}

TEST(XerDatabase, LogsWhatItFindsSkipsAndRefuses) {
  struct Case {
    const char* name;
    const char* fixture;
    bool keepUnknownTables;
    google::LogSeverity severity;
    // Part of a message. An empty fragment with a count of 0 states that nothing was logged at
    // that severity, and " invalid field name (skipping)" with its leading blank is what an empty
    // name leaves of the message.
    const char* fragment;
    // The number of matching messages: 2 for TASK in duplicate-and-missing-keys.xer, one for the
    // repeated key and one for the key that isn't an integer.
    int count;
  };
  const std::vector<Case> cases = {
      {"supported table", "minimal.xer", false, google::GLOG_INFO, "TASK supported", 1},
      {"split time", "minimal.xer", false, google::GLOG_INFO, "Time to split into lines: ", 1},
      {"populate time", "minimal.xer", false, google::GLOG_INFO, "Time to populate DB: ", 1},
      {"index time on the import path", "minimal.xer", false, google::GLOG_INFO, "Time to index DB: ", 1},
      {"no index on the developer path", "minimal.xer", true, google::GLOG_INFO, "Time to index DB: ", 0},
      {"a valid file refuses nothing", "minimal.xer", false, google::GLOG_ERROR, "", 0},
      {"short rows refuse nothing", "short-rows.xer", false, google::GLOG_ERROR, "", 0},
      {"unsupported table", "unknown-tables.xer", false, google::GLOG_INFO, "UDFTYPE unsupported (skipping)", 1},
      {"kept: table looked for", "unknown-tables.xer", true, google::GLOG_INFO, "Checking if UDFTYPE is supported", 1},
      {"kept: unknown table added", "unknown-tables.xer", true, google::GLOG_INFO,
       "Found unknown table UDFTYPE (adding)", 1},
      {"kept: unknown table staged", "unknown-tables.xer", true, google::GLOG_INFO, "UDFTYPE supported", 1},
      {"repeated and non-integer keys", "duplicate-and-missing-keys.xer", false, google::GLOG_ERROR,
       "Error inserting into table TASK: ", 2},
      {"repeated rate row", "duplicate-and-missing-keys.xer", false, google::GLOG_ERROR,
       "Error inserting into table RSRCRATE: UNIQUE constraint failed", 1},
      {"rows under a field line without a known field", "field-quirks.xer", false, google::GLOG_ERROR,
       "Error inserting into table RSRC: ", 1},
      {"rows under an empty field line", "field-quirks.xer", false, google::GLOG_ERROR,
       "Error inserting into table CALENDAR: ", 1},
      {"kept: an empty field name", "field-quirks.xer", true, google::GLOG_WARNING, " invalid field name (skipping)",
       1},
      {"kept: crafted table name", "crafted-names.xer", true, google::GLOG_WARNING,
       "x(a); ATTACH DATABASE '/tmp/orvanto-xer-injection-probe.sqlite3' AS e; CREATE TABLE e.t(b invalid table "
       "name (skipping)",
       1},
      {"kept: crafted field name", "crafted-names.xer", true, google::GLOG_WARNING,
       "x INTEGER); DROP TABLE TASK; -- invalid field name (skipping)", 1},
      {"kept: quote in a field name", "crafted-names.xer", true, google::GLOG_WARNING,
       "a\"b invalid field name (skipping)", 1},
      {"kept: digit first in a field name", "crafted-names.xer", true, google::GLOG_WARNING,
       "9lives invalid field name (skipping)", 1},
      {"kept: no table creation fails", "crafted-names.xer", true, google::GLOG_ERROR, "Could not create", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Has to exist before stage() runs to catch its messages, and is new for each case so that
    // counts don't add up.
    LogCapture log;
    stage(c.fixture, c.keepUnknownTables);
    EXPECT_EQ(log.count(c.severity, c.fragment), c.count);
  }
}

TEST(XerDatabase, ReportsTheShareOfLinesRead) {
  const std::string text = fixtureText("minimal.xer");
  // LF only, no blank line, one final break: every break ends one line.
  const auto lineCount = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
  std::vector<std::pair<double, std::string>> reports;
  loadXerIntoDatabase(text, ":memory:", false, XerProgress([&](double fraction, const std::string& step) {
                        reports.emplace_back(fraction, step);
                      }));
  // Every line but the header and the empty last one.
  ASSERT_EQ(reports.size(), static_cast<std::size_t>(lineCount) - 2);
  // The fraction is the line's index, with the header as 0, over all lines. With 10 breaks
  // lineCount is 11, and the 9 reports run from 1/11 to 9/11, so the last one stays below 1.
  for (std::size_t i = 0; i < reports.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(reports[i].first, static_cast<double>(i + 1) / lineCount);
    EXPECT_EQ(reports[i].second, "Reading file");
  }
}

// The fixture has a table name that would attach the probe file and create a table in it if it
// were run as SQL, and a field name that would drop TASK. The probe path must stay the same as in
// the fixture, or the check for the file proves nothing.
TEST(XerDatabase, CraftedNamesRunNoStatementOfTheirOwn) {
  const std::filesystem::path probe = "/tmp/orvanto-xer-injection-probe.sqlite3";
  std::filesystem::remove(probe);
  const ScratchFile target("crafted.sqlite3");
  stage("crafted-names.xer", true, target.path());
  EXPECT_FALSE(std::filesystem::exists(probe));
  const SqliteDatabase staged = reopen(target.path());
  EXPECT_EQ(rowsOf(staged, "SELECT name FROM pragma_database_list;"), "main");
  EXPECT_EQ(rowsOf(staged, "SELECT task_id, task_name FROM TASK;"), "1|Kept");
}

TEST(XerDatabase, StagingIntoAFileReplacesWhatWasThere) {
  const ScratchFile target("replaced.sqlite3");
  {
    // The inner block closes this connection before the staging replaces the file.
    const SqliteDatabase earlier = SqliteDatabase::open(target.path());
    ASSERT_TRUE(earlier.execute("CREATE TABLE stale (a); INSERT INTO stale VALUES (1);"));
  }
  stage("minimal.xer", true, target.path());
  // The second run meets a file that the first has just written, so replacing also has to work on
  // the staging's own output.
  stage("minimal.xer", true, target.path());
  const SqliteDatabase staged = reopen(target.path());
  EXPECT_EQ(rowsOf(staged, "SELECT count(*) FROM sqlite_schema WHERE name = 'stale';"), "0");
  EXPECT_EQ(rowsOf(staged, "SELECT count(*) FROM TASK;"), "3");
}

TEST(XerDatabase, RefusesToReplaceAFolder) {
  const ScratchFile target("folder.sqlite3");
  // The folder is empty, so a plain std::filesystem::remove() would delete it; the last
  // expectation holds the staging to leaving it in place.
  std::filesystem::create_directory(target.path());
  LogCapture log;
  try {
    stage("minimal.xer", true, target.path());
    ADD_FAILURE() << "staged";
  } catch (const xer_user_error& e) {
    EXPECT_STREQ(e.what(), "Could not replace the existing database file.");
  }
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not remove the existing file"));
  EXPECT_TRUE(std::filesystem::is_directory(target.path()));
}

// The twelve tables are already in the file when the exception comes, so a caller that gets
// xer_user_error still finds a database with empty tables at the path.
TEST(XerDatabase, TheHeaderIsCheckedAfterTheTablesAreCreated) {
  const ScratchFile target("bad-header.sqlite3");
  EXPECT_THROW(stage("bad-header.xer", false, target.path()), xer_user_error);
  const SqliteDatabase staged = reopen(target.path());
  EXPECT_EQ(rowsOf(staged, "SELECT count(*) FROM sqlite_schema WHERE type = 'table';"), "12");
  EXPECT_EQ(rowsOf(staged, "SELECT count(*) FROM TASK;"), "0");
}

TEST(XerDatabase, IndexesTheImportQueriesOnTheImportPathOnly) {
  // SQLite keeps no SQL for the indexes it makes for itself, so the NULL test leaves only those
  // created by a statement. Names sort by byte and "_" comes after the capitals, which puts
  // TASK_proj_id behind TASKRSRC_task_id.
  const char* const indexes =
      "SELECT tbl_name || '(' || name || ')' FROM sqlite_schema WHERE type = 'index' "
      "AND sql IS NOT NULL ORDER BY name;";
  EXPECT_EQ(rowsOf(stage("minimal.xer", false), indexes),
            "PROJWBS(PROJWBS_parent_wbs_id)\nTASKACTV(TASKACTV_actv_code_id)\nTASKPRED(TASKPRED_proj_id)\n"
            "TASKRSRC(TASKRSRC_task_id)\nTASK(TASK_proj_id)");
  EXPECT_EQ(rowsOf(stage("minimal.xer", true), indexes), "");
}

// SQLite is in autocommit mode exactly when no BEGIN is pending. A refused insert normally undoes
// just itself and leaves a surrounding transaction open, hence the two fixtures with refused rows.
TEST(XerDatabase, LeavesNoTransactionOpen) {
  for (const bool keepUnknownTables : {false, true}) {
    for (const char* fixture : {"minimal.xer", "field-quirks.xer", "duplicate-and-missing-keys.xer"}) {
      SCOPED_TRACE(std::string(fixture) + (keepUnknownTables ? " kept" : ""));
      const SqliteDatabase database = stage(fixture, keepUnknownTables);
      EXPECT_NE(sqlite3_get_autocommit(database.get()), 0);
    }
  }
}

// One placeholder stands for each name, in the order of the names, so values have to be bound in
// that order. The quotes make a keyword such as order usable as a column.
TEST(XerDatabase, InsertStatementQuotesEveryName) {
  EXPECT_EQ(stagingInsertSql("PROJECT", {"proj_id", "proj_short_name"}),
            "INSERT INTO \"PROJECT\" ( \"proj_id\", \"proj_short_name\" ) VALUES ( ?, ? );");
  EXPECT_EQ(stagingInsertSql("T", {"order"}), "INSERT INTO \"T\" ( \"order\" ) VALUES ( ? );");
}

// sqlite_schema holds the text of the statement, so types and keys are compared literally.
// RSRCRATE has its resource as primary key, which is why a second rate row for the same resource
// is refused above; TASKACTV has no key and accepts repeated rows.
TEST(XerDatabase, CreatesEachTableWithItsColumnTexts) {
  const SqliteDatabase database = stage("header-only.xer", false);
  EXPECT_EQ(rowsOf(database, "SELECT sql FROM sqlite_schema WHERE name = 'TASKACTV';"),
            "CREATE TABLE \"TASKACTV\" (\"proj_id\" INTEGER, \"task_id\" INTEGER, \"actv_code_type_id\" INTEGER, "
            "\"actv_code_id\" INTEGER)");
  EXPECT_EQ(rowsOf(database, "SELECT sql FROM sqlite_schema WHERE name = 'RSRCRATE';"),
            "CREATE TABLE \"RSRCRATE\" (\"rsrc_id\" INTEGER PRIMARY KEY, \"cost_per_qty\" REAL, "
            "\"max_qty_per_hr\" REAL)");
}
