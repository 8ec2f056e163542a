/*
 * Fits grid columns to the window by turning every column into either a fixed pixel width or a
 * negative weight. One pass over the size values measures auto-sized columns and applies fixed
 * widths; a second hands what is left of the client width to the weighted columns. The sharing
 * itself is a free function that knows nothing of the grid.
 */
#include "controls/advancedcolumnsizegrid.h"

#include <algorithm>
#include <cstddef>

namespace orvanto {

namespace {

// What the grid's own edges and lines take from the client width.
constexpr int kEdgeAllowance = 7;

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(AdvancedColumnSizeGrid, wxGrid);

wxBEGIN_EVENT_TABLE(AdvancedColumnSizeGrid, wxGrid) EVT_SIZE(AdvancedColumnSizeGrid::onSize) wxEND_EVENT_TABLE()

    AdvancedColumnSizeGrid::AdvancedColumnSizeGrid(wxWindow* parent, wxWindowID id, const wxPoint& position,
                                                   const wxSize& size, long style, const wxString& name)
    : wxGrid(parent, id, position, size, style, name) {}

AdvancedColumnSizeGrid::~AdvancedColumnSizeGrid() = default;

// A column without an entry reads as not auto-sized, so values given through setColumnSizes are
// kept until the column is marked.
bool AdvancedColumnSizeGrid::isAutoSize(int column) const {
  const auto found = autoSize_.find(column);
  return found != autoSize_.end() && found->second;
}

void AdvancedColumnSizeGrid::fitColumns() {
  const int columns = GetNumberCols();
  // Columns beyond the given values become auto-sized: three values on a grid of five columns mark
  // columns 3 and 4. The size is the new column's index, so it has to be read before push_back.
  while (static_cast<int>(columnSizes_.size()) < columns) {
    autoSize_[static_cast<int>(columnSizes_.size())] = true;
    columnSizes_.push_back(0);
  }

  int totalWeight = 0;
  int fixedTotal = 0;
  for (int column = 0; column < static_cast<int>(columnSizes_.size()); ++column) {
    int& value = columnSizes_[static_cast<std::size_t>(column)];
    if (isAutoSize(column)) {
      int width = 0;
      if (column < columns) {
        AutoSizeColumn(column, true);
        width = GetColSize(column);
      }
      // The measured width replaces the stored value, so getColumnSizes shows it afterwards:
      // content 40 pixels wide is stored as -40.
      value = -width;
      totalWeight += width;
    } else if (value < 1) {
      totalWeight -= value;
    } else if (column < columns) {
      SetColSize(column, value);
      // Read back from the grid, so the total counts the width the column really has.
      fixedTotal += GetColSize(column);
    }
  }

  // For sizes {100, -1, -3}, none auto-sized, a client width of 407 and no row labels, this is 407
  // - 100 - 7 = 300; the weighted columns then get 75 - 1 = 74 and 225 - 1 = 224 pixels.
  const int available = GetClientSize().x - GetRowLabelSize() - fixedTotal - kEdgeAllowance;
  std::vector<int> weights;
  std::vector<int> weighted;
  for (int column = 0; column < static_cast<int>(columnSizes_.size()); ++column) {
    const int value = columnSizes_[static_cast<std::size_t>(column)];
    if (value < 0) {
      weights.push_back(-value);
      weighted.push_back(column);
    }
  }
  const std::vector<int> widths = weightedColumnWidths(available, weights);
  for (std::size_t i = 0; i < weighted.size(); ++i) {
    // A grid narrower than its fixed columns leaves the others empty rather
    // than asking for a negative width.
    if (weighted[i] < columns) SetColSize(weighted[i], std::max(widths[i], 0));
  }
}

void AdvancedColumnSizeGrid::onSize(wxSizeEvent& event) {
  // The grid's own size handling places its windows and the cell editor first.
  wxGrid::OnSize(event);
  fitColumns();
  event.Skip();
}

std::vector<int> weightedColumnWidths(int available, const std::vector<int>& weights) {
  long long total = 0;
  for (const int weight : weights) total += weight;
  std::vector<int> widths;
  widths.reserve(weights.size());
  double carry = 0.0;
  for (const int weight : weights) {
    // With 10 pixels and weights 1 and 3 the shares are 2.5 and 7.5. The first column gets 2 - 1 =
    // 1 and carries 0.5; the second brings the carry to 1.0 and gets 1 + 7 - 1 = 7.
    const double share = total > 0 ? static_cast<double>(available) / static_cast<double>(total) * weight : 0.0;
    const int whole = static_cast<int>(share);
    carry += share - whole;
    widths.push_back(static_cast<int>(carry) + whole - 1);
    if (carry > 1.0) carry -= 1.0;
  }
  return widths;
}

}  // namespace orvanto
