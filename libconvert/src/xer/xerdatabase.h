#pragma once
// Staging of an XER file: its tables are copied, row by row and field by
// field, into an SQLite database, one SQL table per XER table, and every later
// step of the import reads the project from there with queries.
//
//   SqliteDatabase database = loadXerIntoDatabase(utf8Text, ":memory:", false, progress);
//   SqliteStatement projects = database.prepare("SELECT proj_id FROM \"PROJECT\";");
//
// The import stages the supported tables in memory, with the indexes its
// per-row queries need; the developer's "XER to Sqlite3 Database..." stages
// every table of the file into a new file for inspection.

#include "xer/sqlitedatabase.h"
#include "xer/xerprogress.h"
#include "xer/xertables.h"

#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// Stages text, the whole XER file as UTF-8, into the database of that name
// (":memory:" for a private one; a file that exists is replaced). Without
// unknown tables kept, only the supported tables and their columns are staged,
// and indexed for the import; with them kept, every table and field of the file
// whose name is a valid identifier. A field's value is its text with each
// pair of double quotes read as one (xerFieldValue). Rows that the database
// refuses are logged at ERROR and skipped. Progress gets the share of lines
// read, with "Reading file". Bound values point into text, which the call only
// borrows, except those that held a pair of quotes. Throws xer_user_error
// "Missing XER format file header." (at line 1, record ERMHDR) when the first
// line does not begin with "ERMHDR" (after the tables are created), and when
// the database cannot be opened or an existing file cannot be replaced. The
// staging never stops early.
SqliteDatabase loadXerIntoDatabase(std::string_view text, const std::string& databaseName, bool keepUnknownTables,
                                   const base::Progress& progress);

// Creates the tables in one transaction and then switches synchronous writes
// and the journal off. False, with an ERROR, on the first table that cannot be
// created (the transaction is then left open) or a transaction that fails.
bool createStagingTables(const SqliteDatabase& database, const std::vector<StagingTable>& tables);
// One CREATE TABLE, prepared and stepped as a single statement. False, with
// ERROR "Could not create sqlite table '<name>': <message>", when it fails.
bool createStagingTable(const SqliteDatabase& database, const StagingTable& table);

// The statement that fills a table from a "%F" line whose fields at the kept
// positions carry these names: INSERT INTO "PROJECT" ( "proj_id", "proj_short_name" ) VALUES ( ?, ? );
std::string stagingInsertSql(std::string_view tableName, const std::vector<std::string_view>& fieldNames);

}  // namespace prj_convert
