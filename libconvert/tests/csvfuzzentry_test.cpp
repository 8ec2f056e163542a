#include "csv_import/csvfuzzentry.h"

#include "fuzzcorpus.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace prj_convert;

// Every input the fuzzer was seeded with or once crashed on must be taken or
// refused, in every build (under the sanitizers in the test build).
TEST(CsvFuzzEntry, SurvivesEveryInputOfTheCorpus) {
  const std::filesystem::path corpus = std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "csv" / "fuzz-corpus";
  EXPECT_GT(scheduletest::replayFuzzCorpus(corpus, readCsvBytes), 0) << "no corpus in " << corpus;
}

TEST(CsvFuzzEntry, TakesNoBytesAtAll) { EXPECT_EQ(readCsvBytes(nullptr, 0), 0); }
