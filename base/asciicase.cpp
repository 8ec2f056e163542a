/*
 * Changes and compares text one byte at a time through the per-character functions, with equality
 * settled by the ordering function once the lengths agree.
 */
#include "asciicase.h"

#include <algorithm>
#include <cstddef>

namespace base {

std::string toAsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toAsciiLower(c);
  return result;
}

std::string toAsciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = toAsciiUpper(c);
  return result;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && compareIgnoringAsciiCase(a, b) == 0;
}

int compareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // Unsigned, so that a byte above 0x7F sorts after the ASCII letters even where char is signed:
    // "z" (0x7A) comes before 0xC3.
    const auto x = static_cast<unsigned char>(toAsciiLower(a[i]));
    const auto y = static_cast<unsigned char>(toAsciiLower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

}  // namespace base
