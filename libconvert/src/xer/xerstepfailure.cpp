/*
 * Ends a row loop: normal results pass, any other is logged and its statement finalized.
 */
#include "xer/xerstepfailure.h"

#include <glog/logging.h>
#include <sqlite3.h>

namespace prj_convert {

bool failedStep(int result, SqliteStatement& statement) {
  if (result == SQLITE_ROW || result == SQLITE_DONE) return false;
  LOG(ERROR) << "SQLITE3 error";
  statement.finalize();
  return true;
}

}  // namespace prj_convert
