/*
 * Edits a project's checker limits through a column of spin controls. One table, kRows, ties each
 * control to a settings field and its maximum, and the same index picks the label, the control and
 * the field, so building, showing and reading are plain loops. The constructor copies the limits
 * from the project; saving reads the controls into a fresh copy, checks it, and only then writes
 * to the dialog and the document.
 */
#include "dialogs/cpmcheckersettings.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "ground/programhelp.h"
#include "projectmanager.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/helpbase.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <cstdint>

namespace orvanto {

namespace {

using Limit = std::int32_t schedule::CheckerSettings::*;

// The pointer to member lets a loop reach a different field of the settings on each pass.
struct LimitRow {
  Limit limit;
  int maximum;
};

// In the order of limitLabels(). Counts and days stop at four digits, percents at 100.
constexpr std::array<LimitRow, CPMCheckerSettings::kLimitCount> kRows = {{
    {&schedule::CheckerSettings::openStarts, 9999},
    {&schedule::CheckerSettings::openFinishes, 9999},
    {&schedule::CheckerSettings::excessFreeFloat, 9999},
    {&schedule::CheckerSettings::excessTotalFloat, 9999},
    {&schedule::CheckerSettings::excessDuration, 9999},
    {&schedule::CheckerSettings::excessLag, 9999},
    {&schedule::CheckerSettings::constraints, 9999},
    {&schedule::CheckerSettings::minimumPercentCritical, 100},
    {&schedule::CheckerSettings::maximumPercentCritical, 100},
}};

// Null when there is no view, when the view has no document, or when the document is of another
// type.
ProjectDocument* projectDocumentOf(wxView* view) {
  return view == nullptr ? nullptr : dynamic_cast<ProjectDocument*>(view->GetDocument());
}

}  // namespace

// The order must match kRows, since both are read with the same index. The texts are kept
// untranslated and go through wxGetTranslation when the controls are made.
const std::array<const char*, CPMCheckerSettings::kLimitCount>& CPMCheckerSettings::limitLabels() {
  static constexpr std::array<const char*, kLimitCount> kLabels = {
      "Maximum Open Starts:",   "Maximum Open Finishes:",    "Excessive Free Float:",
      "Excessive Total Float:", "Excessive Duration:",       "Excessive Lag:",
      "Maximum Constraints:",   "Minimum Percent Critical:", "Maximum Percent Critical:",
  };
  return kLabels;
}

wxIMPLEMENT_DYNAMIC_CLASS(CPMCheckerSettings, wxDialog);

wxBEGIN_EVENT_TABLE(CPMCheckerSettings, wxDialog) EVT_BUTTON(wxID_SAVE, CPMCheckerSettings::onSave)
    EVT_BUTTON(wxID_HELP, CPMCheckerSettings::onHelp) wxEND_EVENT_TABLE()

        CPMCheckerSettings::CPMCheckerSettings(wxView& view, wxWindow* parent, const wxString& caption,
                                               const wxSize& size)
    : view_(&view) {
  // Without a project document the dialog opens on the default settings.
  if (ProjectDocument* document = projectDocumentOf(view_)) {
    settings_ = document->getProjectManager().getCheckerSettings();
  }
  // showSettings writes through the spin control pointers, so it must not run when the window
  // could not be made.
  if (!createDialog(*this, {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
                    [this] { CreateControls(); })) {
    return;
  }
  showSettings();
}

void CPMCheckerSettings::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  for (std::size_t i = 0; i < kLimitCount; ++i) {
    grid->Add(new wxStaticText(this, wxID_STATIC, wxGetTranslation(limitLabels()[i])), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, border);
    // The index sets both the id and the upper bound: index 7, the minimum percent critical,
    // becomes control 10008 with the range 0 to 100.
    limits_[i] = new wxSpinCtrl(this, kFirstLimitId + static_cast<wxWindowID>(i), wxEmptyString, wxDefaultPosition,
                                wxDefaultSize, wxSP_ARROW_KEYS, 0, kRows[i].maximum, 0);
    grid->Add(limits_[i], 1, wxEXPAND | wxALL, border);
  }
  column->Add(grid, 1, wxEXPAND | wxALL, border);

  // AddButton sorts the buttons by their standard ids, and Realize then lays them out in the
  // platform's order, so it has to follow the last AddButton.
  auto* buttons = new wxStdDialogButtonSizer;
  auto* save = new wxButton(this, wxID_SAVE, _("&Save"));
  save->SetDefault();
  buttons->AddButton(save);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  auto* help = new wxButton(this, wxID_HELP, _("&Help"));
  help->Enable(programHelp() != nullptr);
  buttons->AddButton(help);
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);
  SetSizer(column);
}

void CPMCheckerSettings::showSettings() {
  // Pass 0, for example, copies openStarts into the first control.
  for (std::size_t i = 0; i < kLimitCount; ++i) limits_[i]->SetValue(settings_.*kRows[i].limit);
}

schedule::CheckerSettings CPMCheckerSettings::readControls() const {
  schedule::CheckerSettings read;
  for (std::size_t i = 0; i < kLimitCount; ++i) read.*kRows[i].limit = limits_[i]->GetValue();
  return read;
}

void CPMCheckerSettings::onSave(wxCommandEvent&) {
  const schedule::CheckerSettings read = readControls();
  // Equal percentages are accepted: 20 and 20 pass, 30 and 20 are refused. Returning here leaves
  // both settings_ and the project as they were.
  if (read.minimumPercentCritical > read.maximumPercentCritical) {
    wxMessageBox(_("The minimum percent critical cannot be above the maximum percent critical."),
                 _("Error Saving CPM Checker Settings"), wxOK | wxICON_ERROR, this);
    return;
  }
  // The document is looked up again at the time of saving. If there is none, the dialog stays open
  // and settings_ keeps its last value.
  ProjectDocument* document = projectDocumentOf(view_);
  if (document == nullptr) {
    LOG(ERROR) << "No project to store the CPM checker settings in";
    return;
  }
  settings_ = read;
  document->getProjectManager().setCheckerSettings(settings_);
  // Marks the document as changed, so that closing it prompts for a save.
  document->Modify(true);
  // A hold that answers in place runs no modal loop to end.
  if (IsModal()) {
    // The toolkit ends a dialog by itself for OK and Cancel, but wxID_SAVE is not its affirmative
    // id by default, so the loop is ended here.
    EndModal(wxID_SAVE);
  } else {
    // EndModal may only be called while a modal loop runs; here the return code alone carries the
    // answer.
    SetReturnCode(wxID_SAVE);
  }
}

void CPMCheckerSettings::onHelp(wxCommandEvent&) {
  if (wxHelpControllerBase* help = programHelp()) help->DisplaySection(kHelpSection);
}

int showCpmCheckerSettingsDialog(const DialogPlacement& placement, wxView& view,
                                 const DialogHold<CPMCheckerSettings>& hold) {
  // The dialog lives on the stack, so `hold` has to be finished with it when it returns.
  CPMCheckerSettings dialog(view, placement.parent, placement.caption, placement.size);
  return hold(dialog);
}

int DialogSeam::showCpmCheckerSettings(const DialogPlacement& placement, wxView& view) {
  return showCpmCheckerSettingsDialog(placement, view, showModally);
}

}  // namespace orvanto
