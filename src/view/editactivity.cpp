// The activity editor's controls and how they sit in the pane's four rows.

#include "editactivity.h"

#include "bitmapmanager.h"
#include "custommdichildframe.h"
#include "dialogs/dialogseam.h"
#include "document/projectdocument.h"
#include "projectmanager.h"
#include "view/projectview.h"
#include "view/tasknotes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combo.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dcclient.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace orvanto {

namespace {

using editing::FormRow;

constexpr int kLeftGap = 7;
constexpr long kRight = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;
// The wxLEFT flag only names the side; the width comes from the kLeftGap passed along in the same
// Add call.
constexpr long kRightGap = kRight | wxLEFT;
constexpr long kFill = wxEXPAND;
constexpr long kCentre = wxALIGN_CENTER_VERTICAL;

// The one text field of a box, taking the box's width.
wxBoxSizer* boxOf(wxWindow* field) {
  // Proportion 1 lets the field take all the width of its cell. The sizer this box is added to
  // owns it, while the field belongs to the pane.
  auto* box = new wxBoxSizer(wxHORIZONTAL);
  box->Add(field, 1);
  return box;
}

}  // namespace

EditActivity::EditActivity(wxWindow* parent, ProjectView& view)
    : wxScrolledWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE | wxHSCROLL,
                       "panel"),
      view_(view) {
  // A vertical rate of 0 turns off scrolling in that direction; sideways the pane moves in steps
  // of 7 pixels.
  SetScrollRate(7, 0);
  // The view's shortcuts work while a field has the focus.
  SetAcceleratorTable(projectWindowAccelerators());
  buildRows();
  // The labels exist only after buildRows, so the fonts are read here. The label styles below
  // point at normalFont_ itself, not at a copy.
  normalFont_ = getLabel(FormRow::Id)->GetFont();
  boldFont_ = normalFont_.Bold();
  italicFont_ = normalFont_.Italic();
  // Every label starts in the theme's font and colour.
  for (LabelStyle& style : labelStyles_) style.font = &normalFont_;
  invalidColour_ = wxColour(255, 0, 0);
  connectKeys();

  // Command events rise from a control to its parent, so one binding on the pane per id serves the
  // controls. A new field needs its id in the matching list, or its edits never reach a handler.
  for (int id : {IdField, DescriptionField, OriginalDurationField, PercentCompleteField, RemainingDurationField,
                 BudgetField, CostToDateField}) {
    Bind(wxEVT_TEXT, &EditActivity::onTextChanged, this, id);
  }
  for (int id : {StartDate, FinishDate, ConstraintDate})
    Bind(wxEVT_DATE_CHANGED, &EditActivity::onDateChanged, this, id);
  for (int id : {StartActual, FinishActual, Calculated}) Bind(wxEVT_CHECKBOX, &EditActivity::onCheckBox, this, id);
  for (int id : {PercentKind, TypeChoice, ConstraintChoice, CalendarChoice}) {
    Bind(wxEVT_CHOICE, &EditActivity::onChoice, this, id);
  }
  Bind(wxEVT_BUTTON, &EditActivity::onOnSchedule, this, OnSchedule);
  Bind(wxEVT_BUTTON, &EditActivity::onAssignCostAccount, this, CostAccountButton);
  Bind(wxEVT_BUTTON, &EditActivity::onEnterButton, this, EnterButton);
  Bind(wxEVT_BUTTON, &EditActivity::onCancelButton, this, CancelButton);
  // Plain key events do not rise to the parent, so this binding sees only keys sent to the pane
  // itself; connectKeys covers the controls. The char hook below does rise, and so arrives from
  // focused fields too.
  Bind(wxEVT_CHAR, &EditActivity::onKeyDown, this);
  Bind(wxEVT_CHAR_HOOK, &EditActivity::onCharHook, this);
  Bind(wxEVT_TEXT_ENTER, &EditActivity::onTextEnter, this);

  // The form is made before the first load. With no project behind the view it stays null, and
  // getForm must not be called then.
  ensureForm();
  loadFromSelection();
}

EditActivity::~EditActivity() = default;

