// The user-defined field pane of a real project view over a generated
// schedule, in a real toolkit (run under xvfb-run).
//
// BM_UdfPaneUpdateOneActivity: the rows set from one selected activity over
// 50 fields, the selection going back and forth between two activities whose
// values all differ, so that every update changes every row.
// BM_UdfPaneRebuild500Fields: the rows made anew from a library of 500
// fields.
// BM_UdfPaneApplySelectAll: one Number row edited on a Select All of 1k, 10k
// and 100k activities, from the grid's event to the refreshed panes, the
// value switching between two so that every edit writes.
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "userdefinedfield.h"
#include "view/edituserdefinedfields.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/cmdproc.h>
#include <wx/propgrid/propgrid.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fields "Field 0" onwards, their types in turn; each activity holds a value
// of each of the first `held` fields, the activity's own number in it.
std::unique_ptr<schedule::ProjectManager> generatedProject(std::int32_t activities, int fields, int held) {
  std::unique_ptr<schedule::ProjectManager> project = generatedViewedProject(activities, "Fields");
  schedule::ActivityManager& plan = *project->getActiveActivityManager();
  std::vector<schedule::UserDefinedField> added;
  for (int k = 0; k < fields; ++k) {
    const auto type = static_cast<schedule::UserDefinedType>(k % 7);
    added.push_back({schedule::newUuid(), "Field " + std::to_string(k), type});
    plan.addUserDefinedField(added.back());
  }
  std::vector<schedule::Activity*> all;
  plan.getActivities(all);
  const schedule::Instant day(boost::gregorian::date(2025, 3, 14), boost::posix_time::hours(8));
  for (std::size_t at = 0; at < all.size(); ++at) {
    const auto n = static_cast<std::int32_t>(at);
    for (int k = 0; k < held; ++k) {
      const schedule::UserDefinedField& field = added[static_cast<std::size_t>(k)];
      schedule::UserDefinedValue value;
      switch (field.type) {
        case schedule::UserDefinedType::Text:
          value = "remark " + std::to_string(n);
          break;
        case schedule::UserDefinedType::Date:
          value = day + boost::gregorian::days(n % 1000);
          break;
        case schedule::UserDefinedType::Duration:
          value = schedule::BaseSpan(n, schedule::BaseUnit::Days);
          break;
        case schedule::UserDefinedType::Percent:
          value = schedule::percent_t(n / 100.0);
          break;
        case schedule::UserDefinedType::Currency:
          value = schedule::currency_t(n);
          break;
        case schedule::UserDefinedType::Boolean:
          value = n % 2 == 0;
          break;
        case schedule::UserDefinedType::Number:
          value = n + 0.5;
          break;
      }
      all[at]->setUserDefinedData(field.uuid, value);
    }
  }
  return project;
}

class FieldPaneWindow : public BenchProjectWindow {
 public:
  FieldPaneWindow(std::int32_t activities, int fields, int held)
      : BenchProjectWindow(generatedProject(activities, fields, held), "udfpane_bench.ovx") {
    if (view != nullptr) pane = view->windows().fieldsPane;
  }

  bool isOpen() const { return pane != nullptr; }

  orvanto::EditUserDefinedFieldsDialog* pane = nullptr;
};

void BM_UdfPaneUpdateOneActivity(benchmark::State& state) {
  FieldPaneWindow window(1'000, 50, 50);
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const schedule::Activity* first = window.activities()[10];
  const schedule::Activity* second = window.activities()[11];
  timeRefreshesBetween(state, window, first, second, [&] { window.pane->updateFromSelection(); });
}

void BM_UdfPaneRebuild500Fields(benchmark::State& state) {
  FieldPaneWindow window(1'000, 500, 0);
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  for (auto _ : state) window.pane->rebuildProperties();
  state.counters["rows"] = static_cast<double>(window.pane->getGrid()->GetRoot()->GetChildCount());
}

void BM_UdfPaneApplySelectAll(benchmark::State& state) {
  // The seventh field is the first Number field.
  FieldPaneWindow window(static_cast<std::int32_t>(state.range(0)), 7, 0);
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  window.selectAll();
  window.pane->updateFromSelection();
  const schedule::UserDefinedField* number = window.plan().getUserDefinedFields().findByName("Field 6");
  wxPGProperty* row = number ? window.pane->findRow(number->uuid) : nullptr;
  if (row == nullptr) {
    state.SkipWithError("no Number row");
    return;
  }
  bool flip = false;
  for (auto _ : state) {
    if (!window.pane->getGrid()->ChangePropertyValue(row, wxVariant(flip ? 1.5 : 2.5))) {
      state.SkipWithError("the edit was refused");
      return;
    }
    flip = !flip;
    // The pane refreshes once its own event is over.
    pumpEvents();
    state.PauseTiming();
    // The history's saved values would otherwise grow with every iteration.
    window.document->GetCommandProcessor()->ClearCommands();
    state.ResumeTiming();
  }
  state.counters["activities"] = static_cast<double>(window.activities().size());
}

}  // namespace

BENCHMARK(BM_UdfPaneUpdateOneActivity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UdfPaneRebuild500Fields)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UdfPaneApplySelectAll)->Apply(scheduleSizes<1'000, 10'000, 100'000>)->Unit(benchmark::kMillisecond);
