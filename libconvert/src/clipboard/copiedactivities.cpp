#include "clipboard/copiedactivities.h"

#include <unordered_map>

namespace prj_convert {

namespace {

void copyCalendars(const std::vector<const schedule::Activity*>& sources, const schedule::ActivityManager& schedule,
                   ActivityBundle& bundle) {
  if (const auto& standard = schedule.getDefaultCalendar()) {
    bundle.defaultCalendar = std::make_shared<schedule::Calendar>(*standard);
  }
  for (const schedule::Activity* source : sources) {
    if (schedule.usesDefaultCalendar(source)) continue;
    const std::shared_ptr<schedule::Calendar>& own = schedule.getCalendar(source);
    if (!own) continue;
    auto [entry, added] = bundle.calendars.try_emplace(own->getName());
    if (added) entry->second = std::make_shared<schedule::Calendar>(*own);
    bundle.activityCalendars[source->getId()] = entry->second;
  }
}

}  // namespace

ActivityBundle copyActivities(const std::vector<const schedule::Activity*>& sources,
                              const schedule::ActivityManager& schedule, schedule::Layout& layout) {
  ActivityBundle bundle;
  std::unordered_map<const schedule::Activity*, schedule::Activity*> copyOf;
  copyOf.reserve(sources.size());
  std::vector<schedule::Activity*> copies;
  copies.reserve(sources.size());
  for (const schedule::Activity* source : sources) {
    schedule::Activity& copy = bundle.activities.emplace_back(*source);
    copyOf.emplace(source, &copy);
    copies.push_back(&copy);
    bundle.networkLines[source->getUuid()] = layout.getNetworkLine(source->getUuid());
  }
  for (schedule::Relationship relationship : schedule.getRelationshipsAmong(sources)) {
    relationship.setPredecessor(copyOf.at(relationship.getPredecessor()));
    relationship.setSuccessor(copyOf.at(relationship.getSuccessor()));
    bundle.relationships.push_back(relationship);
  }
  bundle.codeAssignments = schedule.getCodeAssignmentsFor(sources);
  bundle.codes = schedule.getActivityCodes();
  bundle.userDefinedFields = schedule.getUserDefinedFields();
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  bundle.resources->mergeAssignments(schedule.getResourceLibrary(), sources);
  bundle.resources->replaceActivities(copies);
  copyCalendars(sources, schedule, bundle);
  return bundle;
}

}  // namespace prj_convert
