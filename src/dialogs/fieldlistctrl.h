#pragma once
// A list whose rows are controls: a header of column titles over rows that
// each hold one control per column, aligned in a grid and scrolled together.
//
//   FieldListCtrl list(parent, id, wxDefaultPosition, size);
//   list.setColumnDefinitions({{"Assigned Type", true}, {"CSV Field", true}});
//   FieldListCtrl::Row& row = list.addRow();
//   row.setControl(0, new wxStaticText(&list, wxID_ANY, "Activity ID"));
//   row.setControl(1, new wxChoice(&list, 20001));
//   ...
//   int index = list.getRowIndex(list.locateControl(eventObject));   // 0
//
// Controls are made by the caller with the list as their parent; the list
// lays them out and destroys them with their rows. GUI thread only.

#include <wx/scrolwin.h>

#include <memory>
#include <string>
#include <vector>

class wxFlexGridSizer;
class wxStaticText;

namespace orvanto {

class FieldListCtrl : public wxScrolledWindow {
 public:
  struct ColumnDefinition {
    wxString title;
    // Whether the column takes a share of the room the list has beyond its controls.
    bool growable = false;
  };

  class Row {
   public:
    explicit Row(std::size_t columnCount) : controls_(columnCount, nullptr) {}
    // Puts `control` in the column; a control it held before is destroyed.
    // A column outside the definitions leaves the control to its parent.
    void setControl(std::size_t column, wxWindow* control);
    wxWindow* getControl(std::size_t column) const { return column < controls_.size() ? controls_[column] : nullptr; }
    const std::vector<wxWindow*>& controls() const { return controls_; }

   private:
    std::vector<wxWindow*> controls_;
  };

  FieldListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);
  ~FieldListCtrl() override;

  // Sets the header; the rows are cleared.
  void setColumnDefinitions(const std::vector<ColumnDefinition>& columns);
  std::size_t getColumnCount() const { return columns_.size(); }

  // A new empty row at the end.
  Row& addRow();
  // Destroys every row with its controls; the header stays.
  void clear();
  std::size_t getRowCount() const { return rows_.size(); }
  Row& getRow(std::size_t index) { return *rows_[index]; }

  // The row holding `control`; null when no row does.
  const Row* locateControl(const wxWindow* control) const;
  // The row's index; -1 for null or a row of another list.
  int getRowIndex(const Row* row) const;

  // Places the header and every row's controls in the grid again; call after
  // adding rows.
  void layoutRows();

 private:
  std::vector<ColumnDefinition> columns_;
  std::vector<wxStaticText*> titles_;
  std::vector<std::unique_ptr<Row>> rows_;
  wxFlexGridSizer* grid_ = nullptr;
};

}  // namespace orvanto
