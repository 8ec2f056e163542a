// The activity editor pane of a real project view over a generated, scheduled
// schedule of 10k and 100k activities, in a real toolkit (run under
// xvfb-run): what the pane adds to the form's own work (activityform_bench)
// in its controls, labels and layout.
//
// BM_EditorLoadOneActivity: the pane loads the one selected activity, the
// selection going back and forth between two tasks so that every load
// replaces a loaded one.
// BM_EditorOriginalDurationKey: one key typed in Original Duration, as the
// toolkit delivers it (the text changed, marked modified, the text event
// processed), through the pane's handler with its restyle and relayout.
// BM_EditorLoadAllSelected: the pane loads a selection of every activity,
// which only empties it: from a loaded activity, and again when already
// empty, as every later update of the side panes does.
// BM_EditorEnter: Enter on one changed description with automatic scheduling
// off: with the view's updates held, the pane's part (the change built and
// performed, the pane reloaded, the table focused); and the whole of it with
// the view's update. The Undo and the held update run outside the timing.
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "projectviewupdatehints.h"
#include "view/editactivity.h"
#include "view/projectview.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <vector>

namespace {

using editing::ProjectViewUpdateHints;
using orvanto::EditActivity;

// The generated project opened in its view as the program opens a project,
// automatic scheduling off.
class EditorWindow {
  // First, for the pointers below are taken from it.
  BenchProjectWindow window_;

 public:
  explicit EditorWindow(std::int32_t activities)
      : window_(generatedViewedProject(activities, "Editor"), "activityeditor_bench.ovx"),
        document(window_.document),
        view(window_.view) {
    if (view == nullptr) return;
    editor = view->getActivityEditor();
    document->getProjectManager().getActiveActivityManager()->getActivities(activities_);
  }

  bool isOpen() const { return editor != nullptr; }

  editing::ActivitySelection& selection() const { return document->getEditedProject().getSelection(); }
  // The one activity selected and focused, as a click on its row leaves it;
  // the pane is not told.
  void select(const schedule::Activity* activity) const {
    selection().clear();
    selection().setFocusedActivity(activity);
  }
  void selectAll() const {
    const std::vector<const schedule::Activity*> all(activities_.begin(), activities_.end());
    selection().clear();
    selection().reserve(all.size());
    selection().addActivities(all);
  }

  // Two tasks from the middle of the schedule.
  std::array<const schedule::Activity*, 2> middleTasks() const {
    std::array<const schedule::Activity*, 2> found{};
    std::size_t count = 0;
    for (std::size_t k = activities_.size() / 2; k < activities_.size() && count < found.size(); ++k) {
      if (activities_[k]->getType() == schedule::Activity::Task) found[count++] = activities_[k];
    }
    return found;
  }

  wxTextCtrl* field(int id) const { return dynamic_cast<wxTextCtrl*>(editor->FindWindow(id)); }
  std::size_t activityCount() const { return activities_.size(); }

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;
  EditActivity* editor = nullptr;

 private:
  std::vector<schedule::Activity*> activities_;
};

// The planner types: the field's text changes, marked modified, and the
// field raises its text event.
void typeInto(wxTextCtrl* field, const wxString& text) {
  field->ChangeValue(text);
  field->MarkDirty();
  wxCommandEvent changed(wxEVT_TEXT, field->GetId());
  changed.SetEventObject(field);
  changed.SetString(text);
  field->GetEventHandler()->ProcessEvent(changed);
}

void setSizeCounters(benchmark::State& state, const EditorWindow& window) {
  state.counters["activities"] = static_cast<double>(window.activityCount());
}

void BM_EditorLoadOneActivity(benchmark::State& state) {
  EditorWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const std::array<const schedule::Activity*, 2> shown = window.middleTasks();
  window.select(shown[0]);
  window.editor->loadFromSelection();
  std::size_t turn = 1;
  for (auto _ : state) {
    state.PauseTiming();
    window.select(shown[turn++ & 1U]);
    state.ResumeTiming();
    window.editor->loadFromSelection();
  }
  if (window.editor->getForm().workingCopy().getId() != shown[(turn - 1) & 1U]->getId()) {
    state.SkipWithError("the pane did not show the selected activity");
  }
  setSizeCounters(state, window);
}
BENCHMARK(BM_EditorLoadOneActivity)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMicrosecond);

