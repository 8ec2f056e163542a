/*
 * Keeps the cell controls in a grid sizer and scrolls that grid by whole rows. Controls enter
 * through addToGrid and leave through detachCell or detachAll, which change the sizer and cells_
 * together, so the two must not be changed apart. Layout places the sizer and copies its sizes
 * into columnWidths_ and rowHeights_; scrolling, painting, hit testing and the header's column
 * widths read those copies, so they are as old as the last layout. Resizing, scrolling and the
 * wheel each lead to a new Layout.
 */
#include "dialogs/fieldlistctrl.h"
#include "dialogs/fieldlistctrlparts.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <utility>

namespace orvanto {

// clang-format off
wxBEGIN_EVENT_TABLE(FieldListCtrl::Body, wxVScrolledWindow)
  EVT_PAINT(FieldListCtrl::Body::onPaint)
  EVT_SIZE(FieldListCtrl::Body::onSize)
  EVT_LEFT_DOWN(FieldListCtrl::Body::onLeftDown)
  EVT_SCROLLWIN(FieldListCtrl::Body::onScroll)
  EVT_MOUSEWHEEL(FieldListCtrl::Body::onWheel)
wxEND_EVENT_TABLE()
    // clang-format on

    int cellAlignmentFlags(const FieldListCtrl::ColumnDefinition& column) {
  // Fill on either axis wins and drops the other axis's alignment. Otherwise the axes combine:
  // horizontal 2 with vertical 1 gives wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, while 0 adds no
  // flag, which means left or top.
  constexpr std::int32_t fill = 3;
  if (column.horizontalAlignment == fill || column.verticalAlignment == fill) return wxEXPAND;
  int flags = 0;
  if (column.horizontalAlignment == 1) flags |= wxALIGN_CENTER_HORIZONTAL;
  if (column.horizontalAlignment == 2) flags |= wxALIGN_RIGHT;
  if (column.verticalAlignment == 1) flags |= wxALIGN_CENTER_VERTICAL;
  if (column.verticalAlignment == 2) flags |= wxALIGN_BOTTOM;
  return flags;
}

FieldListCtrl::Body::Body(FieldListCtrl& owner) : owner_(&owner), grid_(std::make_unique<FieldListGrid>(kGap, kGap)) {
  // The window itself is made in Create, after owner_ and grid_ are set. The paint style leaves
  // the background to onPaint, which therefore has to clear the whole area.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Create(&owner, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
  // Every row as tall as the tallest; only the columns differ.
  grid_->SetFlexibleDirection(wxHORIZONTAL);
}

// The sizer goes first, so that the cell controls still alive forget it.
FieldListCtrl::Body::~Body() { grid_.reset(); }

wxCoord FieldListCtrl::Body::OnGetRowHeight(size_t row) const {
  // The gap counts as part of the row above it, so scroll positions match the grid: a height of 24
  // gives 29. A row added since the last layout has no stored height yet and counts as the gap
  // alone.
  if (owner_ == nullptr || row >= owner_->rows_.size()) return 0;
  const int height = row < rowHeights_.size() ? std::max(rowHeights_[row], 0) : 0;
  return height + kGap;
}

int FieldListCtrl::Body::getColumnWidth(const std::string& columnId) const {
  // This check also keeps the division below from dividing by zero. With no rows laid out, three
  // columns in a 300 pixel client area get 100 each.
  if (owner_->columns_.empty()) return 0;
  const std::size_t column = owner_->getColumnIndex(columnId);
  if (rowHeights_.empty()) return GetClientSize().x / static_cast<int>(owner_->columns_.size());
  return column < columnWidths_.size() ? std::max(columnWidths_[column], 0) + kGap : 0;
}

bool FieldListCtrl::Body::Layout() {
  if (owner_ == nullptr) return wxVScrolledWindow::Layout();
  if (owner_->IsFrozen()) {
    // One layout when the list thaws: a host filling a thousand rows pays for one, not one per cell.
    layoutDue_ = true;
    return true;
  }
  layoutDue_ = false;
  if (grid_->GetChildren().IsEmpty()) {
    columnWidths_.clear();
    rowHeights_.clear();
  } else {
    int offset = 0;
    const std::size_t first = GetVisibleRowsBegin();
    // OnGetRowHeight reads rowHeights_, so the grid is measured afresh before the scrolled-off
    // rows are added up. With two rows of 24 scrolled past, offset is 58 and the grid starts at y
    // = -58, which puts the third row at the top.
    if (first > 0) {
      grid_->CalcMin();
      rowHeights_.assign(grid_->GetRowHeights().begin(), grid_->GetRowHeights().end());
      for (std::size_t row = 0; row < first; ++row) offset += OnGetRowHeight(row);
    }
    const wxSize client = GetClientSize();
    grid_->SetDimension(wxPoint(0, -offset), wxSize(client.x, std::max(client.y, 0)));
    // Read after SetDimension, because growable columns get their extra width there.
    columnWidths_.assign(grid_->GetColWidths().begin(), grid_->GetColWidths().end());
    rowHeights_.assign(grid_->GetRowHeights().begin(), grid_->GetRowHeights().end());
  }
  // Comes last, since the scroll bar is worked out from the row heights just stored.
  UpdateScrollbar();
  return true;
}

void FieldListCtrl::Body::layoutIfDue() {
  if (!layoutDue_) return;
  Layout();
  owner_->Refresh();
}

int FieldListCtrl::Body::rowTop(std::size_t row) const {
  const std::size_t first = GetVisibleRowsBegin();
  int top = 0;
  // At most one of the two loops runs. With row 3 first in view and 29 pixels per row, row 5 is at
  // 58 and row 1 at -58.
  for (std::size_t r = first; r < row; ++r) top += OnGetRowHeight(r);
  for (std::size_t r = row; r < first; ++r) top -= OnGetRowHeight(r);
  return top;
}

std::size_t FieldListCtrl::Body::rowAt(int y) const {
  const std::size_t count = owner_->rows_.size();
  // Takes row heights off y until it turns negative: with 29 pixels per row, y = 40 falls to 11,
  // then -18, so the second visible row is hit. A click in a gap belongs to the row above.
  for (std::size_t row = GetVisibleRowsBegin(); row < count; ++row) {
    y -= OnGetRowHeight(row);
    if (y < 0) return row;
  }
  return count;
}

std::vector<wxControl*> FieldListCtrl::Body::takeGridRow(std::size_t row) {
  std::vector<wxControl*> controls(owner_->columns_.size(), nullptr);
  for (std::size_t column = 0; column < controls.size(); ++column) controls[column] = detachCell(row, column);
  return controls;
}

void FieldListCtrl::Body::putGridRow(std::size_t row, const std::vector<wxControl*>& controls) {
  for (std::size_t column = 0; column < controls.size(); ++column) {
    // The index in the vector is the column, so nulls hold the place of empty cells and must stay
    // in it.
    if (controls[column] == nullptr) continue;
    addToGrid(row, column, controls[column], cellAlignmentFlags(owner_->columns_[column]) | wxALL);
  }
}

void FieldListCtrl::Body::addToGrid(std::size_t row, std::size_t column, wxControl* control, int flags) {
  // The record grows as needed and its rows may differ in length, which is why detachCell checks
  // both bounds.
  if (cells_.size() <= row) cells_.resize(row + 1);
  if (cells_[row].size() <= column) cells_[row].resize(column + 1, nullptr);
  grid_->addAtFreeCell(control, wxGBPosition(static_cast<int>(row), static_cast<int>(column)), flags, kCellBorder);
  cells_[row][column] = control;
}

wxControl* FieldListCtrl::Body::detachCell(std::size_t row, std::size_t column) {
  if (row >= cells_.size() || column >= cells_[row].size()) return nullptr;
  wxControl* control = std::exchange(cells_[row][column], nullptr);
  if (control != nullptr) grid_->Detach(control);
  return control;
}

void FieldListCtrl::Body::releaseCell(std::size_t row, std::size_t column) {
  wxControl* control = detachCell(row, column);
  // Destroyed only once the record and the grid have both let go of it.
  if (control != nullptr) control->Destroy();
}

void FieldListCtrl::Body::detachAll() {
  grid_->Clear(false);
  cells_.clear();
}

wxGBSizerItem* FieldListGrid::addAtFreeCell(wxWindow* window, const wxGBPosition& position, int flags, int border) {
  auto* item = new wxGBSizerItem(window, position, wxGBSpan(1, 1), flags, border);
  // The item needs its sizer set by hand because the insert below goes straight to wxSizer, past
  // the grid-bag's own bookkeeping. The row and column counts are raised here for the same reason:
  // an item at row 4 makes at least 5 rows.
  item->SetGBSizer(this);
  wxSizer::DoInsert(m_children.GetCount(), item);
  if (position.GetRow() >= GetRows()) SetRows(position.GetRow() + 1);
  if (position.GetCol() >= GetCols()) SetCols(position.GetCol() + 1);
  return item;
}

wxSize FieldListGrid::CalcMin() {
  if (m_children.IsEmpty()) return m_emptyCellSize;
  m_rowHeights.Empty();
  m_colWidths.Empty();
  for (wxSizerItemList::compatibility_iterator node = m_children.GetFirst(); node; node = node->GetNext()) {
    auto* item = static_cast<wxGBSizerItem*>(node->GetData());
    if (!item->IsShown()) continue;
    int row = 0;
    int column = 0;
    item->GetPos(row, column);
    while (static_cast<int>(m_rowHeights.GetCount()) <= row) m_rowHeights.Add(m_emptyCellSize.GetHeight());
    while (static_cast<int>(m_colWidths.GetCount()) <= column) m_colWidths.Add(m_emptyCellSize.GetWidth());
    const wxSize size = item->CalcMin();
    m_rowHeights[row] = std::max(m_rowHeights[row], size.GetHeight());
    m_colWidths[column] = std::max(m_colWidths[column], size.GetWidth());
  }
  // Raises every row to the tallest one, as the body's flexible direction is horizontal, so it
  // must come before the heights are added up.
  AdjustForFlexDirection();
  m_rows = static_cast<int>(m_rowHeights.GetCount());
  m_cols = static_cast<int>(m_colWidths.GetCount());
  int width = 0;
  // Gaps go between columns, not after the last: widths 50, 80 and 30 with a gap of 5 make 170.
  for (int column = 0; column < m_cols; ++column) width += m_colWidths[column] + (column + 1 < m_cols ? m_hgap : 0);
  int height = 0;
  for (int row = 0; row < m_rows; ++row) height += m_rowHeights[row] + (row + 1 < m_rows ? m_vgap : 0);
  return {width, height};
}

void FieldListCtrl::Body::onPaint(wxPaintEvent& event) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX)));
  dc.Clear();
  // The remembered id may name a row that is gone, and getRowIndex would throw for it in the
  // middle of painting.
  if (owner_->hasSelection() && owner_->hasRow(owner_->selectedId_)) {
    const std::size_t selected = owner_->getRowIndex(owner_->selectedId_);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
    dc.DrawRectangle(0, rowTop(selected), GetClientSize().x, OnGetRowHeight(selected));
  }
  event.Skip();
}

void FieldListCtrl::Body::onSize(wxSizeEvent& event) {
  Layout();
  owner_->header_->Refresh();
  event.Skip();
}

void FieldListCtrl::Body::onLeftDown(wxMouseEvent& event) {
  const std::size_t row = rowAt(event.GetY());
  // Below the last row rowAt gives the row count, so such a click leaves the selection alone and
  // sends nothing.
  if (row < owner_->rows_.size()) {
    owner_->selectRow(owner_->rows_[row]->id_);
    owner_->sendRowClicked(row);
    SetFocus();
  }
  event.Skip();
}

// The scrolling itself comes after this handler; the grid is placed again once it is done.
void FieldListCtrl::Body::onScroll(wxScrollWinEvent& event) {
  CallAfter([this] { Layout(); });
  event.Skip();
}

void FieldListCtrl::Body::onWheel(wxMouseEvent& event) {
  // Deferred so that the base class moves the rows first; Layout then finds the new first visible
  // row.
  CallAfter([this] { Layout(); });
  event.Skip();
}

}  // namespace orvanto
