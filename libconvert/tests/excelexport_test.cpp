/*
 * Exports a small scheduled project to a workbook in a scratch folder, reads that file back with
 * XlsxContents and compares sheets, cells, formulas and named ranges. ExcelExportProject supplies
 * the activities and links, and exportedWorkbook does the export and the reading. The
 * relationships sheet finds descriptions by formula in the range named Activities, so the names of
 * sheets and ranges have to agree between the two sheets. The last tests cover file names, refused
 * sheets, failed saves and the shortening of sheet names.
 */
#include "excel_export/excelexport.h"

#include "excel_export/excelsheetname.h"
#include "excel_export/excelsheets.h"
#include "logcapture.h"
#include "mpxmlexportfixture.h"
#include "scratchfolder.h"
#include "xlsxcontents.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace prj_convert;
using converttest::excelColumnName;
using converttest::XlsxContents;
using exporttest::ExportProject;
using schedule::Relationship;

namespace {

// The storepoint "Storepoint 1": A1 starts A9 and B1, A9 is followed by A10
// and A10 by B1, so that A9 -> A10 is the third relationship row. Added out
// of ID order.
struct ExcelExportProject : ExportProject {
  // These initializers run in the order written and before the constructor body, which can
  // therefore link the activities.
  schedule::Activity* b1 = add("B1", "", days(1));
  schedule::Activity* a10 = add("A10", "Build", days(3));
  schedule::Activity* a1 = add("A1", "Mobilize", days(1));
  schedule::Activity* a9 = add("A9", "Design", days(5));

  explicit ExcelExportProject(const std::string& storepointName = "Storepoint 1") {
    project.getActiveStorepoint()->name = storepointName;
    // Amounts are counted in thousandths, so this is 1,234.5 units.
    a9->setTotalCost(schedule::currency_t(1'234'500));
    a9->setPhysicalPercentComplete(0.5);
    link(a1, a9, Relationship::FS, days(0));
    link(a1, b1, Relationship::SS, days(0));
    // The one lag in hours; the sheet is expected to show its bare count.
    link(a9, a10, Relationship::FS, hours(2));
    link(a10, b1, Relationship::FF, days(2));
    // Has to come after the links and values: the early dates and the driving flags that the tests
    // read are results of scheduling.
    schedule();
  }
};

// The 0-based column of the activities sheet whose header is `name`; -1 when none.
int columnNamed(const XlsxContents& book, const std::string& sheet, const std::string& name) {
  // The header is row 1 of the sheet. A position in this list equals the column only while no
  // header cell is empty.
  const std::vector<std::string> header = book.rowTexts(sheet, 1);
  for (std::size_t c = 0; c < header.size(); ++c)
    if (header[c] == name) return static_cast<int>(c);
  return -1;
}

std::string lookup(char idColumn, int row, const std::string& sheet) {
  // For column A, row 2 and the sheet "Storepoint 1 activities" this gives VLOOKUP(A2, 'Storepoint
  // 1 activities'!Activities, 2, FALSE). The 2 picks the second column, the description, and FALSE
  // asks for an exact match. The name is put between quotes as it is, so it must not contain an
  // apostrophe.
  return "VLOOKUP(" + std::string(1, idColumn) + std::to_string(row) + ", '" + sheet + "'!Activities, 2, FALSE)";
}

// Exports the project to `path` and reads the workbook back; nothing when
// either fails.
std::optional<XlsxContents> exportedWorkbook(schedule::ProjectManager& project, const std::string& path) {
  // A failed export is recorded here and gives no workbook; callers assert that there is one
  // before they read cells.
  const bool written = exportScheduleToExcel(project, path);
  EXPECT_TRUE(written);
  if (!written) return std::nullopt;
  return XlsxContents::open(path);
}

}  // namespace

