// The project view's Help menu.

#include "view/projectview.h"

#include <wx/menu.h>

namespace orvanto {

bool ProjectView::createHelpMenu() {
  if (GetFrame() == nullptr) return false;
  menus_.help = new wxMenu;
  menus_.help->Append(wxID_ABOUT, "&About Orvanto...");
  menus_.help->Enable(wxID_ABOUT, false);
  return true;
}

}  // namespace orvanto
