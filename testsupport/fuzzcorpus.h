#pragma once
// Replays a fuzzer's checked-in corpus through its entry function as an
// ordinary test, so that every seed and every input that once crashed runs in
// every build (under the sanitizers in the test build), without a fuzzer.
//
//   EXPECT_GT(scheduletest::replayFuzzCorpus(dataDir / "xer" / "fuzz-corpus", readXerBytes), 0);

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace scheduletest {

// Feeds every file of the folder to the entry, which must return 0 (libFuzzer's
// answer for an input taken); returns how many files there were.
template <typename Entry>
int replayFuzzCorpus(const std::filesystem::path& corpus, Entry entry) {
  int inputs = 0;
  for (const auto& file : std::filesystem::directory_iterator(corpus)) {
    SCOPED_TRACE(file.path().filename().string());
    std::ifstream in(file.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    ++inputs;
  }
  return inputs;
}

}  // namespace scheduletest
