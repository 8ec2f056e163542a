/*
 * Checks the location that says where in a file something went wrong, and the exception that
 * carries it. Whoever throws fills in the parts it knows; a reader further out adds the missing
 * ones and rethrows, without touching the sentence of the error.
 */
#include "failures.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using base::FileLocation;

TEST(FileLocation, DescribesTheKnownPartsInOrder) {
  struct Case {
    const char* name;
    FileLocation location;
    std::string described;
  };
  // Parts not named in a row stay unknown and are left out of the text together with their comma.
  const std::vector<Case> cases = {
      {"nothing known", {}, ""},
      {"a line", {.line = 12}, "line 12"},
      {"line and column", {.line = 12, .column = 4}, "line 12, column 4"},
      {"a record and field",
       {.record = "TASK task_id 1007", .field = "act_start_date"},
       "record TASK task_id 1007, field act_start_date"},
      {"a field alone", {.field = "custom_row_size"}, "field custom_row_size"},
      {"every part",
       {.line = 3, .column = 1, .record = "layout", .field = "uuid"},
       "line 3, column 1, record layout, field uuid"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.location.describe(), c.described);
    // known() must be false exactly when the description is empty.
    EXPECT_EQ(c.location.known(), !c.described.empty());
  }
}

TEST(FileLocation, PrintsWhatItKnows) {
  std::ostringstream known;
  known << base::FileLocation{.line = 4, .field = "unit"};
  EXPECT_EQ(known.str(), "line 4, field unit");
  // Streaming puts a placeholder where describe() gives an empty text.
  std::ostringstream unknown;
  unknown << base::FileLocation{};
  EXPECT_EQ(unknown.str(), "(nowhere known)");
}

TEST(FileLocation, CompletingKeepsWhatTheThrowerKnew) {
  FileLocation attribute{.field = "network_line_height"};
  // Line and record were unknown and are taken over; the field was set and stays, although
  // "layout" is offered.
  attribute.completeFrom({.line = 40, .record = "layout", .field = "layout"});
  EXPECT_EQ(attribute, (FileLocation{.line = 40, .record = "layout", .field = "network_line_height"}));

  FileLocation full{.line = 2, .column = 5, .record = "activity", .field = "start"};
  full.completeFrom({.line = 9, .column = 9, .record = "storepoint", .field = "name"});
  EXPECT_EQ(full, (FileLocation{.line = 2, .column = 5, .record = "activity", .field = "start"}));
}

TEST(FileError, TheSentenceStaysAndALaterReaderAddsWhereItWas) {
  const std::string sentence = "File is missing essential data. File may be corrupt.";
  try {
    try {
      throw base::file_error(sentence, {.field = "custom_row_size"});
    } catch (base::file_error& failure) {
      // The handler holds the exception by reference and rethrows that same object, so the added
      // parts reach the outer handler; a change to a copy would be lost.
      failure.locate({.line = 7, .record = "layout"});
      throw;
    }
  } catch (const std::runtime_error& failure) {
    // The location must not be worked into what().
    EXPECT_EQ(failure.what(), sentence);
    const auto* located = dynamic_cast<const base::file_error*>(&failure);
    // Ends the test here if the cast failed, before the pointer is used.
    ASSERT_NE(located, nullptr);
    EXPECT_EQ(located->location(), (FileLocation{.line = 7, .record = "layout", .field = "custom_row_size"}));
  }
  EXPECT_FALSE(base::file_error(sentence).location().known());
}

}  // namespace
