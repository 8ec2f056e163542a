// A project's SCHEDOPTIONS row into the out-of-sequence logic of the layouts
// that show its storepoint, and a log line for every option it states.

#include "xer/xerscheduleoptions.h"

#include "asciicase.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "scheduleoptions.h"
#include "storepoint.h"
#include "xer/xerstepfailure.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace prj_convert {

namespace {

using schedule::ScheduleOptions;

constexpr const char* kOptionsSql =
    "SELECT sched_retained_logic, sched_progress_override, sched_calendar_on_relationship_lag, "
    "sched_use_expect_end_flag FROM SCHEDOPTIONS WHERE proj_id=? ORDER BY rowid;";

// The columns of kOptionsSql, in its order.
enum Column { RetainedLogicFlag, ProgressOverrideFlag, LagCalendar, ExpectedFinishFlag, ColumnCount };
constexpr const char* kColumnNames[ColumnCount] = {"sched_retained_logic", "sched_progress_override",
                                                   "sched_calendar_on_relationship_lag", "sched_use_expect_end_flag"};

// The engine measures every date a relationship asks, its lag included, on
// the successor's calendar. P6 writes the name in mixed case and our own
// export in capitals: the case carries no meaning.
constexpr std::string_view kSuccessorCalendar = "rcal_Successor";

// The options one row states; a NULL column states nothing.
using Stated = std::array<std::optional<std::string>, ColumnCount>;

const char* logicName(std::int32_t logic) {
  return logic == ScheduleOptions::ProgressOverride ? "progress override" : "retained logic";
}

std::string projectText(std::int32_t projectId) { return "XER import: project " + std::to_string(projectId); }

// The logic the storepoint is scheduled by: that of a layout showing it, else
// the active layout's, else a new layout's.
std::int32_t scheduledLogic(const schedule::ProjectManager& project, const schedule::Storepoint& storepoint) {
  for (const auto& layout : project.getLayouts()) {
    if (layout->getStorepointUuid() == storepoint.uuid) return layout->getScheduleOptions().outOfSequenceLogic;
  }
  if (const schedule::Layout* active = project.getActiveLayout())
    return active->getScheduleOptions().outOfSequenceLogic;
  return ScheduleOptions{}.outOfSequenceLogic;
}

// P6 schedules out-of-sequence progress by retained logic, by progress
// override, or by actual dates, which it writes as both flags "N" and which
// the schedule does not have: none for that, and for a row that states
// neither flag.
std::optional<std::int32_t> statedLogic(const Stated& stated, const std::string& project, std::int32_t kept) {
  const std::optional<std::string>& retained = stated[RetainedLogicFlag];
  const std::optional<std::string>& override = stated[ProgressOverrideFlag];
  if (!retained && !override) return std::nullopt;
  if (override == "Y") {
    if (retained == "Y")
      LOG(WARNING) << project << " states both retained logic and progress override; it is scheduled by progress "
                   << "override";
    return ScheduleOptions::ProgressOverride;
  }
  if (retained == "Y") return ScheduleOptions::RetainedLogic;
  LOG(WARNING) << project << " schedules out-of-sequence progress by actual dates, which the schedule cannot follow; "
               << "it is scheduled by " << logicName(kept);
  return std::nullopt;
}

// The layout's name: the storepoint's, which is the project's short name, or
// that followed by a number when a layout has it already.
std::string freeLayoutName(const schedule::ProjectManager& project, const std::string& name) {
  const auto taken = [&project](const std::string& candidate) {
    for (const auto& layout : project.getLayouts())
      if (layout->getName() == candidate) return true;
    return false;
  };
  std::string candidate = name;
  for (int n = 2; taken(candidate); ++n) candidate = name + " " + std::to_string(n);
  return candidate;
}

// A project's own storepoint (one per project) that no layout shows would be
// scheduled with the options of whichever layout the planner shows it in: a
// copy of the active layout, showing it with its stated logic, keeps them.
void addLayoutShowing(schedule::ProjectManager& project, const schedule::Storepoint& storepoint, std::int32_t logic) {
  const schedule::Layout* active = project.getActiveLayout();
  if (active == nullptr) return;
  std::unique_ptr<schedule::Layout> layout = active->cloneAs(freeLayoutName(project, storepoint.name));
  layout->stopTrackingNewest();
  layout->setActiveStorepoint(storepoint.uuid, storepoint.name);
  layout->getScheduleOptions().outOfSequenceLogic = logic;
  layout->setModified(true);
  const std::string name = layout->getName();
  if (project.addLayout(std::move(layout)))
    LOG(INFO) << "XER import: layout '" << name << "' shows storepoint '" << storepoint.name << "', scheduled by "
              << logicName(logic);
}

void setLogic(schedule::ProjectManager& project, const schedule::Storepoint& storepoint, std::int32_t logic,
              const std::string& projectName, XerOutOfSequenceLogicMap& stated) {
  LOG(INFO) << projectName << " schedules out-of-sequence progress by " << logicName(logic);
  const auto [first, added] = stated.try_emplace(&storepoint, logic);
  if (!added) {
    if (first->second != logic)
      LOG(WARNING) << projectName << " schedules out-of-sequence progress by " << logicName(logic)
                   << ", but shares its storepoint with a project scheduled by " << logicName(first->second)
                   << ", which the storepoint keeps";
    return;
  }
  bool shown = false;
  for (const auto& layout : project.getLayouts()) {
    if (layout->getStorepointUuid() != storepoint.uuid) continue;
    layout->getScheduleOptions().outOfSequenceLogic = logic;
    layout->setModified(true);
    shown = true;
  }
  if (!shown && scheduledLogic(project, storepoint) != logic) addLayoutShowing(project, storepoint, logic);
}

void checkLagCalendar(const std::optional<std::string>& calendar, const std::string& projectName) {
  if (!calendar || base::equalsIgnoringAsciiCase(*calendar, kSuccessorCalendar)) return;
  LOG(WARNING) << projectName << " counts relationship lags by " << kColumnNames[LagCalendar] << " '" << *calendar
               << "', which the schedule cannot follow; lags are counted on the successor's calendar";
}

void checkExpectedFinish(const std::optional<std::string>& flag, const std::string& projectName) {
  if (flag != "Y") return;
  LOG(WARNING) << projectName << " schedules remaining work to expected finish dates ("
               << kColumnNames[ExpectedFinishFlag] << " 'Y'), which the schedule cannot follow; remaining durations "
               << "are kept";
}

}  // namespace

