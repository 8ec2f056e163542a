/*
 * Feeds one block of arbitrary bytes first through the whole import and then through the line
 * splitter and the value parsers one by one. The direct calls matter because in the import a
 * parser sees only what the splitter leaves in its column. Results are discarded; what counts is
 * that each call returns or raises the one expected exception type.
 */
#include "csv_import/csvfuzzentry.h"

#include "csv_import/csvimport.h"
#include "csv_import/csvvalues.h"
#include "projectmanager.h"

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace prj_convert {

namespace {

// Field n reads column n + 1. One list column is set back to 0 because the import ignores
// Successors whenever Predecessors is assigned.
CsvImportOptions everyFieldOptions(char delimiter, bool predecessors) {
  CsvImportOptions options;
  for (std::size_t field = 0; field < kCsvImportFieldCount; ++field)
    options.fieldColumns[field] = static_cast<std::int32_t>(field + 1);
  options.fieldColumns[csvFieldIndex(predecessors ? CsvImportField::Successors : CsvImportField::Predecessors)] = 0;
  options.delimiter = delimiter;
  // Zero takes the fallback branch of the hours-per-day conversion.
  options.hoursPerDay = 0;
  return options;
}

template <typename Parse>
void tolerateRefusal(Parse parse) {
  // Any other exception type passes through and ends the run, so it shows up as a finding.
  try {
    parse();
  } catch (const std::runtime_error&) {
  }
}

}  // namespace

int readCsvBytes(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks the delimiter and the list column, so one import
  // per input reaches every combination.
  static constexpr char kDelimiters[] = {',', '\t', ' '};
  // For example 'A' is 65: 65 % 3 = 2 picks the space, and bit 4 is clear, so Predecessors is
  // read. Empty input counts as 0.
  const std::uint8_t pick = size > 0 ? data[0] : 0;
  std::istringstream in(bytes);
  importActivitiesCsv(in, everyFieldOptions(kDelimiters[pick % 3], (pick & 4) == 0));
  const std::string_view text(bytes);
  for (const char delimiter : {',', '\t', ' '}) splitCsvLine(text, delimiter);
  const CsvImportOptions options = everyFieldOptions(',', true);
  tolerateRefusal([&] { parseCsvDuration(text, options); });
  tolerateRefusal([&] { parseCsvPercent(text); });
  tolerateRefusal([&] { parseCsvMilestoneType(text); });
  isActualDateKind(text);
  parseCsvDate(text);
  parseCsvCurrency(text);
  parseCsvConstraint(text, text);
  for (const std::string& entry : splitCsvRelationshipList(text)) parseCsvRelationshipEntry(entry);
  return 0;
}

}  // namespace prj_convert
