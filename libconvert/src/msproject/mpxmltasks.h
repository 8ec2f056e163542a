#pragma once
// The task step of the Microsoft Project import: every task becomes an
// activity of the active schedule, except a Project XML file's summary tasks,
// which become values of outline codes (one code per outline level) that
// group the tasks below them; an MPX file's "Text1" and "Text2" fields become
// activity codes (mpxmlcodes.h).
//
//   TaskActivityIds activityIds;
//   ExtraTextValues extraTexts;
//   importMsProjectTasks(project, data, MsProjectSource::Mpx, activityIds, extraTexts, steps);
//   activityIds.at(7);   // the ID of the activity made from task 7, for the relationships

#include "msproject/mpxmlprogress.h"
#include "msproject/mpxmltaskcalendars.h"
#include "msproject/mpxmlvalues.h"

#include "activity.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace mpp {
class MpxProjectData;
struct MpxTask;
}  // namespace mpp

namespace schedule {
class ProjectManager;
}

namespace prj_convert {

// Task id -> ID of the activity made from it; tasks that made none are absent.
using TaskActivityIds = std::unordered_map<std::int32_t, std::string>;
// Extra task field name -> the distinct non-empty texts (UTF-8) seen in it.
using ExtraTextValues = std::map<std::string, std::set<std::string>>;

// The activity a task stands for, not yet in any schedule: its ID and notes
// (mpxmlactivityid.h), name, type (a milestone flag gives a Start Milestone, a
// zero duration a Finish Milestone), dates, durations, floats, costs and
// constraint. Dates and durations count on the task's calendar
// (mpxmltaskcalendars.h), whose working hours place a day's edges: a start
// falls on the working day it begins, a finish ends the working day it ends, a
// finish constraint's date names that day (workinghours.h). An MPX date at
// midnight carries no time of day and names its own day, as a start and as a
// finish. Durations are whole days, a part of a day counting as a whole one
// (logged at WARNING with the task), so that no task changes its type or
// progress on the way in; a Project XML task's remaining duration is of its
// duration's kind (elapsed or not).
// An MPX task keeps its remaining duration only when the file has that field,
// and adds the first six extra fields' texts to `extraTexts`. The project must
// have an active schedule (makeMsImportProject gives it one).
schedule::Activity makeActivityFromMsTask(const schedule::ProjectManager& project, const mpp::MpxTask& task,
                                          const mpp::MpxProjectData& data, MsProjectSource source,
                                          const MsTaskCalendar& calendar, ExtraTextValues& extraTexts);

// Adds the activities of every task in unique-ID order, giving each the next
// network line (1, 2, ...) and its calendar when that is not the default one,
// fills `activityIds`, then the activity codes, and reports "Tasks" once per
// task. False when the schedule refused an activity (logged there).
bool importMsProjectTasks(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source,
                          TaskActivityIds& activityIds, ExtraTextValues& extraTexts, MsImportStepCounter& steps);

}  // namespace prj_convert
