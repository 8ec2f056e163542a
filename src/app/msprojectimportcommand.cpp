/*
 * Runs a schedule import and folds its possible endings into one variant: a project, a message for
 * the user, or a cancel. The file function opens the stream, picks the importer by kind and hands
 * it as a callable to the runner, which holds the exception handling. Details go to the log, while
 * the user gets a short sentence.
 */
#include "app/msprojectimportcommand.h"

#include "formaterror.h"
#include "msproject/mpxmlimport.h"
#include "projectmanager.h"

#include <glog/logging.h>

#include <fstream>
#include <ios>
#include <new>

namespace orvanto {

namespace {

constexpr const char* kImportErrorTitle = "Import error";
// Shared by a file that won't open and a stream that fails midway, so the user sees the same
// sentence for both.
constexpr const char* kFileReadError = "File read error while importing schedule";

ImportFailure failure(std::string message) { return ImportFailure{std::move(message), kImportErrorTitle}; }

}  // namespace

const char* msProjectFileFilter(MsProjectFileKind kind) {
  return kind == MsProjectFileKind::Mpx ? "MPX files|*.mpx;*.MPX;*.txt" : "Microsoft Project XML|*.xml";
}

MsProjectImportOutcome runMsProjectImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import) {
  constexpr const char* kWhile = " thrown while importing mpxml file (";
  try {
    std::unique_ptr<schedule::ProjectManager> project = import();
    if (!project) LOG(ERROR) << "Empty project after importing MPX/MSXML";
    // Moves the pointer into the variant's first alternative even when it is null, so a caller
    // that finds this alternative must still test the pointer.
    return project;
  } catch (const base::operation_cancelled&) {
    // Handled ahead of std::exception, so a cancel can't turn into a failure message.
    LOG(INFO) << "User cancelled import";
    return ImportCancelled{};
  } catch (const std::bad_alloc& error) {
    LOG(ERROR) << "std::bad_alloc" << kWhile << error.what() << ")";
    return failure("Not enough system memory to import schedule");
  } catch (const std::ios_base::failure& error) {
    LOG(ERROR) << "std::ios_base::failure" << kWhile << error.what() << ")";
    return failure(kFileReadError);
  } catch (const mpp::format_error& error) {
    LOG(ERROR) << "mpp::format_error" << kWhile << error.what() << ")";
    return failure(std::string("Could not import. File format error: ") + error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Importing a Microsoft Project file failed: " << error.what();
    // Must stay the last handler, since it would also catch the more specific standard exceptions
    // above.
    return failure(std::string("Could not import. ") + error.what());
  }
}

MsProjectImportOutcome importMsProjectFile(const std::filesystem::path& path, MsProjectFileKind kind,
                                           const base::Progress& progress) {
  std::ifstream file(path, std::ios::binary);
  // A failed open only sets the stream's state and throws nothing, so the runner's handlers would
  // not notice it.
  if (!file.is_open()) {
    LOG(ERROR) << "Could not open '" << path.string() << "' for import";
    return failure(kFileReadError);
  }
  // Capturing by reference is sound because the runner calls the lambda before it returns, while
  // the stream is still open.
  return runMsProjectImport([&]() {
    return kind == MsProjectFileKind::Mpx ? prj_convert::importScheduleFromMpx(file, progress)
                                          : prj_convert::importScheduleFromProjectXml(file, progress);
  });
}

}  // namespace orvanto
