/*
 * Builds P3 project data, runs the import on it through a fake engine and flattens the resulting
 * schedule into text that tests can compare as a whole. A test changes the fixture's data and
 * calls import(), which serves the data to the fake and runs the import; the test then looks at
 * the result and at the progress collected in reports. The describe functions dereference the
 * active activity manager without a check, so they need the project of a successful import.
 * Reports pile up when one test imports several times.
 */
#pragma once
// A P3 project as data served by the fake record manager, and what the tests
// of the P3 import read back from the imported project: activities, calendars,
// codes and relationships as short texts.

#include "activitymanager.h"
#include "calendar.h"
#include "fakerecordmanager.h"
#include "layout/layout.h"
#include "nonwork.h"
#include "p3_import/p3import.h"
#include "p3recordencoders.h"
#include "projectmanager.h"
#include "scopedrecordmanager.h"
#include "storepoint.h"

#include <gtest/gtest.h>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace p3test {

using namespace prj_convert;

// Mon-Fri, slot 0: calendar number 1.
inline P3CalendarFields standardCalendar(int slot = 0, const std::string& name = "Standard") {
  P3CalendarFields calendar;
  // Slots count from 0 and calendar numbers from 1, so slot 1 is what an activity names as
  // calendar 2.
  calendar.slot = slot;
  calendar.name = name;
  return calendar;
}

inline P3ActivityFields task(const std::string& id, std::int16_t duration = 5) {
  P3ActivityFields activity;
  activity.id = id;
  activity.description = id + " work";
  activity.originalDuration = duration;
  // Equal durations describe work that has not begun; a test lowers the remaining one to show
  // progress.
  activity.remainingDuration = duration;
  return activity;
}

inline P3DateTriple triple(int year, int month, int day) {
  // The fields are stored as day, month, year, the reverse of the arguments; day and month are
  // narrowed to one byte.
  return P3DateTriple{static_cast<std::int8_t>(day), static_cast<std::int8_t>(month), static_cast<std::int16_t>(year)};
}

// A daily project with one Mon-Fri calendar that starts on Monday 3 March 2003.
inline P3ProjectData dailyProject() {
  P3ProjectData data;
  data.project.title = "Plant Shutdown";
  data.project.projectStart = p3DateValue(2003, 3, 3);
  data.project.dataDate = p3DateValue(2003, 3, 10);
  data.project.creationDate = p3DateValue(2003, 1, 1);
  // Kind 5 is the one that imports in these tests; 4, 6 and 7 are expected to be refused as
  // unsupported.
  data.project.calendarKind = 5;
  data.calendars.push_back(standardCalendar());
  return data;
}

