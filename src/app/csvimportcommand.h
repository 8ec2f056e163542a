#pragma once
// The work of Tools > Import > CSV without its windows: the file is imported
// with the options the CSV import dialog gave, and every failure becomes the
// sentence and title the user is shown. The frame asks for the file, shows
// the dialog and the message, and opens the project.
//
//   CsvImportOutcome outcome = importCsvFile(path, dialog.getOptions());
//   if (auto* failure = std::get_if<ImportFailure>(&outcome)) showMessage(failure->message, failure->title);
//
// Nothing here shows anything or throws.

#include "app/msprojectimportcommand.h"
#include "csv_import/csvimportoptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <variant>

namespace orvanto {

// The open-file dialog's filter, "CSV Files|*.csv;*.CSV;*.txt;*.TXT": the
// toolkit matches patterns case-sensitively on GTK.
const char* csvFileFilter();

// A project (never null) or the failure to show under "Import error".
using CsvImportOutcome = std::variant<std::unique_ptr<schedule::ProjectManager>, ImportFailure>;

// Runs `import`. No project is logged ("Failed to import project") and shows
// "Could not import project."; std::bad_alloc shows "Not enough system memory
// to import schedule"; any other std::exception is logged at ERROR and shows
// "Could not import. " and its text: a program must not end because a file
// was bad.
CsvImportOutcome runCsvImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import);

// Opens the file and runs prj_convert::importActivitiesCsv on it through
// runCsvImport. A file that cannot be opened is a read error ("File read
// error while importing schedule").
CsvImportOutcome importCsvFile(const std::filesystem::path& path, const prj_convert::CsvImportOptions& options);

// Schedules the active storepoint at its data date with the active layout's
// options, for "Schedule immediately after importing". False when the
// project has no active schedule or layout, or the scheduler refused.
bool scheduleImportedProject(schedule::ProjectManager& project);

}  // namespace orvanto
