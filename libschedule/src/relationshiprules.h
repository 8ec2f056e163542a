#pragma once
// Which relationship types may join two activity types.
//
//   allowedRelationshipTypes(Activity::Task, Activity::FinishMilestone);          // SF and FF
//   coerceRelationshipType(Activity::Task, Activity::FinishMilestone, Relationship::SS);   // SF
//
// Flags and hammocks can be successors of any type but never predecessors.
// Commands, file readers and converters pass every relationship they build
// through coerceRelationshipType before adding it to a schedule.

#include "activity.h"
#include "relationship.h"

#include <bitset>
#include <cstdint>

namespace schedule {

// Bit t is set when type t (Relationship::SS = 0 ... Relationship::FF = 3) is allowed.
using RelationshipTypeSet = std::bitset<4>;

RelationshipTypeSet allowedRelationshipTypes(std::int32_t predecessorType, std::int32_t successorType);

// The wanted type when allowed, else the nearest allowed one (FS, SF, FF for a
// wanted SS; SS, FF, FS for SF; FF, SS, SF for FS; FS, SF, SS for FF); -1 when
// no type is possible or the wanted type is not one of the four.
std::int32_t coerceRelationshipType(std::int32_t predecessorType, std::int32_t successorType, std::int32_t wanted);

}  // namespace schedule
