/*
 * Turns the style name in a row's first column into a picture. Draw looks the style up in the
 * shared BarSampleSource, clears the cell and passes the cairo context behind the grid's DC to
 * drawBarSample, which queues the endpoints and the bar and renders them in the same call. Clones
 * share one source, and with it the visualizer and the record of missing names.
 */
#include "dialogs/gridcellbarrenderer.h"

#include "dialogs/barpreviewgeometry.h"
#include "layout/layout.h"
#include "rendercontext.h"
#include "schedulevisualizer.h"

#include <cairo.h>
#include <glog/logging.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

namespace orvanto {

BarSampleSource::BarSampleSource(std::function<schedule::Layout*()> layout)
    : layout_(std::move(layout)), visualizer_(std::make_unique<visualization::ScheduleVisualizer>(nullptr)) {}

// Defined here, where ScheduleVisualizer is a complete type: the header only declares it, and the
// unique_ptr needs the full type to delete it.
BarSampleSource::~BarSampleSource() = default;

std::shared_ptr<const schedule::BarDrawingInfo> BarSampleSource::find(const std::string& name) {
  // The layout is asked for at every lookup and not kept, so the samples follow a change of
  // layout. An empty function counts as no layout, and the name is then reported as missing.
  const schedule::Layout* layout = layout_ ? layout_() : nullptr;
  if (layout != nullptr) {
    const auto& bars = layout->getBars();
    const auto found = std::find_if(bars.begin(), bars.end(),
                                    [&name](const auto& bar) { return bar != nullptr && bar->getName() == name; });
    // The caller gets shared ownership, so the style stays alive while it is drawn.
    if (found != bars.end()) return *found;
  }
  if (reportedMissing_.insert(name).second) {
    LOG(ERROR) << "Bar grid cell render failed because the bar could not be found in the ProjectManager: " << name;
  }
  return nullptr;
}

PixelsPerInch BarSampleSource::resolutionOf(wxWindow& window) const { return getScreenPpi(window); }

void drawBarSample(visualization::ScheduleVisualizer& visualizer, cairo_t* cr, const wxRect& rect,
                   const schedule::BarDrawingInfo& style, PixelsPerInch ppi) {
  // Pixels per 1/96 inch: at 120 ppi the factor is 1.25, and a cell 100 pixels wide becomes 80
  // units.
  const double kx = static_cast<int>(ppi.x) / 96.0;
  const double ky = static_cast<int>(ppi.y) / 96.0;
  // The cell in units of 1/96 inch, where bar and endpoint sizes are.
  const SampleRect cell{rect.x / kx, rect.y / ky, rect.width / kx, rect.height / ky};
  const BarSampleLayout sample = barSampleLayout(cell, style);
  cairo_save(cr);
  // The sample's coordinates are used under this combined scale, which is why the cell's own
  // bounds are divided by sample.scale below.
  cairo_scale(cr, kx * sample.scale, ky * sample.scale);
  // Rounded outwards so that the area covers the whole cell. A cell at 12.9 with width 62.3 ends
  // at 75.2; 12 plus 63 would stop at 75, and the extra unit takes it to 76.
  const visualization::RenderContext context = visualization::makeAreaRenderContext(
      cr, std::floor(cell.x / sample.scale), std::floor(cell.y / sample.scale),
      std::ceil(cell.width / sample.scale) + 1.0, std::ceil(cell.height / sample.scale) + 1.0);
  const SampleRect& left = sample.leftEndpoint;
  visualizer.addActivityEndpoint(context, left.x, left.y, left.width, left.height, style.getLeftEndpoint(), false);
  visualizer.addActivityBar(context, sample.bar.x, sample.bar.y, style.getBarInfo(), sample.bar.width);
  const SampleRect& right = sample.rightEndpoint;
  visualizer.addActivityEndpoint(context, right.x, right.y, right.width, right.height, style.getRightEndpoint(), false);
  // Must come before cairo_restore, as the queued operations need the scale set above.
  visualizer.renderOperations(cr);
  cairo_restore(cr);
}

GridCellBarRenderer::GridCellBarRenderer(std::shared_ptr<BarSampleSource> source) : source_(std::move(source)) {}

void GridCellBarRenderer::Draw(wxGrid& grid, wxGridCellAttr& attr, wxDC& dc, const wxRect& rect, int row, int /*col*/,
                               bool /*isSelected*/) {
  const std::shared_ptr<const schedule::BarDrawingInfo> style = source_->find(grid.GetCellValue(row, 0).utf8_string());
  if (!style) return;
  dc.SetBrush(wxBrush(attr.GetBackgroundColour()));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(rect);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
  // Drawn on the DC's own cairo context, so that it lands under the grid's
  // scrolling and clipping; the DC's user scale is left alone, as setting it
  // on this kind of DC resets the context's whole transformation.
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  // The cast relies on a graphics context whose native context is cairo's. With no context the
  // cell keeps just its background.
  auto* cr = graphics != nullptr ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
  if (cr == nullptr) return;
  drawBarSample(source_->visualizer(), cr, rect, *style, source_->resolutionOf(grid));
}

wxSize GridCellBarRenderer::GetBestSize(wxGrid&, wxGridCellAttr&, wxDC&, int, int) { return wxSize(50, 20); }

wxGridCellRenderer* GridCellBarRenderer::Clone() const { return new GridCellBarRenderer(source_); }

}  // namespace orvanto
