#pragma once
// What an importer does with a relationship whose type the activity types at
// its ends do not allow: take the nearest allowed type, or, when the
// predecessor is a flag or hammock (never a predecessor), turn the
// relationship around with the mirrored type.
//
//   repairRelationshipType(Activity::Hammock, Activity::Task, Relationship::SF);
//   // {RelationshipTypeRepair::Flipped, Relationship::FS}: the task comes first, the lag negated

#include <cstdint>

namespace prj_convert {

struct RelationshipTypeRepair {
  enum Kind {
    Kept,          // the wanted type is allowed
    Coerced,       // another type is allowed between the two
    Flipped,       // turned around, with `type`
    CannotCreate,  // a flag or hammock predecessor allows no type either way
    CannotFind,    // no type is allowed between the two
  };
  Kind kind = Kept;
  std::int32_t type = -1;
};

RelationshipTypeRepair repairRelationshipType(std::int32_t predecessorType, std::int32_t successorType,
                                              std::int32_t wanted);

}  // namespace prj_convert
