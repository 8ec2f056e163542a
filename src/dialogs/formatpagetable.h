#pragma once
// The pages of the Format window, in tab order: each row's tab label, the
// manual's section its Help shows, and the maker that builds the page on the
// window's notebook. A row whose page the program does not have yet has no
// maker: the window shows an empty page in its tab, applies nothing for it,
// and the menus leave its item disabled.
//
//   for (const FormatPageRow& row : formatPageTable())
//     if (row.maker) notebook->AddPage(row.maker(host, notebook), row.label);
//   host.showHelp(formatHelpSection(formatPageTable(), page));
//
// GUI thread only.

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;

namespace orvanto {

class FormatHost;
class FormatOptionsPage;

// The pages by the index the openers pass.
namespace formatpage {
constexpr int Timescale = 0;
constexpr int Columns = 1;
constexpr int Bars = 2;
constexpr int Network = 3;
constexpr int Sightlines = 4;
constexpr int Organization = 5;
constexpr int Dates = 6;
constexpr int Critical = 7;
constexpr int Count = 8;
}  // namespace formatpage

// The manual's section for anything that is no page of the table.
constexpr int kFormatFallbackHelpSection = 1022;

// Builds a page on `notebook`, which owns it.
using FormatPageMaker = std::function<FormatOptionsPage*(FormatHost& host, wxWindow* notebook)>;

struct FormatPageRow {
  int index = 0;
  wxString label;
  int helpSection = kFormatFallbackHelpSection;
  // Empty while the program lacks the page.
  FormatPageMaker maker;
};

// The program's eight rows, by index.
const std::vector<FormatPageRow>& formatPageTable();

// The row of `page` in `table`; null when it has none.
const FormatPageRow* findFormatPage(const std::vector<FormatPageRow>& table, int page);

// The help section of `page` in `table`; the fallback for a page it lacks.
int formatHelpSection(const std::vector<FormatPageRow>& table, int page);

}  // namespace orvanto
