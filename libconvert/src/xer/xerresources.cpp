/*
 * Reads the resource rows of an XER database into the schedule's resource library and then turns
 * the task rows that use them into assignments. readResources checks each row through makeResource
 * and fills a map from the file's resource ids to library objects; readAssignments looks its ids
 * up in that map, so the resources have to be read first. Rows with missing or unusable values are
 * logged and skipped, while an SQLite step error ends the import with false and rolls nothing
 * back.
 */
#include "xer/xerresources.h"

#include "activity.h"
#include "activitymanager.h"
#include "native/currencyunits.h"
#include "resourcelibrary.h"
#include "resources.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace prj_convert {

namespace {

using ResourceIdMap = std::unordered_map<std::int32_t, std::shared_ptr<schedule::Resource>>;

// Both the default and the maximum quantity of a resource are multiplied by this, so changing it
// shifts every imported resource.
constexpr double hoursPerDay = 8.0;

// Keeps NULL apart from a stored 0, so that the caller can pick a default or skip the row.
std::optional<double> optionalDouble(const SqliteStatement& row, int column) {
  if (row.isNull(column)) return std::nullopt;
  return row.columnDouble(column);
}

// The match is exact, case included; other text gives nullopt, on which makeResource drops the
// row.
std::optional<schedule::Resource::Type> resourceTypeFromXer(std::string_view type) {
  if (type == "RT_Labor") return schedule::Resource::Labor;
  if (type == "RT_Equip") return schedule::Resource::NonLabor;
  if (type == "RT_Mat") return schedule::Resource::Material;
  return std::nullopt;
}

// The resource of a row that passed the checks; null (logged) when it fails one.
std::shared_ptr<schedule::Resource> makeResource(const SqliteStatement& row) {
  // The column numbers here and below follow the SELECT list in readResources: 0 is rsrc_id, 2
  // rsrc_name, 3 rsrc_short_name, 4 def_qty_per_hr, 5 max_qty_per_hr, 10 rsrc_type and 11
  // cost_per_qty. Reordering that list means renumbering these reads.
  if (row.isNull(0)) {
    LOG(WARNING) << "NULL resource id (skipping resource)";
    return nullptr;
  }
  if (row.columnInt(0) == 0) {
    LOG(WARNING) << "0 or non-numeric resource id (skipping resource)";
    return nullptr;
  }
  const std::optional<std::string_view> name = row.columnText(2);
  if (!name) {
    LOG(WARNING) << "NULL resource name (skipping resource)";
    return nullptr;
  }
  if (name->empty()) {
    LOG(WARNING) << "Blank resource name (skipping resource)";
    return nullptr;
  }
  // The short name must be present, but its text does not go into the Resource.
  if (row.isNull(3)) {
    LOG(WARNING) << "NULL resource short name (skipping resource)";
    return nullptr;
  }
  const std::optional<std::string_view> typeText = row.columnText(10);
  if (!typeText) {
    LOG(WARNING) << "NULL resource type (skipping resource)";
    return nullptr;
  }
  const std::optional<schedule::Resource::Type> type = resourceTypeFromXer(*typeText);
  if (!type) {
    LOG(WARNING) << "Invalid resource type (skipping resource)";
    return nullptr;
  }
  // NULL falls back to a default: with all three columns NULL the resource gets 1.0 * 8 = 8 units
  // per day, a maximum of 0 and a rate of 0. A stored def_qty_per_hr of 0.5 gives 4 units per day.
  // The rate is a price per unit, not per hour, so it is not multiplied by the hours.
  const double unitsPerHour = optionalDouble(row, 4).value_or(1.0);
  const double maximumPerHour = optionalDouble(row, 5).value_or(0.0);
  const double rate = optionalDouble(row, 11).value_or(0.0);
  return std::make_shared<schedule::Resource>(std::string(*name), *type, "units", schedule::BaseUnit::Days,
                                              maximumPerHour * hoursPerDay, unitsPerHour * hoursPerDay,
                                              currencyFromUnits(rate), currencyFromUnits(0.0));
}

// Each row's resource enters the library once by name: a name the library
// already holds names that resource, so assignments never point outside it.
bool readResources(const SqliteDatabase& database, schedule::ResourceLibrary& library, ResourceIdMap& resourcesById,
                   bool& prepared) {
  // The LEFT JOIN keeps resources that have no rate row. A resource with several rate rows comes
  // back once for each, and the lookup by name below maps the later ones to the object already in
  // the library.
  SqliteStatement rows = database.prepare(
      "SELECT \"rsrc_id\", \"rsrc_seq_num\", \"rsrc_name\", \"rsrc_short_name\", \"def_qty_per_hr\", "
      "\"max_qty_per_hr\", \"cost_qty_type\", \"active_flag\", \"auto_compute_acts_flag\", "
      "\"def_cost_qty_link_flag\", \"rsrc_type\", \"cost_per_qty\" FROM \"RSRC\" LEFT JOIN \"RSRCRATE\" "
      "USING(\"rsrc_id\") ORDER BY \"rsrc_seq_num\" ASC;");
  // Tells the caller that the statement did not prepare, which is no failure here: the function
  // still returns true, and the import then ends without assignments.
  prepared = static_cast<bool>(rows);
  if (!rows) return true;
  std::unordered_set<std::string> namesOfThisFile;
  for (;;) {
    const int result = rows.step();
    if (result == SQLITE_DONE) return true;
    if (result != SQLITE_ROW) {
      LOG(WARNING) << "SQLITE3 error";
      return false;
    }
    std::shared_ptr<schedule::Resource> resource = makeResource(rows);
    if (resource == nullptr) continue;
    const std::int32_t id = rows.columnInt(0);
    const std::string& name = resource->getName();
    // The set holds only names met in this run, so a name that was in the library beforehand is
    // reused without this warning.
    if (!namesOfThisFile.insert(name).second)
      LOG(WARNING) << "XER import: resource id " << id << " repeats the resource name '" << name
                   << "' (its assignments go to the first resource of that name)";
    // The library's own object replaces the one just built, whose type, quantities and rate are
    // then dropped. If the library refuses a new resource, its id stays out of the map and its
    // assignments are skipped later.
    if (std::shared_ptr<schedule::Resource> held = library.findResourceByName(name))
      resource = std::move(held);
    else if (!library.addResource(resource))
      continue;
    resourcesById[id] = resource;
  }
}

// The assignments of one activity's task id; false (logged) on a database error.
bool readAssignments(SqliteStatement& rows, schedule::Activity* activity, schedule::ResourceLibrary& library,
                     const ResourceIdMap& resourcesById) {
  for (;;) {
    const int result = rows.step();
    if (result == SQLITE_DONE) return true;
    if (result != SQLITE_ROW) {
      LOG(WARNING) << "SQLITE3 error during resource assignments: " << sqlite3_errmsg(sqlite3_db_handle(rows.get()));
      return false;
    }
    if (rows.isNull(0)) {
      LOG(WARNING) << "NULL resource id (skipping resource assignment)";
      continue;
    }
    const std::int32_t id = rows.columnInt(0);
    if (id == 0) {
      LOG(WARNING) << "0 or non-numeric resource id (skipping resource assignment)";
      continue;
    }
    // Columns 1, 3 and 4 are only tested for NULL; of the quantities, just target_qty in column 2
    // reaches the assignment.
    if (rows.isNull(1)) {
      LOG(WARNING) << "NULL remaining quantity (skipping resource assignment)";
      continue;
    }
    const std::optional<double> targetQuantity = optionalDouble(rows, 2);
    if (!targetQuantity) {
      LOG(WARNING) << "NULL target quantity (skipping resource assignment)";
      continue;
    }
    if (rows.isNull(3)) {
      LOG(WARNING) << "NULL remaining quantity per hour (skipping resource assignment)";
      continue;
    }
    if (rows.isNull(4)) {
      LOG(WARNING) << "NULL target quantity per hour (skipping resource assignment)";
      continue;
    }
    // An id is absent here when its resource row was skipped or refused, or when the file has no
    // such row.
    const auto resource = resourcesById.find(id);
    if (resource == resourcesById.end()) {
      LOG(WARNING) << "Could not look up resource by id: " << id << " (skipping resource assignment)";
      continue;
    }
    // A second row for the same activity and resource is refused by the
    // library, which keeps the first.
    library.addAssignment(schedule::ResourceAssignment(activity, resource->second, schedule::ResourceAssignment::Total,
                                                       *targetQuantity, schedule::ResourceAssignment::Prorated));
  }
}

}  // namespace

