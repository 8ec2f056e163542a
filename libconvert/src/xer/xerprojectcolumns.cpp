/*
 * Defines the columns of five exported XER tables: OBS, project, calendar, scheduling options and
 * project WBS. Each column joins a header name, a function that turns a Row into text, and a mask
 * of kind bits. One catalogue, built on first use, owns the columns, and the accessors at the end
 * hand out lists of pointers into it. The order in which its constructor adds columns is their
 * order in each list. The functions accept a row that lacks the object they read and answer with
 * an empty text or a default.
 */
#include "xer/xerprojectcolumns.h"

#include "activitymanager.h"
#include "decimaltext.h"
#include "layout/layout.h"
#include "systemidentity.h"
#include "xer/xercolumnforms.h"
#include "xer/xervalues.h"
#include "xer_export/xerexportoptions.h"
#include "xer_export/xerwbstree.h"

#include <deque>
#include <utility>

namespace prj_convert::xer {

namespace {

// Null for a row without a storepoint, so callers test the result before using it.
const schedule::ActivityManager* scheduleOf(const Row& row) {
  const schedule::Storepoint* storepoint = row.getStorepoint();
  return storepoint != nullptr ? storepoint->activityManager.get() : nullptr;
}

// The active layout of the row's project; a project without one is written
// with the settings of a new layout.
const schedule::Layout* layoutOf(const Row& row) {
  return row.getProject() != nullptr ? row.getProject()->getActiveLayout() : nullptr;
}

// The layout's threshold is a plain count in the schedule's base unit, so both objects are needed
// to turn it into hours; without either the text is "0".
std::string criticalHours(const Row& row) {
  const schedule::Layout* layout = layoutOf(row);
  const schedule::ActivityManager* schedule = scheduleOf(row);
  if (layout == nullptr || schedule == nullptr) return "0";
  return xerHoursOfSpan(row, schedule::BaseSpan(layout->getCriticalThreshold(), schedule->getBaseUnit()));
}

// A project without an active layout counts as 0. The two flags made from this value are Y and N
// for 0, N and Y for 1, and N and N for anything else.
std::int32_t outOfSequenceLogic(const Row& row) {
  const schedule::Layout* layout = layoutOf(row);
  return layout != nullptr ? layout->getScheduleOptions().outOfSequenceLogic : 0;
}

// Prefers the latest early finish and falls back to the latest finish while the former is not a
// date; a row without a schedule gives an empty text.
std::string scheduledEnd(const Row& row) {
  const schedule::ActivityManager* schedule = scheduleOf(row);
  if (schedule == nullptr) return {};
  const schedule::Instant& latest = schedule->getLatestEarlyFinish();
  return formatXerDate(latest.is_not_a_date_time() ? schedule->getLatestFinish() : latest, true);
}

// The calendar's name up to a NUL that a damaged file may have left in it.
std::string calendarName(const Row& row) {
  if (row.getCalendar() == nullptr) return {};
  const std::string& name = row.getCalendar()->getName();
  return name.substr(0, name.find('\0'));
}

// Compares calendar identity, not names. The null test keeps a row without a calendar from
// matching a schedule that has no default calendar.
bool isDefaultCalendar(const Row& row) {
  const schedule::ActivityManager* schedule = scheduleOf(row);
  return schedule != nullptr && row.getCalendar() != nullptr && row.getCalendar() == schedule->getDefaultCalendar();
}

// Empty for the root node, which has no parent. The row's own identifiers cover only its own node,
// so the parent's number is asked of the allocator.
std::string wbsParentId(const Row& row) {
  const WbsNode* node = row.getWbsNode();
  if (node == nullptr || node->getParent() == nullptr) return {};
  return xerWholeNumber(row.getAllocator().getWbsId(node->getParent()));
}

// Calls get only when the row has a WBS node, so the callbacks can take a reference without
// testing it; otherwise the text is empty.
template <typename Get>
std::string ofWbsNode(const Row& row, Get get) {
  return row.getWbsNode() != nullptr ? get(*row.getWbsNode()) : std::string();
}

// The lists hold pointers to columns in this same object: the four shared identifiers, and
// everything else in own. A copy would still point into the original, so the catalogue is built in
// place and handed out by reference.
struct ProjectCatalogue {
  Column obsId = identifierColumn("obs_id", kind::ObsNode);
  Column projectId = identifierColumn("proj_id", kind::Project);
  Column calendarId = identifierColumn("clndr_id", kind::Calendar);
  Column wbsId = identifierColumn("wbs_id", kind::WbsNode);

