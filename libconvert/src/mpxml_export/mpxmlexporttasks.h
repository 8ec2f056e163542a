#pragma once
// The tasks of the Microsoft Project export, in the bar chart's row order.
//
// Spans follow the schedule's unit: a span in hours, minutes or seconds is
// written as its own length, one in days or longer as the calendar days it
// covers from its reference instant, 8 hours each. Project XML counts lags
// and slack in tenths of a minute, MPX in seconds.

#include "mpxml_export/mpxmlexportcalendars.h"

#include "activity.h"
#include "activitycode.h"
#include "mpxtask.h"
#include "mpxtasksource.h"
#include "uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mpp {
class MpxProjectData;
}

namespace schedule {
class ProjectManager;
class Relationship;
}  // namespace schedule

namespace prj_convert {

using ExportRowNumbers = std::unordered_map<schedule::Uuid, std::int32_t, schedule::UuidHash>;

// The span from `from` as the record counts it (seconds; 0 from a special
// instant). An elapsed span counts days of 24 hours and carries the flag.
mpp::MpxDuration exportedSpan(const schedule::Instant& from, const schedule::BaseSpan& span, bool elapsed = false);

// The notes without a marker an import added, then "Orvanto ID: " and the ID.
std::string exportedNotes(std::string_view notes, std::string_view activityId);

// The activity as a task (type 1, not yet numbered). An activity on the
// elapsed-duration calendar has elapsed durations, which Project XML writes
// in an elapsed duration format and MPX with its elapsed mark ("3ed").
mpp::MpxTask fillMsTaskFromActivity(const schedule::ProjectManager& project, const schedule::Activity& activity,
                                    bool projectXml);

// Names the task fields beside the numbered ones that the tasks carry in
// their extra values: for Project XML the task's own calendar
// (kTaskCalendarField), which the tasks give only when it is not the
// project's calendar.
void declareExportedTaskExtraFields(mpp::MpxProjectData& data, bool projectXml);

// The link to the relationship's predecessor by its row; none (with a warning)
// for a predecessor without a row or a relationship of no known type.
std::optional<mpp::MpxRelation> exportMsRelationship(const schedule::Relationship& relationship,
                                                     const ExportRowNumbers& rows, bool projectXml);

// One task per row of the active layout's grouping, made when a writer asks
// for it, so that the export holds no more than one task at a time. A row
// whose activity or code is missing is logged (at ERROR) once, here, and gives
// no task; the other rows keep their numbers. The project must outlive the
// tasks and stay unchanged meanwhile.
class ExportedTasks final : public mpp::MpxTaskSource {
 public:
  ExportedTasks(schedule::ProjectManager& project, bool projectXml);

  std::size_t size() const override { return rows_.size(); }
  std::int32_t uid(std::size_t index) const override { return rows_[index].number; }
  void appendPredecessorUids(std::size_t index, std::vector<std::int32_t>& uids) const override;
  const mpp::MpxTask& at(std::size_t index) override;

  // Replaces the task with the one at the index.
  void fill(std::size_t index, mpp::MpxTask& task) const;

 private:
  // The UID of the activity's calendar when it is not the project's; empty otherwise.
  std::string ownCalendarUid(const schedule::Activity& activity) const;

  struct Row {
    const schedule::Activity* activity = nullptr;
    // A code band's value; null for a value the code no longer has.
    const schedule::ActivityCode::Value* value = nullptr;
    std::string outlineNumber;
    std::int32_t number = 0;
  };

  const schedule::ProjectManager& project_;
  bool projectXml_;
  ExportedCalendarUids calendarUids_;
  std::vector<Row> rows_;
  ExportRowNumbers rowNumbers_;
  mpp::MpxTask current_;
};

// One task per row of the active layout's grouping, into the record.
void exportMsProjectTasks(schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml);

}  // namespace prj_convert
