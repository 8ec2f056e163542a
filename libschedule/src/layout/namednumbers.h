#pragma once
// The words that layout XML stores for the numbered choices of its value types
// (font families, line styles, fill styles): one table serves the writer and the
// reader, so that the two cannot drift apart.
//
//   constexpr std::array<NamedNumber, 2> kFillStyles{{{"solid", 0}, {"transparent", 1}}};
//   nameOf(kFillStyles, 1, "");               // "transparent"
//   numberNamed(kFillStyles, "dotted", 0);    // 0

#include <array>
#include <cstddef>
#include <string_view>

namespace schedule {

struct NamedNumber {
  std::string_view name;
  int number;
};

// The name of the first entry that holds `number`; `other` when none does.
template <std::size_t N>
constexpr std::string_view nameOf(const std::array<NamedNumber, N>& names, int number, std::string_view other) {
  for (const NamedNumber& entry : names) {
    if (entry.number == number) return entry.name;
  }
  return other;
}

// The number of the first entry whose name equals `name` exactly (case
// matters); `other` when none does.
template <std::size_t N>
constexpr int numberNamed(const std::array<NamedNumber, N>& names, std::string_view name, int other) {
  for (const NamedNumber& entry : names) {
    if (entry.name == name) return entry.number;
  }
  return other;
}

}  // namespace schedule
