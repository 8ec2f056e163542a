/*
 * Lists the relationships of one activity in a grid, with a last row for typing a new ID, and
 * turns edits, buttons and keys into commands submitted to the document. refresh() gets the rows
 * from editing::predSuccRows, keeps them in rows_ and has fillGrid() copy them into cells; the
 * handlers then read both the cells and rows_, so the two must keep the same row order. busy_,
 * inIdEntry_ and runningRefreshes stop a refresh from rebuilding the grid under a cell being
 * edited or inside another refresh. The host pointer can become null during the pane's life, so
 * handlers test it, directly or through a helper, before using it.
 */
#include "dialogs/predsuccpanel.h"

#include "activechain.h"
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "dialogs/dialogseam.h"
#include "dialogs/predsucchost.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "relationshipcommands.h"
#include "relationshiplag.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/translation.h>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace orvanto {

namespace {

// The event tables bind the grid and the buttons by these ids, so a control created in
// CreateControls() under another id would never reach its handler.
enum : wxWindowID {
  kGridId = 10001,
  kLagToId = 10002,
  kRelateMultipleId = 10003,
  kDeleteId = 10004,
  kGoToId = 10008,
};

constexpr int kColumns = static_cast<int>(editing::PredSuccColumnCount);

// The names the view docks the panes by.
constexpr const char* kPredecessorPane = "pred";
constexpr const char* kSuccessorPane = "succ";

// Refreshes of all panes: one must not start inside another.
int runningRefreshes = 0;

// One column's minimal width in pixels. A column missing from the table below has just the general
// minimum of 25 that CreateControls() sets.
struct MinimalWidth {
  int column;
  int width;
};
constexpr MinimalWidth kMinimalWidths[] = {{editing::IdCell, 50},        {editing::TypeCell, 75},
                                           {editing::DrivingCell, 40},   {editing::StartCell, 60},
                                           {editing::FinishCell, 60},    {editing::TotalFloatCell, 55},
                                           {editing::FreeFloatCell, 55}, {editing::PathFloatCell, 55}};

wxColour toColour(const editing::TextColour& colour) { return wxColour(colour.red, colour.green, colour.blue); }

// Cells hold wxString, while the editing functions take ids, type names and lags as UTF-8; this is
// the way from the one to the other.
std::string cellText(const wxGrid& grid, int row, int column) { return grid.GetCellValue(row, column).utf8_string(); }

}  // namespace

// ---- The grid ----

wxIMPLEMENT_DYNAMIC_CLASS(PredSuccGrid, wxGrid);

// clang-format off
wxBEGIN_EVENT_TABLE(PredSuccGrid, wxGrid)
    EVT_GRID_CELL_LEFT_DCLICK(PredSuccGrid::onCellLeftDClick)
    EVT_KEY_DOWN(PredSuccGrid::onKeyDown)
wxEND_EVENT_TABLE();
// clang-format on

PredSuccGrid::PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    : wxGrid(parent, id, position, size, style) {}

// Without drawHighlight_ the frame round the cursor cell is not painted, but the cursor still
// exists and still decides which row the commands act on.
void PredSuccGrid::DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) {
  if (drawHighlight_) wxGrid::DrawCellHighlight(dc, attr);
}

void PredSuccGrid::onCellLeftDClick(wxGridEvent& event) {
  // Skipped first, so that the grid's own double-click handling follows whichever way this method
  // returns.
  event.Skip();
  auto* pane = dynamic_cast<PredSuccPanel*>(GetParent());
  if (pane == nullptr) {
    LOG(ERROR) << "PredSuccGrid being used as a child of window which is not a PredSuccPanel";
    return;
  }
  // Just the ID and the description jump to the other activity; a double click elsewhere, such as
  // on the lag, is left to the grid.
  if (event.GetCol() != editing::IdCell && event.GetCol() != editing::DescriptionCell) return;
  // goToActivity() goes by the cursor row, so the cursor has to be on the clicked row before the
  // call.
  if (event.GetRow() >= 0 && event.GetRow() < GetNumberRows()) SetGridCursor(event.GetRow(), event.GetCol());
  pane->goToActivity();
}

