/*
 * Writes one XER file by sending a header line and then each table, in a fixed order, to the
 * stream. writeXer first fills an Export with what the table writers share: held codes, the WBS
 * tree and its breadth-first list, lump-sum assignments and activity numbering. Each writer then
 * makes rows, hands them the objects they concern, and leaves the cells to the column definitions.
 * One IdAllocator serves all rows, so different tables can refer to an object by the same
 * identifier. Activities and their gathered data are matched by storage position, so the schedule
 * must not change during an export.
 */
#include "xer_export/xerwriter.h"

#include "activitymanager.h"
#include "clock.h"
#include "costaccount.h"
#include "resourcelibrary.h"
#include "storepoint.h"
#include "xer/xerprojectcolumns.h"
#include "xer/xerresourcecolumns.h"
#include "xer/xertable.h"
#include "xer/xertaskcolumns.h"
#include "xer/xervalues.h"
#include "xer_export/xerwbstree.h"

#include <glog/logging.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prj_convert {

namespace {

using xer::Row;
using xer::Table;

// Codes that carried a P6 WBS into the schedule; the WBS travels in PROJWBS,
// never as an activity code.
bool isWbsLevelCode(const schedule::ActivityCode& code) {
  // substr clamps its length, so a name shorter than the prefix is compared as it is and does not
  // match. Only the start counts: "WBS Level 12" matches as well.
  constexpr std::string_view kPrefix = "WBS Level ";
  return std::string_view(code.getName()).substr(0, kPrefix.size()) == kPrefix;
}

Table tableOf(std::string name, const xer::Columns& columns) {
  Table table(std::move(name));
  for (const xer::Column* column : columns) table.addColumn(*column);
  return table;
}

// What every table writer of one export shares.
struct Export {
  // Dereferences the activity manager, so the caller must have checked it for null. Members are
  // initialised in declaration order, so schedule must stay declared before positions, which is
  // built from it.
  Export(const schedule::ProjectManager& exported, const schedule::Storepoint& active, XerExportOptions chosen)
      : project(exported),
        storepoint(active),
        schedule(*active.activityManager),
        options(std::move(chosen)),
        positions(schedule) {}

  const schedule::ProjectManager& project;
  const schedule::Storepoint& storepoint;
  const schedule::ActivityManager& schedule;
  const XerExportOptions options;
  const xer::ActivityPositions positions;
  xer::IdAllocator ids;
  std::unique_ptr<WbsNode> wbs;
  std::vector<const WbsNode*> wbsNodes;
  std::vector<schedule::HeldCodes> heldCodes;  // in storage order
  schedule::ResourceLibrary lumpSum;
  std::shared_ptr<schedule::Resource> lumpSumResource = makeLumpSumResource();
  // Only the OBS node's address matters: it gives the one OBS identifier.
  const char obsMarker = 0;

  // The row gets the address of options, so it must not outlive this Export.
  Row row() { return Row(ids, &options); }

  // What the rows read of each activity, by position, gathered in storage
  // order: the rows come in WBS order, and looking each one up in the
  // schedule's maps would jump across them.
  std::vector<const std::shared_ptr<schedule::Calendar>*> calendarByPosition;
  std::vector<bool> assignedByPosition;

