/*
 * Tests a proposed sheet name rule by rule and refuses it at the first broken one; length is
 * counted in code points, so 31 accented letters still pass.
 */
#include "spreadsheet/sheetnames.h"

#include "asciicase.h"
#include "utf8.h"

namespace spreadsheet {

bool isAcceptedSheetName(std::string_view name, const std::vector<std::string_view>& taken) {
  if (name.empty() || base::codePointCount(name) > kMaxSheetNameCharacters) return false;
  if (name.find_first_of("[]:*?/\\") != std::string_view::npos) return false;
  if (name.front() == '\'' || name.back() == '\'') return false;
  for (const std::string_view other : taken)
    if (base::equalsIgnoringAsciiCase(name, other)) return false;
  return true;
}

}  // namespace spreadsheet
