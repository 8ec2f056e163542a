#pragma once
// The resource library's report list: rows given whole, their texts,
// pictures and tints served as the list paints them. The list holds no item
// of its own, so thousands of rows are shown and reordered at once.
//
//   list->setRows(std::move(rows));   // replaces every row, nothing selected

#include <wx/colour.h>
#include <wx/listctrl.h>

#include <array>
#include <vector>

namespace orvanto {

class ResourceListView : public wxListView {
 public:
  static constexpr int kColumns = 6;
  struct Row {
    std::array<wxString, kColumns> cells;
    int image = -1;
    // Invalid: the list's own background.
    wxColour tint;
  };

  ResourceListView(wxWindow* parent, wxWindowID id, const wxSize& size);

  void setRows(std::vector<Row> rows);
  const std::vector<Row>& rows() const { return rows_; }

 protected:
  wxString OnGetItemText(long item, long column) const override;
  int OnGetItemImage(long item) const override;
  wxItemAttr* OnGetItemAttr(long item) const override;

 private:
  std::vector<Row> rows_;
  mutable wxItemAttr attr_;
};

}  // namespace orvanto
