#include "xer/xerfuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace prj_convert;

// Every input the fuzzer was seeded with or once crashed on must be refused or
// staged, in every build (under the sanitizers in the test build).
TEST(XerFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "fuzz-corpus";
  EXPECT_GT(scheduletest::replayFuzzCorpus(corpus, readXerBytes), 0) << "no corpus in " << corpus;
}

TEST(XerFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(readXerBytes(nullptr, 0), 0); }