void PredSuccGrid::onKeyDown(wxKeyEvent& event) {
  auto* pane = dynamic_cast<PredSuccPanel*>(GetParent());
  if (pane == nullptr) {
    LOG(ERROR) << "PredSuccGrid being used as a child of window which is not a PredSuccPanel";
    event.Skip();
    return;
  }
  // No test of the row is needed here: deleteRelationship() itself ignores the entry row and
  // replacement rows.
  if (event.GetKeyCode() == WXK_DELETE) pane->deleteRelationship();
  // The grid hands the keys it does not use to the pane, the function keys
  // among them.
  event.Skip();
}

// ---- The pane ----

wxIMPLEMENT_DYNAMIC_CLASS(PredSuccPanel, wxPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(PredSuccPanel, wxPanel)
    EVT_GRID_CMD_CELL_CHANGED(kGridId, PredSuccPanel::onCellChanged)
    EVT_BUTTON(kRelateMultipleId, PredSuccPanel::onRelateMultiple)
    EVT_BUTTON(kGoToId, PredSuccPanel::onGoTo)
    EVT_BUTTON(kLagToId, PredSuccPanel::onLagTo)
    EVT_BUTTON(kDeleteId, PredSuccPanel::onDelete)
    EVT_CLOSE(PredSuccPanel::onClose)
    EVT_KEY_DOWN(PredSuccPanel::onKeyDown)
wxEND_EVENT_TABLE();
// clang-format on

PredSuccPanel::PredSuccPanel(PredSuccHost* host, bool predecessors, wxWindow* parent, const wxPoint& position,
                             const wxSize& size)
    : host_(host), side_(predecessors ? editing::PredSuccSide::Predecessors : editing::PredSuccSide::Successors) {
  // The base class was default-constructed, so the window exists only after this call; the
  // accelerator table is set on the finished window.
  Create(parent, position, size);
  if (host_) SetAcceleratorTable(host_->acceleratorTable());
}

// The position is ignored: the pane is made at the default one and centred. Blocking events keeps
// the command events of the buttons from travelling on to the parent windows, so they must be
// handled in this class. SetSizeHints() then fits the pane to its controls, whatever size was
// passed.
bool PredSuccPanel::Create(wxWindow* parent, const wxPoint&, const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, size,
                       wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX, "panel"))
    return false;
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre();
  return true;
}

void PredSuccPanel::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  // The size is in dialog units, so its pixels follow the font of the pane.
  grid_ = new PredSuccGrid(this, kGridId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 62)),
                           wxHSCROLL | wxVSCROLL | wxBORDER_NONE);
  grid_->SetDefaultColSize(65, true);
  grid_->SetDefaultRowSize(25, true);
  grid_->SetColLabelSize(25);
  grid_->SetRowLabelSize(0);
  grid_->CreateGrid(0, kColumns, wxGrid::wxGridSelectRows);
  column->Add(grid_, 1, wxEXPAND);

  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  column->Add(buttons, 0, wxALIGN_RIGHT);
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  const std::pair<wxWindowID, wxString> labels[] = {{kRelateMultipleId, _("Relate multiple")},
                                                    {kGoToId, _("Go to")},
                                                    {kLagToId, _("Lag to")},
                                                    {kDeleteId, _("Delete")}};
  // The buttons are kept in no member: the pane owns them as child windows and the event table
  // finds their handlers by id.
  for (const auto& [id, label] : labels) {
    buttons->Add(new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0,
                 wxALIGN_CENTER_VERTICAL | wxALL, border);
  }

  grid_->UseNativeColHeader(true);
  grid_->SetColMinimalAcceptableWidth(25);
  grid_->SetGridLineColour(wxColour(230, 230, 230));
  grid_->SetCellHighlightColour(wxColour(127, 127, 127));
  grid_->SetColLabelSize(wxGRID_AUTOSIZE);
  grid_->SetDefaultRowSize(18);
  const auto& titles = editing::predSuccColumnLabels();
  for (int index = 0; index < kColumns; ++index) {
    grid_->SetColLabelValue(index, titles[index]);
    // Every cell is read-only but the lag and the type, and the entry row's ID.
    auto* attr = new wxGridCellAttr;
    // The cell holds just the count of the lag. The editor can still leave it empty, which
    // onLagChanged() reads as 0.
    if (index == editing::LagCell) {
      attr->SetRenderer(new wxGridCellNumberRenderer);
      attr->SetEditor(new wxGridCellNumberEditor);
    } else if (index == editing::DrivingCell) {
      // An empty cell draws as an unticked box, so fillGrid() can leave it unset.
      attr->SetRenderer(new wxGridCellBoolRenderer);
      attr->SetEditor(new wxGridCellBoolEditor);
      attr->SetAlignment(wxALIGN_CENTRE, wxALIGN_TOP);
    }
    if (index != editing::LagCell && index != editing::TypeCell) attr->SetReadOnly();
    // The grid takes over the reference to the attribute, so it is not released here. fillGrid()
    // later lays row and cell settings over these column defaults.
    grid_->SetColAttr(index, attr);
  }
  grid_->DisableDragColSize();
  const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  grid_->SetLabelFont(font);
  grid_->SetDefaultCellFont(font);
  for (const MinimalWidth& minimal : kMinimalWidths) grid_->SetColMinimalWidth(minimal.column, minimal.width);
  for (int index = 0; index < kColumns; ++index) grid_->AutoSizeColLabelSize(index);
}

