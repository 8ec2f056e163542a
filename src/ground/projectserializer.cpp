/*
 * Prints a project into a file through the atomic writer and keeps a spare copy of the old file
 * around a save. Both ways of writing end in writeProject and differ in whether an existing file
 * is refused or replaced. A caller that replaces a file makes the backup first, then saves, and
 * hands the same BackupResult to removeBackup once the save has succeeded.
 */
#include "ground/projectserializer.h"

#include "files.h"
#include "ground/programversion.h"
#include "native/projectwriter.h"

#include <glog/logging.h>

#include <iomanip>
#include <string>
#include <system_error>

namespace orvanto {

namespace {

namespace fs = std::filesystem;

bool writeProject(const schedule::ProjectManager& project, const fs::path& path, bool compress, ExistingFile existing,
                  const SaveSteps& steps, platform::FileDescriptor* held = nullptr, std::string* failure = nullptr) {
  // A plain file goes to the disk as it is printed.
  const FileContents contents = [&](const FileSink& put) {
    // The callback refers to this call's parameters, so it must not be kept after writeProject
    // returns.
    return prj_convert::printProjectFile(project, compress, currentProgramIdentity(), put, steps.compressorMemory);
  };
  return writeFileAtomically(path, contents, existing, steps.write, held, failure);
}

}  // namespace

bool serializeProjectToPath(const schedule::ProjectManager& project, const fs::path& path, bool compress,
                            const SaveSteps& steps) {
  // Refused before the project is printed: the name is checked again when the
  // file is put in place.
  if (platform::nameIsTaken(path)) {
    LOG(ERROR) << "Could not CreateFile() while serializing";
    return false;
  }
  return writeProject(project, path, compress, ExistingFile::Refuse, steps);
}

bool saveProjectOver(const schedule::ProjectManager& project, const fs::path& path, bool compress,
                     const SaveSteps& steps, platform::FileDescriptor* held, std::string* failure) {
  return writeProject(project, path, compress, ExistingFile::Replace, steps, held, failure);
}

BackupResult makeBackup(const fs::path& path) {
  std::error_code error;
  // A path whose status cannot be read counts as no file too: this overload answers false instead
  // of throwing.
  if (!fs::exists(path, error)) return {};
  const std::string stem = (path.parent_path() / path.stem()).string();
  const std::string extension = path.extension().string();
  fs::path candidate = stem + ".backup" + extension;
  // With plan.backup.ovx and plan.backup1.ovx taken, the loop stops at number 2, plan.backup2.ovx.
  for (int number = 1; platform::nameIsTaken(candidate); ++number) {
    candidate = stem + ".backup" + std::to_string(number) + extension;
  }
  // With no overwrite option a name taken since the loop makes the copy fail rather than replace
  // that file.
  if (!fs::copy_file(path, candidate, fs::copy_options::none, error)) {
    LOG(ERROR) << "Could not copy to backup: " << error.message();
    return {false, candidate};
  }
  return {true, candidate};
}

bool removeBackup(const BackupResult& backup) {
  if (!backup.made) return false;
  std::error_code error;
  if (fs::remove(backup.path, error)) return true;
  LOG(WARNING) << "Could not remove backup " << std::quoted(backup.path.string()) << ": " << error.message();
  return false;
}

}  // namespace orvanto
