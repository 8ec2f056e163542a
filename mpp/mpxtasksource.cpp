/*
 * Flattens the record's keyed tasks into two parallel vectors, unique IDs and borrowed task
 * pointers.
 */
#include "mpxtasksource.h"

namespace mpp {

MpxRecordTasks::MpxRecordTasks(const MpxProjectData& data) {
  uids_.reserve(data.tasks.size());
  tasks_.reserve(data.tasks.size());
  for (const auto& [uid, task] : data.tasks) {
    // Skipping an empty entry before both pushes keeps the indices aligned and lets at()
    // dereference unchecked.
    if (!task) continue;
    uids_.push_back(uid);
    tasks_.push_back(task.get());
  }
}

void MpxRecordTasks::appendPredecessorUids(std::size_t index, std::vector<std::int32_t>& uids) const {
  for (const MpxRelation& link : tasks_[index]->predecessors) uids.push_back(link.predecessorUid);
}

}  // namespace mpp
