/*
 * Carries a TASK row from its early and actual dates to a stored activity. Each step writes into
 * row.activity, and later steps read those values back: durations and total float are measured
 * from the current dates, so those dates must be settled first. Codes, calendar and task-id maps
 * come last, after the activity has gone to the manager. A failure inside guardedStep costs only
 * that step unless it is an xer_user_error, while the current dates and the constraint are read
 * unguarded and end the row by exception. XerActivityCall carries the code look-ups from row to
 * row.
 */
#include "xer/xeractivityprogress.h"

#include "activitymanager.h"
#include "native/filevalues.h"

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::BaseSpan;
using schedule::Instant;

// Taken off a midnight that ends a day, so that the comparison field shows the day itself: 5 March
// 00:00 becomes 4 March 23:59:59.999999.
const boost::posix_time::microseconds kOneMicrosecond(1);
const std::string kProgressText = "Creating activities";

// Tries three sources in order for each side: the actual date, a proper early date, then
// restart_date or reend_date. The last is read without a guard, so a bad fallback column throws,
// but only in a row where the first two sources gave nothing.
void setCurrentDates(XerActivityRow& row) {
  Activity& activity = *row.activity;
  // A milestone's period is one instant: for a finish milestone the finish,
  // set second, is the one that stays.
  if (activity.isStarted())
    activity.setCurrentStart(activity.getActualStart());
  else if (schedule::isProperDate(activity.getEarlyStart()))
    activity.setCurrentStart(activity.getEarlyStart());
  else
    activity.setCurrentStart(row.readDateUnguarded(TaskColumn::RestartDate, row.startSide()));

  // Chosen independently of the start, so an activity in progress combines its actual start with
  // its early finish.
  if (activity.isFinished())
    activity.setCurrentFinish(activity.getActualFinish());
  else if (schedule::isProperDate(activity.getEarlyFinish()))
    activity.setCurrentFinish(activity.getEarlyFinish());
  else
    activity.setCurrentFinish(row.readDateUnguarded(TaskColumn::ReendDate, row.finishSide()));
}

// Whether remain_drtn_hr_cnt comes to no whole day; false when it is absent
// or unreadable, which its own step reports.
bool noWorkRemains(const XerActivityRow& row) {
  if (!row.present(TaskColumn::RemainDrtnHrCnt)) return false;
  try {
    // Rounds exactly as the remaining duration does later, so the two agree. At 8 hours per day,
    // 3.9 hours give trunc(0.4875 + 0.5) = 0, no work left, while 4 hours give trunc(1.0) = 1.
    return row.hoursHalfUp(*row.text(TaskColumn::RemainDrtnHrCnt)).count == 0;
  } catch (const std::exception&) {
    return false;
  }
}

// P6 keeps unfinished work that has none left at the data date: whatever its
// dates say, it has not finished before the data date. Placing it there
// before the remaining duration is set also marks a task finished there.
void placeFinishedWorkAtDataDate(XerActivityRow& row) {
  Activity& activity = *row.activity;
  const Instant& dataDate = row.call().dataDate;
  if (activity.isFinished() || activity.getType() == Activity::Hammock || !schedule::isProperDate(dataDate)) return;
  // The comparison is strict: a current finish exactly at the data date stays as it is.
  if (!schedule::isProperDate(activity.getCurrentFinish()) || !(activity.getCurrentFinish() < dataDate)) return;
  if (!noWorkRemains(row)) return;
  // An activity not yet started shrinks to a single instant at the data date; a started one keeps
  // its start and only its finish moves.
  if (!activity.isStarted()) activity.setCurrentStart(dataDate);
  activity.setCurrentFinish(dataDate);
}

