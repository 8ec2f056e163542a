/*
 * Parses typed text strictly into a count, and separately pairs a count with a unit; neither
 * function keeps state.
 */
#include "relationshiplag.h"

#include <charconv>
#include <limits>

namespace editing {

std::optional<std::int32_t> readLagCount(std::string_view text) {
  // from_chars takes no leading '+'; a planner may type one.
  std::string_view digits = text;
  if (!digits.empty() && digits.front() == '+') {
    digits.remove_prefix(1);
    // from_chars takes a minus itself, so without this test "+-5" would read as -5.
    if (!digits.empty() && digits.front() == '-') return std::nullopt;
  }
  if (digits.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = digits.data() + digits.size();
  auto [stop, error] = std::from_chars(digits.data(), end, value);
  // For "3d" the number ends at the 'd', short of the end, so the text is refused.
  if (error != std::errc() || stop != end) return std::nullopt;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(value);
}

schedule::BaseSpan lagWithCount(const schedule::BaseSpan& oldLag, std::int32_t count, schedule::BaseUnit projectUnit) {
  if (count == oldLag.count) return oldLag;
  // A count of 0 over an old 0 has already returned above, keeping its unit.
  if (oldLag.count == 0) return {count, projectUnit};
  return {count, oldLag.unit};
}

}  // namespace editing
