#pragma once
// The Edit and Insert menus of a project window as built, before the view
// routes their commands and its selection enables them.
//
//   EditMenus edit = buildEditMenu(*frame);
//   wxMenu* insert = buildInsertMenu(*frame);
//
// Edit holds Undo and Redo with the toolkit's ids, for the document's command
// processor to name, then Cut, Copy, Paste and Delete, the selection items,
// Fill Cell and the empty "Copy Cells &To" submenu (id 1), the find items,
// the "&Link Selection" (1055) and "&Unlink Selection" (1060) submenus, and
// the renumbering and Collapse Network Lines items. Fill Cell, Copy Cells To
// and Collapse Network Lines start disabled, for the view to enable; Find
// Activity and the renumbering items stay disabled until their commands come.
// Every Insert item starts enabled. Pictures are sized for `window`'s screen.

class wxMenu;
class wxWindow;

namespace orvanto {

struct EditMenus {
  wxMenu* edit = nullptr;  // owns the three below
  wxMenu* copyCellsTo = nullptr;
  wxMenu* link = nullptr;
  wxMenu* unlink = nullptr;
};

EditMenus buildEditMenu(wxWindow& window);
wxMenu* buildInsertMenu(wxWindow& window);

}  // namespace orvanto
