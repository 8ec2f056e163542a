/*
 * Pins down how a mask of integer flags, one per base unit from its origin, merges, grows, counts
 * and slices. Many tests check origin and flags together, because a merge can move the origin and
 * so shift the index of every flag. The working count is cached, so some tests count, change a
 * flag and count again.
 */
#include "workmask.h"

#include "scheduletime.h"

#include <gtest/gtest.h>

#include <vector>

using namespace schedule;
using scheduletest::at;

namespace {

WorkMask mask(const Instant& origin, const std::vector<std::int32_t>& flags, BaseUnit unit = BaseUnit::Days) {
  WorkMask m(origin, unit);
  // The mask starts empty and at grows it by one flag in each round.
  for (std::size_t i = 0; i < flags.size(); ++i) m.at(i) = flags[i];
  return m;
}

}  // namespace

TEST(WorkMask, OrWithAWiderMaskGrowsBothEnds) {
  WorkMask m = mask(at(2024, 1, 11), {1, 0, 1});
  const WorkMask other = mask(at(2024, 1, 8), {1, 1, 0, 0, 1, 0, 1, 1});  // three units earlier, two later
  m |= other;
  EXPECT_EQ(m.getOrigin(), at(2024, 1, 8));
  // The old flags of 11 to 13 January now sit at indexes 3 to 5, where 1, 0, 1 joined with 0, 1, 0
  // gives 1, 1, 1.
  EXPECT_EQ(m.getFlags(), (std::vector<std::int32_t>{1, 1, 0, 1, 1, 1, 1, 1}));
  EXPECT_EQ(m.getEnd(), at(2024, 1, 16));
  EXPECT_EQ(m.getWorkingCount(), 7);
  EXPECT_EQ(other.getOrigin(), at(2024, 1, 8));  // the other mask is never changed
}

TEST(WorkMask, MergeRangeOfAnEmptyMaskFillsFromItsOwnOrigin) {
  WorkMask m(at(2024, 1, 1), BaseUnit::Days);
  m.mergeRange(mask(at(2024, 1, 4), {1, 1}));
  EXPECT_EQ(m.getOrigin(), at(2024, 1, 1));
  // The merged mask ends before 6 January, so five units from 1 January are needed. Only the range
  // is taken over: its two working flags arrive as 0.
  EXPECT_EQ(m.getFlags(), (std::vector<std::int32_t>{0, 0, 0, 0, 0}));
}

TEST(WorkMask, CombiningDifferentUnitsThrowsAndChangesNothing) {
  WorkMask days = mask(at(2024, 1, 1), {1, 0});
  // Starts earlier and is longer than days, so a merge begun before the unit check would show in
  // the origin or the flags below.
  WorkMask weeks = mask(at(2023, 12, 18), {1, 1, 1, 1}, BaseUnit::Weeks);
  try {
    days |= weeks;
    FAIL() << "no exception";
  } catch (const WorkMask::IncompatibleWorkMask& e) {
    EXPECT_STREQ(e.what(), "WorkMask::operator |= cannot operate on masks with differing base units");
  }
  try {
    days.mergeRange(weeks);
    FAIL() << "no exception";
  } catch (const WorkMask::IncompatibleWorkMask& e) {
    EXPECT_STREQ(e.what(), "WorkMask::mergeRange cannot operate on masks with differing base units");
  }
  EXPECT_EQ(days.getOrigin(), at(2024, 1, 1));
  EXPECT_EQ(days.getFlags(), (std::vector<std::int32_t>{1, 0}));
  EXPECT_EQ(weeks.size(), 4u);
}

TEST(WorkMask, FillGapsJoinsTheFirstAndLastWorkingFlags) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> flags;
    std::vector<std::int32_t> expected;
  };
  // Only flags between the first and the last 1 are filled; those outside keep their values.
  const Case cases[] = {
      {"gap filled", {0, 1, 0, 0, 1, 0}, {0, 1, 1, 1, 1, 0}},
      {"single working flag", {0, 0, 1, 0}, {0, 0, 1, 0}},
      {"no working flag", {0, 0}, {0, 0}},
      {"other values count as gaps", {1, 2, 1}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WorkMask m = mask(at(2024, 1, 1), c.flags);
    // Counting first clears the dirty mark left by building the mask, so the mark seen below comes
    // from fillGaps, even where it fills nothing.
    m.getWorkingCount();
    m.fillGaps();
    EXPECT_TRUE(m.isDirty());
    EXPECT_EQ(m.getFlags(), c.expected);
  }
}

TEST(WorkMask, CountsOnlyFlagsEqualToOne) {
  WorkMask m = mask(at(2024, 1, 1), {1, 2, 0, 1, -1});
  EXPECT_EQ(m.getWorkingCount(), 2);
  EXPECT_FALSE(m.isDirty());
  EXPECT_TRUE(m.isWorking(1));  // any flag that is not 0
  EXPECT_FALSE(m.isWorking(2));
  m.at(2) = 1;  // the cache follows a change made through at
  EXPECT_EQ(m.getWorkingCount(), 3);
  // 2 to 4 January hold the flags 2, 1, 1, which count as 2. A period that runs backwards counts
  // 0.
  EXPECT_EQ(m.countWorking(RealBasePeriod(at(2024, 1, 2), at(2024, 1, 5), BaseUnit::Days)), 2);
  EXPECT_EQ(m.countWorking(RealBasePeriod(at(2024, 1, 5), at(2024, 1, 2), BaseUnit::Days)), 0);
  EXPECT_EQ(m.getWorkingCount(), 3);
}

TEST(WorkMask, AtGrowsAtCheckedAndIsWorkingDoNot) {
  WorkMask m(at(2024, 1, 1), BaseUnit::Days);
  EXPECT_THROW(m.isWorking(0), std::out_of_range);
  try {
    m.isWorking(0);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "outside mask range");
  }
  EXPECT_THROW(m.atChecked(0), std::out_of_range);
  // Writing index 3 of an empty mask creates four flags, the skipped ones 0.
  m.at(3) = 1;
  EXPECT_EQ(m.getFlags(), (std::vector<std::int32_t>{0, 0, 0, 1}));
  EXPECT_EQ(m.atChecked(3), 1);
}

TEST(WorkMask, SliceTakesTheFlagsOfItsRange) {
  const WorkMask m = mask(at(2024, 1, 1), {1, 0, 1, 1, 0, 1});
  const WorkMask s = m.slice(at(2024, 1, 3), at(2024, 1, 6));
  EXPECT_EQ(s.getOrigin(), at(2024, 1, 3));
  // The end is left out: 3, 4 and 5 January are indexes 2 to 4.
  EXPECT_EQ(s.getFlags(), (std::vector<std::int32_t>{1, 1, 0}));
  EXPECT_TRUE(s.isDirty());
  EXPECT_EQ(s.getWorkingCount(), 2);
  // The mask covers 1 to 6 January; a slice reaching past either end is refused, not cut short.
  EXPECT_THROW(m.slice(at(2023, 12, 31), at(2024, 1, 3)), std::out_of_range);
  EXPECT_THROW(m.slice(at(2024, 1, 5), at(2024, 1, 10)), std::out_of_range);
}

TEST(WorkMask, CopiesAreIndependent) {
  WorkMask m = mask(at(2024, 1, 1), {1, 1});
  WorkMask copy = m;
  // A write through the copy must leave the flags and count of m alone.
  copy.at(0) = 0;
  EXPECT_EQ(m.getWorkingCount(), 2);
  EXPECT_EQ(copy.getWorkingCount(), 1);
}
