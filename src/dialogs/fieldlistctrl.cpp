#include "dialogs/fieldlistctrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace orvanto {

void FieldListCtrl::Row::setControl(std::size_t column, wxWindow* control) {
  if (column >= controls_.size()) return;
  if (controls_[column] != nullptr && controls_[column] != control) controls_[column]->Destroy();
  controls_[column] = control;
}

FieldListCtrl::FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxScrolledWindow(parent, id, position, size, wxVSCROLL | wxBORDER_THEME | wxTAB_TRAVERSAL, "fieldlist") {
  SetScrollRate(0, 10);
}

FieldListCtrl::~FieldListCtrl() = default;

void FieldListCtrl::setColumnDefinitions(const std::vector<ColumnDefinition>& columns) {
  clear();
  for (wxStaticText* title : titles_) title->Destroy();
  titles_.clear();
  columns_ = columns;
  for (const ColumnDefinition& column : columns_) {
    auto* title = new wxStaticText(this, wxID_ANY, column.title);
    title->SetFont(title->GetFont().Bold());
    titles_.push_back(title);
  }
  layoutRows();
}

FieldListCtrl::Row& FieldListCtrl::addRow() {
  rows_.push_back(std::make_unique<Row>(columns_.size()));
  return *rows_.back();
}

void FieldListCtrl::clear() {
  if (grid_ != nullptr) grid_->Clear(false);
  for (const auto& row : rows_) {
    for (wxWindow* control : row->controls()) {
      if (control != nullptr) control->Destroy();
    }
  }
  rows_.clear();
}

const FieldListCtrl::Row* FieldListCtrl::locateControl(const wxWindow* control) const {
  if (control == nullptr) return nullptr;
  for (const auto& row : rows_) {
    for (const wxWindow* held : row->controls()) {
      if (held == control) return row.get();
    }
  }
  return nullptr;
}

int FieldListCtrl::getRowIndex(const Row* row) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].get() == row) return static_cast<int>(i);
  }
  return -1;
}

void FieldListCtrl::layoutRows() {
  const int gap = FromDIP(4);
  grid_ = new wxFlexGridSizer(static_cast<int>(std::max<std::size_t>(columns_.size(), 1)), gap, gap);
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].growable) grid_->AddGrowableCol(i, 1);
  }
  for (wxStaticText* title : titles_) grid_->Add(title, 0, wxALIGN_CENTER_VERTICAL);
  for (const auto& row : rows_) {
    for (wxWindow* control : row->controls()) {
      if (control != nullptr) {
        // Labels sit level with the middle of the row's taller controls.
        grid_->Add(control, 0,
                   dynamic_cast<wxStaticText*>(control) != nullptr ? int{wxALIGN_CENTER_VERTICAL} : int{wxEXPAND});
      } else {
        grid_->AddSpacer(0);
      }
    }
  }
  auto* outer = new wxBoxSizer(wxVERTICAL);
  outer->Add(grid_, 0, wxEXPAND | wxALL, gap);
  // Replacing the sizer deletes the old one, not the windows it held.
  SetSizer(outer, true);
  FitInside();
  Layout();
}

}  // namespace orvanto
