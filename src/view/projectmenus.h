#pragma once
// The project window's menu bar: "&File", "&Edit", "&View", "&Insert",
// "F&ormat", "&Tools", "&Schedule", "&Info", "&DEVTOOLS" (only when the
// settings enable the developer tools) and "&Help". The File, Edit, View,
// Insert and Schedule menus are the view's own. Every item whose command is
// not served yet (unservedcommands.h) is disabled.
//
//   ProjectMenus menus;
//   menus.file = ...; menus.edit = ...; ... menus.help = ...;   // the view's own, each from its create...Menu
//   createProjectMenus(*frame, developerTools, menus);
//   document->GetCommandProcessor()->SetEditMenu(menus.edit);   // Undo/Redo labels follow the commands
//   frame->SetMenuBar(menus.bar);

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace orvanto {

struct ProjectMenus {
  wxMenuBar* bar = nullptr;  // owns the menus until the frame takes it
  wxMenu* file = nullptr;
  wxMenu* edit = nullptr;
  // Edit's submenus.
  wxMenu* copyCellsTo = nullptr;
  wxMenu* link = nullptr;
  wxMenu* unlink = nullptr;
  wxMenu* view = nullptr;
  wxMenu* insert = nullptr;
  wxMenu* format = nullptr;
  wxMenu* tools = nullptr;
  // Tools' submenus.
  wxMenu* toolsImport = nullptr;
  wxMenu* toolsExport = nullptr;
  wxMenu* schedule = nullptr;
  wxMenu* info = nullptr;
  wxMenu* help = nullptr;
  wxMenu* developer = nullptr;  // null without the developer tools
};

// Builds the other menus into `menus` and the bar holding all of them, in
// order; every menu but the developer menu must be there.
void createProjectMenus(wxWindow& window, bool developerTools, ProjectMenus& menus);

}  // namespace orvanto
