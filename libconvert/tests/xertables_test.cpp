/*
 * Checks the table definitions used to stage XER data: the built-in list, and how the %T and %F
 * lines of a text widen it. A StagingTable holds StagingColumns in order, and each column renders
 * its own piece of SQL from name, type and constraint. addUnknownXerTables takes the split lines
 * and returns the built-in tables followed by the new ones, so the same lookups work on either
 * list. Names from the text must pass the identifier check first, and refused ones are logged and
 * skipped.
 */
#include "xer/xertables.h"

#include "logcapture.h"
#include "xer/xerlines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace prj_convert;

namespace {

// Joins the names in list order, so one comparison checks both which tables there are and how they
// are ordered.
std::string namesOf(const std::vector<StagingTable>& tables) {
  std::string text;
  for (const StagingTable& table : tables) text += (text.empty() ? "" : ",") + table.name();
  return text;
}

std::string columnsOf(const StagingTable& table) {
  std::string text;
  for (const StagingColumn& column : table.columns()) text += (text.empty() ? "" : ",") + column.name;
  return text;
}

}  // namespace

TEST(XerTables, SupportsTheTablesTheImportReads) {
  const std::vector<StagingTable>& tables = supportedXerTables();
  EXPECT_EQ(namesOf(tables),
            "PROJECT,PROJWBS,TASK,ACTVTYPE,ACTVCODE,TASKACTV,CALENDAR,TASKPRED,RSRC,RSRCRATE,TASKRSRC,SCHEDOPTIONS");
  // The count covers all columns of the table, while the text is compared for one chosen column. A
  // column without a type, such as proj_node_flag, renders as its quoted name alone.
  struct Case {
    const char* table;
    std::size_t columns;
    const char* column;
    const char* sqlText;
  };
  const Case cases[] = {
      {"PROJECT", 4, "proj_id", "\"proj_id\" INTEGER PRIMARY KEY"},
      {"PROJWBS", 6, "proj_node_flag", "\"proj_node_flag\""},
      {"TASK", 27, "task_name", "\"task_name\" TEXT"},
      {"ACTVTYPE", 5, "actv_code_type_id", "\"actv_code_type_id\" INTEGER PRIMARY KEY"},
      {"ACTVCODE", 6, "short_name", "\"short_name\" TEXT"},
      {"TASKACTV", 4, "actv_code_id", "\"actv_code_id\" INTEGER"},
      {"CALENDAR", 7, "clndr_data", "\"clndr_data\" TEXT"},
      {"TASKPRED", 6, "lag_hr_cnt", "\"lag_hr_cnt\" INTEGER"},
      {"RSRC", 10, "def_qty_per_hr", "\"def_qty_per_hr\" REAL"},
      {"RSRCRATE", 3, "rsrc_id", "\"rsrc_id\" INTEGER PRIMARY KEY"},
      {"TASKRSRC", 7, "target_qty_per_hr", "\"target_qty_per_hr\" REAL"},
      {"SCHEDOPTIONS", 5, "sched_progress_override", "\"sched_progress_override\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    const StagingTable* table = findStagingTable(c.table, tables);
    // A failed ASSERT leaves the whole test, so the null pointer isn't followed, but the remaining
    // cases are not run either.
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns().size(), c.columns);
    const StagingColumn* column = table->findColumn(c.column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->sqlText(), c.sqlText);
  }
}

TEST(XerTables, ColumnTextsCarryTheTypeAndConstraintWords) {
  struct Case {
    StagingColumn column;
    const char* sqlText;
  };
  const Case cases[] = {
      {{"a", SqlColumnType::none, SqlColumnConstraint::none}, "\"a\""},
      {{"a", SqlColumnType::blob, SqlColumnConstraint::notNull}, "\"a\" BLOB NOT NULL"},
      {{"a", SqlColumnType::real, SqlColumnConstraint::unique}, "\"a\" REAL UNIQUE"},
      {{"a", SqlColumnType::text, SqlColumnConstraint::primaryKey}, "\"a\" TEXT PRIMARY KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sqlText);
    EXPECT_EQ(c.column.sqlText(), c.sqlText);
  }
}

// Lookup compares names exactly, including case and trailing blanks, unlike addColumn, which
// ignores case when it looks for a clash.
TEST(XerTables, FindsTablesAndColumnsByExactName) {
  const std::vector<StagingTable>& tables = supportedXerTables();
  EXPECT_EQ(findStagingTable("task", tables), nullptr);
  EXPECT_EQ(findStagingTable("TASK ", tables), nullptr);
  EXPECT_EQ(findStagingTable("", tables), nullptr);
  const StagingTable* task = findStagingTable("TASK", tables);
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->findColumn("TASK_ID"), nullptr);
  EXPECT_NE(task->findColumn("task_id"), nullptr);

  LogCapture log;
  EXPECT_EQ(findSupportedTable("TASKRSRC", tables)->name(), "TASKRSRC");
  EXPECT_TRUE(log.contains(google::GLOG_INFO, "Checking if TASKRSRC is supported"));
}

