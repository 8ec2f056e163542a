// The "Task Notes Editor" pane of a real project view over a generated,
// scheduled schedule of 10k and 100k activities, shown docked beside the
// activity editor, in a real toolkit (run under xvfb-run).
//
// BM_TaskNotesLoad: the selection moves between two tasks whose notes are ten
// lines of some 600 characters in all, and the pane loads the newly selected
// activity's notes. Argument 1 says what is timed: the pane's own load, the
// notes put into it and its controls enabled as the activity editor does on
// a load (0); or the editor's whole load of the selection, the notes
// included (1).
#include "activity.h"
#include "activitymanager.h"
#include "activityselection.h"
#include "benchprojectwindow.h"
#include "benchsizes.h"
#include "document/projectdocument.h"
#include "editedproject.h"
#include "projectmanager.h"
#include "view/dockpanes.h"
#include "view/editactivity.h"
#include "view/projectview.h"
#include "view/tasknotes.h"

#include <benchmark/benchmark.h>
#include <wx/textctrl.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::string notesOfTask(int task) {
  std::string notes;
  for (int line = 0; line < 10; ++line) {
    notes += "Task " + std::to_string(task) + ", line " + std::to_string(line) +
             ": check the piles, the rebar and the pour sequence before the slab goes in.\n";
  }
  return notes;
}

class NotesWindow {
  // First, for the pointers below are taken from it.
  BenchProjectWindow window_;

 public:
  explicit NotesWindow(std::int32_t activities)
      : window_(generatedViewedProject(activities, "Notes"), "tasknotes_bench.ovx"),
        document(window_.document),
        view(window_.view) {
    if (view == nullptr) return;
    notes = view->getTaskNotes();
    editor = view->getActivityEditor();
    if (!view->isDockPaneShown(orvanto::dockpane::TaskNotes)) view->toggleDockPane(orvanto::dockpane::TaskNotes);
    std::vector<schedule::Activity*> all;
    document->getProjectManager().getActiveActivityManager()->getActivities(all);
    activityCount = all.size();
    std::size_t found = 0;
    for (std::size_t k = all.size() / 2; k < all.size() && found < tasks.size(); ++k) {
      if (all[k]->getType() != schedule::Activity::Task) continue;
      all[k]->setNotes(notesOfTask(static_cast<int>(found)));
      tasks[found++] = all[k];
    }
    if (found < tasks.size()) tasks = {};
    pumpEvents();
  }

  bool isOpen() const { return notes != nullptr && editor != nullptr && tasks[1] != nullptr; }

  // The one activity selected and focused, as a click on its row leaves it;
  // the panes are not told.
  void select(const schedule::Activity* activity) const {
    editing::ActivitySelection& selection = document->getEditedProject().getSelection();
    selection.clear();
    selection.setFocusedActivity(activity);
  }

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;
  orvanto::TaskNotes* notes = nullptr;
  orvanto::EditActivity* editor = nullptr;
  std::array<schedule::Activity*, 2> tasks{};
  std::size_t activityCount = 0;
};

void BM_TaskNotesLoad(benchmark::State& state) {
  NotesWindow window(static_cast<std::int32_t>(state.range(0)));
  if (!window.isOpen()) {
    state.SkipWithError("the view or its two tasks were not made");
    return;
  }
  const bool wholeEditor = state.range(1) != 0;
  std::size_t turn = 0;
  for (auto _ : state) {
    const schedule::Activity* shown = window.tasks[turn++ & 1U];
    if (wholeEditor) {
      state.PauseTiming();
      window.select(shown);
      state.ResumeTiming();
      window.editor->loadFromSelection();
    } else {
      window.notes->setNotes(wxString::FromUTF8(shown->getNotes()));
      window.notes->enableControls(true);
    }
  }
  if (window.notes->getNotes().utf8_string() != window.tasks[(turn - 1) & 1U]->getNotes()) {
    state.SkipWithError("the pane did not show the selected activity's notes");
  }
  state.counters["activities"] = static_cast<double>(window.activityCount);
}
BENCHMARK(BM_TaskNotesLoad)
    ->ArgNames({"activities", "editor"})
    ->Apply([](benchmark::internal::Benchmark* b) {
      applyScheduleSizes(b, {10'000, 100'000}, {{0, 1}});
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace
