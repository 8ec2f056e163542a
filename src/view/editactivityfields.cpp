// The activity editor between its controls and its form: each change of a
// control goes into the form, the form's handler works out the dependent
// fields, and the controls, labels and buttons then show the form again.

#include "activechain.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "editactivity.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "view/projectview.h"
#include "view/tasknotes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <optional>

namespace orvanto {

namespace {

using editing::ActivityForm;
using editing::FormRow;

// An invalid date becomes an empty day. wxDateTime counts months from 0 and boost from 1, so
// January goes from 0 to 1.
editing::FormDay dayOf(const wxDateTime& value) {
  if (!value.IsValid()) return std::nullopt;
  return boost::gregorian::date(static_cast<unsigned short>(value.GetYear()),
                                static_cast<unsigned short>(value.GetMonth() + 1),
                                static_cast<unsigned short>(value.GetDay()));
}

// The day at midnight, local time, as the pickers hold days.
wxDateTime dateTimeOf(const editing::FormDay& day) {
  // The reverse of dayOf(): an empty day becomes the invalid date, and March goes from 3 to 2.
  if (!day) return wxInvalidDateTime;
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day->day()), static_cast<wxDateTime::Month>(day->month() - 1),
                    static_cast<int>(day->year()));
}

std::string utf8Of(const wxString& text) { return text.utf8_string(); }

// ChangeValue() sends no text event, so showing the form does not run onTextChanged() again. The
// modified flag is compared after the text because ChangeValue() clears it: a modified field whose
// text was replaced is marked dirty again here.
void writeText(wxTextCtrl* field, const editing::FormText& value) {
  const wxString text = wxString::FromUTF8(value.text);
  // An equal text stays, and so do the caret and selection of the field the
  // planner types in.
  if (field->GetValue() != text) field->ChangeValue(text);
  if (field->IsModified() != value.modified) {
    if (value.modified) {
      field->MarkDirty();
    } else {
      field->DiscardEdits();
    }
  }
}

void writeDay(wxDatePickerCtrl* picker, const editing::FormDay& day) {
  const wxDateTime shown = picker->GetValue();
  // Both sides are compared as days, so a time of day held by the picker never causes a rewrite,
  // and an invalid date matches an empty day.
  if (dayOf(shown) != day) picker->SetValue(dateTimeOf(day));
}

void writeCheck(wxCheckBox* box, bool checked) {
  if (box->GetValue() != checked) box->SetValue(checked);
}

// The choice's items, refilled only when they changed, and its selection.
void writeChoice(wxChoice* choice, const std::vector<std::string>& items, const std::optional<std::size_t>& selected) {
  // The counts are compared first, so the loop below reads only indexes that exist in both lists.
  bool same = choice->GetCount() == items.size();
  for (std::size_t i = 0; same && i < items.size(); ++i) {
    same = choice->GetString(static_cast<unsigned>(i)) == wxString::FromUTF8(items[i]);
  }
  if (!same) {
    if (items.empty()) {
      // An emptied choice keeps its width.
      choice->SetMinSize(choice->GetSize());
      choice->Clear();
    } else {
      wxArrayString strings;
      for (const std::string& item : items) strings.Add(wxString::FromUTF8(item));
      choice->Set(strings);
    }
  }
  // Refilling drops the choice's selection, so it is compared and set only after the items are in
  // place. No selection in the form becomes wxNOT_FOUND, the reverse of selectionOf().
  const int index = selected ? static_cast<int>(*selected) : wxNOT_FOUND;
  if (choice->GetSelection() != index) choice->SetSelection(index);
}

std::optional<std::size_t> selectionOf(const wxChoice* choice) {
  const int index = choice->GetSelection();
  if (index == wxNOT_FOUND) return std::nullopt;
  return static_cast<std::size_t>(index);
}

// True for milestones and flags, which are neither Task nor Hammock. A text that names no type is
// not a point, so its duration rows stay visible.
bool isPointType(const ActivityForm& form) {
  const std::optional<schedule::Activity::Type> type = editing::activityTypeNamed(form.type.text());
  return type && *type != schedule::Activity::Task && *type != schedule::Activity::Hammock;
}

