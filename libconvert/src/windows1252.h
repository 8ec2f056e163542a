#pragma once
// The text of compressed project files written before format 3.0 and of XER
// files is windows-1252, not UTF-8; the model keeps UTF-8.
//
//   std::string utf8 = windows1252ToUtf8(text);   // "caf\xE9" -> "caf\xC3\xA9"
//   std::string xer = utf8ToWindows1252(utf8);    // back to "caf\xE9"

#include <string>
#include <string_view>

namespace prj_convert {

// Every byte as its character in UTF-8. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) are dropped.
std::string windows1252ToUtf8(std::string_view text);

// Every character as its byte. A character the code page cannot hold, and any
// byte that does not belong to a well-formed UTF-8 sequence, is left out
// without notice, as the locale library's skipping conversion does. Appending
// lets a writer fill one line buffer without a string per value.
void appendWindows1252(std::string& out, std::string_view utf8);
std::string utf8ToWindows1252(std::string_view utf8);

// Whether every byte belongs to a well-formed UTF-8 sequence (no overlong
// forms, no surrogates, nothing beyond U+10FFFF). Text labelled windows-1252
// that passes and holds a byte above 0x7F was almost surely written as UTF-8:
// real windows-1252 text rarely forms valid multi-byte sequences.
bool isWellFormedUtf8(std::string_view text);

}  // namespace prj_convert
