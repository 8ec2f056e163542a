/*
 * Builds one activity per imported task and adds it to the active schedule. For each task a
 * calendar is chosen first; the activity then gets its identity and type, its dates, its
 * durations, its floats, costs and constraint, in an order where later values are worked out from
 * earlier ones. What is learned on the way is gathered across the loop: the activity IDs for the
 * relationship step, and the outline or text values that become codes once the tasks are in.
 */
#include "msproject/mpxmltasks.h"

#include "msproject/mpxmlactivityid.h"
#include "msproject/mpxmlcalendars.h"
#include "msproject/mpxmlcodes.h"
#include "msproject/mpxmltaskcalendars.h"

#include "activitymanager.h"
#include "calendar.h"
#include "formaterror.h"
#include "layout/layout.h"
#include "mpxprojectdata.h"
#include "projectmanager.h"
#include "schedulingyears.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <limits>
#include <optional>
#include <string>

namespace prj_convert {

namespace {

// The MPX task field number of "Remaining Duration".
constexpr std::size_t kRemainingDurationField = 43;

const schedule::BaseSpan kOneDay(1, schedule::BaseUnit::Days);

// Ten-thousandths of a unit as thousandths, truncated toward zero.
schedule::currency_t currencyOf(std::int64_t tenThousandths) { return schedule::currency_t(tenThousandths / 10); }

// Subtracts without overflow. The difference can only overflow when the signs differ, so the sign
// of b tells the direction: the largest value minus -1 stays at the largest, and the smallest
// minus 1 stays at the smallest.
std::int64_t saturatedDifference(std::int64_t a, std::int64_t b) {
  std::int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// The task's durations in whole days.
struct TaskDurations {
  MpxTaskDays original;
  // None where an MPX file has no such field: every remaining duration would
  // read 0 and finish its task.
  std::optional<MpxTaskDays> remaining;
};

// Gives hours and two-digit minutes without the sign, dropping odd seconds: 5400 seconds read
// "1:30 hours" and 300 seconds "0:05 hours".
std::string hoursText(const mpp::MpxDuration& span) {
  const std::int64_t minutes = (span.seconds < 0 ? -span.seconds : span.seconds) / 60;
  std::string text = std::to_string(minutes / 60) + (minutes % 60 < 10 ? ":0" : ":") + std::to_string(minutes % 60);
  return text + (span.elapsed ? " elapsed hours" : " hours");
}

std::string daysText(const schedule::BaseSpan& days) {
  return std::to_string(days.count) + (days.count == 1 ? " day" : " days");
}

// A part of a day counts as a whole one (mpxTaskDurationToDays), which the
// planner is told: a task of an hour that became no time at all would be
// finished, or come back as a milestone.
void warnOfPartDays(const mpp::MpxTask& task, const mpp::MpxDuration& remaining, const TaskDurations& durations,
                    MsProjectSource source) {
  // Collects both durations into one sentence, so a task gets at most one warning. It stays empty
  // when neither was rounded up from a part of a day, and nothing is logged then.
  std::string counted;
  if (durations.original.partDay)
    counted = "its duration of " + hoursText(task.duration) + " as " + daysText(durations.original.days);
  if (durations.remaining && durations.remaining->partDay)
    counted += (counted.empty() ? "its remaining duration of " : " and its remaining duration of ") +
               hoursText(remaining) + " as " + daysText(durations.remaining->days);
  if (counted.empty()) return;
  LOG(WARNING) << "Task " << task.id << " '" << importedText(task.name, source)
               << "': a part of a day counts as a whole one, " << counted << ".";
}

// Project XML states one duration format for all of a task's durations.
mpp::MpxDuration remainingOf(const mpp::MpxTask& task, MsProjectSource source) {
  mpp::MpxDuration remaining = task.remainingDuration;
  if (source == MsProjectSource::ProjectXml) remaining.elapsed = task.duration.elapsed;
  return remaining;
}

// A record date of the activity read on its side. MPX files often give dates
// without a time of day (this program's export writes none), which read as
// midnight: such a date names its day, so as a finish it is read at that day's
// last moment. A date outside the years the schedule works in refuses the file.
schedule::Instant readRecordDate(const schedule::Activity& activity, std::int64_t seconds, MsProjectSource source,
                                 const WorkingDayReader& dates, DateSide side) {
  // The range is checked on the date as the file gives it, before it is moved to the day's end or
  // read on the calendar.
  schedule::Instant t = mpxDateToInstant(seconds);
  if (!schedule::isWithinSchedulingYears(t))
    throw mpp::format_error(schedule::activityDateOutsideSchedulingYears(activity.getId(), t));
  // An MPX finish of 10 March 00:00 becomes 10 March 23:59:59.999999 and so still belongs to the
  // 10th. A start keeps midnight, which is already the beginning of its day, and a Project XML
  // time is taken as written.
  if (source == MsProjectSource::Mpx && side != DateSide::Start && t.time_of_day().ticks() == 0)
    t += boost::posix_time::hours(24) - boost::posix_time::microseconds(1);
  return dates.read(t, side);
}

void setDates(schedule::Activity& activity, const mpp::MpxTask& task, const schedule::BaseSpan& duration,
              MsProjectSource source, const schedule::Instant& dataDate, const WorkingDayReader& dates) {
  // The side each date is read on depends on the activity's type, so the type must be set before
  // this runs.
  const DateSide startSide = startSideOf(activity.getType());
  const DateSide finishSide = finishSideOf(activity.getType());
  auto startOf = [&](std::int64_t seconds) { return readRecordDate(activity, seconds, source, dates, startSide); };
  auto finishOf = [&](std::int64_t seconds) { return readRecordDate(activity, seconds, source, dates, finishSide); };
  if (task.earlyStart != 0) activity.setEarlyStart(startOf(task.earlyStart));
  if (task.lateStart != 0) activity.setLateStart(startOf(task.lateStart));
  // Set before the current start, which falls back on the actual start when the task has no start
  // of its own.
  if (task.actualStart != 0) activity.markStarted(startOf(task.actualStart));
  // The first date present wins: the task's start, then the actual start, then the early start,
  // then the data date. A special value is how the activity shows that a date was never set.
  if (task.start != 0) {
    activity.setCurrentStart(startOf(task.start));
  } else if (!activity.getActualStart().is_special()) {
    activity.setCurrentStart(activity.getActualStart());
  } else if (!activity.getEarlyStart().is_special()) {
    activity.setCurrentStart(activity.getEarlyStart());
  } else {
    activity.setCurrentStart(dataDate);
  }
  // A start milestone is one instant, its start: a finish read on the finish
  // side would move it to the next midnight.
  if (task.milestone) {
    // Only a milestone that has started can be finished, and its finish is the actual start rather
    // than the file's finish date.
    if (task.actualFinish != 0 && activity.isStarted()) activity.markFinished(activity.getActualStart());
    return;
  }
  if (task.earlyFinish != 0) activity.setEarlyFinish(finishOf(task.earlyFinish));
  if (task.lateFinish != 0) activity.setLateFinish(finishOf(task.lateFinish));
  if (task.actualFinish != 0) activity.markFinished(finishOf(task.actualFinish));
  // The same chain as for the start; the last resort is counted from the data date and the
  // original duration.
  if (task.finish != 0) {
    activity.setCurrentFinish(finishOf(task.finish));
  } else if (!activity.getActualFinish().is_special()) {
    activity.setCurrentFinish(activity.getActualFinish());
  } else if (!activity.getEarlyFinish().is_special()) {
    activity.setCurrentFinish(activity.getEarlyFinish());
  } else {
    activity.setCurrentFinish(dataDate + duration + kOneDay);
  }
}

TaskDurations taskDurations(const mpp::MpxTask& task, const mpp::MpxProjectData& data, MsProjectSource source) {
  TaskDurations durations{mpxTaskDurationToDays(task.duration, data), std::nullopt};
  const mpp::MpxDuration remaining = remainingOf(task, source);
  // Project XML takes the remaining duration as given; an MPX file must list the field among its
  // task fields.
  if (source == MsProjectSource::ProjectXml || data.taskFields.test(kRemainingDurationField))
    durations.remaining = mpxTaskDurationToDays(remaining, data);
  warnOfPartDays(task, remaining, durations, source);
  return durations;
}

void setDurations(schedule::Activity& activity, const TaskDurations& durations,
                  const std::shared_ptr<schedule::Calendar>& calendar) {
  // Runs after the dates are set, since the duration at completion is the working time between
  // current start and finish. The remaining duration goes in before the actual one, which is what
  // is left of the whole: 10 days at completion with 4 remaining make 6 actual days.
  activity.setOriginalDuration(durations.original.days);
  if (durations.remaining) activity.setRemainingDuration(durations.remaining->days);
  // Without a calendar there are no working days to count, so the durations at completion and so
  // far are left alone.
  if (calendar == nullptr) return;
  const schedule::BaseSpan atCompletion = calendar->getWorkingSpan(
      schedule::RealBasePeriod(activity.getCurrentStart(), activity.getCurrentFinish(), schedule::BaseUnit::Days));
  activity.setDurationAtCompletion(atCompletion);
  if (activity.isStarted())
    activity.setActualDuration(
        schedule::BaseSpan(atCompletion.count - activity.getRemainingDuration().count, schedule::BaseUnit::Days));
}

void setFloats(schedule::Activity& activity, const mpp::MpxTask& task, const mpp::MpxProjectData& data,
               MsProjectSource source) {
  if (source == MsProjectSource::ProjectXml) {
    // Project XML keeps slack in tenths of a minute: 4800 make an 8-hour day.
    auto days = [](std::int64_t tenths) {
      // The division drops part days toward zero: 7200 tenths give 1 day, and -4799 give 0. The
      // clamp comes before the cast, so an extreme slack stops at the 32-bit limit and does not
      // wrap.
      return schedule::BaseSpan(
          static_cast<std::int32_t>(std::clamp<std::int64_t>(tenths / 4800, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max())),
          schedule::BaseUnit::Days);
    };
    // For Project XML the seconds member holds tenths of a minute, so these values must not go
    // through mpxDurationToDays, which the MPX branch uses.
    activity.setFreeFloat(days(task.freeSlack.seconds));
    activity.setTotalFloat(days(task.totalSlack.seconds));
  } else {
    activity.setFreeFloat(mpxDurationToDays(task.freeSlack, data));
    activity.setTotalFloat(mpxDurationToDays(task.totalSlack, data));
  }
}

void setConstraint(schedule::Activity& activity, const mpp::MpxTask& task, MsProjectSource source,
                   const WorkingDayReader& dates) {
  // The number is checked before the cast, and an unknown one leaves the activity's constraint
  // untouched.
  if (!schedule::isValidConstraintType(task.constraintType)) return;
  const auto type = static_cast<schedule::ConstraintType>(task.constraintType);
  // A zero date is no date, not the first day of 1970: the type stays, and
  // the schedule lets a constraint without a date ask for nothing.
  if (task.constraintDate == 0 && schedule::isDatedConstraint(type))
    LOG(WARNING) << "Task " << task.id << " has a " << schedule::constraintTypeToString(type)
                 << " constraint without a date; it is kept without one.";
  // The constraint's type decides whether its date is read as the start or the finish of a day.
  const schedule::Instant date =
      task.constraintDate != 0 ? readRecordDate(activity, task.constraintDate, source, dates, constraintSideOf(type))
                               : schedule::Instant();
  activity.setConstraint(type, date);
}

void collectExtraTexts(const mpp::MpxTask& task, const mpp::MpxProjectData& data, ExtraTextValues& extraTexts) {
  // Bounded by the names, the fixed count and the task's own values, whichever is shortest. Empty
  // values are skipped, so a field that no task fills gets no entry.
  const std::size_t fields = std::min(data.taskExtraFieldNames.size(), kReadExtraFieldCount);
  for (std::size_t i = 0; i < fields && i < task.extraValues.size(); ++i)
    if (!task.extraValues[i].empty())
      extraTexts[data.taskExtraFieldNames[i]].insert(importedText(task.extraValues[i], MsProjectSource::Mpx));
}

}  // namespace

schedule::Activity makeActivityFromMsTask(const schedule::ProjectManager& project, const mpp::MpxTask& task,
                                          const mpp::MpxProjectData& data, MsProjectSource source,
                                          const MsTaskCalendar& calendar, ExtraTextValues& extraTexts) {
  // The project must have an active activity manager; importMsProjectTasks checks this before its
  // loop.
  const schedule::ActivityManager& manager = *project.getActiveActivityManager();
  const WorkingDayReader dates(calendar.calendar.get(), calendar.hours);
  // The notes go in with the task ID and come back with the identity, so the activity takes its
  // notes from the result and not from the task.
  const TaskIdentity identity = activityIdentityOf(task.id, importedText(task.notes, source), manager, source);

  schedule::Activity activity(identity.id, project.getBaseUnit());
  activity.setDescription(importedText(task.name, source));
  activity.setNotes(identity.notes);
  if (source == MsProjectSource::ProjectXml && task.createDate != 0)
    activity.setCreationTime(mpxDateToInstant(task.createDate));

  // The milestone flag is tested first, so a flagged task of zero length is a start milestone, and
  // only an unflagged one becomes a finish milestone. Other tasks keep the type a new activity
  // has.
  if (task.milestone) {
    activity.setType(schedule::Activity::StartMilestone);
  } else if (task.duration.seconds == 0) {
    activity.setType(schedule::Activity::FinishMilestone);
  }
  const TaskDurations durations = taskDurations(task, data, source);
  // The data date is needed only as the last fallback for the current start and finish.
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  setDates(activity, task, durations.original.days, source,
           storepoint != nullptr ? storepoint->dataDate : schedule::Instant(), dates);
  setDurations(activity, durations, calendar.calendar);
  setFloats(activity, task, data, source);
  activity.setTotalCost(currencyOf(task.cost));
  // Billed is the cost already spent: a cost of 500000 less 200000 remaining leaves 300000
  // ten-thousandths, stored as 30000 thousandths, or 30 units.
  activity.setBilled(currencyOf(saturatedDifference(task.cost, task.remainingCost)), false);
  setConstraint(activity, task, source, dates);
  if (source == MsProjectSource::Mpx) collectExtraTexts(task, data, extraTexts);
  return activity;
}

bool importMsProjectTasks(schedule::ProjectManager& project, const mpp::MpxProjectData& data, MsProjectSource source,
                          TaskActivityIds& activityIds, ExtraTextValues& extraTexts, MsImportStepCounter& steps) {
  schedule::ActivityManager* manager = project.getActiveActivityManager();
  schedule::Layout* layout = project.getActiveLayout();
  if (manager == nullptr) return false;
  const bool projectXml = source == MsProjectSource::ProjectXml;
  const OutlineCodes outline = projectXml ? makeOutlineCodes(data, source) : OutlineCodes{};
  // Outline values are held back by activity UUID and assigned together after the loop.
  std::unordered_map<schedule::Uuid, schedule::CodeAssignmentMap, schedule::UuidHash> kept;
  // Built once, after the calendar step, and kept for the whole loop because the tasks hold
  // references into it.
  const MsTaskCalendars calendars(*manager, data, source);

  activityIds.reserve(data.tasks.size());
  bool allAdded = true;
  std::int32_t networkLine = 0;
  for (const auto& [uid, task] : data.tasks) {
    // Summary tasks of a Project XML file make no activity and get no entry in the ID map, so
    // links to them are skipped later. In an MPX file they are imported like other tasks.
    if (task && !(projectXml && task->summary)) {
      const MsTaskCalendar& calendar = calendars.of(*task);
      const schedule::Activity* added =
          manager->addActivity(makeActivityFromMsTask(project, *task, data, source, calendar, extraTexts));
      // A refused activity makes the result false, but the loop goes on. It leaves no ID behind,
      // so its links are skipped as well.
      if (added == nullptr) {
        allAdded = false;
      } else {
        // Only a calendar other than the default is assigned; the rest stay on the schedule's
        // default.
        if (calendar.calendar && calendar.calendar != manager->getDefaultCalendar())
          manager->assignCalendar(added, calendar.calendar);
        if (!outline.codes.empty()) kept[added->getUuid()] = outline.valuesAbove(task->outlineNumber);
        // The ID is read back from the added activity, so the map holds what the schedule can be
        // searched for. If two tasks share an ID, the later one takes the entry.
        activityIds[task->id] = added->getId();
        // Lines are numbered from 1 and only for added activities, so a skipped or refused task
        // leaves no gap.
        if (layout != nullptr) layout->setNetworkLine(added->getUuid(), ++networkLine);
      }
    }
    steps.report("Tasks");
  }
  // Codes wait for the end of the loop, when the outline values, activity IDs and extra texts of
  // all tasks have been gathered.
  if (projectXml) {
    assignOutlineCodes(project, outline, kept);
  } else {
    importMpxTextCodes(project, data, activityIds, extraTexts);
  }
  return allAdded;
}

}  // namespace prj_convert
