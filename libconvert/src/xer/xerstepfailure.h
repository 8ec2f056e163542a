#pragma once
// How an XER import step meets a database failure while it walks a query's
// rows: it logs, lets the statement go and ends with failure, so that the
// driver fails the import instead of building half a project.
//
//   int result;
//   while ((result = rows.step()) == SQLITE_ROW) ...
//   if (failedStep(result, rows)) return false;

#include "xer/sqlitedatabase.h"

namespace prj_convert {

// False for SQLITE_ROW and SQLITE_DONE. For any other result: logs "SQLITE3
// error" at ERROR, finalizes the statement and answers true.
bool failedStep(int result, SqliteStatement& statement);

}  // namespace prj_convert
