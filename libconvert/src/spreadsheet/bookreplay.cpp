// Book::save: the model replayed into libxlsxwriter, which takes the file name
// first and writes everything at workbook_close.
#include "spreadsheet/spreadsheetbook.h"

#include <glog/logging.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <system_error>
#include <vector>

namespace spreadsheet {

namespace {

// Column numbers count from 0, but the letters have no zero digit, so each turn takes 1 off before
// dividing. Column 25 gives "Z". Column 26 starts at n = 27: 26 % 26 gives "A", then n = 1 gives
// another "A", so "AA".
std::string columnLetters(std::uint32_t column) {
  std::string letters;
  for (std::uint32_t n = column + 1; n > 0; n = (n - 1) / 26)
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  return letters;
}

// A quote inside the name is doubled, or it would end the quoted name early in a formula: O'Brien
// becomes 'O''Brien'.
std::string quotedSheetName(const std::string& name) {
  std::string quoted = "'";
  for (const char c : name) {
    quoted.push_back(c);
    if (c == '\'') quoted.push_back('\'');
  }
  quoted.push_back('\'');
  return quoted;
}

// The model counts rows from 0 and the reference from 1: rows 1 to 1 of column 0 give "$A$2:$A$2".
std::string absoluteRange(const NamedRange& range) {
  return "$" + columnLetters(range.firstColumn) + "$" + std::to_string(range.firstRow + 1) + ":$" +
         columnLetters(range.lastColumn) + "$" + std::to_string(range.lastRow + 1);
}

bool sameCell(const CellRecord& a, const CellRecord& b) { return a.row == b.row && a.column == b.column; }
bool cellBefore(const CellRecord& a, const CellRecord& b) {
  return a.row != b.row ? a.row < b.row : a.column < b.column;
}

// The cells in row order, each cell's last write only. Sheets are written row
// by row, so the order usually stands as it is and nothing is copied.
std::vector<std::uint32_t> replayOrder(const std::vector<CellRecord>& cells) {
  std::vector<std::uint32_t> order(cells.size());
  std::iota(order.begin(), order.end(), 0U);
  // The sort must be stable: repeated writes to one cell then stay in the order they were made,
  // and the latest ends its run.
  if (!std::is_sorted(cells.begin(), cells.end(), cellBefore))
    std::stable_sort(order.begin(), order.end(),
                     [&cells](std::uint32_t a, std::uint32_t b) { return cellBefore(cells[a], cells[b]); });
  std::vector<std::uint32_t> last;
  last.reserve(order.size());
  // An index is kept only when the next one names another cell. Writes to (0,0), (1,0) and (0,0)
  // sort to 0, 2, 1; index 0 is dropped, and 2, 1 remain.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (i + 1 == order.size() || !sameCell(cells[order[i]], cells[order[i + 1]])) last.push_back(order[i]);
  return last;
}

// The texts of a sheet lie end to end without terminators, so each is copied into a string before
// its c_str() goes to the library.
lxw_error replayCell(lxw_worksheet* worksheet, const Sheet& sheet, const CellRecord& cell,
                     const std::vector<lxw_format*>& formats) {
  // The stored number is the format's index + 1, so `formats` has to keep the order of the book's
  // own list.
  lxw_format* format = cell.format == 0 ? nullptr : formats[cell.format - 1];
  switch (cell.kind) {
    case CellRecord::Text:
      return worksheet_write_string(worksheet, cell.row, cell.column, std::string(sheet.textOf(cell)).c_str(), format);
    case CellRecord::Formula:
      return worksheet_write_formula(worksheet, cell.row, cell.column, std::string(sheet.textOf(cell)).c_str(), format);
    case CellRecord::Number:
      return worksheet_write_number(worksheet, cell.row, cell.column, cell.number, format);
    case CellRecord::Boolean:
      return worksheet_write_boolean(worksheet, cell.row, cell.column, cell.boolean ? 1 : 0, format);
  }
  // Reached only by a kind outside the enum; answering an error makes the save fail instead of
  // silently losing the cell.
  return LXW_ERROR_PARAMETER_VALIDATION;
}

bool replaySheet(lxw_workbook* workbook, const Sheet& sheet, const std::vector<lxw_format*>& formats) {
  lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name().c_str());
  if (!worksheet) {
    LOG(ERROR) << "The spreadsheet library refused the sheet name \"" << sheet.name() << "\"";
    return false;
  }
  const std::vector<CellRecord>& cells = sheet.cells();
  for (const std::uint32_t i : replayOrder(cells)) {
    const lxw_error error = replayCell(worksheet, sheet, cells[i], formats);
    if (error != LXW_NO_ERROR) {
      LOG(ERROR) << "Could not write cell " << columnLetters(cells[i].column) << cells[i].row + 1 << " of sheet \""
                 << sheet.name() << "\": " << lxw_strerror(error);
      return false;
    }
  }
  // The library finds the name's sheet by the text between the outer quotes,
  // as it stands; the reference is a formula, where a quote is doubled.
  const std::string scope = "'" + sheet.name() + "'!";
  const std::string target = quotedSheetName(sheet.name()) + "!";
  for (const NamedRange& range : sheet.namedRanges()) {
    // For sheet O'Brien and range Dates the name is 'O'Brien'!Dates, while the formula starts with
    // ='O''Brien'!.
    const std::string name = scope + range.name;
    const std::string formula = "=" + target + absoluteRange(range);
    const lxw_error error = workbook_define_name(workbook, name.c_str(), formula.c_str());
    if (error != LXW_NO_ERROR) {
      LOG(ERROR) << "Could not define the name " << name << ": " << lxw_strerror(error);
      return false;
    }
  }
  return true;
}

}  // namespace

