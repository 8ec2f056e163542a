#include "xer/xerfuzzentry.h"

#include "windows1252.h"
#include "xer/xerdatabase.h"
#include "xer/xerimport.h"
#include "xer/xertables.h"
#include "xer/xerusererror.h"

#include "projectmanager.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace prj_convert {

namespace {

[[noreturn]] void stagingEscaped(const char* what, std::string_view name) {
  std::fprintf(stderr, "The staging ran SQL of the file's own: %s '%.*s'\n", what, static_cast<int>(name.size()),
               name.data());
  std::abort();
}

// What a statement smuggled in through a name would leave behind: a table
// under a name the checks refuse, or another database attached.
void checkNothingEscaped(const SqliteDatabase& database) {
  SqliteStatement tables = database.prepare("SELECT name FROM sqlite_schema WHERE type = 'table';");
  while (tables && tables.step() == SQLITE_ROW) {
    const std::string_view name = tables.columnText(0).value_or("");
    if (!isValidStagingIdentifier(name)) stagingEscaped("a table named", name);
  }
  SqliteStatement attached = database.prepare("PRAGMA database_list;");
  while (attached && attached.step() == SQLITE_ROW) {
    const std::string_view name = attached.columnText(1).value_or("");
    if (name != "main" && name != "temp") stagingEscaped("a database attached as", name);
  }
}

}  // namespace

int readXerBytes(const std::uint8_t* data, std::size_t size) {
  const std::string text = base::windows1252ToUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
  } catch (const xer_user_error&) {
    // A refusal is the expected outcome for most inputs.
  }
  try {
    const SqliteDatabase everyTable = loadXerIntoDatabase(text, ":memory:", true, base::silentProgress());
    checkNothingEscaped(everyTable);
  } catch (const xer_user_error&) {
  }
  // The whole import, as the application runs it on a file of one project:
  // the chooser is not asked to show anything and answers with no choice.
  try {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    importXer(
        input, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; }, base::silentProgress());
  } catch (const xer_user_error&) {
  }
  return 0;
}

}  // namespace prj_convert
