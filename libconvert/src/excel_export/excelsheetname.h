#pragma once
// The base of the export's sheet names, short enough that base + " relationships"
// stays within Excel's 31 characters:
//
//   makeExcelSheetBaseName("Storepoint 1");               // "Storepoint 1"
//   makeExcelSheetBaseName("Plan [A]: 'B'");              // "Plan -A-- -B-"
//   makeExcelSheetBaseName("Remaining-Work-Plan-2024");   // "Rmnng-Wrk-Pln-202"
//
// Each of [ ] : * ? / \ ' becomes "-": Excel refuses the first seven in sheet
// names, and an apostrophe would end the quoted sheet name in the formulas.
// Then, only while the text is longer than 17 bytes: blanks go, then every
// lower-case a, e, i, o and u at once, then the text is cut after 17 bytes,
// before a character that would not fit whole.

#include <string>
#include <string_view>

namespace prj_convert {

inline constexpr std::size_t kMaxExcelSheetBaseBytes = 17;

std::string makeExcelSheetBaseName(std::string_view name);

}  // namespace prj_convert
