#include "dialogs/formatpagetable.h"

#include <algorithm>

namespace orvanto {

const std::vector<FormatPageRow>& formatPageTable() {
  // Tab labels are the planner's words and pass through the translation
  // lookup where the window puts them on its tabs.
  static const std::vector<FormatPageRow> table = {
      {formatpage::Timescale, "Timescale", 1025, {}},
      {formatpage::Columns, "Columns", 1026, {}},
      {formatpage::Bars, "Bars", 1027, {}},
      {formatpage::Network, "Network", 1028, {}},
      {formatpage::Sightlines, "Sightlines", 1029, {}},
      {formatpage::Organization, "Organization", 1022, {}},
      {formatpage::Dates, "Dates", 1030, {}},
      {formatpage::Critical, "Critical", 1031, {}},
  };
  return table;
}

const FormatPageRow* findFormatPage(const std::vector<FormatPageRow>& table, int page) {
  const auto row =
      std::find_if(table.begin(), table.end(), [page](const FormatPageRow& each) { return each.index == page; });
  return row == table.end() ? nullptr : &*row;
}

int formatHelpSection(const std::vector<FormatPageRow>& table, int page) {
  const FormatPageRow* row = findFormatPage(table, page);
  return row == nullptr ? kFormatFallbackHelpSection : row->helpSection;
}

}  // namespace orvanto
