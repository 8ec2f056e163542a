/*
 * Lets the user change a schedule's resources in a working copy and hands the result to the
 * document as one command on OK. The list is a picture of that copy: an add, an accepted edit, a
 * delete or a sort ends in refreshList, which rebuilds the rows and then sets the buttons from the
 * selection and the pending changes. rows_ and the list view are filled in the same order, so a
 * row number from the list finds its resource through rowResource.
 */
#include "dialogs/resourcelibrarydialog.h"

#include "dialogs/resourcetypeimages.h"

#include "activitymanager.h"
#include "dialogs/addeditresourcedialog.h"
#include "dialogs/dialogcreation.h"
#include "dialogs/dialogseam.h"
#include "dialogs/resourcelistview.h"
#include "document/projectdocument.h"
#include "projectmanager.h"
#include "resourcelibrary.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>
#include <utility>

namespace orvanto {

using editing::ResourceColumn;
using editing::ResourceWorkingCopy;
using schedule::Resource;

namespace {

constexpr int kBorder = 3;
constexpr int kColumns = ResourceListView::kColumns;
const char* const kHeaders[kColumns] = {"Name", "Type", "Maximum", "Billing Method", "Rate", "Cost Per Use"};
// Pale green marks added rows and pale blue edited ones; a row of any other kind keeps the list's
// own background.
const wxColour kAddedRow(240, 255, 240);
const wxColour kEditedRow(240, 240, 255);
// Fitting a column to its contents measures this many of its longest texts:
// measuring every cell of thousands of rows would take most of a refill.
constexpr std::size_t kMeasuredTexts = 24;
// Pixels added to a fitted width, so that the widest text does not run up against the next column.
constexpr int kCellPadding = 16;

// Null when there is no view, when the view has no document, or when that document is of another
// class: dynamic_cast passes a null pointer through.
ProjectDocument* projectDocumentOf(wxView* view) {
  return view == nullptr ? nullptr : dynamic_cast<ProjectDocument*>(view->GetDocument());
}

// Borrowed from the schedule, not owned. Null stands for a missing project document as well as a
// missing active schedule.
schedule::ResourceLibrary* activeLibrary(wxView& view) {
  ProjectDocument* document = projectDocumentOf(&view);
  if (document == nullptr) return nullptr;
  schedule::ActivityManager* schedule = document->getProjectManager().getActiveActivityManager();
  return schedule == nullptr ? nullptr : &schedule->getResourceLibrary();
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ResourceLibraryDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ResourceLibraryDialog, wxDialog)
    EVT_LIST_ITEM_SELECTED(ResourceLibraryDialog::kListId, ResourceLibraryDialog::onSelectionChanged)
    EVT_LIST_ITEM_DESELECTED(ResourceLibraryDialog::kListId, ResourceLibraryDialog::onSelectionChanged)
    EVT_LIST_DELETE_ALL_ITEMS(ResourceLibraryDialog::kListId, ResourceLibraryDialog::onSelectionChanged)
    EVT_LIST_COL_CLICK(ResourceLibraryDialog::kListId, ResourceLibraryDialog::onColumnClick)
    EVT_BUTTON(ResourceLibraryDialog::kAddId, ResourceLibraryDialog::onAdd)
    EVT_BUTTON(ResourceLibraryDialog::kDeleteId, ResourceLibraryDialog::onDelete)
    EVT_BUTTON(ResourceLibraryDialog::kEditId, ResourceLibraryDialog::onEdit)
    EVT_BUTTON(wxID_OK, ResourceLibraryDialog::onOK)
wxEND_EVENT_TABLE();
// clang-format on

ResourceLibraryDialog::ResourceLibraryDialog() = default;

// With no active schedule the dialog still opens, over an empty list.
ResourceLibraryDialog::ResourceLibraryDialog(wxView& view, wxWindow* parent, const wxString& caption,
                                             const wxSize& size)
    : view_(&view) {
  std::vector<std::shared_ptr<Resource>> resources;
  if (const schedule::ResourceLibrary* library = activeLibrary(view)) {
    resources = library->getResources();
  } else {
    LOG(ERROR) << "No active schedule to edit the resource library of";
  }
  // Made before createDialog, because createControls ends in refreshList, which reads the copy's
  // rows.
  copy_ = std::make_unique<ResourceWorkingCopy>(std::move(resources));
  createDialog(
      *this,
      {parent, kDialogId, caption, size, wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL,
       wxDialogNameStr, DialogSizing::FitAndHold},
      [this] { createControls(); });
}

// Defaulted here because the header only forward-declares wxImageList, and destroying the
// unique_ptr needs the full type.
ResourceLibraryDialog::~ResourceLibraryDialog() = default;

void ResourceLibraryDialog::createControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* body = new wxBoxSizer(wxHORIZONTAL);
  top->Add(body, 1, wxEXPAND);
  list_ = new ResourceListView(this, kListId, wxSize(-1, ConvertDialogToPixels(wxSize(0, 154)).y));
  body->Add(list_, 7, wxEXPAND | wxALL, kBorder);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  buttons->Add(new wxButton(this, kAddId, "Add"), 0, wxALIGN_CENTER | wxALL, kBorder);
  delete_ = new wxButton(this, kDeleteId, "Delete");
  buttons->Add(delete_, 0, wxALIGN_CENTER | wxALL, kBorder);
  edit_ = new wxButton(this, kEditId, "Edit");
  buttons->Add(edit_, 0, wxALIGN_CENTER | wxALL, kBorder);
  body->Add(buttons, 1, wxALL, kBorder);
  top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizer(top);
  // CreateStdDialogButtonSizer made this button, so it is looked up by id. It must be found before
  // refreshList below, whose updateButtons dereferences it.
  ok_ = dynamic_cast<wxButton*>(FindWindow(wxID_OK));

