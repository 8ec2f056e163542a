/*
 * Joins the activities made from tasks by turning each predecessor link of the record into a
 * relationship. A link is resolved in three hops: unique ID to task, task ID to activity ID,
 * activity ID to the activity in the active schedule. A hop that fails drops that one link and
 * leaves the others alone. It must run after the task step has finished, since a predecessor may
 * come later in the record than its successor.
 */
#include "msproject/mpxmlrelationships.h"

#include "activitymanager.h"
#include "mpxprojectdata.h"
#include "projectmanager.h"
#include "relationshiprules.h"

#include <glog/logging.h>

namespace prj_convert {

namespace {

// Project numbers FF, FS, SF, SS as 0 to 3.
std::int32_t requestedType(std::int32_t mpxType) {
  // The mapping goes by named constants, as the schedule's own numbering need not match the
  // file's. A number outside the four gives None.
  switch (mpxType) {
    case mpp::kMpxFinishToFinish:
      return schedule::Relationship::FF;
    case mpp::kMpxFinishToStart:
      return schedule::Relationship::FS;
    case mpp::kMpxStartToFinish:
      return schedule::Relationship::SF;
    case mpp::kMpxStartToStart:
      return schedule::Relationship::SS;
    default:
      return schedule::Relationship::None;
  }
}

const mpp::MpxTask* findTask(const mpp::MpxProjectData& data, std::int32_t uid) {
  // An entry that holds a null task gives the same answer as a missing one, so callers have one
  // case to test.
  const auto found = data.tasks.find(uid);
  return found != data.tasks.end() ? found->second.get() : nullptr;
}

const std::string* findActivityId(const TaskActivityIds& activityIds, std::int32_t taskId) {
  const auto found = activityIds.find(taskId);
  return found != activityIds.end() ? &found->second : nullptr;
}

}  // namespace

std::optional<schedule::Relationship> importMsProjectRelationship(const schedule::ProjectManager& project,
                                                                  const mpp::MpxProjectData& data,
                                                                  const mpp::MpxTask& successor,
                                                                  const mpp::MpxRelation& relation,
                                                                  const TaskActivityIds& activityIds) {
  // The successor is looked up again by its unique ID, so a task that does not belong to this
  // record is turned away.
  if (findTask(data, successor.uid) == nullptr) {
    LOG(WARNING) << "Could not find mpp successor '" << successor.uid << "'. Skipping relationship.";
    return std::nullopt;
  }
  const mpp::MpxTask* predecessor = findTask(data, relation.predecessorUid);
  if (predecessor == nullptr) {
    LOG(WARNING) << "Could not find mpp predecessor '" << relation.predecessorUid << "'. Skipping relationship.";
    return std::nullopt;
  }
  // Links name tasks by unique ID, but the activity map is keyed by task ID. The two numbers can
  // differ: a link to unique ID 12 may lead to the task with ID 5, and 5 is the key to look up.
  const std::string* successorId = findActivityId(activityIds, successor.id);
  if (successorId == nullptr) {
    LOG(WARNING) << "Could not find orvanto successor id for '" << successor.id << "'. Skipping relationship.";
    return std::nullopt;
  }
  const std::string* predecessorId = findActivityId(activityIds, predecessor->id);
  if (predecessorId == nullptr) {
    LOG(WARNING) << "Could not find orvanto predecessor id for '" << predecessor->id << "'. Skipping relationship.";
    return std::nullopt;
  }
  const schedule::ActivityManager* manager = project.getActiveActivityManager();
  // Without an active manager both pointers stay null and the link is skipped like one whose
  // activities are missing.
  schedule::Activity* to = manager != nullptr ? manager->findActivityById(*successorId) : nullptr;
  schedule::Activity* from = manager != nullptr ? manager->findActivityById(*predecessorId) : nullptr;
  // Both ends are tested before leaving, so a link that lacks both is logged twice, once for each
  // end.
  if (to == nullptr)
    LOG(WARNING) << "Could not find orvanto successor '" << successor.uid << "'. Skipping relationship.";
  if (from == nullptr)
    LOG(WARNING) << "Could not find orvanto predecessor '" << predecessor->uid << "'. Skipping relationship.";
  if (to == nullptr || from == nullptr) return std::nullopt;

  schedule::Relationship relationship;
  relationship.setSuccessor(to);
  relationship.setPredecessor(from);
  const std::int32_t wanted = requestedType(relation.type);
  // None passes through as it is; only a real type is fitted to the types of the two activities,
  // predecessor first.
  relationship.setType(wanted == schedule::Relationship::None
                           ? wanted
                           : schedule::coerceRelationshipType(from->getType(), to->getType(), wanted));
  relationship.setLag(mpxDurationToDays(relation.lag, data));
  return relationship;
}

bool importMsProjectRelationships(schedule::ProjectManager& project, const mpp::MpxProjectData& data,
                                  const TaskActivityIds& activityIds, MsImportStepCounter& steps) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  for (const auto& [uid, task] : data.tasks) {
    if (task && manager != nullptr) {
      for (const mpp::MpxRelation& relation : task->predecessors)
        if (auto relationship = importMsProjectRelationship(project, data, *task, relation, activityIds))
          manager->addRelationship(*relationship, true);
    }
    // Reported for a null task or one without links too, which keeps the count at one per task as
    // the total assumes.
    steps.report("Tasks Relationships");
  }
  return true;
}

}  // namespace prj_convert
