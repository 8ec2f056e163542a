/*
 * Climbs from the focused window to its composite control's main window, and returns it only if it
 * is editable text.
 */
#include "view/focusedtextbox.h"

#include <wx/textctrl.h>

namespace orvanto {

wxTextCtrl* focusedEditableText() {
  wxWindow* focus = wxWindow::FindFocus();
  if (focus == nullptr) return nullptr;
  auto* text = dynamic_cast<wxTextCtrl*>(focus->GetMainWindowOfCompositeControl());
  return text != nullptr && text->IsEditable() ? text : nullptr;
}

}  // namespace orvanto
