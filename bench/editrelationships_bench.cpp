// The relationship editor filled with 10, 100 and 1,000 relationships of a
// generated, scheduled schedule of 10,000 and 100,000 activities (and 10 of
// 1,000): the dialog
// made, its rows' controls created and laid out once, as the chart's "Edit
// Relationships..." opens it (100 rows: 150 ms at most). Destroying it is not
// timed. The toolkit needs a display: run under xvfb-run.
#include "activity.h"
#include "activitymanager.h"
#include "dialogs/editrelationships.h"
#include "dialogs/editrelationshipshost.h"
#include "dialogs/fieldlistctrl.h"
#include "generatedschedule.h"
#include "projectmanager.h"
#include "relationship.h"

#include <benchmark/benchmark.h>
#include <glog/logging.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The project alone: the editor's OK and Lag To are not timed here.
class ProjectOnlyHost final : public orvanto::EditRelationshipsHost {
 public:
  explicit ProjectOnlyHost(schedule::ProjectManager& project) : project_(project) {}
  schedule::ProjectManager* project() override { return &project_; }
  bool submit(std::unique_ptr<editing::Command>) override { return false; }
  editing::CommandMessages* commandMessages() override { return nullptr; }
  std::optional<editing::RelationshipSpec> lagTo(const editing::RelationshipSpec& relationship) override {
    return relationship;
  }

 private:
  schedule::ProjectManager& project_;
};

// The first `count` relationships met walking the activities in the
// schedule's order and each one's successors.
std::vector<editing::RelationshipSpec> someRelationships(const schedule::ActivityManager& schedule, std::size_t count) {
  std::vector<editing::RelationshipSpec> relationships;
  for (auto it = schedule.activitiesBegin(); it != schedule.activitiesEnd() && relationships.size() < count; ++it) {
    for (const schedule::Relationship& relationship : (*it)->getSuccessors()) {
      if (relationships.size() == count) break;
      relationships.emplace_back(relationship);
    }
  }
  return relationships;
}

void BM_EditRelationshipsFilled(benchmark::State& state) {
  const auto rows = static_cast<std::size_t>(state.range(0));
  schedule::ProjectManager& project = exportedProject(static_cast<std::int32_t>(state.range(1)));
  const std::vector<editing::RelationshipSpec> relationships =
      someRelationships(*project.getActiveActivityManager(), rows);
  if (relationships.size() != rows) {
    state.SkipWithError("the schedule has too few relationships");
    return;
  }
  ProjectOnlyHost host(project);
  auto* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(800, 600));
  frame->Show();
  std::size_t shown = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto dialog = std::make_unique<orvanto::EditRelationships>(&host, relationships, frame, "Edit Relationships",
                                                               wxDefaultPosition, wxSize(267, 185));
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    shown = dialog->getFieldList()->getRowCount();
    dialog.reset();
  }
  frame->Destroy();
  wxTheApp->ProcessPendingEvents();
  if (shown != rows) state.SkipWithError("not every relationship got its row");
  state.counters["rows"] = static_cast<double>(shown);
}
BENCHMARK(BM_EditRelationshipsFilled)
    ->ArgNames({"rows", "activities"})
    // The tests' smoke run takes this one alone.
    ->Args({10, 1'000})
    ->Args({10, 10'000})
    ->Args({100, 10'000})
    ->Args({1'000, 10'000})
    ->Args({10, 100'000})
    ->Args({100, 100'000})
    ->Args({1'000, 100'000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  google::InitGoogleLogging(argv[0]);
  FLAGS_logtostderr = false;
  FLAGS_stderrthreshold = google::GLOG_FATAL;
  wxApp::SetInstance(new wxApp);
  int wxArgc = 1;
  char* wxArgv[] = {argv[0], nullptr};
  if (!wxEntryStart(wxArgc, wxArgv)) {
    std::cerr << "The toolkit did not start: run under xvfb-run\n";
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  wxEntryCleanup();
  return 0;
}
