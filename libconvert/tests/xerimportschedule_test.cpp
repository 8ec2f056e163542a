// Whole XER files imported and then scheduled by the engine: the dates the
// engine computes from what the import read, against dates worked out by hand
// on the files' calendars (Monday to Friday, 08:00-12:00 and 13:00-17:00).

#include "xer/xerimport.h"

#include "activity.h"
#include "activitymanager.h"
#include "layout/layout.h"
#include "logcapture.h"
#include "projectmanager.h"
#include "scheduleoptions.h"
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

// Excavate is half done on the data date, Monday 9 March, with 5 days to go;
// Pour footings, its finish-to-start successor, started anyway and has 3 days
// to go; Backfill follows it with 2 days.
TEST(XerImportSchedule, TheFilesOutOfSequenceLogicPlacesTheRemainingWork) {
  struct Case {
    const char* file;
    std::int32_t logic;
    const char* logicLine;
    schedule::Instant footingsFinish;
    schedule::Instant backfillStart;
    schedule::Instant backfillFinish;
  };
  const Case cases[] = {
      // Progress override: the footings go on from the data date, Monday to
      // Wednesday 11 March; backfill Thursday 12 and Friday 13.
      {"out-of-sequence-progress-override.xer", schedule::ScheduleOptions::ProgressOverride,
       "XER import: project 4700 schedules out-of-sequence progress by progress override", endOf(2026, 3, 11),
       at(2026, 3, 12), endOf(2026, 3, 13)},
      // Retained logic: the footings wait for the excavation to finish on
      // Friday 13 March and run Monday 16 to Wednesday 18; backfill Thursday
      // 19 and Friday 20.
      {"out-of-sequence-retained-logic.xer", schedule::ScheduleOptions::RetainedLogic,
       "XER import: project 4700 schedules out-of-sequence progress by retained logic", endOf(2026, 3, 18),
       at(2026, 3, 19), endOf(2026, 3, 20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    LogCapture log;
    const Scheduled scheduled = importAndSchedule(c.file);
    ASSERT_NE(scheduled.manager, nullptr);
    EXPECT_EQ(scheduled.project->getActiveLayout()->getScheduleOptions().outOfSequenceLogic, c.logic);
    EXPECT_TRUE(log.contains(google::GLOG_INFO, c.logicLine));

    const schedule::Activity& excavate = scheduled.activity("A1000");
    EXPECT_EQ(excavate.getRemainingDuration(), days(5));
    EXPECT_EQ(excavate.getEarlyFinish(), endOf(2026, 3, 13));
    const schedule::Activity& footings = scheduled.activity("A1010");
    ASSERT_TRUE(footings.isStarted());
    EXPECT_EQ(footings.getRemainingDuration(), days(3));
    EXPECT_EQ(footings.getEarlyFinish(), c.footingsFinish);
    const schedule::Activity& backfill = scheduled.activity("A1020");
    EXPECT_EQ(backfill.getEarlyStart(), c.backfillStart);
    EXPECT_EQ(backfill.getEarlyFinish(), c.backfillFinish);
  }
}

TEST(XerImportSchedule, TheOptionsTheScheduleCannotFollowAreNamedInTheLog) {
  LogCapture log;
  const Scheduled scheduled = importAndSchedule("out-of-sequence-retained-logic.xer");
  ASSERT_NE(scheduled.manager, nullptr);
  for (const char* option : {"sched_retained_logic 'Y'", "sched_progress_override 'N'",
                             "sched_calendar_on_relationship_lag 'rcal_Predecessor'", "sched_use_expect_end_flag 'Y'"})
    EXPECT_TRUE(log.contains(google::GLOG_INFO, std::string("XER import: project 4700 states ") + option)) << option;
  EXPECT_TRUE(log.contains(google::GLOG_WARNING,
                           "sched_calendar_on_relationship_lag 'rcal_Predecessor', which the "
                           "schedule cannot follow"));
  EXPECT_TRUE(log.contains(google::GLOG_WARNING, "(sched_use_expect_end_flag 'Y'), which the schedule cannot follow"));
}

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

// Two projects, one storepoint each, with the network of the files above:
// NORTH states no scheduling options, which P6 schedules by retained logic;
// SOUTH states progress override. Showing a storepoint (making the layout
// that shows it active) and scheduling it gives its own project's dates, as
// worked out above: NORTH's footings wait for the excavation and finish on
// Wednesday 18 March, backfill on Friday 20; SOUTH's footings finish on
// Wednesday 11, backfill on Friday 13.
TEST(XerImportSchedule, EachProjectsStorepointIsScheduledByItsOwnLogic) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / "two-projects-second-progress-override.xer",
                   std::ios::binary);
  const auto project = importXer(
      in,
      [](const XerProjectList&) -> XerImportChoice {
        XerImportOptions options;
        options.multipleProjectAction = 2;
        return options;
      },
      base::silentProgress());
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->getActiveStorepoint()->name, "NORTH") << "the import leaves the first project shown";
  EXPECT_EQ(project->getLayouts().size(), 2u) << "NORTH shows in the default layout, SOUTH in its own";
  struct Case {
    const char* storepoint;
    const char* layout;
    std::int32_t logic;
    schedule::Instant footingsFinish;
    schedule::Instant backfillFinish;
  };
  const Case cases[] = {
      {"NORTH", "Default Layout", schedule::ScheduleOptions::RetainedLogic, endOf(2026, 3, 18), endOf(2026, 3, 20)},
      {"SOUTH", "SOUTH", schedule::ScheduleOptions::ProgressOverride, endOf(2026, 3, 11), endOf(2026, 3, 13)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.storepoint);
    const schedule::Layout* showing = nullptr;
    for (const auto& layout : project->getLayouts())
      if (project->getStorepoint(layout->getStorepointUuid())->name == c.storepoint) showing = layout.get();
    ASSERT_NE(showing, nullptr) << "no layout shows the storepoint";
    EXPECT_EQ(showing->getName(), c.layout);
    ASSERT_TRUE(project->setActiveLayout(showing->getUuid()));
    schedule::Storepoint& storepoint = *project->getActiveStorepoint();
    ASSERT_EQ(storepoint.name, c.storepoint);
    const schedule::ScheduleOptions options = project->getActiveLayout()->getScheduleOptions();
    EXPECT_EQ(options.outOfSequenceLogic, c.logic);
    ASSERT_TRUE(storepoint.activityManager->schedule(storepoint.dataDate, options, base::silentProgress()));
    const schedule::ActivityManager& manager = *storepoint.activityManager;
    EXPECT_EQ(manager.findActivityById("A1000")->getEarlyFinish(), endOf(2026, 3, 13));
    EXPECT_EQ(manager.findActivityById("A1010")->getEarlyFinish(), c.footingsFinish);
    EXPECT_EQ(manager.findActivityById("A1020")->getEarlyFinish(), c.backfillFinish);
  }
}
