#pragma once
// The text of compressed project files written before format 3.0 is
// windows-1252, not UTF-8; the XML parser needs UTF-8.
//
//   std::string utf8 = windows1252ToUtf8(text);   // "caf\xE9" -> "caf\xC3\xA9"

#include <string>
#include <string_view>

namespace prj_convert {

// Every byte as its character in UTF-8. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are dropped.
std::string windows1252ToUtf8(std::string_view text);

}  // namespace prj_convert
