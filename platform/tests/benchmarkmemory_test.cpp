#include "benchmarkmemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(BenchmarkMemory, ThePeakGrowsWithMemoryTouchedAndNeverFalls) {
  const std::int64_t before = platform::peakResidentBytes();
  ASSERT_GT(before, 0);
  // More than the whole peak so far, so the new peak must lie above it.
  const std::size_t size = static_cast<std::size_t>(before) + (32u << 20);
  {
    const auto block = std::make_unique<char[]>(size);
    std::memset(block.get(), 1, size);
    EXPECT_EQ(block[size - 1], 1);
  }
  const std::int64_t after = platform::peakResidentBytes();
  EXPECT_GE(after, static_cast<std::int64_t>(size));
  EXPECT_GE(platform::peakResidentBytes(), after) << "the peak fell once the memory was freed";
}
