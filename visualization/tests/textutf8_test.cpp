#include "textutf8.h"

#include "utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace visualization {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(TextUtf8, DrawableTextIsValidAndAtMostFourKiB) {
  const std::string longText = std::string(kMaxDrawnTextBytes - 1, 'a') + "\xC3\x9C" + "tail";
  EXPECT_EQ(drawableText(longText), std::string(kMaxDrawnTextBytes - 1, 'a'));

  // Repair grows 0xFF to three bytes; the cap applies to the repaired text.
  const std::string invalidLong(kMaxDrawnTextBytes, '\xFF');
  const std::string drawn = drawableText(invalidLong);
  EXPECT_TRUE(base::isValidUtf8(drawn));
  EXPECT_LE(drawn.size(), kMaxDrawnTextBytes);
  EXPECT_EQ(drawn.size(), kMaxDrawnTextBytes / 3 * 3);

  EXPECT_EQ(drawableText("x\xFFy"), "x" + kFffd + "y");
}

}  // namespace
}  // namespace visualization