// Shows or hides the window; true when that changed.
bool setShown(wxWindow* window, bool shown) {
  // Callers gather the results and lay the pane out only when some window really changed.
  if (window->IsShown() == shown) return false;
  window->Show(shown);
  return true;
}

}  // namespace

// Copies one control into the form, chosen by its window id, which is what the handlers take from
// their events. The form must exist. Text fields carry their modified flag along with the text,
// except the account field, which gives only its text. A choice gives only its index, since its
// items come from the form. An unknown id changes nothing.
void EditActivity::readControl(int id) {
  ActivityForm& form = *form_;
  const auto readText = [](wxTextCtrl* field, editing::FormText& value) {
    value.text = utf8Of(field->GetValue());
    value.modified = field->IsModified();
  };
  switch (id) {
    case IdField:
      readText(id_, form.id);
      break;
    case DescriptionField:
      readText(description_, form.description);
      break;
    case OriginalDurationField:
      readText(originalDuration_, form.originalDuration);
      break;
    case RemainingDurationField:
      readText(remainingDuration_, form.remainingDuration);
      break;
    case PercentCompleteField:
      readText(percentComplete_, form.percentComplete);
      break;
    case BudgetField:
      readText(budget_, form.budget);
      break;
    case CostToDateField:
      readText(costToDate_, form.costToDate);
      break;
    case AccountField:
      form.account.text = utf8Of(account_->GetValue());
      break;
    case StartDate:
      form.startDate = dayOf(startDate_->GetValue());
      break;
    case FinishDate:
      form.finishDate = dayOf(finishDate_->GetValue());
      break;
    case ConstraintDate:
      form.constraintDate = dayOf(constraintDate_->GetValue());
      break;
    case StartActual:
      form.startActual = startActual_->GetValue();
      break;
    case FinishActual:
      form.finishActual = finishActual_->GetValue();
      break;
    case Calculated:
      form.calculated = calculated_->GetValue();
      break;
    case TypeChoice:
      form.type.selected = selectionOf(type_);
      break;
    case ConstraintChoice:
      form.constraint.selected = selectionOf(constraint_);
      break;
    case CalendarChoice:
      form.calendar.selected = selectionOf(calendar_);
      break;
    case PercentKind:
      form.percentKind.selected = selectionOf(percentKind_);
      break;
    default:
      break;
  }
}

// A control added to readControl() must be listed here as well, or loadFromSelection() will not
// take back what that control shows. The notes have no id in the switch and are read separately.
void EditActivity::readAllControls() {
  for (int id : {IdField, DescriptionField, OriginalDurationField, RemainingDurationField, PercentCompleteField,
                 BudgetField, CostToDateField, AccountField, StartDate, FinishDate, ConstraintDate, StartActual,
                 FinishActual, Calculated, TypeChoice, ConstraintChoice, CalendarChoice, PercentKind}) {
    readControl(id);
  }
  readNotes();
}

void EditActivity::readNotes() {
  // Without a notes pane the form keeps the notes it already has.
  if (notes_ != nullptr) form_->notes = utf8Of(notes_->getNotes());
}

void EditActivity::writeControls() {
  const ActivityForm& form = *form_;
  // loadFromSelection() calls this with the guard already set and still has the notes to write
  // afterwards. Restoring the former value, instead of clearing it, keeps the handlers quiet until
  // that caller is done.
  const bool wasSetting = settingControls_;
  settingControls_ = true;
  writeText(id_, form.id);
  writeText(description_, form.description);
  writeText(originalDuration_, form.originalDuration);
  writeText(remainingDuration_, form.remainingDuration);
  writeText(percentComplete_, form.percentComplete);
  writeText(budget_, form.budget);
  writeText(costToDate_, form.costToDate);
  if (account_->GetValue() != wxString::FromUTF8(form.account.text)) {
    account_->ChangeValue(wxString::FromUTF8(form.account.text));
  }
  writeDay(startDate_, form.startDate);
  writeDay(finishDate_, form.finishDate);
  writeDay(constraintDate_, form.constraintDate);
  writeCheck(startActual_, form.startActual);
  writeCheck(finishActual_, form.finishActual);
  writeCheck(calculated_, form.calculated);
  writeChoice(type_, form.type.items, form.type.selected);
  writeChoice(constraint_, form.constraint.items, form.constraint.selected);
  std::vector<std::string> calendars;
  calendars.reserve(form.calendar.items.size());
  for (const auto& item : form.calendar.items) calendars.push_back(item.label);
  const unsigned calendarsBefore = calendar_->GetCount();
  writeChoice(calendar_, calendars, form.calendar.selected);
  // writeChoice() pins an emptied choice to its old width. When the number of calendars changes,
  // say from 0 to 3, that minimum is dropped and the best size for the new items takes its place.
  // A refill with the same number of items keeps the width.
  if (!calendars.empty() && calendarsBefore != calendar_->GetCount()) {
    calendar_->SetMinSize(wxDefaultSize);
    calendar_->SetMinSize(calendar_->GetBestSize());
  }
  writeChoice(percentKind_, form.percentKind.items, form.percentKind.selected);
  settingControls_ = wasSetting;
}

