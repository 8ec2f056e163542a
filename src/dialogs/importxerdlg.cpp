/*
 * Runs the progress display and the options question of an XER import in one dialog, by showing
 * and hiding controls that CreateControls makes all at once. showProgress moves the gauge and lets
 * events through; askOptions swaps the question in for the gauge, runs modally, and has
 * backToProgress restore the gauge before it returns the answer. The adapter at the end owns the
 * dialog and forwards the import's calls. A caller with its own yield has to set it before the
 * first report, or that report uses the default.
 */
#include "dialogs/importxerdlg.h"

#include "bitmapmanager.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/importwindows.h"
#include "ground/settingsstore.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include <cmath>
#include <memory>
#include <utility>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDeveloperPanelId = 10004,
  kComparisonId = 10005,
  kMultipleProjectsId = 10006,
  kGaugeId = 10007,
  kStaticId = 5105,
};

constexpr int kGaugeRange = 1000;

// A setting that is absent counts as off.
bool developerToolsOn(const SettingsStore& settings) {
  return settings.getBoolSetting("developer.tools.enable").value_or(false);
}

}  // namespace

// One project with developer tools off gives no question; with them on, even a file without
// projects gives one.
bool xerOptionsQuestionDue(std::size_t projectCount, bool developerTools) { return projectCount > 1 || developerTools; }

wxIMPLEMENT_DYNAMIC_CLASS(ImportXerDlg, wxDialog);

// Escape, the close box and "&Import" are the toolkit's own: without a Cancel
// button it gives the first two to the shown and enabled OK button, and hides
// a modeless dialog whose OK is not.
wxBEGIN_EVENT_TABLE(ImportXerDlg, wxDialog) wxEND_EVENT_TABLE()

    ImportXerDlg::ImportXerDlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& position,
                               const wxSize& size, long style) {
  Create(parent, id, caption, position, size, style);
}

bool ImportXerDlg::Create(wxWindow* parent, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size,
                          long) {
  return createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL},
      [this] { CreateControls(); });
}

void ImportXerDlg::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int wideBorder = ConvertDialogToPixels(wxSize(5, 5)).GetWidth();
  topSizer_ = new wxBoxSizer(wxVERTICAL);

  gauge_ = new wxGauge(this, kGaugeId, kGaugeRange, wxDefaultPosition,
                       wxSize(ConvertDialogToPixels(wxSize(200, -1)).GetWidth(), -1), wxGA_HORIZONTAL);
  gauge_->SetValue(0);
  topSizer_->Add(gauge_, 0, wxEXPAND | wxALL, border);

  status_ = new wxStaticText(this, kStaticId, wxString());
  topSizer_->Add(status_, 0, wxEXPAND | wxALL, border);

  const wxString actions[] = {_("&Combine into a single project"), _("&Create a storepoint for each project")};
  multipleProjects_ = new wxRadioBox(this, kMultipleProjectsId, _("Multiple Project Action"), wxDefaultPosition,
                                     wxDefaultSize, WXSIZEOF(actions), actions, 1, wxRA_SPECIFY_COLS);
  // The first action is preselected, so it is also the answer when only the developer panel is
  // shown and the planner never sees this choice.
  multipleProjects_->SetSelection(0);
  multipleProjects_->Hide();
  topSizer_->Add(multipleProjects_, 0, wxEXPAND | wxALL, wideBorder);

  developerPanel_ =
      new wxPanel(this, kDeveloperPanelId, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC | wxTAB_TRAVERSAL);
  developerPanel_->SetBackgroundColour(*wxWHITE);
  developerPanel_->SetForegroundColour(*wxBLACK);
  auto* panelRow = new wxBoxSizer(wxHORIZONTAL);
  auto* picture = new wxStaticBitmap(developerPanel_, kStaticId,
                                     BitmapManager::instance().getScaledBitmap("devtools-@x.png", *this, 1.0));
  panelRow->Add(picture, 0, wxALIGN_TOP | wxALL, border);
  auto* panelColumn = new wxBoxSizer(wxVERTICAL);
  panelColumn->Add(new wxStaticText(developerPanel_, kStaticId, _("Developer Tools")), 0, wxALL, border);
  comparison_ =
      new wxCheckBox(developerPanel_, kComparisonId, _("Create UDFs for P6 scheduling data to compare against"));
  comparison_->SetValue(false);
  panelColumn->Add(comparison_, 0, wxALL, border);
  panelRow->Add(panelColumn, 1, wxEXPAND);
  developerPanel_->SetSizer(panelRow);
  developerPanel_->Hide();
  topSizer_->Add(developerPanel_, 0, wxEXPAND | wxALL, wideBorder);

  auto* buttons = new wxStdDialogButtonSizer();
  importButton_ = new wxButton(this, wxID_OK, _("&Import"));
  buttons->AddButton(importButton_);
  buttons->Realize();
  importButton_->Hide();
  topSizer_->Add(buttons, 0, wxEXPAND | wxALL, border);

  SetSizer(topSizer_);
}

