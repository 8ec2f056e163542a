#pragma once
// A fresh folder for one test of the platform layer, removed with everything
// in it afterwards, and the plain file reading and writing the tests compare
// with (the standard library's, not the layer's).

#include "filetesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace platformtest {

class TestFolder {
 public:
  TestFolder() {
    const std::filesystem::path prefix = std::filesystem::temp_directory_path() / "orvanto_platform_";
    std::error_code error;
    path_ = platform::createUniqueFolder(prefix, error);
    if (!error) return;
    ADD_FAILURE() << "no test folder: " << error.message();
    // A folder that is not there: the test fails without writing anywhere else.
    path_ = prefix.string() + "XXXXXX";
  }
  ~TestFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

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

}  // namespace platformtest