// Two calendars, a single and a yearly holiday, one code of three values, two
// WBS levels, an activity of every type and every start and finish code, WBS
// assignments and relationships of every type, one of an unknown type, one
// naming a missing activity, one the types refuse, one turned around and one
// that closes a loop.
inline P3ProjectData completeProject() {
  P3ProjectData data = dailyProject();
  data.project.codeWidthNumbers = p3CodeWidthNumbers({2});
  // Two levels of two characters each: 0101 is read as 01 on level 1 and 0101 as a whole names the
  // value on level 2. A100 therefore gets Design and Civil, while A110 with 01 alone gets Design
  // and no value on level 2.
  data.project.wbsLevelWidths[0] = 2;
  data.project.wbsLevelWidths[1] = 2;
  P3CalendarFields sixDay = standardCalendar(1, "Six Day");
  // The week starts with Monday, so the single false is Sunday.
  sixDay.workingDays = {true, true, true, true, true, true, false};
  sixDay.slotType = 3;
  data.calendars.push_back(sixDay);
  // Each holiday starts with its calendar number. The date in 1970 is expected back as a yearly
  // rule, the one in 2003 as a single day.
  data.holidays = {{1, p3DateValue(2003, 12, 25), 0}, {2, p3DateValue(1970, 7, 4), 0}};
  data.titles = {p3CodeTitle(1, "AREA", "Area"), {1, "N", "North", 0}, {1, "S", "South", 1}, {1, "E", "East", 2}};
  data.structure = {{"01", "Design"}, {"0101", "Civil"}};
  data.wbsAssignments = {{"A100", "0101"}, {"A110", "01"}, {"ZZZZ", "01"}};

  P3ActivityFields done = task("A100", 3);
  done.remainingDuration = 0;
  // Code 99 on both ends marks real dates: they come back as actual start and finish, with no
  // constraint.
  done.startCode = 99;
  done.startDateValue = p3DateValue(2003, 3, 5);
  done.finishCode = 99;
  done.finishDateValue = p3DateValue(2003, 3, 7);
  done.freeFloat = 1;
  done.totalFloat = 2;
  done.codeText = "N";

  P3ActivityFields started = task("A110", 5);
  // 3 of 5 days remain. The current finish is expected at 2003-03-13, three days counted from 10
  // March, and does not follow the stored finish of 14 March.
  started.remainingDuration = 3;
  started.startCode = 10;
  started.startDate1 = triple(2003, 3, 10);
  started.startDateValue = p3DateValue(2003, 3, 10);
  started.finishDate1 = triple(2003, 3, 14);
  started.codeText = "S";

  P3ActivityFields startMilestone = task("A120", 0);
  startMilestone.activityType = 3;
  startMilestone.startCode = 1;
  startMilestone.startDateValue = p3DateValue(2003, 3, 17);
  startMilestone.startDate1 = triple(2003, 3, 17);

  P3ActivityFields finishMilestone = task("A130", 0);
  finishMilestone.activityType = 4;
  finishMilestone.startDate1 = triple(2003, 3, 21);
  // Finish code 4 comes back as FinishNoLater on 21 March. The milestone itself sits at the end of
  // that day, which prints as 22 March.
  finishMilestone.finishCode = 4;
  finishMilestone.finishDateValue = p3DateValue(2003, 3, 21);
  finishMilestone.finishDate2 = triple(2003, 3, 21);

  P3ActivityFields hammock = task("A140", 6);
  hammock.activityType = 5;
  // Number 2 is the six-day calendar in slot 1. Start code 2 and finish code 3 are set below, yet
  // the hammock is expected without a constraint.
  hammock.calendarNumber = 2;
  hammock.startCode = 2;
  hammock.startDate2 = triple(2003, 3, 11);
  hammock.startDateValue = p3DateValue(2003, 3, 11);
  hammock.finishCode = 3;
  hammock.finishDate1 = triple(2003, 3, 18);

  P3ActivityFields startFlag = task("A150", 0);
  startFlag.activityType = 8;
  startFlag.startCode = 3;
  startFlag.startDateValue = p3DateValue(2003, 3, 12);
  startFlag.startDate1 = triple(2003, 3, 12);

  P3ActivityFields finishFlag = task("A160", 0);
  finishFlag.activityType = 9;
  finishFlag.startDate1 = triple(2003, 3, 20);
  finishFlag.finishCode = 2;
  finishFlag.finishDateValue = p3DateValue(2003, 3, 20);
  finishFlag.finishDate1 = triple(2003, 3, 20);

  P3ActivityFields mustFinish = task("A170", 2);
  mustFinish.startCode = 11;
  mustFinish.startDateValue = p3DateValue(2003, 3, 24);
  mustFinish.startDate1 = triple(2003, 3, 24);
  mustFinish.finishCode = 11;
  mustFinish.finishDate1 = triple(2003, 3, 25);

  P3ActivityFields undated = task("A180", 4);
  // No calendar has number 5, so the activity falls back to the default one. Without dates it is
  // placed at the project start, 3 March.
  undated.calendarNumber = 5;

  data.activities = {done,      started,    startMilestone, finishMilestone, hammock,
                     startFlag, finishFlag, mustFinish,     undated};
  // Types 1 to 4 are SS, FS, FF and SF. Type 7 and NOPE are dropped, and A180 to A100 closes a
  // loop with the earlier A100 to A180. A140 SF A180 with lag 2 becomes A180 FS A140 with lag -2,
  // and A120 FS A130 becomes SF.
  data.relationships = {
      {"A100", "A110", 2, 0}, {"A110", "A170", 1, 1}, {"A100", "A180", 3, 0},
      {"A110", "A180", 4, 0}, {"A100", "A170", 7, 0}, {"A100", "NOPE", 2, 0},
      {"A140", "A180", 4, 2}, {"A120", "A130", 2, 0}, {"A180", "A100", 2, 0},
  };
  return data;
}

