/*
 * Writes the active schedule as two CSV texts, a table of activities and a headerless list of
 * relationships. Both exports go through one sorted copy of the manager's activity list, so the
 * two texts agree in their order. The table is formatted by the clipboard's CSV writer, while the
 * relationship lines are put together here. Without an active schedule both answer false before a
 * byte is written.
 */
#include "csv_export/csvexport.h"

#include "activity.h"
#include "activityidorder.h"
#include "activitymanager.h"
#include "clipboard/activitiescsv.h"
#include "layout/availablecolumns.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "relationship.h"
#include "storepoint.h"
#include "uuid.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

namespace {

std::vector<const schedule::Activity*> activitiesById(const schedule::ActivityManager& manager) {
  std::vector<schedule::Activity*> stored;
  manager.getActivities(stored);
  std::vector<const schedule::Activity*> activities(stored.begin(), stored.end());
  // The text settles IDs whose components are equal (A7 and A007).
  schedule::sortActivitiesById(activities, schedule::IdTies::ByText);
  return activities;
}

void writeRelationshipId(const std::string& id, std::ostream& out) {
  if (id.find_first_of(",\"\r\n") == std::string::npos) {
    out << id;
  } else {
    writeQuotedCsvField(id, out);
  }
}

std::string_view typeCode(std::int32_t type) {
  switch (type) {
    case schedule::Relationship::SS:
      return "SS";
    case schedule::Relationship::SF:
      return "SF";
    case schedule::Relationship::FF:
      return "FF";
    default:
      return "FS";
  }
}

}  // namespace

bool exportActivitiesCsv(schedule::ProjectManager& project, std::ostream& out) {
  schedule::Storepoint* storepoint = project.getActiveStorepoint();
  if (storepoint == nullptr || !storepoint->activityManager) return false;
  const std::vector<std::shared_ptr<schedule::Column>> columns =
      schedule::makeAvailableColumns(&project, storepoint, false, false);
  // The layout is local and dropped on return, so the cells take no formatting from a layout of
  // the project.
  schedule::Layout layout("dummy", schedule::newUuid());
  layout.setActiveStorepoint(storepoint->uuid, storepoint->name);
  writeActivitiesCsv(activitiesById(*storepoint->activityManager), *storepoint, columns, layout, out);
  // The flush comes before the state is read: a write that fails only when the buffered bytes go
  // out would otherwise be answered with true.
  out.flush();
  return static_cast<bool>(out);
}

bool writeRelationshipsCsv(schedule::ProjectManager& project, std::ostream& out) {
  const schedule::ActivityManager* manager = project.getActiveActivityManager();
  if (manager == nullptr) return false;
  for (const schedule::Activity* activity : activitiesById(*manager)) {
    // Only successor lists are walked, so a relationship is not written a second time from its
    // successor's side.
    for (const schedule::Relationship& relationship : activity->getSuccessors()) {
      writeRelationshipId(activity->getId(), out);
      out << ',';
      writeRelationshipId(relationship.getSuccessor()->getId(), out);
      out << ',' << relationship.getLag().count << ',' << typeCode(relationship.getType()) << '\n';
    }
  }
  out.flush();
  return static_cast<bool>(out);
}

}  // namespace prj_convert
