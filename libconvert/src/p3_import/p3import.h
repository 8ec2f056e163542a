#pragma once
// Imports one Primavera P3 or SureTrak project through the Btrieve record
// manager into a new project with one storepoint. Nothing is thrown: the
// result says what happened, and carries the project only when it is Ok.
//
//   const P3ImportResult result = importP3Project(folder, options, "ABCD",
//       [](std::int32_t step, std::int32_t total, const std::string& text) { show(step, total, text); });
//   if (result.status == P3ImportStatus::Ok) open(std::move(result.project));
//
// Progress: six main steps plus one report per record of ACT.P3 and TTL.P3 and
// per REL.P3 record that reaches the model. A main step reports the counter
// before raising it, a record after. The callback must be set.

#include "p3_import/p3importmaps.h"
#include "p3_import/p3importresult.h"
#include "p3_import/p3localcopy.h"
#include "timebase.h"

#include <filesystem>
#include <string>

namespace prj_convert {

class P3Database;

P3ImportResult importP3Project(const std::filesystem::path& folder, const P3ImportOptions& options,
                               const std::string& name, const P3ProgressCallback& progress);
// The same, with the test that decides whether the folder is copied locally
// before the record manager reads it.
P3ImportResult importP3Project(const std::filesystem::path& folder, const P3ImportOptions& options,
                               const std::string& name, const P3ProgressCallback& progress,
                               const P3NetworkFolderTest& isNetworkFolder);

// What readP3ProjectInfo answers.
enum class P3ProjectInfo {
  UnsupportedCalendar = 0,  // weekly, monthly or unknown calendars
  NoProjectRecord = 1,
  Read = 2,
};

// Reads DIR.P3's project record into the project: its name and title, the
// creation date, the project start and the data dates; sets the planning
// unit (hours or days) from the calendar kind. A missing date keeps the
// project's own (today, or now for the creation time).
P3ProjectInfo readP3ProjectInfo(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                                const std::filesystem::path& folder, schedule::BaseUnit& planningUnit);

}  // namespace prj_convert
