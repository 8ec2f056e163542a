/*
 * Shortens a name in steps, each taken only if the one before left it too long.
 */
#include "excel_export/excelsheetname.h"

#include "utf8.h"

#include <algorithm>

namespace prj_convert {

std::string makeExcelSheetBaseName(std::string_view name) {
  std::string base(name);
  std::replace_if(
      base.begin(), base.end(), [](char c) { return std::string_view("[]:*?/\\'").find(c) != std::string_view::npos; },
      '-');
  const auto removeAll = [&base](std::string_view characters) {
    base.erase(std::remove_if(base.begin(), base.end(),
                              [characters](char c) { return characters.find(c) != std::string_view::npos; }),
               base.end());
  };
  if (base.size() > kMaxExcelSheetBaseBytes) removeAll(" ");
  // "Main Building Phase 2" has 21 bytes, 18 without blanks, so its vowels go too and
  // "MnBldngPhs2" remains.
  if (base.size() > kMaxExcelSheetBaseBytes) removeAll("aeiou");
  base.resize(::base::capUtf8(base, kMaxExcelSheetBaseBytes).size());
  return base;
}

}  // namespace prj_convert
