/*
 * Edits a working copy of the active schedule's activity codes and their values in a tree, and
 * submits the result to the project document as one command on OK. rows_ holds the working copy
 * and viewModel_ presents it to the tree, with rows and tree items convertible into each other. An
 * edit therefore follows a fixed path: take the selected row, change rows_, notify viewModel_,
 * then select a row, which also refreshes the buttons. Imported codes join the same working copy,
 * and nothing reaches the document before submitLibrary.
 */
#include "dialogs/codelibrary.h"

#include "bitmapmanager.h"
#include "codecommands.h"
#include "dialogs/codetreeviewmodel.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/loadprojectforimport.h"
#include "document/projectdocument.h"
#include "ground/programhelp.h"
#include "projectmanager.h"
#include "storepoint.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/help.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include <utility>
#include <vector>

namespace orvanto {

namespace {

// Used for the window whatever id the constructor is given.
constexpr wxWindowID kDialogId = 10000;
constexpr int kHelpSection = 1018;
constexpr int kBorder = 3;

// Null for a null view, which a default-constructed dialog has, and for a document of another
// class.
ProjectDocument* projectDocumentOf(wxView* view) {
  return view == nullptr ? nullptr : dynamic_cast<ProjectDocument*>(view->GetDocument());
}

const schedule::ActivityManager* activeSchedule(wxView& view) {
  ProjectDocument* document = projectDocumentOf(&view);
  if (document == nullptr) return nullptr;
  return document->getProjectManager().getActiveActivityManager();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CodeLibrary, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CodeLibrary, wxDialog)
    EVT_BUTTON(kAddCodeId, CodeLibrary::onAddCode)
    EVT_BUTTON(kAddValueId, CodeLibrary::onAddValue)
    EVT_BUTTON(kEditId, CodeLibrary::onEdit)
    EVT_BUTTON(kDeleteId, CodeLibrary::onDelete)
    EVT_BUTTON(kMoveUpId, CodeLibrary::onMoveUp)
    EVT_BUTTON(kMoveDownId, CodeLibrary::onMoveDown)
    EVT_BUTTON(kImportId, CodeLibrary::onImport)
    EVT_BUTTON(wxID_OK, CodeLibrary::onOK)
    EVT_BUTTON(wxID_HELP, CodeLibrary::onHelp)
    EVT_DATAVIEW_SELECTION_CHANGED(kTreeId, CodeLibrary::onSelectionChanged)
wxEND_EVENT_TABLE();
// clang-format on

CodeLibrary::CodeLibrary() = default;

// The id, position and style arguments are unnamed and unused. rows_ has to be filled before
// createDialog, because createControls builds the view model on *rows_.
CodeLibrary::CodeLibrary(wxView& view, wxWindow* parent, const wxString& caption, const wxSize& size, wxWindowID,
                         const wxPoint&, long)
    : view_(&view) {
  if (const schedule::ActivityManager* schedule = activeSchedule(view)) {
    rows_ = std::make_unique<editing::CodeTreeModel>(*schedule);
  } else {
    LOG(ERROR) << "No active schedule to edit the code library of";
    // The other methods dereference rows_ without a check, so an empty model stands in when there
    // is no schedule.
    rows_ = std::make_unique<editing::CodeTreeModel>(std::vector<schedule::ActivityCode>{}, editing::CodeUsageCounts{});
  }
  createDialog(*this,
               {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX,
                wxDialogNameStr, DialogSizing::FitAndHold},
               [this] { createControls(); });
}

// The tree lets go of its model before the working copy the model reads goes.
CodeLibrary::~CodeLibrary() {
  if (tree_ != nullptr) tree_->AssociateModel(nullptr);
}

void CodeLibrary::createControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  top->Add(body, 1, wxEXPAND);

