/*
 * Builds a small tabbed dialog and fills it with a picture, a license text read from disk and a
 * version string. Construction runs in two steps: createControls makes empty controls, then
 * fillControls puts the content in. The license path is classified first and loaded second, and
 * either step can turn the text into an explanation for the user instead. What to show and how to
 * test the file come in through AboutSources, and how the dialog is run comes in through the hold
 * function, so callers can replace each of them.
 */
#include "dialogs/aboutorvanto.h"

#include "bitmapmanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "ground/programversion.h"

#include <wx/button.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <fstream>
#include <system_error>

namespace orvanto {

namespace fs = std::filesystem;

bool canOpenForReading(const fs::path& file) { return std::ifstream(file, std::ios::binary).is_open(); }

fs::path licenseTextPath(const fs::path& installationFolder) { return installationFolder / "license.txt"; }

// The error_code overload keeps is_regular_file from throwing, so a path that cannot be examined
// counts as Missing. Symbolic links are followed: a link to a regular file passes. `canOpen` is
// asked only for a regular file, and an empty one falls back to canOpenForReading.
LicenseFileState licenseFileState(const fs::path& file, const FileOpenCheck& canOpen) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return LicenseFileState::Missing;
  const bool opens = canOpen ? canOpen(file) : canOpenForReading(file);
  return opens ? LicenseFileState::Readable : LicenseFileState::Unopenable;
}

wxIMPLEMENT_DYNAMIC_CLASS(AboutOrvanto, wxDialog);

AboutOrvanto::AboutOrvanto(wxWindow* parent, const wxString& caption, const AboutSources& sources) {
  // Filled before the window takes its size, so that it fits and centres on
  // what it shows.
  createDialog(*this, {parent, kDialogId, caption, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
               [this, &sources] {
                 // fillControls writes through the pointers that createControls sets, so this
                 // order is fixed. `sources` is captured by reference and must be used before the
                 // constructor returns.
                 createControls();
                 fillControls(sources);
               });
}

void AboutOrvanto::createControls() {
  // Dialog units follow the dialog's font, so the spacing grows with larger text.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  notebook_ = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, wxBK_TOP);
  column->Add(notebook_, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, border);

  auto* aboutPage =
      new wxPanel(notebook_, kAboutPageId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
  auto* aboutColumn = new wxBoxSizer(wxVERTICAL);
  aboutPage->SetSizer(aboutColumn);
  picture_ = new wxStaticBitmap(aboutPage, wxID_STATIC, wxNullBitmap, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  // Equal stretch above and below keeps the picture in the middle when the page is taller than it.
  aboutColumn->AddStretchSpacer(1);
  aboutColumn->Add(picture_, 0, wxALIGN_CENTER_HORIZONTAL, 0);
  aboutColumn->AddStretchSpacer(1);
  notebook_->AddPage(aboutPage, _("About"));

  auto* infoPage =
      new wxPanel(notebook_, kInfoPageId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
  auto* infoColumn = new wxBoxSizer(wxVERTICAL);
  infoPage->SetSizer(infoColumn);
  licenseText_ = new wxTextCtrl(infoPage, kLicenseTextId, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxTE_MULTILINE | wxTE_READONLY);
  infoColumn->Add(licenseText_, 1, wxEXPAND, 0);
  notebook_->AddPage(infoPage, _("Info"));

  auto* versionGrid = new wxFlexGridSizer(2, 0, 0);
  // Columns count from 0, so the spare width goes to the version text and not to its caption.
  versionGrid->AddGrowableCol(1);
  column->Add(versionGrid, 0, wxEXPAND | wxALL, border);
  versionGrid->Add(new wxStaticText(this, wxID_STATIC, _("Version:"), wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT),
                   0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  versionLabel_ = new wxStaticText(this, wxID_STATIC, wxString(), wxDefaultPosition, wxDefaultSize, wxALIGN_LEFT);
  versionGrid->Add(versionLabel_, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  // wxDialog's own handling of wxID_OK closes the box, so no handler is bound here.
  buttons->AddButton(new wxButton(this, wxID_OK, _("&Close")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
}

void AboutOrvanto::fillControls(const AboutSources& sources) {
  const wxBitmap& image = BitmapManager::instance().getScaledBitmap("about-@x.png", *this, 1.0);
  if (image.IsOk()) {
    picture_->SetBitmap(image);
    // The control was created with no bitmap; the minimum size makes the sizers reserve the
    // picture's full size.
    picture_->SetMinSize(wxSize(image.GetWidth(), image.GetHeight()));
  }
  const ProgramVersion& program = sources.program != nullptr ? *sources.program : ProgramVersion::running();
  versionLabel_->SetLabel(wxString::FromUTF8(program.versionString()));
  fillLicenseText(licenseTextPath(sources.installationFolder), sources.canOpen);
}

// Leaves either the loaded file or one message in the text control. A failed load turns Readable
// into Unopenable, so it gets the same message as a file that did not open in the first check.
void AboutOrvanto::fillLicenseText(const fs::path& file, const FileOpenCheck& canOpen) {
  const wxString shownPath = wxString::FromUTF8(file.string());
  LicenseFileState state = licenseFileState(file, canOpen);
  // The file can still go between the look and the load.
  if (state == LicenseFileState::Readable && !licenseText_->LoadFile(shownPath)) state = LicenseFileState::Unopenable;
  if (state == LicenseFileState::Readable) return;
  const wxString problem = state == LicenseFileState::Missing
                               ? wxString::Format(_("The license text file %s could not be found."), shownPath)
                               : wxString::Format(_("The license text file %s could not be opened."), shownPath);
  licenseText_->ChangeValue(problem + "\n\n" +
                            _("Please contact the supplier of Orvanto Project Manager for the current license text."));
}

int showAboutDialog(const DialogPlacement& placement, const AboutSources& sources,
                    const DialogHold<AboutOrvanto>& hold) {
  // The dialog is a local object, so `hold` must be done with it by the time it returns its
  // result.
  AboutOrvanto dialog(placement.parent, placement.caption, sources);
  return hold(dialog);
}

int DialogSeam::showAbout(const DialogPlacement& placement, const fs::path& installationFolder) {
  // The empty check selects canOpenForReading, and the null program selects the running program's
  // version.
  return showAboutDialog(placement, {installationFolder, nullptr, nullptr}, showModally);
}

}  // namespace orvanto
