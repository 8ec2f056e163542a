/*
 * Runs a CSV import and turns what goes wrong into a message and title for the caller to show.
 * importCsvFile opens the file and leaves the reading to runCsvImport, which catches the
 * exceptions. Scheduling is a separate step on the finished project.
 */
#include "app/csvimportcommand.h"

#include "activitymanager.h"
#include "csv_import/csvimport.h"
#include "layout/layout.h"
#include "progress.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <fstream>
#include <new>

namespace orvanto {

namespace {

ImportFailure importError(std::string message) { return ImportFailure{std::move(message), "Import error"}; }

}  // namespace

const char* csvFileFilter() { return "CSV Files|*.csv;*.CSV;*.txt;*.TXT"; }

// Taking the import as a function puts all its work inside the try block, so a null result and an
// exception both come back as an ImportFailure.
CsvImportOutcome runCsvImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import) {
  try {
    std::unique_ptr<schedule::ProjectManager> project = import();
    if (!project) {
      LOG(ERROR) << "Failed to import project";
      return importError("Could not import project.");
    }
    return project;
  } catch (const std::bad_alloc& error) {
    // std::bad_alloc is itself a std::exception, so its handler must stand first or the general
    // one would take it.
    LOG(ERROR) << "std::bad_alloc thrown while importing csv file (" << error.what() << ")";
    return importError("Not enough system memory to import schedule");
  } catch (const std::exception& error) {
    LOG(ERROR) << "Importing a CSV file failed: " << error.what();
    return importError(std::string("Could not import. ") + error.what());
  }
}

CsvImportOutcome importCsvFile(const std::filesystem::path& path, const prj_convert::CsvImportOptions& options) {
  // Binary mode hands the importer the file's bytes unchanged, line ends included.
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    LOG(ERROR) << "Could not open '" << path.string() << "' for import";
    return importError("File read error while importing schedule");
  }
  // The lambda only borrows the file and options; runCsvImport calls it before returning, while
  // both are still alive.
  return runCsvImport([&] { return prj_convert::importActivitiesCsv(file, options); });
}

bool scheduleImportedProject(schedule::ProjectManager& project) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::Layout* layout = project.getActiveLayout();
  // The storepoint gives the data date and the layout the options, so scheduling needs both as
  // well as the manager.
  if (manager == nullptr || storepoint == nullptr || layout == nullptr) return false;
  return manager->schedule(storepoint->dataDate, layout->getScheduleOptions(), base::silentProgress());
}

}  // namespace orvanto
