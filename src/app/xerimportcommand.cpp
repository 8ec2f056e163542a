/*
 * Runs an XER import and folds its result or exception into one variant that the caller can switch
 * on. The file entry point only opens the stream and then goes through the general runner, which
 * takes the import as a callable and so works with any source of a project.
 */
#include "app/xerimportcommand.h"

#include "projectmanager.h"
#include "xer/xerusererror.h"

#include <glog/logging.h>

#include <fstream>

namespace orvanto {

namespace {

constexpr const char* kXerImportErrorTitle = "XER import error";
constexpr const char* kCouldNotImport = "Could not import project.";

ImportFailure xerFailure(std::string message) { return ImportFailure{std::move(message), kXerImportErrorTitle}; }

}  // namespace

const char* xerFileFilter() { return "XER Files|*.xer;*.XER;*.txt"; }

XerImportOutcome runXerImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import) {
  try {
    std::unique_ptr<schedule::ProjectManager> project = import();
    if (!project) {
      LOG(ERROR) << "Failed to import project";
      return xerFailure(kCouldNotImport);
    }
    // The local pointer is moved into the variant, so the caller becomes the project's owner.
    return project;
  } catch (const base::operation_cancelled&) {
    // Handlers are tried from top to bottom, so the general std::exception one has to stay last or
    // it could swallow the specific cases.
    LOG(INFO) << "User cancelled import";
    return ImportCancelled{};
  } catch (const prj_convert::xer_user_error& error) {
    LOG(ERROR) << "xer_user_error thrown while importing xer file (" << error.what() << ")";
    return xerFailure(error.what());
  } catch (const std::exception& error) {
    // The importer turns its own failures into xer_user_error; whatever else
    // gets out must still not end the program.
    LOG(ERROR) << "Importing an XER file failed: " << error.what();
    return xerFailure(kCouldNotImport);
  }
}

XerImportOutcome importXerFile(const std::filesystem::path& path, const prj_convert::XerProjectChooser& chooser,
                               const base::Progress& progress) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    LOG(ERROR) << "Could not open '" << path.string() << "' for import";
    return xerFailure(kCouldNotImport);
  }
  // Capturing by reference is fine because the callable runs before this function returns, while
  // the stream is still open.
  return runXerImport([&] { return prj_convert::importXer(file, chooser, progress); });
}

}  // namespace orvanto
