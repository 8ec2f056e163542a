#include "view/editinsertmenus.h"

#include "app/menurows.h"

namespace orvanto {

EditMenus buildEditMenu(wxWindow& window) {
  EditMenus menus;
  menus.edit = new wxMenu;
  constexpr const char* kUndoPicture = "arrow-return-180-@x.png";
  appendRows(
      *menus.edit, window,
      {{wxID_UNDO, "&Undo", "", wxITEM_NORMAL, kUndoPicture},
       {wxID_REDO, "&Redo", "", wxITEM_NORMAL, kUndoPicture},
       kSeparator,
       {1043, "&Cut\tCtrl+X", "", wxITEM_NORMAL, "scissors-@x.png"},
       {1044, "C&opy\tCtrl+C", "", wxITEM_NORMAL, "document-copy-@x.png"},
       {1045, "&Paste\tCtrl+V", "", wxITEM_NORMAL, "clipboard-paste-@x.png"},
       {1047, "&Delete\tDelete", "Delete all selected activities."},
       kSeparator,
       {1051, "Select &All\tCtrl+A"},
       {1052, "&Invert Selection\tCtrl+I", "Select all activities not currently selected."},
       kSeparator,
       {1046, "Fill C&ell\tCtrl+E", "Set all selected activities to the same column value from the focused activity.",
        wxITEM_NORMAL, "table-select-column-@x.png"}});
  menus.copyCellsTo = new wxMenu;
  menus.edit->Append(1, "Copy Cells &To", menus.copyCellsTo);
  appendRows(*menus.edit, window,
             {kSeparator,
              {1048, "&Find Activity...\tCtrl+Shift+F", "", wxITEM_NORMAL, "magnifier-@x.png"},
              {1049, "Find && &Replace...\tCtrl+F", "", wxITEM_NORMAL, "magnifier--pencil-@x.png"},
              kSeparator});

  menus.link = new wxMenu;
  appendRows(*menus.link, window,
             {{1056, "Link F to S\tCtrl+L", "Create Finish-to-Start relationships between all selected activities."},
              {1057, "Link S to F", "Create Start-to-Finish relationships between all selected activities."},
              {1058, "Link F to F", "Create Finish-to-Finish relationships between all selected activities."},
              {1059, "Link S to S", "Create Start-to-Start relationships between all selected activities."}});
  menus.edit->Append(1055, "&Link Selection", menus.link);
  menus.unlink = new wxMenu;
  appendRows(
      *menus.unlink, window,
      {{1065, "Unlink All\tCtrl+Shift+L", "Remove all predecessors and successors of the selected activities."},
       {1061, "Unlink F to S", "Remove any Finish-to-Start relationships that exist between selected activities."},
       {1062, "Unlink S to F", "Remove any Start-to-Finish relationships that exist between selected activities."},
       {1063, "Unlink F to F", "Remove any Finish-to-Finish relationships that exist between selected activities."},
       {1064, "Unlink S to S", "Remove any Start-to-Start relationships that exist between selected activities."}});
  menus.edit->Append(1060, "&Unlink Selection", menus.unlink);

  appendRows(*menus.edit, window,
             {kSeparator,
              {1066, "Renumber All Activities..."},
              {1067, "Renumber Selected Activities..."},
              {1068, "C&ollapse Network Lines\tCtrl+Shift+C"}});
  disable(*menus.edit, {1046, 1, 1048, 1049, 1066, 1067, 1068});
  return menus;
}

wxMenu* buildInsertMenu(wxWindow& window) {
  auto* insert = new wxMenu;
  appendRows(
      *insert, window,
      {{1092, "Related Activity\tCtrl+R"}, {1091, "Unrelated Activity\tCtrl+U"}, {1095, "Text"}, {1096, "Image"}});
  disable(*insert, {1092, 1091});
  return insert;
}

}  // namespace orvanto
