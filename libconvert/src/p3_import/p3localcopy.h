#pragma once
// A local copy of a project's files, for folders the record manager cannot be
// trusted to reach (network mounts). While the copy lives, the import reads
// its folder; when it goes, the folder it made goes with everything in it.
//
//   LocalP3Copy copy(folder, "ABCD", isNetworkFolder);
//   const std::filesystem::path& from = copy.isCopied() ? copy.folder() : folder;

#include <filesystem>
#include <functional>
#include <string>

namespace prj_convert {

// Whether a folder must be copied before the record manager reads it.
using P3NetworkFolderTest = std::function<bool(const std::filesystem::path& folder)>;

// NFS and SMB/CIFS mounts, as the system reports the folder's file system.
bool isP3NetworkFolder(const std::filesystem::path& folder);

class LocalP3Copy {
 public:
  // Copies the project's files (listP3ProjectFiles) into a new folder under the
  // system's temporary folder when `isNetworkFolder` says so. File system
  // failures are logged and end the copying with what was done.
  LocalP3Copy(const std::filesystem::path& folder, const std::string& name, const P3NetworkFolderTest& isNetworkFolder);
  // Removes the folder, but only one this object created itself.
  ~LocalP3Copy();
  LocalP3Copy(const LocalP3Copy&) = delete;
  LocalP3Copy& operator=(const LocalP3Copy&) = delete;

  // Whether the import is to read the local folder.
  bool isCopied() const { return copied_; }
  // The local folder; empty when none was made.
  const std::filesystem::path& folder() const { return local_; }

 private:
  bool copied_ = false;
  bool created_ = false;
  std::filesystem::path local_;
};

}  // namespace prj_convert
