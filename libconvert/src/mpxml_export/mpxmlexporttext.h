#pragma once
// Model texts (UTF-8) as the exchange record holds them for export: in
// windows-1252, a character the code page lacks (or a malformed byte) as "?".
//
//   exportedText("Caf\xC3\xA9 \xE2\x82\xAC \xCE\xA9mega");   // "Caf\xE9 \x80 ?mega"

#include <string>
#include <string_view>

namespace prj_convert {

std::string exportedText(std::string_view utf8);

}  // namespace prj_convert
