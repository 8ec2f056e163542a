// A run's packed activity keeps its units, type, constraint and flags in a
// few bits each: every value of each must come back as stored, whatever its
// neighbours hold.

#include "engine/runactivity.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace schedule;
using schedule::engine::RunActivity;

namespace {

constexpr std::int32_t unitCount = 7;
constexpr std::int32_t typeCount = 6;
constexpr std::int32_t constraintCount = 8;

BaseUnit unitAt(std::int32_t i) { return static_cast<BaseUnit>(i % unitCount); }

TEST(RunActivityPacking, EveryCodeAndFlagComesBackBesideAnyOther) {
  // Each round shifts every field to another value than its neighbours hold;
  // the rounds go through every value of every field and every set of flags.
  for (std::int32_t round = 0; round < unitCount * typeCount * constraintCount; ++round) {
    RunActivity packed{};
    packed.calendar = round;
    packed.setPlacing(BaseSpan(-round, unitAt(round)));
    packed.setRemaining(BaseSpan(round + 1, unitAt(round + 1)));
    packed.setAtCompletion(BaseSpan(round * 3, unitAt(round + 2)));
    packed.setUnit(unitAt(round + 3));
    packed.setType(static_cast<Activity::Type>(round % typeCount));
    packed.setConstraint(static_cast<ConstraintType>((round / typeCount) % constraintCount));
    const std::int32_t flags = round % 16;
    packed.started = (flags & 1) != 0;
    packed.finished = (flags & 2) != 0;
    packed.hasPredecessors = (flags & 4) != 0;
    packed.pathFloatInvalid = (flags & 8) != 0;

    SCOPED_TRACE(round);
    EXPECT_EQ(packed.placing(), BaseSpan(-round, unitAt(round)));
    EXPECT_EQ(packed.remaining(), BaseSpan(round + 1, unitAt(round + 1)));
    EXPECT_EQ(packed.atCompletion(), BaseSpan(round * 3, unitAt(round + 2)));
    EXPECT_EQ(packed.unit(), unitAt(round + 3));
    EXPECT_EQ(packed.type(), static_cast<Activity::Type>(round % typeCount));
    EXPECT_EQ(packed.constraint(), static_cast<ConstraintType>((round / typeCount) % constraintCount));
    EXPECT_EQ(packed.started, (flags & 1) != 0);
    EXPECT_EQ(packed.finished, (flags & 2) != 0);
    EXPECT_EQ(packed.hasPredecessors, (flags & 4) != 0);
    EXPECT_EQ(packed.pathFloatInvalid, (flags & 8) != 0);
    EXPECT_EQ(packed.calendar, round);
  }
}

}  // namespace
