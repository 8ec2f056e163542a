/*
 * Checks the message a format_error builds, the parts it keeps and that a copy keeps them too,
 * then views the error through its base::file_error base to compare the location.
 */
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

TEST(FormatError, ItsLineAndColumnAreItsFileLocation) {
  struct Case {
    const char* name;
    int line;
    int column;
    base::FileLocation location;
  };
  // Zero stands for an unknown line or column: the location must equal one where that member was
  // never set.
  const Case cases[] = {
      {"both known", 12, 4, {.line = 12, .column = 4}},
      {"a reader that lost its place", 0, 0, {}},
      {"a line without a column", 3, 0, {.line = 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const mpp::format_error error(c.line, c.column, "<task>", "x");
    const base::file_error& failure = error;
    EXPECT_EQ(failure.location(), c.location);
    EXPECT_STREQ(failure.what(), error.what());
  }
}
