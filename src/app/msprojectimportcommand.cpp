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
constexpr const char* kFileReadError = "File read error while importing schedule";

ImportFailure failure(std::string message) { return ImportFailure{std::move(message), kImportErrorTitle}; }

}  // namespace

const char* msProjectFileFilter(MsProjectFileKind kind) {
  return kind == MsProjectFileKind::Mpx ? "MPX files|*.mpx;*.txt" : "Microsoft Project XML|*.xml";
}

MsProjectImportOutcome runMsProjectImport(const std::function<std::unique_ptr<schedule::ProjectManager>()>& import) {
  try {
    return import();
  } catch (const base::operation_cancelled&) {
    return std::unique_ptr<schedule::ProjectManager>();
  } catch (const std::bad_alloc&) {
    return failure("Not enough system memory to import schedule");
  } catch (const std::ios_base::failure&) {
    return failure(kFileReadError);
  } catch (const mpp::format_error& error) {
    return failure(std::string("Could not import. File format error: ") + error.what());
  } catch (const std::exception& error) {
    LOG(ERROR) << "Importing a Microsoft Project file failed: " << error.what();
    return failure(std::string("Could not import. ") + error.what());
  }
}

MsProjectImportOutcome importMsProjectFile(const std::filesystem::path& path, MsProjectFileKind kind,
                                           const base::Progress& progress) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) {
    LOG(ERROR) << "Could not open '" << path.string() << "' for import";
    return failure(kFileReadError);
  }
  return runMsProjectImport([&]() {
    return kind == MsProjectFileKind::Mpx ? prj_convert::importScheduleFromMpx(file, progress)
                                          : prj_convert::importScheduleFromProjectXml(file, progress);
  });
}

bool ImportProgressThrottle::shows(std::int32_t step, std::int32_t total, const std::string& text) {
  const std::int64_t percent = total > 0 ? std::int64_t(step) * 100 / total : 0;
  if (percent == percent_ && text == text_ && step != total) return false;
  percent_ = percent;
  text_ = text;
  return true;
}

}  // namespace orvanto