  void gatherByPosition() {
    calendarByPosition.resize(positions.size());
    // Stores the address of the schedule's own shared_ptr, not a copy, which avoids reference
    // counting per activity; the reference getCalendar answers has to stay valid for the whole
    // export.
    for (std::size_t at = 0; at < positions.size(); ++at)
      calendarByPosition[at] = &schedule.getCalendar(positions.at(at));
    assignedByPosition.assign(positions.size(), false);
    const schedule::ResourceLibrary& library = schedule.getResourceLibrary();
    // One pass over all assignments marks their activities, so that mayBeAssigned can later rule
    // out a library lookup with a single index.
    for (const auto& resource : library.getResources()) {
      for (const schedule::ResourceAssignment& assignment : library.getAssignmentsOfResource(resource)) {
        const std::size_t at = positions.positionOf(assignment.getActivity());
        if (at != xer::ActivityPositions::npos) assignedByPosition[at] = true;
      }
    }
  }
  const std::shared_ptr<schedule::Calendar>& calendarOf(const schedule::Activity* activity) const {
    const std::size_t at = positions.positionOf(activity);
    return at != xer::ActivityPositions::npos ? *calendarByPosition[at] : schedule.getCalendar(activity);
  }
  // False only when the activity surely has no assignment in the schedule's library.
  bool mayBeAssigned(const schedule::Activity* activity) const {
    const std::size_t at = positions.positionOf(activity);
    return at == xer::ActivityPositions::npos || assignedByPosition[at];
  }
};

// Builds the lump-sum assignments in a library of the export's own, leaving the schedule's
// resources untouched. It runs whatever skipLumpSum says; the option is honoured where the library
// is read. Without a root cost account the library holds the resource but no assignment.
void addLumpSumAssignments(Export& e) {
  e.lumpSum.addResource(e.lumpSumResource);
  const auto& root = e.schedule.getRootCostAccount();
  if (root == nullptr) return;
  for (const schedule::Activity* charged : root->getAllActivities()) {
    if (charged->getTotalCost().thousandths == 0) continue;
    // Goes through the uuid to get from the charged activity to the schedule's own, as a non-const
    // pointer; a charge whose activity the schedule lacks is left out.
    schedule::Activity* activity = e.schedule.findActivityByUuid(charged->getUuid());
    if (activity == nullptr) continue;
    // Costs are counted in thousandths: 12500 becomes a total of 12.5 units, which at one currency
    // unit each carry the same cost.
    e.lumpSum.addAssignment(schedule::ResourceAssignment(
        activity, e.lumpSumResource, schedule::ResourceAssignment::Total,
        static_cast<double>(charged->getTotalCost().thousandths) / 1000.0, schedule::ResourceAssignment::Prorated));
  }
}

void writeHeader(std::ostream& out) {
  const schedule::Instant today(base::currentTime().date());
  out << "ERMHDR\t7.0\t" << formatXerDate(today, false)
      << "\tProject\tadmin\tAdministrator\tdbxDatabaseNoName\tProject Management\tUSD\n";
}

void writeObs(std::ostream& out, Export& e) {
  Table table = tableOf("OBS", xer::obsColumns());
  Row row = e.row();
  row.setObsNode(&e.obsMarker);
  table.addRow(row);
  table.write(out);
}

void writeProject(std::ostream& out, Export& e) {
  Table table = tableOf("PROJECT", xer::projectColumns());
  Row row = e.row();
  row.setProject(&e.project);
  row.setStorepoint(&e.storepoint);
  row.setWbsNode(e.wbs.get());
  row.setCalendar(e.schedule.getDefaultCalendar());
  table.addRow(row);
  table.write(out);
}

void writeCalendars(std::ostream& out, Export& e) {
  Table table = tableOf("CALENDAR", xer::calendarColumns());
  for (const auto& calendar : e.schedule.getCalendars()) {
    Row row = e.row();
    row.setCalendar(calendar);
    row.setProject(&e.project);
    row.setStorepoint(&e.storepoint);
    table.addRow(row);
  }
  table.write(out);
}

void writeScheduleOptions(std::ostream& out, Export& e) {
  Table table = tableOf("SCHEDOPTIONS", xer::scheduleOptionsColumns());
  Row row = e.row();
  row.setProject(&e.project);
  table.addRow(row);
  table.write(out);
}

void writeWbs(std::ostream& out, Export& e) {
  Table table = tableOf("PROJWBS", xer::projectWbsColumns());
  table.reserveRows(e.wbsNodes.size());
  for (const WbsNode* node : e.wbsNodes) {
    Row row = e.row();
    row.setProject(&e.project);
    row.setObsNode(&e.obsMarker);
    row.setWbsNode(node);
    table.addRow(row);
  }
  table.write(out);
}

// The schedule's resources, then the lump sum when it is exported.
std::vector<std::shared_ptr<schedule::Resource>> exportedResources(const Export& e) {
  std::vector<std::shared_ptr<schedule::Resource>> resources = e.schedule.getResourceLibrary().getResources();
  if (!e.options.skipLumpSum)
    for (const auto& resource : e.lumpSum.getResources()) resources.push_back(resource);
  return resources;
}

// Both tables are made from the same list, so each RSRC row has its RSRCRATE row. The first table
// is written out before the second, since the rows of two tables must not interleave.
void writeResources(std::ostream& out, Export& e, const std::vector<std::shared_ptr<schedule::Resource>>& resources) {
  Table table = tableOf("RSRC", xer::resourceColumns());
  for (const auto& resource : resources) {
    Row row = e.row();
    row.setResource(resource);
    row.setCalendar(e.schedule.getDefaultCalendar());
    row.setSequenceNumber(100);
    table.addRow(row);
  }
  table.write(out);
  Table rates = tableOf("RSRCRATE", xer::resourceRateColumns());
  for (const auto& resource : resources) {
    Row row = e.row();
    row.setResource(resource);
    row.setRateOwner(resource);
    rates.addRow(row);
  }
  rates.write(out);
}

// Picks the one resource a TASK row names: the first of the activity's own assignments, else the
// lump sum when it is exported and the activity has a cost, else null. Asking mayBeAssigned first
// spares the library lookup for activities known to have no assignment.
std::shared_ptr<schedule::Resource> taskResource(const Export& e, const schedule::Activity* activity) {
  if (e.mayBeAssigned(activity)) {
    const auto assigned = e.schedule.getResourceLibrary().getAssignments(activity);
    if (!assigned.empty()) return assigned.begin()->getResource();
  }
  if (!e.options.skipLumpSum && activity->getTotalCost().thousandths != 0 && e.lumpSum.getResourceCount() > 0)
    return e.lumpSumResource;
  return nullptr;
}

// Asks the cache for a whole activity: the TASK rows read most of it, and
// in WBS order consecutive rows lie far apart.
void prefetchActivity(const schedule::Activity* activity) {
  constexpr std::uintptr_t kLine = 64;
  // Rounds down to the start of a line, so an object that begins mid-line is covered too: 200
  // bytes at 0x1050 give first 0x1040 and last 0x1117, and the lines at 0x1040, 0x1080, 0x10C0 and
  // 0x1100 are requested.
  const auto first = reinterpret_cast<std::uintptr_t>(activity) & ~(kLine - 1);
  const auto last = reinterpret_cast<std::uintptr_t>(activity) + sizeof(schedule::Activity) - 1;
  for (std::uintptr_t at = first; at <= last; at += kLine) __builtin_prefetch(reinterpret_cast<const void*>(at));
}

void writeTasks(std::ostream& out, Export& e) {
  // TableWriter takes the stream when it is made, unlike Table, which is filled and then written,
  // so nothing else may write to out while it lives. The column list depends on whether the
  // schedule has resources.
  xer::TableWriter table(out, "TASK", xer::taskColumns(e.schedule.getResourceLibrary().getResourceCount() > 0));
  constexpr std::size_t kAhead = 4;
  for (const WbsNode* node : e.wbsNodes) {
    const auto& activities = node->getActivities();
    // Requests the first four; after that, each row requests the activity four places on, so none
    // is requested twice: of six activities, 0 to 3 are requested here, 4 at row 0 and 5 at row 1.
    for (std::size_t at = 0; at < std::min(kAhead, activities.size()); ++at) prefetchActivity(activities[at]);
    for (std::size_t at = 0; at < activities.size(); ++at) {
      if (at + kAhead < activities.size()) prefetchActivity(activities[at + kAhead]);
      const schedule::Activity* activity = activities[at];
      Row row = e.row();
      row.setActivity(activity);
      row.setProject(&e.project);
      row.setWbsNode(node);
      row.setCalendar(e.calendarOf(activity));
      if (auto resource = taskResource(e, activity)) row.setResource(std::move(resource));
      table.addRow(row);
    }
  }
}

void writeCodeValues(std::ostream& out, Export& e) {
  Table table = tableOf("ACTVCODE", xer::codeValueColumns());
  for (const schedule::ActivityCode& code : e.schedule.getActivityCodes()) {
    if (isWbsLevelCode(code)) continue;
    // Restarts for each code, and the none value takes the number after the last value: three
    // values get 1 to 3 and the none value gets 4.
    std::int32_t position = 0;
    const auto addValue = [&](const schedule::ActivityCode::Value& value) {
      Row row = e.row();
      row.setActivityCode(&code);
      row.setCodeValue(&value);
      row.setProject(&e.project);
      row.setStorepoint(&e.storepoint);
      row.setSequenceNumber(++position);
      table.addRow(row);
    };
    for (const auto& value : code.getValues()) addValue(value);
    addValue(code.getNoneValue());
  }
  table.write(out);
}

void writeRelationships(std::ostream& out, Export& e) {
  xer::TableWriter table(out, "TASKPRED", xer::relationshipColumns());
  std::vector<schedule::Relationship> relationships;
  e.schedule.getRelationships(relationships);
  e.ids.reserveRelationships(relationships.size());
  for (const schedule::Relationship& relationship : relationships) {
    Row row = e.row();
    row.setRelationship(relationship);
    row.setProject(&e.project);
    row.setStorepoint(&e.storepoint);
    table.addRow(row);
  }
}

// Serves both libraries through the same writer, so that lump-sum rows follow the schedule's own
// in one TASKRSRC table. Within a library the rows come grouped by resource.
void addAssignmentRows(xer::TableWriter& table, Export& e, const schedule::ResourceLibrary& library) {
  for (const auto& resource : library.getResources()) {
    for (const schedule::ResourceAssignment& assignment : library.getAssignmentsOfResource(resource)) {
      Row row = e.row();
      row.setAssignment(assignment);
      row.setResource(assignment.getResource());
      row.setActivity(assignment.getActivity());
      row.setCalendar(e.calendarOf(assignment.getActivity()));
      row.setProject(&e.project);
      table.addRow(row);
    }
  }
}

void writeAssignments(std::ostream& out, Export& e) {
  xer::TableWriter table(out, "TASKRSRC", xer::assignmentColumns());
  addAssignmentRows(table, e, e.schedule.getResourceLibrary());
  if (!e.options.skipLumpSum) addAssignmentRows(table, e, e.lumpSum);
}

void writeCodeAssignments(std::ostream& out, Export& e) {
  // By uuid, as an activity's assignments are ordered: the two are walked side by side.
  std::vector<std::pair<schedule::Uuid, const schedule::ActivityCode*>> exportedCodes;
  for (const schedule::ActivityCode& code : e.schedule.getActivityCodes())
    if (!isWbsLevelCode(code)) exportedCodes.emplace_back(code.getUuid(), &code);
  std::stable_sort(exportedCodes.begin(), exportedCodes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Of codes sharing a uuid, the first listed stands for them.
  exportedCodes.erase(std::unique(exportedCodes.begin(), exportedCodes.end(),
                                  [](const auto& a, const auto& b) { return a.first == b.first; }),
                      exportedCodes.end());
  xer::TableWriter table(out, "TASKACTV", xer::codeAssignmentColumns());
  std::size_t position = 0;
  for (auto it = e.schedule.activitiesBegin(); it != e.schedule.activitiesEnd(); ++it, ++position) {
    const schedule::Activity* activity = *it;
    // Not bounds-checked: heldCodes has one entry per activity because
    // codeAssignmentsInStorageOrder walked the same iterators. Activities added or removed in
    // between would shift the pairing.
    const schedule::HeldCodes held = e.heldCodes[position];
    if (held.empty()) continue;
    // Ordered by code uuid, so that the rows of an activity are the same in every export.
    auto code = exportedCodes.begin();
    // A merge of two lists sorted by uuid, in which code never moves back. With exported codes 2,
    // 5, 7 and held codes 3, 5, the 3 moves code to 5 and is skipped, then the 5 matches. Held
    // codes out of order would lose rows.
    for (const auto& [codeUuid, valueUuid] : held) {
      while (code != exportedCodes.end() && code->first < codeUuid) ++code;
      if (code == exportedCodes.end()) break;
      // The held code is not exported, for example a WBS level code; code stays put because the
      // next held uuid may be the one it points at.
      if (code->first != codeUuid) continue;
      const schedule::ActivityCode::Value* value = code->second->findValue(valueUuid);
      if (value == nullptr) continue;
      Row row = e.row();
      row.setActivity(activity);
      row.setActivityCode(code->second);
      row.setCodeValue(value);
      row.setProject(&e.project);
      row.setStorepoint(&e.storepoint);
      table.addRow(row);
    }
  }
}

void writeCodes(std::ostream& out, Export& e) {
  Table table = tableOf("ACTVTYPE", xer::codeColumns());
  std::int32_t position = 0;
  for (const schedule::ActivityCode& code : e.schedule.getActivityCodes()) {
    // Counted before the skip, so numbers follow the place in the whole list and may leave gaps:
    // codes A, "WBS Level 1", B give A 1 and B 3.
    ++position;
    if (isWbsLevelCode(code)) continue;
    Row row = e.row();
    row.setActivityCode(&code);
    row.setProject(&e.project);
    row.setStorepoint(&e.storepoint);
    row.setSequenceNumber(position);
    table.addRow(row);
  }
  table.write(out);
}

}  // namespace

std::shared_ptr<schedule::Resource> makeLumpSumResource() {
  return std::make_shared<schedule::Resource>("Lump Sum", schedule::Resource::Labor, "Dollars",
                                              schedule::BaseUnit::Days, 0.0, 1.0, schedule::currency_t(1000),
                                              schedule::currency_t(0));
}

bool writeXer(std::ostream& out, const schedule::ProjectManager& project, XerExportOptions options) {
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr || storepoint->activityManager == nullptr) {
    LOG(ERROR) << "XER export of a project without an active storepoint";
    return false;
  }
  Export e(project, *storepoint, std::move(options));
  // Gathered once and used twice: by the tree builder just below and later by
  // writeCodeAssignments.
  e.heldCodes = codeAssignmentsInStorageOrder(e.schedule);
  e.wbs = buildXerWbs(project, e.options.projectName, e.options.shortName, e.options.wbsSource, e.heldCodes);
  e.wbsNodes = wbsNodesBreadthFirst(*e.wbs);
  // Has to precede the reserve below, which counts these assignments, and exportedResources, which
  // reads the lump-sum library.
  addLumpSumAssignments(e);