bool Book::save(const std::filesystem::path& path, std::size_t constantMemoryCells) const {
  // Counts records, so repeated writes to one cell count each time.
  std::size_t cellCount = 0;
  for (const auto& sheet : sheets_) cellCount += sheet->cells().size();
  std::error_code error;
  std::string temporaryFolder = std::filesystem::temp_directory_path(error).string();
  lxw_workbook_options options{};
  // In this mode a row is gone once a later one starts, which is why replayOrder must hand the
  // cells over row by row. A count equal to the limit still uses the normal mode.
  options.constant_memory = cellCount > constantMemoryCells ? LXW_TRUE : LXW_FALSE;
  // The option points into temporaryFolder, which therefore lives until the function ends. Without
  // a folder, null leaves the choice to the library.
  options.tmpdir = error ? nullptr : temporaryFolder.data();
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (!workbook) {
    LOG(ERROR) << "Could not start the workbook " << path;
    return false;
  }
  std::vector<lxw_format*> formats;
  formats.reserve(formats_.size());
  for (const auto& format : formats_) {
    lxw_format* made = workbook_add_format(workbook);
    if (made && format->numFormat() != 0) format_set_num_format_index(made, format->numFormat());
    // A null is pushed too: it keeps the positions in step with formats_, and the search below
    // finds it and skips the replay.
    formats.push_back(made);
  }
  bool replayed = std::find(formats.begin(), formats.end(), nullptr) == formats.end();
  for (auto sheet = sheets_.begin(); replayed && sheet != sheets_.end(); ++sheet)
    replayed = replaySheet(workbook, **sheet, formats);
  // Runs after a failed replay as well, because closing also frees the workbook. A false answer
  // therefore does not mean that no file exists at `path`.
  const lxw_error closed = workbook_close(workbook);
  if (closed != LXW_NO_ERROR) LOG(ERROR) << "Could not write the workbook " << path << ": " << lxw_strerror(closed);
  return replayed && closed == LXW_NO_ERROR;
}

}  // namespace spreadsheet
