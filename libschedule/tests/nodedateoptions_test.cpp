/*
 * Checks that nodeDatePositionName gives each position from 0 to 3 its own side, and that values
 * outside that range, negative ones included, come out as "Top".
 */
#include "layout/nodedateoptions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using namespace schedule;

namespace {

TEST(NodeDateOptions, PositionNamesFallBackToTop) {
  const std::vector<std::pair<std::int32_t, std::string>> cases = {
      {0, "Top"}, {1, "Right"}, {2, "Bottom"}, {3, "Left"}, {7, "Top"}, {-1, "Top"}, {4, "Top"},
  };
  for (const auto& [position, name] : cases) {
    SCOPED_TRACE(position);
    NodeDateOptions options;
    options.position = position;
    EXPECT_EQ(nodeDatePositionName(options), name);
  }
}

}  // namespace