  tree_ = new wxDataViewCtrl(this, kTreeId, wxDefaultPosition, ConvertDialogToPixels(wxSize(217, 215)),
                             wxDV_SINGLE | wxDV_ROW_LINES, wxDefaultValidator, "codeTree");
  const BitmapManager& pictures = BitmapManager::instance();
  viewModel_ = new CodeTreeViewModel(*rows_, pictures.getBitmap("folder-open-table-1x.png"),
                                     pictures.getBitmap("table-insert-row-1x.png"));
  tree_->AssociateModel(viewModel_);
  // The model is reference counted. It starts at 1, AssociateModel raises that to 2, and this call
  // gives up the creator's share, leaving the tree as sole owner. viewModel_ is from here on a
  // plain pointer, valid while the tree keeps the model.
  viewModel_->DecRef();
  // Inert cells cannot be edited in place, so names change through the Edit button, where value
  // names are checked.
  tree_->AppendIconTextColumn("Name", CodeTreeViewModel::NameColumn, wxDATAVIEW_CELL_INERT, FromDIP(200));
  tree_->AppendTextColumn("Used By", CodeTreeViewModel::UsedByColumn, wxDATAVIEW_CELL_INERT, FromDIP(80));
  body->Add(tree_, 1, wxEXPAND | wxALL, kBorder);

  auto* buttons = new wxBoxSizer(wxVERTICAL);
  // Makes a button in the column and returns it; the pointer is kept for those that updateButtons
  // switches on and off. Add Code and Import stay enabled whatever is selected.
  auto button = [&](wxWindowID id, const wxString& label) {
    auto* made = new wxButton(this, id, label);
    buttons->Add(made, 0, wxEXPAND | wxALL, kBorder);
    return made;
  };
  button(kAddCodeId, "Add Code");
  addValue_ = button(kAddValueId, "Add Value");
  buttons->AddSpacer(kBorder);
  edit_ = button(kEditId, "Edit");
  delete_ = button(kDeleteId, "Delete");
  buttons->AddSpacer(kBorder);
  moveUp_ = button(kMoveUpId, "Move Up");
  moveDown_ = button(kMoveDownId, "Move Down");
  buttons->AddStretchSpacer();
  // No spell-check dialog drives the engine over these names yet.
  button(kSpellCheckId, "Spell Check")->Disable();
  button(kImportId, "Import...");
  body->Add(buttons, 0, wxEXPAND | wxALL, kBorder);

  auto* tip = new wxBoxSizer(wxHORIZONTAL);
  tip->Add(new wxStaticBitmap(this, wxID_STATIC,
                              BitmapManager::instance().getScaledBitmap("dialog-information-@x.png", *this, 1.0)),
           0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  auto* tipText = new wxStaticText(
      this, wxID_STATIC,
      "Tip: The Activity Code display order for the current layout can be changed in the Format Organization window");
  // Wrapped because the dialog is fitted to its contents, and the tip on a single line would make
  // it very wide.
  tipText->Wrap(FromDIP(250));
  tip->Add(tipText, 1, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
  top->Add(tip, 0, wxEXPAND | wxALL, kBorder);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, kBorder);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL | wxHELP), 0, wxEXPAND | wxALL, kBorder);
  SetSizer(top);
  // The button has to exist before FindWindow can find it, so this follows the button sizer.
  if (programHelp() == nullptr) FindWindow(wxID_HELP)->Disable();

  // Key events do not travel up to parent windows, so an entry in the dialog's event table would
  // not see keys pressed in the tree.
  tree_->Bind(wxEVT_KEY_DOWN, &CodeLibrary::onTreeKeyDown, this);
  fillTree();
  updateButtons();
}

// Cleared makes the tree read the whole model afresh, which leaves its branches closed, so each
// code is expanded again.
void CodeLibrary::fillTree() {
  viewModel_->Cleared();
  for (const auto& code : rows_->codes()) tree_->Expand(CodeTreeViewModel::itemOf(code.get()));
}

// Null stands for no selection, and also for a dialog built without controls; the methods that
// edit a row return early on it.
const editing::CodeTreeRow* CodeLibrary::selectedRow() const {
  return tree_ == nullptr ? nullptr : CodeTreeViewModel::rowOf(tree_->GetSelection());
}

// A null row just clears the selection. The row must already have been announced to the view
// model, or the tree has no item to select.
void CodeLibrary::selectRow(const editing::CodeTreeRow* row) {
  tree_->UnselectAll();
  if (row != nullptr) {
    const wxDataViewItem item = CodeTreeViewModel::itemOf(row);
    tree_->Select(item);
    tree_->EnsureVisible(item);
  }
  // Selecting from code raises no selection event.
  updateButtons();
}

void CodeLibrary::updateButtons() {
  const editing::CodeTreeRow* row = selectedRow();
  for (wxButton* button : {addValue_, edit_, delete_}) button->Enable(row != nullptr);
  // The null test comes first because canMoveUp takes a reference; the same holds for moving down.
  moveUp_->Enable(row != nullptr && rows_->canMoveUp(*row));
  moveDown_->Enable(row != nullptr && rows_->canMoveDown(*row));
}

