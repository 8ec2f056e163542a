#pragma once
// A schedule ready to receive one XER project's TASK rows, as the calendars
// and WBS steps leave it: a Monday-to-Friday default calendar with the XER id
// 597 and 8 hours a day, a seven-day calendar with the id 598 and 10 hours a
// day, both working whole days, the maps the activities step reads, and the
// data date Monday 29 February 2016. Rows are written as XER text,
// staged and imported as project 100.
//
//   XerActivitiesFixture f;
//   f.import({taskRow({{"task_code", "A1"}, {"target_drtn_hr_cnt", "20"}})});
//   f.activity("A1")->getOriginalDuration();   // 3 days

#include "activity.h"
#include "activitymanager.h"
#include "calendar.h"
#include "native/projectfile.h"
#include "nonwork.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "xer/xeractivities.h"
#include "xer/xerdatabase.h"
#include "xer/xerimportmaps.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace xer_activities_test {

// The columns of the staged TASK table, in its order.
inline const std::vector<std::string>& taskColumns() {
  static const std::vector<std::string> columns{"task_id",
                                                "proj_id",
                                                "wbs_id",
                                                "clndr_id",
                                                "complete_pct_type",
                                                "task_type",
                                                "duration_type",
                                                "status_code",
                                                "task_code",
                                                "task_name",
                                                "total_float_hr_cnt",
                                                "free_float_hr_cnt",
                                                "remain_drtn_hr_cnt",
                                                "target_drtn_hr_cnt",
                                                "cstr_date",
                                                "act_start_date",
                                                "act_end_date",
                                                "late_start_date",
                                                "late_end_date",
                                                "early_start_date",
                                                "early_end_date",
                                                "restart_date",
                                                "reend_date",
                                                "cstr_type",
                                                "target_start_date",
                                                "target_end_date",
                                                "phys_complete_pct"};
  return columns;
}

using TaskRow = std::map<std::string, std::string>;

// An unstarted five-day task of project 100 on calendar 597, early and late
// dates Monday 7 to Friday 11 March 2016, with the given columns changed (an
// empty text stages as NULL).
inline TaskRow taskRow(std::initializer_list<std::pair<const std::string, std::string>> changes) {
  TaskRow row{{"proj_id", "100"},
              {"clndr_id", "597"},
              {"task_type", "TT_Task"},
              {"task_code", "A1000"},
              {"task_name", "Excavate"},
              {"target_drtn_hr_cnt", "40"},
              {"remain_drtn_hr_cnt", "40"},
              {"total_float_hr_cnt", "0"},
              {"free_float_hr_cnt", "0"},
              {"early_start_date", "2016-03-07 08:00"},
              {"early_end_date", "2016-03-11 17:00"},
              {"late_start_date", "2016-03-07 08:00"},
              {"late_end_date", "2016-03-11 17:00"},
              {"restart_date", "2016-03-07 08:00"},
              {"reend_date", "2016-03-11 17:00"},
              {"phys_complete_pct", "0"}};
  for (const auto& [column, value] : changes) row[column] = value;
  return row;
}

// The XER text of a TASK table holding the rows; rows without task_id are
// numbered from 1 in their order.
inline std::string taskXer(const std::vector<TaskRow>& rows) {
  std::string text = "ERMHDR\t19.12\t2026-12-01\tProject\tadmin\tAdministrator\tdbx\tProject Management\tUSD\n";
  text += "%T\tTASK\n%F";
  for (const std::string& column : taskColumns()) text += "\t" + column;
  text += "\n";
  int number = 0;
  for (const TaskRow& row : rows) {
    ++number;
    text += "%R";
    for (const std::string& column : taskColumns()) {
      const auto found = row.find(column);
      std::string value = found != row.end() ? found->second : std::string();
      if (column == "task_id" && found == row.end()) value = std::to_string(number);
      text += "\t" + value;
    }
    text += "\n";
  }
  return text + "%E\n";
}

