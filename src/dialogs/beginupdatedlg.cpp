/*
 * Asks for the data date a schedule update begins with and whether it gets a new storepoint, and
 * under which name. Building the dialog creates the controls, then fills the gauge, name and
 * message from the project. From then on a changed date leads to updateGauge, and a changed check
 * box or name to updateNameState. OK passes through tryAccept before the dialog may close, and the
 * seam function at the end reads the answers through the getters. The project is held by reference
 * and only read, so it must outlive the dialog.
 */
#include "dialogs/beginupdatedlg.h"

#include "activitymanager.h"
#include "datadateupdate.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"
#include "dialogs/projectdialogshow.h"
#include "ground/wxconversions.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

// The event table finds its handlers by kDateId, kNewStorepointId and kNameId, so a control
// created with another id would no longer reach its handler.
enum : wxWindowID {
  kDialogId = 10000,
  kDateId = 10001,
  kGaugeId = 10002,
  kNewStorepointId = 10007,
  kNameId = 10008,
};

constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

}  // namespace

wxIMPLEMENT_CLASS(BeginUpdateDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(BeginUpdateDlg, wxDialog)
  EVT_DATE_CHANGED(kDateId, BeginUpdateDlg::onDateChanged)
  EVT_CHECKBOX(kNewStorepointId, BeginUpdateDlg::onNewStorepointClicked)
  EVT_TEXT(kNameId, BeginUpdateDlg::onNameChanged)
  EVT_BUTTON(wxID_OK, BeginUpdateDlg::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    BeginUpdateDlg::BeginUpdateDlg(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title,
                                   const wxSize& size)
    : project_(project) {
  // The callback runs createControls, which already reads project_; the initializer list has bound
  // it by then.
  createDialog(*this, {parent, kDialogId, title, size, kStyle}, [this] { createControls(); });
}

void BeginUpdateDlg::createControls() {
  // Dialog units grow with the dialog's font, so the margins keep their proportion to the text.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const schedule::Storepoint* storepoint = project_.getActiveStorepoint();
  // Without an active storepoint this is a default Instant, the same value getDataDate gives for
  // an invalid pick.
  const schedule::Instant dataDate = storepoint != nullptr ? storepoint->dataDate : schedule::Instant();
  if (dataDate.is_special()) LOG(WARNING) << "Begin Update: the active storepoint has no data date; offering today";

  auto* column = new wxBoxSizer(wxVERTICAL);
  // The range is the one editing::gaugeState counts in, so updateGauge can set its value without
  // scaling.
  gauge_ = new wxGauge(this, kGaugeId, editing::GaugeState::kRange, wxDefaultPosition,
                       wxSize(-1, ConvertDialogToPixels(wxSize(0, 6)).GetHeight()), wxGA_HORIZONTAL | wxGA_SMOOTH);
  column->Add(gauge_, 0, wxEXPAND | wxALL, border);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  grid->AddGrowableCol(1);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Update data date to:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  const schedule::Instant offered = editing::proposeDataDate(dataDate, editing::startOfToday());
  date_ = new wxDatePickerCtrl(this, kDateId, toWxDateTime(offered), wxDefaultPosition, wxDefaultSize, wxDP_DROPDOWN,
                               wxDefaultValidator, "datectrl");
  grid->Add(date_, 0, wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, _("Current data date:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  currentDataDate_ = new wxStaticText(this, wxID_STATIC, wxString::FromUTF8(project_.formatDate(dataDate)));
  grid->Add(currentDataDate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(grid, 0, wxEXPAND);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  newStorepoint_ = new wxCheckBox(this, kNewStorepointId, _("Create new storepoint"));
  newStorepoint_->SetValue(true);
  column->Add(newStorepoint_, 0, wxALL, border);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->AddSpacer(ConvertDialogToPixels(wxSize(7, 0)).GetWidth());
  nameRow->Add(new wxStaticText(this, wxID_STATIC, _("Name")), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  name_ = new wxTextCtrl(this, kNameId);
  nameRow->Add(name_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  column->Add(nameRow, 0, wxEXPAND);
  // Room for the longest message, so that showing it moves nothing.
  nameMessage_ = new wxStaticText(this, wxID_STATIC, _("This name is already in use"));
  nameMessage_->SetMinSize(nameMessage_->GetBestSize());
  // The left margin is the name row's spacer plus one border, which puts the message exactly under
  // the "Name" label.
  column->Add(nameMessage_, 0, wxLEFT | wxRIGHT, ConvertDialogToPixels(wxSize(7, 0)).GetWidth() + border);

  column->AddStretchSpacer();
  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  // Only the label of the returned OK button changes, so a click still arrives as wxID_OK at onOk.
  begin_ = addOkCancelRow(*this, *column, border);
  begin_->SetLabel(_("Begin &Update"));
  SetSizer(column);

  // The first state is set by hand. updateGauge needs date_ to exist, and ChangeValue sends no
  // text event, so updateNameState has to be called once the proposed name is in the box.
  updateGauge();
  name_->ChangeValue(wxString::FromUTF8(editing::proposeStorepointName(project_)));
  updateNameState();
}

schedule::Instant BeginUpdateDlg::getDataDate() const {
  const wxDateTime picked = date_->GetValue();
  return picked.IsValid() ? fromWxDateTime(picked.GetDateOnly()) : schedule::Instant();
}

bool BeginUpdateDlg::isCreateNewStorepoint() const { return newStorepoint_->GetValue(); }

std::string BeginUpdateDlg::getStorepointName() const { return name_->GetValue().utf8_string(); }

// Without an active schedule the default GaugeState is shown.
void BeginUpdateDlg::updateGauge() {
  const schedule::ActivityManager* schedule = project_.getActiveActivityManager();
  const editing::GaugeState state =
      schedule != nullptr ? editing::gaugeState(schedule->getProjectStart(), schedule->getLatestFinish(), getDataDate())
                          : editing::GaugeState{};
  gauge_->Enable(state.enabled);
  gauge_->SetValue(state.value);
}

// Brings the name field, message and button in line with the check box and the typed name.
// Unchecked: no message, button enabled whatever the name. Checked with a name in use: message
// shown, button disabled. Checked with a name unusable for another reason, such as blanks: button
// disabled without a message.
void BeginUpdateDlg::updateNameState() {
  const bool checked = newStorepoint_->GetValue();
  name_->Enable(checked);
  const editing::StorepointNameCheck check = editing::checkStorepointName(project_, getStorepointName());
  nameMessage_->SetLabel(checked && check == editing::StorepointNameCheck::InUse ? _("This name is already in use")
                                                                                 : wxString());
  begin_->Enable(!checked || check == editing::StorepointNameCheck::Usable);
}

void BeginUpdateDlg::onDateChanged(wxDateEvent&) { updateGauge(); }

void BeginUpdateDlg::onNewStorepointClicked(wxCommandEvent&) { updateNameState(); }

void BeginUpdateDlg::onNameChanged(wxCommandEvent&) { updateNameState(); }

// The button's state follows the name alone, so the date is tested here, and the name once more
// for callers that did not come through the button.
bool BeginUpdateDlg::tryAccept() {
  if (getDataDate().is_special()) return false;
  return !isCreateNewStorepoint() ||
         editing::checkStorepointName(project_, getStorepointName()) == editing::StorepointNameCheck::Usable;
}

// Skip passes the click on to wxDialog's own OK handling, which closes the dialog; without it the
// dialog stays open.
void BeginUpdateDlg::onOk(wxCommandEvent& event) {
  if (tryAccept()) event.Skip();
}

int DialogSeam::showBeginUpdate(const DialogPlacement& placement, wxView& view, BeginUpdateAnswer& answer) {
  // The callback reads the live controls, so it has to run before the dialog is destroyed. The
  // values stand in the order of BeginUpdateAnswer's fields.
  return showOverProject<BeginUpdateDlg>(placement, view, [&answer](BeginUpdateDlg& d) {
    answer = {d.getDataDate(), d.isCreateNewStorepoint(), d.getStorepointName()};
  });
}

}  // namespace orvanto