  for (int column = 0; column < kColumns; ++column) list_->AppendColumn(kHeaders[column]);
  images_ = makeResourceTypeImages();
  // SetImageList leaves ownership with the caller, unlike AssignImageList, so images_ holds on to
  // the pictures.
  list_->SetImageList(images_.get(), wxIMAGE_LIST_SMALL);
  refreshList();
}

// at() checks the range: row -1 becomes a huge index in the cast and throws std::out_of_range
// rather than reading outside the vector.
const std::shared_ptr<Resource>& ResourceLibraryDialog::rowResource(long row) const {
  return rows_.at(static_cast<std::size_t>(row));
}

void ResourceLibraryDialog::sortBy(ResourceColumn column) {
  sortColumn_ = column;
  refreshList();
}

// Rebuilds rows_, the list's rows and the column widths from the working copy in the current sort
// order. The selection does not survive, so callers must fetch what they need from the selected
// rows first.
void ResourceLibraryDialog::refreshList() {
  // Painting is held back until Thaw, so the emptied or half-sized list is not drawn in between.
  list_->Freeze();
  const std::vector<ResourceWorkingCopy::Row> shown = copy_->rows();
  // Parallel to shown: an index from resourceRowOrder picks the resource here and its kind there.
  // The raw pointers stay valid because shown keeps the shared ones.
  std::vector<const Resource*> resources;
  resources.reserve(shown.size());
  for (const ResourceWorkingCopy::Row& row : shown) resources.push_back(row.resource.get());
  // Per column, the texts with the most characters, to fit the column to.
  std::vector<wxString> longest[kColumns];
  // Once 24 texts are held, a new one replaces the shortest only if it is longer: with a shortest
  // of 5 characters, a text of 6 takes its place and another of 5 is dropped. Character count
  // merely picks the candidates; the pixel widths are measured below.
  const auto remember = [&longest](int column, const wxString& text) {
    std::vector<wxString>& texts = longest[column];
    if (texts.size() < kMeasuredTexts) {
      texts.push_back(text);
      return;
    }
    const auto shortest = std::min_element(
        texts.begin(), texts.end(), [](const wxString& a, const wxString& b) { return a.length() < b.length(); });
    if (shortest->length() < text.length()) *shortest = text;
  };
  rows_.clear();
  rows_.reserve(shown.size());
  std::vector<ResourceListView::Row> rows;
  rows.reserve(shown.size());
  for (const std::size_t index : editing::resourceRowOrder(resources, sortColumn_)) {
    const editing::ResourceCells cells = editing::resourceCells(*resources[index]);
    ResourceListView::Row row{
        {wxString::FromUTF8(cells.name), wxString::FromUTF8(cells.type), wxString::FromUTF8(cells.maximum),
         wxString::FromUTF8(cells.billingMethod), wxString::FromUTF8(cells.rate), wxString::FromUTF8(cells.costPerUse)},
        resourceTypeImage(resources[index]->getType()),
        wxNullColour};
    if (shown[index].kind == ResourceWorkingCopy::RowKind::Added) row.tint = kAddedRow;
    if (shown[index].kind == ResourceWorkingCopy::RowKind::Edited) row.tint = kEditedRow;
    for (int column = 0; column < kColumns; ++column) remember(column, row.cells[column]);
    rows.push_back(std::move(row));
    rows_.push_back(shown[index].resource);
  }
  list_->setRows(std::move(rows));
  // An empty list keeps the widths it had, as there is nothing to fit to.
  if (!rows_.empty()) {
    for (int column = 0; column < kColumns; ++column) {
      // The first column is fitted to its names alone and gets room for the picture: a widest name
      // of 80 pixels gives 80 + 16 + 16 = 112. The others are at least as wide as their header: a
      // header of 50 over texts of 30 gives 50 + 16 = 66.
      int width = column == 0 ? 0 : list_->GetTextExtent(kHeaders[column]).x;
      for (const wxString& text : longest[column]) width = std::max(width, list_->GetTextExtent(text).x);
      if (column == 0) width += kResourceTypeImageSize;
      list_->SetColumnWidth(column, width + kCellPadding);
    }
  }
  list_->Thaw();
  updateButtons();
}

// Two selected rows allow Delete but not Edit, which works on exactly one. OK stays off until the
// working copy differs, and goes off again if it no longer does.
void ResourceLibraryDialog::updateButtons() {
  const int selected = list_->GetSelectedItemCount();
  delete_->Enable(selected > 0);
  edit_->Enable(selected == 1);
  ok_->Enable(copy_->hasChanges());
}

void ResourceLibraryDialog::addResource() {
  AddEditResourceDialog form(AddEditResourceDialog::Add, view_, copy_->takenNames(), this, "<Add/Edit> Resource",
                             wxSize(267, 185));
  if (form.ShowModal() == wxID_OK) takeAdded(form.getResource());
  updateButtons();
}

void ResourceLibraryDialog::takeAdded(std::shared_ptr<Resource> resource) {
  if (resource == nullptr) return;
  copy_->add(std::move(resource));
  refreshList();
}

// When the copy turns the edit down, the list is left alone and so keeps its selection.
void ResourceLibraryDialog::takeEdit(const std::shared_ptr<Resource>& row, std::shared_ptr<Resource> replacement) {
  if (copy_->edit(row, std::move(replacement))) refreshList();
}

void ResourceLibraryDialog::editSelected() {
  if (list_->GetSelectedItemCount() != 1) return;
  // Copied rather than referenced: the resource stays alive while the form is open, and a refill
  // that clears rows_ cannot leave this dangling.
  const std::shared_ptr<Resource> row = rowResource(list_->GetFirstSelected());
  AddEditResourceDialog form(AddEditResourceDialog::Edit, view_, copy_->takenNames(row.get()), this,
                             "<Add/Edit> Resource", wxSize(267, 185));
  form.setResource(*row);
  if (form.ShowModal() == wxID_OK) takeEdit(row, form.getResource());
  updateButtons();
}

// Gathers the resources first and refills once after the last removal, since row numbers lose
// their meaning when the list is rebuilt.
void ResourceLibraryDialog::deleteSelected() {
  std::vector<std::shared_ptr<Resource>> selected;
  for (long row = list_->GetFirstSelected(); row != -1; row = list_->GetNextSelected(row)) {
    selected.push_back(rowResource(row));
  }
  if (selected.empty()) return;
  for (const std::shared_ptr<Resource>& resource : selected) copy_->remove(resource);
  refreshList();
}

// True lets the dialog close. With no changes nothing is submitted, so OK leaves no empty command
// behind.
bool ResourceLibraryDialog::tryAccept() {
  if (!copy_->hasChanges()) return true;
  ProjectDocument* document = projectDocumentOf(view_);
  if (document == nullptr) {
    LOG(ERROR) << "No project document to submit the resource library to";
    return false;
  }
  document->submit(copy_->makeCommand());
  return true;
}

void ResourceLibraryDialog::onAdd(wxCommandEvent&) { addResource(); }
void ResourceLibraryDialog::onEdit(wxCommandEvent&) { editSelected(); }
void ResourceLibraryDialog::onDelete(wxCommandEvent&) { deleteSelected(); }

void ResourceLibraryDialog::onOK(wxCommandEvent& event) {
  // Skipping passes the event on to wxDialog's own OK handling, which closes the dialog. Without
  // it the dialog stays open and the changes are kept.
  if (tryAccept()) event.Skip();
}

void ResourceLibraryDialog::onSelectionChanged(wxListEvent&) { updateButtons(); }

void ResourceLibraryDialog::onColumnClick(wxListEvent& event) {
  const int column = event.GetColumn();
  // The column number is cast straight to ResourceColumn, so the enum, kHeaders and the cells in
  // refreshList must keep one order. A click outside the columns, reported as -1, sorts by name.
  sortBy(column >= 0 && column < kColumns ? static_cast<ResourceColumn>(column) : ResourceColumn::Name);
}

int showResourceLibraryDialog(const DialogPlacement& placement, wxView& view,
                              const DialogHold<ResourceLibraryDialog>& hold) {
  // The dialog lives on the stack and is destroyed once hold returns, so hold has to last as long
  // as the dialog is in use.
  ResourceLibraryDialog dialog(view, placement.parent, placement.caption, placement.size);
  return hold(dialog);
}

int DialogSeam::showResourceLibrary(const DialogPlacement& placement, wxView& view) {
  return showResourceLibraryDialog(placement, view, showModally);
}

}  // namespace orvanto