wxStaticText* EditActivity::addLabel(FormRow row, const wxString& text) {
  auto* label = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
  // Bolding a label later must not move the columns.
  wxClientDC measure(label);
  // The width is measured in bold, the widest style a label takes, plus 5 pixels to spare. A
  // height of -1 leaves that side to the toolkit.
  measure.SetFont(label->GetFont().Bold());
  label->SetMinSize(wxSize(measure.GetTextExtent(text).GetWidth() + 5, -1));
  // One label per row: a second call for the same row would replace the entry, and getLabel would
  // no longer find the first.
  labels_[static_cast<std::size_t>(row)] = label;
  return label;
}

// The width also decides what may be typed. A positive one, in dialog units, makes a numeric field
// of that width, as for the durations and the budget; 0 makes a field that accepts any text and
// leaves its width to the sizer, as for the ID and the description.
wxTextCtrl* EditActivity::addTextField(int id, int widthInDialogUnits) {
  const wxSize size = widthInDialogUnits > 0 ? ConvertDialogToPixels(wxSize(widthInDialogUnits, -1)) : wxDefaultSize;
  // Without wxTE_PROCESS_ENTER the field would send no text-enter event, and the pane's
  // onTextEnter would not run for it.
  auto* field = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(size.GetWidth(), -1),
                               wxTE_PROCESS_ENTER | wxWANTS_CHARS);
  if (widthInDialogUnits > 0) field->SetValidator(wxTextValidator(wxFILTER_NUMERIC));
  return field;
}

