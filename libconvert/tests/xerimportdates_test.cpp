// XER files whose dates lie on the edges of working days, imported and
// scheduled: the engine's dates and floats are checked against dates worked
// out by hand from the files' calendars.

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
using schedule::Instant;
using scheduletest::at;
using scheduletest::days;

namespace {

std::unique_ptr<schedule::ProjectManager> importOneStorepointEach(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  const XerProjectChooser oneStorepointEach = [](const XerProjectList&) -> XerImportChoice {
    XerImportOptions options;
    options.multipleProjectAction = 2;
    return options;
  };
  return importXer(in, oneStorepointEach, base::silentProgress());
}

const schedule::Storepoint& storepointNamed(const schedule::ProjectManager& project, const std::string& name) {
  for (const auto& storepoint : project.getStorepoints())
    if (storepoint->name == name) return *storepoint;
  throw std::out_of_range("no storepoint " + name);
}

// Schedules the storepoint as the import left it: on its data date, with the
// options of the project's layout.
void scheduleImported(const schedule::ProjectManager& project, const schedule::Storepoint& storepoint) {
  ASSERT_TRUE(storepoint.activityManager->schedule(storepoint.dataDate, project.getActiveLayout()->getScheduleOptions(),
                                                   base::silentProgress()));
}

struct Expected {
  const char* id;
  Instant earlyStart;
  Instant earlyFinish;  // the midnight that ends the last working day
  std::int32_t totalFloat;
};

void expectScheduled(const schedule::Storepoint& storepoint, const Expected& expected) {
  SCOPED_TRACE(expected.id);
  const schedule::Activity* activity = storepoint.activityManager->findActivityById(expected.id);
  ASSERT_NE(activity, nullptr);
  EXPECT_EQ(activity->getEarlyStart(), expected.earlyStart);
  EXPECT_EQ(activity->getEarlyFinish(), expected.earlyFinish);
  EXPECT_EQ(activity->getTotalFloat(), days(expected.totalFloat));
}

}  // namespace

// Both projects work 08:00-12:00 and 13:00-17:00, Monday to Friday. Their
// data dates are Tuesday 2 September 2025 at 17:00 and at 09:40. Each has a
// three-day task not started (U) and a task with two days left (P).
TEST(XerImportDates, TheDataDatesTimeDecidesTheDayTheRemainingWorkStarts) {
  const auto project = importOneStorepointEach("data-date-at-and-inside-the-working-day.xer");
  ASSERT_NE(project, nullptr);

  const schedule::Storepoint& evening = storepointNamed(*project, "EVENING");
  EXPECT_EQ(evening.dataDate, at(2025, 9, 3)) << "17:00 ends Tuesday's work: Wednesday comes next";
  EXPECT_EQ(evening.proposedDataDate, at(2025, 9, 3));
  EXPECT_EQ(evening.activityManager->getProjectStart(), at(2025, 9, 1));
  scheduleImported(*project, evening);
  expectScheduled(evening, {"U", at(2025, 9, 3), at(2025, 9, 6), 0});
  expectScheduled(evening, {"P", at(2025, 9, 1), at(2025, 9, 5), 1});

  const schedule::Storepoint& morning = storepointNamed(*project, "MORNING");
  EXPECT_EQ(morning.dataDate, at(2025, 9, 2)) << "09:40 is inside Tuesday's work";
  scheduleImported(*project, morning);
  expectScheduled(morning, {"U", at(2025, 9, 2), at(2025, 9, 5), 0});
  expectScheduled(morning, {"P", at(2025, 9, 1), at(2025, 9, 4), 1});
}

// Days of 08:00-16:00, Monday to Friday; the data date is Monday 8 September
// 2025 at 08:00.
TEST(XerImportDates, DatesOnADaysFirstOrLastWorkingMinuteBelongToTheWorkingDayTheyStartOrEnd) {
  const auto project = importOneStorepointEach("dates-on-the-edges-of-working-days.xer");
  ASSERT_NE(project, nullptr);
  const schedule::Storepoint& edges = storepointNamed(*project, "EDGES");
  ASSERT_EQ(edges.dataDate, at(2025, 9, 8));
  const schedule::ActivityManager& manager = *edges.activityManager;

  // Must finish on Friday 08:00: nothing of Friday is worked, so the
  // constraint names Thursday.
  EXPECT_EQ(manager.findActivityById("F")->getConstraintDate(), at(2025, 9, 11));
  // Start no earlier than Tuesday 16:00, the end of Tuesday's work.
  EXPECT_EQ(manager.findActivityById("M")->getConstraintDate(), at(2025, 9, 10));
  // Z has no work left and finished, by its dates, at the end of Friday 5
  // September, before the data date: it sits at the data date instead.
  const schedule::Activity& z = *manager.findActivityById("Z");
  EXPECT_TRUE(z.isFinished());
  EXPECT_EQ(z.getActualFinish(), at(2025, 9, 8));
  EXPECT_EQ(z.getDurationAtCompletion(), days(5));

  scheduleImported(*project, edges);
  // The project finishes with F at the end of Thursday 11 September.
  expectScheduled(edges, {"F", at(2025, 9, 10), at(2025, 9, 12), 0});
  expectScheduled(edges, {"M", at(2025, 9, 10), at(2025, 9, 10), 2});
  expectScheduled(edges, {"S", at(2025, 9, 8), at(2025, 9, 10), 2});
  EXPECT_EQ(manager.findActivityById("S")->getLateFinish(), at(2025, 9, 12));
  EXPECT_EQ(manager.findActivityById("M")->getLateStart(), at(2025, 9, 12));
}

// The default calendar works Monday to Friday, 08:00-12:00 and 13:00-17:00;
// the "7 Day Workweek" the same hours every day. The data date is Saturday
// 6 September 2025 at 00:00, and P6 keeps it there: each activity starts at
// its own calendar's first working time after it. S7 (16 hours on the 7-day
// calendar) runs Saturday 08:00 to Sunday 17:00; W5 (16 hours on the default
// calendar) Monday 8 September 08:00 to Tuesday 17:00, where the project
// ends. S7 may then finish as late as Tuesday: Monday and Tuesday are its
// two days of float.
TEST(XerImportDates, ADataDateOnADayOffStaysThereAndEachActivityStartsOnItsOwnCalendar) {
  const auto project = importOneStorepointEach("data-date-on-a-saturday.xer");
  ASSERT_NE(project, nullptr);
  const schedule::Storepoint& weekend = storepointNamed(*project, "WEEKEND");
  EXPECT_EQ(weekend.dataDate, at(2025, 9, 6)) << "a Saturday at 00:00 is still that Saturday";
  EXPECT_EQ(weekend.proposedDataDate, at(2025, 9, 6));
  EXPECT_EQ(weekend.activityManager->getProjectStart(), at(2025, 9, 1));
  scheduleImported(*project, weekend);
  expectScheduled(weekend, {"S7", at(2025, 9, 6), at(2025, 9, 8), 2});
  expectScheduled(weekend, {"W5", at(2025, 9, 8), at(2025, 9, 10), 0});
}
