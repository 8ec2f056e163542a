/*
 * Compares the exact bytes that a Table writes: a %T line with its name, a %F line with the column
 * names, then a %R line for each row, with tabs between fields. A Column joins a name to a
 * function that yields the cell text for a Row, and that text is escaped on its way to the stream.
 * Rows draw their numbers from a shared IdAllocator, which hands them out while the table is
 * written and not while rows are added. TableWriter does the same job row by row, straight into a
 * stream.
 */
#include "xer/xertable.h"

#include "activity.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace prj_convert::xer;
using schedule::Activity;
using schedule::BaseUnit;

namespace {

// A column whose cell is a fixed text, for the rows of one test.
Column textColumn(const std::string& name, const std::string& text) {
  // The lambda holds its own copy of the text, so the column doesn't depend on the caller's
  // string. The kinds are 0 because the cell asks the row for no number.
  return Column(
      name, [text](const Row&) { return text; }, 0);
}

std::string written(const Table& table) {
  std::ostringstream out;
  table.write(out);
  return out.str();
}

}  // namespace

// Three rules meet here: a quote is doubled, a run of line breaks becomes one blank, and each tab
// becomes a blank of its own. Only a tab makes the value gain enclosing quotes, so a line feed
// followed by a tab gives two blanks inside quotes.
TEST(XerValueEscaping, DoublesQuotesAndKeepsValuesOnOneLineAndInTheirColumn) {
  struct Case {
    const char* name;
    std::string value;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"plain text stays", "Pour slab", "Pour slab"},
      {"empty stays empty", "", ""},
      {"one quote is doubled without enclosing quotes", "6\" pipe", "6\"\" pipe"},
      {"only quotes", "\"\"", "\"\"\"\""},
      {"a tab becomes a blank inside enclosing quotes", "a\tb", "\"a b\""},
      {"quotes doubled inside enclosing quotes", "say \"hi\"\there", "\"say \"\"hi\"\" here\""},
      {"each tab is one blank", "a\t\tb", "\"a  b\""},
      {"line feed becomes a blank", "line 1\nline 2", "line 1 line 2"},
      {"carriage return becomes a blank", "line 1\rline 2", "line 1 line 2"},
      {"CR LF is one blank", "line 1\r\nline 2", "line 1 line 2"},
      {"a run of line breaks is one blank", "a\r\n\r\n\n\rb", "a b"},
      {"break at the ends", "\nmiddle\r\n", " middle "},
      {"break and tab", "a\n\tb", "\"a  b\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(escapeXerValue(c.value), c.escaped);
  }
}

TEST(XerTable, WritesEveryLineByteForByte) {
  const Column id = textColumn("task_id", "1000");
  // The accented letter becomes the single byte E9, while the Greek and the Chinese character have
  // no counterpart and vanish, which leaves the blanks on either side of them next to each other.
  const Column name = textColumn("task_name", "Caf\xC3\xA9 \xCE\xB1\xE4\xB8\xAD \"x\"");
  const Column notes = textColumn("notes", "first\r\nsecond\tthird");
  const Column empty = textColumn("last", "");
  Table table("TASK");
  table.addColumn(id);
  table.addColumn(name);
  table.addColumn(notes);
  table.addColumn(empty);
  IdAllocator ids;
  table.addRow(Row(ids, nullptr));
  table.addRow(Row(ids, nullptr));
  // The empty last cell still gets its tab, so the line ends in a tab and a line feed.
  const std::string row = "%R\t1000\tCaf\xE9  \"\"x\"\"\t\"first second third\"\t\n";
  EXPECT_EQ(written(table), "%T\tTASK\n%F\ttask_id\ttask_name\tnotes\tlast\n" + row + row);
}

TEST(XerTable, WithoutRowsIsItsTwoFirstLines) {
  const Column id = textColumn("clndr_id", "1");
  const Column name = textColumn("clndr_name", "x");
  Table table("CALENDAR");
  table.addColumn(id);
  table.addColumn(name);
  EXPECT_EQ(written(table), "%T\tCALENDAR\n%F\tclndr_id\tclndr_name\n");
  EXPECT_EQ(written(Table("EMPTY")), "%T\tEMPTY\n%F\n");
}

// Names go through the character conversion but not the cell escaping: the accented letter turns
// into E9 while the quotes stay single.
TEST(XerTable, NamesAreConvertedButNeverQuoted) {
  const Column quoted = textColumn("say \"x\" caf\xC3\xA9", "v");
  Table table("T\"\xC3\xA9");
  table.addColumn(quoted);
  EXPECT_EQ(written(table), "%T\tT\"\xE9\n%F\tsay \"x\" caf\xE9\n");
}

