/*
 * Exercises the owning handles around an SQLite connection and its statements. Most tests open a
 * private in-memory database, prepare a statement, step it and read columns, using SQLite's own
 * result codes. The handles convert to bool, which is how a failed open, a refused statement or a
 * moved-from object shows itself.
 */
#include "xer/sqlitedatabase.h"

#include "logcapture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <utility>

using namespace prj_convert;

TEST(SqliteDatabase, PreparesExactlyOneStatement) {
  const SqliteDatabase database = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(database);
  struct Case {
    const char* name;
    const char* sql;
    bool prepares;
  };
  // The cases share one database and run in order, so their table names differ; a repeated name
  // would fail for the wrong reason.
  const Case cases[] = {
      {"one statement", "CREATE TABLE t (a INTEGER)", true},
      {"one statement with its semicolon and blanks", "CREATE TABLE u (a);  \n", true},
      {"a second statement", "CREATE TABLE v (a); DROP TABLE t", false},
      {"a second statement without a blank", "CREATE TABLE w (a);CREATE TABLE x (b)", false},
      {"bad syntax", "CREATE TABLE y ()", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SqliteStatement statement = database.prepare(c.sql);
    EXPECT_EQ(static_cast<bool>(statement), c.prepares);
    if (statement) {
      EXPECT_EQ(statement.step(), SQLITE_DONE);
    }
  }
  // Only the two accepted statements may have left a table. The list "t,u" shows that a refused
  // text did not run even its valid first half.
  SqliteStatement tables = database.prepare("SELECT group_concat(name, ',') FROM sqlite_schema;");
  ASSERT_EQ(tables.step(), SQLITE_ROW);
  EXPECT_EQ(tables.columnText(0).value_or(""), "t,u");
}

TEST(SqliteDatabase, ReadsColumnsOfEveryType) {
  const SqliteDatabase database = SqliteDatabase::open(":memory:");
  SqliteStatement row = database.prepare("SELECT 42, 5000000000, 2.5, 'caf\xC3\xA9', NULL;");
  ASSERT_TRUE(row);
  ASSERT_EQ(row.step(), SQLITE_ROW);
  EXPECT_EQ(row.columnInt(0), 42);
  // Five thousand million does not fit 32 bits, so a read through a narrower type would change it.
  EXPECT_EQ(row.columnInt64(1), 5000000000);
  EXPECT_DOUBLE_EQ(row.columnDouble(2), 2.5);
  EXPECT_EQ(row.columnText(3).value_or(""), "caf\xC3\xA9");
  EXPECT_FALSE(row.isNull(3));
  EXPECT_TRUE(row.isNull(4));
  EXPECT_FALSE(row.columnText(4).has_value());
  EXPECT_EQ(row.step(), SQLITE_DONE);
  // After SQLITE_DONE, reset puts the statement back before its first row, and the same row can be
  // stepped to again.
  row.reset();
  EXPECT_EQ(row.step(), SQLITE_ROW);
}

TEST(SqliteDatabase, BoundParametersSelectRows) {
  const SqliteDatabase database = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(database.execute("CREATE TABLE t (a INTEGER, b TEXT); INSERT INTO t VALUES (1, 'x'), (2, 'y');"));
  SqliteStatement query = database.prepare("SELECT b FROM t WHERE a = ?;");
  ASSERT_TRUE(query);
  for (const auto& [key, value] : {std::pair{2, "y"}, std::pair{1, "x"}}) {
    SCOPED_TRACE(key);
    // SQLite refuses to bind to a statement that has been stepped and not reset, so the reset
    // comes before the bind. On the first pass it changes nothing.
    query.reset();
    EXPECT_EQ(query.bindInt(1, key), SQLITE_OK);
    ASSERT_EQ(query.step(), SQLITE_ROW);
    EXPECT_EQ(query.columnText(0).value_or(""), value);
    EXPECT_EQ(query.step(), SQLITE_DONE);
  }
  // Parameters count from 1 and the query has a single one, so index 2 is out of range.
  EXPECT_NE(query.bindInt(2, 0), SQLITE_OK);
}

TEST(SqliteDatabase, MovedHandlesOwnTheirConnectionAlone) {
  SqliteDatabase first = SqliteDatabase::open(":memory:");
  ASSERT_TRUE(first.execute("CREATE TABLE t (a)"));
  SqliteDatabase second = std::move(first);
  EXPECT_FALSE(first);
  ASSERT_TRUE(second);
  // An in-memory database lives only as long as its connection. Finding table t here shows that
  // the move handed over the same connection and did not open a new one.
  SqliteStatement statement = second.prepare("SELECT count(*) FROM t;");
  SqliteStatement moved = std::move(statement);
  EXPECT_FALSE(statement);
  ASSERT_EQ(moved.step(), SQLITE_ROW);
  EXPECT_EQ(moved.columnInt(0), 0);
  // The connection goes when the last statement does, whatever the order.
  second.close();
  EXPECT_FALSE(second);
}

TEST(SqliteDatabase, ReportsADatabaseThatCannotBeOpened) {
  // The capture must exist before the open, which is when the error is logged.
  LogCapture log;
  const SqliteDatabase database = SqliteDatabase::open("/nonexistent-folder/for/the/staging.sqlite3");
  EXPECT_FALSE(database);
  EXPECT_TRUE(log.contains(google::GLOG_ERROR, "Could not open sqlite database '/nonexistent-folder/"));
}
