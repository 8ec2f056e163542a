// The project view's Tools menu.

#include "view/projectview.h"

#include <wx/menu.h>

namespace orvanto {

bool ProjectView::createToolsMenu() {
  if (GetFrame() == nullptr) return false;
  menus_.tools = new wxMenu;
  return true;
}

}  // namespace orvanto
