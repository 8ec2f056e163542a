#include "native/projectfuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace prj_convert;

// Every input the fuzzer was seeded with or once crashed on must be refused or
// read, in every build (under the sanitizers in the test build).
TEST(ProjectFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "ovx" / "fuzz-corpus";
  EXPECT_GT(scheduletest::replayFuzzCorpus(corpus, readProjectBytes), 0) << "no corpus in " << corpus;
}

TEST(ProjectFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(readProjectBytes(nullptr, 0), 0); }
