#pragma once
// The relationship types of REL.P3 and their repair where the activity types
// at both ends do not allow them.
//
//   p3RelationshipType(2);                                          // Relationship::FS
//   repairP3RelationshipType(Activity::Hammock, Activity::Task, Relationship::SF);
//   // {P3TypeRepair::Flipped, Relationship::FS}: the task comes first

#include "activity.h"

#include <cstdint>
#include <optional>

namespace prj_convert {

// 1 start-to-start, 2 finish-to-start, 3 finish-to-finish, 4 start-to-finish;
// none for any other number.
std::optional<std::int32_t> p3RelationshipType(std::int16_t p3Type);

struct P3TypeRepair {
  enum Kind {
    Kept,          // the wanted type is allowed
    Coerced,       // another type is allowed between the two
    Flipped,       // the link is turned around, with `type`
    CannotCreate,  // a flag or hammock predecessor allows no type either way
    CannotFind,    // no type is allowed between the two
  };
  Kind kind = Kept;
  std::int32_t type = -1;
};

// What becomes of a link of type `wanted` from a predecessor of one activity
// type to a successor of another.
P3TypeRepair repairP3RelationshipType(schedule::Activity::Type predecessor, schedule::Activity::Type successor,
                                      std::int32_t wanted);

}  // namespace prj_convert
