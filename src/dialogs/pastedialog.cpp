/*
 * Asks how pasted activities get their IDs and which related data comes along, and turns the
 * answers into editing::PasteOptions. The constructor builds the controls and then puts them in
 * the state of the first mode; from there each radio button's handler goes through chooseMode,
 * which enables just the fields that belong to the chosen mode. Nothing is stored while the user
 * edits: the getters read the controls live, and getPasteOptions collects them. showPasteDialog
 * does that while the dialog still exists, and only after OK.
 */
#include "dialogs/pastedialog.h"

#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/okcancelrow.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <algorithm>

namespace orvanto {

namespace {

// The ids of the five mode buttons double as mode values: getPasteMode returns them and
// getPasteOptions casts them to editing::PasteMode. Renumbering 10001, 10002, 10006, 10008 or
// 10011 therefore needs the same change in that enum.
enum : wxWindowID {
  kDialogId = 10000,
  kPrefixSuffixId = 10001,
  kMergeActivitiesId = 10002,
  kAffixChoiceId = 10003,
  kApplyActivityCodesId = 10004,
  kCopyRelationshipsId = 10005,
  kAutoIncrementId = 10006,
  kAffixTextId = 10007,
  kAutoNumberId = 10008,
  kStartIdId = 10009,
  kIncrementId = 10010,
  kAddToIdId = 10011,
  kAddToIdValueId = 10012,
  kCopyResourceAssignmentsId = 10013,
  kMergeResourcesId = 10014,
  kCopyCalendarsId = 10015,
  kMergeCalendarsId = 10016,
};

}  // namespace

wxIMPLEMENT_CLASS(PasteDialog, wxDialog);

// Only controls that enable or disable others have handlers here. The remaining check boxes and
// fields need none, as they are read when the options are collected.
wxBEGIN_EVENT_TABLE(PasteDialog, wxDialog) EVT_RADIOBUTTON(kAutoNumberId, PasteDialog::onAutoNumber)
    EVT_RADIOBUTTON(kPrefixSuffixId, PasteDialog::onPrefixSuffix)
        EVT_RADIOBUTTON(kAutoIncrementId, PasteDialog::onAutoIncrement)
            EVT_RADIOBUTTON(kAddToIdId, PasteDialog::onAddToId)
                EVT_RADIOBUTTON(kMergeActivitiesId, PasteDialog::onMergeActivities)
                    EVT_CHECKBOX(kCopyResourceAssignmentsId, PasteDialog::onCopyResourceAssignments) wxEND_EVENT_TABLE()

