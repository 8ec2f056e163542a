/*
 * Turns the activity records of a P3 project into activities of the schedule model and then gives
 * them their WBS values. The first pass completes an Activity from a record, type, dates, floats,
 * constraint and durations, before adding it to the manager; the second pass finds the stored
 * activities again by ID, so it has to come after. The calendar, code and WBS maps are only read
 * here and must have been filled by earlier steps. An exception from a record ends the import and
 * leaves the activities added so far in the manager.
 */
#include "p3_import/p3activities.h"

#include "activitymanager.h"
#include "calendar.h"
#include "failures.h"
#include "layout/layout.h"
#include "p3_import/p3codepieces.h"
#include "p3_import/p3codes.h"
#include "p3_import/p3recorddates.h"
#include "p3bridge/p3database.h"
#include "p3bridge/p3text.h"
#include "projectmanager.h"
#include "schedulingyears.h"

#include <glog/logging.h>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

using schedule::Activity;
using schedule::ConstraintType;
using schedule::Instant;
using schedule::isProperDate;

// A number without a case of its own becomes a Task, so an unfamiliar type still yields an
// activity instead of failing the import.
Activity::Type activityTypeOf(std::uint8_t p3Type) {
  switch (p3Type) {
    case 3:
      return Activity::StartMilestone;
    case 4:
      return Activity::FinishMilestone;
    case 5:
      return Activity::Hammock;
    case 8:
      return Activity::StartFlag;
    case 9:
      return Activity::FinishFlag;
    default:
      return Activity::Task;
  }
}

// The four dates of a record, not-a-date-time where it gives none; finishes
// are the day after.
struct WorkingDates {
  Instant plannedStart;
  Instant actualStart;
  Instant plannedFinish;
  Instant actualFinish;
};

Instant orUnset(const std::optional<Instant>& date) { return date.value_or(Instant()); }

// Makes an inclusive last day an exclusive end: a finish of 5 March is held as 6 March, so an
// activity that starts and finishes on 5 March spans one day and not none. An absent date stays
// unset, with no day added.
Instant dayAfter(const std::optional<Instant>& date) { return date ? *date + boost::gregorian::days(1) : Instant(); }

// The start and finish codes decide which field holds a date and whether it is planned or actual.
// Start codes 10 and 99 give an actual start and any other code a planned one, so the two never
// come together; finish codes 11 and 99 do the same for the finish. A field without a usable date
// leaves its member not-a-date-time.
WorkingDates workingDatesOf(const P3ActivityRecord& record) {
  WorkingDates dates;
  const std::int16_t startCode = record.startCode();
  if (startCode == 2) {
    dates.plannedStart = orUnset(usedP3DateTriple(record.startDate2()));
  } else if (startCode != 10 && startCode != 99) {
    dates.plannedStart = orUnset(usedP3DateTriple(record.startDate1()));
  }
  if (startCode == 99) dates.actualStart = orUnset(usedP3DateValue(record.startDateValue()));
  if (startCode == 10) dates.actualStart = orUnset(usedP3DateTriple(record.startDate1()));

  const std::int16_t finishCode = record.finishCode();
  if (finishCode == 4) {
    dates.plannedFinish = dayAfter(usedP3DateTriple(record.finishDate2()));
  } else if (finishCode != 11 && finishCode != 99) {
    dates.plannedFinish = dayAfter(usedP3DateTriple(record.finishDate1()));
  }
  if (finishCode == 99) dates.actualFinish = dayAfter(usedP3DateValue(record.finishDateValue()));
  if (finishCode == 11) dates.actualFinish = dayAfter(usedP3DateTriple(record.finishDate1()));

  if (isProperDate(dates.actualStart) && isProperDate(dates.actualFinish) && dates.actualFinish < dates.actualStart)
    std::swap(dates.actualStart, dates.actualFinish);
  return dates;
}

