#pragma once
// Horizontal and vertical alignment of texts in table cells, bar texts and
// network boxes. The numbers are the ones layout files store.

#include <cstdint>

namespace schedule {

enum class HAlign : std::int32_t { Left = 0, Center = 1, Right = 2 };
enum class VAlign : std::int32_t { Top = 0, Center = 1, Bottom = 2 };

}  // namespace schedule
