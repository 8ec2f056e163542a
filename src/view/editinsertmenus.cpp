/*
 * Builds the Edit and Insert menus from tables of rows, each giving a command id, a label and,
 * where wanted, a help text and a picture. The Edit menu comes back together with its submenus, so
 * that the caller can reach those directly later on. Rows and submenus are appended in the order
 * in which they appear on screen, so moving a block of code moves its entries. No command is
 * handled here: the ids are the only tie to the code that carries them out.
 */
#include "view/editinsertmenus.h"

#include "ground/commandids.h"
#include "ground/menurows.h"

namespace orvanto {

// Appending a submenu hands it to the Edit menu, which deletes it with itself. The submenu
// pointers in the result are therefore for access only and are not to be deleted or used after the
// Edit menu is gone.
EditMenus buildEditMenu(wxWindow& window) {
  EditMenus menus;
  menus.edit = new wxMenu;
  constexpr const char* kUndoPicture = "arrow-return-180-@x.png";
  appendRows(*menus.edit, window,
             {{wxID_UNDO, "&Undo", "", wxITEM_NORMAL, kUndoPicture},
              {wxID_REDO, "&Redo", "", wxITEM_NORMAL, kUndoPicture},
              kSeparator,
              {command::Cut, "&Cut\tCtrl+X", "", wxITEM_NORMAL, "scissors-@x.png"},
              {command::Copy, "C&opy\tCtrl+C", "", wxITEM_NORMAL, "document-copy-@x.png"},
              {command::Paste, "&Paste\tCtrl+V", "", wxITEM_NORMAL, "clipboard-paste-@x.png"},
              {command::Delete, "&Delete\tDelete", "Delete all selected activities."},
              kSeparator,
              {command::SelectAll, "Select &All\tCtrl+A"},
              {command::InvertSelection, "&Invert Selection\tCtrl+I", "Select all activities not currently selected."},
              kSeparator,
              {command::FillCell, "Fill C&ell\tCtrl+E",
               "Set all selected activities to the same column value from the focused activity.", wxITEM_NORMAL,
               "table-select-column-@x.png"}});
  // Left without entries here and returned in the result. It is appended under an id of its own,
  // which lets the whole submenu be disabled below like a single command.
  menus.copyCellsTo = new wxMenu;
  menus.edit->Append(command::CopyCellsToMenu, "Copy Cells &To", menus.copyCellsTo);
  // In a label, a single ampersand marks the access key and a doubled one shows as a plain
  // ampersand, so this row reads "Find & Replace...". The text after the tab is the shortcut.
  appendRows(*menus.edit, window,
             {kSeparator,
              {command::FindActivity, "&Find Activity...\tCtrl+Shift+F", "", wxITEM_NORMAL, "magnifier-@x.png"},
              {command::FindReplace, "Find && &Replace...\tCtrl+F", "", wxITEM_NORMAL, "magnifier--pencil-@x.png"},
              kSeparator});

  menus.link = new wxMenu;
  appendRows(
      *menus.link, window,
      {{command::LinkFS, "Link F to S\tCtrl+L",
        "Create Finish-to-Start relationships between all selected activities."},
       {command::LinkSF, "Link S to F", "Create Start-to-Finish relationships between all selected activities."},
       {command::LinkFF, "Link F to F", "Create Finish-to-Finish relationships between all selected activities."},
       {command::LinkSS, "Link S to S", "Create Start-to-Start relationships between all selected activities."}});
  menus.edit->Append(command::LinkMenu, "&Link Selection", menus.link);
  menus.unlink = new wxMenu;
  appendRows(*menus.unlink, window,
             {{command::UnlinkAll, "Unlink All\tCtrl+Shift+L",
               "Remove all predecessors and successors of the selected activities."},
              {command::UnlinkFS, "Unlink F to S",
               "Remove any Finish-to-Start relationships that exist between selected activities."},
              {command::UnlinkSF, "Unlink S to F",
               "Remove any Start-to-Finish relationships that exist between selected activities."},
              {command::UnlinkFF, "Unlink F to F",
               "Remove any Finish-to-Finish relationships that exist between selected activities."},
              {command::UnlinkSS, "Unlink S to S",
               "Remove any Start-to-Start relationships that exist between selected activities."}});
  menus.edit->Append(command::UnlinkMenu, "&Unlink Selection", menus.unlink);

  appendRows(*menus.edit, window,
             {kSeparator,
              {command::RenumberAll, "Renumber All Activities..."},
              {command::RenumberSelected, "Renumber Selected Activities..."},
              {command::CollapseNetworkLines, "C&ollapse Network Lines\tCtrl+Shift+C"}});
  // They follow the selection and the view type from the first update on.
  disable(*menus.edit, {command::FillCell, command::CopyCellsToMenu, command::CollapseNetworkLines});
  return menus;
}

// The menu is created without an owner; it belongs to the caller until it is attached to a menu
// bar or to another menu.
wxMenu* buildInsertMenu(wxWindow& window) {
  auto* insert = new wxMenu;
  appendRows(*insert, window,
             {{command::InsertRelated, "Related Activity\tCtrl+R"},
              {command::InsertUnrelated, "Unrelated Activity\tCtrl+U"},
              {command::InsertText, "Text"},
              {command::InsertImage, "Image"}});
  return insert;
}

}  // namespace orvanto
