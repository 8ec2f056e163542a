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

// The open-file dialog's filter: "MPX files|*.mpx;*.txt" or "Microsoft Project XML|*.xml".
const char* msProjectFileFilter(MsProjectFileKind kind);

// What the user is told when an import fails.
struct ImportFailure {
  std::string message;
  std::string title;

  friend bool operator==(const ImportFailure&, const ImportFailure&) = default;
};

using MsProjectImportOutcome = std::variant<std::unique_ptr<schedule::ProjectManager>, ImportFailure>;

// Runs `import` and turns what it throws into the user's message, under
// "Import error": std::bad_alloc "Not enough system memory to import
// schedule", std::ios_base::failure "File read error while importing
// schedule", mpp::format_error "Could not import. File format error: " and its
// text, and any other std::exception (logged at ERROR) "Could not import. "
// and its text. A program must not end because a file was bad. An import the
// user stopped (base::operation_cancelled) is no failure: the outcome is an
// empty project and nothing is said.
MsProjectImportOutcome runMsProjectImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import);

// Opens the file and imports it with importScheduleFromMpx or
// importScheduleFromProjectXml through runMsProjectImport. A file that cannot
// be opened is a read error.
MsProjectImportOutcome importMsProjectFile(const std::filesystem::path& path, MsProjectFileKind kind,
                                           const base::Progress& progress);

// Which reports a progress window shows. A large file reports twice per task,
// and every report shown repaints the window; one per change of text or of
// whole percent, and the last, are enough.
class ImportProgressThrottle {
 public:
  bool shows(std::int32_t step, std::int32_t total, const std::string& text);

 private:
  std::string text_;
  std::int64_t percent_ = -1;
};

}  // namespace orvanto
