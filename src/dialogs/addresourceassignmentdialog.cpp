/*
 * Builds the form, fills its list from the library of the view's active schedule and answers what
 * was picked. Create makes the window and CreateControls its contents, ending with the first
 * fillList. From then on list and text events lead to updateConfirm, which sets the enabled state
 * of the details and the OK button. The rows and shown_ are refilled together, because each row's
 * item data is an index into shown_, through which getResource finds the resource.
 */
#include "dialogs/addresourceassignmentdialog.h"

#include "activechain.h"
#include "activitymanager.h"
#include "dialogs/resourcetypeimages.h"
#include "document/projectdocument.h"
#include "naturalorder.h"
#include "projectmanager.h"
#include "resourcelibrary.h"

#include <glog/logging.h>
#include <wx/button.h>
#include <wx/docview.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace orvanto {

namespace {

using schedule::Resource;
using schedule::ResourceAssignment;

// Indexed by the numeric value of Resource::Type, so the texts must keep the enum's order.
const char* const kTypeTexts[] = {"Labor", "Non-Labor", "Material"};

const char* typeText(Resource::Type type) {
  const auto index = static_cast<std::size_t>(type);
  return index < std::size(kTypeTexts) ? kTypeTexts[index] : "";
}

// std::round takes halves away from zero, so 2.5 with the label "h" reads "3 h", where "%.0f"
// alone would usually give 2. Infinity, NaN and numbers too long for the buffer, such as 1e70,
// read "0 h".
std::string maximumText(const Resource& resource) {
  const double rounded = std::round(resource.getMaximum());
  char text[64];
  if (!std::isfinite(rounded) || std::snprintf(text, sizeof text, "%.0f", rounded) >= static_cast<int>(sizeof text)) {
    return "0 " + resource.getUnitsLabel();
  }
  return std::string(text) + " " + resource.getUnitsLabel();
}

// Null without a view, when its document is of another class, or when there is no active schedule;
// fillList then shows an empty list.
schedule::ResourceLibrary* libraryOf(wxView* view) {
  auto* document = view ? dynamic_cast<ProjectDocument*>(view->GetDocument()) : nullptr;
  schedule::ActivityManager* schedule =
      document ? editing::activeScheduleOrNull(document->getProjectManager()) : nullptr;
  return schedule ? &schedule->getResourceLibrary() : nullptr;
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AddResourceAssignmentDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(AddResourceAssignmentDialog, wxDialog)
    EVT_LIST_ITEM_SELECTED(AddResourceAssignmentDialog::kListId, AddResourceAssignmentDialog::onItemSelected)
    EVT_LIST_ITEM_DESELECTED(AddResourceAssignmentDialog::kListId, AddResourceAssignmentDialog::onItemDeselected)
    EVT_LIST_COL_CLICK(AddResourceAssignmentDialog::kListId, AddResourceAssignmentDialog::onColumnClick)
    EVT_TEXT(AddResourceAssignmentDialog::kAllocationId, AddResourceAssignmentDialog::onAllocationChanged)
wxEND_EVENT_TABLE();
// clang-format on

AddResourceAssignmentDialog::AddResourceAssignmentDialog(wxView* view, wxWindow* parent, const wxString& caption,
                                                         const wxSize& size) {
  Create(view, parent, caption, size);
}

// Defined here, where wx/imaglist.h is included: the header only declares wxImageList, and images_
// needs the complete type to delete it.
AddResourceAssignmentDialog::~AddResourceAssignmentDialog() = default;

bool AddResourceAssignmentDialog::Create(wxView* view, wxWindow* parent, const wxString& caption, const wxSize& size) {
  // Set before the controls are made, because CreateControls already reads the library through it.
  view_ = view;
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, kDialogId, caption, wxDefaultPosition, size,
                        wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL, "dialog")) {
    return false;
  }
  CreateControls();
  if (GetSizer()) GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  return true;
}

