#include "xer/xerimport.h"

#include "activitymanager.h"
#include "layout/layout.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "windows1252.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"
#include "xer/xerlogbuffering.h"
#include "xer/xerusererror.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <chrono>
#include <exception>
#include <ios>
#include <istream>
#include <iterator>
#include <optional>
#include <string_view>

namespace prj_convert {

namespace {

constexpr const char* kProjectRowsSql = "SELECT proj_id, proj_short_name FROM PROJECT;";
constexpr const char* kImportFailed = "Import XER file failed.";

using Clock = std::chrono::steady_clock;

long long millisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::optional<std::string> shortName(const SqliteStatement& projects) {
  const std::optional<std::string_view> name = projects.columnText(1);
  if (!name) return std::nullopt;
  return std::string(*name);
}

XerProjectList listProjects(const SqliteDatabase& database) {
  XerProjectList projects;
  SqliteStatement rows = database.prepare(kProjectRowsSql);
  while (rows && rows.step() == SQLITE_ROW)
    projects.emplace_back(shortName(rows).value_or("Unnamed project"), rows.columnInt(0));
  return projects;
}

// One part of the import as the slice [start, start + width) of the whole,
// each text followed by `mark`. Steps report once per row with the same text,
// so the marked text is made again only when the text changes. A stop asked
// of the whole is asked of the part, and after every report: the import
// stops at the report that follows a Cancel, wherever it is.
class ImportSlice final : public base::Progress {
 public:
  ImportSlice(const base::Progress& whole, double start, double width, std::string mark = {})
      : whole_(whole), start_(start), width_(width), mark_(std::move(mark)) {}

  bool stopRequested() const override { return whole_.stopRequested(); }

 private:
  void receive(const base::ProgressReport& report) const override {
    whole_.reportFraction(marked(report.text), start_ + width_ * report.fraction);
    whole_.stopIfRequested();
  }
  const std::string& marked(const std::string& text) const {
    if (mark_.empty()) return text;
    if (marked_.empty() || text_ != text) {
      text_ = text;
      marked_ = text + mark_;
    }
    return marked_;
  }

