#pragma once
// The small bar-chart schedule of the Edit and Insert menu tests: project start
// Monday 1 January 2024, activity numbering step 10, "5 Day" the default
// calendar, and three tasks
//
//   A100  2024-01-01  3 days
//   A110  2024-01-04  2 days   Area = North
//   A120  2024-01-08  3 days
//
// For test programs that link the editing layer.

#include "activitydateeditor.h"
#include "projectfiletesting.h"
#include "scheduletime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace menufixture {

// Adds a task of `id` starting at `start`, `length` days long by the
// default calendar.
inline schedule::Activity* addTask(schedule::ActivityManager& schedule, const std::string& id,
                                   const schedule::Instant& start, int length,
                                   schedule::Activity::Type type = schedule::Activity::Task) {
  schedule::Activity task(id, schedule::BaseUnit::Days);
  task.setType(type);
  task.setOriginalDuration(scheduletest::days(length));
  EXPECT_TRUE(schedule::ActivityDateEditor(&task, schedule.getDefaultCalendar())
                  .setCurrentStart(start, schedule::ActivityDateEditor::KeepDuration))
      << id;
  schedule::Activity* added = schedule.addActivity(task);
  EXPECT_NE(added, nullptr) << id;
  return added;
}

inline std::unique_ptr<schedule::ProjectManager> project() {
  using scheduletest::at;
  auto project = projectfiletest::smallProject("Menus");
  schedule::ActivityManager& schedule = *project->getActiveActivityManager();
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  schedule.setProjectStart(at(2024, 1, 1));
  project->getActiveStorepoint()->idIncrement = 10;
  addTask(schedule, "A100", at(2024, 1, 1), 3);
  const schedule::Activity* a110 = addTask(schedule, "A110", at(2024, 1, 4), 2);
  addTask(schedule, "A120", at(2024, 1, 8), 3);
  const auto [value, code] = schedule.findOrAddActivityCodeValue("Area", "North");
  EXPECT_TRUE(schedule.assignActivityCode(a110->getUuid(), code, value));
  return project;
}

}  // namespace menufixture