// Prefers the hour count and falls back to the working time between the early dates. The flag is
// set only after the setter returns, so a missing, unreadable or out-of-range count leaves it
// false and lets the second step run.
void setOriginalDuration(XerActivityRow& row) {
  Activity& activity = *row.activity;
  bool fromHours = false;
  guardedStep([&] {
    activity.setOriginalDuration(
        row.hoursNearest(row.require(TaskColumn::TargetDrtnHrCnt, "target_drtn_hr_cnt (original duration)")));
    fromHours = true;
  });
  if (fromHours) return;
  guardedStep([&] {
    // Both dates are required before the calendar is tested, so a missing early date is logged
    // even for a row that has no calendar to measure with.
    const std::string_view start = row.require(TaskColumn::EarlyStartDate, "early start (for original duration)");
    const std::string_view finish = row.require(TaskColumn::EarlyEndDate, "early finish (for original duration)");
    if (!row.calendar) return;
    activity.setOriginalDuration(row.workingSpan(
        row.dateOf(start, row.startSide()), row.dateOf(finish, row.finishSide()), activity.getOriginalDuration().unit));
  });
}

// The order matters: the actual duration is worked out from the duration at completion and the
// remaining duration, so both must be set before it.
void setDurationsAndProgress(XerActivityRow& row) {
  Activity& activity = *row.activity;
  setOriginalDuration(row);
  guardedStep([&] {
    // workingSpan dereferences the calendar, so a row without one has to leave here.
    if (!row.calendar) return;
    activity.setDurationAtCompletion(row.workingSpan(activity.getCurrentStart(), activity.getCurrentFinish(),
                                                     activity.getDurationAtCompletion().unit));
  });
  // The model keeps a finished activity's remaining duration at zero, so its
  // actual duration below is the whole duration at completion.
  guardedStep([&] {
    activity.setRemainingDuration(
        row.hoursHalfUp(row.require(TaskColumn::RemainDrtnHrCnt, "remaining_drtn_hr_cnt (remaining duration)")));
  });
  if (activity.isStarted()) {
    const BaseSpan atCompletion = activity.getDurationAtCompletion();
    // Completion of 10 days with 4 remaining gives 6 actual. The difference of two 32-bit counts
    // can leave 32 bits, so it is taken in 64 and clamped before narrowing. If a step above
    // failed, the value the activity already held is used.
    const std::int64_t actual = std::int64_t{atCompletion.count} - std::int64_t{activity.getRemainingDuration().count};
    activity.setActualDuration(
        BaseSpan(static_cast<std::int32_t>(std::clamp<std::int64_t>(actual, std::numeric_limits<std::int32_t>::min(),
                                                                    std::numeric_limits<std::int32_t>::max())),
                 atCompletion.unit));
  }
  guardedStep([&] {
    const auto percent = parseXerNumber(row.require(TaskColumn::PhysCompletePct, "physical percent complete"));
    if (!percent) throw std::runtime_error("not a number");
    // The column holds a percentage and the activity a fraction: "45" is stored as 0.45.
    activity.setPhysicalPercentComplete(*percent / 100.0);
  });
}

// Three separate guarded steps, so an unusable late start does not cost the row its late finish or
// free float. Values also go to the comparison fields, where write does nothing unless those are
// enabled.
void setLateDatesAndFloats(XerActivityRow& row) {
  Activity& activity = *row.activity;
  const XerComparisonFields& fields = row.call().fields;
  guardedStep([&] {
    const auto start = row.readDate(TaskColumn::LateStartDate, row.startSide());
    if (!start) return;
    activity.setLateStart(*start);
    fields.write(activity, fields.lateStart, *start);
  });
  guardedStep([&] {
    // P6 gives a start milestone the late start as late finish: read as a
    // finish it would move the milestone to the end of the day before and
    // change a critical milestone's float.
    const bool startMilestone = activity.getType() == Activity::StartMilestone;
    const auto finish = row.readDate(TaskColumn::LateEndDate, row.finishSide());
    if (!finish) return;
    std::optional<BaseSpan> totalFloat;
    if (row.calendar) {
      // Measured from the current finish, which placeFinishedWorkAtDataDate may have moved to the
      // data date.
      totalFloat = row.workingSpan(activity.getCurrentFinish(), *finish, activity.getTotalFloat().unit);
      activity.setTotalFloat(*totalFloat);
    }
    activity.setLateFinish(*finish);
    // An ordinary finish on 4 March is already 5 March 00:00, but a start milestone's is 4 March
    // 00:00. The added day brings both to the same midnight, so that both show 4 March once the
    // microsecond is taken off.
    const Instant dayEnd = startMilestone ? *finish + boost::gregorian::days(1) : *finish;
    fields.write(activity, fields.lateFinish, Instant(dayEnd - kOneMicrosecond));
    if (totalFloat) fields.write(activity, fields.totalFloat, *totalFloat);
  });
  guardedStep([&] {
    // Free float is optional: testing for it here avoids the warning that require would log.
    if (!row.present(TaskColumn::FreeFloatHrCnt)) return;
    const BaseSpan freeFloat = row.hoursHalfUp(*row.text(TaskColumn::FreeFloatHrCnt));
    activity.setFreeFloat(freeFloat);
    fields.write(activity, fields.freeFloat, freeFloat);
  });
}

