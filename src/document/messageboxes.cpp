/*
 * Shows a command's message in a modal box whose icon and parent follow from the message's
 * presentation.
 */
#include "document/messageboxes.h"

#include <wx/msgdlg.h>

namespace orvanto {

void MessageBoxes::show(const editing::CommandMessage& message) {
  const wxString text = wxString::FromUTF8(message.text);
  const wxString caption = wxString::FromUTF8(message.caption);
  switch (message.presentation) {
    case editing::MessagePresentation::Warning:
      wxMessageBox(text, caption, wxOK | wxICON_WARNING, nullptr);
      return;
    case editing::MessagePresentation::Plain: {
      wxMessageDialog dialog(nullptr, text, caption, wxOK);
      dialog.ShowModal();
      return;
    }
    case editing::MessagePresentation::WarningOnViewFrame:
      // The frame is asked for anew at each message; an empty callable or a null answer leaves the
      // box without a parent.
      wxMessageBox(text, caption, wxOK | wxICON_WARNING, frame_ ? frame_() : nullptr);
      return;
  }
}

}  // namespace orvanto