// Fills the form from the selection, shows it, then reads the controls back as the basis for later
// comparison. Calls during a commit are ignored, since enter() reloads by itself once the document
// has accepted the change. Any edits still in the pane are replaced, which is how cancel()
// discards them.
void EditActivity::loadFromSelection() {
  if (closing_ || committing_) return;
  ensureForm();
  const ProjectDocument* owner = document();
  if (!form_ || owner == nullptr) return;
  const editing::ActivitySelection& selection = owner->getEditedProject().getSelection();
  const schedule::Activity* focused = nullptr;
  // Only a selection of exactly one is edited. None or several leave focused null, and the form is
  // filled without an activity. A single selection with no focused activity falls back to its one
  // member.
  if (selection.size() == 1) {
    focused = selection.getFocusedActivity();
    if (focused == nullptr) focused = selection.getActivities().front();
  }
  form_->fillControls(focused);

  // The early returns all lie above, so each Freeze() meets its Thaw(). In between, the rows,
  // texts and fonts change without the steps being drawn.
  Freeze();
  settingControls_ = true;
  writeControls();
  if (notes_ != nullptr) notes_->setNotes(wxString::FromUTF8(form_->notes));
  // What the controls could show of the activity is what later edits are
  // compared with.
  readAllControls();
  form_->rememberShownValues();
  settingControls_ = false;
  // These read the form and not the controls, so they come after the form has been filled and read
  // back.
  updateRowVisibility();
  applySelectionState();
  restyleLabels();
  updateButtons();
  Thaw();
  Layout();
  Refresh();
}

// Shows the form after one of its handlers ran, which may have changed fields other than the
// edited one. Marks refreshes only texts, labels and buttons, Enables adds the enabled states, and
// RowsAndEnables also decides which rows are visible.
void EditActivity::showForm(FormFollowUp followUp) {
  writeControls();
  if (followUp == FormFollowUp::RowsAndEnables) updateRowVisibility();
  if (followUp != FormFollowUp::Marks) updateProgressEnables();
  restyleLabels();
  updateButtons();
}

bool EditActivity::isOneSelected() const { return form_ && form_->isOneSelected(); }

bool EditActivity::showsConstraintDate() const {
  if (!isOneSelected()) return false;
  // An unacceptable constraint row keeps its date in view, whatever kind is chosen, so the planner
  // can still reach it.
  if (!form_->isRowAcceptable(FormRow::Constraint)) return true;
  const std::optional<schedule::ConstraintType> kind = editing::constraintKindNamed(form_->constraint.text());
  // The two kinds without a date of their own hide the picker, and so does a text that names no
  // kind.
  return kind && *kind != schedule::ConstraintType::AsSoonAsPossible &&
         *kind != schedule::ConstraintType::AsLateAsPossible;
}

