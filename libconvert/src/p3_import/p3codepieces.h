#pragma once
// How P3 packs several values into one text field: the WBS element code holds
// one segment per WBS level, an activity's code text one value per activity
// code, each in its field width, side by side.
//
//   splitP3WbsCode({2, 2, 3}, "0102003");        // {"01", "02", "003"}
//   p3CodePieces("ABCDE", {2, 3, 4});             // {"AB", "CDE", ""}

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace prj_convert {

// The segments of a decoded (UTF-8) WBS element code, level by level, each as
// many characters as its level's width (fewer where the text ends), until the
// text is used up or the 20 levels are; an empty code gives one empty
// segment. A negative width counts as 0. Widths count characters, as the
// file's single-byte code page did, so a letter outside ASCII is never cut.
std::vector<std::string> splitP3WbsCode(std::span<const std::int32_t> levelWidths, std::string_view code);

// The piece of each code width, in order: from the sum of the widths before
// it, as long as its width or up to the end of the text. A piece that starts
// at or past the end is empty: activities without their last values store a
// shorter text, and those codes are then simply unassigned.
std::vector<std::string_view> p3CodePieces(std::string_view codeText, std::span<const std::int32_t> widths);

// The text without white space at either end, as decodeP3Text leaves texts.
std::string_view trimmedP3Text(std::string_view text);

}  // namespace prj_convert