// The selected row, possibly null, is passed so that the model can place the new code relative to
// it. The tree is told before selectRow looks for the item.
void CodeLibrary::addCode() {
  const editing::CodeTreeRow* row = rows_->addCode(selectedRow());
  viewModel_->ItemAdded(CodeTreeViewModel::parentItemOf(*row), CodeTreeViewModel::itemOf(row));
  selectRow(row);
}

void CodeLibrary::addValue() {
  const editing::CodeTreeRow* row = rows_->addValue(selectedRow());
  // The model may decline to add a value, and then neither tree nor selection changes.
  if (row == nullptr) return;
  const wxDataViewItem code = CodeTreeViewModel::parentItemOf(*row);
  viewModel_->ItemAdded(code, CodeTreeViewModel::itemOf(row));
  // The code may be collapsed, so it is opened to show the new value.
  tree_->Expand(code);
  selectRow(row);
}

// The name goes in as the initial text and comes back as the entered one; on Cancel it is left as
// it was.
bool CodeLibrary::askName(const wxString& caption, wxString& name) {
  wxTextEntryDialog ask(this, "Name", caption, name);
  if (ask.ShowModal() != wxID_OK) return false;
  name = ask.GetValue();
  return true;
}

// Codes and values share the prompt but not the check: a value's new name goes through
// valueNameProblem first, and a problem is shown and ends the edit with the old name kept. The
// tree is notified only after a rename.
void CodeLibrary::editSelected() {
  const editing::CodeTreeRow* row = selectedRow();
  if (row == nullptr) return;
  const wxString caption = row->isCode() ? "Edit Activity Code" : "Edit Activity Code Value";
  wxString name = wxString::FromUTF8(row->name);
  if (!askName(caption, name)) return;
  std::string text = name.utf8_string();
  if (row->isCode()) {
    rows_->renameCode(*row, std::move(text));
  } else if (const std::string problem = rows_->valueNameProblem(*row, text); !problem.empty()) {
    wxMessageBox(wxString::FromUTF8(problem), caption, wxOK | wxICON_WARNING, this);
    return;
  } else {
    rows_->renameValue(*row, std::move(text));
  }
  viewModel_->ItemChanged(CodeTreeViewModel::itemOf(row));
}

void CodeLibrary::deleteSelected() {
  const editing::CodeTreeRow* row = selectedRow();
  if (row == nullptr) return;
  // The next row, the parent and the item are all worked out before deleteRow, since the row
  // cannot be asked for them once it is gone.
  const editing::CodeTreeRow* next = rows_->rowAfterDelete(*row);
  const wxDataViewItem parent = CodeTreeViewModel::parentItemOf(*row);
  const wxDataViewItem item = CodeTreeViewModel::itemOf(row);
  // Clearing the selection first keeps the tree from holding on to an item whose row is about to
  // go.
  tree_->UnselectAll();
  rows_->deleteRow(*row);
  viewModel_->ItemDeleted(parent, item);
  // A null next row leaves nothing selected and disables the buttons that need a row.
  selectRow(next);
}

// The selection follows the moved name, not the row. With rows A and B and B selected, moving up
// makes the first row read B and the second A, and the first row is then selected. Null from the
// model means there was nothing to trade with.
void CodeLibrary::moveSelected(bool up) {
  const editing::CodeTreeRow* row = selectedRow();
  if (row == nullptr) return;
  const editing::CodeTreeRow* moved = up ? rows_->moveUp(*row) : rows_->moveDown(*row);
  if (moved == nullptr) return;
  // The two rows traded names and uuids and stay where they are.
  viewModel_->ItemChanged(CodeTreeViewModel::itemOf(row));
  viewModel_->ItemChanged(CodeTreeViewModel::itemOf(moved));
  selectRow(moved);
}