  const base::Progress& whole_;
  const double start_;
  const double width_;
  const std::string mark_;
  mutable std::string text_;
  mutable std::string marked_;
};

// Project k of n fills its slice [base + width (k - 1) / n, base + width k / n)
// of the whole import, its texts marked with k.
ImportSlice projectSlice(const base::Progress& progress, double base, double width, int k, std::size_t n) {
  return ImportSlice(progress, base + width * (k - 1) / static_cast<double>(n), width / static_cast<double>(n),
                     " (project " + std::to_string(k) + ")");
}

schedule::Storepoint* setUpStorepoint(schedule::ProjectManager& project, const std::string& name) {
  schedule::Storepoint* storepoint = project.createStorepoint(name, false);
  project.addDefaultLayout();
  schedule::ActivityManager* manager = storepoint->activityManager.get();
  if (const auto root = makeTotalProjectCostAccount(manager)) manager->setRootCostAccount(root);
  if (schedule::Layout* layout = project.getActiveLayout()) layout->createDefaultBars();
  return storepoint;
}

std::string readWholeInput(std::istream& input) {
  std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
  if (input.bad()) throw std::ios_base::failure("error");
  return text;
}

// Steps to the next PROJECT row and counts it in k. A database error ends the
// walk like the last row does, and is logged and remembered in failed.
bool nextProjectRow(SqliteStatement& rows, int& k, bool& failed) {
  const int result = rows.step();
  if (result == SQLITE_ERROR) {
    LOG(ERROR) << "SQLITE3 error";
    failed = true;
  }
  if (result != SQLITE_ROW) return false;
  ++k;
  return true;
}

// The import proper: null for the chooser's cancel and for a database failure
// while the project rows are walked, otherwise the project and whether every
// step finished.
struct Imported {
  std::unique_ptr<schedule::ProjectManager> project;
  bool allStepsSucceeded = true;
};

Imported importStaged(const SqliteDatabase& database, const XerProjectChooser& chooser, const base::Progress& progress,
                      const XerImportSteps& steps) {
  const XerProjectList projectList = listProjects(database);
  const XerImportChoice choice = chooser(projectList);
  if (std::holds_alternative<cancel_import_t>(choice)) return {};
  const XerImportOptions options = std::get<XerImportOptions>(choice);
  const bool combined = options.multipleProjectAction == 1;
  const bool storepointPerProject = options.multipleProjectAction == 2;
  const std::size_t n = projectList.size();

  Imported imported{makeEmptyProject(), true};
  schedule::ProjectManager& project = *imported.project;
  XerImportMaps maps;
  const schedule::Storepoint* calendarsHeldBy = nullptr;
  schedule::Storepoint* shared = nullptr;
  bool& ok = imported.allStepsSucceeded;

  SqliteStatement rows = database.prepare(kProjectRowsSql);
  if (!rows) return imported;
  int k = 0;
  bool databaseFailed = false;
  while (nextProjectRow(rows, k, databaseFailed)) {
    progress.stopIfRequested();
    const std::int32_t projectId = rows.columnInt(0);
    const std::optional<std::string> name = shortName(rows);
    schedule::Storepoint* storepoint = shared;
    if (storepointPerProject) {
      storepoint = setUpStorepoint(project, name.value_or("Storepoint " + std::to_string(k)));
    } else if (shared == nullptr) {
      storepoint = shared = setUpStorepoint(project, "Storepoint 1");
    }
    maps.storepointByProject[projectId] = storepoint;

    const std::string idPrefix = combined && n > 1 ? name.value_or(std::to_string(projectId)) + " - " : "";
    // The project's dates fall on working days of the default calendar, so
    // the calendars come first.
    ok = steps.calendars(*storepoint, database, maps.calendarHours, maps.calendarsById, maps.calendarWorkingHours,
                         calendarsHeldBy) &&
         ok;
    ok = steps.projectInfo(project, *storepoint, database, projectId, maps.calendarWorkingHours) && ok;
    ok = steps.scheduleOptions(project, *storepoint, database, projectId, maps.outOfSequenceLogic) && ok;
    ok = steps.wbsCodes(*storepoint, database, projectId, maps.wbsCodes, maps.wbsAncestors) && ok;
    ok = steps.activities(*storepoint, database, options, projectId, idPrefix, maps.activityByTaskId,
                          maps.taskIdByActivity, maps.wbsCodes, maps.wbsAncestors, maps.calendarHours,
                          maps.calendarsById, maps.calendarWorkingHours, projectSlice(progress, 0.5, 0.25, k, n)) &&
         ok;
    ok = steps.activityCodes(*storepoint, database, projectId, maps.activityByTaskId) && ok;
    ok = steps.resources(*storepoint, database, projectId, maps.taskIdByActivity) && ok;
  }
  if (databaseFailed) return {};

  rows.reset();
  k = 0;
  while (nextProjectRow(rows, k, databaseFailed)) {
    progress.stopIfRequested();
    const std::int32_t projectId = rows.columnInt(0);
    const auto found = maps.storepointByProject.find(projectId);
    if (found == maps.storepointByProject.end() || found->second == nullptr) {
      LOG(ERROR) << "Trying to load relationships for a project storepoint that can't be found";
      continue;
    }
    ok = steps.relationships(*found->second, database, projectId, combined, maps.activityByTaskId, maps.calendarHours,
                             projectSlice(progress, 0.75, 0.25, k, n)) &&
         ok;
  }
  if (databaseFailed) return {};
  return imported;
}

}  // namespace

std::unique_ptr<schedule::ProjectManager> importXer(std::istream& input, const XerProjectChooser& chooser,
                                                    const base::Progress& progress, const XerImportSteps& steps) {
  const BufferedXerWarnings bufferedWarnings;
  try {
    const Clock::time_point importStart = Clock::now();
    std::string text;
    {
      // The file as read goes once converted: with the staging beside it, a
      // third copy of a large file would count.
      Clock::time_point stageStart = importStart;
      const std::string raw = readWholeInput(input);
      LOG(INFO) << "Time to read XER file: " << millisecondsSince(stageStart) << "ms";
      stageStart = Clock::now();
      text = base::windows1252ToUtf8(raw);
      LOG(INFO) << "Time to convert to UTF-8: " << millisecondsSince(stageStart) << "ms";
    }

    SqliteDatabase database = loadXerIntoDatabase(text, ":memory:", false, ImportSlice(progress, 0.0, 0.5));
    progress.stopIfRequested();
    Imported imported = importStaged(database, chooser, progress, steps);
    LOG(INFO) << "Time to import XER: " << millisecondsSince(importStart) << "ms";
    database.close();
    if (imported.project && !imported.allStepsSucceeded) {
      LOG(ERROR) << "Importing XER file failed";
      throw xer_user_error(kImportFailed);
    }
    return std::move(imported.project);
  } catch (const xer_user_error&) {
    throw;
  } catch (const base::operation_cancelled&) {
    LOG(INFO) << "XER import stopped at the user's request";
    throw;
  } catch (const base::file_error& failure) {
    LOG(ERROR) << "Importing XER file failed: " << failure.what() << " (" << failure.location().describe() << ")";
    throw xer_user_error(kImportFailed, failure.location());
  } catch (const std::exception& failure) {
    LOG(ERROR) << "Importing XER file failed: " << failure.what();
    throw xer_user_error(kImportFailed);
  }
}

}  // namespace prj_convert