inline schedule::Instant at(int year, int month, int day, int hour = 0, int minute = 0) {
  return schedule::Instant(boost::gregorian::date(year, month, day),
                           boost::posix_time::hours(hour) + boost::posix_time::minutes(minute));
}

inline std::shared_ptr<schedule::Calendar> weekdayCalendar(const std::string& name) {
  auto calendar = std::make_shared<schedule::Calendar>(name);
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(0));
  calendar->addNonWork(std::make_shared<schedule::InternalWeekly>(6));
  return calendar;
}

class XerActivitiesFixture {
 public:
  // Without the default calendar the schedule has no calendar at all: the
  // two are still in the id map, but not in the schedule.
  explicit XerActivitiesFixture(bool withCalendars = true) : project(prj_convert::makeEmptyProject()) {
    storepoint = project->createStorepoint("Current", false);
    // As the project step leaves it: before every date of the rows below.
    storepoint->setDataDate(at(2016, 2, 29));
    if (withCalendars) {
      manager().addCalendar(fiveDay);
      manager().addCalendar(sevenDay);
      manager().setDefaultCalendar(fiveDay);
    }
    maps.calendarsById[597] = fiveDay;
    maps.calendarsById[598] = sevenDay;
    maps.calendarHours[fiveDay] = 8.0;
    maps.calendarHours[sevenDay] = 10.0;
  }

  schedule::ActivityManager& manager() { return *storepoint->activityManager; }

  // Stages the rows and imports project 100 (or the given one) with the prefix.
  bool import(const std::vector<TaskRow>& rows, bool comparisonFields = false, const std::string& prefix = "",
              std::int32_t projectId = 100) {
    database = prj_convert::loadXerIntoDatabase(taskXer(rows), ":memory:", false, base::silentProgress());
    return importStaged(comparisonFields, prefix, projectId);
  }

  // Imports from the database already staged.
  bool importStaged(bool comparisonFields = false, const std::string& prefix = "", std::int32_t projectId = 100) {
    prj_convert::XerImportOptions options;
    options.createComparisonFields = comparisonFields ? 1 : 0;
    return prj_convert::importXerActivities(*storepoint, database, options, projectId, prefix, maps.activityByTaskId,
                                            maps.taskIdByActivity, maps.wbsCodes, maps.wbsAncestors, maps.calendarHours,
                                            maps.calendarsById, maps.calendarWorkingHours,
                                            prj_convert::XerProgress([this](double fraction, const std::string& text) {
                                              reports.emplace_back(fraction, text);
                                            }));
  }

  schedule::Activity* activity(const std::string& id) {
    schedule::Activity* found = manager().findActivityById(id);
    EXPECT_NE(found, nullptr) << id;
    return found;
  }

  // The value the activity holds for the schedule's field of that name (the
  // first one, when combined projects brought several).
  std::optional<schedule::UserDefinedValue> fieldValue(const schedule::Activity& a, const std::string& name) {
    for (const schedule::UserDefinedField& field : manager().getUserDefinedFields()) {
      if (field.name == name) return a.getUserDefinedData(field.uuid);
    }
    ADD_FAILURE() << "no field " << name;
    return std::nullopt;
  }

  std::unique_ptr<schedule::ProjectManager> project;
  schedule::Storepoint* storepoint = nullptr;
  std::shared_ptr<schedule::Calendar> fiveDay = weekdayCalendar("Standard 5 Day Workweek");
  std::shared_ptr<schedule::Calendar> sevenDay = std::make_shared<schedule::Calendar>("7 Day");
  prj_convert::XerImportMaps maps;
  prj_convert::SqliteDatabase database;
  std::vector<std::pair<double, std::string>> reports;
};

inline schedule::BaseSpan days(std::int32_t count) { return schedule::BaseSpan(count, schedule::BaseUnit::Days); }

}  // namespace xer_activities_test
