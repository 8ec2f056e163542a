// The "Text Editor" pane over a generated project of 10k and 100k activities
// whose network layout holds 1,000 free texts (1 ms at most for each step):
// - BM_LooseTextApplyEdits: one keystroke written into the edited text and
//   the update hint sent, to a document without views, so no repaint;
// - BM_LooseTextSynchronize: the editor moving on between two texts, the
//   former one loaded and compared, the next one loaded into the boxes;
// - BM_LooseTextSynchronizeCommitting: the same, the former text edited, so
//   that the move submits its "Change text" step.
// Runs under xvfb-run.
#include "benchsizes.h"
#include "dialogs/loosetextedit.h"
#include "dialogs/loosetexthost.h"
#include "document/projectcommandprocessor.h"
#include "document/projectdocument.h"
#include "generatedschedule.h"
#include "layout/layout.h"
#include "looseitemview.h"
#include "projectmanager.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace orvanto;

constexpr int kTexts = 1'000;

// The view's edited text, as the free text commands keep it.
class BenchItems : public editing::LooseItemView {
 public:
  std::int32_t getEditedLooseText() const override { return edited; }
  void setEditedLooseText(std::int32_t id) override { edited = id; }
  std::int32_t setSelectedLooseImage(std::int32_t) override { return -1; }
  void clearSelectedLooseImage() override {}
  bool isTextEditorShown() const override { return true; }
  void hideTextEditor() override {}

  std::int32_t edited = -1;
};

// The view as the editor sees it, over a document without a view.
class BenchHost : public LooseTextHost {
 public:
  explicit BenchHost(ProjectDocument& document) : document_(document) {}

  ProjectDocument* document() const override { return &document_; }
  std::int32_t editedLooseTextId() const override { return items_.edited; }
  bool hasEditedLooseText() const override { return layout().hasLooseText(items_.edited); }
  schedule::LooseText getEditedLooseText() const override { return layout().getLooseText(items_.edited); }
  editing::LooseItemView* looseItemView() override { return &items_; }
  void showLooseTextEditor(bool) override {}
  void focusMainFrame() override {}

  void setEditedLooseText(std::int32_t id) { items_.edited = id; }

 private:
  schedule::Layout& layout() const { return *document_.getProjectManager().getActiveLayout(); }

  ProjectDocument& document_;
  BenchItems items_;
};

struct EditorBench {
  explicit EditorBench(std::int32_t activities) {
    auto project = generateComparedProject(activities);
    schedule::Layout& layout = *project->getActiveLayout();
    layout.setViewKind(schedule::Layout::Network);
    const schedule::Instant date = project->getActiveStorepoint()->dataDate;
    for (int i = 0; i < kTexts; ++i) {
      const std::int32_t id = layout.addLooseText(schedule::LooseText(
          date, "Note " + std::to_string(i), i % 40,
          {"Georgia", 12, schedule::font_t::Roman, schedule::font_t::Bold, schedule::font_t::NormalStyle, false}));
      if (i == kTexts / 3 || i == 2 * kTexts / 3) ids[i == kTexts / 3 ? 0 : 1] = id;
    }
    document = new ProjectDocument;
    document->setProjectManager(std::move(project));
    document->SetCommandProcessor(new ProjectCommandProcessor);
    host = std::make_unique<BenchHost>(*document);
    frame = new wxFrame(nullptr, wxID_ANY, "Text Editor", wxDefaultPosition, wxSize(250, 160));
    editor = new LooseTextEdit(host.get(), frame);
    frame->Show();
    host->setEditedLooseText(ids[0]);
    editor->synchronize();
  }
  ~EditorBench() {
    editor->forgetHost();
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    delete document;
  }

  ProjectDocument* document = nullptr;
  std::unique_ptr<BenchHost> host;
  wxFrame* frame = nullptr;
  LooseTextEdit* editor = nullptr;
  std::array<std::int32_t, 2> ids{};
};

void BM_LooseTextApplyEdits(benchmark::State& state) {
  EditorBench bench(static_cast<std::int32_t>(state.range(0)));
  wxTextCtrl* box = bench.editor->getTextBox();
  std::size_t turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    box->ChangeValue(++turn % 2 ? "Crane arrives" : "Crane leaves");
    state.ResumeTiming();
    bench.editor->applyEdits();
  }
}

void synchronizeBetweenTwo(benchmark::State& state, bool edited) {
  EditorBench bench(static_cast<std::int32_t>(state.range(0)));
  std::size_t turn = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (edited) {
      bench.editor->getTextBox()->ChangeValue("Edited " + std::to_string(turn));
      bench.editor->applyEdits();
    }
    bench.host->setEditedLooseText(bench.ids[turn % 2]);
    ++turn;
    state.ResumeTiming();
    bench.editor->synchronize();
  }
  const auto* processor = dynamic_cast<ProjectCommandProcessor*>(bench.document->GetCommandProcessor());
  state.counters["steps"] = static_cast<double>(processor->GetCommands().GetCount());
}

void BM_LooseTextSynchronize(benchmark::State& state) { synchronizeBetweenTwo(state, false); }
void BM_LooseTextSynchronizeCommitting(benchmark::State& state) { synchronizeBetweenTwo(state, true); }

void sizes(benchmark::internal::Benchmark* b) { applyScheduleSizes(b, {10'000, 100'000}); }

BENCHMARK(BM_LooseTextApplyEdits)->ArgName("activities")->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LooseTextSynchronize)->ArgName("activities")->Apply(sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LooseTextSynchronizeCommitting)->ArgName("activities")->Apply(sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
