#pragma once
// The one place where a project view follows a change of its project: it
// reschedules for display, lays the rows of the bar chart and of the network
// out again, writes the status texts, reloads the side panes and repaints the
// windows, as a ProjectViewUpdateHints asks. Every window it touches is
// reached through the view's UpdateSink, so that every decision runs, and is
// tested, without a display.
//
//   UpdatePipeline pipeline(editedProject, sink);     // one per view
//   pipeline.update(&hints);                          // the view's OnUpdate; null: no hint
//   pipeline.holdUpdates();                           // a gesture or a batch begins
//   ... each change posts its hint: merged, nothing runs ...
//   pipeline.releaseUpdates();                        // one update with everything asked for
//
// An update runs, in this order, each pass its hint asks for, logging the
// pass's name at INFO:
//   reschedule       ForceReschedule always ("  Forcing reschedule"), or
//                    Reschedule while automatic scheduling is on
//                    ("  Reschedule")
//   switch layout    SwitchLayout ("  Switch layout")
//   reorganize       the active organization, for Reorganize or after a
//                    reschedule ("  Reorganize", "  Reorganize due to
//                    rescheduling"); both when ReorganizeAll asks for that too
//   reorganize all   both organizations, for ReorganizeAll ("  Reorganize
//                    all"), unless the reorganize just did; one the last
//                    update laid out stays as it is when the caller vouched
//                    that nothing changed since (vouchUnchangedSinceLastUpdate)
//   side panes       SidePanes
//   scroll           to the focused activity, for ScrollToSelection
//                    ("  Scroll to selection")
//   scroll bars      SyncScrollBars ("  Sync scrollbars")
//   repaint          NetworkLineGutter, Chart, Timescale, ActivityTable in
//                    this order; AllPanesOfCurrentView adds the windows of the
//                    view kind (the bar chart's chart, timescale and table;
//                    the network's line gutter, chart and timescale)
//
// Updates never nest, across all views of the program: a hint that arrives
// while any pipeline's update is running (posted by a pane, a dialog, a
// refresh) is dropped with the WARNING "Aborting update. Re-entry attempt in
// OnUpdate.", held or not. GUI thread only.

#include "organization/activitycodebarorganization.h"
#include "organization/networkorganization.h"
#include "projectviewupdatehints.h"
#include "updatesink.h"

#include <cstdint>
#include <string>

namespace editing {

class EditedProject;

class UpdatePipeline {
 public:
  // Both must outlive the pipeline. Nothing held, nothing pending, automatic
  // scheduling off, both organizations empty.
  UpdatePipeline(EditedProject& project, UpdateSink& sink);
  UpdatePipeline(const UpdatePipeline&) = delete;
  UpdatePipeline& operator=(const UpdatePipeline&) = delete;
  ~UpdatePipeline();

  // Runs the passes `hint` asks for; null stands for no hint, which asks for
  // what the default hint does (DefaultFlags, "default"). While held, only
  // merges the hint into the pending one. An exception of a pass or of the sink
  // leaves the update and the pipeline ready for the next one.
  void update(const ProjectViewUpdateHints* hint);
  void update(const ProjectViewUpdateHints& hint) { update(&hint); }

  // From now on updates only merge: the flags are or-ed and the reasons
  // joined as "first, second".
  void holdUpdates();
  // Runs what was merged as one update, when it asks for anything (flags 0
  // run nothing), and updates run again; either way nothing is pending
  // afterwards. Holds do not nest: one release ends any number of holds.
  void releaseUpdates();
  bool isHeld() const { return held_; }
  // Flags 0 and no reason when nothing is pending.
  const ProjectViewUpdateHints& getPendingHint() const { return pending_; }

  // Whether the Reschedule bit reschedules. Switched on only from outside
  // (the Schedule menu); a scheduler run that fails (a loop) switches it off.
  bool isAutoScheduling() const { return autoScheduling_; }
  // Also sets the menu's check mark through the sink.
  void setAutoScheduling(bool on);

  // Set when a reorganize laid out only the organization on show; the next
  // layout switch then reorganizes the other one too. Laying out both clears
  // it.
  bool isOtherOrganizationStale() const { return otherOrganizationStale_; }
  // For a change the rows must follow that the view on show does not draw
  // (new sort keys while the network shows): the next layout switch
  // reorganizes, and clears it.
  void setReorganizePending() { reorganizePending_ = true; }
  bool isReorganizePending() const { return reorganizePending_; }
  // The caller vouches that nothing the rows follow changed since the last
  // update, as when a document tells the view it opened that the view's
  // first layout just laid out: the next update's reorganize-all pass keeps
  // an organization the last update laid out, unless that update reschedules
  // or switches layout. The next hint, merged, dropped or run, ends it.
  void vouchUnchangedSinceLastUpdate() { unchangedVouched_ = true; }

  // The rows of the last organize of each view kind; the active one is the
  // network's in any view kind but the bar chart.
  schedule::ActivityCodeBarOrganization& getBarOrganization() { return bars_; }
  schedule::NetworkOrganization& getNetworkOrganization() { return network_; }
  schedule::Organization& getActiveOrganization();
  const schedule::Organization& getActiveOrganization() const;
  // The active layout's view kind; -1 without an active layout.
  std::int32_t getViewKind() const;

  // The three status texts, each on its own; an update writes all three
  // after each reorganize.
  void showLayoutStatus();
  void showStorepointStatus();
  void showVisibleCountStatus();

  // What the scheduler's progress reports come to: at whole 5 % steps of
  // `total` the progress panel shows the step and the answer is whether to go
  // on (the planner did not cancel); at other reports nothing is shown and
  // the answer is to go on.
  bool reportSchedulingProgress(std::int32_t current, std::int32_t total, const std::string& step);

 private:
  void run(ProjectViewUpdateHints hint, bool unchangedVouched);
  // What a reschedule pass does; true when it counts as rescheduled.
  bool reschedule(const ProjectViewUpdateHints& hint);
  // The classic scheduler, or the graph scheduler when the setting asks for
  // it, behind the progress panel; switches automatic scheduling off when it
  // fails.
  void runScheduler();
  void organize(schedule::Organization& organization);
  // Neither organization is stale afterwards.
  void organizeBoth();
  void showStatusTexts();

  EditedProject& project_;
  UpdateSink& sink_;
  schedule::ActivityCodeBarOrganization bars_;
  schedule::NetworkOrganization network_;
  bool held_ = false;
  ProjectViewUpdateHints pending_{0, ""};
  bool autoScheduling_ = false;
  bool otherOrganizationStale_ = false;
  bool reorganizePending_ = false;
  bool unchangedVouched_ = false;
  // The organize stamps the last update left on the organizations it laid
  // out; 0 for one it did not, or when it ended by an exception.
  std::uint64_t barsLaidOutByLastUpdate_ = 0;
  std::uint64_t networkLaidOutByLastUpdate_ = 0;
};

}  // namespace editing
