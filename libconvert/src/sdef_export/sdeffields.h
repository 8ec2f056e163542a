#pragma once
// The pieces an SDEF record is made of: texts made safe for a one-line,
// fixed-width record, cut at whole UTF-8 characters, and fields padded to
// their minimum widths.
//
//   std::string line = "ACTV";
//   appendLeft(line, id, 10);                        // " A1010     "
//   appendRight(line, formatSdefInteger(5), 3);     // "   5"

#include <cstdint>
#include <string>
#include <string_view>

namespace prj_convert {

// The text with CR, LF and TAB as blanks, cut to at most `maxBytes` bytes
// without splitting a UTF-8 character.
std::string sdefText(std::string_view text, std::size_t maxBytes = std::string_view::npos);

// One blank, then the value padded with blanks to `width` bytes on its left
// (appendRight) or right (appendLeft); a longer value is appended whole.
void appendRight(std::string& line, std::string_view value, std::size_t width);
void appendLeft(std::string& line, std::string_view value, std::size_t width);

// Decimal texts that never go through a locale: "-12", "1234.50".
std::string formatSdefInteger(std::int64_t value);
std::string formatSdefFixed(double value, int decimals);

}  // namespace prj_convert
