#pragma once
// Texts as a sheet cell, a sheet name or a formula holds them: UTF-8 without
// the bytes that are not UTF-8, at most a given number of characters.
//
//   spreadsheet::cellText("Caf\xC3\xA9\xFF ok", 32767);   // "Caf\xC3\xA9 ok"
//   spreadsheet::cellText("abcdef", 3);                   // "abc"

#include <cstddef>
#include <string>
#include <string_view>

namespace spreadsheet {

std::string cellText(std::string_view text, std::size_t maxCharacters);

}  // namespace spreadsheet
