#include "projectfuzzentry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace prj_convert;

// Every input the fuzzer was seeded with or once crashed on must be refused or
// read, in every build (under the sanitizers in the test build).
TEST(ProjectFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "ovx" / "fuzz-corpus";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(readProjectBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "no corpus in " << corpus;
}

TEST(ProjectFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(readProjectBytes(nullptr, 0), 0); }
