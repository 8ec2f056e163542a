/*
 * Fits a relationship's type to the activity types at its ends, trying the given direction before
 * the reverse.
 */
#include "relationshiprepair.h"

#include "activity.h"
#include "relationshiprules.h"
#include "xer/xerrelationships.h"

namespace prj_convert {

using schedule::Activity;

RelationshipTypeRepair repairRelationshipType(std::int32_t predecessorType, std::int32_t successorType,
                                              std::int32_t wanted) {
  const std::int32_t coerced = schedule::coerceRelationshipType(predecessorType, successorType, wanted);
  if (coerced == wanted) return {RelationshipTypeRepair::Kept, wanted};
  if (coerced != schedule::Relationship::None) return {RelationshipTypeRepair::Coerced, coerced};
  // Only a flag or hammock predecessor justifies turning around; -1 stands for no type.
  if (!Activity::isFlagOrHammock(predecessorType)) return {RelationshipTypeRepair::CannotFind, -1};
  // Both ends are swapped here, so the caller must swap its own for a Flipped result.
  const std::int32_t flipped =
      schedule::coerceRelationshipType(successorType, predecessorType, mirroredRelationshipType(wanted));
  if (flipped == schedule::Relationship::None) return {RelationshipTypeRepair::CannotCreate, -1};
  return {RelationshipTypeRepair::Flipped, flipped};
}

}  // namespace prj_convert
