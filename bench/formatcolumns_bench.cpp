// The Format window's Columns page over a real project view of a generated,
// scheduled schedule of 10k and 100k activities with 100 activity codes (run
// under xvfb-run), on a dialog's notebook as the window holds it.
//
// BM_FormatColumnsOpen: the page made (its available columns built once,
// both lists filled, the preview laid out), shown and destroyed.
// BM_FormatColumnsSearchKeystroke: one character typed into the search
// field, the available list filtered and filled again; the text grows
// through "early start" and starts over.
// BM_FormatColumnsPreview: one paint of the header preview over a table of
// 60 columns, drawn at its client width.
// Counters: the available columns and, for the search, the entries listed.
#include "activitymanager.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "dialogs/formatcolumns.h"
#include "document/projectdocument.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "layout/tablemanager.h"
#include "projectmanager.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCodes = 100;

std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  std::unique_ptr<schedule::ProjectManager> project = generatedViewedProject(activities, "Columns");
  std::vector<schedule::CodeOption> options = assignGroupingCodes(*project->getActiveActivityManager(), kCodes, 5);
  for (std::size_t k = 2; k < options.size(); ++k) options[k].shown = false;
  project->getActiveLayout()->setCodeOptions(options);
  return project;
}

// The project window and a dialog with a notebook, as the Format window
// holds its pages.
class ColumnsPageBench {
  BenchProjectWindow window_;

 public:
  explicit ColumnsPageBench(std::int32_t activities)
      : window_(generatedProject(activities), "formatcolumns_bench.ovx"), view(window_.view) {
    if (view == nullptr) return;
    host = std::make_unique<orvanto::FormatWindowHost>(view->getMenuContext());
    dialog = new wxDialog(view->GetFrame(), wxID_ANY, "Format", wxDefaultPosition, wxSize(900, 640),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    notebook = new wxNotebook(dialog, 10000);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog->SetSizer(sizer);
    dialog->Show();
  }
  ~ColumnsPageBench() {
    if (dialog != nullptr) dialog->Destroy();
    pumpEvents();
  }
  ColumnsPageBench(const ColumnsPageBench&) = delete;
  ColumnsPageBench& operator=(const ColumnsPageBench&) = delete;

  bool isOpen() const { return view != nullptr; }

  orvanto::FormatColumns* addPage() {
    auto* page = new orvanto::FormatColumns(*host, notebook);
    notebook->AddPage(page, "Columns", true);
    dialog->Layout();
    return page;
  }
  void removePages() { notebook->DeleteAllPages(); }

  schedule::Layout& layout() { return *host->document().getProjectManager().getActiveLayout(); }

  orvanto::ProjectView* view = nullptr;
  std::unique_ptr<orvanto::FormatWindowHost> host;
  wxDialog* dialog = nullptr;
  wxNotebook* notebook = nullptr;
};

void BM_FormatColumnsOpen(benchmark::State& state) {
  ColumnsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  std::size_t available = 0;
  for (auto _ : state) {
    orvanto::FormatColumns* page = bench.addPage();
    available = page->availableColumns().size();
    bench.removePages();
  }
  state.counters["available"] = static_cast<double>(available);
}
BENCHMARK(BM_FormatColumnsOpen)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_FormatColumnsSearchKeystroke(benchmark::State& state) {
  ColumnsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  orvanto::FormatColumns* page = bench.addPage();
  const std::string typed = "early start";
  std::size_t at = 0;
  std::size_t listed = 0;
  std::int64_t keystrokes = 0;
  for (auto _ : state) {
    at = at % typed.size() + 1;
    page->getSearch()->SetValue(wxString::FromUTF8(typed.substr(0, at)));
    listed += page->listedColumns().size();
    ++keystrokes;
  }
  state.counters["available"] = static_cast<double>(page->availableColumns().size());
  state.counters["listed"] = static_cast<double>(listed) / static_cast<double>(std::max<std::int64_t>(keystrokes, 1));
}
BENCHMARK(BM_FormatColumnsSearchKeystroke)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_FormatColumnsPreview(benchmark::State& state) {
  ColumnsPageBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  schedule::TableManager& table = bench.layout().getTableManager();
  const std::vector<schedule::TableColumn> defaults = table.getColumns();
  for (int k = static_cast<int>(defaults.size()); k < 60; ++k) {
    schedule::TableColumn column = defaults[static_cast<std::size_t>(k) % defaults.size()];
    column.label += "\n" + std::to_string(k);
    table.addColumn(column);
  }
  orvanto::FormatColumns* page = bench.addPage();
  std::size_t regions = 0;
  for (auto _ : state) {
    const wxImage image = page->drawPreview();
    benchmark::DoNotOptimize(image.GetData());
    regions = page->headerRegions().size();
  }
  if (regions != 60) state.SkipWithError("the preview did not draw 60 columns");
  state.counters["columns"] = static_cast<double>(regions);
}
BENCHMARK(BM_FormatColumnsPreview)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

}  // namespace
