#pragma once
// The two windows a FieldListCtrl is made of: the header strip that draws the
// column titles, and the body that holds the cell controls in a grid and
// scrolls them by whole rows. Only the list and its checks use them.

#include "dialogs/fieldlistctrl.h"

#include <wx/gbsizer.h>
#include <wx/vscroll.h>
#include <wx/window.h>

#include <memory>
#include <vector>

namespace orvanto {

// The body's grid. Every cell spans one row and one column, so it measures in
// one pass over its cells: the general grid-bag measure searches the cells
// once per row and column, which grows with the square of a long list.
class FieldListGrid final : public wxGridBagSizer {
 public:
  FieldListGrid(int rowGap, int columnGap) : wxGridBagSizer(rowGap, columnGap) {}
  wxSize CalcMin() override;
  // Adds the window at a cell that the caller knows to be free, spanning one
  // row and one column. The list keeps its own record of what each cell holds,
  // so the grid-bag's check of the new cell against every cell is not needed.
  wxGBSizerItem* addAtFreeCell(wxWindow* window, const wxGBPosition& position, int flags, int border);
};

class FieldListCtrl::Header : public wxWindow {
 public:
  static constexpr int kHeight = 25;
  // Where the first column starts.
  static constexpr int kFirstColumnX = 1;

  Header() = default;
  explicit Header(FieldListCtrl& owner);

  // The column under the pointer, and the one held down with the left button; -1 for none.
  int getHotColumn() const { return hotColumn_; }
  int getPressedColumn() const { return pressedColumn_; }
  // The column whose span, laid end to end from x = 0, holds `x`; -1 for none.
  int columnAt(int x) const;

 private:
  void onPaint(wxPaintEvent& event);
  void onMouse(wxMouseEvent& event);

  FieldListCtrl* owner_ = nullptr;
  int hotColumn_ = -1;
  int pressedColumn_ = -1;

  wxDECLARE_EVENT_TABLE();
};

class FieldListCtrl::Body : public wxVScrolledWindow {
 public:
  static constexpr int kGap = 5;
  static constexpr int kCellBorder = 3;

  Body() = default;
  explicit Body(FieldListCtrl& owner);
  ~Body() override;

  FieldListGrid& grid() { return *grid_; }
  // The width the header gives the column: the grid's width + 5, or an equal
  // share of the client width while the grid has no rows.
  int getColumnWidth(const std::string& columnId) const;
  // Places the grid over the full width, shifted up by the rows scrolled past.
  // While the list is frozen it only notes that a layout is due.
  bool Layout() override;
  // The layout the list put off while it was frozen.
  void layoutIfDue();
  // The y of the row's top in the client area: negative when scrolled past.
  int rowTop(std::size_t row) const;
  // The row at client y, or the row count when none is.
  std::size_t rowAt(int y) const;

  // Cell controls taken from a grid row, one per column (null where there is none), detached from the grid.
  std::vector<wxControl*> takeGridRow(std::size_t row);
  // Puts cell controls back in a grid row, with their columns' alignment and a border all round.
  void putGridRow(std::size_t row, const std::vector<wxControl*>& controls);
  // Adds the control to the grid at the cell, which must be free.
  void addToGrid(std::size_t row, std::size_t column, wxControl* control, int flags);
  // Detaches what the grid holds at the cell; null when it holds nothing there.
  wxControl* detachCell(std::size_t row, std::size_t column);
  // Detaches and destroys what the grid holds at the cell.
  void releaseCell(std::size_t row, std::size_t column);
  // Empties the grid without destroying the controls, ahead of destroying them all.
  void detachAll();

 protected:
  wxCoord OnGetRowHeight(size_t row) const override;
  wxSize DoGetBestSize() const override { return {50, 50}; }

 private:
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void onLeftDown(wxMouseEvent& event);
  void onScroll(wxScrollWinEvent& event);
  void onWheel(wxMouseEvent& event);

  FieldListCtrl* owner_ = nullptr;
  std::unique_ptr<FieldListGrid> grid_;
  // What the grid holds, by row and column: finding a cell must not search the
  // grid, whose search grows with the number of cells.
  std::vector<std::vector<wxControl*>> cells_;
  // The grid's widths and heights as of its last layout; empty while it had no cells.
  std::vector<int> columnWidths_;
  std::vector<int> rowHeights_;
  bool layoutDue_ = false;

  wxDECLARE_EVENT_TABLE();
};

// Sizer flags of a cell control from its column: alignment, and the border
// (a static text has none below it when first placed).
int cellAlignmentFlags(const FieldListCtrl::ColumnDefinition& column);

}  // namespace orvanto
