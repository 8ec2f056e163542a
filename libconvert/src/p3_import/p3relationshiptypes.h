#pragma once
// The relationship types of REL.P3 as the model numbers them.
//
//   p3RelationshipType(2);   // Relationship::FS

#include <cstdint>
#include <optional>

namespace prj_convert {

// 1 start-to-start, 2 finish-to-start, 3 finish-to-finish, 4 start-to-finish;
// none for any other number.
std::optional<std::int32_t> p3RelationshipType(std::int16_t p3Type);

}  // namespace prj_convert