  Columns obs;
  Columns project;
  Columns calendar;
  Columns scheduleOptions;
  Columns projectWbs;
  // A deque, because push_back leaves its existing elements where they are; a vector would move
  // them as it grew and leave the table lists with dangling pointers.
  std::deque<Column> own;

  ProjectCatalogue() {
    // Stores the column first and then lists its address, so the order of the calls below is the
    // order of the table's columns.
    const auto add = [this](Columns& table, Column column) {
      own.push_back(std::move(column));
      table.push_back(&own.back());
    };
    obs.push_back(&obsId);
    add(obs, fixedColumn("parent_obs_id", ""));
    add(obs, fixedColumn("guid", ""));
    add(obs, fixedColumn("seq_num", "0"));
    add(obs, fixedColumn("obs_name", "ENTERPRISE"));
    add(obs, fixedColumn("obs_descr", "<HTML><BODY></BODY></HTML>"));

    project.push_back(&projectId);
    add(project, fixedColumn("project_flag", "Y"));
    add(project, fixedColumn("name_sep_char", "."));
    // Read from the row's WBS node with the same getter as wbs_short_name below, so a project row
    // must carry a node or this text is empty.
    add(project,
        Column(
            "proj_short_name",
            [](const Row& row) { return ofWbsNode(row, [](const WbsNode& node) { return node.getShortName(); }); },
            kind::WbsNode));
    project.push_back(&calendarId);
    add(project, Column("critical_drtn_hr_cnt", criticalHours, kind::Project));
    add(project, fixedColumn("def_cost_per_qty", "0"));
    add(project, Column(
                     "last_recalc_date",
                     [](const Row& row) {
                       return row.getStorepoint() != nullptr ? formatXerStartDate(row.getStorepoint()->dataDate)
                                                             : std::string();
                     },
                     kind::Storepoint));
    add(project, Column(
                     "plan_start_date",
                     [](const Row& row) {
                       const schedule::ActivityManager* schedule = scheduleOf(row);
                       return schedule != nullptr ? formatXerStartDate(schedule->getProjectStart()) : std::string();
                     },
                     kind::Storepoint));
    add(project, fixedColumn("plan_end_date", ""));
    add(project, Column("scd_end_date", scheduledEnd, kind::Storepoint));
    add(project,
        Column(
            "add_by_name", [](const Row&) { return platform::computerName() + "\\" + platform::userName(); }, 0));
    add(project, fixedColumn("loaded_scope_level", "7"));
    add(project, fixedColumn("rsrc_self_add_flag", "Y"));
    add(project, fixedColumn("rsrc_multi_assign_flag", "Y"));
    // Only criticality method 1 gives the driving path; every other method, and a project without
    // an active layout, gives total float.
    add(project, Column(
                     "critical_path_type",
                     [](const Row& row) {
                       const schedule::Layout* layout = layoutOf(row);
                       return std::string(layout != nullptr && layout->getCriticalityMethod() == 1 ? "CT_DrivPath"
                                                                                                   : "CT_TotFloat");
                     },
                     kind::Project));
    // The option is stated the other way round in the file: unlinkDurations set gives N, while
    // unset or absent options give Y.
    add(project,
        Column(
            "rem_target_link_flag",
            [](const Row& row) { return xerFlag(row.getOptions() == nullptr || !row.getOptions()->unlinkDurations); },
            0));

    calendar.push_back(&calendarId);
    add(calendar, Column("clndr_name", calendarName, kind::Calendar));
    calendar.push_back(&projectId);
    add(calendar, fixedColumn("clndr_type", "CA_Project"));
    add(calendar, Column("clndr_data", xerCalendarData, kind::Calendar | kind::Storepoint));
    // The mask names the storepoint too, because the same calendar can be the default in one
    // schedule and not in another.
    add(calendar, Column(
                      "default_flag", [](const Row& row) { return xerFlag(isDefaultCalendar(row)); },
                      kind::Calendar | kind::Storepoint));

    add(scheduleOptions, fixedColumn("schedoptions_id", "0"));
    scheduleOptions.push_back(&projectId);
    add(scheduleOptions, Column(
                             "sched_retained_logic",
                             [](const Row& row) { return xerFlag(outOfSequenceLogic(row) == 0); }, kind::Project));
    add(scheduleOptions, fixedColumn("sched_float_type", "FT_FF"));
    add(scheduleOptions, fixedColumn("sched_calendar_on_relationship_lag", "RCAL_SUCCESSOR"));
    add(scheduleOptions, fixedColumn("sched_use_expect_end_flag", "N"));
    add(scheduleOptions, Column(
                             "sched_progress_override",
                             [](const Row& row) { return xerFlag(outOfSequenceLogic(row) == 1); }, kind::Project));

    projectWbs.push_back(&wbsId);
    projectWbs.push_back(&projectId);
    projectWbs.push_back(&obsId);
    // Y marks the node without a parent. The import looks for this flag to find the project's
    // name; a row without a node gives N.
    add(projectWbs, Column(
                        "proj_node_flag",
                        [](const Row& row) {
                          return xerFlag(row.getWbsNode() != nullptr && row.getWbsNode()->getParent() == nullptr);
                        },
                        kind::WbsNode));
    add(projectWbs,
        Column(
            "wbs_short_name",
            [](const Row& row) { return ofWbsNode(row, [](const WbsNode& node) { return node.getShortName(); }); },
            kind::WbsNode));
    add(projectWbs,
        Column(
            "wbs_name",
            [](const Row& row) { return ofWbsNode(row, [](const WbsNode& node) { return node.getName(); }); },
            kind::WbsNode));
    add(projectWbs, fixedColumn("phase_id", ""));
    add(projectWbs, Column("parent_wbs_id", wbsParentId, kind::WbsNode));
    // The number comes from the short name: "12" gives 12, and a name that does not read as an
    // integer gives 0. A row without a node gives an empty text instead.
    add(projectWbs, Column(
                        "seq_num",
                        [](const Row& row) {
                          return ofWbsNode(row, [](const WbsNode& node) {
                            return xerWholeNumber(xerSequenceNumberOf(node.getShortName()));
                          });
                        },
                        kind::WbsNode));
  }
};

// The local static is built once, on the first call, and lives until the program ends, so the
// references and column pointers handed out stay valid.
const ProjectCatalogue& catalogue() {
  static const ProjectCatalogue kCatalogue;
  return kCatalogue;
}

}  // namespace

// The one bit serves twice: it selects which of the row's identifiers is written, and it is the
// column's mask.
Column identifierColumn(std::string name, std::uint32_t kindBit) {
  return Column(
      std::move(name), [kindBit](const Row& row) { return xerWholeNumber(row.getId(kindBit)); }, kindBit);
}

// The lambda owns the text and returns a copy for each row; the mask is 0 because nothing in the
// row affects it.
Column fixedColumn(std::string name, std::string text) {
  return Column(
      std::move(name), [text = std::move(text)](const Row&) { return text; }, 0);
}

// Accepts a leading sign of either kind, so "-3" gives -3; text that cannot be read as a 32-bit
// integer gives 0 rather than failing.
std::int32_t xerSequenceNumberOf(std::string_view shortName) {
  return base::readInteger<std::int32_t>(shortName, {.signs = base::Signs::PlusOrMinus}).value_or(0);
}

const Columns& obsColumns() { return catalogue().obs; }
const Columns& projectColumns() { return catalogue().project; }
const Columns& calendarColumns() { return catalogue().calendar; }
const Columns& scheduleOptionsColumns() { return catalogue().scheduleOptions; }
const Columns& projectWbsColumns() { return catalogue().projectWbs; }
const Column& projectIdColumn() { return catalogue().projectId; }
const Column& calendarIdColumn() { return catalogue().calendarId; }

}  // namespace prj_convert::xer
