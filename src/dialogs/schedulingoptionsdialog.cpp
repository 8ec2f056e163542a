/*
 * Shows a schedule's options as radio buttons and check boxes and turns the controls back into
 * options when asked. Data goes through a SchedulingOptionsForm both ways: show puts a form on the
 * controls, shownForm reads one from them, and conversion to and from ScheduleOptions is left to
 * the editing functions. The chosen status decides which dependent controls are enabled, at the
 * start and whenever it changes. The caller's options are replaced only when the dialog ends with
 * OK.
 */
#include "dialogs/schedulingoptionsdialog.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/translation.h>

namespace orvanto {

namespace {

enum : wxWindowID {
  kIgnoreConstraintsId = 10000,
  kDurationsId = 10001,
  kIgnoreActualsId = 10002,
  kIgnoreDataDateId = 10003,
  kRetainedLogicId = 11203,
  kProgressOverrideId = 11204,
  kStatusOnCurrentId = 11500,
  kStatusOnMasterId = 11501,
};

}  // namespace

wxIMPLEMENT_CLASS(SchedulingOptionsDialog, wxDialog);

SchedulingOptionsDialog::SchedulingOptionsDialog(const schedule::ScheduleOptions& options, wxWindow* parent,
                                                 const wxString& title, const wxSize& size)
    : options_(options) {
  if (!createDialog(*this, {parent, kDialogId, title, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
                    [this] { CreateControls(); })) {
    // The controls do not exist if no window was made, so there is nothing to show the options on.
    return;
  }
  show(editing::schedulingOptionsForm(options_));
}

// Creates the controls and lays them out without setting their values, which show does afterwards.
// Creation order and layout order differ: the first decides the radio groups, the second what
// stands under what.
void SchedulingOptionsDialog::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int indent = ConvertDialogToPixels(wxSize(13, 13)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* method = new wxStaticBoxSizer(wxVERTICAL, this, _("Scheduling Method"));
  column->Add(method, 0, wxEXPAND | wxALL, border);
  // The controls inside the frame are made children of the static box itself, not of the dialog.
  wxWindow* box = method->GetStaticBox();
  // Two real groups, each pair made one after the other: the toolkit keeps a
  // pair exclusive, where a lone radio button could never be turned off.
  const auto radio = [&](wxWindowID id, const wxString& label, const wxString& tip, long style) {
    auto* button = new wxRadioButton(box, id, label, wxDefaultPosition, wxDefaultSize, style);
    button->SetToolTip(tip);
    return button;
  };
  // wxRB_GROUP opens a group that runs until the next button carrying the style. Status on Master,
  // made next with style 0, therefore joins this one.
  statusOnCurrent_ = radio(kStatusOnCurrentId, _("Status on Current"),
                           _("Status on Current calculates all remaining work from the data date. This shows an "
                             "accurate reflection of how the current progress affects dates."),
                           wxRB_GROUP);
  statusOnMaster_ = radio(kStatusOnMasterId, _("Status on Master"),
                          _("Status on Master allows the disabling of specific elements so they do not affect "
                            "scheduled dates. This can be used to quickly tell what is ahead and behind schedule."),
                          0);
  // Opens the second group. Without the style here all four buttons would exclude each other, and
  // choosing a logic would clear the status.
  retainedLogic_ = radio(kRetainedLogicId, _("Retained Logic"),
                         _("When work happens out of sequence Retained Logic maintains relationships of the out of "
                           "sequence activities by creating new relationships (Retained Logic Relationships) shown "
                           "in purple."),
                         wxRB_GROUP);
  progressOverride_ =
      radio(kProgressOverrideId, _("Progress Override"),
            _("When work happens out of sequence Progress Override ignores relationships of the out of sequence "
              "activities."),
            0);
  ignoreDataDate_ = new wxCheckBox(box, kIgnoreDataDateId, _("Ignore Data Date"));
  ignoreActuals_ = new wxCheckBox(box, kIgnoreActualsId, _("Ignore Actuals"));
  ignoreConstraints_ = new wxCheckBox(box, kIgnoreConstraintsId, _("Ignore Constraints"));

  const auto place = [&](wxWindow* control) { method->Add(control, 0, wxALL, border); };
  // The spacer sets a choice in under the status it belongs to: the two logics under Status on
  // Current, the three ignore boxes under Status on Master.
  const auto placeIndented = [&](wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(indent);
    row->Add(control, 0, wxALL, border);
    method->Add(row);
  };
  place(statusOnCurrent_);
  placeIndented(retainedLogic_);
  placeIndented(progressOverride_);
  method->AddSpacer(ConvertDialogToPixels(wxSize(3, 3)).GetHeight());
  place(statusOnMaster_);
  placeIndented(ignoreDataDate_);
  placeIndented(ignoreActuals_);
  placeIndented(ignoreConstraints_);

  // The order matters: durationChoice is the selected index, 0 for Contiguous and 1 for
  // Interruptible.
  const wxString durations[] = {_("&Contiguous"), _("&Interruptible")};
  durations_ = new wxRadioBox(this, kDurationsId, _("Durations"), wxDefaultPosition, wxDefaultSize, 2, durations, 2,
                              wxRA_SPECIFY_COLS);
  durations_->SetToolTip(
      _("Contiguous Durations means that a relationship or constraint that drives an Early Finish date out also "
        "pulls out the Early Start date to the same date less the Original Duration.\n\nInterruptible Durations "
        "means that an Early Start date is not affected by relationships or constraints that drives an Early "
        "Finish date out."));
  column->Add(durations_, 0, wxEXPAND | wxALL, border);

  addOkCancelRow(*this, *column, border);
  SetSizer(column);

  // Bound to the buttons themselves: a status change decides which of the
  // other choices apply.
  statusOnCurrent_->Bind(wxEVT_RADIOBUTTON, &SchedulingOptionsDialog::onStatusChosen, this);
  statusOnMaster_->Bind(wxEVT_RADIOBUTTON, &SchedulingOptionsDialog::onStatusChosen, this);
}

// Turns on one button of each pair and relies on the group to turn off the other. Setting values
// from code sends no radio event, so onStatusChosen does not run and enableFor has to be called
// here.
void SchedulingOptionsDialog::show(const editing::SchedulingOptionsForm& form) {
  wxRadioButton* status = form.statusOnCurrent ? statusOnCurrent_ : statusOnMaster_;
  status->SetValue(true);
  (form.progressOverride ? progressOverride_ : retainedLogic_)->SetValue(true);
  ignoreDataDate_->SetValue(form.ignoreDataDate);
  ignoreActuals_->SetValue(form.ignoreActuals);
  ignoreConstraints_->SetValue(form.ignoreConstraints);
  durations_->SetSelection(form.durationChoice);
  enableFor(form);
  status->SetFocus();
}

// Reads disabled controls too, so choices under the status not in force are still carried in the
// form.
editing::SchedulingOptionsForm SchedulingOptionsDialog::shownForm() const {
  editing::SchedulingOptionsForm form;
  // Taken from the Status on Master button, so Status on Current is the answer unless that one is
  // on.
  form.statusOnCurrent = !statusOnMaster_->GetValue();
  form.progressOverride = progressOverride_->GetValue();
  form.ignoreDataDate = ignoreDataDate_->GetValue();
  form.ignoreActuals = ignoreActuals_->GetValue();
  form.ignoreConstraints = ignoreConstraints_->GetValue();
  form.durationChoice = durations_->GetSelection();
  return form;
}

// Only the enabled state changes and no value is cleared: a box ticked under Status on Master is
// still ticked after switching to Status on Current and back. The form itself decides which
// controls apply.
void SchedulingOptionsDialog::enableFor(const editing::SchedulingOptionsForm& form) {
  retainedLogic_->Enable(form.logicEnabled());
  progressOverride_->Enable(form.logicEnabled());
  ignoreDataDate_->Enable(form.ignoreBoxesEnabled());
  ignoreActuals_->Enable(form.ignoreBoxesEnabled());
  ignoreConstraints_->Enable(form.ignoreBoxesEnabled());
}

// The partner's event, as it is turned off, must not undo what this one did.
void SchedulingOptionsDialog::onStatusChosen(wxCommandEvent& event) {
  // Choosing Status on Master sends its event with IsChecked true; shownForm then reads
  // statusOnCurrent as false, and the controls are enabled to match. An event from a button going
  // off is ignored.
  if (event.IsChecked()) enableFor(shownForm());
}

// Reads the controls at the time of the call, so it needs a dialog whose window was made. The
// options it was opened with go into the conversion along with the form.
schedule::ScheduleOptions SchedulingOptionsDialog::getScheduleOptions() const {
  return editing::scheduleOptionsOf(shownForm(), options_);
}

int showSchedulingOptionsDialog(const DialogPlacement& placement, SchedulingOptionsAnswer& answer,
                                const DialogHold<SchedulingOptionsDialog>& hold) {
  SchedulingOptionsDialog dialog(answer.options, placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  // Read while the dialog still exists, since the values live in its controls. With any other
  // result the caller's options stay as they were.
  if (result == wxID_OK) answer.options = dialog.getScheduleOptions();
  return result;
}

int DialogSeam::showSchedulingOptions(const DialogPlacement& placement, SchedulingOptionsAnswer& answer) {
  return showSchedulingOptionsDialog(placement, answer, showModally);
}

}  // namespace orvanto
