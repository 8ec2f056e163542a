#include "blockedvector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four ints to a block, so that a few elements cross several blocks.
using SmallBlocks = base::BlockedVector<int, 4 * sizeof(int)>;

std::vector<int> walked(const SmallBlocks& values) {
  std::vector<int> seen;
  for (const int value : values) seen.push_back(value);
  return seen;
}

TEST(BlockedVector, KeepsOrderAndPositionsAcrossBlocksWhateverWasReserved) {
  static_assert(SmallBlocks::kBlockSize == 4);
  struct Case {
    std::size_t reserved;
    int count;
  };
  // Nothing, too little, exactly a block, more than asked for, and counts
  // ending inside a block and on its last place.
  for (const Case& c : {Case{0, 0}, Case{0, 1}, Case{0, 9}, Case{3, 9}, Case{4, 8}, Case{20, 13}, Case{8, 12}}) {
    SCOPED_TRACE(::testing::Message() << "reserved " << c.reserved << ", count " << c.count);
    SmallBlocks values;
    values.reserve(c.reserved);
    std::vector<int> expected;
    for (int k = 0; k < c.count; ++k) {
      values.push_back(100 + k);
      expected.push_back(100 + k);
      EXPECT_EQ(values.back(), 100 + k);
    }
    ASSERT_EQ(values.size(), expected.size());
    EXPECT_EQ(values.empty(), expected.empty());
    for (std::size_t at = 0; at < expected.size(); ++at) EXPECT_EQ(values[at], expected[at]) << "at " << at;
    EXPECT_EQ(walked(values), expected);
  }
}

TEST(BlockedVector, FindsAnElementsPositionByItsAddressOnlyInsideTheSequence) {
  struct Case {
    std::size_t reserved;
    int count;
  };
  // A first block shorter and longer than the others, one block only, and a
  // last block partly filled.
  for (const Case& c : {Case{0, 1}, Case{0, 11}, Case{3, 9}, Case{4, 4}, Case{20, 13}, Case{6, 6}}) {
    SCOPED_TRACE(::testing::Message() << "reserved " << c.reserved << ", count " << c.count);
    SmallBlocks values;
    values.reserve(c.reserved);
    SmallBlocks other;
    for (int k = 0; k < c.count; ++k) {
      values.push_back(k);
      other.push_back(k);
    }
    for (std::size_t at = 0; at < values.size(); ++at) {
      EXPECT_EQ(values.positionOf(&values[at]), at) << "at " << at;
      EXPECT_EQ(other.positionOf(&values[at]), std::nullopt) << "at " << at;
    }
    // Past the last element lies room the block has not used yet.
    EXPECT_EQ(values.positionOf(&values.back() + 1), std::nullopt);
    const int outside = 0;
    EXPECT_EQ(values.positionOf(&outside), std::nullopt);
    EXPECT_EQ(values.positionOf(nullptr), std::nullopt);
  }
  EXPECT_EQ(SmallBlocks().positionOf(nullptr), std::nullopt);
}

TEST(BlockedVector, ElementsOfFullBlocksStayWhereTheyAre) {
  SmallBlocks values;
  for (int k = 0; k < 4; ++k) values.push_back(k);
  const int* first = &values[0];
  const int* fourth = &values[3];
  for (int k = 4; k < 40; ++k) values.push_back(k);
  EXPECT_EQ(&values[0], first);
  EXPECT_EQ(&values[3], fourth);
}

