// The project view's Info menu.

#include "view/projectview.h"

#include <wx/menu.h>

namespace orvanto {

bool ProjectView::createInfoMenu() {
  if (GetFrame() == nullptr) return false;
  menus_.info = new wxMenu;
  return true;
}

}  // namespace orvanto
