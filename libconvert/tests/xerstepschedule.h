#pragma once
// What the tests of one XER import step need from the steps before it: a
// project with one storepoint whose schedule holds activities and calendars
// made with the model, the import's working maps filled for them, and XER text
// staged in memory.
//
//   XerStepSchedule schedule;
//   schedule.addActivity(70001, "A1000");
//   SqliteDatabase database = stageXer(xerText({taskpredTable({"1\t70002\t70001\t10\t10\tPR_FS\t8"})}));

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "logcapture.h"
#include "native/costaccountsxml.h"
#include "native/projectfile.h"
#include "storepoint.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace prj_convert::testing {

struct XerStepSchedule {
  std::unique_ptr<schedule::ProjectManager> project = makeEmptyProject();
  schedule::Storepoint* storepoint = nullptr;
  schedule::ActivityManager* manager = nullptr;
  XerImportMaps maps;
  // The default calendar, recorded at 8 hours a day.
  std::shared_ptr<schedule::Calendar> standard;

  XerStepSchedule() { storepoint = addStorepoint("Current"); }

  // Another storepoint with a cost-account root and the "Standard" default.
  schedule::Storepoint* addStorepoint(const std::string& name) {
    schedule::Storepoint* added = project->createStorepoint(name, false);
    schedule::ActivityManager* schedule = added->activityManager.get();
    schedule->setRootCostAccount(makeTotalProjectCostAccount(schedule));
    auto calendar = std::make_shared<schedule::Calendar>("Standard");
    schedule->addCalendar(calendar);
    schedule->setDefaultCalendar(calendar);
    maps.calendarHours[calendar] = 8.0;
    if (standard == nullptr) {
      standard = calendar;
      manager = schedule;
    }
    return added;
  }

  // A calendar of the first storepoint; recorded in the hours map when hours
  // are given (a negative value leaves it out).
  std::shared_ptr<schedule::Calendar> addCalendar(const std::string& name, double hoursPerDay) {
    auto calendar = std::make_shared<schedule::Calendar>(name);
    manager->addCalendar(calendar);
    if (hoursPerDay >= 0.0) maps.calendarHours[calendar] = hoursPerDay;
    return calendar;
  }

  // An activity of the given storepoint (the first by default) entered into
  // both activity maps under its XER task id.
  schedule::Activity* addActivity(std::int32_t taskId, const std::string& id,
                                  schedule::Activity::Type type = schedule::Activity::Task,
                                  schedule::Storepoint* into = nullptr) {
    schedule::Activity activity(id, schedule::BaseUnit::Days);
    activity.setType(type);
    schedule::Activity* added = (into ? into : storepoint)->activityManager->addActivity(activity);
    maps.activityByTaskId[taskId] = added->getUuid();
    maps.taskIdByActivity[added->getUuid()] = taskId;
    return added;
  }
};

// One XER table: its name, its "%F" fields and its "%R" rows, each given as
// its tab-separated values.
inline std::string xerTable(const std::string& name, const std::string& fields, const std::vector<std::string>& rows) {
  std::string text = "%T\t" + name + "\n%F\t" + fields + "\n";
  for (const std::string& row : rows) text += "%R\t" + row + "\n";
  return text;
}

inline std::string xerText(const std::vector<std::string>& tables) {
  std::string text =
      "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD\n";
  for (const std::string& table : tables) text += table;
  return text + "%E\n";
}

// The WARNING and ERROR lines: the staging logs its timings at INFO.
inline std::vector<LogCapture::Line> warningsAndErrors(const LogCapture& log) {
  std::vector<LogCapture::Line> lines;
  for (const LogCapture::Line& line : log.lines())
    if (line.severity >= google::GLOG_WARNING) lines.push_back(line);
  return lines;
}

inline SqliteDatabase stageXer(const std::string& text) {
  return loadXerIntoDatabase(text, ":memory:", false, base::silentProgress());
}

// A fixture of tests/data/xer, staged; its texts are plain ASCII.
inline SqliteDatabase stageXerFixture(const std::string& name) {
  std::ifstream in(std::filesystem::path(ORVANTO_TEST_DATA_DIR) / "xer" / name, std::ios::binary);
  return stageXer(std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// The file two-projects-linked-sharing-resources.xer holds projects 10 (tasks
// 1001 and 1002) and 20 (tasks 2001 and 2002), which it links across. Makes
// their activities (A1000, A1010, B1000, B1010), into one storepoint, or, with
// `second`, project 20's into that one.
inline void addLinkedProjects(XerStepSchedule& schedule, schedule::Storepoint* second = nullptr) {
  schedule.addActivity(1001, "A1000");
  schedule.addActivity(1002, "A1010");
  schedule.addActivity(2001, "B1000", schedule::Activity::Task, second);
  schedule.addActivity(2002, "B1010", schedule::Activity::Task, second);
}

}  // namespace prj_convert::testing
