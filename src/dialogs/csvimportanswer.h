#pragma once
// What the CSV import dialog is shown for and what it answers (dialogseam.h).

#include "csv_import/csvimportoptions.h"

#include <filesystem>

class wxHelpControllerBase;

namespace orvanto {

struct CsvImportAnswer {
  // The chosen file, whose first line the dialog reads for its fields.
  std::filesystem::path file;
  // Where "&Help" shows the manual (not owned; null: nowhere).
  wxHelpControllerBase* help = nullptr;
  // After OK: everything the import is told, and "Schedule after import".
  prj_convert::CsvImportOptions options;
  bool scheduleAfterImport = false;
};

}  // namespace orvanto