void CodeLibrary::importFrom(const std::filesystem::path& path) {
  // Collects the imported codes so they can be expanded after the whole import, when their values
  // have been announced too. The pointers refer to rows of the working copy, not to the source
  // project, so they remain usable after the callback.
  std::vector<const editing::CodeTreeRow*> newCodes;
  loadProjectForImport(this, path, [&](schedule::ProjectManager& source) {
    // A project without an active storepoint or without a schedule adds nothing; the error is
    // logged and the dialog goes on as before.
    const schedule::Storepoint* storepoint = source.getActiveStorepoint();
    if (storepoint == nullptr || storepoint->activityManager == nullptr) {
      LOG(ERROR) << "The imported project has no active schedule to take codes from";
      return;
    }
    rows_->importCodes(storepoint->activityManager->getActivityCodes(), [&](const editing::CodeTreeRow& row) {
      // Called for codes and values alike, so the tree learns of each row under its own parent.
      viewModel_->ItemAdded(CodeTreeViewModel::parentItemOf(row), CodeTreeViewModel::itemOf(&row));
      if (row.isCode()) newCodes.push_back(&row);
    });
  });
  for (const editing::CodeTreeRow* code : newCodes) tree_->Expand(CodeTreeViewModel::itemOf(code));
  updateButtons();
}

// Returns true only once the command has been handed over; refused names or a missing document
// return false, which keeps the dialog open with the working copy intact.
bool CodeLibrary::submitLibrary() {
  editing::BuiltCodes built = rows_->buildCodes();
  if (!built.refused.empty()) {
    wxString message = "Code values must have a unique name other than <none> and <unassigned>.\n";
    // The first sentence ends in a line break and each name brings another in front, so refused
    // values A and B appear below a blank line, one to a line.
    for (const std::string& value : built.refused) message += "\n" + wxString::FromUTF8(value);
    wxMessageBox(message, "Code Library", wxOK | wxICON_WARNING, this);
    return false;
  }
  ProjectDocument* document = projectDocumentOf(view_);
  if (document == nullptr) {
    LOG(ERROR) << "No project document to submit the code library to";
    return false;
  }
  // The built codes are moved into the command, and the document receives the command itself. The
  // cast yields null when the view does not implement EditPanes.
  document->submit(std::make_unique<editing::ActivityCodesManipCommand>(std::move(built.codes),
                                                                        dynamic_cast<editing::EditPanes*>(view_)));
  return true;
}

void CodeLibrary::onAddCode(wxCommandEvent&) { addCode(); }
void CodeLibrary::onAddValue(wxCommandEvent&) { addValue(); }
void CodeLibrary::onEdit(wxCommandEvent&) { editSelected(); }
void CodeLibrary::onDelete(wxCommandEvent&) { deleteSelected(); }
void CodeLibrary::onMoveUp(wxCommandEvent&) { moveSelected(true); }
void CodeLibrary::onMoveDown(wxCommandEvent&) { moveSelected(false); }

void CodeLibrary::onImport(wxCommandEvent&) {
  wxFileDialog chooser(this, "Choose a file", wxString(), wxString(), "Orvanto files (*.ovx)|*.ovx", wxFD_OPEN,
                       wxDefaultPosition, wxDefaultSize, "filedlg");
  if (chooser.ShowModal() != wxID_OK) return;
  // Reached only with a chosen file; cancelling the chooser leaves the library unchanged.
  importFrom(std::filesystem::path(chooser.GetPath().utf8_string()));
}

// wxDialog closes on OK only if the event is skipped, so a refused library keeps the window open.
void CodeLibrary::onOK(wxCommandEvent& event) {
  if (submitLibrary()) event.Skip();
}

void CodeLibrary::onHelp(wxCommandEvent& event) {
  if (wxHelpControllerBase* help = programHelp()) help->DisplaySection(kHelpSection);
  event.Skip();
}

// Covers selections made by the user; selectRow refreshes the buttons itself.
void CodeLibrary::onSelectionChanged(wxDataViewEvent&) { updateButtons(); }

// The Delete key does the same as the Delete button and does nothing without a selection. Skipping
// passes all keys on, so the tree keeps its own keyboard navigation.
void CodeLibrary::onTreeKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_DELETE) deleteSelected();
  event.Skip();
}

// The dialog lives on the stack for the length of this call, so hold must be finished with it when
// it returns. What hold returns becomes the dialog's answer.
int showCodeLibraryDialog(const DialogPlacement& placement, wxView& view, const DialogHold<CodeLibrary>& hold) {
  CodeLibrary dialog(view, placement.parent, placement.caption, placement.size);
  return hold(dialog);
}

int DialogSeam::showCodeLibrary(const DialogPlacement& placement, wxView& view) {
  return showCodeLibraryDialog(placement, view, showModally);
}

}  // namespace orvanto