// Works out from the selection and the type which rows apply. For a single start milestone the
// duration, percent and finish rows disappear while the start row stays. With none or several
// selected each of those rows stays, and placeholders stand where the two date pickers would be.
void EditActivity::updateRowVisibility() {
  if (!form_) return;
  const bool one = isOneSelected();
  const std::optional<schedule::Activity::Type> type = editing::activityTypeNamed(form_->type.text());
  const bool point = one && isPointType(*form_);
  // A finish milestone or finish flag has no start of its own; the rule below mirrors this for the
  // start types.
  const bool startRule =
      !(one && type && (*type == schedule::Activity::FinishMilestone || *type == schedule::Activity::FinishFlag));
  const bool finishRule =
      !(one && type && (*type == schedule::Activity::StartMilestone || *type == schedule::Activity::StartFlag));
  bool changed = false;
  for (wxWindow* window :
       {static_cast<wxWindow*>(getLabel(FormRow::OriginalDuration)), static_cast<wxWindow*>(originalDuration_)}) {
    changed |= setShown(window, !point);
  }
  changed |= setShown(getLabel(FormRow::Start), startRule);
  changed |= setShown(startActual_, startRule);
  changed |= setShown(startDate_, startRule && one);
  // Picker and placeholder share the row's rule but take opposite sides of the selection test, so
  // at most one of them is shown.
  changed |= setShown(startPlaceholder_, startRule && !one);
  changed |= setShown(getLabel(FormRow::Finish), finishRule);
  changed |= setShown(finishActual_, finishRule);
  changed |= setShown(finishDate_, finishRule && one);
  changed |= setShown(finishPlaceholder_, finishRule && !one);
  changed |= setShown(constraintDate_, showsConstraintDate());
  for (wxWindow* window :
       {static_cast<wxWindow*>(getLabel(FormRow::RemainingDuration)), static_cast<wxWindow*>(remainingDuration_),
        static_cast<wxWindow*>(onSchedule_), static_cast<wxWindow*>(getLabel(FormRow::PercentComplete)),
        static_cast<wxWindow*>(percentComplete_), static_cast<wxWindow*>(percentKind_)}) {
    changed |= setShown(window, !point);
  }
  if (changed) Layout();
}

// The pane is enabled as a whole only for a single activity. The progress rules then refine single
// controls; otherwise both buttons are disabled outright, whatever the form would answer.
void EditActivity::applySelectionState() {
  const bool one = isOneSelected();
  Enable(one);
  if (notes_ != nullptr) notes_->enableControls(one);
  // Depends on whether the dialog can be shown at all, not on the selected activity.
  costAccountButton_->Enable(dialogSeam().isAvailable(DialogKind::CostAccountAssign));
  if (one) {
    updateProgressEnables();
  } else {
    enter_->Disable();
    cancel_->Disable();
  }
}

void EditActivity::updateProgressEnables() {
  if (!form_) return;
  const ActivityForm& form = *form_;
  const bool point = isPointType(form);
  // Started and not yet finished. An activity with both boxes checked is no longer in progress, so
  // its percent is editable only when the kind is Physical.
  const bool inProgress = form.startActual && !form.finishActual;
  const bool physical =
      form.percentKind.text() == editing::percentKindNames()[static_cast<std::size_t>(editing::PercentKind::Physical)];
  percentComplete_->Enable(!point && (inProgress || physical));
  onSchedule_->Enable(form.onScheduleEnabled());
  const schedule::ProjectManager* owner = project();
  const bool linked = owner != nullptr && owner->remainingDurationLink == schedule::RemainingDurationLink::Linked;
  // When remaining duration is linked, it can be edited only while the activity is in progress.
  // Unlinked, or with no project at hand, it is open at any progress. Point types have it disabled
  // in either case.
  remainingDuration_->Enable(!point && (!linked || inProgress));
  if (setShown(constraintDate_, showsConstraintDate())) Layout();
}

void EditActivity::updateButtons() {
  if (!form_) return;
  // The form answers from its own copy of the notes, so that copy is brought up to date before the
  // buttons ask.
  readNotes();
  enter_->Enable(form_->enterEnabled());
  cancel_->Enable(form_->cancelEnabled());
}

// Applies only what differs from the style last given to this label. The result tells whether the
// font changed, since a new colour needs a repaint but takes no other space in the layout.
bool EditActivity::styleLabel(std::size_t row, const editing::LabelMark& mark) {
  wxStaticText* label = labels_[row];
  LabelStyle& shown = labelStyles_[row];
  bool changed = false;
  // A valid row's label takes the theme's own colour, which greys it while
  // the pane is disabled; a colour taken from a label once would not.
  if (mark.red() != shown.red) {
    label->SetForegroundColour(mark.red() ? invalidColour_ : wxNullColour);
    shown.red = mark.red();
    changed = true;
  }
  // Bold wins when a mark is both bold and italic. The fonts are members, so comparing their
  // addresses is enough to notice a change.
  const wxFont* font = mark.bold() ? &boldFont_ : (mark.italic() ? &italicFont_ : &normalFont_);
  const bool refont = font != shown.font;
  if (refont) {
    label->SetFont(*font);
    shown.font = font;
    changed = true;
  }
  if (changed) label->Refresh();
  return refont;
}

