#pragma once
// The code steps of the P3 import: TTL.P3's code dictionary becomes activity
// codes with their values, and STR.P3's WBS elements become one code per WBS
// level ("WBS Level 1", "WBS Level 2", ...) whose values are the elements.
// The active layout then shows either the WBS codes or the activity codes.
//
//   P3CodeMap codes;
//   importP3ActivityCodes(project, database, "ABCD", folder, options, codes, progress);
//   P3WbsMap wbs;
//   int deepest = 0;
//   importP3Wbs(project, database, "ABCD", folder, options, wbs, deepest);

#include "p3_import/p3importmaps.h"
#include "p3_import/p3importresult.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

class P3Database;

// Calls progress once per TTL.P3 record. Read errors pass on.
bool importP3ActivityCodes(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                           const std::filesystem::path& folder, const P3ImportOptions& options, P3CodeMap& codes,
                           const P3StepProgress& progress);

// `deepest` becomes the most segments of any element code (0 without
// elements). Read errors pass on.
bool importP3Wbs(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                 const std::filesystem::path& folder, const P3ImportOptions& options, P3WbsMap& wbs, int& deepest);

// The element code cut by the project's WBS level widths.
std::vector<std::string> splitP3WbsCode(const P3Database& database, std::string_view code);

// "WBS Level <level>".
std::string p3WbsLevelCodeName(int level);

}  // namespace prj_convert
