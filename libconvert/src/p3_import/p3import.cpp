/*
 * Runs one project import from start to end and turns the exceptions of its steps into a status.
 * importP3Project holds the engine, settles which folder is read and calls importProject, which
 * sets up an empty project, reads the project record and then imports calendars, codes, WBS,
 * activities and relationships. The order matters: the activities step is handed the maps and the
 * planning unit that the earlier steps filled. An early return or an exception destroys the
 * half-built project, because it moves into the result only at the very end.
 */
#include "p3_import/p3import.h"

#include "activitymanager.h"
#include "btrieve/btrieveengine.h"
#include "btrieve/btrieveexception.h"
#include "btrieve/btrievefile.h"
#include "layout/layout.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "p3_import/p3activities.h"
#include "p3_import/p3calendars.h"
#include "p3_import/p3codes.h"
#include "p3bridge/p3database.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <climits>
#include <exception>
#include <optional>

namespace prj_convert {

namespace {

constexpr char kImportError[] = "P3/Suretrak import error: ";

// Also starts the Ok result, to which importProject then adds the project. The project pointer
// stays null here, as every failure requires.
P3ImportResult failed(P3ImportStatus status, std::string message = {}, std::int32_t engineStatus = 0) {
  P3ImportResult result;
  result.status = status;
  result.message = std::move(message);
  result.engineStatus = engineStatus;
  return result;
}

// Must run before the import steps, which dereference the active activity manager and the active
// storepoint.
void setUpProject(schedule::ProjectManager& project) {
  project.createStorepoint("Storepoint 1", false);
  project.addDefaultLayout();
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (const auto root = makeTotalProjectCostAccount(manager)) manager->setRootCostAccount(root);
}

// The counter and total of one import: the main steps report before they
// count, the records after.
class ImportProgress {
 public:
  // The callback is kept by reference, so it has to outlive this object.
  ImportProgress(const P3ProgressCallback& callback, std::int32_t total) : callback_(callback), total_(total) {}

  void step(const std::string& text) {
    callback_(counter_, total_, text);
    ++counter_;
  }
  P3StepProgress records(std::string text) {
    // The function captures `this` and raises the same counter as step(), so it must not be used
    // after the ImportProgress is gone. Starting from 1, "Importing Calendars" reports 1,
    // "Importing Activity Codes" reports 2 and leaves 3, and the first code record reports 4.
    return [this, text = std::move(text)] { callback_(++counter_, total_, text); };
  }
  // The first reports come before the counter starts.
  void report(std::int32_t current, const std::string& text) const { callback_(current, total_, text); }
  void setCounter(std::int32_t counter) { counter_ = counter; }