// Runs without a guard, so an unreadable cstr_date ends the row. A row without cstr_type keeps the
// constraint its activity already has.
void setConstraint(XerActivityRow& row) {
  if (!row.present(TaskColumn::CstrType)) return;
  const XerConstraint constraint = xerConstraint(*row.text(TaskColumn::CstrType));
  Instant date;
  if (constraint.dated && row.present(TaskColumn::CstrDate)) {
    // The side follows the constraint's type, not the activity's: a finish constraint on any
    // activity reads its date as a finish.
    date = row.readDateUnguarded(TaskColumn::CstrDate, constraintSideOf(constraint.type));
  } else if (constraint.dated) {
    // The schedule lets a constraint without a date ask for nothing.
    LOG(WARNING) << "XER import: NULL cstr_date (constraint date) column (activity '" << row.id()
                 << "'); the constraint is kept without a date";
  }
  row.activity->setConstraint(constraint.type, date);
}

// What the call already learnt of the library answers the later rows.
std::pair<schedule::Uuid, schedule::Uuid> codeValueUuids(XerActivityCall& call, const std::string& codeName,
                                                         const std::string& valueName) {
  // The library is asked only when the pair of names is new to this call. The result holds the
  // value's uuid first and the code's second, the reverse of noneValueUuids.
  auto [entry, added] = call.codeValueUuids.try_emplace({codeName, valueName});
  if (added) entry->second = call.manager.findOrAddActivityCodeValue(codeName, valueName);
  return entry->second;
}

const std::optional<std::pair<schedule::Uuid, schedule::Uuid>>& noneValueUuids(XerActivityCall& call,
                                                                               const std::string& codeName) {
  // An empty answer is kept too, so a code the library does not return is not asked for again. The
  // returned reference stays valid because later insertions do not move a std::map's entries.
  auto [entry, added] = call.noneValueUuids.try_emplace(codeName);
  if (added) {
    if (const schedule::ActivityCode* code = call.manager.findOrAddActivityCode(codeName))
      entry->second = std::make_pair(code->getUuid(), code->getNoneValue().uuid);
  }
  return entry->second;
}