bool ImportXerDlg::showProgress(double fraction, const std::string& message) {
  // With a range of 1000, fractions 0.2496 and 0.2504 both round to 250. The second report then
  // returns false, and its message is dropped along with it.
  const auto value = static_cast<int>(std::lround(fraction * kGaugeRange));
  if (gauge_->GetValue() == value) return false;
  gauge_->SetValue(value);
  // The importer's text is shown as it is: an "&" in it is no mnemonic.
  status_->SetLabelText(wxString::FromUTF8(message));
  // Refresh only marks the dialog for painting; Update paints it now, before other events get
  // their turn.
  Refresh();
  Update();
  yieldForInput();
  return true;
}

prj_convert::XerImportChoice ImportXerDlg::askOptions(const prj_convert::XerProjectList& projects,
                                                      const SettingsStore& settings) {
  const bool developerTools = developerToolsOn(settings);
  if (!xerOptionsQuestionDue(projects.size(), developerTools)) return prj_convert::XerImportOptions{};

  multipleProjects_->SetLabel(wxString::Format(_("XER contains %zu projects"), projects.size()));
  // The two parts show independently: three projects without developer tools show only the radio
  // box, one project with them only the panel.
  multipleProjects_->Show(projects.size() > 1);
  developerPanel_->Show(developerTools);
  importButton_->Show();
  gauge_->Hide();
  status_->Hide();
  // Hidden controls take no room in the sizer, so the dialog is fitted again after each swap.
  topSizer_->Fit(this);

  // On any other result the dialog is left as the modal run ended it, without going back to
  // progress.
  if (ShowModal() != wxID_OK) return prj_convert::cancel_import_t{};
  backToProgress();

  prj_convert::XerImportOptions options;
  // The controls are read after backToProgress has let events through. That is sound because it
  // disables them first: they keep their values, and the planner can no longer change them.
  options.createComparisonFields = comparison_->GetValue() ? 1 : 0;
  // Selection 0, combining, becomes action 1, and selection 1, a storepoint for each project,
  // becomes action 2. An action of 0 is left for the case where no question was put.
  options.multipleProjectAction = multipleProjects_->GetSelection() == 1 ? 2 : 1;
  return options;
}

// The answered controls are disabled but not hidden, so the choice stays readable beside the
// progress.
void ImportXerDlg::backToProgress() {
  multipleProjects_->Disable();
  developerPanel_->Disable();
  importButton_->Disable();
  gauge_->Show();
  status_->Show();
  topSizer_->Fit(this);
  // The end of the modal run hid the dialog, so it has to be shown again, this time modeless.
  Show();
  Refresh();
  Update();
  yieldForInput();
}

// Handlers of other events can run inside this call, before showProgress or askOptions returns to
// the import.
void ImportXerDlg::yieldForInput() {
  if (yield_) {
    yield_();
    return;
  }
  // Disables the program's other windows while events are handled. The true argument makes a call
  // from within another yield return quietly instead of raising an assertion.
  wxSafeYield(this, true);
}

namespace {

class ImportXerDlgInterface final : public XerImportUserInterface {
 public:
  explicit ImportXerDlgInterface(const DialogPlacement& placement)
      : dialog_(placement.parent, wxID_ANY, placement.caption, placement.position, placement.size) {}

  wxWindow& window() override { return dialog_; }
  void show() override {
    dialog_.Show();
    dialog_.Update();
  }
  // The import is not told whether the report showed; the dialog's answer ends here.
  void showProgress(double fraction, const std::string& message) override { dialog_.showProgress(fraction, message); }
  prj_convert::XerImportChoice askOptions(const prj_convert::XerProjectList& projects,
                                          const SettingsStore& settings) override {
    return dialog_.askOptions(projects, settings);
  }
  void setYield(std::function<void()> yield) override { dialog_.setYield(std::move(yield)); }

 private:
  ImportXerDlg dialog_;
};

}  // namespace

// The dialog is made hidden and appears with show. The placement's position is passed along, but
// Create does not use it.
std::unique_ptr<XerImportUserInterface> DialogSeam::createXerImportWindow(const DialogPlacement& placement) {
  return std::make_unique<ImportXerDlgInterface>(placement);
}

}  // namespace orvanto
