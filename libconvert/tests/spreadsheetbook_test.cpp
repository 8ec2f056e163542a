/*
 * Checks the workbook writer from its naming and cell limits to the file it saves. The first tests
 * work on a book in memory and look at what a refused call returns and leaves behind. The later
 * ones save into a scratch folder and read the file back through XlsxContents, so they judge the
 * stored cells, styles and defined names instead of the writer's own state. Rows and columns are
 * given from zero to the writer, while the reader takes references such as A1, so row 1, column 3
 * is read as D2.
 */
#include "spreadsheet/spreadsheetbook.h"

#include "scratchfolder.h"
#include "xlsxcontents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>

using converttest::XlsxContents;
using spreadsheet::Book;

TEST(SpreadsheetBook, RefusesTheSheetNamesExcelRefuses) {
  const struct {
    std::string name;
    bool accepted;
  } cases[] = {
      {"Plan", true},
      {"It's done", true},
      {std::string(31, 'x'), true},
      {"\xC3\xA9t\xC3\xA9 " + std::string(26, 'x'), true},  // 31 characters in 33 bytes
      {std::string(32, 'x'), false},
      {"", false},
      {"a[b", false},
      {"a]b", false},
      {"a:b", false},
      {"a*b", false},
      {"a?b", false},
      {"a/b", false},
      {"a\\b", false},
      {"'quoted", false},
      {"quoted'", false},
      {"PLAN", false},  // taken by "Plan", letter case aside
  };
  // The first row of the table is added here and skipped in the loop. It has to be in the book
  // before the loop starts, or "PLAN" would meet no sheet to clash with.
  Book book;
  ASSERT_NE(book.addSheet("Plan"), nullptr);
  for (const auto& c : cases) {
    if (c.name == "Plan") continue;
    // Accepted sheets stay in the book, so the count grows through the loop and must be taken
    // afresh. A refused name must leave it as it was, not add a sheet and then answer null.
    const std::size_t before = book.sheets().size();
    EXPECT_EQ(book.addSheet(c.name) != nullptr, c.accepted) << c.name;
    EXPECT_EQ(book.sheets().size(), before + (c.accepted ? 1 : 0)) << c.name;
  }
}

