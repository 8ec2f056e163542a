/*
 * Serves a virtual report list from a vector of prepared rows: setRows swaps the data and the
 * count, and the OnGetItem overrides answer from it as rows are painted, giving neutral answers
 * outside the range.
 */
#include "dialogs/resourcelistview.h"

#include <utility>

namespace orvanto {

ResourceListView::ResourceListView(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxListView(parent, id, wxDefaultPosition, size, wxLC_REPORT | wxLC_VIRTUAL, wxDefaultValidator, "listCtrl") {}

void ResourceListView::setRows(std::vector<Row> rows) {
  // Every row goes, and the selection with it.
  DeleteAllItems();
  // The rows are in place before the count is announced, so a row asked for from then on exists.
  rows_ = std::move(rows);
  SetItemCount(static_cast<long>(rows_.size()));
  Refresh();
}

wxString ResourceListView::OnGetItemText(long item, long column) const {
  if (item < 0 || static_cast<std::size_t>(item) >= rows_.size() || column < 0 || column >= kColumns) return {};
  return rows_[static_cast<std::size_t>(item)].cells[static_cast<std::size_t>(column)];
}

int ResourceListView::OnGetItemImage(long item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= rows_.size()) return -1;
  return rows_[static_cast<std::size_t>(item)].image;
}

wxItemAttr* ResourceListView::OnGetItemAttr(long item) const {
  if (item < 0 || static_cast<std::size_t>(item) >= rows_.size()) return nullptr;
  const wxColour& tint = rows_[static_cast<std::size_t>(item)].tint;
  if (!tint.IsOk()) return nullptr;
  // One attribute is reused for all tinted rows, so the pointer returned holds good only until the
  // next call.
  attr_.SetBackgroundColour(tint);
  return &attr_;
}

}  // namespace orvanto