void EditActivity::restyleLabels() {
  if (!form_) return;
  const std::array<editing::LabelMark, editing::kFormRowCount> marks = form_->restyleLabels();
  bool refont = false;
  // The same index serves the marks, labels_ and labelStyles_, so all three must keep the order of
  // FormRow. The |= evaluates its right side each time, so later rows are styled even after one
  // has reported a new font.
  for (std::size_t row = 0; row < marks.size(); ++row) refont |= styleLabel(row, marks[row]);
  if (refont) Layout();
}

// ---- Handlers ----

void EditActivity::onTextChanged(wxCommandEvent& event) {
  // The guard drops events raised while the pane itself writes its controls, which would otherwise
  // be taken for the planner's edits.
  if (settingControls_ || closing_ || !form_) return;
  // The form's handlers work on the form's values, so the control is read before one of them runs.
  // Id and description have no handler here and need only this step.
  readControl(event.GetId());
  switch (event.GetId()) {
    case OriginalDurationField:
      form_->onOriginalDurationChanged();
      break;
    case RemainingDurationField:
      form_->onRemainingDurationChanged();
      break;
    case PercentCompleteField:
      form_->onPercentCompleteChanged();
      break;
    case BudgetField:
      form_->onBudgetChanged();
      break;
    case CostToDateField:
      form_->onCostToDateChanged();
      break;
    default:
      break;
  }
  // A field typed in keeps its rows and enables, even when "0" makes the
  // activity a milestone: only a change of type rearranges the pane.
  showForm(FormFollowUp::Marks);
}

void EditActivity::onDateChanged(wxDateEvent& event) {
  if (settingControls_ || closing_ || !form_) return;
  readControl(event.GetId());
  switch (event.GetId()) {
    case StartDate:
      form_->onStartDateChanged();
      break;
    case FinishDate:
      form_->onFinishDateChanged();
      break;
    case ConstraintDate:
      form_->onConstraintDateChanged();
      break;
    default:
      break;
  }
  // Dates can decide what is enabled but not which rows the type allows, so the rows are left
  // alone.
  showForm(FormFollowUp::Enables);
}

void EditActivity::onCheckBox(wxCommandEvent& event) {
  if (settingControls_ || closing_ || !form_) return;
  readControl(event.GetId());
  switch (event.GetId()) {
    case StartActual:
      form_->onStartActualChanged();
      break;
    case FinishActual:
      form_->onFinishActualChanged();
      break;
    case Calculated:
      form_->onCalculatedChanged();
      break;
    default:
      break;
  }
  // The two actual boxes define whether the activity is in progress, so the percent and remaining
  // duration fields must be enabled or disabled anew.
  showForm(FormFollowUp::Enables);
}

void EditActivity::onChoice(wxCommandEvent& event) {
  if (settingControls_ || closing_ || !form_) return;
  readControl(event.GetId());
  switch (event.GetId()) {
    case PercentKind:
      form_->onPercentKindChanged();
      break;
    case TypeChoice:
      form_->onTypeChanged();
      break;
    case ConstraintChoice:
      form_->onConstraintChanged();
      break;
    case CalendarChoice:
      form_->onCalendarChanged();
      break;
    default:
      break;
  }
  // Only the type decides which rows exist. A new constraint kind can still show or hide its date,
  // which updateProgressEnables() takes care of.
  showForm(event.GetId() == TypeChoice ? FormFollowUp::RowsAndEnables : FormFollowUp::Enables);
}

void EditActivity::onNotesChanged(wxCommandEvent& event) {
  // Skipped before the guard, so other handlers of the event receive it even when the pane ignores
  // it. updateButtons() reads the notes into the form itself.
  event.Skip();
  if (settingControls_ || closing_ || !form_) return;
  updateButtons();
}

}  // namespace orvanto
