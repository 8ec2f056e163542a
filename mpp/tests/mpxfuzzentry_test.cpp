#include "mpxfuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path mpxData = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "mpx";

}  // namespace

// Every input that seeded the fuzzer or once crashed it must be read or
// refused, in every build (under the sanitizers in the test build).
TEST(MpxFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  EXPECT_GT(scheduletest::replayFuzzCorpus(mpxData / "fuzz-corpus", mpp::fuzzMpxInput), 0)
      << "no corpus in " << mpxData / "fuzz-corpus";
}

TEST(MpxFuzzEntry, SurvivesEveryFixture) {
  int fixtures = 0;
  for (const auto& file : std::filesystem::directory_iterator(mpxData)) {
    if (!file.is_regular_file()) continue;
    SCOPED_TRACE(file.path().filename().string());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(mpp::fuzzMpxInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++fixtures;
  }
  EXPECT_GT(fixtures, 0) << "no fixtures in " << mpxData;
}

TEST(MpxFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(mpp::fuzzMpxInput(nullptr, 0), 0); }
