#pragma once
// How a lag typed as a bare count becomes a lag: the predecessor and successor
// panes and the relationship editor show a lag as its count alone, in the unit
// it is stored in, so a new count must keep that unit or it changes magnitude
// (an imported 16-hour lag typed as 17 must stay hours, not become 17 days).
//
//   if (std::optional<std::int32_t> count = readLagCount(text))
//     relationship.setLag(lagWithCount(relationship.getLag(), *count, project.getBaseUnit()));

#include "timebase.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace editing {

// The whole text read as an optionally signed decimal whole number within
// 32 bits; nullopt for anything else (the empty text, "1.5", "3d", blanks,
// "99999999999").
std::optional<std::int32_t> readLagCount(std::string_view text);

// The lag that `count` makes of `oldLag`: the old lag itself when the count is
// unchanged; else the count in the old lag's unit, unless the old count is 0
// (a new relationship's "0 days" carries no meaningful unit), when it takes
// the project's base unit.
schedule::BaseSpan lagWithCount(const schedule::BaseSpan& oldLag, std::int32_t count, schedule::BaseUnit projectUnit);

}  // namespace editing
