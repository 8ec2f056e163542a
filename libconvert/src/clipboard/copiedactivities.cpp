#include "clipboard/copiedactivities.h"

#include "largepages.h"
#include "organization/activityitemindex.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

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

// The relationships among the sources as the schedule lists them among a set
// of activities (each source's successors, in the order of `sources`, a source
// given twice once), re-pointed at the first copy of each end.
void copyRelationships(const std::vector<const schedule::Activity*>& sources,
                       const schedule::ActivityIndex<schedule::Activity*>& copyOf, std::size_t successorCount,
                       ActivityBundle& bundle) {
  bundle.relationships.reserve(successorCount);
  base::adviseLargePages(bundle.relationships.data(), successorCount * sizeof(schedule::Relationship));
  auto copy = bundle.activities.begin();
  for (const schedule::Activity* source : sources) {
    const bool first = copyOf.find(source) == &*copy;
    ++copy;
    if (!first) continue;
    for (const schedule::Relationship& relationship : source->getSuccessors()) {
      schedule::Activity* successor = copyOf.find(relationship.getSuccessor());
      if (successor == nullptr) continue;
      schedule::Relationship& copied = bundle.relationships.emplace_back(relationship);
      copied.setPredecessor(copyOf.find(relationship.getPredecessor()));
      copied.setSuccessor(successor);
    }
  }
}

}  // namespace

ActivityBundle copyActivities(const std::vector<const schedule::Activity*>& sources,
                              const schedule::ActivityManager& schedule, schedule::Layout& layout) {
  ActivityBundle bundle;
  bundle.activities.reserve(sources.size());
  // Looked up once per relationship end and assignment: one probe of a flat
  // array rather than a hashed node each.
  schedule::ActivityIndex<schedule::Activity*> copyOf;
  copyOf.reserve(sources.size());
  bundle.networkLines.reserve(sources.size());
  bundle.codeRanges.reserve(sources.size());
  // Read while the source is at hand: the room the relationships among the
  // copies can take at most, so that their list is allocated once.
  std::size_t successorCount = 0;
  for (const schedule::Activity* source : sources) {
    const std::size_t position = bundle.activities.size();
    schedule::Activity& copy = bundle.activities.emplace_back(*source);
    if (copyOf.find(source) == nullptr) {
      copyOf.set(source, &copy);
      successorCount += source->getSuccessors().size();
    }
    bundle.networkLines.emplace_back(layout.getNetworkLine(source->getUuid()));
    bundle.setCodeValues(position, schedule.codesOf(*source));
  }
  copyRelationships(sources, copyOf, successorCount, bundle);
  bundle.codes = schedule.getActivityCodes();
  bundle.userDefinedFields = schedule.getUserDefinedFields();
  bundle.resources = std::make_shared<schedule::ResourceLibrary>();
  bundle.resources->copyAssignments(schedule.getResourceLibrary(),
                                    [&copyOf](const schedule::Activity* source) { return copyOf.find(source); });
  copyCalendars(sources, schedule, bundle);
  return bundle;
}

}  // namespace prj_convert
