// The user-defined field library dialog over a library of 50 and 500 fields
// (500: on the screen in 100 ms at most), as Info > User Defined Fields opens
// it.
// - BM_UdfLibraryDialogMade: the dialog made, its rows sorted and filled, not
//   shown.
// - BM_UdfLibraryDialogShown: made, shown and its events handled until it is
//   first painted, as the planner waits for it.
// The names mix cases and lengths and are inserted out of their order, so
// that the sort has work to do. Destroying the dialog is not timed. The
// toolkit needs a display: run under xvfb-run.
#include "dialogs/userdefinedfieldsdialog.h"
#include "firstpaint.h"
#include "userdefinedfield.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/listctrl.h>
#include <wx/utils.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace {

schedule::UserDefinedFieldLibrary libraryOf(std::int64_t fields) {
  static const std::array<const char*, 6> stems = {"Inspection", "room", "Cost code", "permit", "Área", "Zone"};
  schedule::UserDefinedFieldLibrary library;
  for (std::int64_t n = 0; n < fields; ++n) {
    // 7919 is a prime that no size here divides: the numbers come out of order.
    const std::int64_t number = (n * 7919) % fields;
    library.insert({schedule::newUuid(), std::string(stems[number % stems.size()]) + " " + std::to_string(number),
                    static_cast<schedule::UserDefinedType>(number % 7)});
  }
  return library;
}

// Times `open` on a fresh dialog over a frame in each iteration; the dialog is
// destroyed and its events handled outside the timing.
template <class Open>
void timeDialog(benchmark::State& state, Open open) {
  const schedule::UserDefinedFieldLibrary library = libraryOf(state.range(0));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  wxYield();
  int rows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto dialog =
        std::make_unique<orvanto::UserDefinedFieldsDialog>(library, frame, "User Defined Fields", wxSize(267, 185));
    open(*dialog);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    rows = dialog->getList()->GetItemCount();
    dialog.reset();
    wxYield();
  }
  frame->Destroy();
  wxYield();
  state.counters["rows"] = rows;
  if (rows != static_cast<int>(library.size())) state.SkipWithError("the list misses fields");
}

void BM_UdfLibraryDialogMade(benchmark::State& state) {
  timeDialog(state, [](orvanto::UserDefinedFieldsDialog&) {});
}
BENCHMARK(BM_UdfLibraryDialogMade)
    ->ArgName("fields")
    ->Arg(50)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_UdfLibraryDialogShown(benchmark::State& state) {
  bool painted = true;
  timeDialog(state, [&painted](orvanto::UserDefinedFieldsDialog& dialog) {
    dialog.Show();
    painted = waitForFirstPaint(dialog) && painted;
  });
  if (!painted) state.SkipWithError("the dialog was never painted");
}
BENCHMARK(BM_UdfLibraryDialogShown)
    ->ArgName("fields")
    ->Arg(50)
    ->Arg(500)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
