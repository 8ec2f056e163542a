// The Format window's Bars page over a real project view of a generated,
// scheduled schedule of 10k and 100k activities whose layout compares five
// storepoints: its 7 styles and their 30 comparison copies make 37 rows, each
// with a drawn sample (run under xvfb-run).
//
// BM_FormatBarsBuild: the page made on a notebook with its 37 rows, and laid
// out.
// BM_FormatBarsRegionPictures: the eleven region pictures of "Bar Activity"
// drawn and made bitmaps, at the sizes the shown page gives its buttons.
// BM_FormatBarsRegionClick: a click on a region button, as the planner makes
// it: the section shown and the pictures drawn again.
// BM_FormatBarsGridSample: one row's sample drawn by the grid's renderer,
// its style looked up by name as every repaint does.
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "dialogs/barregionpreview.h"
#include "dialogs/formatbars.h"
#include "dialogs/gridcellbarrenderer.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "schedulevisualizer.h"
#include "uuid.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <array>
#include <memory>
#include <string>

namespace {

// Five comparisons with six copied styles each give the 30 copies, and 7 + 30 = 37 is the count
// BM_FormatBarsBuild insists on, so changing this number means changing that check too.
constexpr int kComparedStorepoints = 5;

// The comparisons carry newly made ids rather than those of storepoints in the project. All five
// are added before the one sync, which brings the layout's bars in line with them.
std::unique_ptr<schedule::ProjectManager> comparedProject(std::int32_t activities) {
  std::unique_ptr<schedule::ProjectManager> project = generatedViewedProject(activities, "Bars");
  schedule::Layout* layout = project->getActiveLayout();
  for (int k = 0; k < kComparedStorepoints; ++k) {
    layout->addComparison("Baseline " + std::to_string(k + 1), schedule::newUuid());
  }
  layout->syncComparisonBars();
  return project;
}

// Holds the project window, the host made from its view and a dialog with an empty notebook. The
// window is declared first so that it is destroyed last, after the host that was built from its
// menu context. When the view could not be made, host, dialog and notebook stay null, so a
// benchmark must ask isOpen() before it adds a page.
class BarsPageBench {
  BenchProjectWindow window_;

 public:
  explicit BarsPageBench(std::int32_t activities) : window_(comparedProject(activities), "formatbars_bench.ovx") {
    if (window_.view == nullptr) return;
    host = std::make_unique<orvanto::FormatWindowHost>(window_.view->getMenuContext());
    dialog = new wxDialog(window_.view->GetFrame(), wxID_ANY, "Format");
    notebook = new wxNotebook(dialog, 10000);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog->SetSizer(sizer);
  }
  // Destroy() only queues a top-level window for deletion. Pumping the events here lets the dialog
  // and its pages go while the host they were given still exists, since members are destroyed
  // after this body.
  ~BarsPageBench() {
    if (dialog != nullptr) dialog->Destroy();
    pumpEvents();
  }
  BarsPageBench(const BarsPageBench&) = delete;
  BarsPageBench& operator=(const BarsPageBench&) = delete;

  bool isOpen() const { return window_.view != nullptr; }
  std::size_t styles() const { return window_.document ? layout().getBars().size() : 0; }
  schedule::Layout& layout() const { return *window_.view->getVisualizedProject()->getActiveLayout(); }

  // The notebook owns the page, so the returned pointer holds until the pages are deleted or the
  // dialog goes. Fit() sizes the dialog around the page and is part of what BM_FormatBarsBuild
  // times.
  orvanto::FormatBars* addPage() {
    auto* page = new orvanto::FormatBars(*host, notebook);
    notebook->AddPage(page, "Bars");
    dialog->Fit();
    return page;
  }

  // The page shown with "Bar Activity" chosen and its left endpoint region.
  orvanto::FormatBars* shownPage() {
    orvanto::FormatBars* page = addPage();
    dialog->Show();
    // The toolkit has to handle the show and size events first, so that the region buttons have
    // their final sizes before a picture is asked for.
    pumpEvents();
    auto* grid = dynamic_cast<wxGrid*>(page->FindWindow(orvanto::FormatBars::kGridId));
    for (int row = 0; grid != nullptr && row < grid->GetNumberRows(); ++row) {
      if (grid->GetCellValue(row, 0) == "Bar Activity") grid->SetGridCursor(row, 0);
    }
    clickRegion(*page, orvanto::BarRegion::LeftEndpoint);
    pumpEvents();
    return page;
  }

