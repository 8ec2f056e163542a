/*
 * Answers the tree view's questions straight from the working copy: an item's id is the address of
 * a row, and names and counts are read from that row at the time of the call, with no copy kept
 * here. A row must therefore stay at its address for as long as the view holds its item. Edits and
 * the notices about them come from the caller.
 */
#include "dialogs/codetreeviewmodel.h"

namespace orvanto {

CodeTreeViewModel::CodeTreeViewModel(editing::CodeTreeModel& rows, const wxBitmap& codePicture,
                                     const wxBitmap& valuePicture)
    : rows_(rows), codePicture_(codePicture), valuePicture_(valuePicture) {}

wxString CodeTreeViewModel::usageText(std::uint64_t count) {
  return wxString::Format("%llu activities", static_cast<unsigned long long>(count));
}

wxString CodeTreeViewModel::GetColumnType(unsigned int column) const {
  return column == NameColumn ? "wxDataViewIconText" : "string";
}

void CodeTreeViewModel::GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const {
  const editing::CodeTreeRow* row = rowOf(item);
  if (row == nullptr) return;
  if (column == NameColumn) {
    variant << wxDataViewIconText(wxString::FromUTF8(row->name), row->isCode() ? codePicture_ : valuePicture_);
    return;
  }
  variant = row->isCode() ? wxString() : usageText(rows_.usage(*row));
}

// Names change only through the dialog's Edit, which checks them first.
bool CodeTreeViewModel::SetValue(const wxVariant&, const wxDataViewItem&, unsigned int) { return false; }

wxDataViewItem CodeTreeViewModel::GetParent(const wxDataViewItem& item) const {
  const editing::CodeTreeRow* row = rowOf(item);
  return row == nullptr ? wxDataViewItem() : parentItemOf(*row);
}

// The invisible root arrives as a null row and has to count as a container, or the codes under it
// would not be reached. A code is one even while it has no values.
bool CodeTreeViewModel::IsContainer(const wxDataViewItem& item) const {
  const editing::CodeTreeRow* row = rowOf(item);
  return row == nullptr || row->isCode();
}

unsigned int CodeTreeViewModel::GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const {
  const editing::CodeTreeRow* row = rowOf(item);
  const auto& rows = row == nullptr ? rows_.codes() : row->values;
  // The rows are appended, so space is reserved on top of what the array already holds.
  children.reserve(children.size() + rows.size());
  for (const auto& child : rows) children.push_back(itemOf(child.get()));
  return static_cast<unsigned int>(rows.size());
}

}  // namespace orvanto
