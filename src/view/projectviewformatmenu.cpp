// The project view's Format menu.

#include "view/projectview.h"

#include <wx/menu.h>

namespace orvanto {

bool ProjectView::createFormatMenu() {
  if (GetFrame() == nullptr) return false;
  menus_.format = new wxMenu;
  return true;
}

}  // namespace orvanto
