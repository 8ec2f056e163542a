/*
 * Parses MPX input, from a string or from a file under the test data directory, into a
 * heap-allocated project that the caller owns.
 */
#pragma once
// Reading MPX text and fixtures in the reader's tests.

#include "mpxprojectdata.h"
#include "mpxreader.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace mpxtest {

inline std::unique_ptr<mpp::MpxProjectData> readMpxText(const std::string& text) {
  auto data = std::make_unique<mpp::MpxProjectData>();
  std::istringstream in(text);
  mpp::readMpx(in, *data);
  return data;
}

inline std::unique_ptr<mpp::MpxProjectData> readMpxFixture(const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "mpx" / name;
  // Binary mode keeps carriage returns and other bytes as they are on disk, so no platform
  // translates them.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no fixture " + path.string());
  auto data = std::make_unique<mpp::MpxProjectData>();
  mpp::readMpx(in, *data);
  return data;
}

}  // namespace mpxtest
