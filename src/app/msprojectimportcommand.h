#pragma once
// The work of Tools > Import > MPX and Tools > Import > Microsoft Project XML
// without its windows: the file is imported, and every failure becomes the
// sentence and title the user is shown. The frame only asks for the file,
// shows progress and the message, and opens the project.
//
//   MsProjectImportOutcome outcome = importMsProjectFile(path, MsProjectFileKind::Mpx, progress);
//   if (auto* failure = std::get_if<ImportFailure>(&outcome)) showMessage(failure->message, failure->title);
//
// Nothing here shows anything or throws.

#include "progress.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace schedule {
class ProjectManager;
}

namespace orvanto {

enum class MsProjectFileKind {
  Mpx,
  ProjectXml,
};

// The open-file dialog's filter: "MPX files|*.mpx;*.MPX;*.txt" or "Microsoft
// Project XML|*.xml". The toolkit matches patterns case-sensitively on GTK,
// and MPX files often carry their extension in capitals.
const char* msProjectFileFilter(MsProjectFileKind kind);

// What the user is told when an import fails.
struct ImportFailure {
  std::string message;
  std::string title;

  friend bool operator==(const ImportFailure&, const ImportFailure&) = default;
};

// An import the user stopped with Cancel: nothing opens and nothing is said.
struct ImportCancelled {};

// The project (null when the file gave none), the failure to show, or the user's Cancel.
using MsProjectImportOutcome = std::variant<std::unique_ptr<schedule::ProjectManager>, ImportFailure, ImportCancelled>;

// Runs `import` and turns what it throws into the user's message, under
// "Import error", each logged at ERROR: std::bad_alloc "Not enough system
// memory to import schedule", std::ios_base::failure "File read error while
// importing schedule", mpp::format_error "Could not import. File format
// error: " and its text, and any other std::exception "Could not import. "
// and its text. A program must not end because a file was bad. A null
// project is logged ("Empty project after importing MPX/MSXML") and passed
// on; the user is not told. An import the user stopped
// (base::operation_cancelled) is logged at INFO and is no failure.
MsProjectImportOutcome runMsProjectImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import);

// Opens the file and imports it with importScheduleFromMpx or
// importScheduleFromProjectXml through runMsProjectImport. A file that cannot
// be opened is a read error.
MsProjectImportOutcome importMsProjectFile(const std::filesystem::path& path, MsProjectFileKind kind,
                                           const base::Progress& progress);

}  // namespace orvanto
