/*
 * Checks how version texts are parsed, and how versions are ordered and turned into one number.
 * Unusable text gives kNoVersion.
 */
#include "native/formatversion.h"

#include "logcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace prj_convert;

TEST(FormatVersion, VersionTextsMustBeTwoWholeNumbers) {
  struct Case {
    const char* text;
    FormatVersion expected;
  };
  const std::vector<Case> cases = {{"4.6", {4, 6}},       {"0.53", {0, 53}},    {"10.0", {10, 0}},
                                   {"4.6.1", kNoVersion}, {"v4.6", kNoVersion}, {"4.", kNoVersion},
                                   {"", kNoVersion},      {" 4.6", kNoVersion}, {"99999999999.1", kNoVersion}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    EXPECT_EQ(parseVersionText(c.text), c.expected);
    // The error must be logged exactly when parsing fails, so good texts are checked for silence
    // too. 99999999999 fails because it exceeds a 32-bit number.
    EXPECT_EQ(log.contains(google::GLOG_ERROR, "Couldn't extract version from string"), c.expected == kNoVersion);
  }
  EXPECT_EQ(parseVersionText(static_cast<const char*>(nullptr)), kNoVersion);
}

TEST(FormatVersion, OrdersMajorFirstAndGivesTheLibrarysSingleNumber) {
  EXPECT_LT((FormatVersion{0, 53}), (FormatVersion{3, 9}));
  EXPECT_LT((FormatVersion{3, 9}), (FormatVersion{4, 5}));
  EXPECT_GT((FormatVersion{4, 7}), kCurrentFormatVersion);
  // The major number counts hundreds: 4 * 100 + 6 is 406, and 0.27 is just 27.
  EXPECT_EQ(kCurrentFormatVersion.fileVersion(), 406);
  EXPECT_EQ((FormatVersion{0, 27}).fileVersion(), 27);
  EXPECT_EQ(kCurrentFormatVersion.text(), "4.6");
}