// Null without a host, without a document or without an active schedule, so callers must test the
// result. It is looked up anew on each call instead of being stored, because the document and its
// active schedule can change between two events.
schedule::ActivityManager* PredSuccPanel::activeSchedule() const {
  ProjectDocument* document = host_ ? host_->document() : nullptr;
  return document ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
}

// Found by the ID that the last refresh stored, not through a kept pointer: if the activity has
// been deleted since, the answer is null instead of a dangling pointer. Until the next refresh
// this can differ from the activity that has the focus in the selection.
const schedule::Activity* PredSuccPanel::shownActivity() const {
  const schedule::ActivityManager* schedule = activeSchedule();
  return schedule && !rows_.shownId.empty() ? schedule->findActivityById(rows_.shownId) : nullptr;
}

// Rebuilds rows_ and the grid from the host's present selection. A call made during a refresh of
// any pane, or while busy_ is set, is dropped and not repeated later; a call made while an ID is
// being entered is posted again through CallAfter() instead.
void PredSuccPanel::refresh() {
  if (host_ == nullptr || grid_ == nullptr) return;
  if (runningRefreshes > 0 || busy_) return;
  if (inIdEntry_) {
    // The grid still works on the entered cell after this notification.
    CallAfter(&PredSuccPanel::refresh);
    return;
  }
  // Holds the two guards and the frozen painting for the rest of the scope. The destructor undoes
  // them even when filling throws: a count left above 0 would keep every pane from refreshing
  // again.
  struct Running {
    PredSuccPanel& pane;
    explicit Running(PredSuccPanel& running) : pane(running) {
      ++runningRefreshes;
      pane.busy_ = true;
      pane.Freeze();
    }
    ~Running() {
      pane.Thaw();
      pane.busy_ = false;
      --runningRefreshes;
    }
  } running(*this);

  const editing::ActivitySelection* selection = host_->selection();
  ProjectDocument* document = host_->document();
  // The selection must hold exactly one activity. With none or two selected `shown` is null, even
  // if one of the two has the focus.
  const schedule::Activity* shown = selection && selection->size() == 1 ? selection->getFocusedActivity() : nullptr;
  rows_ = document ? editing::predSuccRows(document->getProjectManager(), shown, side_) : editing::PredSuccRows();
  fillGrid();
  // Inactive rows leave the grid empty, and disabling the pane disables its buttons too.
  Enable(rows_.active);
}

