/*
 * Builds the choice offered when a file is already held elsewhere and reports the button pressed
 * as the modal result. Create passes createControls to createDialog as a callback, and
 * createControls fills the public pointers that callers and onOtherOptions work with. The "Other
 * Options" toggle drives the warning and the "Remove Lock" button together, and the window is
 * fitted again after each change. No lock is touched here: acting on the result is left to whoever
 * called ShowModal.
 */
#include "dialogs/filelockeddialog.h"

#include "dialogs/dialogcreation.h"

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

// Shared by the warning text and the "Remove Lock" button, so that the two read as belonging
// together.
const wxColour kWarningRed(213, 0, 5);

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FileLockedDialog, wxDialog);

// wxID_OK and wxID_CANCEL need no entry: wxDialog itself ends the modal loop with those ids.
wxBEGIN_EVENT_TABLE(FileLockedDialog, wxDialog)
    EVT_TOGGLEBUTTON(FileLockedDialog::kOtherOptionsId, FileLockedDialog::onOtherOptions)
        EVT_BUTTON(FileLockedDialog::kRemoveLockId, FileLockedDialog::onRemoveLock) wxEND_EVENT_TABLE()

            FileLockedDialog::FileLockedDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                               const wxPoint& position, const wxSize& size, long style) {
  // The result of Create is dropped here. Code that must know whether the window was made uses the
  // default constructor and calls Create itself.
  Create(parent, id, caption, position, size, style);
}

bool FileLockedDialog::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize&,
                              long) {
  return createDialog(*this,
                      {parent, kDialogId, caption, wxDefaultSize,
                       wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL | wxFRAME_FLOAT_ON_PARENT},
                      [this] { createControls(); });
}

void FileLockedDialog::createControls() {
  // Dialog units follow the dialog's font, so borders and wrapping scale with it. With an average
  // character width of 8 pixels, 300 horizontal units come to 300 * 8 / 4 = 600 pixels.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int wrap = ConvertDialogToPixels(wxSize(300, 0)).GetWidth();
  // Wrap breaks the text into lines once, at this width. Without it a paragraph would ask for a
  // single long line and stretch the dialog; widening the window later does not wrap it anew.
  const auto wrapped = [&](const wxString& text) {
    auto* label = new wxStaticText(this, wxID_STATIC, text);
    label->Wrap(wrap);
    return label;
  };
  topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(topSizer);

  topSizer->Add(wrapped(_("The file you are opening is currently open somewhere else.")), 0, wxALL, border);

  // Two columns filled left to right, so the order of the Add calls matters: caption, value,
  // caption, value. The value column takes the spare width.
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  topSizer->Add(grid, 0, wxEXPAND, 0);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Opened by:")), 0,
            wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  ownerLabel = new wxStaticText(this, wxID_STATIC, _("<owner>"));
  grid->Add(ownerLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Opened on:")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxBOTTOM,
            border);
  dateLabel = new wxStaticText(this, wxID_STATIC, _("<date>"));
  grid->Add(dateLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, border);

  topSizer->Add(wrapped(_("The file can still be opened Read-Only and any changes made can be saved to a different "
                          "file using Save As.")),
                0, wxALL, border);

  warningText =
      wrapped(_("Simultaneously opening a file for editing from multiple locations is dangerous because data saved "
                "by one person can easily be overwritten by another user.\n\nIf you know the file isn't actually open "
                "elsewhere it is safe to use Remove Lock to free this file for editing. If the file is actually open "
                "elsewhere, operating system mechanisms may still prevent you from saving the file even after you've "
                "used Remove Lock."));
  warningText->SetForegroundColour(kWarningRed);
  topSizer->Add(warningText, 0, wxALL, border);
  // Sizers give hidden items no room, so the text can stay in its place in the column and still
  // leave the dialog compact.
  warningText->Hide();

  // Takes up spare height, which keeps the buttons at the bottom edge when the window is made
  // taller.
  topSizer->AddStretchSpacer(1);

  buttonSizer = new wxBoxSizer(wxHORIZONTAL);
  topSizer->Add(buttonSizer, 0, wxEXPAND, 0);
  auto* otherOptions = new wxToggleButton(this, kOtherOptionsId, _("Other Options"), wxDefaultPosition, wxDefaultSize,
                                          0, wxDefaultValidator, "check");
  // Must agree with the hidden warning and button, since onOtherOptions copies the toggle's state
  // to both.
  otherOptions->SetValue(false);
  buttonSizer->Add(otherOptions, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  buttonSizer->AddStretchSpacer(1);
  buttonSizer->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  buttonSizer->Add(new wxButton(this, wxID_OK, _("Open Read-Only")), 0,
                   wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  removeLockButton = new wxButton(this, kRemoveLockId, _("Remove Lock"));
  removeLockButton->SetForegroundColour(kWarningRed);
  buttonSizer->Add(removeLockButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | wxBOTTOM, border);
  removeLockButton->Hide();

  // Changing the weight of this copy leaves the dialog's own font as it was.
  wxFont bold = GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  ownerLabel->SetFont(bold);
  dateLabel->SetFont(bold);
}

void FileLockedDialog::onOtherOptions(wxCommandEvent& event) {
  const bool shown = event.IsChecked();
  warningText->Show(shown);
  removeLockButton->Show(shown);
  // Fitting again makes it shrink back when the options are hidden.
  Layout();
  // The minimum set by the previous toggle would keep the window at its expanded height. It is
  // cleared before Fit, and the fitted size then becomes the new minimum.
  SetMinSize(wxDefaultSize);
  Fit();
  SetMinSize(GetSize());
}

void FileLockedDialog::onRemoveLock(wxCommandEvent&) { EndModal(kRemoveLockId); }

}  // namespace orvanto