// SQLite treats column names that differ only in case as the same, so a table with both name and
// NAME could not be created. The first definition stays and the later one is refused with false.
TEST(XerTables, AColumnNameIsTakenOnceIgnoringCase) {
  StagingTable table("T");
  EXPECT_TRUE(table.addColumn({"name", SqlColumnType::text, SqlColumnConstraint::none}));
  EXPECT_FALSE(table.addColumn({"NAME", SqlColumnType::none, SqlColumnConstraint::none}));
  EXPECT_FALSE(table.addColumn({"name", SqlColumnType::none, SqlColumnConstraint::none}));
  EXPECT_TRUE(table.addColumn({"other", SqlColumnType::none, SqlColumnConstraint::none}));
  EXPECT_EQ(columnsOf(table), "name,other");
}

TEST(XerTables, UnknownTablesAndFieldsWidenTheDefinitions) {
  // UDFTYPE comes twice: its second header adds udf_type_label to the table made by the first, and
  // the repeated udf_type_id is taken once. PROJECT is built in and gains only guid, as GUID
  // clashes with it. The name task clashes with TASK and sqlite_stat1 is reserved. EMPTY has no
  // usable field and NOFIELDS has no %F line, so neither becomes a table.
  const std::string text =
      "ERMHDR\t19.12\n"
      "%T\tUDFTYPE\n%F\tudf_type_id\tudf_type_name\tudf_type_id\n"
      "%T\tPROJECT\n%F\tproj_id\tguid\tGUID\tproj_short_name\n"
      "%T\ttask\n%F\ttask_id\n"
      "%T\tEMPTY\n%F\t\t1st\n"
      "%T\tNOFIELDS\n"
      "%T\tUDFTYPE\n%F\tudf_type_label\n"
      "%T\tsqlite_stat1\n%F\ttbl\n"
      "%E\n";
  LogCapture log;
  const std::vector<StagingTable> tables = addUnknownXerTables(splitXerLines(text));
  EXPECT_EQ(namesOf(tables),
            "PROJECT,PROJWBS,TASK,ACTVTYPE,ACTVCODE,TASKACTV,CALENDAR,TASKPRED,RSRC,RSRCRATE,TASKRSRC,SCHEDOPTIONS,"
            "UDFTYPE");
  EXPECT_EQ(columnsOf(*findStagingTable("UDFTYPE", tables)), "udf_type_id,udf_type_name,udf_type_label");
  EXPECT_EQ(columnsOf(*findStagingTable("PROJECT", tables)),
            "proj_id,proj_short_name,last_recalc_date,plan_start_date,guid");
  // The text names fields but gives no types, so columns of a new table stay untyped.
  EXPECT_EQ(findStagingTable("UDFTYPE", tables)->columns().front().type, SqlColumnType::none);
  EXPECT_EQ(log.count(google::GLOG_INFO, "Found unknown table UDFTYPE (adding)"), 1);
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "GUID invalid field name (skipping)"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "task invalid table name (skipping)"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "1st invalid field name (skipping)"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "sqlite_stat1 invalid table name (skipping)"));
}

TEST(XerTables, IdentifiersAreLettersDigitsAndUnderscores) {
  struct Case {
    std::string name;
    bool valid;
  };
  // The limits are 64 characters, a first character that is not a digit, and ASCII only. The
  // prefix sqlite_ is refused in either case because SQLite reserves it, but sqlite without the
  // underscore passes.
  const std::vector<Case> cases = {
      {"TASK", true},
      {"_x", true},
      {"a1_B2", true},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
      {"", false},
      {"1a", false},
      {"a b", false},
      {"a-b", false},
      {"a\"b", false},
      {"a;b", false},
      {"caf\xC3\xA9", false},
      {"sqlite_master", false},
      {"SQLITE_x", false},
      {"sqlite", true},
      {"sqlitex_y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isValidStagingIdentifier(c.name), c.valid);
  }
}

// Doubling an inner quote keeps it from ending the identifier early: a"b becomes "a""b".
TEST(XerTables, QuotedIdentifiersDoubleTheirQuotes) {
  EXPECT_EQ(quoteSqlIdentifier("order"), "\"order\"");
  EXPECT_EQ(quoteSqlIdentifier("a\"b"), "\"a\"\"b\"");
  EXPECT_EQ(quoteSqlIdentifier(""), "\"\"");
}