                        PasteDialog::PasteDialog(wxWindow* parent, const wxString& caption, const wxSize& size) {
  // CreateControls sets the control pointers, so when creation fails the constructor must leave
  // before it uses ok_ or the radio buttons.
  if (!createDialog(*this, {parent, kDialogId, caption, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX},
                    [this] { CreateControls(); })) {
    return;
  }
  ok_->SetFocus();
  // Setting a radio button from code sends no event, so the fields of the other modes would stay
  // enabled at the start without this call.
  chooseMode(autoNumber_);
}

void PasteDialog::CreateControls() {
  // Sizes are given in dialog units and converted, so the margins and indents scale with the
  // dialog's font.
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const int indent = ConvertDialogToPixels(wxSize(13, 13)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);

  auto* behavior = new wxStaticBoxSizer(wxVERTICAL, this, _("Behavior"));
  column->Add(behavior, 0, wxEXPAND | wxALL, border);
  // The radio buttons and their fields are children of the static box, while the check boxes
  // further down are children of the dialog itself.
  wxWindow* box = behavior->GetStaticBox();
  // One group, made one after the other: the toolkit keeps them exclusive
  // (a radio button alone in its group cannot be turned off on every
  // platform). The sizer puts each mode's fields under its button.
  const auto radio = [&](wxWindowID id, const wxString& label, const wxString& tip, long style) {
    // The style carries wxRB_GROUP for the first button only. The others pass 0 and join its
    // group, so a new mode button must be created within this run and without that flag.
    auto* button = new wxRadioButton(box, id, label, wxDefaultPosition, wxDefaultSize, style);
    if (!tip.empty()) button->SetToolTip(tip);
    return button;
  };
  autoNumber_ = radio(kAutoNumberId, _("Auto Number"),
                      _("Copies all activities with a new ID based on the current ID."), wxRB_GROUP);
  prefixSuffix_ = radio(kPrefixSuffixId, _("Prefix/Suffix"), wxString(), 0);
  autoIncrement_ = radio(kAutoIncrementId, _("Auto-increment"),
                         _("Renames all activities with ID, and incremented by the value."), 0);
  addToId_ = radio(kAddToIdId, _("Add To ID"), _("Adds value to all activity IDs."), 0);
  mergeActivities_ =
      radio(kMergeActivitiesId, _("Merge Activities"), _("Overwrites any activities with the same activity ID."), 0);
  autoNumber_->SetValue(true);
  const auto place = [&](wxRadioButton* button) { behavior->Add(button, 0, wxALL, border); };
  const auto indentedRow = [&]() {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    behavior->Add(row, 0, wxEXPAND | wxLEFT, indent);
    return row;
  };

  place(autoNumber_);
  place(prefixSuffix_);
  wxBoxSizer* affixRow = indentedRow();
  // The order counts: isPrefix takes index 0 as the prefix, so swapping the two labels would swap
  // their meaning.
  const wxString affixes[] = {_("Prefix:"), _("Suffix:")};
  affixChoice_ = new wxChoice(box, kAffixChoiceId, wxDefaultPosition, wxDefaultSize, 2, affixes);
  affixChoice_->SetSelection(0);
  affixRow->Add(affixChoice_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  affixText_ = new wxTextCtrl(box, kAffixTextId);
  affixRow->Add(affixText_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);

  place(autoIncrement_);
  wxBoxSizer* incrementRow = indentedRow();
  idLabel_ = new wxStaticText(box, wxID_STATIC, _("ID:"));
  incrementRow->Add(idLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  startId_ = new wxTextCtrl(box, kStartIdId);
  incrementRow->Add(startId_, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  incrementLabel_ = new wxStaticText(box, wxID_STATIC, _("Increment:"));
  incrementRow->Add(incrementLabel_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // The spin control keeps the increment within 1 to 10000 and starts at 10, so zero and negative
  // steps cannot be chosen.
  increment_ =
      new wxSpinCtrl(box, kIncrementId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1, 10000, 10);
  // 40 dialog units, unless the toolkit's arrows need more room.
  increment_->SetMinSize(
      wxSize(std::max(ConvertDialogToPixels(wxSize(40, -1)).GetWidth(), increment_->GetBestSize().GetWidth()), -1));
  incrementRow->Add(increment_, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  place(addToId_);
  wxBoxSizer* addRow = indentedRow();
  // Same range and start as the increment, so an ID can only be raised, by at least 1.
  addToIdValue_ = new wxSpinCtrl(box, kAddToIdValueId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS,
                                 1, 10000, 10);
  addRow->Add(addToIdValue_, 0, wxALL, border);

  place(mergeActivities_);

  // Builds a check box that starts ticked, in a row of its own. The left spacer moves an option
  // that refines the one above it to the right; it affects the layout only and creates no
  // dependency between the two.
  const auto check = [&](wxWindowID id, const wxString& label, int left) {
    auto* checkBox = new wxCheckBox(this, id, label);
    checkBox->SetValue(true);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddSpacer(left);
    row->Add(checkBox, 0, wxLEFT | wxRIGHT | wxTOP, border);
    column->Add(row);
    return checkBox;
  };
  applyActivityCodes_ = check(kApplyActivityCodesId, _("Apply Activity Codes"), 0);
  copyRelationships_ = check(kCopyRelationshipsId, _("Copy Relationships"), 0);
  copyCalendars_ = check(kCopyCalendarsId, _("Copy Calendars"), 0);
  mergeCalendars_ = check(kMergeCalendarsId, _("Merge pasted Calendars if identical Calendar exists"), indent);
  copyResourceAssignments_ = check(kCopyResourceAssignmentsId, _("Copy Resource Assignments"), 0);
  mergeResources_ = check(kMergeResourcesId, _("Merge pasted Resources if identical Resource exists"), indent);

  // The returned button is kept because the constructor gives it the focus, which lets Enter
  // accept the defaults.
  ok_ = addOkCancelRow(*this, *column, border);
  SetSizer(column);
}

// Brings all mode-dependent fields in line with one button, so it can be called from any earlier
// state. Choosing Auto-increment, for example, enables the ID and Increment fields with their
// labels and disables the affix pair and the Add To ID value; Auto Number and Merge Activities
// disable all of them. Disabled fields keep their contents, so going back to a mode brings its
// earlier input back. The SetValue call sends no event and so cannot re-enter the handlers.
void PasteDialog::chooseMode(wxRadioButton* chosen) {
  chosen->SetValue(true);
  const bool affix = chosen == prefixSuffix_;
  const bool increment = chosen == autoIncrement_;
  affixChoice_->Enable(affix);
  affixText_->Enable(affix);
  idLabel_->Enable(increment);
  startId_->Enable(increment);
  incrementLabel_->Enable(increment);
  increment_->Enable(increment);
  addToIdValue_->Enable(chosen == addToId_);
}

void PasteDialog::onAutoNumber(wxCommandEvent&) { chooseMode(autoNumber_); }
void PasteDialog::onPrefixSuffix(wxCommandEvent&) { chooseMode(prefixSuffix_); }
void PasteDialog::onAutoIncrement(wxCommandEvent&) { chooseMode(autoIncrement_); }
void PasteDialog::onAddToId(wxCommandEvent&) { chooseMode(addToId_); }
void PasteDialog::onMergeActivities(wxCommandEvent&) { chooseMode(mergeActivities_); }

// Merging resources is offered only while assignments are copied. Disabling the box does not clear
// its tick, so mergeIdenticalResources can still return true, and ticking the assignments again
// restores the earlier choice.
void PasteDialog::onCopyResourceAssignments(wxCommandEvent&) {
  mergeResources_->Enable(copyResourceAssignments_->GetValue());
}

// The group is exclusive, so at most one test succeeds and their order does not affect the result.
// With no button on, the result is 0, which is not one of the ids; getPasteOptions handles that
// case.
int PasteDialog::getPasteMode() const {
  if (addToId_->GetValue()) return kAddToIdId;
  if (autoNumber_->GetValue()) return kAutoNumberId;
  if (autoIncrement_->GetValue()) return kAutoIncrementId;
  if (mergeActivities_->GetValue()) return kMergeActivitiesId;
  if (prefixSuffix_->GetValue()) return kPrefixSuffixId;
  return 0;
}

// This getter and those below report what a control holds even when it is disabled, so a caller
// must look at the mode before using a mode's fields.
wxString PasteDialog::getAffixText() const { return affixText_->GetValue(); }
bool PasteDialog::isPrefix() const { return affixChoice_->GetSelection() == 0; }
wxString PasteDialog::getStartId() const { return startId_->GetValue(); }
int PasteDialog::getIncrement() const { return increment_->GetValue(); }
int PasteDialog::getAddToIdValue() const { return addToIdValue_->GetValue(); }
bool PasteDialog::applyActivityCodes() const { return applyActivityCodes_->GetValue(); }
bool PasteDialog::copyRelationships() const { return copyRelationships_->GetValue(); }
bool PasteDialog::copyCalendars() const { return copyCalendars_->GetValue(); }
bool PasteDialog::mergeIdenticalCalendars() const { return mergeCalendars_->GetValue(); }
bool PasteDialog::copyResourceAssignments() const { return copyResourceAssignments_->GetValue(); }
bool PasteDialog::mergeIdenticalResources() const { return mergeResources_->GetValue(); }

// The check box answers are copied for every mode, the fields only for the mode that uses them.
// With Auto-increment, ID "A100" and Increment 10, the result has text "A100" and number 10, while
// prefix keeps its default even if an affix was chosen earlier.
editing::PasteOptions PasteDialog::getPasteOptions() const {
  editing::PasteOptions options;
  options.applyActivityCodes = applyActivityCodes();
  options.copyRelationships = copyRelationships();
  options.copyCalendars = copyCalendars();
  options.mergeIdenticalCalendars = mergeIdenticalCalendars();
  options.copyResourceAssignments = copyResourceAssignments();
  options.mergeIdenticalResources = mergeIdenticalResources();
  const int mode = getPasteMode();
  // No chosen button falls back to Auto Number, the mode the dialog starts in; any other value is
  // a button id and is cast as it stands.
  options.mode = mode == 0 ? editing::PasteMode::AutoNumber : static_cast<editing::PasteMode>(mode);
  switch (options.mode) {
    case editing::PasteMode::PrefixSuffix:
      // Text leaves the dialog as UTF-8 and exactly as typed: it is neither trimmed nor checked,
      // and an empty field gives an empty string.
      options.text = getAffixText().utf8_string();
      options.prefix = isPrefix();
      break;
    case editing::PasteMode::AutoIncrement:
      options.number = getIncrement();
      options.text = getStartId().utf8_string();
      break;
    case editing::PasteMode::AddToId:
      options.number = getAddToIdValue();
      break;
    // Auto Number and Merge Activities have no fields, so text, number and prefix keep their
    // defaults.
    default:
      break;
  }
  return options;
}

// The answer is written only on wxID_OK; after any other result the caller's options are as they
// were. The hold parameter decides how the dialog is run, so the same path works with something
// other than a modal loop.
int showPasteDialog(const DialogPlacement& placement, editing::PasteOptions& answer,
                    const DialogHold<PasteDialog>& hold) {
  PasteDialog dialog(placement.parent, placement.caption, placement.size);
  const int result = hold(dialog);
  if (result == wxID_OK) answer = dialog.getPasteOptions();
  return result;
}

int DialogSeam::showPaste(const DialogPlacement& placement, editing::PasteOptions& answer) {
  return showPasteDialog(placement, answer, showModally);
}

}  // namespace orvanto