// The first of the record's constraint codes that names one; its date is the
// date value itself, without the day added to finishes.
std::optional<schedule::ActivityConstraint> constraintOf(const P3ActivityRecord& record) {
  const std::int16_t startCode = record.startCode();
  const std::int16_t finishCode = record.finishCode();
  // 0 and 99 lie outside the range and name no constraint. A start code of 99 beside a finish code
  // of 4 still passes, because one end in range is enough.
  const auto inRange = [](std::int16_t code) { return code >= 1 && code <= 98; };
  if (!inRange(startCode) && !inRange(finishCode)) return std::nullopt;
  // The date value is parsed only once a type has been chosen, so the date of the end that loses,
  // or of a code without a constraint, is not read here.
  const auto onStart = [&](ConstraintType type) {
    return schedule::ActivityConstraint{type, p3Instant(parseP3Date(record.startDateValue()))};
  };
  const auto onFinish = [&](ConstraintType type) {
    return schedule::ActivityConstraint{type, p3Instant(parseP3Date(record.finishDateValue()))};
  };
  // The order of these tests is the precedence, since an activity takes a single constraint. Start
  // codes 1 and 3 beat the finish codes, and the finish codes beat start codes 10 and 11: start
  // code 10 with finish code 4 gives FinishNoLater, not MustStartOn.
  if (startCode == 1) return onStart(ConstraintType::StartNoEarlier);
  if (startCode == 3) return onStart(ConstraintType::FinishNoEarlier);
  if (finishCode == 2) return onFinish(ConstraintType::StartNoLater);
  if (finishCode == 4) return onFinish(ConstraintType::FinishNoLater);
  if (startCode == 10) return onStart(ConstraintType::MustStartOn);
  if (startCode == 11) return onStart(ConstraintType::MustFinishOn);
  return std::nullopt;
}

// Needs the activity's type to be set already, because the type decides which ends may be written:
// start points take no finish and finish points no start. An actual finish counts only beside an
// actual start; without one the activity is not treated as finished.
void setProgressAndCurrentDates(Activity& activity, const WorkingDates& dates) {
  const bool planned = isProperDate(dates.plannedStart);
  const bool started = isProperDate(dates.actualStart);
  const Activity::Type type = activity.getType();
  if (Activity::isStartPoint(type)) {
    if (started) activity.setActualStart(dates.actualStart);
  } else if (Activity::isFinishPoint(type)) {
    if (started && isProperDate(dates.actualFinish)) activity.setActualFinish(dates.actualFinish);
  } else if (started) {
    activity.setActualStart(dates.actualStart);
    if (isProperDate(dates.actualFinish)) activity.setActualFinish(dates.actualFinish);
  }
  if (!Activity::isFinishPoint(type)) {
    if (planned) {
      activity.setCurrentStart(dates.plannedStart);
    } else if (started) {
      activity.setCurrentStart(dates.actualStart);
    }
  }
  if (!Activity::isStartPoint(type)) {
    // A planned finish is used only with a planned start. An activity under way has an actual
    // start and no planned one, so its planned finish is passed over, and importActivity derives a
    // finish if none is set.
    if (planned) {
      if (isProperDate(dates.plannedFinish)) activity.setCurrentFinish(dates.plannedFinish);
    } else if (started && isProperDate(dates.actualFinish)) {
      activity.setCurrentFinish(dates.actualFinish);
    }
  }
}

// The working time between the current dates in the activity's calendar, and
// for a started activity the part of it already done.
void setDurationsAtCompletion(Activity& activity, const std::shared_ptr<schedule::Calendar>& calendar) {
  // Without a calendar there is nothing to measure with, and the durations stay as they are.
  if (!calendar) return;
  const schedule::BaseUnit unit = activity.getDurationAtCompletion().unit;
  const schedule::BaseSpan atCompletion =
      calendar->getWorkingSpan(schedule::RealBasePeriod(activity.getCurrentStart(), activity.getCurrentFinish(), unit));
  activity.setDurationAtCompletion(atCompletion);
  // Needs the remaining duration to be set before. With 10 days of working time between the
  // current dates and 4 remaining, the actual duration becomes 6.
  if (activity.isStarted())
    activity.setActualDuration(
        schedule::BaseSpan(atCompletion.count - activity.getRemainingDuration().count, atCompletion.unit));
}

