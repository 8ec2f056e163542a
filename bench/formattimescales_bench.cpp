// The Format window's Timescale page over a real project view of a generated,
// scheduled schedule of 10k and 100k activities, in a real toolkit (run under
// xvfb-run).
//
// BM_TimescaleTierChange: the planner picks another unit in tier 2's Display
// choice, as the toolkit delivers it: the page's working copy written, the
// document marked, every tier's controls shown again and the preview header
// rebuilt and measured. The unit goes back and forth between weeks and months
// so that each change is one.
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "dialogs/formattimescalesdlg.h"
#include "dialogs/timescaletier.h"
#include "view/formatwindowhost.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>

#include <array>
#include <memory>

namespace {

// The generated project in its view, as the program opens one, and the
// Timescale page on a notebook in a dialog over it, as the Format window
// holds it.
class TimescalePageWindow {
 public:
  explicit TimescalePageWindow(std::int32_t activities)
      : window_(generatedViewedProject(activities, "Timescale"), "formattimescales_bench.ovx") {
    if (!window_.isOpen()) return;
    host_ = std::make_unique<orvanto::FormatWindowHost>(window_.view->getMenuContext());
    dialog_ = new wxDialog(window_.view->GetFrame(), wxID_ANY, "Format", wxDefaultPosition, wxSize(600, 500),
                           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* notebook = new wxNotebook(dialog_, 10000);
    page = new orvanto::FormatTimescalesDlg(*host_, notebook);
    notebook->AddPage(page, "Timescale");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(notebook, 1, wxEXPAND);
    dialog_->SetSizer(sizer);
    dialog_->Show();
    pumpEvents();
  }
  ~TimescalePageWindow() {
    if (dialog_ != nullptr) dialog_->Destroy();
    pumpEvents();
  }
  TimescalePageWindow(const TimescalePageWindow&) = delete;
  TimescalePageWindow& operator=(const TimescalePageWindow&) = delete;

  orvanto::FormatTimescalesDlg* page = nullptr;

 private:
  BenchProjectWindow window_;
  std::unique_ptr<orvanto::FormatHost> host_;
  wxDialog* dialog_ = nullptr;
};

// The planner picks `item` in the choice: the selection moves and the
// choice raises its event.
void pick(wxChoice& choice, int item) {
  choice.SetSelection(item);
  wxCommandEvent event(wxEVT_CHOICE, choice.GetId());
  event.SetEventObject(&choice);
  event.SetInt(item);
  event.SetString(choice.GetString(item));
  choice.ProcessWindowEvent(event);
}

void BM_TimescaleTierChange(benchmark::State& state) {
  TimescalePageWindow window(static_cast<std::int32_t>(state.range(0)));
  if (window.page == nullptr) {
    state.SkipWithError("the view was not made");
    return;
  }
  wxChoice& display = *window.page->getTier(1)->getDisplay();
  const std::array<int, 2> items = {display.FindString("Weeks"), display.FindString("Months")};
  std::size_t turn = 0;
  for (auto _ : state) pick(display, items[turn++ & 1U]);
  const schedule::BaseUnit last = window.page->getWorkingTiers().tiers[1].unit;
  const schedule::BaseUnit expected = (turn & 1U) != 0 ? schedule::BaseUnit::Weeks : schedule::BaseUnit::Months;
  if (last != expected) state.SkipWithError("the tier did not follow the choice");
  state.counters["activities"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_TimescaleTierChange)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMillisecond);

}  // namespace
