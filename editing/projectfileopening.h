#pragma once
// Opening a project file for a document: held for writing when nobody else
// holds it and this user may write it, else open for reading with one notice
// that says why. A user who chose to open it read-only takes no hold, so that
// a mere viewer never keeps the owner from writing; such a user is still told
// when the file could not have been written anyway.
//
//   editing::ProjectFileOpening opening = editing::openProjectFile(path, readOnlyChosen, lockRemoved);
//   if (!opening.file) refuse();
//   if (!opening.notice.empty()) warn(opening.notice, "Project Opened Read-Only");

#include "filelocks.h"

#include <filesystem>
#include <string>

namespace editing {

struct ProjectFileOpening {
  platform::FileDescriptor file;  // none when the file cannot be opened at all
  bool readOnly = false;
  std::string notice;  // why it opened read-only; empty when the user needs no telling
};

// Opens the project file at `path`. `readOnlyChosen`: the user asked for
// read-only; `lockRemoved`: the user removed a lock file just before. A file
// system without locks opens for writing, with a WARNING that only the lock
// file guards it. `open` is the system's open(2) unless a test hands in one.
ProjectFileOpening openProjectFile(const std::filesystem::path& path, bool readOnlyChosen, bool lockRemoved,
                                   const platform::OpenCall& open = {});

}  // namespace editing