struct ProgressReport {
  std::int32_t current = 0;
  std::int32_t total = 0;
  std::string text;
};

// The fake engine in place for the test, the project's files in it.
class P3ImportFixture : public ::testing::Test {
 protected:
  // Serves the current data on each call, which restores files a test has removed. The files are
  // named ABCD whatever name is passed, so another name tests how the name is handled and not the
  // data. The path check handed to the import answers false for every path.
  P3ImportResult import(const P3ImportOptions& options = {}, const std::string& name = "ABCD") {
    data.addTo(*fake, folder, "ABCD");
    return importP3Project(folder, options, name, recorder(), [](const std::filesystem::path&) { return false; });
  }

  P3ProgressCallback recorder() {
    // Holds this, so the callback must not be called after the fixture is gone.
    return [this](std::int32_t current, std::int32_t total, const std::string& text) {
      reports.push_back({current, total, text});
    };
  }

  std::string path(const std::string& suffix) const { return (folder / ("ABCD" + suffix)).string(); }

  std::shared_ptr<FakeRecordManager> fake = std::make_shared<FakeRecordManager>();
  // Must stay below fake: members are initialised in the order of their declaration, and engine
  // takes its manager from it.
  ScopedRecordManager engine{fake};
  std::filesystem::path folder{"/p3/projects"};
  P3ProjectData data = dailyProject();
  std::vector<ProgressReport> reports;
};

// The date alone at midnight, the full instant otherwise; "-" when unset.
inline std::string instantText(const schedule::Instant& t) {
  if (t.is_not_a_date_time()) return "-";
  // Infinities are dealt with before the time of day is asked for, which has no meaning for them.
  if (t.is_special()) return boost::posix_time::to_simple_string(t);
  // An end of day is the next midnight and prints as that date, so the end of 7 March reads
  // 2003-03-08.
  if (t.time_of_day().total_microseconds() == 0) return boost::gregorian::to_iso_extended_string(t.date());
  return boost::posix_time::to_iso_extended_string(t);
}

inline std::string spanText(const schedule::BaseSpan& span) {
  // A unit other than days shows as "?", so it fails a comparison and cannot pass for days.
  return std::to_string(span.count) + (span.unit == schedule::BaseUnit::Days ? "d" : "?");
}

// "Code=Value" for each code the activity holds a value of, in library order;
// "<none>" for the code's own none value.
inline std::string codesOf(const schedule::ActivityManager& manager, const schedule::Activity& activity) {
  std::string text;
  for (const schedule::ActivityCode& code : manager.getActivityCodes()) {
    const schedule::Uuid value = manager.getAssignedCodeValue(activity.getUuid(), code.getUuid());
    if (value.is_nil()) continue;
    const schedule::ActivityCode::Value* found = code.findValue(value);
    // A "?" means that the assignment names a value its code does not have.
    text += (text.empty() ? "" : " ") + code.getName() + "=" + (found ? found->name : "?");
  }
  return text;
}

