// The cost account editor over a generated, scheduled schedule of 10k and
// 100k activities charged round-robin to 1,000 accounts (a root, 10 groups of
// 99 accounts each): 100,000 activities, the dialog open and painted in
// 300 ms at most, OK in 100 ms at most.
// - BM_CostAccountWorkingCopy: the working copy made and every account's sums
//   taken, as the dialog does before it fills its tree.
// - BM_CostAccountDialogShown: the dialog made, filled, shown and first
//   painted, as the planner waits for it.
// - BM_CostAccountDialogOk: after one group of 100 accounts (a tenth of the
//   activities) was deleted with its activities charged to the root, OK: the
//   command made from the working copy and done on the project. It is undone
//   outside the timing.
// Each dialog is made ten times: making one for the OK takes far longer than
// the OK itself. The toolkit needs a display: run under xvfb-run.
#include "activity.h"
#include "activitymanager.h"
#include "benchsizes.h"
#include "costaccount.h"
#include "costaccountedits.h"
#include "dialogs/costaccountdialog.h"
#include "dialogs/promptradio.h"
#include "editedproject.h"
#include "firstpaint.h"
#include "generatedschedule.h"
#include "projectmanager.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGroups = 10;
constexpr int kAccountsPerGroup = 99;

struct AccountBench {
  std::unique_ptr<editing::EditedProject> edited;
  // The accounts that hold activities, in charging order.
  std::vector<std::shared_ptr<schedule::CostAccount>> accounts;
};

AccountBench makeAccountBench(std::int32_t activities) {
  AccountBench made;
  auto project = std::make_unique<schedule::ProjectManager>();
  project->addStorepoint(generateScheduledStorepoint(activities, "Current"));
  project->addDefaultLayout();
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  auto root = std::make_shared<schedule::CostAccount>("Total Project", &plan);
  for (int g = 0; g < kGroups; ++g) {
    auto group = std::make_shared<schedule::CostAccount>("Group " + std::to_string(g), &plan);
    made.accounts.push_back(group);
    for (int a = 0; a < kAccountsPerGroup; ++a) {
      auto account =
          std::make_shared<schedule::CostAccount>("Account " + std::to_string(g) + "." + std::to_string(a), &plan);
      group->addChild(account);
      made.accounts.push_back(account);
    }
    root->addChild(group);
  }
  plan.setRootCostAccount(root);
  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  for (std::size_t n = 0; n < all.size(); ++n) {
    all[n]->setTotalCost(schedule::currency_t(static_cast<std::int64_t>(1'000 * (n % 1'000 + 1))));
    all[n]->setPhysicalPercentComplete(schedule::percent_t(0.25));
    plan.setCostAccountOf(*all[n], made.accounts[n % made.accounts.size()]->getUuid());
  }
  made.edited = std::make_unique<editing::EditedProject>();
  made.edited->takeOver(std::move(project));
  return made;
}

AccountBench& accountBench(std::int32_t activities) {
  static std::map<std::int32_t, AccountBench> made;
  AccountBench& bench = made[activities];
  if (!bench.edited) bench = makeAccountBench(activities);
  return bench;
}

schedule::ProjectManager& projectOf(AccountBench& bench) { return bench.edited->getProjectManager(); }

void BM_CostAccountWorkingCopy(benchmark::State& state) {
  AccountBench& bench = accountBench(static_cast<std::int32_t>(state.range(0)));
  schedule::ProjectManager& project = projectOf(bench);
  std::size_t accounts = 0;
  for (auto _ : state) {
    editing::CostAccountEdits edits(*project.getActiveActivityManager());
    const editing::CostAccountTotals totals = edits.totals(project.costToDateCalculation);
    accounts = totals.size();
    benchmark::DoNotOptimize(totals.size());
  }
  state.counters["accounts"] = static_cast<double>(accounts);
}
BENCHMARK(BM_CostAccountWorkingCopy)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);

using Submitted = std::vector<std::unique_ptr<editing::CostAccountManipCommand>>;

std::unique_ptr<orvanto::CostAccountDialog> makeDialog(AccountBench& bench, wxWindow* parent, Submitted& submitted) {
  editing::EditedProject& edited = *bench.edited;
  return std::make_unique<orvanto::CostAccountDialog>(
      edited.getProjectManager(),
      [&edited, &submitted](std::unique_ptr<editing::CostAccountManipCommand> command) {
        const bool done = edited.doCommand(*command).succeeded;
        submitted.push_back(std::move(command));
        return done;
      },
      nullptr, parent, "Cost Accounts", wxSize(267, 185));
}

void press(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  wxCommandEvent pressed(wxEVT_BUTTON, id);
  pressed.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(pressed);
}

void BM_CostAccountDialogShown(benchmark::State& state) {
  AccountBench& bench = accountBench(static_cast<std::int32_t>(state.range(0)));
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  wxYield();
  Submitted submitted;
  bool painted = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<orvanto::CostAccountDialog> dialog = makeDialog(bench, frame, submitted);
    dialog->Show();
    painted = waitForFirstPaint(*dialog) && painted;
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    dialog.reset();
    wxYield();
  }
  frame->Destroy();
  wxYield();
  if (!painted) state.SkipWithError("the dialog was never painted");
}
BENCHMARK(BM_CostAccountDialogShown)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Apply(fixedIterations<10>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Answers the delete question at once with its first choice, the root.
class FirstChoice : public wxModalDialogHook {
 protected:
  int Enter(wxDialog* dialog) override {
    if (dynamic_cast<orvanto::PromptRadio*>(dialog) == nullptr) return wxID_NONE;
    press(*dialog, wxID_OK);
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

void BM_CostAccountDialogOk(benchmark::State& state) {
  AccountBench& bench = accountBench(static_cast<std::int32_t>(state.range(0)));
  FirstChoice answer;
  answer.Register();
  Submitted submitted;
  std::size_t changed = 0;
  for (auto _ : state) {
    std::unique_ptr<orvanto::CostAccountDialog> dialog = makeDialog(bench, nullptr, submitted);
    // A group in the middle, with its hundred accounts and their activities.
    dialog->getTree()->Select(dialog->rowOf(bench.accounts[bench.accounts.size() / 2]->getUuid()));
    press(*dialog, 10010);
    changed = dialog->getEdits().changedActivities().size();
    const auto start = std::chrono::steady_clock::now();
    press(*dialog, wxID_OK);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    dialog.reset();
    for (auto at = submitted.rbegin(); at != submitted.rend(); ++at) bench.edited->undoCommand(**at);
    submitted.clear();
  }
  answer.Unregister();
  state.counters["changed"] = static_cast<double>(changed);
  if (changed == 0) state.SkipWithError("the delete moved no activity");
}
BENCHMARK(BM_CostAccountDialogOk)
    ->Apply(scheduleSizes<1'000, 10'000, 100'000>)
    ->Apply(fixedIterations<10>)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
