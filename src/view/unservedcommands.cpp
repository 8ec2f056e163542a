#include "view/unservedcommands.h"

#include "app/commandids.h"

#include <wx/menu.h>

#include <algorithm>

namespace orvanto {

std::span<const UnservedCommand> unservedCommands() {
  static constexpr UnservedCommand kRows[] = {
      // Edit and the chart's context menus
      {command::EditRelationships, "relationship editor"},
      {command::FindActivity, "activity search"},
      {command::FindReplace, "find and replace"},
      {command::RenumberAll, "activity renumbering"},
      {command::RenumberSelected, "activity renumbering"},
      // Tools > Import and Export
      {command::ToolsImportP3, "Primavera 3.1 and SureTrak import"},
      {command::ToolsImportSureTrak, "Primavera 3.1 and SureTrak import"},
      {command::ExportExcel, "SDEF and Excel export"},
      {command::ExportSdef, "SDEF and Excel export"},
      // The developer menu
      {command::ExportDot, "DOT export of the network"},
      {command::HighlightXerDifferences, "CPM checker walk"},
  };
  return kRows;
}

const char* unservedWork(int id) {
  const std::span<const UnservedCommand> rows = unservedCommands();
  const auto row = std::find_if(rows.begin(), rows.end(), [id](const UnservedCommand& each) { return each.id == id; });
  return row == rows.end() ? nullptr : row->work;
}

void disableUnserved(wxMenu& menu) {
  for (wxMenuItem* item : menu.GetMenuItems()) {
    if (wxMenu* submenu = item->GetSubMenu()) disableUnserved(*submenu);
    if (!item->IsSeparator() && unservedWork(item->GetId()) != nullptr) item->Enable(false);
  }
}

void disableUnserved(wxMenuBar& bar) {
  for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) disableUnserved(*bar.GetMenu(index));
}

}  // namespace orvanto
