// The activity editor's commit and cancel, its buttons, and the keys with
// which the planner walks the schedule from the pane or starts editing from
// the table.

#include "activechain.h"
#include "activitymanager.h"
#include "activitymanipcommand.h"
#include "columns/activitytypecolumn.h"
#include "columns/costcolumns.h"
#include "columns/durationcolumns.h"
#include "columns/identitycolumns.h"
#include "columns/percentcolumns.h"
#include "costaccount.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editactivity.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "organization/organization.h"
#include "projectmanager.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <string>

namespace orvanto {

namespace {

using editing::FormRow;

// The enumerator's value is the index into the name list, so the names must stand in the order of
// PercentKind.
const std::string& percentKindName(editing::PercentKind kind) {
  return editing::percentKindNames()[static_cast<std::size_t>(kind)];
}

}  // namespace

// True only when the document accepted the command. A commit with nothing changed or with invalid
// input still moves the focus to the table, while the early returns leave the focus where it is.
// The notes are read first because no readControl() case covers them, and the comparison for
// changes must see their present text.
bool EditActivity::enter() {
  if (closing_ || !form_) return false;
  ProjectDocument* owner = document();
  if (owner == nullptr) return false;
  readNotes();
  bool committed = false;
  if (IsThisEnabled() && form_->hasChanges() && form_->isInputValid()) {
    schedule::ActivityManager* schedule = editing::activeScheduleOrNull(owner->getProjectManager());
    // The command starts from the schedule's own activity, looked up by the working copy's id, and
    // then receives the edited values. Without an active schedule, or when the id is no longer
    // found, nothing is submitted.
    const schedule::Activity* stored =
        schedule != nullptr ? schedule->findActivityById(form_->workingCopy().getId()) : nullptr;
    if (stored == nullptr) {
      LOG(ERROR) << "Invalid activity during enter()";
      return false;
    }
    auto command = std::make_unique<editing::ActivityManipCommand>(*stored, view_.getCommandMessages());
    command->setNewValues(form_->buildEditedActivity());
    command->setCalendar(form_->calendar.showsDefaultEntry(), form_->calendar.selectedCalendar());
    // While this is set, loadFromSelection() returns at once, so a reload asked for during
    // submit() cannot overwrite the edits. It must be cleared before the reload below, which would
    // otherwise do nothing.
    committing_ = true;
    committed = owner->submit(std::move(command));
    committing_ = false;
    // A change the document refused leaves the planner's edits in the pane.
    if (committed) loadFromSelection();
  }
  focusTable();
  return committed;
}

void EditActivity::cancel() { loadFromSelection(); }

void EditActivity::cancelAndFocusTable() {
  cancel();
  focusTable();
}

void EditActivity::focusTable() {
  if (ListControlView* table = view_.getListControlView()) table->SetFocus();
}

void EditActivity::onEnterButton(wxCommandEvent&) { enter(); }

void EditActivity::onCancelButton(wxCommandEvent&) { cancel(); }

// When the form's handler returns false, nothing happens. Otherwise the dependent fields are shown
// and the change is committed at once, without waiting for the Enter button.
void EditActivity::onOnSchedule(wxCommandEvent&) {
  if (closing_ || !form_ || !form_->onOnSchedule()) return;
  showForm(FormFollowUp::Enables);
  enter();
}

void EditActivity::onAssignCostAccount(wxCommandEvent&) {
  if (closing_ || !form_) return;
  CostAccountAssignAnswer answer;
  const int result =
      dialogSeam().showCostAccountAssign({view_.GetFrame(), "Assign to Cost Account", wxSize(267, 185)}, view_, answer);
  // Only OK with a different account counts as an edit. Picking the account already chosen leaves
  // the touched mark as it was.
  if (result == wxID_OK && answer.pickedAccount != form_->chosenAccount) {
    form_->touched.costAccount = true;
    form_->chosenAccount = answer.pickedAccount;
    // Cleared before the lookup, so an account that is not found, or a schedule without a root
    // account, shows an empty name and not the former one.
    form_->account.text.clear();
    const schedule::ActivityManager* schedule = project() ? editing::activeScheduleOrNull(*project()) : nullptr;
    if (schedule != nullptr && schedule->getRootCostAccount() != nullptr) {
      if (const auto picked = schedule->getRootCostAccount()->findCostAccount(answer.pickedAccount)) {
        form_->account.text = picked->getName();
      }
    }
    writeControls();
    budget_->SetFocus();
  }
  // Also reached after a cancelled dialog, where it refreshes the marks and buttons from an
  // unchanged form.
  restyleLabels();
  updateButtons();
}

// ---- Keys ----

bool EditActivity::focusedOnLastRow() const {
  const ProjectDocument* owner = document();
  if (owner == nullptr) return false;
  const schedule::Layout* layout = owner->getProjectManager().getActiveLayout();
  if (layout == nullptr || layout->getViewKind() == schedule::Layout::Network) return false;
  const editing::ActivitySelection& selection = owner->getEditedProject().getSelection();
  const schedule::Organization* organization = view_.getActiveOrganization();
  if (selection.size() == 0 || organization == nullptr) return false;
  const std::vector<schedule::Activity*> rows = organization->getActivities();
  const auto found = std::find(rows.begin(), rows.end(), selection.getFocusedActivity());
  // The first test keeps the step past the iterator within range when the focused activity is not
  // among the rows. With three rows and the focus on the third, found is at index 2, and one
  // further is the end.
  return found != rows.end() && found + 1 == rows.end();
}

// The walk follows whether or not the commit succeeded. With Ctrl held the edits are entered and
// the selection stays.
void EditActivity::enterAndWalk(bool ctrlHeld) {
  // Known before the commit, which may reorganize the rows.
  const bool lastRow = focusedOnLastRow();
  enter();
  if (!ctrlHeld) view_.selectNext(false, true, lastRow);
}

// Keys handled here are not skipped, so their processing ends in the pane; others are skipped and
// reach the control as usual.
void EditActivity::onKeyDown(wxKeyEvent& event) {
  if (closing_) {
    event.Skip();
    return;
  }
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
      enterAndWalk(event.ControlDown());
      return;
    case WXK_ESCAPE:
      cancelAndFocusTable();
      return;
    case WXK_UP:
    case WXK_NUMPAD_UP:
      enter();
      view_.selectPrevious(false);
      return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      enter();
      // Down passes true as the last argument on each row, where Enter passes it only when it
      // started from the last one.
      view_.selectNext(false, true, true);
      return;
    default:
      event.Skip();
      return;
  }
}

