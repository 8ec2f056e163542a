/*
 * Looks command ids up in a fixed table and greys out the matching menu items, walking a whole
 * menu bar or one menu with its submenus.
 */
#include "view/unservedcommands.h"

#include "ground/commandids.h"

#include <wx/menu.h>

#include <algorithm>

namespace orvanto {

std::span<const UnservedCommand> unservedCommands() {
  // Static, so the returned span stays valid after the call.
  static constexpr UnservedCommand kRows[] = {
      // Edit and the chart's context menus
      {command::FindActivity, "activity search"},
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
    // An item with a submenu is still tested itself afterwards, so a listed id can disable the
    // whole branch.
    if (wxMenu* submenu = item->GetSubMenu()) disableUnserved(*submenu);
    if (!item->IsSeparator() && unservedWork(item->GetId()) != nullptr) item->Enable(false);
  }
}

void disableUnserved(wxMenuBar& bar) {
  for (std::size_t index = 0; index < bar.GetMenuCount(); ++index) disableUnserved(*bar.GetMenu(index));
}

}  // namespace orvanto
