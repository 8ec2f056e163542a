/*
 * Builds the tasks of the export from the active layout's grouping. The ExportedTasks constructor
 * orders the activities, gives each entry a row number and an outline number, and records the row
 * of each activity. That table has to be complete before the first task is made, since a
 * predecessor may stand in a later row. fill then creates one task from its row, using
 * fillMsTaskFromActivity for the activity's own values and exportMsRelationship for its links.
 * Writers reach it through at, while exportMsProjectTasks calls it for each row to store all tasks
 * in the record.
 */
#include "mpxml_export/mpxmlexporttasks.h"

#include "mpxml_export/mpxmlexporttext.h"
#include "msproject/mpxmlactivityid.h"
#include "msproject/mpxmlcalendars.h"
#include "msproject/mpxmltaskcalendars.h"
#include "msproject/msprojecttimes.h"

#include "activitycode.h"
#include "activitymanager.h"
#include "calendar.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "organization/activitycodegrouping.h"
#include "projectmanager.h"
#include "relationship.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <exception>
#include <variant>
#include <vector>

namespace prj_convert {

namespace {

constexpr std::int64_t kHour = 3600;
// Project XML counts lags and slack in tenths of a minute.
constexpr std::int64_t kSecondsPerTenthOfMinute = 6;
constexpr std::string_view kNoValueAssigned = "No value assigned";

// Applied to lags and slack but not to durations, which stay in seconds for both formats. A lag of
// 28800 seconds becomes 4800 for Project XML; a remainder below six seconds is dropped.
mpp::MpxDuration forDocument(mpp::MpxDuration span, bool projectXml) {
  if (projectXml) span.seconds /= kSecondsPerTenthOfMinute;
  return span;
}

// 17:00 of the instant's own date; 0 for a special instant.
std::int64_t endOfItsDay(const schedule::Instant& t) { return t.is_special() ? 0 : mpxStartTime(t) + 9 * kHour; }

// A start-type constraint names the morning of its day; a finish-type one
// names the day by which the activity may finish, so the evening of that
// same day, which the import reads back as that day.
std::int64_t constraintSeconds(schedule::ConstraintType type, const schedule::Instant& date) {
  if (date.is_special()) return 0;
  switch (type) {
    case schedule::ConstraintType::AsSoonAsPossible:
    case schedule::ConstraintType::MustStartOn:
    case schedule::ConstraintType::StartNoEarlier:
    case schedule::ConstraintType::StartNoLater:
      return mpxStartTime(date);
    case schedule::ConstraintType::AsLateAsPossible:
    case schedule::ConstraintType::FinishNoEarlier:
    case schedule::ConstraintType::FinishNoLater:
    case schedule::ConstraintType::MustFinishOn:
      return endOfItsDay(date);
  }
  // Reached by a value outside the enumeration. The cases have no default label, so a compiler can
  // warn when a new type is not handled.
  LOG(ERROR) << "Invalid constraint type";
  return mpxStartTime(date);
}

void setConstraint(mpp::MpxTask& task, const schedule::Activity& activity) {
  const schedule::ActivityConstraint& constraint = activity.getConstraint();
  const auto code = static_cast<std::int32_t>(constraint.type);
  // The enumeration's numeric values go into the file as they are, so renumbering it would change
  // the meaning of exported constraints. An invalid type is written as 0.
  task.constraintType = schedule::isValidConstraintType(code) ? code : 0;
  task.constraintDate = constraintSeconds(constraint.type, constraint.date);
}

// Outline numbers from depth counters: depths 0, 1, 1, 2, 0 give 1, 1.1, 1.2, 1.2.1, 2.
std::vector<std::string> outlineNumbers(const std::vector<schedule::OrganizedEntry>& entries) {
  std::vector<std::string> numbers;
  numbers.reserve(entries.size());
  // One counter per open depth, and the last one counts the entries at the current depth. After
  // "1" the list is {1, 0}; an entry at depth 1 makes it {1, 1}, and the next one at depth 1 first
  // drops the child counter added below and then gives {1, 2}.
  std::vector<std::int32_t> counters{0};
  // Stays set from the first heading on, so that later activities keep the level the grouping gave
  // them.
  bool underHeading = false;
  for (const schedule::OrganizedEntry& entry : entries) {
    const bool heading = entry.item.index() == 1;
    underHeading = underHeading || heading;
    // Activities before the first heading sit at the root.
    const std::size_t depth = static_cast<std::size_t>(std::max(heading || underHeading ? entry.level : 0, 0));
    while (counters.size() > 1 && depth < counters.size() - 1) counters.pop_back();
    while (depth > counters.size() - 1) counters.push_back(0);
    ++counters.back();
    std::string& number = numbers.emplace_back();
    for (std::size_t i = 0; i < counters.size(); ++i) {
      if (i > 0) number.push_back('.');
      number += std::to_string(counters[i]);
    }
    // Opens a counter for possible children. It is popped again if the next entry is not deeper.
    counters.push_back(0);
  }
  return numbers;
}

// The calendar is recognised by its name, so renaming it turns its activities' durations into
// ordinary ones.
bool isOnElapsedCalendar(const schedule::ProjectManager& project, const schedule::Activity& activity) {
  const schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return false;
  const std::shared_ptr<schedule::Calendar>& calendar = manager->getCalendar(&activity);
  return calendar != nullptr && calendar->getName() == kElapsedDurationCalendarName;
}

// Has to accept the same types as the switch in exportMsRelationship, or the UIDs from
// appendPredecessorUids would differ from the links that fill writes.
bool isExportedLinkType(std::int32_t type) {
  return type == schedule::Relationship::SS || type == schedule::Relationship::SF ||
         type == schedule::Relationship::FS || type == schedule::Relationship::FF;
}

}  // namespace

mpp::MpxDuration exportedSpan(const schedule::Instant& from, const schedule::BaseSpan& span, bool elapsed) {
  // Hours and smaller units have a fixed length and need no reference date: 3 hours are 10800
  // seconds even from a special instant. The count is widened before it is multiplied, so a large
  // one does not overflow a narrower type.
  switch (span.unit) {
    case schedule::BaseUnit::Seconds:
      return {elapsed, span.count, false};
    case schedule::BaseUnit::Minutes:
      return {elapsed, std::int64_t{span.count} * 60, false};
    case schedule::BaseUnit::Hours:
      return {elapsed, std::int64_t{span.count} * kHour, false};
    default:
      break;
  }
  // Days and longer units are measured between two real dates, since the length of a month depends
  // on where it starts. Without a reference date the result is zero, and the elapsed flag is
  // dropped too.
  if (from.is_special()) return {};
  try {
    return mpxDurationOfPeriod(schedule::RealBasePeriod(from, from + span, schedule::BaseUnit::Days), elapsed);
  } catch (const std::exception& error) {
    LOG(WARNING) << "A span of " << span.count << " units beyond the calendar is exported as zero: " << error.what();
    return {};
  }
}

std::string exportedNotes(std::string_view notes, std::string_view activityId) {
  std::string text(notes);
  std::optional<NotesMarker> xml = findNotesMarker(text, "XML ID: ");
  std::optional<NotesMarker> mpx = findNotesMarker(text, "MPX ID: ");
  // If both markers are present, the one further back in the text decides where the notes are cut.
  if (xml && (!mpx || xml->position > mpx->position)) {
    text = std::move(xml->notes);
  } else if (mpx) {
    text = std::move(mpx->notes);
  }
  // Without this every round trip would add blank lines before the marker.
  while (!text.empty() && text.back() == '\n') text.pop_back();
  // Notes "Check" with the ID A100 give "Check", a blank line and "Orvanto ID: A100"; empty notes
  // give the marker line alone.
  if (!text.empty()) text += "\n\n";
  text += "Orvanto ID: ";
  text += activityId;
  return text;
}

// Works in layers: the dates of the current period come first, then finish points and start flags
// replace them, and the actual dates are copied from the result. Moving the actual dates further
// up would give them the unadjusted times.
mpp::MpxTask fillMsTaskFromActivity(const schedule::ProjectManager& project, const schedule::Activity& activity,
                                    bool projectXml) {
  mpp::MpxTask task;
  task.type = 1;
  const bool elapsed = isOnElapsedCalendar(project, activity);
  task.name = exportedText(activity.getDescription());
  if (projectXml) task.createDate = ptimeToUnixSeconds(activity.getCreationTime());
  const schedule::Instant currentStart = activity.getCurrentStart();
  task.start = task.earlyStart = mpxPeriodStartTime(activity.getCurrentPeriod());
  task.finish = task.earlyFinish = mpxPeriodFinishTime(activity.getCurrentPeriod());
  if (schedule::Activity::isFinishPoint(activity.getType())) {
    // A finish milestone stands at the end of its day (the next midnight); as
    // the morning of that midnight's date it would come back a day late.
    task.start = task.earlyStart = task.finish = task.earlyFinish = mpxFinishTime(currentStart);
  }
  task.milestone = activity.getType() == schedule::Activity::StartMilestone;
  task.critical = activity.getTotalFloat().count <= 0;
  // A special late date leaves the task's field at its default, so start and finish are tested
  // separately.
  if (!activity.getLateStart().is_special()) task.lateStart = mpxPeriodStartTime(activity.getLatePeriod());
  if (!activity.getLateFinish().is_special()) task.lateFinish = mpxPeriodFinishTime(activity.getLatePeriod());
  if (activity.getType() == schedule::Activity::StartFlag) {
    // Microsoft Project has no flags: a task without duration or milestone
    // mark comes back as a finish milestone, which ends a working day. At the
    // end of the flag's own day it comes back on the flag's date from both
    // formats; as that day's morning Project XML would give the end of the
    // working day before.
    task.start = task.earlyStart = task.finish = task.earlyFinish = endOfItsDay(currentStart);
    task.lateStart = task.lateFinish = endOfItsDay(activity.getLateStart());
  }
  const schedule::Instant earlyFinish = activity.getEarlyFinish();
  // Slack in days or longer needs a real date to count from. Without an early finish both slacks
  // keep their defaults.
  if (!earlyFinish.is_special()) {
    task.freeSlack = forDocument(exportedSpan(earlyFinish, activity.getFreeFloat()), projectXml);
    task.totalSlack = forDocument(exportedSpan(earlyFinish, activity.getTotalFloat()), projectXml);
  }
  task.percentComplete = activity.getAtCompletionPercentComplete().fraction * 100;
  // Money goes from thousandths to ten-thousandths: 12.50 is 12500 thousandths and is stored as
  // 125000.
  task.cost = activity.getTotalCost().thousandths * 10;
  if (activity.isStarted()) {
    // Taken from the task and not from the activity, so it agrees with the start written above,
    // including the shift for milestones and flags.
    task.actualStart = task.start;
    task.actualDuration = exportedSpan(activity.getActualStart(), activity.getActualDuration(), elapsed);
    task.actualCost = activity.getCostToDate(project.costToDateCalculation).thousandths * 10;
  }
  if (activity.isFinished()) task.actualFinish = task.finish;
  task.duration = exportedSpan(currentStart, activity.getOriginalDuration(), elapsed);
  task.remainingDuration = exportedSpan(currentStart, activity.getRemainingDuration(), elapsed);
  // Relies on actualCost having been set above. For an activity not yet started it still has its
  // default.
  task.remainingCost = task.cost - task.actualCost;
  setConstraint(task, activity);
  // Converted after the marker is appended, so the activity ID passes through the same character
  // conversion as the notes.
  task.notes = exportedText(exportedNotes(activity.getNotes(), activity.getId()));
  return task;
}

std::optional<mpp::MpxRelation> exportMsRelationship(const schedule::Relationship& relationship,
                                                     const ExportRowNumbers& rows, bool projectXml) {
  const schedule::Activity* predecessor = relationship.getPredecessor();
  if (predecessor == nullptr) return std::nullopt;
  const auto row = rows.find(predecessor->getUuid());
  if (row == rows.end()) {
    LOG(WARNING) << "Could not find the exported row of predecessor '" << predecessor->getId()
                 << "'; skipping relationship";
    return std::nullopt;
  }
  mpp::MpxRelation link;
  // The row number is also the UID that fill gives the predecessor's task, which is what ties the
  // link to it.
  link.predecessorUid = row->second;
  // The end of the predecessor from which the lag is counted: its start for SS and SF, its finish
  // for FS and FF. It affects lags in days or longer units.
  schedule::Instant reference;
  switch (relationship.getType()) {
    case schedule::Relationship::SS:
      link.type = mpp::kMpxStartToStart;
      reference = predecessor->getCurrentStart();
      break;
    case schedule::Relationship::SF:
      link.type = mpp::kMpxStartToFinish;
      reference = predecessor->getCurrentStart();
      break;
    case schedule::Relationship::FS:
      link.type = mpp::kMpxFinishToStart;
      reference = predecessor->getCurrentFinish();
      break;
    case schedule::Relationship::FF:
      link.type = mpp::kMpxFinishToFinish;
      reference = predecessor->getCurrentFinish();
      break;
    default:
      LOG(WARNING) << "A relationship of unknown type " << relationship.getType() << " from '" << predecessor->getId()
                   << "' is not exported";
      return std::nullopt;
  }
  link.lag = forDocument(exportedSpan(reference, relationship.getLag()), projectXml);
  link.lagFormat = 2;
  return link;
}

// The names and each task's extraValues belong together by position. A field added here needs its
// value at the same place in fill.
void declareExportedTaskExtraFields(mpp::MpxProjectData& data, bool projectXml) {
  data.taskExtraFieldNames.clear();
  if (projectXml) data.taskExtraFieldNames.emplace_back(kTaskCalendarField);
}

ExportedTasks::ExportedTasks(schedule::ProjectManager& project, bool projectXml)
    : project_(project), projectXml_(projectXml) {
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  const schedule::Layout* layout = project.getActiveLayout();
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  // Leaves the source without rows, so the member functions that take an index have nothing to be
  // called with.
  if (storepoint == nullptr || layout == nullptr || manager == nullptr) return;
  if (projectXml) calendarUids_ = exportedCalendarUids(*manager);
  std::vector<schedule::Activity*> activities;
  manager->getActivities(activities);
  const std::vector<schedule::OrganizedEntry> entries =
      schedule::organizeByActivityCodes(std::move(activities), *storepoint, *layout);
  std::vector<std::string> numbers = outlineNumbers(entries);

  rows_.reserve(entries.size());
  rowNumbers_.reserve(entries.size());
  for (std::size_t position = 0; position < entries.size(); ++position) {
    const schedule::OrganizedEntry& entry = entries[position];
    // Numbered by position before any lookup, so a skipped entry leaves a gap: if the second of
    // three is dropped, the others keep 1 and 3.
    Row row{nullptr, nullptr, std::move(numbers[position]), static_cast<std::int32_t>(position + 1)};
    if (const auto* uuid = std::get_if<schedule::Uuid>(&entry.item)) {
      // An activity listed twice keeps its first row here, because emplace does not overwrite, and
      // links point to that row.
      rowNumbers_.emplace(*uuid, row.number);
      const std::optional<schedule::Activity*> activity = manager->getActivityByUuid(*uuid);
      if (!activity || *activity == nullptr) {
        LOG(ERROR) << "Could not look up activity from a gantt ordered element array";
        continue;
      }
      row.activity = *activity;
    } else {
      const auto& [valueUuid, codeUuid] = std::get<schedule::OrganizedEntry::Heading>(entry.item);
      const schedule::ActivityCode* code = manager->getActivityCode(codeUuid);
      if (code == nullptr) {
        LOG(ERROR) << "Could not look up activity code from a gantt ordered element array";
        continue;
      }
      // May be null for a value the code does not know; fill then uses the "No value assigned"
      // name.
      row.value = code->findValue(valueUuid);
    }
    rows_.push_back(std::move(row));
  }
}

// The manager needs no null test, because a row with an activity exists only if the constructor
// found one. An empty text stands for the project's default calendar or for a calendar without a
// number.
std::string ExportedTasks::ownCalendarUid(const schedule::Activity& activity) const {
  const schedule::ActivityManager* manager = project_.getActiveActivityManager();
  const schedule::Calendar* calendar = manager->getCalendar(&activity).get();
  if (calendar == manager->getDefaultCalendar().get()) return {};
  const auto uid = calendarUids_.find(calendar);
  return uid != calendarUids_.end() ? std::to_string(uid->second) : std::string();
}

// Adds to the list without clearing it, and adds nothing for a code band. Filters and order follow
// the links made by fill, so both give the same predecessors.
void ExportedTasks::appendPredecessorUids(std::size_t index, std::vector<std::int32_t>& uids) const {
  const schedule::Activity* activity = rows_[index].activity;
  if (activity == nullptr) return;
  // The links fill() writes, without their lags or its warnings.
  for (const schedule::Relationship& relationship : activity->getPredecessors()) {
    const schedule::Activity* predecessor = relationship.getPredecessor();
    if (predecessor == nullptr || !isExportedLinkType(relationship.getType())) continue;
    const auto row = rowNumbers_.find(predecessor->getUuid());
    if (row != rowNumbers_.end()) uids.push_back(row->second);
  }
}

const mpp::MpxTask& ExportedTasks::at(std::size_t index) {
  // The same task object is reused, so the returned reference shows the next row's values after
  // another call. A caller that needs a task for longer has to copy it.
  fill(index, current_);
  return current_;
}

void ExportedTasks::fill(std::size_t index, mpp::MpxTask& task) const {
  const Row& row = rows_[index];
  if (row.activity != nullptr) {
    // Replaces the whole task, so nothing remains from the row that the shared object held before.
    task = fillMsTaskFromActivity(project_, *row.activity, projectXml_);
    for (const schedule::Relationship& relationship : row.activity->getPredecessors())
      if (std::optional<mpp::MpxRelation> link = exportMsRelationship(relationship, rowNumbers_, projectXml_))
        task.predecessors.push_back(std::move(*link));
    // Exactly one value, even if it is empty, to match the single name from
    // declareExportedTaskExtraFields.
    if (projectXml_) task.extraValues.assign(1, ownCalendarUid(*row.activity));
  } else {
    task = mpp::MpxTask{};
    task.summary = true;
    task.name = row.value != nullptr ? exportedText(row.value->name) : std::string(kNoValueAssigned);
  }
  task.id = task.uid = row.number;
  task.outlineNumber = row.outlineNumber;
  // The level is the number of dots plus one: "1.2.1" is at level 3.
  task.outlineLevel =
      static_cast<std::int32_t>(std::count(row.outlineNumber.begin(), row.outlineNumber.end(), '.')) + 1;
}

void exportMsProjectTasks(schedule::ProjectManager& project, mpp::MpxProjectData& data, bool projectXml) {
  const ExportedTasks tasks(project, projectXml);
  // One block for all tasks: the record shares each of them, and a separate
  // allocation per task costs more than the rest of the mapping on large schedules.
  auto block = std::make_shared<std::vector<mpp::MpxTask>>(tasks.size());
  for (std::size_t index = 0; index < tasks.size(); ++index) {
    mpp::MpxTask& task = (*block)[index];
    tasks.fill(index, task);
    // This pointer refers to one task but shares ownership of the whole block, which lives until
    // the last such pointer is gone. The vector got its full size above and must not grow, or the
    // pointers handed out earlier would dangle.
    data.addTask(std::shared_ptr<mpp::MpxTask>(block, &task));
  }
}

}  // namespace prj_convert
