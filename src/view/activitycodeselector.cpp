/*
 * Keeps one row of controls per activity code and carries values both ways between the rows, the
 * selection and the layout. A change of the project rebuilds the rows; a change of selection goes
 * through refreshFromSelection to synchronize, which fills the combo boxes and notes in shown_
 * what they were set from. applyChanges reads the boxes back, compares them with shown_, submits a
 * command for the selected activities and then writes the check boxes to the layout. Schedule and
 * layout are looked up at each use through view_, which is null once setClosing has run, so the
 * methods test for it.
 */
#include "view/activitycodeselector.h"

#include "activechain.h"
#include "codecommands.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/dockmanager.h"
#include "view/dockpanes.h"
#include "view/listcontrolview.h"
#include "view/projectview.h"
#include "view/viewupdatesink.h"

#include <glog/logging.h>
#include <wx/stattext.h>
#include <wx/wrapsizer.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <vector>

namespace orvanto {

using schedule::ActivityCode;
using schedule::Uuid;

namespace {

// The result points into `options` and is good only while that vector lives unchanged.
const schedule::CodeOption* optionOf(const std::vector<schedule::CodeOption>& options, const Uuid& code) {
  const auto found =
      std::find_if(options.begin(), options.end(), [&](const schedule::CodeOption& o) { return o.codeUuid == code; });
  return found == options.end() ? nullptr : &*found;
}

// Passes the length along, since a string_view need not end in a null character.
wxString fromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

// The toolkit may give the focus to the combo box's own entry.
bool focusInCombo() {
  // Climbs from the focused window to its parents, so focus in an inner entry counts as focus in
  // its combo box. With no focus at all the loop does not run.
  for (wxWindow* window = wxWindow::FindFocus(); window; window = window->GetParent()) {
    if (dynamic_cast<CodeCombo*>(window)) return true;
  }
  return false;
}

}  // namespace

// The rows are not made here; the caller runs rebuild afterwards. SetSizer hands the sizer to the
// panel, which deletes it. The connection is scoped and the last member, so it is cut before the
// other members go and the callback cannot reach a half-destroyed pane.
ActivityCodeSelector::ActivityCodeSelector(ProjectView& view, wxWindow* parent, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name),
      sizer_(new wxWrapSizer(wxHORIZONTAL)),
      view_(&view) {
  SetSizer(sizer_);
  if (ProjectDocument* document = projectDocumentOf(&view)) {
    connection_ = document->getProjectManager().connectChanged([this] { rebuild(); });
  }
  Bind(wxEVT_KEY_DOWN, &ActivityCodeSelector::onKeyDown, this);
  Bind(wxEVT_CLOSE_WINDOW, &ActivityCodeSelector::onClose, this);
  Bind(wxEVT_SIZE, &ActivityCodeSelector::onSize, this);
}

ActivityCodeSelector::~ActivityCodeSelector() = default;

// Cuts the signal and clears view_, which also stops a refit already queued by onSize, as that
// tests view_ when it runs.
void ActivityCodeSelector::setClosing() {
  connection_.disconnect();
  view_ = nullptr;
}

// Null while closing, without a document or without an active schedule. Not cached, so a switch of
// the active schedule is seen at the next call.
schedule::ActivityManager* ActivityCodeSelector::schedule() const {
  ProjectDocument* document = view_ ? projectDocumentOf(view_) : nullptr;
  return document ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
}

const schedule::Layout* ActivityCodeSelector::activeLayout() const {
  ProjectDocument* document = view_ ? projectDocumentOf(view_) : nullptr;
  return document ? document->getProjectManager().getActiveLayout() : nullptr;
}

// True for a floating pane or one docked left or right, false at the top or bottom. A pane the
// dock manager does not know fails IsOk and counts as false.
bool ActivityCodeSelector::stretchesCheckBoxes() const {
  DockManager* docks = view_ ? view_->getDockManager() : nullptr;
  if (!docks) return false;
  const wxAuiPaneInfo& pane = docks->GetPane(dockpane::ActivityCodes);
  if (!pane.IsOk()) return false;
  return pane.IsFloating() || pane.dock_direction == wxAUI_DOCK_LEFT || pane.dock_direction == wxAUI_DOCK_RIGHT;
}

// The row stays owned by rows_; the pointer holds until clearControls.
CodeCtrl* ActivityCodeSelector::findRow(const Uuid& code) const {
  const auto found = rows_.find(code);
  return found == rows_.end() ? nullptr : found->second.get();
}

void ActivityCodeSelector::rebuild() {
  const schedule::ActivityManager* codes = schedule();
  if (!codes) return;
  wxWindowUpdateLocker frozen(this);
  // false detaches the rows without deleting their windows. They are added again below in the
  // library's order, so the display follows that order although rows_ is unordered.
  sizer_->Clear(false);
  const schedule::Layout* layout = activeLayout();
  const std::vector<schedule::CodeOption> options =
      layout ? layout->getCodeOptions() : std::vector<schedule::CodeOption>{};
  const bool stretch = stretchesCheckBoxes();
  for (const ActivityCode& code : codes->getActivityCodes()) {
    CodeCtrl* row = findRow(code.getUuid());
    // Only a new row takes its check box from the layout. An existing one may hold a tick the user
    // has not applied yet, which a rebuild must not undo.
    if (row) {
      row->setValues(code.getValues());
    } else {
      row = rows_.emplace(code.getUuid(), std::make_unique<CodeCtrl>(code.getUuid())).first->second.get();
      const schedule::CodeOption* option = optionOf(options, code.getUuid());
      row->create(*this, fromUtf8(code.getName()), option, stretch);
      row->setValues(code.getValues());
      // A code the layout has no option for starts unticked.
      row->getCheckBox()->SetValue(option && option->shown);
    }
    sizer_->Add(row->getRowPanel(), 1, wxEXPAND | wxALL, 3);
  }
  if (codes->getActivityCodes().empty()) {
    // Made once and reused: a later rebuild that still finds no codes only puts it back in the
    // sizer.
    if (!noCodes_)
      noCodes_ = new wxStaticText(this, wxID_ANY, "No codes", wxDefaultPosition, wxDefaultSize, 0, "staticText");
    sizer_->Add(noCodes_, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
  } else if (noCodes_) {
    noCodes_->Destroy();
    noCodes_ = nullptr;
  }
  Layout();
}

// The sizer lets go of the windows first, without deleting them; the rows then destroy their own,
// and only after that are the rows dropped.
void ActivityCodeSelector::clearControls() {
  sizer_->Clear(false);
  for (auto& [code, row] : rows_) row->destroyWindows();
  rows_.clear();
  if (noCodes_) noCodes_->Destroy();
  noCodes_ = nullptr;
}

void ActivityCodeSelector::refreshFromSelection() {
  ProjectDocument* document = view_ ? projectDocumentOf(view_) : nullptr;
  const schedule::ActivityManager* codes = schedule();
  if (!document || !codes) return;
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  synchronize(editing::selectedCodeValues(*codes, selection.getActivities()));
}

// Each code ends in one of three states. If all selected activities hold value X, the box shows
// X's name and shown_ maps the code to X. If none holds a value, it shows the unassigned entry and
// maps to nil. If they differ, the box is blank and shown_ has no entry for the code.
void ActivityCodeSelector::synchronize(const editing::SelectedCodeValues& values) {
  const schedule::ActivityManager* codes = schedule();
  schedule::CodeAssignmentMap shown;
  const wxString unassigned = fromUtf8(ActivityCode::kUnassignedValueName);
  for (const auto& [uuid, row] : rows_) {
    CodeCombo* combo = row->getComboBox();
    const auto entry = values.find(uuid);
    if (entry == values.end() || (!entry->second.mixed && entry->second.value.is_nil())) {
      // What no value shows is a value the boxes compare with, or Enter on
      // an unchanged pane would unassign as a change.
      if (const int item = combo->FindString(unassigned, true); item != wxNOT_FOUND) combo->SetSelection(item);
      shown[uuid] = Uuid{};
      continue;
    }
    if (entry->second.mixed) {
      combo->ChangeValue(wxString());
      continue;
    }
    const Uuid& value = entry->second.value;
    // Noted before the lookups below, so the entry is kept even when the code or its value is not
    // found and the box is left as it was.
    shown[uuid] = value;
    const ActivityCode* code = codes ? codes->getActivityCode(uuid) : nullptr;
    if (!code) {
      LOG(ERROR) << "Code '" << schedule::uuidToString(uuid)
                 << "' not found while synchronizing Activity Code Selector.";
      continue;
    }
    const ActivityCode::Value* named = code->findValue(value);
    if (!named) {
      LOG(ERROR) << "Code Value '" << schedule::uuidToString(value)
                 << "' not found while synchronizing Activity Code Selector.";
      continue;
    }
    const wxString text = wxString::FromUTF8(named->name);
    // Case matters: "abc" and "ABC" are two values.
    if (const int item = combo->FindString(text, true); item != wxNOT_FOUND) {
      combo->SetSelection(item);
    } else {
      // A name not in the box's list is still shown, as plain text.
      combo->ChangeValue(text);
    }
  }
  // Replaced as a whole, so a code that is mixed this time keeps no entry from the previous
  // selection.
  shown_ = std::move(shown);
}

editing::WantedCodeState ActivityCodeSelector::computeWantedState() const {
  const schedule::ActivityManager* codes = schedule();
  if (!codes) return {};
  std::vector<editing::CodeBoxText> boxes;
  boxes.reserve(rows_.size());
  // In the library's order, so that new values come in the order of the rows.
  for (const ActivityCode& code : codes->getActivityCodes()) {
    if (const CodeCtrl* row = findRow(code.getUuid())) {
      boxes.push_back({code.getUuid(), row->getComboBox()->GetValue().utf8_string()});
    }
  }
  // Rows of codes that went still name them, to be logged and skipped.
  for (const auto& [uuid, row] : rows_) {
    // Only codes the schedule lacks, so no row is listed twice.
    if (!codes->hasActivityCode(uuid)) boxes.push_back({uuid, row->getComboBox()->GetValue().utf8_string()});
  }
  return editing::wantedCodeState(*codes, boxes);
}

// Compares the boxes with what synchronize last put there, not with the activities themselves.
bool ActivityCodeSelector::hasChanges() const { return editing::codeBoxesChanged(computeWantedState(), shown_); }

void ActivityCodeSelector::applyChanges(bool visibilityChanged) {
  ProjectDocument* document = view_ ? projectDocumentOf(view_) : nullptr;
  const schedule::ActivityManager* codes = schedule();
  if (!document || !codes) return;
  if (!hasChanges() && !visibilityChanged) return;
  ProjectView& view = *view_;
  // Must be matched by releaseUpdates at the end, so do not return early in between.
  view.holdUpdates();
  // Read before the command is submitted: that changes the project, which can run rebuild and
  // refill the boxes' lists.
  const editing::WantedCodeState wanted = computeWantedState();
  const editing::ActivitySelection& selection = document->getEditedProject().getSelection();
  const std::vector<const schedule::Activity*> selected = selection.getActivities();
  if (editing::needsCodeAssignment(*codes, selected, wanted)) {
    // The command is given uuids, not the pointers of the present selection.
    std::vector<Uuid> uuids;
    uuids.reserve(selected.size());
    for (const schedule::Activity* activity : selected) uuids.push_back(activity->getUuid());
    const bool creates = !wanted.newValues.empty();
    // The edit panes are refreshed only if the command went through and made new values, which
    // their lists do not have yet.
    if (document->submit(std::make_unique<editing::MultiActivityCodeAssignCommand>(std::move(uuids), wanted.assignments,
                                                                                   wanted.newValues)) &&
        creates) {
      view.refreshEditPanes(false);
    }
    // Asks for the focused activity anew, after the command has run.
    const schedule::Activity* focused = document->getEditedProject().getSelection().getFocusedActivity();
    if (focused && view.getUpdateSink()) view.getUpdateSink()->scrollToActivity(*focused, false);
  }
  // Runs even if only a combo box changed; it does nothing when the check boxes agree with the
  // layout.
  applyVisibility();
  if (focusInCombo()) {
    if (ListControlView* table = view.getListControlView()) table->SetFocus();
  }
  view.releaseUpdates();
}

void ActivityCodeSelector::applyVisibility() {
  ProjectDocument* document = view_ ? projectDocumentOf(view_) : nullptr;
  schedule::Layout* layout = document ? document->getProjectManager().getActiveLayout() : nullptr;
  if (rows_.empty() || !layout) return;
  // Works on a copy and writes it back in one go. With A shown and B hidden in the layout and both
  // boxes ticked, B makes `differs` true and the copy goes back with both shown. Options without a
  // row keep their setting.
  std::vector<schedule::CodeOption> options = layout->getCodeOptions();
  bool differs = false;
  for (schedule::CodeOption& option : options) {
    const CodeCtrl* row = findRow(option.codeUuid);
    if (!row) continue;
    const bool shown = row->getCheckBox()->GetValue();
    differs = differs || option.shown != shown;
    option.shown = shown;
  }
  // Without this, every applied combo box value would also reorganize the whole view.
  if (!differs) return;
  layout->setCodeOptions(options);
  using Hints = editing::ProjectViewUpdateHints;
  view_->postHint(Hints::ReorganizeAll | Hints::AllPanesOfCurrentView | Hints::ScrollToSelection,
                  "changing activity code visibility");
}

void ActivityCodeSelector::cancelAndFocusTable() {
  if (!view_) return;
  view_->cancelActivityEdits();
  if (ListControlView* table = view_->getListControlView()) table->SetFocus();
}

// Skip passes the key on to further handlers, so the pane swallows none.
void ActivityCodeSelector::onKeyDown(wxKeyEvent& event) { event.Skip(); }

// The close is vetoed where it can be, which keeps the window and its rows alive; the pane is only
// toggled through the view.
void ActivityCodeSelector::onClose(wxCloseEvent& event) {
  if (event.CanVeto()) event.Veto();
  if (view_) view_->toggleDockPane(dockpane::ActivityCodes);
}

wxSize ActivityCodeSelector::fittedSize() const {
  // Told nothing of the width, a wrap sizer answers its narrowest
  // arrangement, one row under the other, which docked at the top would
  // take a line's height per code.
  if (const int width = GetClientSize().GetWidth(); width > 0) sizer_->InformFirstDirection(wxHORIZONTAL, width, -1);
  return sizer_->CalcMin();
}

void ActivityCodeSelector::onSize(wxSizeEvent& event) {
  event.Skip();
  // The rows wrap anew at the new width, and the dock pane takes their
  // height; a height that stays as it was asks for no refit, so a refit's own
  // resize ends there.
  Layout();
  const int wanted = fittedSize().GetHeight();
  // Say a narrower pane wraps its rows from one line to two: the height differs from fittedHeight_
  // and one refit is asked for. The resize that follows finds the same height and returns here.
  if (!view_ || wanted == fittedHeight_) return;
  // Set before the refit is queued, so further size events with this height do not queue another.
  fittedHeight_ = wanted;
  // Put off until the current size event is done. The view may have begun closing by then, hence
  // the second test of view_.
  CallAfter([this] {
    if (view_) view_->fitDockPanes();
  });
}

}  // namespace orvanto