// A number is given when a cell first asks for it. Row one numbers activity b 1000 and the missing
// calendar 1001; row two gives activity a 1002 and meets the same missing calendar, so 1001 again.
// Repeated columns and rows get the number already given.
TEST(XerTable, NumbersFollowRowsThenColumnsLeftToRight) {
  Activity a("A", BaseUnit::Days);
  Activity b("B", BaseUnit::Days);
  auto idOf = [](std::uint32_t k) { return [k](const Row& r) { return std::to_string(r.getId(k)); }; };
  const Column calendar("clndr_id", idOf(kind::Calendar), kind::Calendar);
  const Column task("task_id", idOf(kind::Activity), kind::Activity);
  Table table("TASK");
  table.addColumn(task);
  table.addColumn(calendar);
  table.addColumn(task);
  IdAllocator ids;
  Row first(ids, nullptr);
  first.setActivity(&b);
  Row second(ids, nullptr);
  second.setActivity(&a);
  table.addRow(first);
  table.addRow(second);
  table.addRow(first);
  // Nothing is numbered while rows are added.
  EXPECT_EQ(ids.peekNextId(), 1000);
  EXPECT_EQ(written(table),
            "%T\tTASK\n%F\ttask_id\tclndr_id\ttask_id\n"
            "%R\t1000\t1001\t1000\n"
            "%R\t1002\t1001\t1002\n"
            "%R\t1000\t1001\t1000\n");
}

TEST(XerTable, AThrowingValueLeavesTheLinesBeforeAndThePartOfItsLine) {
  const Column id = textColumn("task_id", "1000");
  // The return type is spelled out because a lambda that only throws would deduce void, which
  // can't serve as a function returning a string.
  const Column failing(
      "task_name", [](const Row&) -> std::string { throw std::runtime_error("no value"); }, 0);
  Table table("TASK");
  table.addColumn(id);
  table.addColumn(failing);
  IdAllocator ids;
  table.addRow(Row(ids, nullptr));
  // A stream of the test's own keeps the partial output readable after the throw; written() would
  // lose it.
  std::ostringstream out;
  EXPECT_THROW(table.write(out), std::runtime_error);
  EXPECT_EQ(out.str(), "%T\tTASK\n%F\ttask_id\ttask_name\n%R\t1000\t");
}

TEST(XerTable, ColumnKeepsItsOwnNameAndFunction) {
  std::string name = "task_id";
  Column::ValueFunction value = [](const Row&) { return std::string("7"); };
  const Column column(name, value, kind::Activity);
  name = "changed";
  value = [](const Row&) { return std::string("8"); };
  IdAllocator ids;
  EXPECT_EQ(column.getName(), "task_id");
  EXPECT_EQ(column.valueOf(Row(ids, nullptr)), "7");
  EXPECT_EQ(column.getKinds(), kind::Activity);
}

// Writing neither uses up the rows nor renumbers the activity, since the allocator remembers the
// number from the first pass.
TEST(XerTable, WritingTwiceGivesTheSameText) {
  Activity a("A", BaseUnit::Days);
  const Column task(
      "task_id", [](const Row& r) { return std::to_string(r.getId(kind::Activity)); }, kind::Activity);
  Table table("TASK");
  table.addColumn(task);
  IdAllocator ids;
  Row row(ids, nullptr);
  row.setActivity(&a);
  table.addRow(row);
  const std::string once = written(table);
  EXPECT_EQ(written(table), once);
  EXPECT_EQ(table.getRowCount(), 1u);
}

TEST(XerTable, AppendingColumnWritesTheSameCellsAsOneAnsweringItsText) {
  // The rows' texts: a long one first, so that a shorter one after it shows
  // whether the cell of the row before is left over.
  const std::vector<std::string> texts = {"2024-03-05 08:00 and some", "", "a\tb \"c\"", "caf\xc3\xa9", "7"};
  std::size_t at = 0;
  const Column answering(
      "text", [&](const Row&) { return texts[at]; }, 0);
  // Naming AppendFunction selects the kind of column that adds to a string it is given instead of
  // returning one.
  const Column appending("text", Column::AppendFunction([&](const Row&, std::string& text) { text += texts[at]; }), 0);
  IdAllocator ids;
  const Row row(ids, nullptr);
  for (at = 0; at < texts.size(); ++at) EXPECT_EQ(appending.valueOf(row), texts[at]) << at;

  const auto writtenWith = [&](const Column& column) {
    std::ostringstream out;
    // The same column stands twice, so the second cell has to start clean after the first. The
    // index moves on between rows, so each cell must be fetched during its addRow call.
    TableWriter table(out, "TASK", {&column, &column});
    for (at = 0; at < texts.size(); ++at) table.addRow(row);
    return out.str();
  };
  const std::string expected =
      "%T\tTASK\n%F\ttext\ttext\n%R\t2024-03-05 08:00 and some\t2024-03-05 08:00 and some\n%R\t\t\n"
      "%R\t\"a b \"\"c\"\"\"\t\"a b \"\"c\"\"\"\n%R\tcaf\xe9\tcaf\xe9\n%R\t7\t7\n";
  EXPECT_EQ(writtenWith(answering), expected);
  EXPECT_EQ(writtenWith(appending), expected);
}