// Empties the grid and fills it from rows_. Grid row r shows rows_.rows[r] and one entry row
// follows, so 3 relationships make 4 grid rows with the entry row at index 3. The handlers index
// rows_ by grid row and depend on this numbering.
void PredSuccPanel::fillGrid() {
  grid_->BeginBatch();
  // Closing the editor can still save its text and send a cell change; onCellChanged() ignores it
  // because refresh() has set busy_.
  if (grid_->IsCellEditControlEnabled()) grid_->DisableCellEditControl();
  grid_->ClearSelection();
  // Deleting the rows, instead of clearing their text, also removes their old attributes and cell
  // editors.
  if (grid_->GetNumberRows() > 0) grid_->DeleteRows(0, grid_->GetNumberRows());
  if (rows_.active) {
    const int count = static_cast<int>(rows_.rows.size());
    grid_->AppendRows(count + 1);
    // Rows offering the same types share one editor.
    std::map<std::vector<std::string>, wxGridCellChoiceEditor*> typeEditors;
    for (int row = 0; row < count; ++row) {
      const editing::PredSuccRow& shown = rows_.rows[row];
      for (int column = 0; column < kColumns; ++column) {
        if (!shown.cells[column].empty()) grid_->SetCellValue(row, column, wxString::FromUTF8(shown.cells[column]));
      }
      // A replacement row is locked as a whole, its lag and type included, and gets no type editor
      // below.
      if (shown.textColour || shown.replacement) {
        auto* attr = new wxGridCellAttr;
        if (shown.textColour) attr->SetTextColour(toColour(*shown.textColour));
        if (shown.replacement) attr->SetReadOnly();
        grid_->SetRowAttr(row, attr);
      }
      if (!shown.replacement) {
        // The map starts with the one reference a new editor is born with; the reference operator
        // lets the assignment below fill the map's own entry.
        wxGridCellChoiceEditor*& editor = typeEditors[shown.typeChoices];
        if (editor == nullptr) {
          wxArrayString choices;
          for (const std::string& choice : shown.typeChoices) choices.Add(wxString::FromUTF8(choice));
          editor = new wxGridCellChoiceEditor(choices, false);
        }
        // SetCellEditor() takes over one reference, so each row must bring its own. Three rows
        // sharing an editor raise its count to 4, and the DecRef() after the loop gives back the
        // map's share, leaving 3.
        editor->IncRef();
        grid_->SetCellEditor(row, editing::TypeCell, editor);
      }
    }
    for (auto& [choices, editor] : typeEditors) editor->DecRef();
    // The entry row.
    grid_->SetReadOnly(count, editing::IdCell, false);
    grid_->SetCellSize(count, editing::DescriptionCell, 1, editing::kEntryHintSpan);
    grid_->SetCellTextColour(count, editing::DescriptionCell, toColour(editing::kEntryHintColour));
    grid_->SetCellValue(count, editing::DescriptionCell, editing::kEntryHint);
    // Every row shows one line in the same font: the height the first row and
    // the entry row need fits them all. Measuring every row's every cell
    // instead costs a tenth of a millisecond per row.
    int height = 0;
    // Without relationships both indexes are 0 and the entry row is simply measured twice.
    for (const int row : {0, count}) {
      grid_->AutoSizeRow(row, false);
      height = std::max(height, grid_->GetRowSize(row));
    }
    // The second argument applies the height to the rows already there, not just to rows added
    // later.
    grid_->SetDefaultRowSize(height, true);
  }
  grid_->EndBatch();
}

void PredSuccPanel::onCellChanged(wxGridEvent& event) {
  // Changes that arrive while the pane fills the grid or submits a lag or type are not acted on.
  if (busy_) return;
  if (host_ == nullptr) {
    event.Skip();
    return;
  }
  const int row = event.GetRow();
  switch (event.GetCol()) {
    case editing::IdCell: {
      // Submitting the new relationship can ask for a refresh before this handler returns; the
      // flag makes refresh() postpone it. Lag and type edits need no such flag, since
      // submitRelationshipChange() sets busy_ and the refresh is dropped.
      inIdEntry_ = true;
      onIdEntered(row);
      inIdEntry_ = false;
      break;
    }
    case editing::LagCell:
      onLagChanged(row);
      break;
    case editing::TypeCell:
      onTypeChanged(row);
      break;
    default:
      break;
  }
  event.Skip();
}

void PredSuccPanel::showRefusal(const std::string& text, const std::string& caption) {
  wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK | wxICON_EXCLAMATION,
               host_ ? host_->frame() : nullptr);
}

