#pragma once
// XER tables as the export writes them: a name, column definitions and rows,
// turned into windows-1252 text byte for byte.
//
//   const Column taskId("task_id", [](const Row& r) { return std::to_string(r.getId(kind::Activity)); },
//                       kind::Activity);
//   Table task("TASK");
//   task.addColumn(taskId);        // the definition itself: it must outlive the table
//   task.addRow(row);
//   task.write(out);               // "%T\tTASK\n%F\ttask_id\n%R\t1000\n"
//
// Cells are computed only while the table is written, so the identifiers they
// ask for are numbered in writing order: row by row, left to right.

#include "xer/xerrow.h"

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert::xer {

// A column definition: created once and listed by every table that has the
// column, so a table keeps the definition, never a copy.
class Column {
 public:
  // The cell text of a row, UTF-8. It reads the row's slots and never changes the schedule.
  using ValueFunction = std::function<std::string(const Row&)>;
  // The same text appended to the given one: a column written on every row
  // of a large table (dates of 16 characters, past the short-string room)
  // then needs no text of its own per cell.
  using AppendFunction = std::function<void(const Row&, std::string&)>;

  // `kinds` tells a reader which slots the value reads; nothing consults it.
  Column(std::string name, ValueFunction value, std::uint32_t kinds);
  Column(std::string name, AppendFunction append, std::uint32_t kinds);

  const std::string& getName() const { return name_; }
  std::uint32_t getKinds() const { return kinds_; }
  std::string valueOf(const Row& row) const;
  // Replaces `text` with the cell text of the row.
  void valueInto(const Row& row, std::string& text) const;

 private:
  std::string name_;
  ValueFunction value_;
  AppendFunction append_;
  std::uint32_t kinds_;
};

class Table {
 public:
  explicit Table(std::string name);

  const std::string& getName() const { return name_; }
  // Appends the definition itself; it must outlive the table.
  void addColumn(const Column& column) { columns_.push_back(&column); }
  void addColumn(const Column&& column) = delete;
  // Appends a copy.
  void addRow(const Row& row) { rows_.push_back(row); }
  // Room for that many rows, so that a large table is not copied while it grows.
  void reserveRows(std::size_t count) { rows_.reserve(count); }
  std::size_t getRowCount() const { return rows_.size(); }

  // "%T", the name; "%F", the column names; one "%R" line per row: fields
  // joined by single tabs, every line ended by one line feed, everything in
  // windows-1252. A table without rows is its first two lines. An exception
  // from a value function leaves what was written before the current line.
  std::ostream& write(std::ostream& out) const;

 private:
  std::string name_;
  std::vector<const Column*> columns_;
  std::vector<Row> rows_;
};

// A table as the large sections write it: each row goes out as it is added,
// byte for byte what a Table holding the same rows writes, without keeping
// them. The identifiers its cells ask for are numbered as they are added.
//
//   TableWriter task(out, "TASK", columns);   // "%T" and "%F" lines at once
//   task.addRow(row);                         // its "%R" line at once
class TableWriter {
 public:
  // The definitions must outlive the writer.
  TableWriter(std::ostream& out, std::string_view name, std::vector<const Column*> columns);
  TableWriter(const TableWriter&) = delete;
  TableWriter& operator=(const TableWriter&) = delete;

  // An exception from a value function leaves what was written before the
  // current line.
  void addRow(const Row& row);

 private:
  std::ostream& out_;
  std::vector<const Column*> columns_;
  std::string line_;
  std::string cell_;
};

// A cell's text, still UTF-8: every double quote doubled, the whole enclosed in
// double quotes when the value held a tab. Each tab and each run of carriage
// returns and line feeds becomes one blank, so that no value can end its row
// early or move the cells after it.
std::string escapeXerValue(std::string_view value);
void appendEscapedXerValue(std::string& out, std::string_view value);

// The escaped value converted to windows-1252 and appended to a line.
void appendXerCell(std::string& line, std::string_view value);

}  // namespace prj_convert::xer
