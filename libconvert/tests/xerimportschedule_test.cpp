// Whole XER files imported and then scheduled by the engine: the dates the
// engine computes from what the import read, against dates worked out by hand
// on the files' calendars (Monday to Friday, 08:00-12:00 and 13:00-17:00).

#include "xer/xerimport.h"

#include "activity.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace prj_convert;
using scheduletest::at;
using scheduletest::days;

namespace {

struct Scheduled {
  std::unique_ptr<schedule::ProjectManager> project;
  schedule::ActivityManager* manager = nullptr;

  const schedule::Activity& activity(const std::string& id) const { return *manager->getActivity(id).value(); }
};

// The file imported as one project and its storepoint scheduled as the
// active layout says.
Scheduled importAndSchedule(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  Scheduled scheduled;
  scheduled.project = importXer(
      in, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; }, base::silentProgress());
  if (!scheduled.project) {
    ADD_FAILURE() << name << " did not import";
    return scheduled;
  }
  schedule::Storepoint& storepoint = *scheduled.project->getActiveStorepoint();
  scheduled.manager = storepoint.activityManager.get();
  const schedule::ScheduleOptions options = scheduled.project->getActiveLayout()->getScheduleOptions();
  EXPECT_TRUE(scheduled.manager->schedule(storepoint.dataDate, options, base::silentProgress()));
  return scheduled;
}

// The exclusive end of a working day: the next midnight.
schedule::Instant endOf(int year, int month, int day) { return at(year, month, day) + boost::gregorian::days(1); }

}  // namespace

// The calendar states 7.5 hours a day (day_hr_cnt) but works 8: Partition
// walls' 224 hours are 28 working days from Monday 2 March, to Wednesday
// 8 April; the 48-hour lag is 6 days, Thursday 9 to Thursday 16 April, so
// Hang doors' 16 hours are Friday 17 and Monday 20 April.
TEST(XerImportSchedule, HoursBecomeDaysByTheCalendarsWorkPeriods) {
  const Scheduled scheduled = importAndSchedule("hours-per-day-from-the-work-pattern.xer");
  ASSERT_NE(scheduled.manager, nullptr);
  const schedule::Activity& walls = scheduled.activity("A1000");
  EXPECT_EQ(walls.getOriginalDuration(), days(28));
  EXPECT_EQ(walls.getRemainingDuration(), days(28));
  EXPECT_EQ(walls.getEarlyStart(), at(2026, 3, 2));
  EXPECT_EQ(walls.getEarlyFinish(), endOf(2026, 4, 8));
  ASSERT_EQ(walls.getSuccessors().size(), 1u);
  EXPECT_EQ(walls.getSuccessors().front().getLag(), days(6));
  const schedule::Activity& doors = scheduled.activity("A1010");
  EXPECT_EQ(doors.getRemainingDuration(), days(2));
  EXPECT_EQ(doors.getEarlyStart(), at(2026, 4, 17));
  EXPECT_EQ(doors.getEarlyFinish(), endOf(2026, 4, 20));
}
