#pragma once
// Everything the update pipeline (updatepipeline.h) asks of the windows of
// the view it serves. The project view implements it over its child frame,
// status bar, panes and settings; tests and benchmarks implement it with a
// recorder or with nothing at all. Every call comes on the GUI thread, from
// inside UpdatePipeline::update; a call may post another hint, which the
// pipeline then drops (see there).

#include "organization/organization.h"
#include "statustexts.h"

#include <cstdint>
#include <string>

namespace schedule {
class Activity;
struct font_t;
}  // namespace schedule

namespace editing {

class UpdateSink {
 public:
  virtual ~UpdateSink() = default;

  // Invalidates the window of one refresh bit of ProjectViewUpdateHints over
  // its whole area, background included, and paints it at once:
  // NetworkLineGutter, Chart, Timescale or ActivityTable (header and table).
  virtual void refreshWindow(unsigned windowBit) = 0;

  // The status bar's progress panel, shown while the scheduler runs.
  virtual void showProgressPanel() = 0;
  virtual void hideProgressPanel() = 0;
  // The panel shows `step` and `value` of `range`.
  virtual void setProgress(const std::string& step, std::int32_t range, std::int32_t value) = 0;
  // Whether the planner asked, on the status bar, to cancel.
  virtual bool isCancelRequested() = 0;

  // The timescaled graphs window rebuilds the graph it shows.
  virtual void rebuildGraph() = 0;
  // Edit > Collapse Network Lines follows the view kind.
  virtual void updateCollapseMenu() = 0;
  // The activity a CPM checker walk stands on; null while no walk is active.
  virtual const schedule::Activity* getCheckerWalkActivity() = 0;
  // Brings the activity into sight in the chart, in its middle when `centre`.
  virtual void scrollToActivity(const schedule::Activity& activity, bool centre) = 0;
  // The chart re-syncs its scroll bars, the timescale and the gutter with
  // them, repainting.
  virtual void syncScrollBars() = 0;
  // The column panel takes its scroll rate again, which re-adjusts its scroll
  // bars.
  virtual void resetColumnScroll() = 0;
  // The side panes reload from the selection and the menu items that follow
  // it are set (selectionMenuStates).
  virtual void refreshSelectionPanes() = 0;
  virtual void showStatusText(StatusField field, const std::string& text) = 0;
  // The check mark of Schedule > Auto Scheduling.
  virtual void setAutoSchedulingCheck(bool checked) = 0;

  // The setting "scheduler.experimental": schedule by the graph scheduler.
  virtual bool isExperimentalSchedulerOn() = 0;
  // The size the text takes in the font, as the chart will draw it; what
  // organizing lays the rows out by.
  virtual schedule::size_g<double> measureText(const std::string& text, const schedule::font_t& font) = 0;
};

}  // namespace editing