 private:
  const P3ProgressCallback& callback_;
  std::int32_t total_;
  std::int32_t counter_ = 0;
};

P3ImportResult importProject(const std::filesystem::path& folder, const P3ImportOptions& options,
                             const std::string& name, const P3ProgressCallback& callback) {
  P3Database database;
  const long long records = database.countRecords(name, folder);
  // The 6 stands for the main steps. The sum is limited as a long long before the cast, so a huge
  // record count cannot turn into a negative total.
  ImportProgress progress(callback, static_cast<std::int32_t>(std::min<long long>(6 + records, INT_MAX)));
  progress.report(0, "Beginning import");

  std::unique_ptr<schedule::ProjectManager> project = makeEmptyProject();
  setUpProject(*project);

  progress.report(0, "Reading project information");
  // Counts the project information step, which was reported with 0 instead of through step(). The
  // five steps below bring the main steps to 6.
  progress.setCounter(1);
  schedule::BaseUnit planningUnit = schedule::BaseUnit::Days;
  switch (readP3ProjectInfo(*project, database, name, folder, planningUnit)) {
    case P3ProjectInfo::NoProjectRecord:
      return failed(P3ImportStatus::TableNotFound);
    case P3ProjectInfo::UnsupportedCalendar:
      return failed(P3ImportStatus::UnsupportedCalendar);
    case P3ProjectInfo::Read:
      break;
  }

  P3CalendarMap calendars;
  progress.step("Importing Calendars");
  // The answer can be ignored: even when the calendar records cannot be read, the schedule gets a
  // default calendar and the import can go on.
  importP3Calendars(*project, database, name, folder, planningUnit, calendars);

  P3CodeMap codes;
  progress.step("Importing Activity Codes");
  importP3ActivityCodes(*project, database, name, folder, options, codes, progress.records("Importing Activity Codes"));

  P3WbsMap wbs;
  int deepest = 0;
  progress.step("Importing WBS");
  importP3Wbs(*project, database, name, folder, options, wbs, deepest);

  progress.step("Importing Activities");
  importP3Activities(*project, database, name, folder, planningUnit, calendars, codes, wbs, deepest,
                     progress.records("Importing Activities"));

  progress.step("Importing Relationships");
  importP3Relationships(*project, database, name, folder, planningUnit, progress.records("Importing Relationships"));

  project->addDefaultFilters();
  if (schedule::Layout* layout = project->getActiveLayout()) layout->createDefaultBars();
  // Filled in last, so the project is handed over only after every step has returned.
  P3ImportResult result = failed(P3ImportStatus::Ok);
  result.project = std::move(project);
  return result;
}

}  // namespace

P3ImportResult importP3Project(const std::filesystem::path& folder, const P3ImportOptions& options,
                               const std::string& name, const P3ProgressCallback& progress) {
  return importP3Project(folder, options, name, progress, isP3NetworkFolder);
}

P3ImportResult importP3Project(const std::filesystem::path& folder, const P3ImportOptions& options,
                               const std::string& name, const P3ProgressCallback& progress,
                               const P3NetworkFolderTest& isNetworkFolder) {
  // Holds the engine for the whole import; released last.
  const BtrieveFile engineUse;
  if (!isBtrieveEngineLoaded()) return failed(P3ImportStatus::EngineNotLoaded);
  try {
    // Lives longer than the P3Database inside importProject, so the local folder is removed only
    // after the database object is gone, also when an exception is thrown.
    const LocalP3Copy copy(folder, name, isNetworkFolder);
    return importProject(copy.isCopied() ? copy.folder() : folder, options, name, progress);
  } catch (const btrieve_exception& failure) {
    // These two statuses become FilesNotFound without a message; every other engine failure keeps
    // its text and number for the caller.
    if (failure.status() == kBtrieveStatusBadFileName || failure.status() == kBtrieveStatusFileNotFound)
      return failed(P3ImportStatus::FilesNotFound);
    return failed(P3ImportStatus::EngineError, failure.what(), failure.status());
  } catch (const std::exception& failure) {
    LOG(ERROR) << kImportError << failure.what();
    return failed(P3ImportStatus::UnexpectedError, failure.what());
  } catch (...) {
    // Catches what does not derive from std::exception, so that the caller gets a status for that
    // too.
    LOG(ERROR) << kImportError << "Unknown Exception";
    return failed(P3ImportStatus::UnexpectedError, "Unknown Exception");
  }
}

P3ProjectInfo readP3ProjectInfo(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                                const std::filesystem::path& folder, schedule::BaseUnit& planningUnit) {
  if (schedule::Layout* layout = project.getActiveLayout()) {
    layout->getScheduleOptions().statusMode = schedule::ScheduleOptions::StatusOnCurrent;
    layout->setModified(true);
  }
  // Has to succeed before the calendar kind, the title and the dates are asked of the database
  // below.
  if (!database.loadProjectRecord(name, folder)) {
    LOG(ERROR) << kImportError << "Could not retrieve ProjInfo";
    return P3ProjectInfo::NoProjectRecord;
  }
  // Only kinds 3 and 5 set planningUnit; with any other kind the caller's value stays as it was
  // and the project's title and dates are not touched.
  switch (database.calendarKind()) {
    case 3:
      planningUnit = schedule::BaseUnit::Hours;
      break;
    case 5:
      planningUnit = schedule::BaseUnit::Days;
      break;
    case 6:
      LOG(ERROR) << kImportError << "project uses weekly calendars";
      return P3ProjectInfo::UnsupportedCalendar;
    case 7:
      LOG(ERROR) << kImportError << "project uses monthly calendars";
      return P3ProjectInfo::UnsupportedCalendar;
    default:
      return P3ProjectInfo::UnsupportedCalendar;
  }
  // The project's title is the name it was imported under; the title stored in the record becomes
  // the description.
  project.title = name;
  project.description = database.title();
  if (const auto created = makeP3Date(database.creationDate())) project.setCreationTime(schedule::Instant(*created));
  if (const auto start = makeP3Date(database.projectStart()))
    project.getActiveActivityManager()->setProjectStart(schedule::Instant(*start));
  // Both data dates get the same value, so the proposed one starts out equal to the current one.
  if (const auto dataDate = makeP3Date(database.dataDate())) {
    schedule::Storepoint* storepoint = project.getActiveStorepoint();
    storepoint->setDataDate(schedule::Instant(*dataDate));
    storepoint->setProposedDataDate(schedule::Instant(*dataDate));
  }
  return P3ProjectInfo::Read;
}

}  // namespace prj_convert
