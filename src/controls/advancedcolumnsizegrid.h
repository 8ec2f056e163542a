#pragma once
// A grid whose columns always fill its width. Each column has a size value:
// above 0 a fixed width in pixels, 0 the width it has, below 0 a weight in the
// share of the width left over. A column marked auto-sized takes its content's
// width as its weight; columns without a value are auto-sized.
//
//   auto* grid = new AdvancedColumnSizeGrid(panel, wxID_ANY);
//   grid->CreateGrid(0, 3);
//   grid->setColumnSizes({100, -1, -3});   // 100 px, then a quarter and three quarters of the rest
//
// The columns are fitted again on every size event. GUI thread only.

#include <wx/grid.h>

#include <map>
#include <vector>

namespace orvanto {

class AdvancedColumnSizeGrid : public wxGrid {
 public:
  // No window; Create makes it (for the toolkit's class registry).
  AdvancedColumnSizeGrid() = default;
  AdvancedColumnSizeGrid(wxWindow* parent, wxWindowID id, const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS,
                         const wxString& name = wxGridNameStr);
  ~AdvancedColumnSizeGrid() override;

  // The values take effect at the next fitColumns.
  void setColumnSizes(std::vector<int> sizes) { columnSizes_ = std::move(sizes); }
  const std::vector<int>& getColumnSizes() const { return columnSizes_; }
  void setAutoSize(int column, bool autoSize) { autoSize_[column] = autoSize; }
  bool isAutoSize(int column) const;

  // Gives each column its width from its value and the client width.
  void fitColumns();

 private:
  void onSize(wxSizeEvent& event);

  std::vector<int> columnSizes_;
  std::map<int, bool> autoSize_;

  wxDECLARE_DYNAMIC_CLASS(AdvancedColumnSizeGrid);
  wxDECLARE_EVENT_TABLE();
};

// The widths of the weighted columns, in their order, sharing `available`
// pixels by `weights` (each above 0). Each gets its share less one pixel; the
// fractions left over are carried, so the shares add up to the whole.
std::vector<int> weightedColumnWidths(int available, const std::vector<int>& weights);

}  // namespace orvanto
