/*
 * Runs the fuzzing entry for project XML as an ordinary test, over the fixture files, the stored
 * corpus and inputs that are not XML.
 */
#include "projectxmlfuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path mspdiDir = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "mspdi";

}  // namespace

TEST(ProjectXmlFuzzEntry, TakesEveryFixture) {
  int fixtures = 0;
  for (const auto& file : std::filesystem::directory_iterator(mspdiDir)) {
    // Passes over subdirectories such as fuzz-corpus, which has its own test below.
    if (!file.is_regular_file()) continue;
    SCOPED_TRACE(file.path().filename().string());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(mpp::fuzzProjectXmlInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++fixtures;
  }
  // Without the count, a directory with no files would pass unnoticed.
  EXPECT_GT(fixtures, 0);
}

TEST(ProjectXmlFuzzEntry, ReplaysTheFuzzCorpus) {
  EXPECT_GT(scheduletest::replayFuzzCorpus(mspdiDir / "fuzz-corpus", mpp::fuzzProjectXmlInput), 0);
}

TEST(ProjectXmlFuzzEntry, TakesEmptyAndBinaryInput) {
  // The zero bytes inside show that the size, not a terminator, ends the input.
  const std::uint8_t binary[] = {0x00, 0xff, '<', 0x00, 'P', 0xfe};
  EXPECT_EQ(mpp::fuzzProjectXmlInput(nullptr, 0), 0);
  EXPECT_EQ(mpp::fuzzProjectXmlInput(binary, sizeof binary), 0);
}
