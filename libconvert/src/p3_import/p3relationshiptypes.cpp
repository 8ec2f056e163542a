/*
 * Translates the file's type numbers case by case, so nothing depends on the values behind the
 * model's constants.
 */
#include "p3_import/p3relationshiptypes.h"

#include "relationship.h"

namespace prj_convert {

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

}  // namespace prj_convert
