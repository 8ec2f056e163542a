#pragma once
// Windows-1252, the code page of XER files and of compressed project files
// written before format 3.0, to and from the UTF-8 every library keeps.
//
//   std::string utf8 = base::windows1252ToUtf8("caf\xE9");   // "caf\xC3\xA9"
//   std::string xer = base::utf8ToWindows1252(utf8);          // "caf\xE9" again
//
//   std::string line;                                          // one buffer for a whole row
//   for (const std::string& value : row) base::appendWindows1252(line, value);

#include <string>
#include <string_view>

namespace base {

// Every byte as its character in UTF-8. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are dropped.
std::string windows1252ToUtf8(std::string_view text);

// Every character as its byte, appended to `out`. A character the code page
// cannot hold, and any byte that does not belong to a well-formed UTF-8
// sequence, is left out without notice, as the locale library's skipping
// conversion does. Appending lets a writer fill one line buffer without a
// string per value.
void appendWindows1252(std::string& out, std::string_view utf8);

// appendWindows1252 into a string of its own.
std::string utf8ToWindows1252(std::string_view utf8);

}  // namespace base
