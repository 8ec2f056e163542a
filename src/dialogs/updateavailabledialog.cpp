/*
 * Builds the update notice: a download link and a "What's New" link that stays hidden until it
 * gets an address. createDialog receives createControls as a callback, and the two link setters
 * work on the members it fills, so they need a dialog made by the full constructor.
 * showUpdateNoticeDialog makes the notice on the stack, sets its links and returns what `hold`
 * gives; the seam passes showModally as that hold.
 */
#include "dialogs/updateavailabledialog.h"

#include "bitmapmanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>

namespace orvanto {

wxIMPLEMENT_DYNAMIC_CLASS(UpdateAvailableDialog, wxDialog);

UpdateAvailableDialog::UpdateAvailableDialog(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
                                             const wxSize& size, long style) {
  createDialog(*this, {parent, kDialogId, title, size, style}, [this] { createControls(); });
}

void UpdateAvailableDialog::createControls() {
  const int border = FromDIP(3);
  topSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(topSizer);
  topSizer->Add(new wxStaticText(this, wxID_STATIC, "An update to Orvanto Project Manager is available for download."),
                0, wxALL, border);

  auto* row = new wxBoxSizer(wxHORIZONTAL);
  topSizer->Add(row, 0, wxEXPAND, 0);
  row->Add(new wxStaticBitmap(this, wxID_STATIC,
                              BitmapManager::instance().getScaledBitmap("drive-download-@x.png", *this, 1.0)),
           0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  // The label is a placeholder; setDownloadLink replaces it and sets the address before the notice
  // is held.
  downloadLink = new wxHyperlinkCtrl(this, kDownloadLinkId, "[filename]", wxString());
  row->Add(downloadLink, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // Takes up the spare width and so pushes "What's New" to the right edge.
  row->AddStretchSpacer(1);
  whatsNewLink = new wxHyperlinkCtrl(this, kWhatsNewLinkId, "What's New", wxString());
  row->Add(whatsNewLink, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // A sizer gives hidden windows no room, so without release notes the row looks as if the link
  // did not exist.
  whatsNewLink->Hide();

  // An item without height that keeps the column at least 233 DIPs wide, however short the texts
  // are.
  topSizer->Add(FromDIP(233), 0, 1, wxALIGN_CENTER_HORIZONTAL, 0);
  topSizer->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND, 0);
  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(new wxButton(this, wxID_OK, "&OK"));
  buttons->Realize();
  topSizer->Add(buttons, 0, wxEXPAND | wxALL, border);
}

void UpdateAvailableDialog::setDownloadLink(const wxString& url, const wxString& label) {
  downloadLink->SetLabel(label);
  downloadLink->SetURL(url);
  // Fits the dialog to the new label and makes that its smallest size, so a long file name widens
  // the window.
  topSizer->SetSizeHints(this);
}

void UpdateAvailableDialog::setNotesLink(const wxString& url) {
  whatsNewLink->SetURL(url);
  whatsNewLink->Show();
  Layout();
  topSizer->SetSizeHints(this);
}

int showUpdateNoticeDialog(const DialogPlacement& placement, const UpdateNoticeAnswer& answer,
                           const DialogHold<UpdateAvailableDialog>& hold) {
  UpdateAvailableDialog notice(placement.parent, wxID_ANY, placement.caption, placement.position, placement.size);
  notice.setDownloadLink(answer.downloadUrl, answer.downloadLabel);
  if (!answer.notesUrl.empty()) notice.setNotesLink(answer.notesUrl);
  return hold(notice);
}

int DialogSeam::showUpdateNotice(const DialogPlacement& placement, const UpdateNoticeAnswer& answer) {
  return showUpdateNoticeDialog(placement, answer, showModally);
}

}  // namespace orvanto
