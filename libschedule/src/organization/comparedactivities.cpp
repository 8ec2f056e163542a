/*
 * Finds, for one activity, its counterparts in the compared storepoints and attaches each with the
 * bar style for its type. The constructor settles the storepoints and the matching rule; addTo
 * then runs once per activity and asks styleFor, which fills a small table per storepoint as types
 * turn up. The layout is held by reference and the storepoints by raw pointer, so both must
 * outlive this object.
 */
#include "organization/comparedactivities.h"

#include "activity.h"
#include "activitymanager.h"
#include "columns/column.h"
#include "columns/identitycolumns.h"
#include "layout/layout.h"
#include "organization/organizedactivity.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace schedule {

namespace {

// By activity type.
constexpr std::array<const char*, 6> kStyleNames = {"Bar Activity", "Start Milestone", "Finish Milestone",
                                                    "Start Flag",   "Finish Flag",     "Hammock"};

bool matchesById(const Layout& layout) {
  // Without a match column the answer is false and activities are matched by uuid. The names are C
  // strings, so strcmp compares their text where == would compare addresses.
  const std::shared_ptr<Column>& column = layout.getComparisonMatchColumn();
  return column && std::strcmp(column->name(), IdColumn().name()) == 0;
}

}  // namespace

ComparedActivities::ComparedActivities(ProjectManager& project, Layout& layout, const Uuid& activeStorepoint)
    : layout_(layout), matchById_(matchesById(layout)) {
  for (const StorepointComparison& comparison : layout.getComparisons()) {
    if (!project.hasStorepoint(comparison.uuid)) continue;
    Storepoint* storepoint = project.getStorepoint(comparison.uuid);
    compared_.push_back({comparison, storepoint, storepoint->uuid == activeStorepoint});
  }
}

void ComparedActivities::addTo(OrganizedActivity& item, const Activity& activity) {
  for (Compared& compared : compared_) {
    const ActivityManager& schedule = *compared.storepoint->activityManager;
    Activity* counterpart =
        matchById_ ? schedule.findActivityById(activity.getId()) : schedule.findActivityByUuid(activity.getUuid());
    if (counterpart == nullptr) continue;
    item.addStorepoint(counterpart, compared.isKey, compared.comparison.uuid);
    // A null style still leaves the counterpart's entry in place, only without drawing info.
    if (auto style = styleFor(compared, counterpart->getType()))
      item.addDrawingInfo(std::move(style), compared.storepoint->uuid);
  }
}

std::shared_ptr<BarDrawingInfo> ComparedActivities::styleFor(Compared& compared, std::int32_t type) {
  if (!Activity::isValidType(type)) {
    LOG(ERROR) << "Invalid Activity Type while organizing.";
    // Falling back to Task keeps the index below inside the six-element arrays.
    type = Activity::Task;
  }
  StyleSlot& slot = compared.styles[static_cast<std::size_t>(type)];
  // Tests the optional, not the pointer in it: a stored null counts as looked up, so a missing
  // style is not asked for again.
  if (!slot) {
    const std::string name = kStyleNames[static_cast<std::size_t>(type)];
    try {
      // The active storepoint takes the layout's own bar, the others the bar set for their
      // comparison.
      slot = compared.isKey ? layout_.getBar(name) : layout_.getComparisonBar(compared.comparison, name);
    } catch (const std::runtime_error&) {
      // Logged by the layout; the rows of this type draw no bar for the storepoint.
      slot = std::shared_ptr<BarDrawingInfo>();
    }
  }
  return *slot;
}

}  // namespace schedule
