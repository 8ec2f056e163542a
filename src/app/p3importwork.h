#pragma once
// The work of Tools > Import > Primavera 3.1 and SureTrak without its windows:
// the worker that converts the chosen projects one after the other, names
// their files, and in bulk mode writes them to the save folder. It runs on a
// thread of its own and tells the progress window everything through a
// P3ImportSink, the report the seam's window gives the work
// (dialogs/p3importprogressrun.h), which takes the calls on the GUI thread:
//
//   P3ImportJob job{{"ABCD", "EFGH"}, projectsFolder};
//   std::vector<P3ImportedProject> opened = runP3Import(job, converters, sink);
//   // sink saw, per name, progress then setSuccess or setFailure, then setFinished once
//
// The converters are handed in, so that the program chooses the local database
// engine's and the conversion service's and tests put fakes in their place.
// Nothing here touches a window or throws out of runP3Import.

#include "dialogs/p3importprogressrun.h"
#include "p3_import/p3importresult.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace base {
class Progress;
}

namespace schedule {
class ProjectManager;
}

namespace orvanto {

// Converts one project: (project name in UTF-8, the P3 projects folder, the
// options, the observer). The local engine's converter reports steps done of
// a total; the conversion service reports fractions.
using P3Converter = std::function<prj_convert::P3ImportResult(
    const std::string& name, const std::filesystem::path& folder, const prj_convert::P3ImportOptions& options,
    const base::Progress& progress)>;
// The project's title in UTF-8 (readP3ProjectTitle); none when the project
// has no title file.
using P3TitleReader =
    std::function<std::optional<std::string>(const std::string& name, const std::filesystem::path& folder)>;
// Writes a bulk-imported project to a path that must not name anything yet;
// answers whether the file is complete on disk.
using P3ProjectWriter = std::function<bool(const schedule::ProjectManager& project, const std::filesystem::path& path)>;

struct P3ImportConverters {
  P3Converter local;        // through the local database engine
  P3Converter server;       // through the conversion service; without it the local one serves
  P3TitleReader readTitle;  // empty: no project has a title
  P3ProjectWriter write;    // empty: the native file, uncompressed
};

// The program's converters: importP3Project through the process's record
// manager and readP3ProjectTitle; no conversion service yet.
P3ImportConverters localP3ImportConverters();

// What the user chose in the import dialog.
struct P3ImportJob {
  std::vector<std::string> names;  // UTF-8, in the order they are converted
  std::filesystem::path projectsFolder;
  bool btrieveAvailable = false;  // the local converter when true, else the service
  prj_convert::P3ImportOptions options;
  bool bulk = false;  // write each project to saveFolder instead of opening it
  std::filesystem::path saveFolder;
};

// What the progress window is told; called on the worker's thread.
using P3ImportSink = P3ProgressReport;

// A converted project to open, as "<projects folder>/<file name>".
struct P3ImportedProject {
  std::filesystem::path path;
  std::unique_ptr<schedule::ProjectManager> project;

  P3ImportedProject(std::filesystem::path where, std::unique_ptr<schedule::ProjectManager> converted);
  P3ImportedProject(P3ImportedProject&&) noexcept;
  P3ImportedProject& operator=(P3ImportedProject&&) noexcept;
  ~P3ImportedProject();
};

// The worker. Each name is converted under its own guard: a failure, even an
// exception, fails only its row ("An unexpected error occurred: " and the
// text), and setFinished is always the last call. In bulk mode a row succeeds
// only once its file is written ("Could not write file: " and the path
// otherwise), and the list comes back empty; otherwise it holds the converted
// projects in the order of the names.
std::vector<P3ImportedProject> runP3Import(const P3ImportJob& job, const P3ImportConverters& converters,
                                           P3ImportSink& sink);

// The sentence a failed row shows for the converter's status. A status no
// converter gives (or Ok without a project) is "An unknown error
// occurred", logged at ERROR.
std::string p3ImportStatusText(prj_convert::P3ImportStatus status, const std::string& message);

// The file a converted project is saved as: "<name> - <title>.ovx", or
// "<name>.ovx" without a title. Both are UTF-8; control characters and the
// characters file systems refuse (" < > | \ / : * ?) are removed from both, and a name longer than 100 characters keeps
// its first 96 characters and ".ovx".
std::string p3ProjectFileName(const std::string& name, const std::optional<std::string>& title);

// The bulk-mode file for `fileName`: the first of "<folder>/<fileName>",
// "<folder>/<stem> (1)<ext>", "<folder>/<stem> (2)<ext>" ... that names no file,
// folder or link. None when the folder is empty or the name would leave it.
std::optional<std::filesystem::path> bulkImportPath(const std::filesystem::path& saveFolder,
                                                    const std::string& fileName);

// Whether the local converter's report of `step` of `count` reaches the
// window: every tenth of the count, and every step when the count is under ten.
bool p3StepIsShown(std::int32_t step, std::int32_t count);

}  // namespace orvanto
