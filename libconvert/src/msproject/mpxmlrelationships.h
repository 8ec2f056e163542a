#pragma once
// The relationship step of the Microsoft Project import: every task's
// predecessor links become relationships between the activities made from
// the two tasks, with the type coerced to one the two activity types allow
// and the lag in whole days.
//
//   importMsProjectRelationships(project, data, activityIds, steps);   // "Tasks Relationships" per task
//
// A link that cannot be resolved is skipped with a WARNING that names the
// missing end; the import goes on.

#include "msproject/mpxmlprogress.h"
#include "msproject/mpxmltasks.h"

#include "relationship.h"

#include <optional>

namespace mpp {
struct MpxRelation;
}

namespace prj_convert {

// The relationship of one link of `successor`'s predecessors, its type
// coerced and its lag from mpxDurationToDays; none, with a WARNING, when
// either task is not in the record, made no activity, or its activity is not
// in the active schedule.
std::optional<schedule::Relationship> importMsProjectRelationship(const schedule::ProjectManager& project,
                                                                  const mpp::MpxProjectData& data,
                                                                  const mpp::MpxTask& successor,
                                                                  const mpp::MpxRelation& relation,
                                                                  const TaskActivityIds& activityIds);

// Every task's links in unique-ID order, each added to the active schedule
// with the loop check on (its refusals are logged there); "Tasks
// Relationships" after each task. Always true.
bool importMsProjectRelationships(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                                  const TaskActivityIds& activityIds, MsImportStepCounter& steps);

}  // namespace prj_convert
