/*
 * Checks that the precomputed positions of an activity code's values match the code's own index
 * look-up, for listed, empty, unlisted and none values alike.
 */
#include "organization/valuepositions.h"

#include "activitycode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ValuePositions, AgreeWithTheCodesOwnIndexForEveryKindOfUuid) {
  schedule::ActivityCode code("Area", schedule::newUuid());
  const schedule::Uuid first = schedule::newUuid();
  const schedule::Uuid second = schedule::newUuid();
  code.addValue({"First", first});
  code.addValue({"Second", second});
  const schedule::ValuePositions positions(code);
  struct Case {
    std::string name;
    schedule::Uuid value;
    std::size_t position;
  };
  // With two values listed at 0 and 1, an empty or unlisted uuid shares position 2, and the none
  // value follows at 3.
  const Case cases[] = {
      {"first value", first, 0},
      {"second value", second, 1},
      {"no value", schedule::Uuid{}, 2},
      {"unlisted value", schedule::newUuid(), 2},
      {"<none>", code.getNoneValue().uuid, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(positions.of(c.value), c.position);
    EXPECT_EQ(positions.of(c.value), code.indexOfValue(c.value));
  }
  EXPECT_EQ(positions.noValue(), 2u);
}

}  // namespace
