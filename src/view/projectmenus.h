#pragma once
// The project window's menu bar: "&File", "&Edit", "&View", "&Insert",
// "F&ormat", "&Tools", "&Schedule", "&Info", "&DEVTOOLS" (only when the
// settings enable the developer tools) and "&Help". New, Open, Close, Save,
// Save As, Exit, Undo and Redo are the document framework's; every other
// item is disabled until its command comes.
//
//   ProjectMenus menus = createProjectMenus(*frame, developerTools);
//   document->GetCommandProcessor()->SetEditMenu(menus.edit);   // Undo/Redo labels follow the commands
//   frame->SetMenuBar(menus.bar);

class wxMenu;
class wxMenuBar;
class wxWindow;

namespace orvanto {

struct ProjectMenus {
  wxMenuBar* bar = nullptr;  // owns the menus until the frame takes it
  wxMenu* edit = nullptr;
  wxMenu* view = nullptr;
  wxMenu* schedule = nullptr;
  wxMenu* developer = nullptr;  // null without the developer tools
};

ProjectMenus createProjectMenus(wxWindow& window, bool developerTools);

}  // namespace orvanto
