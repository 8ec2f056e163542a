/*
 * Copies one PROJECT row's name and dates into the project and its storepoint. A single query
 * fetches the texts, and both dates pass through the default calendar's working hours before they
 * are stored. The title is set before the dates are parsed, while the storepoint's dates are set
 * only once both have been read, so an unreadable date throws with those still untouched.
 */
#include "xer/xerproject.h"

#include "activitymanager.h"
#include "calendar.h"
#include "clock.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "storepoint.h"
#include "xer/xercalendars.h"
#include "xer/xerlocation.h"
#include "xer/xerstepfailure.h"
#include "xer/xervalues.h"

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace prj_convert {

namespace {

const char* const kUntitled = "XER import";

schedule::Instant midnightOf(const schedule::Instant& t) { return schedule::Instant(t.date()); }

void setNameAndCreation(schedule::ProjectManager& project, const std::string& name) {
  project.title = name;
  project.description = name;
  project.setCreationTime(midnightOf(base::currentTime()));
}

// Only the start is cut to midnight here; the two data dates keep the time they are given.
void setDates(schedule::Storepoint& storepoint, const schedule::Instant& start, const schedule::Instant& dataDate) {
  storepoint.activityManager->setProjectStart(midnightOf(start));
  storepoint.setDataDate(dataDate);
  storepoint.setProposedDataDate(dataDate);
}

// The day a project date names, read on the default calendar's working hours.
schedule::Instant dataDay(schedule::Storepoint& storepoint, const XerCalendarWorkingHours& workingHours,
                          const schedule::Instant& date) {
  const std::shared_ptr<schedule::Calendar> calendar = storepoint.activityManager->getDefaultCalendar();
  return WorkingDayReader(calendar.get(), xerWorkingHours(workingHours, calendar)).dataDate(date);
}

}  // namespace

bool importXerProjectInfo(schedule::ProjectManager& project, schedule::Storepoint& storepoint,
                          const SqliteDatabase& database, std::int32_t projectId,
                          const XerCalendarWorkingHours& workingHours) {
  // A P6 schedule carries its progress in the current dates.
  if (schedule::Layout* layout = project.getActiveLayout()) {
    // The layout belongs to the project, not to a storepoint, so each imported project sets the
    // same value again.
    layout->getScheduleOptions().statusMode = schedule::ScheduleOptions::StatusOnCurrent;
    layout->setModified(true);
  }

  // The left join keeps a PROJECT row that has no flagged WBS node; its wbs_name is then NULL and
  // the default title stays.
  SqliteStatement row = database.prepare(
      "SELECT proj_id, last_recalc_date, plan_start_date, wbs_name FROM PROJECT LEFT JOIN   (SELECT wbs_name, proj_id "
      "FROM PROJWBS WHERE proj_node_flag='Y') USING(proj_id) WHERE proj_id=?;");
  if (!row) {
    setNameAndCreation(project, kUntitled);
    const schedule::Instant today = base::currentTime();
    setDates(storepoint, today, today);
    return false;
  }
  row.bindInt(1, projectId);
  const int result = row.step();
  if (failedStep(result, row)) return false;

  // Without a row every text is missing, and the date parser refuses the empty text.
  std::string title = kUntitled;
  // These are views of the statement's column text, unlike the copied title, so the row must not
  // be stepped again before both dates are parsed.
  std::string_view recalculated;
  std::string_view planned;
  if (result == SQLITE_ROW) {
    if (const auto name = row.columnText(3)) title = std::string(*name);
    recalculated = row.columnText(1).value_or("");
    // Only a NULL falls back to last_recalc_date; an empty plan_start_date stays empty and is
    // refused by the parser.
    planned = row.columnText(2).value_or(recalculated);
  }
  setNameAndCreation(project, title);
  // Without plan_start_date the start is read from last_recalc_date.
  const char* const startField = result == SQLITE_ROW && row.columnText(2) ? "plan_start_date" : "last_recalc_date";
  const schedule::Instant start = readingXerField(xerFieldLocation("PROJECT", "proj_id", projectId, startField), [&] {
    return dataDay(storepoint, workingHours, parseXerDate(planned));
  });
  const schedule::Instant dataDate =
      readingXerField(xerFieldLocation("PROJECT", "proj_id", projectId, "last_recalc_date"),
                      [&] { return dataDay(storepoint, workingHours, parseXerDate(recalculated)); });
  setDates(storepoint, start, dataDate);
  return true;
}

}  // namespace prj_convert