  // Region values start at 1 and the button ids follow them without gaps: region 1 has
  // kFirstRegionId itself, region 3 has kFirstRegionId + 2. ProcessEvent runs the handler before
  // it returns, so a timed click includes all the work the handler does directly.
  static void clickRegion(orvanto::FormatBars& page, orvanto::BarRegion region) {
    const wxWindowID id = orvanto::FormatBars::kFirstRegionId + static_cast<int>(region) - 1;
    wxWindow* button = page.FindWindow(id);
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  std::unique_ptr<orvanto::FormatWindowHost> host;
  wxDialog* dialog = nullptr;
  wxNotebook* notebook = nullptr;
};

void BM_FormatBarsBuild(benchmark::State& state) {
  BarsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  if (bench.styles() != 37) state.SkipWithError("the layout does not hold 37 styles");
  for (auto _ : state) {
    bench.addPage();
    // Deleting the page is left out of the figure, and each iteration starts with an empty
    // notebook again.
    state.PauseTiming();
    bench.notebook->DeleteAllPages();
    state.ResumeTiming();
  }
  state.counters["styles"] = static_cast<double>(bench.styles());
}
BENCHMARK(BM_FormatBarsBuild)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_FormatBarsRegionPictures(benchmark::State& state) {
  BarsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  orvanto::FormatBars* page = bench.shownPage();
  if (page->currentBar() == nullptr) {
    state.SkipWithError("no style was chosen");
    return;
  }
  // Regions count from 1 and the array from 0, hence the k - 1 throughout. The sizes are read once
  // before the timing; a region without a valid bitmap is drawn at 60 by 25 instead.
  std::array<wxSize, orvanto::kBarRegionCount> sizes;
  for (int k = 1; k <= orvanto::kBarRegionCount; ++k) {
    const wxBitmap shown = page->regionBitmap(static_cast<orvanto::BarRegion>(k));
    sizes[static_cast<std::size_t>(k - 1)] = shown.IsOk() ? shown.GetSize() : wxSize(60, 25);
  }
  orvanto::BarRegionPicture picture;
  picture.style = page->currentBar();
  picture.selected = orvanto::BarRegion::LeftEndpoint;
  picture.leftEndpointWidth = sizes[static_cast<std::size_t>(orvanto::BarRegion::LeftEndpoint) - 1].x;
  picture.highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
  visualization::ScheduleVisualizer& visualizer = page->sampleSource().visualizer();
  // One iteration draws the whole set of regions, so the reported time is for all the pictures
  // together, including turning each into a bitmap.
  for (auto _ : state) {
    for (int k = 1; k <= orvanto::kBarRegionCount; ++k) {
      picture.region = static_cast<orvanto::BarRegion>(k);
      wxBitmap bitmap(orvanto::drawBarRegion(visualizer, picture, sizes[static_cast<std::size_t>(k - 1)]));
      benchmark::DoNotOptimize(bitmap);
    }
  }
  state.counters["width"] = sizes[0].x;
  state.counters["height"] = sizes[0].y;
}
BENCHMARK(BM_FormatBarsRegionPictures)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_FormatBarsRegionClick(benchmark::State& state) {
  BarsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  orvanto::FormatBars* page = bench.shownPage();
  // shownPage() leaves the left endpoint selected, and these three take turns (0, 1, 2, 0), so
  // every click moves to a different region. No events are pumped in between, so repaints still
  // waiting in the queue are not timed.
  const std::array regions = {orvanto::BarRegion::TopLeft, orvanto::BarRegion::CenterBar,
                              orvanto::BarRegion::RightEndpoint};
  std::size_t next = 0;
  for (auto _ : state) {
    BarsPageBench::clickRegion(*page, regions[next]);
    next = (next + 1) % regions.size();
  }
}
BENCHMARK(BM_FormatBarsRegionClick)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_FormatBarsGridSample(benchmark::State& state) {
  BarsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  orvanto::FormatBars* page = bench.shownPage();
  auto* grid = dynamic_cast<wxGrid*>(page->FindWindow(orvanto::FormatBars::kGridId));
  // The last row: the lookup by name walks the whole list.
  const int row = grid->GetNumberRows() - 1;
  // The grid hands out both the renderer and the attribute with a reference added for the caller,
  // which the two DecRef() calls after the loop give back.
  wxGridCellRenderer* renderer = grid->GetCellRenderer(row, 2);
  wxGridCellAttr* attr = grid->GetOrCreateCellAttr(row, 2);
  // Drawing goes to a bitmap in memory of exactly the cell's size, so the figure holds the
  // renderer's work without the grid's own painting.
  wxBitmap bitmap(100, 21, 24);
  wxMemoryDC dc(bitmap);
  const wxRect cell(0, 0, 100, 21);
  for (auto _ : state) renderer->Draw(*grid, *attr, dc, cell, row, 2, false);
  dc.SelectObject(wxNullBitmap);
  attr->DecRef();
  renderer->DecRef();
}
BENCHMARK(BM_FormatBarsGridSample)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
