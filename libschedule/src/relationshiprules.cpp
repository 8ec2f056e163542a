/*
 * Decides which ends of two activities a relationship may join, as a set of type bits, and bends a
 * wanted type to fit that set. The coercion asks for the allowed set first and then walks a fixed
 * order of fallbacks, so both answers rest on the same rules.
 */
#include "relationshiprules.h"

#include <array>
#include <initializer_list>

namespace schedule {

namespace {

// Each type's value is its bit position, so SS and SF give the set 0011.
RelationshipTypeSet typesOf(std::initializer_list<std::int32_t> types) {
  RelationshipTypeSet set;
  for (const std::int32_t type : types) set.set(static_cast<std::size_t>(type));
  return set;
}

}  // namespace

RelationshipTypeSet allowedRelationshipTypes(std::int32_t predecessorType, std::int32_t successorType) {
  // A milestone has one date, so only the ends that name that date can join it.
  switch (predecessorType) {
    case Activity::StartFlag:
    case Activity::FinishFlag:
    case Activity::Hammock:
      return {};
    case Activity::StartMilestone:
      if (successorType == Activity::StartMilestone) return typesOf({Relationship::SS});
      if (successorType == Activity::FinishMilestone) return typesOf({Relationship::SF});
      return typesOf({Relationship::SS, Relationship::SF});
    case Activity::FinishMilestone:
      if (successorType == Activity::StartMilestone) return typesOf({Relationship::FS});
      if (successorType == Activity::FinishMilestone) return typesOf({Relationship::FF});
      return typesOf({Relationship::FS, Relationship::FF});
    // Flags and hammocks as successors narrow nothing here and get all four types.
    default:
      if (successorType == Activity::StartMilestone) return typesOf({Relationship::SS, Relationship::FS});
      if (successorType == Activity::FinishMilestone) return typesOf({Relationship::SF, Relationship::FF});
      return typesOf({Relationship::SS, Relationship::SF, Relationship::FS, Relationship::FF});
  }
}

std::int32_t coerceRelationshipType(std::int32_t predecessorType, std::int32_t successorType, std::int32_t wanted) {
  // Guards both the bit test, which throws out of range, and the index into the fallbacks.
  if (wanted < Relationship::SS || wanted > Relationship::FF) return Relationship::None;
  // The fallbacks of each wanted type, nearest first.
  static constexpr std::array<std::array<std::int32_t, 3>, 4> fallbacks = {{
      {Relationship::FS, Relationship::SF, Relationship::FF},  // SS
      {Relationship::SS, Relationship::FF, Relationship::FS},  // SF
      {Relationship::FF, Relationship::SS, Relationship::SF},  // FS
      {Relationship::FS, Relationship::SF, Relationship::SS},  // FF
  }};
  const RelationshipTypeSet allowed = allowedRelationshipTypes(predecessorType, successorType);
  if (allowed.test(static_cast<std::size_t>(wanted))) return wanted;
  // From a start milestone to a finish milestone only SF is allowed: a wanted FS tries FF, then
  // SS, then settles on SF.
  for (const std::int32_t type : fallbacks[static_cast<std::size_t>(wanted)])
    if (allowed.test(static_cast<std::size_t>(type))) return type;
  // Reached only when the allowed set is empty, since the wanted type and its three fallbacks
  // cover all four.
  return Relationship::None;
}

}  // namespace schedule
