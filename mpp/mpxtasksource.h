#pragma once
// The tasks a writer writes, handed over one at a time. A large schedule's
// export need not hold all its tasks in the record at once: it makes each task
// when the writer asks for it, into memory it uses again for the next one.
//
//   mpp::MpxRecordTasks tasks(data);        // the record's own tasks
//   const mpp::MpxTask& first = tasks.at(0);
//
// Indices run from 0 to size() - 1 in ascending unique-ID order.

#include "mpxprojectdata.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mpp {

class MpxTaskSource {
 public:
  virtual ~MpxTaskSource() = default;

  virtual std::size_t size() const = 0;
  virtual std::int32_t uid(std::size_t index) const = 0;
  // The unique IDs of the task's predecessors, appended; ordering needs no more
  // of the task than these.
  virtual void appendPredecessorUids(std::size_t index, std::vector<std::int32_t>& uids) const = 0;
  // The task at the index; the reference holds until the next call.
  virtual const MpxTask& at(std::size_t index) = 0;
};

class MpxRecordTasks final : public MpxTaskSource {
 public:
  // The record must outlive the source and keep its tasks meanwhile.
  explicit MpxRecordTasks(const MpxProjectData& data);

  std::size_t size() const override { return tasks_.size(); }
  std::int32_t uid(std::size_t index) const override { return uids_[index]; }
  void appendPredecessorUids(std::size_t index, std::vector<std::int32_t>& uids) const override;
  const MpxTask& at(std::size_t index) override { return *tasks_[index]; }

 private:
  std::vector<std::int32_t> uids_;
  std::vector<const MpxTask*> tasks_;
};

}  // namespace mpp