  // Done before the first row is made, so that activity identifiers follow positions from the
  // start.
  e.ids.numberActivitiesAt(e.positions);
  e.gatherByPosition();
  // The schedule's activities are numbered by position: no room for them in the index.
  e.ids.reserve(0, e.schedule.getResourceLibrary().getAssignmentCount() + e.lumpSum.getAssignmentCount());
  writeHeader(out);
  writeObs(out, e);
  // UDFTYPE here and UDFVALUE at the end consist of their headings alone, without rows.
  out << "%T\tUDFTYPE\n%F\tudf_type_id\ttable_name\tudf_type_name\tudf_type_label\tlogical_data_type\n";
  writeProject(out, e);
  writeCalendars(out, e);
  writeScheduleOptions(out, e);
  writeWbs(out, e);
  const auto resources = exportedResources(e);
  writeResources(out, e, resources);
  writeTasks(out, e);
  writeCodeValues(out, e);
  writeRelationships(out, e);
  writeAssignments(out, e);
  writeCodeAssignments(out, e);
  writeCodes(out, e);
  out << "%T\tUDFVALUE\n%F\tudf_type_id\tfk_id\tproj_id\tudf_date\tudf_text\tudf_number\n%E";
  // Flushing pushes buffered bytes out first, so a write that fails only at that point still shows
  // in fail().
  out.flush();
  return !out.fail();
}

}  // namespace prj_convert
