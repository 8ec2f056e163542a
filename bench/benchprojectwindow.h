#pragma once
// A generated project opened in a real project view as the program opens one,
// for the benchmarks of the view's panes and windows (run under xvfb-run).

#include "projectmanager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class wxDocManager;
class wxDocMDIParentFrame;

namespace editing {
class ActivitySelection;
}

namespace orvanto {
class ProjectDocument;
class ProjectView;
}  // namespace orvanto

// One generated, scheduled storepoint "Current" of that size, shown by the
// active bar chart layout `layoutName`.
std::unique_ptr<schedule::ProjectManager> generatedViewedProject(std::int32_t activities,
                                                                 const std::string& layoutName);

// Runs the toolkit's pending events, and then its idle time, when windows
// destroyed meanwhile go.
void pumpEvents();

// The project as a document under an MDI main frame, the view made on it and
// told the document opened, automatic scheduling off. New and silent: no file
// is read or written. Closing it discards the project unsaved.
class BenchProjectWindow {
 public:
  BenchProjectWindow(std::unique_ptr<schedule::ProjectManager> project, const std::string& fileName);
  ~BenchProjectWindow();
  BenchProjectWindow(const BenchProjectWindow&) = delete;
  BenchProjectWindow& operator=(const BenchProjectWindow&) = delete;

  bool isOpen() const { return view != nullptr; }

  // The active schedule, and the view's selection of it.
  schedule::ActivityManager& plan() const;
  editing::ActivitySelection& selection() const;
  // Every activity of the schedule, in the order it lists them.
  std::vector<schedule::Activity*> activities() const;
  // The selection becomes every activity, or the one given, focused.
  void selectAll() const;
  void selectOne(const schedule::Activity* activity) const;

  orvanto::ProjectDocument* document = nullptr;
  orvanto::ProjectView* view = nullptr;

 private:
  std::unique_ptr<wxDocManager> manager_;
  wxDocMDIParentFrame* parent_ = nullptr;
};

// Times `refresh` after each switch of the window's selection between
// `first` and `second`, the switch itself untimed, so that every refresh has
// something to change.
template <class State, class Refresh>
void timeRefreshesBetween(State& state, const BenchProjectWindow& window, const schedule::Activity* first,
                          const schedule::Activity* second, Refresh refresh) {
  bool flip = false;
  for (auto _ : state) {
    state.PauseTiming();
    window.selectOne(flip ? first : second);
    flip = !flip;
    state.ResumeTiming();
    refresh();
  }
}
