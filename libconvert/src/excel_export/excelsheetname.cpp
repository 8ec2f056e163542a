#include "excel_export/excelsheetname.h"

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
  if (base.size() > kMaxExcelSheetBaseBytes) removeAll("aeiou");
  if (base.size() > kMaxExcelSheetBaseBytes) {
    std::size_t cut = kMaxExcelSheetBaseBytes;
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    base.resize(cut);
  }
  return base;
}

}  // namespace prj_convert
