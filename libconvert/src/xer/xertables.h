#pragma once
// The staging tables of the XER import: the twelve XER tables the import reads,
// with the columns it reads of each, compiled in; and, for the developer's
// staging into a file, those widened by every table and field the file brings.
//
//   const StagingTable* task = findStagingTable("TASK", supportedXerTables());
//   task->findColumn("task_name")->sqlText();   // "task_name" TEXT
//
// Names that reach SQL are always quoted. Names taken from a file are also
// checked against isValidStagingIdentifier before they become tables or
// columns, so no file can make the staging run SQL of its own.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// The declared SQL type of a staging column: an SQLite affinity, so that the
// number texts of the file are stored as numbers in INTEGER and REAL columns.
enum class SqlColumnType { none = 0, integer = 1, real = 2, text = 3, blob = 4 };

enum class SqlColumnConstraint { none = 0, primaryKey = 1, notNull = 2, unique = 3 };

struct StagingColumn {
  std::string name;  // the XER field name
  SqlColumnType type = SqlColumnType::none;
  SqlColumnConstraint constraint = SqlColumnConstraint::none;

  // The column as CREATE TABLE lists it: the quoted name, then the type's and
  // the constraint's words ("proj_id" INTEGER PRIMARY KEY; a bare "guid").
  std::string sqlText() const;
};

// An XER table and the columns it is staged with, in definition order.
class StagingTable {
 public:
  explicit StagingTable(std::string name, const std::vector<StagingColumn>& columns = {});

  const std::string& name() const { return name_; }
  const std::vector<StagingColumn>& columns() const { return columns_; }

  // The column of exactly that name (case-sensitive, as the file's fields are
  // matched), or null.
  const StagingColumn* findColumn(std::string_view name) const;
  // Adds the column at the end. Refused (false) when a column of the same name
  // ignoring ASCII case exists: SQLite would see the two as one.
  bool addColumn(StagingColumn column);

 private:
  std::string name_;
  std::vector<StagingColumn> columns_;
  // By the names lower-cased in ASCII: SQLite compares identifiers ignoring
  // ASCII case.
  std::map<std::string, std::size_t, std::less<>> byFoldedName_;
};

// The twelve tables the import reads (PROJECT, PROJWBS, TASK, ACTVTYPE,
// ACTVCODE, TASKACTV, CALENDAR, TASKPRED, RSRC, RSRCRATE, TASKRSRC,
// SCHEDOPTIONS), built on first use and never changed.
const std::vector<StagingTable>& supportedXerTables();

// The definition named exactly so (case-sensitive), or null.
const StagingTable* findStagingTable(std::string_view name, const std::vector<StagingTable>& tables);
// The same, after logging at INFO which name is looked for.
const StagingTable* findSupportedTable(std::string_view name, const std::vector<StagingTable>& tables);

// The supported tables, widened by every table of the file (appended in file
// order) and every field of a "%F" line that its table does not have (appended
// untyped, in field order). A name that is not a valid identifier, or that
// clashes with another ignoring case, is skipped with a WARNING; a table left
// without columns is not kept.
std::vector<StagingTable> addUnknownXerTables(const std::vector<std::string_view>& lines);

// ^[A-Za-z_][A-Za-z0-9_]{0,63}$, and not SQLite's reserved "sqlite_" prefix.
bool isValidStagingIdentifier(std::string_view name);

// The name in double quotes, inner double quotes doubled: safe as a table or
// column name even when it is an SQL keyword such as order or group.
std::string quoteSqlIdentifier(std::string_view name);

}  // namespace prj_convert
