#include "organization/activitycodetree.h"

#include "activity.h"
#include "activitymanager.h"
#include "columns/sortactivities.h"
#include "layout/layout.h"
#include "storepoint.h"

#include <glog/logging.h>

#include <utility>

namespace schedule {

namespace {

// The code assignments of each activity (null: none), in the list's order.
std::vector<const CodeAssignmentMap*> assignmentsOf(const std::vector<Activity*>& activities,
                                                    const ActivityManager& am) {
  const ActivityCodeAssignments& all = am.getAllCodeAssignments();
  std::vector<const CodeAssignmentMap*> assignments(activities.size(), nullptr);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    const auto held = all.find(activities[i]->getUuid());
    if (held != all.end()) assignments[i] = &held->second;
  }
  return assignments;
}

}  // namespace

ActivityCodeTree::ActivityCodeTree(std::vector<Activity*> activities, Storepoint& storepoint, const Layout& layout,
                                   UnknownCodes unknownCodes)
    : storepointUuid_(storepoint.uuid) {
  ColumnContext context;
  context.storepoint = &storepoint;
  context.layout = &layout;
  sortActivities(activities, context);

  const ActivityManager& am = *storepoint.activityManager;
  std::vector<Level> levels;
  std::vector<Uuid> unknown;
  const std::vector<CodeOption> shown = layout.getShownCodeOptions();
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Uuid& code = shown[i].codeUuid;
    shownLevel_.try_emplace(code, static_cast<int>(i));
    if (!am.hasActivityCode(code)) {
      unknown.push_back(code);
      continue;
    }
    const ActivityCode* activityCode = am.getActivityCode(code);
    levels.push_back({activityCode, ValuePositions(*activityCode)});
  }

  root_ = std::make_unique<OrganizedActivityCodeValue>(Uuid{}, Uuid{}, 0.0,
                                                       levels.empty() ? &placeholder_ : levels.front().code, nullptr);
  const std::vector<const CodeAssignmentMap*> assignments = assignmentsOf(activities, am);
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (unknownCodes == LogUnknownCodes) {
      for (const Uuid& code : unknown)
        LOG(ERROR) << "Could not look up " << uuidToString(code) << " found in displayed code";
    }
    place(activities[i], levels, assignments[i]);
  }
}

void ActivityCodeTree::place(Activity* activity, const std::vector<Level>& levels,
                             const CodeAssignmentMap* assignments) {
  OrganizedActivityCodeValue* current = root_.get();
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const Level& level = levels[i];
    Uuid value{};
    if (assignments != nullptr) {
      const auto assigned = assignments->find(level.code->getUuid());
      if (assigned != assignments->end()) value = assigned->second;
    }
    if (value == level.code->getNoneValue().uuid) break;
    const std::size_t position = level.positions.of(value);
    OrganizedActivityCodeValue* child = current->findChild(position);
    if (child == nullptr) {
      // One heading gathers "no value" and the values the code does not list;
      // it shows as the heading without a value whichever activity came first.
      const Uuid& headingValue = position == level.positions.noValue() ? Uuid{} : value;
      const ActivityCode* childCode = i + 1 < levels.size() ? levels[i + 1].code : &placeholder_;
      child = current->addChild(
          std::make_unique<OrganizedActivityCodeValue>(level.code->getUuid(), headingValue, 0.0, childCode, current),
          position);
    }
    current = child;
  }
  auto bar = std::make_unique<OrganizedBarActivity>();
  bar->addStorepoint(activity, true, storepointUuid_);
  current->addActivity(std::move(bar));
}

int ActivityCodeTree::levelOf(const OrganizedActivityCodeValue& heading) const {
  auto found = shownLevel_.find(heading.code);
  return found == shownLevel_.end() ? 0 : found->second;
}

}  // namespace schedule
