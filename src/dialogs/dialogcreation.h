#pragma once
// The two-phase creation every dialog of ours goes through: its events are
// kept from the windows above it, the toolkit's window is made, the dialog
// puts in its controls and its sizer, and the window takes the controls' size
// and comes up centred on its parent (on the screen without one).
//
//   bool PasteDialog::Create(wxWindow* parent, const wxString& caption, const wxSize& size) {
//     return createDialog(*this, {parent, kDialogId, caption, size, wxCAPTION | wxCLOSE_BOX},
//                         [this] { createControls(); });
//   }

#include <wx/dialog.h>
#include <wx/sizer.h>

#include <functional>

namespace orvanto {

// How the window's size follows its sizer once the controls are in.
enum class DialogSizing {
  // The controls' size, and the user cannot shrink it below that.
  FitAndHold,
  // The same, but no smaller than the size asked for.
  FitAndHoldAtLeastAsked,
  // The controls' size, with no lower bound.
  FitOnly,
};

struct DialogSetup {
  wxWindow* parent = nullptr;
  wxWindowID id = wxID_ANY;
  wxString caption;
  wxSize size = wxDefaultSize;
  long style = wxDEFAULT_DIALOG_STYLE;
  wxString name = wxDialogNameStr;
  DialogSizing sizing = DialogSizing::FitAndHold;
};

// False, with no controls made, when the toolkit refuses the window. A dialog
// whose controls set no sizer keeps the size asked for.
inline bool createDialog(wxDialog& dialog, const DialogSetup& setup, const std::function<void()>& createControls) {
  // Its buttons' commands must not reach a frame's menu handlers.
  dialog.SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!dialog.wxDialog::Create(setup.parent, setup.id, setup.caption, wxDefaultPosition, setup.size, setup.style,
                               setup.name)) {
    return false;
  }
  createControls();
  if (wxSizer* sizer = dialog.GetSizer(); sizer != nullptr) {
    if (setup.sizing == DialogSizing::FitOnly) {
      sizer->Fit(&dialog);
    } else {
      sizer->SetSizeHints(&dialog);
    }
    if (setup.sizing == DialogSizing::FitAndHoldAtLeastAsked) {
      wxSize fitted = dialog.GetSize();
      fitted.IncTo(setup.size);
      dialog.SetSize(fitted);
    }
  }
  dialog.Centre(wxBOTH);
  return true;
}

}  // namespace orvanto
