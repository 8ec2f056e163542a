#include "p3_import/p3relationshiptypes.h"

#include "relationshiprules.h"
#include "xer/xerrelationships.h"

namespace prj_convert {

using schedule::Activity;
using schedule::Relationship;

std::optional<std::int32_t> p3RelationshipType(std::int16_t p3Type) {
  switch (p3Type) {
    case 1:
      return Relationship::SS;
    case 2:
      return Relationship::FS;
    case 3:
      return Relationship::FF;
    case 4:
      return Relationship::SF;
    default:
      return std::nullopt;
  }
}

P3TypeRepair repairP3RelationshipType(Activity::Type predecessor, Activity::Type successor, std::int32_t wanted) {
  const std::int32_t coerced = schedule::coerceRelationshipType(predecessor, successor, wanted);
  if (coerced == wanted) return {P3TypeRepair::Kept, wanted};
  if (coerced != -1) return {P3TypeRepair::Coerced, coerced};
  // Flags and hammocks are never predecessors: the link may hold the other way.
  if (!Activity::isFlagOrHammock(predecessor)) return {P3TypeRepair::CannotFind, -1};
  const std::int32_t flipped =
      schedule::coerceRelationshipType(successor, predecessor, mirroredRelationshipType(wanted));
  if (flipped == -1) return {P3TypeRepair::CannotCreate, -1};
  return {P3TypeRepair::Flipped, flipped};
}

}  // namespace prj_convert