// Gives the activity the values of its own WBS element, then those of its ancestors, then the none
// value for each remaining library code. Both look-ups come before the first assignment, so a
// failure there leaves no codes assigned, not even none values.
void assignWbsCodeValues(XerActivityRow& row) {
  XerActivityCall& call = row.call();
  const auto wbsId = parseInt32(row.require(TaskColumn::WbsId, "wbs id"));
  if (!wbsId) throw std::runtime_error("not a number");
  const auto ancestors = call.wbsAncestors.find(*wbsId);
  if (ancestors == call.wbsAncestors.end()) {
    LOG(WARNING) << "XER import: could not look up WBS parents (activity '" << row.id() << "')";
    throw std::runtime_error("could not look up WBS parents");
  }
  const auto own = call.wbsCodes.find(*wbsId);
  if (own == call.wbsCodes.end()) {
    LOG(WARNING) << "XER import: could not look up WBS code and value (activity '" << row.id() << "')";
    throw std::runtime_error("could not look up WBS code and value");
  }
  const schedule::Uuid& activity = row.activity->getUuid();
  // Points at names inside call.wbsCodes, which is const here, so the pointers hold until the end.
  std::vector<const std::string*> valued;
  auto assign = [&](const XerWbsCodeMap::mapped_type& values) {
    for (const auto& [codeName, valueName] : values) {
      const auto [value, code] = codeValueUuids(call, codeName, valueName);
      call.manager.assignActivityCode(activity, code, value);
      valued.push_back(&codeName);
    }
  };
  assign(own->second);
  for (const std::int32_t ancestor : ancestors->second) {
    const auto entry = call.wbsCodes.find(ancestor);
    // An ancestor without codes is passed over silently; only the activity's own element must have
    // an entry.
    if (entry != call.wbsCodes.end()) assign(entry->second);
  }
  for (const std::string& codeName : call.codeNames) {
    // Compares the text, not the pointers, since the names live in different containers. With
    // library codes A, B and C and a WBS value for B alone, A and C get their none values.
    if (std::any_of(valued.begin(), valued.end(), [&](const std::string* name) { return *name == codeName; })) continue;
    if (const auto& none = noneValueUuids(call, codeName))
      call.manager.assignActivityCode(activity, none->first, none->second);
  }
}

void enterSchedule(XerActivityRow& row) {
  XerActivityCall& call = row.call();
  // The result is null when the manager refuses the activity, so the uses of row.stored below test
  // it first.
  row.stored = call.manager.addActivity(*row.activity);
  if (row.stored) call.ids.noteAdded(row.stored->getId());
  guardedStep([&] { assignWbsCodeValues(row); });
  if (!row.calendarDefaulted && row.stored) call.manager.assignCalendar(row.stored, row.calendar);
  // Later steps find the row by task_id even when its ID was refused: they
  // then report the activity as missing instead of taking another one.
  const std::int32_t taskId = row.taskId();
  // A repeated task_id overwrites the earlier entry, so the last row with that number is the one
  // found.
  call.activityByTaskId[taskId] = row.activity->getUuid();
  call.taskIdByActivity[row.activity->getUuid()] = taskId;
}

}  // namespace

XerConstraint xerConstraint(std::string_view constraintType) {
  using schedule::ConstraintType;
  struct Entry {
    std::string_view text;
    XerConstraint constraint;
  };
  // Different texts may share a type: CS_MSO and CS_MANDSTART both give MustStartOn.
  static constexpr Entry kEntries[] = {
      {"CS_ALAP", {ConstraintType::AsLateAsPossible, false}}, {"CS_MEOA", {ConstraintType::FinishNoEarlier, true}},
      {"CS_MEOB", {ConstraintType::FinishNoLater, true}},     {"CS_MSO", {ConstraintType::MustStartOn, true}},
      {"CS_MANDSTART", {ConstraintType::MustStartOn, true}},  {"CS_MEO", {ConstraintType::MustFinishOn, true}},
      {"CS_MANDFIN", {ConstraintType::MustFinishOn, true}},   {"CS_MSOA", {ConstraintType::StartNoEarlier, true}},
      {"CS_MSOB", {ConstraintType::StartNoLater, true}},
  };
  for (const Entry& entry : kEntries) {
    if (entry.text == constraintType) return entry.constraint;
  }
  // Any other text gives as soon as possible without a date, so setConstraint does not read
  // cstr_date for it.
  return XerConstraint{};
}

void completeXerActivityRow(XerActivityRow& row) {
  setCurrentDates(row);
  placeFinishedWorkAtDataDate(row);
  setDurationsAndProgress(row);
  setLateDatesAndFloats(row);
  setConstraint(row);
  enterSchedule(row);
  XerActivityCall& call = row.call();
  // Row 50 of 200 reports 0.25. The casts avoid integer division, which would give 0 for it, and
  // the test avoids dividing by a zero row count.
  const double fraction =
      call.rowCount > 0 ? static_cast<double>(call.rowIndex) / static_cast<double>(call.rowCount) : 0.0;
  call.progress.reportFraction(kProgressText, fraction);
}

}  // namespace prj_convert
