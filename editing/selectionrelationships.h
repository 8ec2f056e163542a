#pragma once
// The relationships Edit > Link Selection makes and Edit > Unlink Selection
// removes among the selected activities. Hammocks take their dates from the
// activities they span, so neither ever relates one by these commands.
//
//   auto links = chainedLinks(organization.getActivities(), selection, Relationship::FS);
//   auto gone = relationshipsAmongSelected(schedule, selection, Relationship::FS);
//
// Link chains the walked activities: A, B and C selected in this row order
// give A to B and B to C, never A to C.

#include "activityselection.h"
#include "relationshipspec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace editing {

// One relationship of `type`, lag 0 days, from each selected activity of
// `rows` to the next one, in row order; hammocks and unselected rows are
// passed over.
std::vector<RelationshipSpec> chainedLinks(const std::vector<schedule::Activity*>& rows,
                                           const ActivitySelection& selection, std::int32_t type);

// The relationships whose two ends are selected and neither is a hammock;
// with `type`, only those of that type.
std::vector<RelationshipSpec> relationshipsAmongSelected(const schedule::ActivityManager& schedule,
                                                         const ActivitySelection& selection,
                                                         std::optional<std::int32_t> type);

}  // namespace editing
