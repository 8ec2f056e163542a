/*
 * Shows the focused activity's resource assignments as editable rows and turns the planner's
 * changes into one undoable command. Row handlers find their row through rowOf and dataOf, record
 * the change in edits_ under the row's key and call touched(); the library itself changes only
 * through the command that submitNow gives the document. apply() and reload() go the other way:
 * whatToShow() takes a snapshot of the library, and rebuild() fills the rows from it and empties
 * edits_. shown_ and rowsTouched_ tell apply() whether the rows on screen still match that
 * snapshot.
 */
#include "dialogs/assignresources.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "controls/fixedfieldctrl.h"
#include "dialogs/addresourceassignmentdialog.h"
#include "dialogs/dialogseam.h"
#include "dialogs/fieldlistctrl.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "resourcecommands.h"
#include "resourcelibrary.h"
#include "unitsformat.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/docview.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include <cstdio>
#include <exception>
#include <memory>
#include <utility>

namespace orvanto {

namespace {

using editing::AssignmentEdits;
using schedule::ResourceAssignment;

// These titles are also the keys by which setControl and getControl find a row's cells, so the
// column definitions and the row code must use the same strings.
constexpr const char* kResourceColumn = "Resource";
constexpr const char* kTotalColumn = "Total";
constexpr const char* kDailyColumn = "Daily";
constexpr const char* kAccrueColumn = "Accrue At";

// The "Accrue At" items by index; the label is never read back.
constexpr ResourceAssignment::AccrueAt kAccruals[] = {ResourceAssignment::Start, ResourceAssignment::End,
                                                      ResourceAssignment::Prorated};
// Must stay in step with kAccruals: item 1 is "End" in both.
constexpr const char* kAccrualTexts[] = {"Start", "End", "Prorated"};

// The reverse of kAccruals, Start giving 0; a value not in the table falls back to 2, Prorated.
int accrualIndex(ResourceAssignment::AccrueAt accrueAt) {
  for (int index = 0; index < 3; ++index) {
    if (kAccruals[index] == accrueAt) return index;
  }
  return 2;
}

// Seventeen significant digits tell any two different finite doubles apart, so a snapshot made of
// these texts notices even the smallest change: 8 gives "8", 0.1 gives "0.10000000000000001". The
// text is for comparing, not for showing.
std::string exactText(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AssignResources, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(AssignResources, wxPanel)
    EVT_BUTTON(AssignResources::kLibraryId, AssignResources::onLibrary)
    EVT_BUTTON(AssignResources::kAddId, AssignResources::onAdd)
    EVT_BUTTON(AssignResources::kDeleteId, AssignResources::onDelete)
    EVT_BUTTON(AssignResources::kApplyId, AssignResources::onApply)
    EVT_BUTTON(AssignResources::kCancelId, AssignResources::onCancel)
    EVT_RADIOBUTTON(AssignResources::kTotalRadioId, AssignResources::onTotalLocked)
    EVT_TEXT(AssignResources::kTotalTextId, AssignResources::onTotalChanged)
    EVT_RADIOBUTTON(AssignResources::kDailyRadioId, AssignResources::onDailyLocked)
    EVT_TEXT(AssignResources::kDailyTextId, AssignResources::onDailyChanged)
    EVT_CHOICE(AssignResources::kAccrueId, AssignResources::onAccrueChanged)
wxEND_EVENT_TABLE();
// clang-format on

AssignResources::AssignResources(wxView* view, wxWindow* parent, const wxSize& size) { Create(view, parent, size); }

AssignResources::~AssignResources() = default;

bool AssignResources::Create(wxView* view, wxWindow* parent, const wxSize& size) {
  view_ = view;
  // Keeps the command events of the pane's buttons and fields from travelling on to the parent
  // windows.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxPanel::Create(parent, kPaneId, wxDefaultPosition, size, wxTAB_TRAVERSAL, "panel")) return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre();
  updateButtons();
  return true;
}

void AssignResources::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  grid_ = new FieldListCtrl(this, kGridId, wxDefaultPosition, ConvertDialogToPixels(wxSize(183, 77)),
                            wxTAB_TRAVERSAL | wxBORDER_THEME, "panel");
  std::vector<FieldListCtrl::ColumnDefinition> columns;
  for (const char* title : {kResourceColumn, kTotalColumn, kDailyColumn, kAccrueColumn}) {
    columns.emplace_back(title);
  }
  columns[0].growable = true;
  columns[0].horizontalAlignment = 0;
  grid_->setColumnDefinitions(columns);
  column->Add(grid_, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 0, wxEXPAND);
  const auto button = [&](wxWindowID id, const wxString& label) {
    auto* made = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    buttons->Add(made, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return made;
  };
  library_ = button(kLibraryId, _("Library..."));
  add_ = button(kAddId, _("Add..."));
  delete_ = button(kDeleteId, _("Delete"));
  buttons->Add(4, 4, 1);
  apply_ = button(kApplyId, _("Apply"));
  cancel_ = button(kCancelId, _("Cancel"));
}

wxButton* AssignResources::getButton(wxWindowID id) const {
  for (wxButton* made : {library_, add_, delete_, apply_, cancel_}) {
    if (made && made->GetId() == id) return made;
  }
  return nullptr;
}

ProjectDocument* AssignResources::document() const {
  return view_ ? dynamic_cast<ProjectDocument*>(view_->GetDocument()) : nullptr;
}

schedule::ActivityManager* AssignResources::activeSchedule() const {
  ProjectDocument* project = document();
  return project ? editing::activeScheduleOrNull(project->getProjectManager()) : nullptr;
}

// The selection hands out a const activity. Looking up its uuid in the active schedule gives that
// schedule's own, editable object, so callers must expect null even while something is focused.
schedule::Activity* AssignResources::focusedActivity() const {
  ProjectDocument* project = document();
  schedule::ActivityManager* schedule = activeSchedule();
  if (project == nullptr || schedule == nullptr) return nullptr;
  const schedule::Activity* focused = project->getEditedProject().getSelection().getFocusedActivity();
  return focused ? schedule->findActivityByUuid(focused->getUuid()) : nullptr;
}

std::int32_t AssignResources::statusingMethod() const {
  ProjectDocument* project = document();
  return project ? static_cast<std::int32_t>(project->getProjectManager().resourceStatusing) : 0;
}

// ---- Showing ----

AssignResources::Shown AssignResources::whatToShow() const {
  Shown shown;
  shown.method = statusingMethod();
  schedule::Activity* activity = focusedActivity();
  schedule::ActivityManager* schedule = activeSchedule();
  if (activity == nullptr || schedule == nullptr) return shown;
  shown.activity = activity->getUuid();
  for (const ResourceAssignment& assignment : schedule->getResourceLibrary().getAssignments(activity)) {
    // One tab-separated text for each assignment: resource uuid and name, fixed type, allocation,
    // accrual, total units, units per base unit, and the activity's duration. The duration is part
    // of it because onTyped works out the second field from it. A value shown in the rows but left
    // out here could change without apply() rebuilding them.
    shown.rows.push_back(
        schedule::uuidToString(assignment.getResourceUuid()) + '\t' + assignment.getResource()->getName() + '\t' +
        std::to_string(static_cast<int>(assignment.getFixedType())) + '\t' + exactText(assignment.getAllocation()) +
        '\t' + std::to_string(static_cast<int>(assignment.getAccrueAt())) + '\t' +
        exactText(assignment.getTotalUnits(shown.method)) + '\t' +
        exactText(assignment.getUnitsPerBaseUnit(shown.method)) + '\t' +
        std::to_string(activity->getDurationAtCompletion().count));
  }
  return shown;
}

// Edits still waiting are submitted first, so that the snapshot taken afterwards already holds
// them if the command ran at once. When the snapshot equals shown_ and no row was touched, the
// rows are left alone. rowsTouched_ is needed besides the comparison: if the planner typed 12 over
// 8 and the change was not carried out, the library still equals shown_ while the field says 12.
void AssignResources::apply() {
  if (view_ == nullptr) return;
  if (edits_.isModified()) submit(edits_.take());
  const Shown shown = whatToShow();
  if (rowsTouched_ || !shown_ || !(*shown_ == shown)) rebuild(shown);
  updateButtons();
}

// Unlike apply(), submits nothing and rebuilds even when the library has not changed, which is how
// the planner's typing is undone.
void AssignResources::reload() {
  if (view_ == nullptr) return;
  rebuild(whatToShow());
  updateButtons();
}

void AssignResources::rebuild(const Shown& shown) {
  ++rebuilds_;
  // Edits still held here are lost, so whoever wants them kept must take them out before calling
  // rebuild.
  edits_.clear();
  rowsTouched_ = false;
  shown_ = shown;
  Freeze();
  // Counts the rows in use. With 5 rows on screen and 3 assignments, rows 0 to 2 are filled anew
  // and the loop further down removes rows 4 and 3, from the end, so that the remaining positions
  // do not shift.
  std::size_t index = 0;
  schedule::Activity* activity = focusedActivity();
  schedule::ActivityManager* schedule = activeSchedule();
  if (activity && schedule) {
    for (const ResourceAssignment& assignment : schedule->getResourceLibrary().getAssignments(activity)) {
      edits_.load(assignment);
      // The rows there are filled anew: making their fields and choices is
      // what takes the time.
      if (index < grid_->getRowCount()) {
        fillRow(grid_->getRowIdAt(index), assignment, false);
      } else {
        addAssignmentRow(assignment, false);
      }
      ++index;
    }
  }
  while (grid_->getRowCount() > index) grid_->removeRow(grid_->getRowIdAt(grid_->getRowCount() - 1));
  Layout();
  Thaw();
}

// Makes the controls that a row keeps for its lifetime and leaves their values, and the name
// label, to fillRow. `added` is true for a row from onAdd, whose assignment is not in the library
// yet, and false for one read from the library.
void AssignResources::addAssignmentRow(const ResourceAssignment& assignment, bool added) {
  FieldListCtrl::Row& row = grid_->addRow();
  wxWindow* cells = grid_->getCellParent();
  auto* total = new FixedFieldCtrl(cells, kTotalRadioId, kTotalTextId, "control");
  auto* daily = new FixedFieldCtrl(cells, kDailyRadioId, kDailyTextId, "control");
  row.setControl(kTotalColumn, total);
  row.setControl(kDailyColumn, daily);
  // A press inside a member selects the row as a press on any cell does.
  for (FixedFieldCtrl* member : {total, daily}) {
    for (wxWindow* child :
         {static_cast<wxWindow*>(member->getRadioButton()), static_cast<wxWindow*>(member->getTextCtrl())}) {
      child->Bind(wxEVT_LEFT_DOWN, [this, member](wxMouseEvent& event) {
        // Lets the press go on to the radio button or text field, which would otherwise not react
        // to it.
        event.Skip();
        try {
          grid_->selectRow(grid_->locateControl(member).rowId);
        } catch (const std::exception&) {
          LOG(ERROR) << "Could not locate control in this FieldListCtrl";
        }
      });
    }
  }
  // The pair is linked before fillRow, whose select() marks one of the two as the locked member.
  total->link(daily);
  auto* accrue =
      new wxChoice(cells, kAccrueId, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator, "choice");
  for (const char* text : kAccrualTexts) accrue->Append(wxGetTranslation(text));
  row.setControl(kAccrueColumn, accrue);
  fillRow(row.getId(), assignment, added);
}

// Serves new and reused rows alike, so it sets each value shown. The row data written at the end
// carries the assignment's key, by which later events reach the matching entry in edits_.
void AssignResources::fillRow(const std::string& rowId, const ResourceAssignment& assignment, bool added) {
  const std::int32_t method = statusingMethod();
  FieldListCtrl::Row& row = grid_->getRow(rowId);
  // A new label, so that its column takes the width of the new name.
  row.setControl(kResourceColumn, new wxStaticText(grid_->getCellParent(), wxID_ANY,
                                                   wxString::FromUTF8(assignment.getResource()->getName()),
                                                   wxDefaultPosition, wxDefaultSize, 0, "staticText"));
  FixedFieldCtrl* total = member(rowId, kTotalColumn);
  FixedFieldCtrl* daily = member(rowId, kDailyColumn);
  auto* accrue = dynamic_cast<wxChoice*>(row.getControl(kAccrueColumn));
  if (total == nullptr || daily == nullptr || accrue == nullptr) return;
  total->setValue(editing::formatUnits(assignment.getTotalUnits(method)));
  daily->setValue(editing::formatUnits(assignment.getUnitsPerBaseUnit(method)));
  (assignment.getFixedType() == ResourceAssignment::Base ? daily : total)->select();
  accrue->SetSelection(accrualIndex(assignment.getAccrueAt()));
  row.setData(RowData{AssignmentEdits::keyOf(assignment), added});
}

// Editing needs exactly one selected activity. With two selected, Add, Delete, Apply and Cancel
// are all off, even if edits are waiting; with one, Apply and Cancel also need a modification. The
// grid, the document and the edits do not call this themselves, so each path that changes them has
// to.
void AssignResources::updateButtons() {
  ProjectDocument* project = document();
  const bool one = project != nullptr && project->getEditedProject().getSelection().size() == 1;
  const bool modified = edits_.isModified();
  add_->Enable(one);
  delete_->Enable(one);
  apply_->Enable(one && modified);
  cancel_->Enable(one && modified);
  library_->Enable(true);
}

// ---- Submitting ----

bool AssignResources::submit(AssignmentEdits::Pending pending) {
  // True means that the document accepted a command during this call. A batch that is empty,
  // deferred or dropped gives false.
  ProjectDocument* project = document();
  if (project == nullptr || pending.empty()) return false;
  switch (project->runningCommand()) {
    case ProjectDocument::RunningCommand::None:
      return submitNow(pending);
    case ProjectDocument::RunningCommand::Do:
      // Submitting waits until the running command has returned to the event loop. The lambda owns
      // the batch by then, because edits_ may be cleared and loaded again before it runs.
      CallAfter([this, later = std::move(pending)] { submitNow(later); });
      return false;
    case ProjectDocument::RunningCommand::UndoOrRedo:
      LOG(INFO) << "Pending resource assignment changes dropped by undo or redo";
      return false;
  }
  return false;
}

bool AssignResources::submitNow(const AssignmentEdits::Pending& pending) {
  ProjectDocument* project = document();
  schedule::ActivityManager* schedule = activeSchedule();
  if (project == nullptr || schedule == nullptr) return false;
  // The batch is matched against the schedule as it is now, not as it was when the planner typed,
  // since a deferred call runs later. If nothing is left to add, remove or change, no command is
  // made and the undo history gets no empty step.
  const AssignmentEdits::Resolved now = AssignmentEdits::resolve(pending, *schedule);
  if (now.empty()) return false;
  return project->submit(
      std::make_unique<editing::ResourceAssignmentsManipCommand>(now.added, now.removed, now.changed));
}

bool AssignResources::applyChanges() {
  if (view_ == nullptr || !edits_.isModified()) return false;
  // Checked before take(), so a refused Apply leaves the edits and the typed texts in place for
  // the planner to correct. One unreadable row holds back the whole batch.
  const std::vector<std::string> unreadable = edits_.unreadableRows();
  if (!unreadable.empty()) {
    wxString names;
    for (const std::string& name : unreadable) names += "\n" + wxString::FromUTF8(name);
    wxMessageBox(_("The allocation of these resources is not a number:") + "\n" + names,
                 _("Error Applying Resource Assignments"), wxOK | wxICON_ERROR, this);
    return false;
  }
  const bool submitted = submit(edits_.take());
  // A change that came to nothing, or that the library refused, sends no
  // update: show the library as it is.
  if (!submitted && view_ != nullptr) reload();
  return submitted;
}

// ---- Row handlers ----

std::optional<std::string> AssignResources::rowOf(const wxEvent& event) const {
  auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
  // The fields' own controls sit inside a fixed field, the cell's control.
  if (window && window->GetParent() && dynamic_cast<FixedFieldCtrl*>(window->GetParent())) {
    window = window->GetParent();
  }
  // locateControl reports an unknown control by throwing. The exception must not leave the event
  // handler, so it becomes an empty result, on which the handlers return without recording
  // anything.
  try {
    return grid_->locateControl(dynamic_cast<wxControl*>(window)).rowId;
  } catch (const std::exception&) {
    LOG(ERROR) << "Could not locate control in this FieldListCtrl";
    return std::nullopt;
  }
}

std::optional<AssignResources::RowData> AssignResources::dataOf(const std::string& rowId) const {
  if (!grid_->hasRow(rowId)) return std::nullopt;
  // The pointer form of any_cast gives null, not an exception, for a row that holds no RowData.
  // The result is a copy, so it stays usable after the row is removed.
  const auto* data = std::any_cast<RowData>(&grid_->getRow(rowId).getData());
  return data ? std::optional<RowData>(*data) : std::nullopt;
}

// Null when the cell holds another kind of control. The row itself must exist: onTyped makes sure
// through dataOf, and fillRow has just fetched it.
FixedFieldCtrl* AssignResources::member(const std::string& rowId, const char* column) const {
  return dynamic_cast<FixedFieldCtrl*>(grid_->getRow(rowId).getControl(column));
}

// The flag stays set even when the edits cancel out, such as 8 changed to 9 and back, so the next
// apply() still rebuilds the rows; only rebuild() resets it.
void AssignResources::touched() {
  rowsTouched_ = true;
  updateButtons();
}

void AssignResources::onLocked(wxCommandEvent& event, ResourceAssignment::FixedType locked) {
  const std::optional<std::string> rowId = rowOf(event);
  const std::optional<RowData> data = rowId ? dataOf(*rowId) : std::nullopt;
  if (!data) return;
  // The locked member decides whether the allocation means total or daily units, so the switch is
  // passed on with the activity and the statusing method. The activity may be null if the active
  // schedule does not have it.
  edits_.lock(data->key, locked, activeSchedule() ? activeSchedule()->findActivityByUuid(data->key.activity) : nullptr,
              statusingMethod());
  touched();
}

void AssignResources::onTyped(wxCommandEvent& event, ResourceAssignment::FixedType typedInto) {
  const std::optional<std::string> rowId = rowOf(event);
  const std::optional<RowData> data = rowId ? dataOf(*rowId) : std::nullopt;
  if (!data) return;
  FixedFieldCtrl* typed = member(*rowId, typedInto == ResourceAssignment::Total ? kTotalColumn : kDailyColumn);
  FixedFieldCtrl* other = member(*rowId, typedInto == ResourceAssignment::Total ? kDailyColumn : kTotalColumn);
  // Only the locked member is editable: a variable one changes by the pane alone.
  if (typed == nullptr || !typed->isFixed()) return;
  const std::string text = event.GetString().utf8_string();
  // The text is recorded as typed, readable or not, so a half-finished number does not interrupt
  // the planner; applyChanges asks for unreadable rows later.
  edits_.type(data->key, text);
  schedule::ActivityManager* schedule = activeSchedule();
  const schedule::Activity* activity = schedule ? schedule->findActivityByUuid(data->key.activity) : nullptr;
  const double count = activity ? activity->getDurationAtCompletion().count : 0;
  // When no following value can be given, the other field keeps its old text, while the typed one
  // is already recorded.
  if (const std::optional<std::string> follows = editing::followingUnits(text, typedInto, count); follows && other) {
    other->setValue(wxString::FromUTF8(*follows));
  }
  touched();
}

void AssignResources::onTotalLocked(wxCommandEvent& event) { onLocked(event, ResourceAssignment::Total); }

void AssignResources::onDailyLocked(wxCommandEvent& event) { onLocked(event, ResourceAssignment::Base); }

void AssignResources::onTotalChanged(wxCommandEvent& event) { onTyped(event, ResourceAssignment::Total); }

void AssignResources::onDailyChanged(wxCommandEvent& event) { onTyped(event, ResourceAssignment::Base); }

void AssignResources::onAccrueChanged(wxCommandEvent& event) {
  const std::optional<std::string> rowId = rowOf(event);
  const std::optional<RowData> data = rowId ? dataOf(*rowId) : std::nullopt;
  if (!data) return;
  const int index = event.GetSelection();
  // The range check also covers an event without a selection, whose index is -1.
  if (index >= 0 && index < 3) edits_.setAccrueAt(data->key, kAccruals[index]);
  touched();
}

// ---- Buttons ----

void AssignResources::onLibrary(wxCommandEvent&) {
  if (view_ == nullptr) return;
  dialogSeam().showResourceLibrary({this, _("Resource Library"), wxSize(267, 185)}, *view_);
}

void AssignResources::onAdd(wxCommandEvent&) {
  schedule::Activity* activity = focusedActivity();
  schedule::ActivityManager* schedule = activeSchedule();
  if (activity == nullptr || schedule == nullptr) return;
  AddResourceAssignmentDialog dialog(view_, this, _("Add Resource Assignment"), wxSize(267, 185));
  if (dialog.ShowModal() != wxID_OK) return;
  const std::shared_ptr<schedule::Resource> resource = dialog.getResource();
  // The dialog was modal: the focused activity may have changed meanwhile.
  activity = focusedActivity();
  if (resource == nullptr || activity == nullptr) return;
  const ResourceAssignment added(activity, resource, dialog.getFixedType(), dialog.getAllocation(),
                                 dialog.getAccrueAt());
  // The library is asked first, so edits_ does not take in an assignment that is already stored;
  // add() then refuses one it cannot accept. Either way no row is made.
  if (schedule->getResourceLibrary().hasAssignment(activity, resource) || !edits_.add(added)) {
    wxMessageBox(_("You are attempting to add an assignment which already exists between the selected activity and "
                   "resource"),
                 _("Duplicate resource assignment"), wxOK | wxICON_ERROR, this);
    return;
  }
  Freeze();
  // The new row exists only on screen and in edits_ until the edits are submitted; Cancel makes it
  // disappear again.
  addAssignmentRow(added, true);
  Layout();
  Thaw();
  touched();
}

void AssignResources::onDelete(wxCommandEvent&) {
  if (!grid_->hasSelection()) return;
  const std::string rowId = grid_->getSelectedRowId();
  // The key has to be read before removeRow, because it is stored in the row. The library keeps
  // the assignment until the edits are submitted.
  if (const std::optional<RowData> data = dataOf(rowId)) edits_.remove(data->key);
  grid_->removeRow(rowId);
  touched();
}

void AssignResources::onApply(wxCommandEvent&) { applyChanges(); }

// Fills the rows from the library again, which discards typed values and added rows and brings
// back deleted ones.
void AssignResources::onCancel(wxCommandEvent&) { reload(); }

}  // namespace orvanto
