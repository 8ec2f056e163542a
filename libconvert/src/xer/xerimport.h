#pragma once
// The "Import XER file..." command's work: a Primavera P6 XER file becomes a
// new project. The file is staged in memory, the caller chooses how its
// projects are imported (combined into one storepoint or one storepoint each),
// and the import steps fill the project in a fixed order, every project's
// relationships last so that combined projects can be linked to each other.
//
//   std::ifstream file(path, std::ios::binary);
//   const XerProgress shown = [](double fraction, const std::string& text) { showProgress(fraction, text); };
//   auto project = importXer(file, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
//                            shown);
//   if (!project) ...   // cancelled, or the database failed while the projects were walked
//
// Progress, reported as fractions: staging fills 0 to 0.5; the projects' steps
// 0.5 to 0.75 and their relationships 0.75 to 1, each project a slice of the
// same width in file order, with its step texts ending in " (project <k>)".
// The observer may stop the import at any report, after staging and before
// each project's steps: base::operation_cancelled then leaves, and no
// project with it; the staging database is closed.

#include "xer/xerimportoptions.h"
#include "xer/xerimportsteps.h"
#include "xer/xerprogress.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// The chooser's answer when the user cancels.
struct cancel_import_t {};

// One entry per PROJECT row, in the table's order: proj_short_name ("Unnamed
// project" when NULL) and proj_id (0 when NULL).
using XerProjectList = std::vector<std::pair<std::string, std::int32_t>>;
using XerImportChoice = std::variant<cancel_import_t, XerImportOptions>;
// Asked once, with the file's project list, whether and how to import it.
using XerProjectChooser = std::function<XerImportChoice(const XerProjectList&)>;

// Reads input to its end as a windows-1252 XER file and builds a new project
// from it. Null when the chooser cancels or the database fails while the
// project rows are walked (logged "SQLITE3 error"). A file whose PROJECT table
// is empty gives a project without storepoints.
//
// Throws xer_user_error: "Missing XER format file header." for a file that is
// not XER; "Import XER file failed." when a step could not finish (every
// other project and step still ran first) and when anything inside the import
// threw (its text is logged at ERROR; where that failure knew its place in the
// file, the table, row and field, the import's failure carries it). In every
// case the staging database is closed and no partly built project is left
// behind. steps are the import steps called for each project, the real ones
// unless a test replaces one.
std::unique_ptr<schedule::ProjectManager> importXer(std::istream& input, const XerProjectChooser& chooser,
                                                    const base::Progress& progress,
                                                    const XerImportSteps& steps = XerImportSteps{});

}  // namespace prj_convert
