/*
 * Assembles the menu bar of a project window from menus the caller has already filled in, adding a
 * developer menu on request. The finished bar is left in menus.bar and is not attached to the
 * window here.
 */
#include "view/projectmenus.h"

#include "ground/menurows.h"
#include "view/unservedcommands.h"

namespace orvanto {

namespace {

// The caller owns the new menu until a menu bar takes it over.
wxMenu* rowsMenu(wxWindow& window, std::initializer_list<ItemRow> rows) {
  auto* menu = new wxMenu;
  appendRows(*menu, window, rows);
  return menu;
}

}  // namespace

// Except for the developer menu, each menu appended below must exist before the call. The bar owns
// them once they are appended.
void createProjectMenus(wxWindow& window, bool developerTools, ProjectMenus& menus) {
  if (developerTools) {
    menus.developer = rowsMenu(window, {{1158, "Toggle FPS display"},
                                        {1014, "Show Log"},
                                        {1159, "Auto-Save", "", wxITEM_CHECK},
                                        {1160, "Clear File History"},
                                        {1161, "Export DOT..."},
                                        kSeparator,
                                        {1013, "Force crash"},
                                        kSeparator,
                                        {1015, "Start local conversion server"},
                                        {1016, "Btrieve available", "", wxITEM_CHECK},
                                        kSeparator,
                                        {1018, "Decompress project..."},
                                        {1019, "XER to Sqlite3 Database..."},
                                        kSeparator,
                                        {1017, "Experimental Scheduler", "", wxITEM_CHECK},
                                        {1162, "Highlight XER Scheduling Differences", "", wxITEM_CHECK}});
  }

  menus.bar = new wxMenuBar;
  menus.bar->Append(menus.file, "&File");
  menus.bar->Append(menus.edit, "&Edit");
  menus.bar->Append(menus.view, "&View");
  menus.bar->Append(menus.insert, "&Insert");
  menus.bar->Append(menus.format, "F&ormat");
  menus.bar->Append(menus.tools, "&Tools");
  menus.bar->Append(menus.schedule, "&Schedule");
  menus.bar->Append(menus.info, "&Info");
  // Tests the pointer, not the flag, because a null menu must not be appended.
  if (menus.developer) menus.bar->Append(menus.developer, "&DEVTOOLS");
  menus.bar->Append(menus.help, "&Help");
  // Comes last so that it sees the complete bar, including the developer menu.
  disableUnserved(*menus.bar);
}

}  // namespace orvanto