// Each key types the duration one unit longer or the loaded one back, so
// that every key moves the finish and the remaining duration.
void BM_EditorOriginalDurationKey(benchmark::State& state) {
  EditorWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const schedule::Activity* shown = window.middleTasks()[0];
  window.select(shown);
  window.editor->loadFromSelection();
  wxTextCtrl* originalDuration = window.field(EditActivity::OriginalDurationField);
  const std::array<wxString, 2> texts = {std::to_string(shown->getOriginalDuration().count + 1),
                                         originalDuration->GetValue()};
  std::size_t turn = 0;
  for (auto _ : state) typeInto(originalDuration, texts[turn++ & 1U]);
  const editing::ActivityForm& form = window.editor->getForm();
  if (form.remainingDuration.text != form.originalDuration.text) state.SkipWithError("remaining did not follow");
  // The keys timed were those that move the finish away and back, its label
  // taking the italic font and leaving it, so that each laid the rows out.
  const wxStaticText* finish = window.editor->getLabel(editing::FormRow::Finish);
  typeInto(originalDuration, texts[0]);
  const bool movedAway = finish->GetFont().GetStyle() == wxFONTSTYLE_ITALIC;
  typeInto(originalDuration, texts[1]);
  if (!movedAway || finish->GetFont().GetStyle() == wxFONTSTYLE_ITALIC) {
    state.SkipWithError("the finish label did not follow the keys");
  }
  setSizeCounters(state, window);
}
BENCHMARK(BM_EditorOriginalDurationKey)
    ->ArgName("activities")
    ->Apply(scheduleSizes<10'000, 100'000>)
    ->Unit(benchmark::kMicrosecond);

// Argument 1: the pane shows an activity before each load (1) or is already
// empty (0).
void BM_EditorLoadAllSelected(benchmark::State& state) {
  EditorWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const bool fromLoaded = state.range(1) != 0;
  const schedule::Activity* shown = window.middleTasks()[0];
  window.selectAll();
  window.editor->loadFromSelection();
  for (auto _ : state) {
    if (fromLoaded) {
      state.PauseTiming();
      window.select(shown);
      window.editor->loadFromSelection();
      window.selectAll();
      state.ResumeTiming();
    }
    window.editor->loadFromSelection();
  }
  if (window.editor->IsThisEnabled() || window.editor->getForm().isOneSelected()) {
    state.SkipWithError("the pane did not empty");
  }
  setSizeCounters(state, window);
  state.counters["selected"] = static_cast<double>(window.selection().size());
}
BENCHMARK(BM_EditorLoadAllSelected)
    ->ArgNames({"activities", "loaded"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {{1, 0}});
    })
    ->Unit(benchmark::kMicrosecond);

// Argument 1: the view's updates held while Enter runs (1), the pane's part
// alone, or run within it (0), the whole Enter.
void BM_EditorEnter(benchmark::State& state) {
  EditorWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view was not made");
    return;
  }
  const bool held = state.range(1) != 0;
  const schedule::Activity* shown = window.middleTasks()[0];
  const std::string id = shown->getId();
  window.select(shown);
  window.view->postHint(ProjectViewUpdateHints::AllPanesAndSidePanes, "selection");
  wxTextCtrl* description = window.field(EditActivity::DescriptionField);
  const wxString changed = description->GetValue() + " (checked)";
  wxCommandProcessor& commands = *window.document->GetCommandProcessor();
  for (auto _ : state) {
    state.PauseTiming();
    typeInto(description, changed);
    if (held) window.view->holdUpdates();
    state.ResumeTiming();
    const bool committed = window.editor->enter();
    state.PauseTiming();
    if (!committed) {
      state.SkipWithError("the change was not committed");
      if (held) window.view->releaseUpdates();
      break;
    }
    // Undone within the hold, the change and its undo are one update.
    commands.Undo();
    if (held) window.view->releaseUpdates();
    state.ResumeTiming();
  }
  const schedule::Activity* after =
      window.document->getProjectManager().getActiveActivityManager()->findActivityById(id);
  if (after == nullptr || wxString::FromUTF8(after->getDescription()) == changed) {
    state.SkipWithError("the change was not undone");
  }
  setSizeCounters(state, window);
}
BENCHMARK(BM_EditorEnter)
    ->ArgNames({"activities", "held"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {{1, 0}});
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