void EditActivity::onCharHook(wxKeyEvent& event) {
  // A choice or a picker would take Up, Down and Enter for itself before its
  // key-down reached the pane; the walking controls hand them over here.
  bool walking = false;
  // The search climbs from the focused window to the pane, because the focus may sit in an inner
  // child of a walking control. It ends at the pane itself or at the first match.
  for (wxWindow* at = wxWindow::FindFocus(); at != nullptr && at != this && !walking; at = at->GetParent()) {
    walking = std::find(walkingControls_.begin(), walkingControls_.end(), at) != walkingControls_.end();
  }
  switch (event.GetKeyCode()) {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_ESCAPE:
    case WXK_UP:
    case WXK_NUMPAD_UP:
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
      if (walking) {
        // Returning without Skip() keeps the control from acting on the same key a second time.
        onKeyDown(event);
        return;
      }
      break;
    default:
      break;
  }
  event.Skip();
}

void EditActivity::onTextEnter(wxCommandEvent&) {
  if (!closing_) enterAndWalk(false);
}

// Replaces the whole text with the typed character: 7 pressed over "12" leaves "7". ChangeValue()
// sends no event and clears the modified flag, so the flag is set again and a text event is sent
// by hand. The flag must come first, since readControl() copies it into the form during that
// event.
void EditActivity::typeInto(wxTextCtrl* field, wxKeyEvent* key) {
  const wxChar typed = key->GetUnicodeKey() != WXK_NONE ? key->GetUnicodeKey() : static_cast<wxChar>(key->GetKeyCode());
  field->ChangeValue(wxString(typed));
  field->MarkDirty();
  wxCommandEvent changed(wxEVT_TEXT, field->GetId());
  changed.SetEventObject(field);
  changed.SetString(field->GetValue());
  field->GetEventHandler()->ProcessEvent(changed);
  field->SetInsertionPointEnd();
}

void EditActivity::startTypedEdit(const std::shared_ptr<schedule::Column>& column, wxKeyEvent* key) {
  if (closing_ || !isOneSelected() || column == nullptr) return;
  const schedule::Column* shown = column.get();
  wxTextCtrl* field = nullptr;
  // The tests are independent, so if a column matched several of them, the last match would win.
  if (dynamic_cast<const schedule::IdColumn*>(shown)) field = id_;
  if (dynamic_cast<const schedule::DescriptionColumn*>(shown)) field = description_;
  if (dynamic_cast<const schedule::OriginalDurationColumn*>(shown)) field = originalDuration_;
  if (dynamic_cast<const schedule::RemainingDurationColumn*>(shown)) field = remainingDuration_;
  if (dynamic_cast<const schedule::BudgetedCostColumn*>(shown)) field = budget_;
  if (dynamic_cast<const schedule::CostToDateColumn*>(shown)) field = costToDate_;
  if (field != nullptr) {
    field->SelectAll();
    field->SetFocus();
    if (key != nullptr) typeInto(field, key);
    return;
  }
  if (dynamic_cast<const schedule::ActivityTypeColumn*>(shown)) {
    type_->SetFocus();
    return;
  }
  const bool original = dynamic_cast<const schedule::OriginalPercentCompleteColumn*>(shown) != nullptr;
  const bool atCompletion = dynamic_cast<const schedule::AtCompletionPercentCompleteColumn*>(shown) != nullptr;
  const bool physical = dynamic_cast<const schedule::PhysicalPercentCompleteColumn*>(shown) != nullptr;
  if (!original && !atCompletion && !physical) return;
  percentComplete_->SelectAll();
  percentComplete_->SetFocus();
  // Sets the kind in both the form and the choice, since onChoice() is not there to carry one into
  // the other. The guard is restored to its former value, not simply cleared, so a caller's own
  // guard survives.
  const auto showKind = [this](editing::PercentKind kind) {
    form_->percentKind.select(percentKindName(kind));
    const bool wasSetting = settingControls_;
    settingControls_ = true;
    percentKind_->SetStringSelection(wxString::FromUTF8(percentKindName(kind)));
    settingControls_ = wasSetting;
  };
  if (physical) {
    showKind(editing::PercentKind::Physical);
    // Physical percent is editable at any progress, so the field is enabled before the test below
    // could turn the key away.
    percentComplete_->Enable();
  }
  // For the other two kinds, a disabled field ends the edit here, before the shown kind is
  // changed.
  if (key == nullptr || !percentComplete_->IsEnabled()) return;
  // The kind has to be in the form before the key is typed, because the text event runs the form's
  // percent handler.
  if (!physical) showKind(original ? editing::PercentKind::Original : editing::PercentKind::AtCompletion);
  typeInto(percentComplete_, key);
  if (physical) percentComplete_->SetFocus();
}

void EditActivity::selectDescriptionText(long from, long to) {
  description_->SetFocus();
  description_->SetSelection(from, to);
}

}  // namespace orvanto