TEST(BlockedVector, NoElementMovesWhileMoreAreAddedWhateverWasReserved) {
  struct Case {
    std::size_t reservedBefore;
    std::size_t reservedAfterFirst;
    int count;
  };
  // Nothing reserved (a first block of a few), too little, exactly a block,
  // more than a block, and a reservation made once the first block exists.
  for (const Case& c :
       {Case{0, 0, 150}, Case{20, 0, 150}, Case{64, 0, 65}, Case{100, 0, 150}, Case{2, 200, 150}, Case{0, 0, 1}}) {
    SCOPED_TRACE(::testing::Message() << "reserved " << c.reservedBefore << " then " << c.reservedAfterFirst
                                      << ", count " << c.count);
    base::BlockedVector<int, 64 * sizeof(int)> values;
    values.reserve(c.reservedBefore);
    std::vector<const int*> addresses;
    for (int k = 0; k < c.count; ++k) {
      addresses.push_back(&values.emplace_back(k));
      if (k == 0) values.reserve(c.reservedAfterFirst);
    }
    ASSERT_EQ(values.size(), addresses.size());
    for (std::size_t at = 0; at < addresses.size(); ++at) {
      EXPECT_EQ(&values[at], addresses[at]) << "at " << at;
      EXPECT_EQ(values[at], static_cast<int>(at));
    }
    EXPECT_EQ(&values.front(), addresses.front());
    EXPECT_EQ(&values.back(), addresses.back());
  }
}

TEST(BlockedVector, WritesThroughIndexAndIteratorAndClears) {
  base::BlockedVector<std::string, 2 * sizeof(std::string)> texts;
  for (int k = 0; k < 5; ++k) texts.emplace_back(std::to_string(k));
  texts[2] += "x";
  for (std::string& text : texts) text += "!";
  EXPECT_EQ(texts[0], "0!");
  EXPECT_EQ(texts[2], "2x!");
  EXPECT_EQ(texts[4], "4!");
  texts.clear();
  EXPECT_TRUE(texts.empty());
  EXPECT_EQ(texts.begin(), texts.end());
  texts.push_back("again");
  EXPECT_EQ(texts[0], "again");
  EXPECT_EQ(texts.size(), 1u);
}

TEST(BlockedVector, DestroysEveryElementOnce) {
  const auto counter = std::make_shared<int>(0);
  {
    base::BlockedVector<std::shared_ptr<int>, 3 * sizeof(std::shared_ptr<int>)> holders;
    holders.reserve(2);
    for (int k = 0; k < 10; ++k) holders.push_back(counter);
    EXPECT_EQ(counter.use_count(), 11);
  }
  EXPECT_EQ(counter.use_count(), 1);
}

}  // namespace

// A block of megabytes starts on a large-page boundary, so that every page of
// it can be a large one, and is freed as it was taken (the sanitizer checks
// the pairing); a small block is an ordinary allocation.
TEST(BlockedVector, LargeBlocksStartOnALargePageAndKeepTheirElements) {
  struct Chunk {
    std::array<unsigned char, 64 * 1024> bytes{};
  };
  using Chunks = base::BlockedVector<Chunk>;
  static_assert(Chunks::kBlockSize == 128);
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  for (const std::size_t reserved : {std::size_t{0}, std::size_t{100}, std::size_t{300}}) {
    SCOPED_TRACE(::testing::Message() << "reserved " << reserved);
    Chunks chunks;
    chunks.reserve(reserved);
    for (std::size_t k = 0; k < 300; ++k) chunks.emplace_back().bytes.fill(static_cast<unsigned char>(k));
    // The first block holds what was reserved (16 when nothing was, too few
    // for large pages); every later one a full block.
    std::vector<std::size_t> largeBlockStarts;
    std::size_t start = reserved == 0 ? 16 : std::min<std::size_t>(reserved, 128);
    if (reserved != 0) largeBlockStarts.push_back(0);
    for (; start < chunks.size(); start += 128) largeBlockStarts.push_back(start);
    for (const std::size_t at : largeBlockStarts) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&chunks[at]) % kLargePage, 0u) << "block at " << at;
    }
    for (std::size_t k = 0; k < chunks.size(); ++k) {
      ASSERT_EQ(chunks[k].bytes.front(), static_cast<unsigned char>(k)) << "at " << k;
      ASSERT_EQ(chunks[k].bytes.back(), static_cast<unsigned char>(k)) << "at " << k;
    }
  }
}
