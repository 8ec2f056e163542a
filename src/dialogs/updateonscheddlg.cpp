/*
 * Lets the planner choose a new data date in one of three ways and keeps the choice for the
 * caller. The controls hold the state: each handler for an option, count, unit or day ends in
 * refresh(), which works out the dates again, rewrites the labels and enables or disables OK. On
 * OK, tryAccept stores the chosen date in updateDate_, from where the seam's callback copies it
 * into the answer. Create must set the project and data date before the controls are built, as
 * they show both.
 */
#include "dialogs/updateonscheddlg.h"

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
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <array>

namespace orvanto {

namespace {

enum : wxWindowID {
  kDialogId = 10000,
  kTodayId = 10001,
  kFixedId = 10004,
  kAfterId = 10005,
  kCountId = 10006,
  kUnitId = 10007,
  kFixedDateId = 10008,
};

constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
// The top of the count control's range, which starts at 1, so the option after the data date
// cannot be set to zero or a negative count.
constexpr int kLargestCount = 65536;

// The choice's labels, in the order of editing::kUpdateUnits.
const std::array<const char*, editing::kUpdateUnits.size()> kUnitLabels = {wxTRANSLATE("Days"), wxTRANSLATE("Weeks"),
                                                                           wxTRANSLATE("Months"), wxTRANSLATE("Years")};

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(UpdateOnSchedDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(UpdateOnSchedDlg, wxDialog)
  EVT_RADIOBUTTON(kTodayId, UpdateOnSchedDlg::onOptionChosen)
  EVT_RADIOBUTTON(kAfterId, UpdateOnSchedDlg::onOptionChosen)
  EVT_SPINCTRL(kCountId, UpdateOnSchedDlg::onCountChanged)
  EVT_CHOICE(kUnitId, UpdateOnSchedDlg::onUnitChosen)
  EVT_RADIOBUTTON(kFixedId, UpdateOnSchedDlg::onOptionChosen)
  EVT_DATE_CHANGED(kFixedDateId, UpdateOnSchedDlg::onDatePicked)
  EVT_BUTTON(wxID_OK, UpdateOnSchedDlg::onOk)
wxEND_EVENT_TABLE()
    // clang-format on

    UpdateOnSchedDlg::UpdateOnSchedDlg(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title,
                                       const wxSize& size) {
  Create(parent, project, title, size);
}

bool UpdateOnSchedDlg::Create(wxWindow* parent, const schedule::ProjectManager& project, const wxString& title,
                              const wxSize& size) {
  // createControls formats dates through project_ and reads dataDate_, so both are set before
  // createDialog gets it as a callback. Only the project's address is kept: the project must
  // outlive the dialog.
  project_ = &project;
  const schedule::Storepoint* storepoint = project.getActiveStorepoint();
  // Without an active storepoint the data date is a default Instant, which is not a date. The
  // option after the data date then has no sum to offer, while today and a picked day still work.
  dataDate_ = storepoint != nullptr ? storepoint->dataDate : schedule::Instant();
  return createDialog(*this, {parent, kDialogId, title, size, kStyle}, [this] { createControls(); });
}

void UpdateOnSchedDlg::createControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* current = new wxBoxSizer(wxHORIZONTAL);
  current->Add(new wxStaticText(this, wxID_STATIC, _("Current data date:")), 0, wxALL, border);
  currentDataDate_ = new wxStaticText(this, wxID_STATIC, wxString::FromUTF8(project_->formatDate(dataDate_)));
  current->Add(currentDataDate_, 0, wxALL, border);
  column->Add(current, 0, wxEXPAND);
  column->Add(new wxStaticText(this, wxID_STATIC, _("Update to:")), 0, wxALL, border);

  auto* grid = new wxFlexGridSizer(2, 0, 0);
  // wxRB_GROUP starts the group; the two radio buttons made later without it join it, so choosing
  // one clears the others. Today must therefore stay the first one created.
  today_ = new wxRadioButton(this, kTodayId, _("Today"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  today_->SetValue(true);
  grid->Add(today_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  todayLabel_ = new wxStaticText(this, wxID_STATIC, wxString());
  grid->Add(todayLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* afterRow = new wxBoxSizer(wxHORIZONTAL);
  after_ = new wxRadioButton(this, kAfterId, wxString());
  afterRow->Add(after_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // GTK draws its spin buttons inside the control: at a fixed narrow width
  // they are cut off, so the control takes its own.
  count_ = new wxSpinCtrl(this, kCountId, wxString(), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                          kLargestCount, 1, "wxSpinCtrl");
  afterRow->Add(count_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  unit_ = new wxChoice(this, kUnitId);
  // The table only marks its labels for translation; the lookup happens here, when the language in
  // use is known.
  for (const char* label : kUnitLabels) unit_->Append(wxGetTranslation(label));
  unit_->SetSelection(editing::kFirstUpdateUnit);
  afterRow->Add(unit_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  afterRow->Add(new wxStaticText(this, wxID_STATIC, _("after current data date")), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                border);
  grid->Add(afterRow, 0, wxALIGN_CENTER_VERTICAL);
  afterLabel_ = new wxStaticText(this, wxID_STATIC, wxString());
  grid->Add(afterLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* fixedRow = new wxBoxSizer(wxHORIZONTAL);
  fixed_ = new wxRadioButton(this, kFixedId, wxString());
  fixedRow->Add(fixed_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The picker starts at today, so the picked-day option has a valid date as soon as it is chosen.
  fixedDate_ = new wxDatePickerCtrl(this, kFixedDateId, toWxDateTime(editing::startOfToday()), wxDefaultPosition,
                                    wxDefaultSize, wxDP_DROPDOWN, wxDefaultValidator, "datectrl");
  fixedRow->Add(fixedDate_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  grid->Add(fixedRow, 0, wxALIGN_CENTER_VERTICAL);
  fixedLabel_ = new wxStaticText(this, wxID_STATIC, wxString());
  grid->Add(fixedLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  auto* indented = new wxBoxSizer(wxHORIZONTAL);
  indented->AddSpacer(ConvertDialogToPixels(wxSize(7, 0)).GetWidth());
  indented->Add(grid, 1, wxEXPAND);
  column->Add(indented, 0, wxEXPAND);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  // refresh() at the end enables or disables this button, so it must exist by then.
  ok_ = addOkCancelRow(*this, *column, border);
  SetSizer(column);
  // The labels get their texts before the window takes its size.
  refresh();
}

std::optional<schedule::Instant> UpdateOnSchedDlg::afterDataDate() const {
  const int unit = unit_->GetSelection();
  // With nothing selected GetSelection gives wxNOT_FOUND, which is -1. It is caught here before it
  // can index the array.
  if (unit < 0 || unit >= static_cast<int>(editing::kUpdateUnits.size())) return std::nullopt;
  // The row in the choice is the index into kUpdateUnits: with "Weeks" selected, row 1, and a
  // count of 3, the result is the data date plus three weeks.
  return editing::updateDate(dataDate_, count_->GetValue(), editing::kUpdateUnits[static_cast<std::size_t>(unit)]);
}

schedule::Instant UpdateOnSchedDlg::pickedDay() const {
  const wxDateTime picked = fixedDate_->GetValue();
  // GetDateOnly drops the time of day, so a picked day begins at midnight. An invalid value
  // becomes a default Instant, which chosenDate turns into no date.
  return picked.IsValid() ? fromWxDateTime(picked.GetDateOnly()) : schedule::Instant();
}

// Asks the radio buttons in turn; a picked day is what remains when neither of the other two is
// set. The result is worked out from the controls at each call, not stored.
std::optional<schedule::Instant> UpdateOnSchedDlg::chosenDate() const {
  if (today_->GetValue()) return editing::startOfToday();
  if (after_->GetValue()) return afterDataDate();
  const schedule::Instant picked = pickedDay();
  if (picked.is_special()) return std::nullopt;
  return picked;
}

// Brings labels and OK in line with the controls. Each label shows its option's date whether or
// not that option is chosen, but OK follows the chosen one alone: with Today chosen and a count
// that runs past the last date, the middle label reads "Out of range" and OK stays enabled.
void UpdateOnSchedDlg::refresh() {
  const auto shown = [this](const std::optional<schedule::Instant>& date) {
    return date ? wxString::FromUTF8(project_->formatDate(*date)) : wxString(_("Out of range"));
  };
  const std::optional<schedule::Instant> after = afterDataDate();
  todayLabel_->SetLabel(shown(editing::startOfToday()));
  afterLabel_->SetLabel(shown(after));
  fixedLabel_->SetLabel(shown(pickedDay()));
  todayLabel_->Enable(today_->GetValue());
  afterLabel_->Enable(after_->GetValue());
  fixedLabel_->Enable(fixed_->GetValue());
  ok_->Enable(chosenDate().has_value());
  // The new texts may differ in width, so the sizers place the controls again.
  Layout();
}

void UpdateOnSchedDlg::onOptionChosen(wxCommandEvent&) { refresh(); }

void UpdateOnSchedDlg::onCountChanged(wxSpinEvent&) {
  // Setting a radio button from code sends no event, so onOptionChosen does not run and refresh()
  // has to be called here. The unit and date handlers do the same.
  after_->SetValue(true);
  refresh();
}

void UpdateOnSchedDlg::onUnitChosen(wxCommandEvent&) {
  after_->SetValue(true);
  refresh();
}

void UpdateOnSchedDlg::onDatePicked(wxDateEvent&) {
  fixed_->SetValue(true);
  refresh();
}

// Checks the date itself instead of relying on the OK button being disabled, as it can also be
// called directly. On failure updateDate_ keeps its earlier value.
bool UpdateOnSchedDlg::tryAccept() {
  const std::optional<schedule::Instant> date = chosenDate();
  if (!date) {
    LOG(WARNING) << "Update on Schedule: the chosen date is out of range";
    return false;
  }
  updateDate_ = *date;
  return true;
}

void UpdateOnSchedDlg::onOk(wxCommandEvent& event) {
  // Skipping passes the event on to wxDialog's own handling, which ends the dialog with wxID_OK.
  // Unskipped, it stops here and the dialog stays open.
  if (tryAccept()) event.Skip();
}

// The callback takes the date out of the dialog; getNewDataDate() holds one only once tryAccept
// has succeeded.
int DialogSeam::showUpdateOnSchedule(const DialogPlacement& placement, wxView& view, UpdateOnScheduleAnswer& answer) {
  return showOverProject<UpdateOnSchedDlg>(placement, view,
                                           [&answer](UpdateOnSchedDlg& d) { answer.dataDate = d.getNewDataDate(); });
}

}  // namespace orvanto