// Every date the activity takes, the project start a record without one
// falls back on included, before any calendar measures it.
void refuseDatesOutsideSchedulingYears(const Activity& activity) {
  // The exception names the activity and the date and is not caught in this import, so one such
  // date stops it; the activity itself has not been added yet.
  for (const Instant& date : {activity.getCurrentStart(), activity.getCurrentFinish(), activity.getActualStart(),
                              activity.getActualFinish(), activity.getConstraintDate()})
    if (!schedule::isWithinSchedulingYears(date))
      throw base::file_error(schedule::activityDateOutsideSchedulingYears(activity.getId(), date));
}

// Cuts the record's code text into pieces by the code widths and assigns the value each piece
// names. Codes are numbered from 1 in the map while pieces count from 0, so code 3 reads
// pieces[2]. Codes that the map or the manager does not hold are passed over.
void assignCodeValues(schedule::ActivityManager& manager, const schedule::Uuid& activity, std::string_view codeText,
                      const std::vector<int>& widths, const P3CodeMap& codes) {
  const std::vector<std::string_view> pieces =
      p3CodePieces(codeText, std::span<const std::int32_t>(widths.data(), widths.size()));
  for (std::size_t k = 1; k <= pieces.size(); ++k) {
    const auto entry = codes.find(static_cast<std::int32_t>(k));
    if (entry == codes.end() || !manager.hasActivityCode(entry->second.code)) continue;
    const schedule::Uuid& code = entry->second.code;
    const std::string piece = decodeP3Text(pieces[k - 1]);
    // A blank piece and a text the code does not list both end up without a value and clear the
    // assignment. A value that the map lists but the manager's code lacks changes nothing.
    const auto value = piece.empty() ? entry->second.values.end() : entry->second.values.find(piece);
    if (value == entry->second.values.end()) {
      manager.unassignActivityCode(activity, code);
    } else if (manager.getActivityCode(code)->hasValue(value->second)) {
      manager.assignActivityCode(activity, code, value->second);
    }
  }
}

// Fills the activity completely before addActivity hands it to the manager. The steps build on
// each other: the type steers the dates, the remaining duration supplies a missing finish, and
// both current dates must stand before the durations at completion are measured.
void importActivity(const P3ActivityRecord& record, schedule::ActivityManager& manager, schedule::Layout* layout,
                    schedule::BaseUnit planningUnit, const P3CalendarMap& calendars, const P3CodeMap& codes,
                    const std::vector<int>& codeWidths, std::int32_t& networkLine) {
  const std::string id = decodeP3Text(record.activityId());
  Activity activity(id, manager.getBaseUnit());
  activity.setDescription(decodeP3Text(record.description()));
  activity.setType(activityTypeOf(record.activityType()));

  const WorkingDates dates = workingDatesOf(record);
  activity.setOriginalDuration(p3DurationToSpan(record.originalDuration(), planningUnit));
  activity.setRemainingDuration(p3DurationToSpan(record.remainingDuration(), planningUnit));
  setProgressAndCurrentDates(activity, dates);
  activity.setFreeFloat(p3DurationToSpan(record.freeFloat(), planningUnit));
  activity.setTotalFloat(p3DurationToSpan(record.totalFloat(), planningUnit));
  if (const std::optional<schedule::ActivityConstraint> constraint = constraintOf(record))
    activity.setConstraint(*constraint);

  // The start has to be settled first, because a missing finish is counted from it. No calendar
  // takes part in that sum.
  if (!isProperDate(activity.getCurrentStart())) activity.setCurrentStart(manager.getProjectStart());
  if (!isProperDate(activity.getCurrentFinish()))
    activity.setCurrentFinish(activity.getCurrentStart() + activity.getRemainingDuration());

  refuseDatesOutsideSchedulingYears(activity);
  // A calendar number without an entry in the map is measured with the default calendar, and the
  // activity gets no calendar assigned below.
  const auto calendar = calendars.find(record.calendarNumber());
  setDurationsAtCompletion(activity, calendar != calendars.end() ? calendar->second : manager.getDefaultCalendar());

  manager.addActivity(activity);
  // A refused duplicate ID still numbers the line of the activity holding it.
  if (const Activity* stored = manager.findActivityById(id)) {
    if (layout != nullptr) layout->setNetworkLine(stored->getUuid(), networkLine);
    if (calendar != calendars.end()) manager.assignCalendar(stored, calendar->second);
  }
  // Advances for every record that gets this far, even when no activity is stored under its ID, so
  // lines follow the order of the records.
  ++networkLine;
  assignCodeValues(manager, activity.getUuid(), record.codeText(), codeWidths, codes);
}

