#pragma once
// Whether a folder lies on a file system that another machine serves, where
// programs that lock records through their own engine cannot be trusted to
// reach the files:
//
//   if (platform::isOnNetworkFileSystem(folder).value_or(false)) copyLocally(folder);

#include <filesystem>
#include <optional>

namespace platform {

// True on NFS and SMB/CIFS mounts, false on any other file system; none when
// the system cannot tell (the folder is missing or unreadable).
std::optional<bool> isOnNetworkFileSystem(const std::filesystem::path& folder);

}  // namespace platform