TEST(ExcelExport, WritesTheActivitiesSheetByIdWithTypedCells) {
  filetest::ScratchFolder folder;
  ExcelExportProject p;
  const auto book = exportedWorkbook(p.project, (folder / "Plan.xlsx").string());
  ASSERT_TRUE(book.has_value());
  const std::string sheet = "Storepoint 1 activities";
  // The order matters too: the named ranges further down refer to their sheets by position, 0 and
  // 1.
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{sheet, "Storepoint 1 relationships"}));

  // The expected headers come from the exporter's own column list, so a new column needs no change
  // here as long as ID and Description stay first; the lookup formulas depend on that.
  const auto columns = makeExportColumns(p.project);
  std::vector<std::string> names;
  for (const auto& column : columns) names.push_back(column->name());
  ASSERT_GE(names.size(), 2U);
  EXPECT_EQ(names[0], "ID");
  EXPECT_EQ(names[1], "Description");
  EXPECT_EQ(book->rowTexts(sheet, 1), names);
  for (std::size_t c = 0; c < names.size(); ++c)
    EXPECT_EQ(book->cell(sheet, excelColumnName(static_cast<int>(c)) + "1")->numberFormat, 0) << names[c];

  // A9 comes before A10, so the numbers within the IDs are compared as numbers; as plain text A10
  // would come first. The activities were also created in another order.
  const std::vector<std::string> ids{"A1", "A9", "A10", "B1"};
  // Row 1 is the header, so the activity at index r is in row r + 2.
  for (int r = 0; r < 4; ++r) EXPECT_EQ(book->cell(sheet, "A" + std::to_string(r + 2))->text, ids[r]);
  EXPECT_EQ(book->cell(sheet, "B3")->text, "Design");
  EXPECT_FALSE(book->cell(sheet, "B5").has_value()) << "an empty description leaves its cell empty";

  // Finds the cell through the header text, so the checks below don't depend on the position of a
  // column.
  const auto cellOf = [&](const std::string& column, int row) {
    const int c = columnNamed(*book, sheet, column);
    EXPECT_GE(c, 0) << column;
    return book->cell(sheet, excelColumnName(c) + std::to_string(row));
  };
  const auto cost = cellOf("Budgeted Cost", 3);
  ASSERT_TRUE(cost.has_value());
  // A plain number in units, from 1,234,500 thousandths; how it looks is left to the cell's number
  // format.
  EXPECT_EQ(cost->text, "1234.5");
  EXPECT_EQ(cost->numberFormat, 7);
  const auto percent = cellOf("Physical Percent Complete", 3);
  ASSERT_TRUE(percent.has_value());
  EXPECT_EQ(percent->text, "0.5");
  EXPECT_EQ(percent->numberFormat, 9);
  const auto start = cellOf("Early Start", 2);
  ASSERT_TRUE(start.has_value());
  // A date cell holds a serial number, so the text is converted and compared as a number.
  EXPECT_EQ(std::stod(start->text), spreadsheet::Book::datePack(2025, 3, 4));
  EXPECT_EQ(start->numberFormat, 14);
  const auto duration = cellOf("Original Duration", 3);
  ASSERT_TRUE(duration.has_value());
  EXPECT_EQ(duration->text, "5");
  EXPECT_EQ(duration->numberFormat, 0);
  EXPECT_EQ(cellOf("Successors", 2)->type, "s");
  EXPECT_FALSE(cellOf("Successors", 5).has_value()) << "B1 has no successors";
  EXPECT_FALSE(cellOf("Actual Start", 2).has_value()) << "an unset date leaves its cell empty";

  // Rows 2 to N+2 and two columns beyond the last one, which VLOOKUP does not mind.
  ASSERT_EQ(book->definedNames().size(), 2U);
  EXPECT_EQ(book->definedNames()[0].name, "Activities");
  EXPECT_EQ(book->definedNames()[0].localSheet, 0);
  // With four activities in rows 2 to 5, the range ends in row 6.
  EXPECT_EQ(book->definedNames()[0].reference,
            "'" + sheet + "'!$A$2:$" + excelColumnName(static_cast<int>(columns.size()) + 1) + "$6");
}