// The values of every element along the activity's WBS path that the import
// knows, and "<none>" on the levels below it.
void assignWbsValues(const P3WbsAssignmentRecord& record, schedule::ActivityManager& manager,
                     const P3Database& database, const P3WbsMap& wbs, int deepest) {
  const std::string id = decodeP3Text(record.activityId());
  const Activity* activity = manager.findActivityById(id);
  if (activity == nullptr) {
    LOG(WARNING) << "Could not look up activity \"" << id << "\" for pseudo-WBS code assignment in P3 Import";
    return;
  }
  const std::vector<std::string> segments = splitP3WbsCode(database, decodeP3Text(record.elementCode()));
  // The map is keyed by the whole path down to an element, so the segments are joined step by
  // step: "A" and then "B" look up "A" and "AB". A level the map lacks is skipped, yet its text
  // stays in the prefix for the levels below.
  std::string prefix;
  for (const std::string& segment : segments) {
    prefix += segment;
    const auto element = wbs.find(std::string(trimmedP3Text(prefix)));
    if (element == wbs.end() || !manager.hasActivityCode(element->second.code)) continue;
    if (manager.getActivityCode(element->second.code)->hasValue(element->second.value))
      manager.assignActivityCode(activity->getUuid(), element->second.code, element->second.value);
  }
  // With two segments and a deepest level of 4, levels 3 and 4 get the none value.
  for (int level = static_cast<int>(segments.size()) + 1; level <= deepest; ++level) {
    if (const schedule::ActivityCode* code = manager.findActivityCodeByName(p3WbsLevelCodeName(level)))
      manager.assignActivityCode(activity->getUuid(), code->getUuid(), code->getNoneValue().uuid);
  }
}

}  // namespace

// Expects an active activity manager, which is dereferenced unchecked; the layout may be null, and
// then no network lines are set. Returns true whenever it returns, as failures leave by exception.
bool importP3Activities(schedule::ProjectManager& project, P3Database& database, const std::string& name,
                        const std::filesystem::path& folder, schedule::BaseUnit planningUnit,
                        const P3CalendarMap& calendars, const P3CodeMap& codes, const P3WbsMap& wbs, int deepest,
                        const P3StepProgress& progress) {
  schedule::ActivityManager& manager = *project.getActiveActivityManager();
  schedule::Layout* layout = project.getActiveLayout();
  std::int32_t networkLine = 1;
  {
    // The cursor lives in a block of its own and is gone before the WBS pass makes its own.
    BtrieveCursor cursor = database.makeCursor();
    P3ActivityRecord record;
    while (readNextACT(name, folder, record, cursor)) {
      importActivity(record, manager, layout, planningUnit, calendars, codes, database.codeWidths(), networkLine);
      progress();
    }
  }
  BtrieveCursor cursor = database.makeCursor();
  P3WbsAssignmentRecord record;
  while (readNextWBS(name, folder, record, cursor)) assignWbsValues(record, manager, database, wbs, deepest);
  return true;
}

}  // namespace prj_convert
