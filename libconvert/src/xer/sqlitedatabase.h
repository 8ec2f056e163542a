#pragma once
// Owning handles of an SQLite connection and of a statement prepared on it, so
// that every exit of the XER import, an exception included, finalizes its
// statements and closes its staging database.
//
//   SqliteDatabase database = SqliteDatabase::open(":memory:");
//   SqliteStatement rows = database.prepare("SELECT proj_id, proj_short_name FROM \"PROJECT\";");
//   while (rows && rows.step() == SQLITE_ROW) use(rows.columnInt(0), rows.columnText(1));
//
// The SQLite header stays out of this one: code that steps statements and
// compares result codes includes <sqlite3.h> itself and may use get().

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace prj_convert {

// A prepared statement, finalized when the handle goes. Empty when the
// statement did not prepare; stepping an empty handle is not allowed.
class SqliteStatement {
 public:
  SqliteStatement() = default;
  explicit SqliteStatement(sqlite3_stmt* statement) noexcept : statement_(statement) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement& operator=(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  explicit operator bool() const noexcept { return statement_ != nullptr; }
  sqlite3_stmt* get() const noexcept { return statement_; }

  // Binds a "?" parameter (numbered from 1); sqlite3_bind_int's result code.
  int bindInt(int parameter, int value);
  // sqlite3_step's result code (SQLITE_ROW, SQLITE_DONE or an error).
  int step();
  // Back to before the first row; the bound values stay.
  void reset();
  void finalize() noexcept;

  // Readers of the current row; column numbers count from 0. A NULL column
  // reads as 0, 0.0 or no text.
  bool isNull(int column) const;
  int columnInt(int column) const;
  std::int64_t columnInt64(int column) const;
  double columnDouble(int column) const;
  // The column as UTF-8, valid until the next step, reset or finalize.
  std::optional<std::string_view> columnText(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// An open connection, closed when the handle goes (sqlite3_close_v2, so the
// connection also goes when a statement outlives the handle by a moment).
class SqliteDatabase {
 public:
  SqliteDatabase() = default;
  ~SqliteDatabase();
  SqliteDatabase(SqliteDatabase&& other) noexcept;
  SqliteDatabase& operator=(SqliteDatabase&& other) noexcept;
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  // Opens or creates the database of that name (":memory:" for a private one
  // in memory), for use by one thread at a time. Logs at ERROR and returns an
  // empty handle when it cannot.
  static SqliteDatabase open(const std::string& name);

  explicit operator bool() const noexcept { return database_ != nullptr; }
  sqlite3* get() const noexcept { return database_; }

  // Compiles exactly one statement. Empty when it does not compile or when
  // anything but blanks follows the first statement, so that text built from
  // a file can never smuggle a second one in; errorMessage() then says why.
  SqliteStatement prepare(std::string_view sql) const;
  // Runs a fixed statement (transactions, pragmas); false when it fails.
  bool execute(const char* sql) const;
  // The database's message for the last failure.
  std::string errorMessage() const;
  void close() noexcept;

 private:
  explicit SqliteDatabase(sqlite3* database) noexcept : database_(database) {}
  sqlite3* database_ = nullptr;
};

}  // namespace prj_convert
