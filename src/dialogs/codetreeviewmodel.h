#pragma once
// The code library's rows as the toolkit's tree view asks for them: an item
// is the address of a row of the working copy (editing/codetreemodel.h), the
// codes at the top level and their values under them. Column 0 shows the
// name with the row's picture, column 1 a value's usage as "<n> activities".
//
// The view learns of each change from the caller, after the working copy has
// made it: ItemAdded, ItemDeleted or ItemChanged for an edit, Cleared for a
// fill. GUI thread only.

#include "codetreemodel.h"

#include <wx/bitmap.h>
#include <wx/dataview.h>

namespace orvanto {

class CodeTreeViewModel : public wxDataViewModel {
 public:
  enum Column : unsigned { NameColumn = 0, UsedByColumn = 1, ColumnCount = 2 };

  // `rows` outlives the model.
  CodeTreeViewModel(editing::CodeTreeModel& rows, const wxBitmap& codePicture, const wxBitmap& valuePicture);

  static wxDataViewItem itemOf(const editing::CodeTreeRow* row) {
    return wxDataViewItem(const_cast<editing::CodeTreeRow*>(row));
  }
  static const editing::CodeTreeRow* rowOf(const wxDataViewItem& item) {
    return static_cast<const editing::CodeTreeRow*>(item.GetID());
  }
  // The item under which `row` sits: the invisible root for a code.
  static wxDataViewItem parentItemOf(const editing::CodeTreeRow& row) { return itemOf(row.parent); }

  static wxString usageText(std::uint64_t count);

  unsigned int GetColumnCount() const override { return ColumnCount; }
  wxString GetColumnType(unsigned int column) const override;
  void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int column) const override;
  bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int column) override;
  wxDataViewItem GetParent(const wxDataViewItem& item) const override;
  bool IsContainer(const wxDataViewItem& item) const override;
  unsigned int GetChildren(const wxDataViewItem& item, wxDataViewItemArray& children) const override;

 private:
  editing::CodeTreeModel& rows_;
  wxBitmapBundle codePicture_;
  wxBitmapBundle valuePicture_;
};

}  // namespace orvanto