// Has entryRelationship() judge the typed ID: it answers with a relationship to create, a question
// whether to reverse the direction, or a refusal. A refused or declined ID is wiped from the cell,
// so that the planner can type another.
void PredSuccPanel::onIdEntered(int row) {
  const schedule::ActivityManager* schedule = activeSchedule();
  const schedule::Activity* shown = shownActivity();
  if (schedule == nullptr || shown == nullptr || row < 0 || row >= grid_->GetNumberRows()) return;
  const std::string typed = cellText(*grid_, row, editing::IdCell);
  editing::EntryDecision decision = editing::entryRelationship(*schedule, *shown, typed, side_, false);
  if (decision.outcome == editing::EntryOutcome::AskReverse) {
    const editing::EntryMessage question = editing::entryMessage(decision);
    const int answer =
        wxMessageBox(wxString::FromUTF8(question.text), wxString::FromUTF8(question.caption), wxYES_NO, this);
    if (answer != wxYES) {
      grid_->SetCellValue(row, editing::IdCell, wxString());
      return;
    }
    // Asked again with the reversal allowed. This second decision can be a refusal as well, which
    // is why it passes through the same test below as a first one.
    decision = editing::entryRelationship(*schedule, *shown, typed, side_, true);
  }
  if (decision.outcome != editing::EntryOutcome::Create) {
    const editing::EntryMessage refusal = editing::entryMessage(decision);
    showRefusal(refusal.text, refusal.caption);
    grid_->SetCellValue(row, editing::IdCell, wxString());
    return;
  }
  std::vector<editing::RelationshipSpec> created{
      editing::RelationshipSpec(decision.type, decision.predecessor->getId(), decision.successor->getId())};
  if (!host_->document()->submit(
          std::make_unique<editing::RelationshipCreateCommand>(std::move(created), host_->commandMessages(), true))) {
    // The row is tested again because the grid may have changed during submit(). After a success
    // the cell is left alone.
    if (row < grid_->GetNumberRows()) grid_->SetCellValue(row, editing::IdCell, wxString());
  }
}

// Takes the relationship as the model has it, copies it, changes the lag and submits old and new
// together. The type for the lookup comes from the cell; a row without a readable type or a
// matching relationship changes nothing.
void PredSuccPanel::onLagChanged(int row) {
  schedule::ActivityManager* schedule = activeSchedule();
  if (schedule == nullptr || row < 0 || row >= static_cast<int>(rows_.rows.size())) return;
  const editing::PredSuccRow& shown = rows_.rows[row];
  const std::optional<std::int32_t> type = editing::relationshipTypeOfName(cellText(*grid_, row, editing::TypeCell));
  if (!type) return;
  const std::optional<schedule::Relationship> old = editing::findRowRelationship(*schedule, shown.relationship, *type);
  if (!old) return;
  const std::string text = cellText(*grid_, row, editing::LagCell);
  std::int32_t count = 0;
  // Clearing a lag of 5 asks for a lag of 0 and shows it. Text that is no count puts the model's
  // value back into the cell and submits nothing. SetCellValue() sends no change event, so neither
  // case runs this handler again.
  if (text.empty()) {
    grid_->SetCellValue(row, editing::LagCell, "0");
  } else if (const std::optional<std::int32_t> typed = editing::readLagCount(text)) {
    count = *typed;
  } else {
    grid_->SetCellValue(row, editing::LagCell, wxString::Format("%ld", static_cast<long>(old->getLag().count)));
    return;
  }
  const schedule::BaseUnit unit = host_->document()->getProjectManager().getBaseUnit();
  const editing::RelationshipSpec before(*old);
  editing::RelationshipSpec after = before;
  after.lag = editing::lagWithCount(old->getLag(), count, unit);
  // The refresh asked for during submit() was dropped, so rows_ is brought in line by hand; after
  // a refusal it must keep the old lag.
  if (submitRelationshipChange(before, after)) rows_.rows[row].relationship.lag = after.lag;
}

// Works as onLagChanged() does, but finds the relationship by the type stored in rows_. Changing
// FS to another type looks up FS and reads the new type from the cell. The stored type moves on
// only once the command is accepted; otherwise the next edit would search for a relationship the
// model does not have.
void PredSuccPanel::onTypeChanged(int row) {
  schedule::ActivityManager* schedule = activeSchedule();
  if (schedule == nullptr || row < 0 || row >= static_cast<int>(rows_.rows.size())) return;
  editing::PredSuccRow& shown = rows_.rows[row];
  // The cell shows the new type already: the row keeps the old one.
  const std::optional<schedule::Relationship> old =
      editing::findRowRelationship(*schedule, shown.relationship, shown.relationship.type);
  if (!old) return;
  const std::optional<std::int32_t> type = editing::relationshipTypeOfName(cellText(*grid_, row, editing::TypeCell));
  if (!type) return;
  const editing::RelationshipSpec before(*old);
  editing::RelationshipSpec after = before;
  after.type = *type;
  if (submitRelationshipChange(before, after)) shown.relationship.type = *type;
}

