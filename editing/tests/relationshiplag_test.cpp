/*
 * Checks, from tables of inputs, how typed lag text turns into a signed 32-bit count and how such
 * a count is then put into an existing lag, which is where the unit gets decided.
 */
#include "relationshiplag.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using schedule::BaseSpan;
using schedule::BaseUnit;

TEST(RelationshipLag, ReadsOnlyWholeNumbersWithin32Bits) {
  struct Case {
    std::string_view text;
    std::optional<std::int32_t> count;
  };
  // The range ends stand next to their neighbours outside: 2147483647 reads as itself, while
  // 2147483648 gives nullopt, not a wrapped or clamped count.
  const Case cases[] = {
      {"0", 0},
      {"17", 17},
      {"-3", -3},
      {"+4", 4},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"1.5", std::nullopt},
      {"3d", std::nullopt},
      {" 3", std::nullopt},
      {"3 ", std::nullopt},
      {"+-3", std::nullopt},
      {"2147483648", std::nullopt},
      {"99999999999", std::nullopt},
      {"-2147483649", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(editing::readLagCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(RelationshipLag, KeepsTheStoredUnitUnlessTheOldLagIsZero) {
  struct Case {
    BaseSpan old;
    std::int32_t count;
    BaseSpan expected;
  };
  // The old count picks the unit: 5 minutes set to 0 stays in minutes, whereas 0 hours set to 3
  // becomes 3 days, Days being the unit passed in.
  const Case cases[] = {
      // An imported 16-hour lag typed as 17 stays in hours.
      {{16, BaseUnit::Hours}, 17, {17, BaseUnit::Hours}},
      {{16, BaseUnit::Hours}, 16, {16, BaseUnit::Hours}},
      {{2, BaseUnit::Weeks}, -1, {-1, BaseUnit::Weeks}},
      // A zero lag has no meaningful unit: it takes the project's.
      {{0, BaseUnit::Hours}, 3, {3, BaseUnit::Days}},
      {{0, BaseUnit::Hours}, 0, {0, BaseUnit::Hours}},
      {{5, BaseUnit::Minutes}, 0, {0, BaseUnit::Minutes}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(editing::lagWithCount(c.old, c.count, BaseUnit::Days), c.expected) << c.old.count << " -> " << c.count;
}

}  // namespace
