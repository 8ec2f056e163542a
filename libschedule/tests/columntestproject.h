#pragma once
// A small scheduled project for the column tests, in days on the 5-day calendar
// (project start Monday 2024-01-01, data date Wednesday 2024-01-10):
//
//   M1000  Start milestone   complete, actual start 2024-01-01
//   A1000  Design   5 days   complete, actual 2024-01-01 .. 2024-01-05 (Fri)   SS M1000
//   A1010  Build   10 days   started 2024-01-08, 6 days remaining             FS A1000
//   A1020  Test     4 days   not started                                      FS A1010
//   M1010  Handover          finish milestone, not started                    FF A1020
//   A1030  Manual   3 days   not started, no successor (7 days float)         FS A1000
//
// scheduled with the default options. `context` shows `storepoint` through
// `layout`; `project` owns neither (its settings are what cost columns read).

#include "activitymanager.h"
#include "calendar.h"
#include "columns/column.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduletime.h"
#include "storepoint.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace columntest {

// The activities of the project below, added to `schedule` and scheduled at
// the data date with `options`.
struct ColumnTestActivities {
  schedule::Activity* start = nullptr;     // M1000
  schedule::Activity* design = nullptr;    // A1000
  schedule::Activity* build = nullptr;     // A1010
  schedule::Activity* test = nullptr;      // A1020
  schedule::Activity* handover = nullptr;  // M1010
  schedule::Activity* manual = nullptr;    // A1030
};

inline schedule::Activity plannedTask(const std::string& id, const std::string& description, int days) {
  schedule::Activity task(id, schedule::BaseUnit::Days);
  task.setDescription(description);
  task.setOriginalDuration(schedule::BaseSpan(days, schedule::BaseUnit::Days));
  task.setRemainingDuration(schedule::BaseSpan(days, schedule::BaseUnit::Days));
  return task;
}

inline void link(schedule::ActivityManager& schedule, schedule::Activity* predecessor, schedule::Activity* successor,
                 schedule::Relationship::Type type) {
  schedule::Relationship r(predecessor, successor);
  r.setType(type);
  schedule.addRelationship(r, true);
}

inline ColumnTestActivities addColumnTestSchedule(schedule::ActivityManager& schedule,
                                                  const schedule::ScheduleOptions& options) {
  using schedule::BaseSpan;
  using schedule::BaseUnit;
  using scheduletest::at;
  ColumnTestActivities added;
  for (const auto& calendar : schedule::makeDefaultCalendars()) schedule.addCalendar(calendar);
  schedule.setDefaultCalendar(schedule.getCalendars().front());
  schedule.setProjectStart(at(2024, 1, 1));

  schedule::Activity startMilestone("M1000", BaseUnit::Days);
  startMilestone.setDescription("Start");
  startMilestone.setType(schedule::Activity::StartMilestone);
  startMilestone.setCurrentPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 1)));
  startMilestone.markStarted(at(2024, 1, 1));
  added.start = schedule.addActivity(startMilestone);

  schedule::Activity designTask("A1000", BaseUnit::Days);
  designTask.setDescription("Design");
  designTask.setCurrentPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 6)));
  designTask.setOriginalDuration(BaseSpan(5, BaseUnit::Days));
  designTask.setDurationAtCompletion(BaseSpan(5, BaseUnit::Days));
  designTask.setActualPeriod(schedule::Period(at(2024, 1, 1), at(2024, 1, 6)));
  designTask.setActualDuration(BaseSpan(5, BaseUnit::Days));
  added.design = schedule.addActivity(designTask);

  schedule::Activity buildTask("A1010", BaseUnit::Days);
  buildTask.setDescription("Build");
  buildTask.setCurrentPeriod(schedule::Period(at(2024, 1, 8), at(2024, 1, 20)));
  buildTask.setOriginalDuration(BaseSpan(10, BaseUnit::Days));
  buildTask.setDurationAtCompletion(BaseSpan(10, BaseUnit::Days));
  buildTask.markStarted(at(2024, 1, 8));
  buildTask.setRemainingDuration(BaseSpan(6, BaseUnit::Days));
  added.build = schedule.addActivity(buildTask);

  added.test = schedule.addActivity(plannedTask("A1020", "Test", 4));
  added.manual = schedule.addActivity(plannedTask("A1030", "Manual", 3));

  schedule::Activity handoverMilestone("M1010", BaseUnit::Days);
  handoverMilestone.setDescription("Handover");
  handoverMilestone.setType(schedule::Activity::FinishMilestone);
  added.handover = schedule.addActivity(handoverMilestone);

  link(schedule, added.start, added.design, schedule::Relationship::SS);
  link(schedule, added.design, added.build, schedule::Relationship::FS);
  link(schedule, added.build, added.test, schedule::Relationship::FS);
  link(schedule, added.test, added.handover, schedule::Relationship::FF);
  link(schedule, added.design, added.manual, schedule::Relationship::FS);

  EXPECT_TRUE(schedule.schedule(at(2024, 1, 10), options, [](auto, auto, const auto&) {}));
  return added;
}

struct ColumnTestProject {
  schedule::ProjectManager project;
  schedule::Storepoint storepoint{"Current", std::make_unique<schedule::ActivityManager>(schedule::BaseUnit::Days)};
  schedule::Layout layout{"Default", schedule::newUuid()};
  schedule::ColumnContext context;
  schedule::ActivityManager& schedule = *storepoint.activityManager;

  schedule::Activity* start = nullptr;     // M1000
  schedule::Activity* design = nullptr;    // A1000
  schedule::Activity* build = nullptr;     // A1010
  schedule::Activity* test = nullptr;      // A1020
  schedule::Activity* handover = nullptr;  // M1010
  schedule::Activity* manual = nullptr;    // A1030

  ColumnTestProject() {
    const ColumnTestActivities added = addColumnTestSchedule(schedule, layout.getScheduleOptions());
    start = added.start;
    design = added.design;
    build = added.build;
    test = added.test;
    handover = added.handover;
    manual = added.manual;
    context.storepoint = &storepoint;
    context.layout = &layout;
  }

  std::vector<schedule::Activity*> rows() const { return {start, design, build, test, handover, manual}; }
};

// The IDs of `rows` in their order: what a sort test compares.
inline std::vector<std::string> idsOf(const std::vector<schedule::Activity*>& rows) {
  std::vector<std::string> ids;
  for (const schedule::Activity* activity : rows) ids.push_back(activity->getId());
  return ids;
}

// Whether a cell value holds exactly `expected`.
template <class T>
bool holds(const std::optional<schedule::ColumnValue>& value, const T& expected) {
  const T* held = schedule::columnValueAs<T>(value);
  return held != nullptr && *held == expected;
}

}  // namespace columntest
