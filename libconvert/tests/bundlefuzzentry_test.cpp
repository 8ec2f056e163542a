#include "clipboard/bundlefuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>

using prj_convert::readBundleBytes;

// Every input the fuzzer was seeded with or once crashed on must be refused or
// read without a fault.
TEST(BundleFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "clipboard" / "fuzz-corpus";
  EXPECT_GT(scheduletest::replayFuzzCorpus(corpus, readBundleBytes), 0) << "no corpus in " << corpus;
}

TEST(BundleFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(readBundleBytes(nullptr, 0), 0); }