// Submits the change as one command and tells whether the model took it; the callers update rows_
// on true alone.
bool PredSuccPanel::submitRelationshipChange(const editing::RelationshipSpec& before,
                                             const editing::RelationshipSpec& after) {
  // An edit that ends at the old value submits no command, and rows_ needs no update either.
  if (after == before) return false;
  // The update the command sends would fill the grid again under the cell
  // being edited.
  busy_ = true;
  const bool done = host_->document()->submit(
      std::make_unique<editing::RelationshipManipCommand>(before, after, host_->commandMessages()));
  // Cleared before a refresh is posted, because refresh() does nothing while it is set.
  busy_ = false;
  // The grid shows what was typed; the model kept the relationship as it was.
  if (!done) CallAfter(&PredSuccPanel::refresh);
  return done;
}

// Goes by the grid cursor, not by the highlighted rows. With 3 relationships the grid has 4 rows:
// cursor rows 0 to 2 pass, the entry row 3 does not, nor does -1 for no cursor. Callers index
// rows_.rows with the cursor row only after this has returned true.
bool PredSuccPanel::hasRelationshipRowSelected() const {
  if (grid_ == nullptr || host_ == nullptr) return false;
  const int row = grid_->GetGridCursorRow();
  return row >= 0 && row < static_cast<int>(rows_.rows.size()) && row < grid_->GetNumberRows() - 1 &&
         !grid_->GetCellValue(row, editing::IdCell).empty();
}

// Reads the other activity's ID and the type from the cursor row, pairs that activity with the
// focused one of the selection and asks the schedule for the relationship. The entry row and
// replacement rows give nothing, silently; `logMissing` reports just a missing activity or a
// failed lookup.
std::optional<schedule::Relationship> PredSuccPanel::currentRelationship(bool logMissing) const {
  if (!hasRelationshipRowSelected()) return std::nullopt;
  const int row = grid_->GetGridCursorRow();
  const editing::PredSuccRow& shown = rows_.rows[row];
  if (shown.replacement) return std::nullopt;
  const schedule::ActivityManager* schedule = activeSchedule();
  if (schedule == nullptr) return std::nullopt;
  const std::string typeName = cellText(*grid_, row, editing::TypeCell);
  const std::int32_t type = editing::relationshipTypeOfName(typeName).value_or(schedule::Relationship::None);
  const std::string otherId = cellText(*grid_, row, editing::IdCell);
  const bool predecessors = isPredecessorPane();
  const schedule::Activity* other = schedule->findActivityById(otherId);
  const schedule::Activity* focused = host_->selection() ? host_->selection()->getFocusedActivity() : nullptr;
  if (logMissing) {
    if (other == nullptr) {
      LOG(ERROR) << (predecessors ? "Predecessor " : "Successor ") << '"' << otherId << '"'
                 << (predecessors ? " is NULL while deleting from predecessor window"
                                  : " is NULL while deleting from successor window");
    }
    if (focused == nullptr) LOG(ERROR) << "No activity shown while deleting a relationship";
  }
  if (other == nullptr || focused == nullptr) return std::nullopt;
  // The pane's side sets the direction: for a row with ID A while B has the focus, the predecessor
  // pane looks for A to B, the successor pane for B to A.
  const schedule::Activity* predecessor = predecessors ? other : focused;
  const schedule::Activity* successor = predecessors ? focused : other;
  std::optional<schedule::Relationship> found = schedule->findRelationship(predecessor, successor, type);
  if (!found && logMissing) {
    LOG(ERROR) << "Could not look up " << typeName << " relationship between '" << predecessor->getId() << "' and '"
               << successor->getId() << "'";
  }
  return found;
}

// The relationship is looked up before the row selection is cleared, and the command gets a copy
// of it, so it does not depend on a row that the update may remove.
void PredSuccPanel::deleteRelationship() {
  if (!hasRelationshipRowSelected() || rows_.rows[grid_->GetGridCursorRow()].replacement) return;
  const std::optional<schedule::Relationship> found = currentRelationship(true);
  grid_->ClearSelection();
  if (!found) return;
  host_->document()->submit(std::make_unique<editing::RelationshipDeleteCommand>(
      std::vector{editing::RelationshipSpec(*found)}, host_->commandMessages()));
}