// One line of everything the import sets on an activity.
inline std::string describeActivity(schedule::ProjectManager& project, const schedule::Activity& activity) {
  const schedule::ActivityManager& manager = *project.getActiveActivityManager();
  const auto& calendar = manager.getCalendar(&activity);
  schedule::Layout* layout = project.getActiveLayout();
  std::string text = activity.getId() + " " + activity.getTypeName() + " '" + activity.getDescription() + "'";
  text += " cur " + instantText(activity.getCurrentStart()) + ".." + instantText(activity.getCurrentFinish());
  text += " act " + instantText(activity.getActualStart()) + ".." + instantText(activity.getActualFinish());
  text += " od " + spanText(activity.getOriginalDuration()) + " rd " + spanText(activity.getRemainingDuration());
  text += " dac " + spanText(activity.getDurationAtCompletion()) + " ad " + spanText(activity.getActualDuration());
  text += " ff " + spanText(activity.getFreeFloat()) + " tf " + spanText(activity.getTotalFloat());
  if (activity.getConstraintType() != schedule::ConstraintType::AsSoonAsPossible)
    text += " " + schedule::constraintTypeToString(activity.getConstraintType()) + " " +
            instantText(activity.getConstraintDate());
  text += " cal " + (calendar ? calendar->getName() : std::string("none"));
  // Tells an activity with its own calendar from one that falls back to the default, since both
  // may print the same name.
  if (!manager.usesDefaultCalendar(&activity)) text += " (assigned)";
  if (layout != nullptr) text += " line " + std::to_string(layout->getNetworkLine(activity.getUuid()));
  const std::string codes = codesOf(manager, activity);
  if (!codes.empty()) text += " [" + codes + "]";
  return text;
}

inline std::vector<std::string> describeActivities(schedule::ProjectManager& project) {
  std::vector<std::string> lines;
  const schedule::ActivityManager& manager = *project.getActiveActivityManager();
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it)
    lines.push_back(describeActivity(project, **it));
  return lines;
}

// "A100 FS A110 0d", in the predecessors' store order.
inline std::vector<std::string> describeRelationships(const schedule::ProjectManager& project) {
  std::vector<std::string> lines;
  const schedule::ActivityManager& manager = *project.getActiveActivityManager();
  // Walking the successors alone lists each relationship once, under its predecessor.
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it)
    for (const schedule::Relationship& r : (*it)->getSuccessors())
      lines.push_back(r.getPredecessor()->getId() + " " + r.getTypeAbbreviation() + " " + r.getSuccessor()->getId() +
                      " " + spanText(r.getLag()));
  return lines;
}

inline std::string describeRule(const schedule::NonWork& rule) {
  // Weekdays count from 0 for Sunday, so a Mon-Fri week gives "weekly 0" and "weekly 6". These
  // rules are told apart by weekday and not by a start date, so they are handled before the start
  // is formatted.
  if (const auto* weekly = dynamic_cast<const schedule::InternalWeekly*>(&rule))
    return "weekly " + std::to_string(weekly->getWeekday());
  const std::string start = instantText(rule.getStart());
  if (dynamic_cast<const schedule::Yearly*>(&rule) != nullptr) return "yearly " + start;
  if (dynamic_cast<const schedule::Daily*>(&rule) != nullptr) return "day " + start;
  return "other " + start;
}

// "Standard: weekly 0, weekly 6, day 2003-12-25", a "*" after the default's name.
inline std::vector<std::string> describeCalendars(const schedule::ActivityManager& manager) {
  std::vector<std::string> lines;
  for (const auto& calendar : manager.getCalendars()) {
    std::string line = calendar->getName() + (calendar == manager.getDefaultCalendar() ? "*" : "") + ":";
    bool first = true;
    for (const auto& rule : calendar->getRules()) {
      line += (first ? " " : ", ") + describeRule(*rule);
      first = false;
    }
    lines.push_back(line);
  }
  return lines;
}

// "Area: North, South | WBS Level 1: Design", codes in library order, a "+"
// after the name of a code the active layout shows.
inline std::string describeCodes(const schedule::ProjectManager& project) {
  const schedule::ActivityManager& manager = *project.getActiveActivityManager();
  std::vector<schedule::Uuid> shown;
  if (const schedule::Layout* layout = project.getActiveLayout())
    for (const schedule::CodeOption& option : layout->getShownCodeOptions()) shown.push_back(option.codeUuid);
  std::string text;
  for (const schedule::ActivityCode& code : manager.getActivityCodes()) {
    if (!text.empty()) text += " | ";
    text += code.getName();
    if (std::find(shown.begin(), shown.end(), code.getUuid()) != shown.end()) text += "+";
    text += ":";
    for (std::size_t i = 0; i < code.getValues().size(); ++i) text += (i == 0 ? " " : ", ") + code.getValues()[i].name;
  }
  return text;
}

}  // namespace p3test
