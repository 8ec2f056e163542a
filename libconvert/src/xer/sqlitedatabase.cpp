/*
 * Forwards to the SQLite C API through two move-only handles and leaves the result codes of
 * binding and stepping to the caller. A connection comes from open and statements from its
 * prepare; a statement is then bound, stepped and read column by column. A null pointer marks an
 * empty handle: moving from, finalizing or closing a handle leaves it null, so its destructor can
 * still run afterwards.
 */
#include "xer/sqlitedatabase.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <limits>
#include <utility>

namespace prj_convert {

SqliteStatement::~SqliteStatement() { finalize(); }

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
  if (this != &other) {
    // The old statement must go before its pointer is overwritten, or it would leak. Without the
    // self-check, a self-move would finalize the very statement it should keep.
    finalize();
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

int SqliteStatement::bindInt(int parameter, int value) { return sqlite3_bind_int(statement_, parameter, value); }

int SqliteStatement::step() { return sqlite3_step(statement_); }

void SqliteStatement::reset() { sqlite3_reset(statement_); }

void SqliteStatement::finalize() noexcept {
  // SQLite takes a null statement as a no-op, so finalizing twice does nothing.
  sqlite3_finalize(statement_);
  statement_ = nullptr;
}

bool SqliteStatement::isNull(int column) const { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

int SqliteStatement::columnInt(int column) const { return sqlite3_column_int(statement_, column); }

std::int64_t SqliteStatement::columnInt64(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(statement_, column); }

std::optional<std::string_view> SqliteStatement::columnText(int column) const {
  const unsigned char* text = sqlite3_column_text(statement_, column);
  // SQL NULL gives no text, while an empty string gives a view of length 0, so callers can tell
  // them apart.
  if (text == nullptr) return std::nullopt;
  // The size is asked after the text: asking first could convert the value twice.
  return std::string_view(reinterpret_cast<const char*>(text),
                          static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

SqliteDatabase::~SqliteDatabase() { close(); }

SqliteDatabase::SqliteDatabase(SqliteDatabase&& other) noexcept : database_(std::exchange(other.database_, nullptr)) {}

SqliteDatabase& SqliteDatabase::operator=(SqliteDatabase&& other) noexcept {
  if (this != &other) {
    close();
    database_ = std::exchange(other.database_, nullptr);
  }
  return *this;
}

SqliteDatabase SqliteDatabase::open(const std::string& name) {
  sqlite3* database = nullptr;
  // One thread uses a connection (the import's), so SQLite's own locking of
  // every call is pure cost: about a tenth of the staging's time.
  const int result = sqlite3_open_v2(name.c_str(), &database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  // Wrapped before the result is looked at: a failed open usually still yields a connection, which
  // has to be closed too.
  SqliteDatabase handle(database);
  if (result != SQLITE_OK) {
    LOG(ERROR) << "Could not open sqlite database '" << name
               << "': " << (database != nullptr ? sqlite3_errmsg(database) : sqlite3_errstr(result));
    // Closed only after the log line, which reads its message from this connection.
    handle.close();
  }
  return handle;
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) const {
  // SQLite takes the length as an int, and a longer text would not survive the cast below.
  if (sql.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return {};
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  sqlite3_prepare_v2(database_, sql.data(), static_cast<int>(sql.size()), &statement, &tail);
  SqliteStatement prepared(statement);
  if (prepared && tail != nullptr) {
    // The tail points just past the first statement. After "SELECT 1; " only a blank is left and
    // the statement stays; after "SELECT 1; SELECT 2;" the second one is left, so the handle is
    // emptied. A trailing comment empties it as well.
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (rest.find_first_not_of(" \t\r\n") != std::string_view::npos) prepared.finalize();
  }
  return prepared;
}

bool SqliteDatabase::execute(const char* sql) const {
  return sqlite3_exec(database_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string SqliteDatabase::errorMessage() const { return database_ != nullptr ? sqlite3_errmsg(database_) : ""; }

void SqliteDatabase::close() noexcept {
  sqlite3_close_v2(database_);
  database_ = nullptr;
}

}  // namespace prj_convert
