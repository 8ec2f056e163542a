#pragma once
// What the CSV import is told by its dialog: which CSV column feeds which
// activity field, where the data begins, the delimiter and the unit
// conversion of durations.
//
//   CsvImportOptions options;
//   options.fieldColumns[csvFieldIndex(CsvImportField::ActivityId)] = 1;   // the file's first column
//   options.delimiter = ',';
//   options.firstLine = 1;                                                  // the header line is skipped

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace prj_convert {

// The activity fields a CSV column can feed; the numbers index
// CsvImportOptions::fieldColumns.
enum class CsvImportField : std::int32_t {
  ActivityId = 0,
  Description = 1,
  OriginalDuration = 2,
  RemainingDuration = 3,
  PercentComplete = 4,
  StartType = 5,
  StartDate = 6,
  FinishType = 7,
  FinishDate = 8,
  ConstraintType = 9,
  ConstraintDate = 10,
  Milestone = 11,
  CostAccount = 12,
  BudgetedCost = 13,
  CostToDate = 14,
  Predecessors = 15,
  Successors = 16,
};

inline constexpr std::size_t kCsvImportFieldCount = 17;

constexpr std::size_t csvFieldIndex(CsvImportField field) { return static_cast<std::size_t>(field); }

struct CsvImportOptions {
  // The 1-based CSV column of each field; 0 when no column feeds it.
  std::array<std::int32_t, kCsvImportFieldCount> fieldColumns{};
  // The dialog's "File includes column headers"; lines are skipped only
  // through firstLine.
  bool hasHeaderRow = false;
  // ',', '\t' or ' '.
  char delimiter = ',';
  // Zero-based index of the first line imported.
  std::int32_t firstLine = 0;
  // Hours per day of the duration conversion; 0 or less counts as 8.
  std::int32_t hoursPerDay = 8;
  std::int32_t daysPerWeek = 5;
  std::int32_t daysPerYear = 260;

  std::int32_t columnOf(CsvImportField field) const { return fieldColumns[csvFieldIndex(field)]; }
  bool isAssigned(CsvImportField field) const { return columnOf(field) != 0; }
};

// The fields of one line by their 1-based column number, each trimmed of
// surrounding white space. A column the line does not reach has no entry.
using CsvFields = std::unordered_map<std::int32_t, std::string>;

}  // namespace prj_convert
