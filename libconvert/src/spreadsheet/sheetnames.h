#pragma once
// The sheet names Excel accepts, checked before a sheet exists so that a
// refused name gives no sheet at all.
//
//   spreadsheet::isAcceptedSheetName("Plan 1", {});          // true
//   spreadsheet::isAcceptedSheetName("Plan [A]", {});        // false: "[" is not allowed
//   spreadsheet::isAcceptedSheetName("plan 1", {"Plan 1"});  // false: taken, letter case aside

#include <string>
#include <string_view>
#include <vector>

namespace spreadsheet {

inline constexpr std::size_t kMaxSheetNameCharacters = 31;

// Not empty, at most 31 characters, none of [ ] : * ? / \, no "'" first or
// last, and not one of `taken` with ASCII letter case ignored. `name` is valid
// UTF-8.
bool isAcceptedSheetName(std::string_view name, const std::vector<std::string_view>& taken);

}  // namespace spreadsheet
