#pragma once
// Texts of P3 records: windows-1252 bytes made UTF-8.

#include <string>
#include <string_view>

namespace prj_convert {

// Every byte converted (a NUL stays, it is no white space), the five bytes
// the code page leaves unassigned dropped, then white space stripped at both
// ends.
std::string decodeP3Text(std::string_view bytes);

}  // namespace prj_convert
