#include "formaterror.h"

#include <gtest/gtest.h>

TEST(FormatError, SaysWhereAndWhatWasExpected) {
  const mpp::format_error error(12, 4, "<date>", "31/31/2020");
  EXPECT_STREQ(error.what(), "Format error in line 12, column 4. Expected '<date>', found '31/31/2020'");
  const mpp::format_error copy = error;
  EXPECT_EQ(copy.line, 12);
  EXPECT_EQ(copy.column, 4);
  EXPECT_EQ(copy.expected, "<date>");
  EXPECT_EQ(copy.found, "31/31/2020");
  EXPECT_STREQ(copy.what(), error.what());
}