bool importXerResources(schedule::Storepoint& storepoint, const SqliteDatabase& database, std::int32_t projectId,
                        const std::unordered_map<schedule::Uuid, std::int32_t, schedule::UuidHash>& taskIdByActivity) {
  schedule::ActivityManager& manager = *storepoint.activityManager;
  schedule::ResourceLibrary& library = manager.getResourceLibrary();
  ResourceIdMap resourcesById;
  bool prepared = false;
  if (!readResources(database, library, resourcesById, prepared)) return false;
  if (!prepared) return true;

  // Prepared once and run again for each activity with new bindings.
  SqliteStatement rows = database.prepare(
      "SELECT \"rsrc_id\", \"remain_qty\", \"target_qty\", \"remain_qty_per_hr\", \"target_qty_per_hr\" FROM "
      "\"TASKRSRC\" WHERE \"task_id\"=? AND \"proj_id\"=?;");
  if (!rows) {
    LOG(ERROR) << "Could not prepare resource assignments statement";
    return false;
  }
  for (auto it = manager.activitiesBegin(); it != manager.activitiesEnd(); ++it) {
    schedule::Activity* activity = *it;
    const auto taskId = taskIdByActivity.find(activity->getUuid());
    // Activities without a task id in the map, which the caller supplies, get no assignments.
    if (taskId == taskIdByActivity.end()) continue;
    rows.bindInt(1, taskId->second);
    rows.bindInt(2, projectId);
    if (!readAssignments(rows, activity, library, resourcesById)) return false;
    // SQLite refuses new bindings on a statement that has been stepped and not reset, so this must
    // come before the next activity's bindInt calls.
    rows.reset();
  }
  return true;
}

}  // namespace prj_convert
