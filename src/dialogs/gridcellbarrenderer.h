#pragma once
// The "Appearance" column of the Bars page's list: a whole sample bar of the
// style named in the row's first cell, drawn by the chart's own render
// operations, shrunk to the row's height when the style is taller.
//
//   auto source = std::make_shared<BarSampleSource>([this] { return activeLayout(); });
//   grid->SetCellRenderer(row, 2, new GridCellBarRenderer(source));
//
// GUI thread only.

#include "screenresolution.h"

#include <wx/grid.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace schedule {
class BarDrawingInfo;
class Layout;
}  // namespace schedule

namespace visualization {
class ScheduleVisualizer;
}  // namespace visualization

namespace orvanto {

// What every sample of one page draws with: the styles of the layout being
// edited and a render queue of their own. The renderers and the page share
// it, so it outlives whichever of them goes last.
class BarSampleSource {
 public:
  // `layout` answers the layout whose styles are drawn, null when there is none.
  explicit BarSampleSource(std::function<schedule::Layout*()> layout);
  ~BarSampleSource();
  BarSampleSource(const BarSampleSource&) = delete;
  BarSampleSource& operator=(const BarSampleSource&) = delete;

  visualization::ScheduleVisualizer& visualizer() { return *visualizer_; }
  // The first style of that name; null when there is none, which is logged
  // once for each name: every repaint of the row would repeat it.
  std::shared_ptr<const schedule::BarDrawingInfo> find(const std::string& name);
  // The resolution of the screen the window is on.
  PixelsPerInch resolutionOf(wxWindow& window) const;

 private:
  std::function<schedule::Layout*()> layout_;
  std::unique_ptr<visualization::ScheduleVisualizer> visualizer_;
  std::set<std::string> reportedMissing_;
};

class GridCellBarRenderer : public wxGridCellRenderer {
 public:
  explicit GridCellBarRenderer(std::shared_ptr<BarSampleSource> source);

  // Fills the cell with its background and draws the sample over it; a row
  // whose style is missing is left as it was.
  void Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int col,
            bool isSelected) override;
  wxSize GetBestSize(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, int row, int col) override;
  wxGridCellRenderer* Clone() const override;

 private:
  std::shared_ptr<BarSampleSource> source_;
};

// Queues and draws the sample of `style` in the cell `rect` (pixels of the
// context's current units) through `cr`, at resolution `ppi`. The context is
// left as it was found.
void drawBarSample(visualization::ScheduleVisualizer& visualizer, cairo_t* cr, const wxRect& rect,
                   const schedule::BarDrawingInfo& style, PixelsPerInch ppi);

}  // namespace orvanto