void PredSuccPanel::goToActivity() {
  if (!hasRelationshipRowSelected()) return;
  const std::string id = rows_.rows[grid_->GetGridCursorRow()].otherId();
  const schedule::ActivityManager* schedule = activeSchedule();
  editing::ActivitySelection* selection = host_->selection();
  const schedule::Activity* target = schedule ? schedule->findActivityById(id) : nullptr;
  if (target == nullptr || selection == nullptr) return;
  // The target was found before this point, so an unknown ID leaves the selection as it was.
  // Clearing first makes the target the single selected activity, which is what refresh() needs to
  // show its relationships.
  selection->clear();
  selection->addActivity(target);
  host_->postHint(editing::ProjectViewUpdateHints::DefaultToSelection, "go to activity from pred/succ");
}

void PredSuccPanel::onRelateMultiple(wxCommandEvent&) {
  const schedule::Activity* shown = shownActivity();
  if (host_ == nullptr || shown == nullptr) return;
  const bool successors = !isPredecessorPane();
  // Carries the shown activity and the direction into the dialog, with FS as the type to begin
  // with, and brings back the chosen type and the ticked IDs.
  MultiRelateAnswer answer{shown, successors, schedule::Relationship::FS, {}};
  if (dialogSeam().showMultiRelate({host_->frame(), _("Add"), wxSize(267, 185)}, host_->view(), answer) != wxID_OK)
    return;
  std::vector<editing::RelationshipSpec> created;
  // One relationship per ticked ID: the successor pane makes the shown activity the predecessor,
  // the other pane makes it the successor. They go into a single command.
  for (const std::string& checked : answer.checkedIds) {
    created.push_back(successors ? editing::RelationshipSpec(answer.relationshipType, shown->getId(), checked)
                                 : editing::RelationshipSpec(answer.relationshipType, checked, shown->getId()));
  }
  // OK with nothing ticked submits no command.
  if (created.empty()) return;
  host_->document()->submit(
      std::make_unique<editing::RelationshipCreateCommand>(std::move(created), host_->commandMessages(), true));
}

void PredSuccPanel::onGoTo(wxCommandEvent&) { goToActivity(); }

void PredSuccPanel::onLagTo(wxCommandEvent&) {
  // Entry and replacement rows have no lag to set. The lookup below runs without logging, and
  // finding nothing simply ends the action.
  if (!hasRelationshipRowSelected() || rows_.rows[grid_->GetGridCursorRow()].replacement) return;
  if (const std::optional<schedule::Relationship> found = currentRelationship(false))
    host_->lagTo(editing::RelationshipSpec(*found));
}

void PredSuccPanel::onDelete(wxCommandEvent&) { deleteRelationship(); }

// For a pane that outlives its host: afterwards refresh() and the buttons do nothing, and
// onClose() no longer vetoes.
void PredSuccPanel::forgetHost() { host_ = nullptr; }

// Closing normally just hides the pane: the event is vetoed and the host toggles the dock pane,
// which hides it because it is shown. A close that cannot be vetoed, or one without a host, is
// passed on instead.
void PredSuccPanel::onClose(wxCloseEvent& event) {
  if (!event.CanVeto() || host_ == nullptr) {
    event.Skip();
    return;
  }
  event.Veto();
  host_->toggleDockPane(isPredecessorPane() ? kPredecessorPane : kSuccessorPane);
}

// Takes F1 to F12, both included. QueueEvent() becomes the owner of the event it gets and handles
// it later, when the original is gone, so it needs a clone.
void PredSuccPanel::forwardFunctionKey(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key < WXK_F1 || key > WXK_F12 || host_ == nullptr) return;
  if (wxEvtHandler* main = host_->mainFrameHandler()) main->QueueEvent(event.Clone());
}

void PredSuccPanel::onKeyDown(wxKeyEvent& event) {
  forwardFunctionKey(event);
  // Forwarding does not use the key up: it also goes on through the normal handling.
  event.Skip();
}

}  // namespace orvanto
