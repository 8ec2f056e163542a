/*
 * Checks the exception that carries a Btrieve status number together with its text. A table pairs
 * statuses with the text what() must return, and a second test catches a thrown error through its
 * standard base class. Rows often stand on both sides of a gap, such as 1022 and 1023, so a lookup
 * that runs one entry too far shows up.
 */
#include "btrieve/btrieveexception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using prj_convert::btrieve_exception;

TEST(BtrieveException, NamesEveryStatusOfTheEngineAndNoOther) {
  const struct {
    int status;
    const char* name;
  } cases[] = {
      {0, "B_NO_ERROR"},
      {9, "B_END_OF_FILE"},
      {11, "B_FILENAME_BAD"},
      {12, "B_FILE_NOT_FOUND"},
      {20, "B_RECORD_MANAGER_INACTIVE"},
      {30, "B_NOT_A_BTRIEVE_FILE"},
      {57, "B_EXPANED_MEM_ERROR"},
      {69, "B_RI_CASCADE_ERROR"},
      {70, "Unknown btrieve error"},
      {71, "B_RI_VIOLATION"},
      {75, "Unknown btrieve error"},
      {89, "Unknown btrieve error"},
      {108, "Unknown btrieve error"},
      {116, "B_LOCATOR_FILE_INDICATOR"},
      {117, "Unknown btrieve error"},
      {129, "Unknown btrieve error"},
      {130, "B_NO_SYSTEM_LOCKS_AVAILABLE"},
      {131, "Unknown btrieve error"},
      {151, "B_NESTING_DEPTH_ERROR"},
      {152, "Unknown btrieve error"},
      {163, "B_LAST_SEGMENT_ERROR"},
      {164, "Unknown btrieve error"},
      {1000, "Unknown btrieve error"},
      {1001, "B_LOCK_PARM_OUTOFRANGE"},
      {1022, "B_MKDE_SHUTTING_DOWN"},
      {1023, "Unknown btrieve error"},
      {1999, "Unknown btrieve error"},
      {2000, "B_INTERNAL_ERROR"},
      {2011, "B_NO_RESOURCE_DLL"},
      {2012, "B_OS_ERROR"},
      {2013, "Unknown btrieve error"},
      {3000, "B_MK_ROUTER_MEM_ERROR"},
      {3028, "B_MK_IDS_LOGIN_FAILURE"},
      {3029, "Unknown btrieve error"},
      {3100, "Unknown btrieve error"},
      {3101, "B_NL_FAILURE"},
      {3128, "B_NL_IDS_RCV_FAILURE"},
      {3129, "Unknown btrieve error"},
      {32767, "Unknown btrieve error"},
      {-1, "Unknown btrieve error"},
  };
  for (const auto& c : cases) {
    // The table holds int, so the cast narrows each row to 16 bits. 32767 is the largest value
    // that fits, and -1 covers a negative status.
    const btrieve_exception error(static_cast<std::int16_t>(c.status));
    EXPECT_EQ(std::string(error.what()), c.name) << c.status;
    // A status without a name must still come back as its number, since the common unknown text no
    // longer tells which one it was.
    EXPECT_EQ(error.status(), c.status);
  }
}

TEST(BtrieveException, IsAStandardException) {
  try {
    // Throwing and catching through the base checks that callers can handle std::exception alone
    // and still get the status name.
    throw btrieve_exception(12);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "B_FILE_NOT_FOUND");
  }
}

}  // namespace
