#include "dialogs/formatpagetable.h"

#include "dialogs/formatbars.h"
#include "dialogs/formatcolumns.h"
#include "dialogs/formatcritical.h"
#include "dialogs/formatdatedlg.h"
#include "dialogs/formatnetworkdiagram.h"
#include "dialogs/formatorganization.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/sightlinespanel.h"

#include <algorithm>

namespace orvanto {

namespace {

// The notebook's size for every page but the timescale's, which takes the
// room its preview needs.
const wxSize kPageSize(267, 185);

template <typename Page>
FormatPageMaker makerOf(wxSize size = kPageSize) {
  return [size](FormatHost& host, wxWindow* notebook) -> FormatOptionsPage* { return new Page(host, notebook, size); };
}

}  // namespace

const std::vector<FormatPageRow>& formatPageTable() {
  // Tab labels are the planner's words and pass through the translation
  // lookup where the window puts them on its tabs.
  static const std::vector<FormatPageRow> table = {
      {formatpage::Timescale, "Timescale", 1025, makerOf<FormatTimescalesDlg>(wxDefaultSize)},
      {formatpage::Columns, "Columns", 1026, makerOf<FormatColumns>()},
      {formatpage::Bars, "Bars", 1027, makerOf<FormatBars>()},
      {formatpage::Network, "Network", 1028, makerOf<FormatNetworkDiagram>()},
      {formatpage::Sightlines, "Sightlines", 1029, makerOf<SightlinesPanel>()},
      {formatpage::Organization, "Organization", 1022, makerOf<FormatOrganization>()},
      {formatpage::Dates, "Dates", 1030, makerOf<FormatDateDlg>()},
      {formatpage::Critical, "Critical", 1031, makerOf<FormatCritical>()},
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
