/*
 * Checks what is answered about a folder's file system: false for a local one, nullopt for a
 * missing one.
 */
#include "networkfolders.h"

#include "filetesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

namespace {

TEST(NetworkFolders, ALocalFolderIsNoNetworkFolderAndAMissingOneCannotBeTold) {
  std::error_code error;
  const std::filesystem::path folder =
      platform::createUniqueFolder(std::filesystem::temp_directory_path() / "orvanto_network_", error);
  ASSERT_FALSE(error);
  // Holds only where the system's temporary folder is itself local.
  EXPECT_EQ(platform::isOnNetworkFileSystem(folder), std::optional<bool>(false));
  EXPECT_EQ(platform::isOnNetworkFileSystem(folder / "missing"), std::nullopt);
  std::filesystem::remove_all(folder, error);
}

}  // namespace
