/*
 * Proposes IDs from a map that holds the highest ID for each sequence of text parts. The first
 * proposal that needs the map fills it from the schedule. From then on each added ID must pass
 * through noteAdded, or a later proposal could repeat it.
 */
#include "xer/xeractivityids.h"

#include "activity.h"
#include "activitymanager.h"

#include <sstream>
#include <variant>

namespace prj_convert {

std::string textPartsKey(const schedule::ActivityIdComponents& id) {
  std::string key;
  for (const auto& component : id.components()) {
    if (const auto* text = std::get_if<std::string>(&component)) {
      // The length keeps neighbouring parts apart: "A1B" gives "1:A1:B", but "AB" gives "2:AB".
      key += std::to_string(text->size());
      key += ':';
      key += *text;
    }
  }
  return key;
}

std::string XerActivityIdIndex::suggest(const std::string& id) {
  // Only when `id` itself is taken does suggestActivityId look for a gap
  // after it; an import prefix ("" or "<project> - ") hardly ever is one.
  if (manager_.hasActivity(id)) return schedule::suggestActivityId(manager_, id, step_);
  if (!built_) build();
  const auto found = highest_.find(textPartsKey(schedule::ActivityIdComponents(id)));
  if (found == highest_.end()) return "10";
  std::ostringstream text;
  text << found->second.incremented(step_);
  return text.str();
}

void XerActivityIdIndex::noteAdded(std::string_view id) {
  // Before the map is built nothing is lost, since build will meet the ID in the schedule.
  if (built_) note(schedule::ActivityIdComponents(id));
}

void XerActivityIdIndex::build() {
  built_ = true;
  for (auto it = manager_.activitiesBegin(); it != manager_.activitiesEnd(); ++it) note((*it)->getIdComponents());
}

void XerActivityIdIndex::note(const schedule::ActivityIdComponents& id) {
  auto [entry, added] = highest_.try_emplace(textPartsKey(id), id);
  // Natural order puts "A100" above "A20", which plain text order would not.
  if (!added && entry->second < id) entry->second = id;
}

}  // namespace prj_convert