TEST(ExcelExport, RelationshipRowsLookTheDescriptionsUp) {
  filetest::ScratchFolder folder;
  ExcelExportProject p;
  const auto book = exportedWorkbook(p.project, (folder / "Plan.xlsx").string());
  ASSERT_TRUE(book.has_value());
  const std::string activities = "Storepoint 1 activities";
  const std::string sheet = "Storepoint 1 relationships";

  EXPECT_EQ(book->rowTexts(sheet, 1), (std::vector<std::string>{"Predecessor", "Predecessor Description", "Successor",
                                                                "Successor Description", "Type", "Lag", "Driving"}));
  // Written out in full once, as a check on the lookup helper that builds the expected formulas
  // below.
  EXPECT_EQ(book->cell(sheet, "B2")->formula, "VLOOKUP(A2, 'Storepoint 1 activities'!Activities, 2, FALSE)");
  // Rows follow the ID order of the predecessor, then of the successor, not the order in which the
  // links were made.
  const struct {
    const char* predecessor;
    const char* successor;
    const char* type;
    const char* lag;
  } rows[] = {{"A1", "A9", "Finish to Start", "0"},
              {"A1", "B1", "Start to Start", "0"},
              {"A9", "A10", "Finish to Start", "2"},  // a lag of 2 hours shows its count
              {"A10", "B1", "Finish to Finish", "2"}};
  // Here v counts relationships from 1, and the header moves each of them down to row v + 1.
  // Column B looks up the ID in A, column D the one in C.
  for (int v = 1; v <= 4; ++v) {
    const auto& row = rows[v - 1];
    const std::string r = std::to_string(v + 1);
    EXPECT_EQ(book->cell(sheet, "A" + r)->text, row.predecessor) << r;
    EXPECT_EQ(book->cell(sheet, "B" + r)->formula, lookup('A', v + 1, activities)) << r;
    EXPECT_EQ(book->cell(sheet, "C" + r)->text, row.successor) << r;
    EXPECT_EQ(book->cell(sheet, "D" + r)->formula, lookup('C', v + 1, activities)) << r;
    EXPECT_EQ(book->cell(sheet, "E" + r)->text, row.type) << r;
    EXPECT_EQ(book->cell(sheet, "F" + r)->text, row.lag) << r;
    // The driving flag is a boolean cell, whose text is 1 or 0.
    EXPECT_EQ(book->cell(sheet, "G" + r)->type, "b") << r;
  }
  EXPECT_EQ(book->cell(sheet, "G2")->text, "1") << "A1 drives A9";
  EXPECT_EQ(book->cell(sheet, "G3")->text, "0") << "A1's start does not drive B1's finish-bound start";
  ASSERT_EQ(book->definedNames().size(), 2U);
  EXPECT_EQ(book->definedNames()[1].name, "Relationships");
  EXPECT_EQ(book->definedNames()[1].localSheet, 1);
  // Four relationships fill rows 2 to 5 and the range goes one row further, as for the activities,
  // but it ends at the last column, G.
  EXPECT_EQ(book->definedNames()[1].reference, "'" + sheet + "'!$A$2:$G$6");
}

TEST(ExcelExport, ScheduleWithoutActivitiesGivesHeaderOnlySheets) {
  filetest::ScratchFolder folder;
  ExportProject p;
  const auto book = exportedWorkbook(p.project, (folder / "Empty.xlsx").string());
  ASSERT_TRUE(book.has_value());
  // As many cells as there are columns means that the header is all there is.
  EXPECT_EQ(book->cells("Current activities").size(), makeExportColumns(p.project).size());
  EXPECT_EQ(book->cells("Current relationships").size(), 7U);
  ASSERT_EQ(book->definedNames().size(), 2U);
  // With no relationships the range still covers row 2, so the name stays defined and doesn't run
  // backwards into the header.
  EXPECT_EQ(book->definedNames()[1].reference, "'Current relationships'!$A$2:$G$2");
}

TEST(ExcelExport, EveryFileNameGetsAnExcel2007Workbook) {
  // The extension doesn't choose the format: each name gets the same kind of workbook, and any
  // extension but xlsx, in either case, only adds a warning.
  const struct {
    const char* name;
    bool warned;
  } cases[] = {{"Plan.xlsx", false}, {"Plan.XLSX", false}, {"Plan.xls", true}, {"Plan.txt", true}};
  for (const auto& c : cases) {
    // A folder, project and log of its own for each case, so that no file or warning is left from
    // the one before.
    filetest::ScratchFolder folder;
    ExcelExportProject p;
    LogCapture log;
    const std::string path = (folder / c.name).string();
    ASSERT_TRUE(exportScheduleToExcel(p.project, path)) << c.name;
    EXPECT_TRUE(XlsxContents::open(path).has_value()) << c.name;
    EXPECT_EQ(log.contains(google::GLOG_WARNING, "Writing an Excel 2007 workbook to " + path), c.warned) << c.name;
  }
}

