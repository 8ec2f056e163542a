#pragma once
// The native project file on disk: writing a project to a path, and the backup
// copy made before a file is replaced. Every write puts the file on disk
// through writeFileAtomically, a plain one as it is printed, a compressed one
// once it is whole, so a failure (the folder, the disk, the compressor)
// leaves whatever the path held before untouched and no partial file
// anywhere.
//
//   BackupResult backup = makeBackup(path);            // plan.backup.ovx
//   if (saveProjectOver(project, path, project.compressFile)) removeBackup(backup);
//
//   serializeProjectToPath(project, autoSavePath, false);   // refuses an existing file

#include "ground/atomicfilewrite.h"
#include "native/zlibstream.h"
#include "projectmanager.h"

#include <filesystem>
#include <string>

namespace orvanto {

// Where a save meets the system and zlib; tests make one of them fail.
struct SaveSteps {
  platform::WriteCall write;                 // empty: the system's write(2)
  prj_convert::ZlibMemory compressorMemory;  // empty: zlib's own allocator
};

// Writes the project, as the running program, to a path that must not name
// anything yet. False, logged "Could not CreateFile() while serializing", when
// it does; false, logged, when the file could not be written. Used where a new
// file is made: auto-save, the feedback report's copies, imported projects.
bool serializeProjectToPath(const schedule::ProjectManager& project, const std::filesystem::path& path, bool compress,
                            const SaveSteps& steps = {});

// The document's save: writes the project to the path whether or not a file is
// there, replacing it only once the new file is complete on disk, every byte
// of it stored. False, logged, with the previous file left byte for byte as
// it was, no temporary file beside it, and with `failure` why, in words for
// the user. With `held`, the new file comes back open and held against other
// writers.
bool saveProjectOver(const schedule::ProjectManager& project, const std::filesystem::path& path, bool compress,
                     const SaveSteps& steps = {}, platform::FileDescriptor* held = nullptr,
                     std::string* failure = nullptr);

struct BackupResult {
  bool made = false;
  std::filesystem::path path;  // the copy made, or the name tried; empty when there was no file
};

// Copies the file at `path` to the first free name of "<stem>.backup<ext>",
// "<stem>.backup1<ext>", "<stem>.backup2<ext>" ... in its folder: plan.ovx gives
// plan.backup.ovx, plan gives plan.backup. Never overwrites: a copy that fails
// logs "Could not copy to backup: " and the error's text and makes nothing.
// No file at the path: nothing made, an empty path.
BackupResult makeBackup(const std::filesystem::path& path);

// Removes the copy a backup made, once the save it guarded has succeeded.
// False when there was no copy or it could not be removed (logged).
bool removeBackup(const BackupResult& backup);

}  // namespace orvanto