wxDatePickerCtrl* EditActivity::addDatePicker(int id) {
  // Without "allow none" the generic picker asserts on the empty value the
  // pane shows for several activities.
  return new wxDatePickerCtrl(this, id, wxInvalidDateTime, wxDefaultPosition, wxDefaultSize,
                              wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
}

// Lays everything out in one grid of four rows and nine columns. Each Add gives the cell as {row,
// column} and then the span as {rows, columns}: the description at {0, 3} with span {1, 3} covers
// columns 3 to 5. The controls are children of the pane, and creating them in this order also sets
// the Tab order.
void EditActivity::buildRows() {
  auto* outer = new wxBoxSizer(wxHORIZONTAL);
  grid_ = new wxGridBagSizer(3, 5);
  // Cells without an item take no room of their own, such as columns 4 and 5 beside the calendar.
  grid_->SetEmptyCellSize(wxSize(0, 0));

  // Row 0.
  grid_->Add(addLabel(FormRow::Id, "ID"), {0, 0}, {1, 1}, kRight);
  id_ = addTextField(IdField, 0);
  grid_->Add(boxOf(id_), {0, 1}, {1, 1}, kFill);
  grid_->Add(addLabel(FormRow::Description, "Description"), {0, 2}, {1, 1}, kRightGap, kLeftGap);
  description_ = addTextField(DescriptionField, 0);
  grid_->Add(boxOf(description_), {0, 3}, {1, 3}, kFill);
  grid_->Add(addLabel(FormRow::OriginalDuration, "Original Duration"), {0, 6}, {1, 1}, kRightGap, kLeftGap);
  originalDuration_ = addTextField(OriginalDurationField, 24);
  grid_->Add(boxOf(originalDuration_), {0, 7}, {1, 2}, kFill);

  // Row 1.
  const auto dateBox = [this](wxDatePickerCtrl*& picker, wxChoice*& placeholder, wxCheckBox*& actual, int pickerId,
                              int actualId) {
    // The first three parameters are references to the pane's members, so one lambda fills both
    // the start and the finish set.
    picker = addDatePicker(pickerId);
    placeholder = new wxChoice(this, wxID_ANY);
    // The placeholder starts hidden and takes no room. Its minimum size is the picker's best size,
    // so that showing it in the picker's place does not shrink the box. Its id is wxID_ANY, which
    // onChoice is not bound to.
    placeholder->SetMinSize(picker->GetBestSize());
    placeholder->Hide();
    actual = new wxCheckBox(this, actualId, "Actual");
    auto* box = new wxBoxSizer(wxHORIZONTAL);
    box->Add(picker, 0, kCentre);
    box->Add(placeholder, 0, kCentre);
    box->Add(actual, 0, kCentre | wxLEFT, kLeftGap);
    return box;
  };
  grid_->Add(addLabel(FormRow::Start, "Start"), {1, 0}, {1, 1}, kRight);
  grid_->Add(dateBox(startDate_, startPlaceholder_, startActual_, StartDate, StartActual), {1, 1}, {1, 1}, kFill);
  grid_->Add(addLabel(FormRow::Finish, "Finish"), {1, 2}, {1, 1}, kRightGap, kLeftGap);
  grid_->Add(dateBox(finishDate_, finishPlaceholder_, finishActual_, FinishDate, FinishActual), {1, 3}, {1, 1}, kFill);
  grid_->Add(addLabel(FormRow::Constraint, "Constraint"), {1, 4}, {1, 1}, kRightGap, kLeftGap);
  constraint_ = new wxChoice(this, ConstraintChoice);
  // Has the same style as the pickers from addDatePicker, but starts on today's date instead of an
  // empty one.
  constraintDate_ = new wxDatePickerCtrl(this, ConstraintDate, wxDateTime::Today(), wxDefaultPosition, wxDefaultSize,
                                         wxDP_DROPDOWN | wxDP_SHOWCENTURY | wxDP_ALLOWNONE);
  auto* constraintBox = new wxBoxSizer(wxHORIZONTAL);
  constraintBox->Add(constraint_, 0, kCentre);
  constraintBox->Add(constraintDate_, 0, wxLEFT, kLeftGap);
  grid_->Add(constraintBox, {1, 5}, {1, 1}, kFill);
  grid_->Add(addLabel(FormRow::RemainingDuration, "Remaining Duration"), {1, 6}, {1, 1}, kRightGap, kLeftGap);
  remainingDuration_ = addTextField(RemainingDurationField, 24);
  grid_->Add(boxOf(remainingDuration_), {1, 7}, {1, 1}, kFill);
  onSchedule_ = new wxButton(this, OnSchedule, "On Schedule", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  onSchedule_->SetToolTip("Marks this activity as being complete up to the current Data Date");
  grid_->Add(onSchedule_, {1, 8}, {1, 1}, kCentre);

  // Row 2.
  grid_->Add(addLabel(FormRow::Type, "Type"), {2, 0}, {1, 1}, kRight);
  wxArrayString typeNames;
  // A choice's index is the name's position in activityTypeNames(), so the order of that list
  // matters to whoever reads the selection.
  for (const std::string& name : editing::activityTypeNames()) typeNames.Add(wxString::FromUTF8(name));
  type_ = new wxChoice(this, TypeChoice, wxDefaultPosition, wxDefaultSize, typeNames);
  grid_->Add(type_, {2, 1}, {1, 1}, kCentre);
  grid_->Add(addLabel(FormRow::Calendar, "Calendar"), {2, 2}, {1, 1}, kRightGap, kLeftGap);
  calendar_ = new wxChoice(this, CalendarChoice);
  grid_->Add(calendar_, {2, 3}, {1, 1}, kCentre);
  grid_->Add(addLabel(FormRow::PercentComplete, "Percent Complete"), {2, 6}, {1, 1}, kRightGap, kLeftGap);
  percentComplete_ = addTextField(PercentCompleteField, 27);
  grid_->Add(percentComplete_, {2, 7}, {1, 1}, kFill);
  wxArrayString kinds;
  for (const std::string& name : editing::percentKindNames()) kinds.Add(wxString::FromUTF8(name));
  percentKind_ = new wxChoice(this, PercentKind, wxDefaultPosition, wxDefaultSize, kinds);
  grid_->Add(percentKind_, {2, 8}, {1, 1}, kFill);

  // Row 3.
  grid_->Add(addLabel(FormRow::Account, "Account"), {3, 0}, {1, 1}, kRightGap, kLeftGap);
  // Read-only, and AccountField is not among the ids bound to onTextChanged: the button beside it
  // is the way to assign an account.
  account_ = new wxTextCtrl(this, AccountField, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxTE_READONLY | wxTE_PROCESS_ENTER);
  BitmapManager& pictures = BitmapManager::instance();
  costAccountButton_ = new wxBitmapButton(this, CostAccountButton, pictures.getScaledBitmap("money-@x.png", *this),
                                          wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
  costAccountButton_->SetBitmapDisabled(pictures.getScaledBitmap("money-disabled-@x.png", *this));
  auto* accountBox = new wxBoxSizer(wxHORIZONTAL);
  accountBox->Add(account_, 1, kCentre);
  accountBox->Add(costAccountButton_, 0, kCentre);
  grid_->Add(accountBox, {3, 1}, {1, 1}, kFill);
  grid_->Add(addLabel(FormRow::Budget, "Budget"), {3, 2}, {1, 1}, kRight);
  budget_ = addTextField(BudgetField, 55);
  costToDate_ = addTextField(CostToDateField, 55);
  calculated_ = new wxCheckBox(this, Calculated, "Calculated");
  auto* budgetBox = new wxBoxSizer(wxHORIZONTAL);
  budgetBox->Add(budget_, 0, kCentre);
  // Cost To Date has no grid cells of its own. Its label, its field and the check box share the
  // budget's box, yet addLabel still registers the label under its row, so it can be styled like
  // the others.
  budgetBox->Add(addLabel(FormRow::CostToDate, "Cost To Date"), 0, kCentre | wxLEFT, kLeftGap);
  budgetBox->Add(costToDate_, 0, kCentre | wxLEFT, kLeftGap);
  budgetBox->Add(calculated_, 0, kCentre | wxLEFT, kLeftGap);
  grid_->Add(budgetBox, {3, 3}, {1, 3}, kFill);

  outer->Add(grid_, 1, wxEXPAND | wxALL, 5);
  enter_ = new wxButton(this, EnterButton, "Enter");
  enter_->SetDefault();
  cancel_ = new wxButton(this, CancelButton, "Cancel");
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // The spacer takes the spare width and pushes both buttons to the right edge of columns 6 to 8.
  buttons->AddStretchSpacer(1);
  buttons->Add(enter_, 0, wxEXPAND | wxALL, 3);
  buttons->Add(cancel_, 0, wxEXPAND | wxALL, 3);
  grid_->Add(buttons, {3, 6}, {1, 3}, kFill);
  // Column 5 gets the width left over. The description, the constraint and the budget box reach
  // into it, so those cells grow while the others keep their size.
  grid_->AddGrowableCol(5);
  // The pane scrolls sideways when the dock is narrower than its rows, so
  // the rows set the virtual size and the view fits the dock to them.
  SetSizer(outer);
}

void EditActivity::connectKeys() {
  // Can only run after buildRows, as these pointers are null until then. The start and finish
  // pickers, the calendar, the percent kind and the account are not in the list, so their keys do
  // not reach onKeyDown this way.
  walkingControls_ = {id_,     description_, originalDuration_, remainingDuration_, percentComplete_,
                      budget_, costToDate_,  startActual_,      finishActual_,      calculated_,
                      type_,   constraint_,  constraintDate_};
  for (wxWindow* control : walkingControls_) control->Bind(wxEVT_KEY_DOWN, &EditActivity::onKeyDown, this);
  // The picker's keys arrive at the text of its combo.
  for (wxWindow* child : constraintDate_->GetChildren()) {
    // Where the picker is a native control without a combo child, the loop finds nothing and binds
    // nothing.
    if (auto* combo = dynamic_cast<wxComboCtrl*>(child); combo != nullptr && combo->GetTextCtrl() != nullptr) {
      combo->GetTextCtrl()->Bind(wxEVT_KEY_DOWN, &EditActivity::onKeyDown, this);
    }
  }
}

// Null when the view has no document or one of another type; callers have to check.
ProjectDocument* EditActivity::document() const { return dynamic_cast<ProjectDocument*>(view_.GetDocument()); }

const schedule::ProjectManager* EditActivity::project() const {
  const ProjectDocument* owner = document();
  return owner != nullptr ? &owner->getProjectManager() : nullptr;
}

void EditActivity::ensureForm() {
  const schedule::ProjectManager* current = project();
  // Projects are compared by address. An unchanged project keeps its form, along with the edits in
  // it; with no project the old form, if there is one, is left alone.
  if (current == nullptr || (form_ && current == formProject_)) return;
  // Replacing the form drops the edits the old one held. formProject_ is set with it, so the two
  // always name the same project.
  form_ = std::make_unique<editing::ActivityForm>(*current);
  formProject_ = current;
}

void EditActivity::attachTaskNotes(TaskNotes* notes) {
  notes_ = notes;
  // Bound on the notes field directly, since its events carry none of the pane's control ids. Each
  // call adds a binding, so attaching one notes pane twice would run onNotesChanged twice per
  // change.
  if (notes_ != nullptr) notes_->getNotesField()->Bind(wxEVT_TEXT, &EditActivity::onNotesChanged, this);
  // The constructor's load ran without a notes pane, so the selection is loaded once more with it
  // in place.
  loadFromSelection();
}

}  // namespace orvanto