// The order matters at the end: fillList finishes in updateConfirm, which uses list_, details_ and
// ok_, so all three must exist by then.
void AddResourceAssignmentDialog::CreateControls() {
  const int border = ConvertDialogToPixels(wxSize(3, 3)).GetWidth();
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  column->Add(listRow, 1, wxEXPAND | wxALL, border);
  list_ = new wxListView(this, kListId, wxDefaultPosition, ConvertDialogToPixels(wxSize(200, 123)),
                         wxLC_REPORT | wxLC_SINGLE_SEL | wxBORDER_THEME, wxDefaultValidator, "listCtrl");
  listRow->Add(list_, 1, wxEXPAND | wxALL, border);
  list_->InsertColumn(0, "Name");
  list_->InsertColumn(1, "Type");
  list_->InsertColumn(2, "Maximum");
  images_ = makeResourceTypeImages();
  list_->SetImageList(images_.get(), wxIMAGE_LIST_SMALL);

  details_ = new wxPanel(this, kDetailsId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  column->Add(details_, 0, wxEXPAND);
  auto* grid = new wxFlexGridSizer(3, 2, 0, 0);
  details_->SetSizer(grid);
  const auto label = [&](const wxString& text) {
    grid->Add(new wxStaticText(details_, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              border);
  };
  // The first button of each call opens a new wxRB_GROUP. Both rows share the parent details_, so
  // without it choosing "Start" would also clear "Total". The buttons come back in the order
  // given, which the indexes into fixed and accrual rely on.
  const auto radios = [&](std::initializer_list<std::pair<wxWindowID, wxString>> items) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    std::vector<wxRadioButton*> made;
    bool first = true;
    for (const auto& [id, text] : items) {
      made.push_back(new wxRadioButton(details_, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0));
      row->Add(made.back(), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
      first = false;
    }
    grid->Add(row, 0, wxALIGN_LEFT | wxALL, 0);
    return made;
  };
  label(_("Fixed attribute:"));
  const auto fixed = radios({{kTotalId, _("Total")}, {kDailyId, _("Daily")}});
  total_ = fixed[0];
  daily_ = fixed[1];
  total_->SetValue(true);
  label(_("Allocation:"));
  // The validator limits which characters can be typed, not the shape of the number: "1-2" gets
  // through, so onAllocationChanged still has to parse the text.
  allocationText_ = new wxTextCtrl(details_, kAllocationId, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                   wxTextValidator(wxFILTER_NUMERIC), "text");
  grid->Add(allocationText_, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, border);
  label(_("Accrue At:"));
  const auto accrual = radios({{kProratedId, _("Prorated")}, {kStartId, _("Start")}, {kEndId, _("End")}});
  prorated_ = accrual[0];
  start_ = accrual[1];
  end_ = accrual[2];
  prorated_->SetValue(true);

  column->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  ok_ = new wxButton(this, wxID_OK, _("&OK"));
  buttons->AddButton(ok_);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
  buttons->Realize();
  column->Add(buttons, 0, wxEXPAND | wxALL, border);

  // ChangeValue sends no text event; the "0" agrees with the initial allocation_ of 0 and
  // allocationReads_ of true.
  allocationText_->ChangeValue("0");
  fillList(0);
}

void AddResourceAssignmentDialog::fillList(int sortColumn) {
  list_->DeleteAllItems();
  shown_.clear();
  list_->Freeze();
  if (schedule::ResourceLibrary* library = libraryOf(view_)) shown_ = library->getResources();
  // The name sort runs for each column, and the stable sorts below keep its order among equals: of
  // two Labor resources "Crew 2" and "Crew 10", a click on "Type" leaves "Crew 2" first.
  std::sort(shown_.begin(), shown_.end(),
            [](const auto& a, const auto& b) { return editing::naturalLess(a->getName(), b->getName()); });
  if (sortColumn == 1) {
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](const auto& a, const auto& b) { return a->getType() < b->getType(); });
  } else if (sortColumn == 2) {
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](const auto& a, const auto& b) { return a->getMaximum() < b->getMaximum(); });
  }
  for (std::size_t index = 0; index < shown_.size(); ++index) {
    const Resource& resource = *shown_[index];
    const long row = list_->InsertItem(static_cast<long>(index), wxString::FromUTF8(resource.getName()),
                                       resourceTypeImage(resource.getType()));
    list_->SetItem(row, 1, typeText(resource.getType()));
    list_->SetItem(row, 2, wxString::FromUTF8(maximumText(resource)));
    list_->SetItemData(row, static_cast<long>(index));
  }
  // Each column gets the wider of its contents and its header: contents of 90 pixels under a
  // header needing 60 end at 90.
  for (int column = 0; column < 3; ++column) {
    list_->SetColumnWidth(column, wxLIST_AUTOSIZE);
    const int contents = list_->GetColumnWidth(column);
    list_->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    if (list_->GetColumnWidth(column) < contents) list_->SetColumnWidth(column, contents);
  }
  list_->Thaw();
  updateConfirm();
}

std::shared_ptr<Resource> AddResourceAssignmentDialog::getResource() const {
  const long row = list_ ? list_->GetFirstSelected() : -1;
  if (row < 0) return nullptr;
  // The index is checked against shown_, so a row without a matching entry gives null.
  const auto index = static_cast<std::size_t>(list_->GetItemData(row));
  return index < shown_.size() ? shown_[index]->shared_from_this() : nullptr;
}

// Total is the answer in doubt: before the controls exist, and unless Daily is set and Total is
// not.
ResourceAssignment::FixedType AddResourceAssignmentDialog::getFixedType() const {
  return daily_ && daily_->GetValue() && !total_->GetValue() ? ResourceAssignment::Base : ResourceAssignment::Total;
}

ResourceAssignment::AccrueAt AddResourceAssignmentDialog::getAccrueAt() const {
  // The three buttons are assigned together, so once prorated_ is set the other two can be used.
  if (prorated_ == nullptr || prorated_->GetValue()) return ResourceAssignment::Prorated;
  if (start_->GetValue()) return ResourceAssignment::Start;
  if (end_->GetValue()) return ResourceAssignment::End;
  return ResourceAssignment::Prorated;
}

wxRadioButton* AddResourceAssignmentDialog::getRadio(wxWindowID id) const {
  for (wxRadioButton* radio : {total_, daily_, prorated_, start_, end_}) {
    if (radio && radio->GetId() == id) return radio;
  }
  return nullptr;
}

// The details follow the selection alone, OK the selection and a readable allocation: with a row
// selected and the text "-", the details stay usable for the correction while OK is off.
void AddResourceAssignmentDialog::updateConfirm() {
  const bool selected = list_->GetFirstSelected() >= 0;
  details_->Enable(selected);
  ok_->Enable(selected && allocationReads_);
}

void AddResourceAssignmentDialog::onItemSelected(wxListEvent&) { updateConfirm(); }

void AddResourceAssignmentDialog::onItemDeselected(wxListEvent&) { updateConfirm(); }

void AddResourceAssignmentDialog::onColumnClick(wxListEvent& event) { fillList(event.GetColumn()); }

void AddResourceAssignmentDialog::onAllocationChanged(wxCommandEvent& event) {
  double value = 0;
  // Empty text or "-" fails to parse, and infinities and NaN are refused. allocation_ then keeps
  // the last good value: after "12" and then "12-" it is still 12, with OK off.
  allocationReads_ = event.GetString().ToCDouble(&value) && std::isfinite(value);
  if (allocationReads_) allocation_ = value;
  updateConfirm();
}

}  // namespace orvanto
