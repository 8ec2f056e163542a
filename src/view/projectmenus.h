#pragma once
// The project window's menu bar: "&File", "&Edit", "&View", "&Insert",
// "F&ormat", "&Tools", "&Schedule", "&Info", "&DEVTOOLS" (only when the
// settings enable the developer tools) and "&Help". The Edit, View and Insert
// menus are the view's own (editinsertmenus.h, ProjectView::createViewMenu);
// of the others, New, Open, Close, Save, Save As and Exit are the document
// framework's, and every other item is disabled until its command comes.
//
//   ProjectMenus menus;
//   menus.edit = ...; menus.view = ...; menus.insert = ...;     // the view's
//   createProjectMenus(*frame, developerTools, menus);
//   document->GetCommandProcessor()->SetEditMenu(menus.edit);   // Undo/Redo labels follow the commands
//   frame->SetMenuBar(menus.bar);

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace orvanto {

struct ProjectMenus {
  wxMenuBar* bar = nullptr;  // owns the menus until the frame takes it
  wxMenu* edit = nullptr;
  // Edit's submenus.
  wxMenu* copyCellsTo = nullptr;
  wxMenu* link = nullptr;
  wxMenu* unlink = nullptr;
  wxMenu* view = nullptr;
  wxMenu* insert = nullptr;
  wxMenu* schedule = nullptr;
  wxMenu* developer = nullptr;  // null without the developer tools
};

// Builds the other menus into `menus` and the bar holding all of them, in
// order; `menus.edit`, `menus.view` and `menus.insert` must be there.
void createProjectMenus(wxWindow& window, bool developerTools, ProjectMenus& menus);

}  // namespace orvanto