TEST(ExcelExport, StorepointNamesWithSheetNameCharactersStillResolve) {
  filetest::ScratchFolder folder;
  ExcelExportProject p("Plan [A]: 'B'");
  const auto book = exportedWorkbook(p.project, (folder / "Plan.xlsx").string());
  ASSERT_TRUE(book.has_value());
  // The two brackets, the colon and both apostrophes each become a dash; the blanks stay because
  // the name is short enough.
  const std::string activities = "Plan -A-- -B- activities";
  EXPECT_EQ(book->sheetNames(), (std::vector<std::string>{activities, "Plan -A-- -B- relationships"}));
  // The formula has to use the changed name. With the storepoint's own name it would point to a
  // sheet that doesn't exist.
  EXPECT_EQ(book->cell("Plan -A-- -B- relationships", "D4")->formula, lookup('C', 4, activities));
  // rfind from position 0 tests whether the reference starts with this text; the last column is
  // left open.
  EXPECT_EQ(book->definedNames()[0].reference.rfind("'" + activities + "'!$A$2:", 0), 0U);
}

TEST(ExcelExport, ARefusedSheetOrAFailedSaveIsNoExport) {
  filetest::ScratchFolder folder;
  ExcelExportProject p;
  ExcelBook excel = createExcelBook(spreadsheet::BookKind::Xlsx);
  schedule::Layout layout("dummy", schedule::newUuid());
  // Calls the sheet writer directly with brackets in the name, which the full export would have
  // replaced. The book refuses such a name, and that must come back as false.
  EXPECT_FALSE(writeActivitiesSheet(*excel.book, {p.a1}, excel.formats, "Plan [A] activities",
                                    *p.project.getActiveStorepoint(), makeExportColumns(p.project), layout));
  // A refusal leaves no partly written sheet in the book.
  EXPECT_TRUE(excel.book->sheets().empty());

  // The folder is missing, so the sheets can be built but not saved; that counts as a failed
  // export as well.
  EXPECT_FALSE(exportScheduleToExcel(p.project, folder / "no such folder" / "Plan.xlsx"));
}

TEST(ExcelSheetBaseName, ShortensToSeventeenBytesStepByStep) {
  // With " relationships", 14 characters, a base of 17 reaches the 31 that Excel allows for a
  // sheet name. Each step is taken only while the name is too long: blanks go, then lower-case
  // vowels, then the end. "Remaining-Work-Plan-2024" becomes "Rmnng-Wrk-Pln-2024", 18 bytes, and
  // loses its last digit. Capital vowels stay, so the upper-case name is only cut.
  const struct {
    const char* name;
    const char* base;
  } cases[] = {
      {"Storepoint 1", "Storepoint 1"},
      {"Remaining-Work-Plan-2024", "Rmnng-Wrk-Pln-202"},
      {"STOREPOINT-NUMBER-TWELVE", "STOREPOINT-NUMBER"},
      {"Plan [A]: 'B'", "Plan -A-- -B-"},
      {"a/b\\c*d?e", "a-b-c-d-e"},
      {"Update 2024 March 1", "Update2024March1"},  // 19 bytes: the blanks go, the vowels stay
      {"Baseline schedule AB", "BslnschdlAB"},      // the blanks go, then the vowels
      {"\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89",  // nine 2-byte letters
       "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89"},
      {"Plan-\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC",  // six euro signs
       "Pln-\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"},
  };
  // Cutting never splits a character: nine 2-byte letters are 18 bytes and keep eight, 16 bytes;
  // "Pln-" with euro signs of 3 bytes keeps four of them, also 16.
  for (const auto& c : cases) EXPECT_EQ(makeExcelSheetBaseName(c.name), c.base) << c.name;
}
