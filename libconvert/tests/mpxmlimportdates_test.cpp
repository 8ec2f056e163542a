// A Project XML file whose dates lie on the edges of working days, imported
// and scheduled: the engine's dates and floats are checked against dates
// worked out by hand from the file's calendar.

#include "msproject/mpxmlimport.h"

#include "mpxmlimportfixture.h"
#include "scheduletime.h"

#include "layout/layout.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace prj_convert;
using prj_convert::testing::MsImported;
using scheduletest::at;
using scheduletest::days;

namespace {

MsImported importProjectXml(const std::string& name) {
  std::ifstream file(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "mspdi" / name, std::ios::binary);
  EXPECT_TRUE(file.is_open()) << name;
  MsImported imported;
  imported.project =
      importScheduleFromProjectXml(file, MsImportProgress([](std::int32_t, std::int32_t, const std::string&) {}));
  return imported;
}

}  // namespace

// The calendar works 08:00-12:00 and 13:00-16:00, Monday to Friday; the
// project starts on Monday 11 March 2024, its data date.
TEST(MpxmlImportDates, DatesOnADaysFirstOrLastWorkingMinuteBelongToTheWorkingDayTheyStartOrEnd) {
  const MsImported imported = importProjectXml("dates_on_the_edges_of_working_days.xml");
  ASSERT_NE(imported.project, nullptr);
  schedule::ActivityManager& manager = imported.schedule();
  const schedule::Storepoint& storepoint = *imported.project->getActiveStorepoint();
  ASSERT_EQ(storepoint.dataDate, at(2024, 3, 11));

  // Must finish on Friday 08:00 names Thursday; start no earlier than Tuesday
  // 16:00 means Wednesday morning.
  EXPECT_EQ(imported.activity("1").getConstraintDate(), at(2024, 3, 14));
  EXPECT_EQ(imported.activity("2").getConstraintDate(), at(2024, 3, 13));
  EXPECT_EQ(imported.activity("2").getCurrentStart(), at(2024, 3, 13));
  // Finished on Monday 08:00: at the end of Friday 8 March, its five days done.
  EXPECT_EQ(imported.activity("3").getActualFinish(), at(2024, 3, 9));
  EXPECT_EQ(imported.activity("3").getDurationAtCompletion(), days(5));

  ASSERT_TRUE(manager.schedule(storepoint.dataDate, imported.project->getActiveLayout()->getScheduleOptions(),
                               base::silentProgress()));
  struct Expected {
    const char* id;
    schedule::Instant earlyStart;
    schedule::Instant earlyFinish;
    std::int32_t totalFloat;
  };
  // The project finishes with task 1 at the end of Thursday 14 March.
  const Expected expected[] = {
      {"1", at(2024, 3, 13), at(2024, 3, 15), 0},
      {"2", at(2024, 3, 13), at(2024, 3, 13), 2},
      {"4", at(2024, 3, 11), at(2024, 3, 13), 2},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    const schedule::Activity& activity = imported.activity(e.id);
    EXPECT_EQ(activity.getEarlyStart(), e.earlyStart);
    EXPECT_EQ(activity.getEarlyFinish(), e.earlyFinish);
    EXPECT_EQ(activity.getTotalFloat(), days(e.totalFloat));
    EXPECT_EQ(activity.getLateFinish(), at(2024, 3, 15));
  }
}

// The calendar works 08:00-12:00 and 13:00-17:00, Monday to Friday. The
// status date is Friday 5 September 2025 at 17:00: the week's work is done by
// then, and Microsoft Project reschedules the work left to start after it, on
// Monday 8 September 08:00. The data date is the Saturday the status date
// leads into; the two-day task runs Monday and Tuesday.
TEST(MpxmlImportDates, TheStatusDateIsReadAsADataDate) {
  const MsImported imported = importProjectXml("status_date_at_the_end_of_a_friday.xml");
  ASSERT_NE(imported.project, nullptr);
  const schedule::Storepoint& storepoint = *imported.project->getActiveStorepoint();
  EXPECT_EQ(storepoint.dataDate, at(2025, 9, 6));
  EXPECT_EQ(storepoint.proposedDataDate, at(2025, 9, 6));
  EXPECT_EQ(imported.schedule().getProjectStart(), at(2025, 9, 1));

  ASSERT_TRUE(imported.schedule().schedule(
      storepoint.dataDate, imported.project->getActiveLayout()->getScheduleOptions(), base::silentProgress()));
  EXPECT_EQ(imported.activity("1").getEarlyStart(), at(2025, 9, 8));
  EXPECT_EQ(imported.activity("1").getEarlyFinish(), at(2025, 9, 10));
}
