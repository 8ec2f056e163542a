#pragma once
// The working state of one XER import: what one step learns and a later one
// needs. The import owns it for one call and hands it by reference to every
// step; it holds for all projects of the file, so that, when projects are
// combined, a later project sees the entries of the earlier ones.
//
//   XerImportMaps maps;
//   importXerCalendars(storepoint, database, maps.calendarHours, maps.calendarsById);
//   ... the activities read maps.calendarsById and fill maps.activityByTaskId ...

#include "uuid.h"
#include "workinghours.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schedule {
class Calendar;
class Storepoint;
}  // namespace schedule

namespace prj_convert {

struct XerImportMaps {
  // task-id map: XER task_id -> the activity made for it. Filled by the
  // activities step; read by the code assignments and the relationships.
  std::unordered_map<std::int32_t, schedule::Uuid> activityByTaskId;
  // activity map: activity uuid -> its XER task_id. Filled by the activities
  // step; read by the resource assignments.
  std::unordered_map<schedule::Uuid, std::int32_t, schedule::UuidHash> taskIdByActivity;
  // WBS code map: XER wbs_id -> (code name, value name) pairs. Filled by the
  // WBS step; read by the activities step.
  std::unordered_map<std::int32_t, std::vector<std::pair<std::string, std::string>>> wbsCodes;
  // WBS ancestor map: XER wbs_id -> the wbs_id of each of its ancestors.
  std::unordered_map<std::int32_t, std::set<std::int32_t>> wbsAncestors;
  // calendar hours map: calendar -> its hours per day. Filled by the
  // calendars step; read by the activities and the relationships.
  std::unordered_map<std::shared_ptr<schedule::Calendar>, double> calendarHours;
  // calendar id map: XER clndr_id -> the calendar made for it.
  std::unordered_map<std::int32_t, std::shared_ptr<schedule::Calendar>> calendarsById;
  // calendar working hours: calendar -> when its days begin and end. Filled
  // by the calendars step; read by the project dates and the activities. A
  // calendar without an entry works whole days.
  std::unordered_map<std::shared_ptr<schedule::Calendar>, WorkingHours> calendarWorkingHours;
  // project storepoint map: XER proj_id -> the storepoint that received that
  // project; the driver's relationship pass reads it.
  std::unordered_map<std::int32_t, schedule::Storepoint*> storepointByProject;
  // out-of-sequence logic map: storepoint -> the out-of-sequence logic
  // (schedule::ScheduleOptions::OutOfSequenceLogic) that the first project
  // imported into it states. Filled and read by the scheduling options step.
  std::unordered_map<const schedule::Storepoint*, std::int32_t> outOfSequenceLogic;
};

}  // namespace prj_convert