bool importXerScheduleOptions(schedule::ProjectManager& project, schedule::Storepoint& storepoint,
                              const SqliteDatabase& database, std::int32_t projectId,
                              XerOutOfSequenceLogicMap& stated) {
  SqliteStatement rows = database.prepare(kOptionsSql);
  if (!rows) return true;
  rows.bindInt(1, projectId);
  int result = rows.step();
  if (failedStep(result, rows)) return false;
  const std::string projectName = projectText(projectId);
  if (result != SQLITE_ROW) {
    LOG(INFO) << projectName << " has no SCHEDOPTIONS row; its scheduling options stay as they are";
    return true;
  }

  Stated options;
  for (int column = 0; column < ColumnCount; ++column) {
    const auto value = rows.columnText(column);
    if (!value) continue;
    options[column] = std::string(*value);
    LOG(INFO) << projectName << " states " << kColumnNames[column] << " '" << *value << "'";
  }
  result = rows.step();
  if (failedStep(result, rows)) return false;
  if (result == SQLITE_ROW)
    LOG(WARNING) << projectName << " has more than one SCHEDOPTIONS row; the first in the file is read";

  checkLagCalendar(options[LagCalendar], projectName);
  checkExpectedFinish(options[ExpectedFinishFlag], projectName);
  if (const auto logic = statedLogic(options, projectName, scheduledLogic(project, storepoint)))
    setLogic(project, storepoint, *logic, projectName, stated);
  return true;
}

}  // namespace prj_convert
