// The Format window over a real project view of a generated, scheduled
// schedule of 10k and 100k activities with 100 activity codes, two of them
// grouping, in a real toolkit (run under xvfb-run). The window holds every
// page the program has (formatpagetable.h); a page it lacks is an empty tab.
//
// BM_OptionsWindowOpen: the window made with all its pages, shown and
// destroyed, as an opener does it.
// BM_OptionsWindowApplies: OK on a window that was opened and not touched:
// every page applied and the window's hint merged, the view held; the one
// update this leads to runs outside the timing.
// BM_OptionsWindowUpdate: that one update, the view running what OK merged.
#include "activitymanager.h"
#include "benchsizes.h"
#include "dialogs/formathost.h"
#include "dialogs/optionswindow.h"
#include "document/projectdocument.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "storepoint.h"
#include "uuid.h"
#include "view/formatwindowhost.h"
#include "view/projecttemplate.h"
#include "view/projectview.h"
#include "view/schedulemenu.h"
#include "view/viewmenuhandlers.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/docmdi.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;

constexpr int kCodes = 100;

std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities) {
  auto project = std::make_unique<schedule::ProjectManager>();
  std::unique_ptr<schedule::Storepoint> storepoint = generateScheduledStorepoint(activities, "Current");
  std::vector<schedule::CodeOption> options = assignGroupingCodes(*storepoint->activityManager, kCodes, 5);
  // Two codes group the rows, as a planner's layout usually has it.
  for (std::size_t k = 2; k < options.size(); ++k) options[k].shown = false;
  const schedule::Uuid storepointUuid = storepoint->uuid;
  project->addStorepoint(std::move(storepoint));
  auto layout = std::make_unique<schedule::Layout>("Format", schedule::newUuid());
  const schedule::Uuid layoutUuid = layout->getUuid();
  layout->setActiveStorepoint(storepointUuid, "Current");
  layout->setCodeOptions(options);
  project->addLayout(std::move(layout));
  project->setActiveLayout(layoutUuid);
  return project;
}

void pumpEvents() {
  wxYield();
  // Windows destroyed meanwhile go at idle time.
  wxTheApp->ProcessIdle();
}

// The view's host, whose release only counts while `deferRelease` is set, so
// that OK's own work is timed without the update it leads to.
class DeferringHost : public orvanto::FormatWindowHost {
 public:
  using FormatWindowHost::FormatWindowHost;
  void releaseUpdates() override {
    if (deferRelease) {
      ++deferred;
      return;
    }
    FormatWindowHost::releaseUpdates();
  }
  bool deferRelease = false;
  int deferred = 0;
};

// The generated project opened in its view as the program opens a project,
// with automatic scheduling off.
class FormatWindowBench {
 public:
  explicit FormatWindowBench(std::int32_t activities) {
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) wxImage::AddHandler(new wxPNGHandler);
    manager_ = std::make_unique<wxDocManager>();
    // The manager owns it.
    new orvanto::ProjectTemplate(manager_.get(), wxCLASSINFO(orvanto::ProjectDocument),
                                 wxCLASSINFO(orvanto::ProjectView));
    parent_ =
        new wxDocMDIParentFrame(manager_.get(), nullptr, wxID_ANY, "Orvanto", wxDefaultPosition, wxSize(1200, 900));
    parent_->CreateStatusBar(5);
    wxTheApp->SetTopWindow(parent_);
    parent_->Show();
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "optionswindow_bench.ovx";
    document = dynamic_cast<orvanto::ProjectDocument*>(
        manager_->CreateDocument(wxString::FromUTF8(path.string()), wxDOC_NEW | wxDOC_SILENT));
    if (document == nullptr) return;
    document->setProjectManager(generatedProject(activities));
    view = dynamic_cast<orvanto::ProjectView*>(document->GetDocumentTemplate()->CreateView(document));
    if (view == nullptr) return;
    view->getMenuHandlers().get<orvanto::ScheduleMenu>().setAutoScheduling(false);
    view->postHint(ProjectViewUpdateHints::ReorganizedAll, "document opened");
    host = std::make_unique<DeferringHost>(view->getMenuContext());
    pumpEvents();
  }
  ~FormatWindowBench() {
    host.reset();
    if (document != nullptr) {
      for (const auto& layout : document->getProjectManager().getLayouts()) layout->setModified(false);
      document->Modify(false);
    }
    manager_->CloseDocuments(true);
    wxTheApp->SetTopWindow(nullptr);
    parent_->Destroy();
    pumpEvents();
  }
  FormatWindowBench(const FormatWindowBench&) = delete;
  FormatWindowBench& operator=(const FormatWindowBench&) = delete;

  bool isOpen() const { return view != nullptr; }

  std::unique_ptr<orvanto::OptionsWindow> open() {
    return std::make_unique<orvanto::OptionsWindow>(*host, view->GetFrame(), orvanto::formatpage::Timescale);
  }

  static void clickOk(orvanto::OptionsWindow& window) {
    wxWindow* button = window.FindWindow(wxID_OK);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
  }

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;
  std::unique_ptr<DeferringHost> host;

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
};

void BM_OptionsWindowOpen(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  for (auto _ : state) {
    std::unique_ptr<orvanto::OptionsWindow> window = bench.open();
    window->Show();
    window.reset();
  }
  pumpEvents();
}
BENCHMARK(BM_OptionsWindowOpen)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_OptionsWindowApplies(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  bench.host->deferRelease = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<orvanto::OptionsWindow> window = bench.open();
    state.ResumeTiming();
    FormatWindowBench::clickOk(*window);
    state.PauseTiming();
    bench.host->deferRelease = false;
    bench.host->releaseUpdates();
    bench.host->deferRelease = true;
    window.reset();
    state.ResumeTiming();
  }
  if (bench.host->deferred != static_cast<int>(state.iterations())) state.SkipWithError("OK did not release once");
}
BENCHMARK(BM_OptionsWindowApplies)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

void BM_OptionsWindowUpdate(benchmark::State& state) {
  FormatWindowBench bench(static_cast<std::int32_t>(state.range(0)));
  if (!bench.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  bench.host->deferRelease = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<orvanto::OptionsWindow> window = bench.open();
    FormatWindowBench::clickOk(*window);
    bench.host->deferRelease = false;
    if (bench.view->getUpdatePipeline().getPendingHint().getFlags() == 0) state.SkipWithError("OK merged nothing");
    state.ResumeTiming();
    bench.host->releaseUpdates();
    state.PauseTiming();
    bench.host->deferRelease = true;
    window.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_OptionsWindowUpdate)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

}  // namespace