TEST(SpreadsheetBook, RefusesCellsOutsideTheSheetAndNumbersThatAreNotFinite) {
  Book book;
  Book other;
  spreadsheet::Sheet* sheet = book.addSheet("Data");
  // A format belongs to the book that made it. This one comes from another book, and a cell
  // written with it must be refused.
  const spreadsheet::Format* foreign = other.addFormat();
  EXPECT_FALSE(sheet->writeNum(-1, 0, 1.0));
  EXPECT_FALSE(sheet->writeNum(0, -1, 1.0));
  // Indexes start at zero, so the limit itself is the first row outside the sheet. The last line
  // of the test writes to the limits less one and must succeed.
  EXPECT_FALSE(sheet->writeNum(spreadsheet::kMaxRows, 0, 1.0));
  EXPECT_FALSE(sheet->writeStr(0, spreadsheet::kMaxColumns, "x"));
  EXPECT_FALSE(sheet->writeNum(0, 0, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(sheet->writeNum(0, 0, std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(sheet->writeNum(0, 0, -std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(sheet->writeBool(0, 0, true, foreign));
  // A name may not start with a digit, and in the next call the first row, 3, lies after the last
  // row, 2.
  EXPECT_FALSE(sheet->setNamedRange("1st", 0, 0, 0, 0));
  EXPECT_FALSE(sheet->setNamedRange("Rows", 3, 2, 0, 0));
  // Several refused writes aimed at the valid cell 0, 0, so an empty sheet shows that the value or
  // the format was turned down before anything was stored.
  EXPECT_TRUE(sheet->cells().empty());
  EXPECT_TRUE(sheet->namedRanges().empty());
  EXPECT_TRUE(sheet->writeNum(spreadsheet::kMaxRows - 1, spreadsheet::kMaxColumns - 1, 1.0));
}

TEST(SpreadsheetBook, DatePackCountsExcelsDaysFrom1900) {
  const struct {
    int year, month, day, hour;
    double serial;
  } cases[] = {
      {1900, 1, 1, 0, 1.0},  {1900, 2, 28, 0, 59.0},  // Excel's 29 February 1900 is serial 60
      {1900, 3, 1, 0, 61.0}, {2024, 3, 4, 0, 45355.0}, {2024, 3, 4, 12, 45355.5}, {9999, 12, 31, 0, 2958465.0},
  };
  // The serial counts days and the hour is its fraction: noon on 4 March 2024 is 45355 + 12/24 =
  // 45355.5. From March 1900 on, the serials are one higher than a true day count, because of the
  // extra serial 60.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(Book::datePack(c.year, c.month, c.day, c.hour), c.serial) << c.year << "-" << c.month;
  // A bad date answers NaN, not a nearby day: a year on either side of the range, 29 February in a
  // common year, month 13 and hour 24.
  for (const auto& bad : {Book::datePack(1899, 12, 31), Book::datePack(2023, 2, 29), Book::datePack(2024, 13, 1),
                          Book::datePack(10000, 1, 1), Book::datePack(2024, 1, 1, 24)})
    EXPECT_TRUE(std::isnan(bad));
  // No cell for a day before 1900.
  Book book;
  // The NaN needs no check by the caller, since writeNum refuses numbers that are not finite.
  EXPECT_FALSE(book.addSheet("Dates")->writeNum(0, 0, Book::datePack(1899, 12, 31)));
}

TEST(SpreadsheetBook, SavedCellsFormatsAndSheetLocalNamesReadBack) {
  filetest::ScratchFolder folder;
  Book book;
  spreadsheet::Format* date = book.addFormat();
  date->setNumFormat(14);
  spreadsheet::Sheet* first = book.addSheet("First sheet");
  spreadsheet::Sheet* second = book.addSheet("Second");
  first->writeStr(0, 0, "Caf\xC3\xA9\xFF\xFE!");  // invalid bytes are dropped
  first->writeStr(0, 1, "");                      // an empty text leaves the cell empty
  first->writeStr(0, 2, "replaced");
  first->writeStr(0, 2, "final");
  first->writeStr(0, 3, std::string(40000, 'y'));
  first->writeNum(1, 0, Book::datePack(2024, 3, 4), date);
  first->writeNum(1, 1, -2.5);
  first->writeBool(1, 2, true);
  first->writeFormula(1, 3, "B2*2");
  // The arguments are first row, last row, first column, last column. Rows 1 to 2 and columns 0 to
  // 27 become $A$2:$AB$3, as column 25 is Z, 26 is AA and 27 is AB.
  first->setNamedRange("Block", 1, 2, 0, 27);
  second->writeStr(2, 1, "other");
  // The same name on a second sheet is no duplicate, because names belong to their sheet.
  second->setNamedRange("Block", 0, 0, 0, 0);
  book.addSheet("It's done")->setNamedRange("Done", 0, 0, 0, 0);
  const auto path = (folder / "book.xlsx").string();
  ASSERT_TRUE(book.save(path));

  const auto read = XlsxContents::open(path);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->sheetNames(), (std::vector<std::string>{"First sheet", "Second", "It's done"}));
  EXPECT_EQ(read->cell("First sheet", "A1")->text, "Caf\xC3\xA9!");
  EXPECT_FALSE(read->cell("First sheet", "B1").has_value());
  EXPECT_EQ(read->cell("First sheet", "C1")->text, "final");
  // The 40000 characters written to D1 are cut to the limit; the write is not refused.
  EXPECT_EQ(read->cell("First sheet", "D1")->text, std::string(spreadsheet::kMaxTextCharacters, 'y'));
  const auto serial = read->cell("First sheet", "A2");
  EXPECT_EQ(serial->text, "45355");
  EXPECT_EQ(serial->numberFormat, 14);
  EXPECT_EQ(read->cell("First sheet", "B2")->text, "-2.5");
  EXPECT_EQ(read->cell("First sheet", "B2")->numberFormat, 0);
  EXPECT_EQ(read->cell("First sheet", "C2")->type, "b");
  EXPECT_EQ(read->cell("First sheet", "C2")->text, "1");
  EXPECT_EQ(read->cell("First sheet", "D2")->formula, "B2*2");
  EXPECT_EQ(read->cell("Second", "B3")->text, "other");

  // The key holds the sheet index beside the name, or the second "Block" would overwrite the first
  // and hide a missing one.
  std::map<std::pair<int, std::string>, std::string> names;
  for (const auto& name : read->definedNames()) names[{name.localSheet, name.name}] = name.reference;
  EXPECT_EQ(names, (std::map<std::pair<int, std::string>, std::string>{{{0, "Block"}, "'First sheet'!$A$2:$AB$3"},
                                                                       {{1, "Block"}, "'Second'!$A$1:$A$1"},
                                                                       {{2, "Done"}, "'It''s done'!$A$1:$A$1"}}));
}

TEST(SpreadsheetBook, RowByRowSavingGivesTheSameCells) {
  filetest::ScratchFolder folder;
  Book book;
  spreadsheet::Format* percent = book.addFormat();
  percent->setNumFormat(9);
  spreadsheet::Sheet* sheet = book.addSheet("Data");
  // Written out of row order, one cell twice: the library takes rows in order only.
  sheet->writeStr(3, 1, "last row");
  sheet->writeNum(0, 2, 0.25, percent);
  sheet->writeStr(0, 0, "first");
  sheet->writeBool(2, 0, false);
  sheet->writeStr(0, 0, "first again");
  sheet->writeFormula(1, 1, "C1*4");
  sheet->setNamedRange("All", 0, 3, 0, 2);
  const auto held = (folder / "held.xlsx").string();
  const auto streamed = (folder / "streamed.xlsx").string();
  ASSERT_TRUE(book.save(held));
  // The second argument of 0 selects the row by row way of saving. The cell types checked below
  // prove that the two files really were written differently: text sits inline in one and in the
  // shared table in the other.
  ASSERT_TRUE(book.save(streamed, 0));

  const auto heldBook = XlsxContents::open(held);
  const auto streamedBook = XlsxContents::open(streamed);
  ASSERT_TRUE(heldBook && streamedBook);
  EXPECT_EQ(streamedBook->cell("Data", "A1")->type, "inlineStr");
  EXPECT_EQ(heldBook->cell("Data", "A1")->type, "s");
  const auto& expected = heldBook->cells("Data");
  const auto& actual = streamedBook->cells("Data");
  // Six cells were written, but A1 twice, which leaves A1, C1, B2, A3 and B4. With equal sizes,
  // finding each expected reference in the streamed file is enough to show that it holds no extra
  // cell.
  ASSERT_EQ(actual.size(), 5U);
  ASSERT_EQ(expected.size(), actual.size());
  for (const auto& [reference, cell] : expected) {
    const auto other = actual.find(reference);
    ASSERT_NE(other, actual.end()) << reference;
    EXPECT_EQ(other->second.text, cell.text) << reference;
    EXPECT_EQ(other->second.formula, cell.formula) << reference;
    EXPECT_EQ(other->second.numberFormat, cell.numberFormat) << reference;
  }
  EXPECT_EQ(actual.at("A1").text, "first again");
  EXPECT_EQ(actual.at("C1").numberFormat, 9);
  EXPECT_EQ(streamedBook->definedNames().at(0).reference, "'Data'!$A$1:$C$4");
}

TEST(SpreadsheetBook, SaveAnswersFalseWhenTheFileCannotBeWritten) {
  filetest::ScratchFolder folder;
  Book book;
  book.addSheet("Data")->writeNum(0, 0, 1.0);
  // Saving does not create folders on the way, as the next check confirms.
  EXPECT_FALSE(book.save(folder / "missing folder" / "book.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(folder / "missing folder"));
}
