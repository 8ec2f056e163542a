#pragma once
// A fresh folder for one test, removed with everything in it afterwards, and
// the plain file reading and writing the tests compare with (the standard
// library's, not the program's). For the tests that link platform_testing.

#include "filetesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace filetest {

class ScratchFolder {
 public:
  ScratchFolder() {
    const std::filesystem::path prefix = std::filesystem::temp_directory_path() / "orvanto_test_";
    std::error_code error;
    path_ = platform::createUniqueFolder(prefix, error);
    if (!error) return;
    ADD_FAILURE() << "no scratch folder: " << error.message();
    // A folder that is not there: the test fails without writing anywhere else.
    path_ = prefix.string() + "XXXXXX";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // The names in the folder, hidden ones included.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) found.insert(entry.path().filename());
    return found;
  }

 private:
  std::filesystem::path path_;
};

inline std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// What a failed save must leave: the folder holds the one file `name`, byte
// for byte as `bytes`, and nothing else (no temporary file).
inline testing::AssertionResult holdsOnly(const ScratchFolder& folder, const std::string& name,
                                          const std::string& bytes) {
  if (folder.names() != std::set<std::string>{name}) {
    auto failure = testing::AssertionFailure() << "the folder holds";
    for (const std::string& found : folder.names()) failure << " '" << found << "'";
    return failure;
  }
  if (contentsOf(folder / name) != bytes) return testing::AssertionFailure() << name << " changed";
  return testing::AssertionSuccess();
}

// Whether the folder's permission bits stop this process from creating files
// there; they do not for root.
inline bool permissionsAreEnforcedIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / "permission-probe";
  std::ofstream out(probe);
  if (!out) return true;
  out.close();
  std::filesystem::remove(probe);
  return false;
}

}  // namespace filetest
