#pragma once
// What an xlsx workbook holds, read back from its parts for the tests of the
// writers: the sheets in their order, the defined names and each cell's kind,
// value, formula and number format.
//
//   const auto book = converttest::XlsxContents::open(path);   // none: not a workbook
//   book->sheetNames();                                        // {"Plan activities", ...}
//   book->cell("Plan activities", "B2")->text;                 // the shared string itself
//   book->cell("Plan activities", "F2")->numberFormat;         // 14 for a short date

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace converttest {

struct XlsxCell {
  // The cell's t attribute: "s" shared string, "inlineStr", "str" formula text,
  // "b" Boolean, "" a number.
  std::string type;
  // The text of a string cell, else the <v> value as written.
  std::string text;
  // The formula without "=", empty for none.
  std::string formula;
  // The built-in number format of the cell's style, 0 for none.
  int numberFormat = 0;
};

struct XlsxDefinedName {
  std::string name;
  // The sheet the name belongs to by its place; -1 for a name of the workbook.
  int localSheet = -1;
  std::string reference;
};

class XlsxContents {
 public:
  static std::optional<XlsxContents> open(const std::string& path);

  const std::vector<std::string>& sheetNames() const { return sheetNames_; }
  const std::vector<XlsxDefinedName>& definedNames() const { return definedNames_; }
  // None for a sheet or cell that is not there.
  std::optional<XlsxCell> cell(const std::string& sheet, const std::string& reference) const;
  // Every cell of the sheet by reference ("A1").
  const std::map<std::string, XlsxCell>& cells(const std::string& sheet) const;
  // The cells of one row (1-based, as Excel shows it), by column from A on,
  // stopping at the first column without a cell.
  std::vector<std::string> rowTexts(const std::string& sheet, int row) const;

 private:
  std::vector<std::string> sheetNames_;
  std::vector<XlsxDefinedName> definedNames_;
  std::map<std::string, std::map<std::string, XlsxCell>> sheets_;
};

// "A", "B", ... "AA" for 0, 1, ... 26.
std::string excelColumnName(int column);

}  // namespace converttest
