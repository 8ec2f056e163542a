/*
 * Merges or runs project view updates. A hint that arrives during a running update is dropped;
 * otherwise update folds it into pending_ while held, or hands a copy to run, which works through
 * the passes on a local set of flags. Earlier passes can widen that set, as a layout switch adding
 * Reorganize does, so their order matters: rescheduling precedes row layout, and repainting comes
 * last. The stamps in barsLaidOutByLastUpdate_ and networkLaidOutByLastUpdate_ link one run to the
 * next, so that a vouched update can skip rows already laid out.
 */
#include "updatepipeline.h"

#include "activechain.h"
#include "editedproject.h"
#include "scheduleupdatestate.h"
#include "scheduling.h"

#include <glog/logging.h>

#include <cmath>
#include <utility>

namespace editing {

namespace {

using Hints = ProjectViewUpdateHints;

// Updates running on the stack, in any view: one count for the program, as a
// hint posted from inside one view's update would otherwise run another
// view's update in the middle of it.
int updatesRunning = 0;

// Counts in the constructor and uncounts in the destructor, so an exception from a pass cannot
// leave the count raised and block later updates. A copy would uncount twice, hence no copying.
class RunningUpdate {
 public:
  RunningUpdate() { ++updatesRunning; }
  RunningUpdate(const RunningUpdate&) = delete;
  RunningUpdate& operator=(const RunningUpdate&) = delete;
  ~RunningUpdate() { --updatesRunning; }
};

// The windows AllPanesOfCurrentView stands for in each view kind.
unsigned windowsOfViewKind(std::int32_t viewKind) {
  switch (viewKind) {
    case schedule::Layout::BarChart:
      return Hints::Chart | Hints::Timescale | Hints::ActivityTable;
    case schedule::Layout::Network:
      return Hints::NetworkLineGutter | Hints::Chart | Hints::Timescale;
    default:
      // Any other kind, including the -1 of a missing layout, adds no window; windows the hint
      // names itself are still repainted.
      return 0;
  }
}

}  // namespace

UpdatePipeline::UpdatePipeline(EditedProject& project, UpdateSink& sink) : project_(project), sink_(sink) {}

UpdatePipeline::~UpdatePipeline() = default;

void UpdatePipeline::update(const ProjectViewUpdateHints* hint) {
  // Whatever comes with any later hint may have changed the rows' sources.
  const bool unchangedVouched = std::exchange(unchangedVouched_, false);
  if (updatesRunning > 0) {
    LOG(WARNING) << "Aborting update. Re-entry attempt in OnUpdate.";
    return;
  }
  const RunningUpdate running;
  ProjectViewUpdateHints working = hint != nullptr ? *hint : ProjectViewUpdateHints();
  if (held_) {
    // An empty pending reason is replaced rather than joined, so the first merged hint brings no
    // leading comma.
    std::string reason =
        pending_.getReason().empty() ? working.getReason() : pending_.getReason() + ", " + working.getReason();
    pending_ = ProjectViewUpdateHints(pending_.getFlags() | working.getFlags(), std::move(reason));
    return;
  }
  run(std::move(working), unchangedVouched);
}

void UpdatePipeline::holdUpdates() { held_ = true; }

void UpdatePipeline::releaseUpdates() {
  // Must be cleared before the call to update, which would otherwise merge the released hint
  // straight back into pending_.
  held_ = false;
  // Taken out first: whatever the update holds and posts meanwhile starts a
  // pending hint of its own. A reason that asked for nothing goes too, lest
  // it name the next batch.
  const ProjectViewUpdateHints released = std::exchange(pending_, ProjectViewUpdateHints(0, ""));
  if (released.getFlags() != 0) update(&released);
}

void UpdatePipeline::setAutoScheduling(bool on) {
  autoScheduling_ = on;
  sink_.setAutoSchedulingCheck(on);
}

schedule::Organization& UpdatePipeline::getActiveOrganization() {
  if (getViewKind() == schedule::Layout::BarChart) return bars_;
  return network_;
}

const schedule::Organization& UpdatePipeline::getActiveOrganization() const {
  if (getViewKind() == schedule::Layout::BarChart) return bars_;
  return network_;
}

std::int32_t UpdatePipeline::getViewKind() const {
  const schedule::Layout* layout = activeLayoutOrNull(project_.getProjectManager());
  return layout != nullptr ? layout->getViewKind() : -1;
}

void UpdatePipeline::showLayoutStatus() {
  sink_.showStatusText(LayoutStatusField, layoutStatusText(project_.getProjectManager()));
}

void UpdatePipeline::showStorepointStatus() {
  sink_.showStatusText(StorepointStatusField, storepointStatusText(project_.getProjectManager()));
}

void UpdatePipeline::showVisibleCountStatus() {
  sink_.showStatusText(VisibleCountStatusField,
                       visibleCountText(project_.getProjectManager(), getActiveOrganization()));
}

bool UpdatePipeline::reportSchedulingProgress(std::int32_t current, std::int32_t total, const std::string& step) {
  const double percent = static_cast<double>(current) / total * 100.0;
  // Touching the panel at every report would cost more than the scheduling.
  if (!(std::fmod(percent, 5.0) < 0.0001)) return true;
  sink_.setProgress(step, total, current);
  return !sink_.isCancelRequested();
}

void UpdatePipeline::run(ProjectViewUpdateHints hint, bool unchangedVouched) {
  // Compared with the stamps at the end of the run to tell which organizations this run laid out.
  const std::uint64_t barsBefore = bars_.getOrganizeStamp();
  const std::uint64_t networkBefore = network_.getOrganizeStamp();
  // Reads what the previous update left and zeroes it at once, so a run cut short by an exception
  // leaves nothing to be kept.
  const std::uint64_t barsKept = std::exchange(barsLaidOutByLastUpdate_, 0);
  const std::uint64_t networkKept = std::exchange(networkLaidOutByLastUpdate_, 0);
  unsigned flags = hint.getFlags();
  const bool rescheduled = reschedule(hint);
  const bool keepLaidOut = unchangedVouched && !rescheduled && !(flags & Hints::SwitchLayout);

  if (flags & Hints::SwitchLayout) {
    LOG(INFO) << "  Switch layout";
    if (otherOrganizationStale_ || reorganizePending_) {
      // Added to the local flags only; the reorganize pass below then lays out the organization of
      // the layout now active.
      flags |= Hints::Reorganize;
      otherOrganizationStale_ = false;
      reorganizePending_ = false;
    }
    sink_.updateCollapseMenu();
    if (const schedule::Activity* finding = sink_.getCheckerWalkActivity()) sink_.scrollToActivity(*finding, true);
  }

  // Laying both out here spares the second layout of the active one that
  // the reorganize-all pass would make right after.
  bool organizedBoth = false;
  if ((flags & Hints::Reorganize) || rescheduled) {
    LOG(INFO) << ((flags & Hints::Reorganize) ? "  Reorganize" : "  Reorganize due to rescheduling");
    if (flags & Hints::ReorganizeAll) {
      organizeBoth();
      organizedBoth = true;
    } else {
      // After a switch the mark stays clear; setting it here would make each following switch
      // reorganize again.
      if (!(flags & Hints::SwitchLayout)) otherOrganizationStale_ = true;
      organize(getActiveOrganization());
    }
    sink_.rebuildGraph();
    sink_.hideProgressPanel();
    showStatusTexts();
  }

  if (flags & Hints::ReorganizeAll) {
    LOG(INFO) << "  Reorganize all";
    if (!organizedBoth) {
      // Kept only when the stamp is still the one the last update recorded: a layout made since
      // then changes it, and a recorded 0 means that update did not lay these rows out.
      if (!keepLaidOut || bars_.getOrganizeStamp() != barsKept) organize(bars_);
      if (!keepLaidOut || network_.getOrganizeStamp() != networkKept) organize(network_);
      otherOrganizationStale_ = false;
    }
    sink_.hideProgressPanel();
    showStatusTexts();
  }

  if (flags & Hints::SidePanes) sink_.refreshSelectionPanes();

  if (flags & Hints::ScrollToSelection) {
    LOG(INFO) << "  Scroll to selection";
    if (const schedule::Activity* focused = project_.getSelection().getFocusedActivity()) {
      sink_.scrollToActivity(*focused, false);
    }
  }

  if (flags & Hints::SyncScrollBars) {
    LOG(INFO) << "  Sync scrollbars";
    sink_.syncScrollBars();
    sink_.resetColumnScroll();
  }

  // Expanded before the loop, so a window asked for both by name and through the view kind is
  // refreshed once.
  if (flags & Hints::AllPanesOfCurrentView) flags |= windowsOfViewKind(getViewKind());
  for (const unsigned window : {Hints::NetworkLineGutter, Hints::Chart, Hints::Timescale, Hints::ActivityTable}) {
    if (flags & window) sink_.refreshWindow(window);
  }
  // An unchanged stamp leaves the record at 0, so a later vouch cannot spare rows that this run
  // did not lay out.
  if (bars_.getOrganizeStamp() != barsBefore) barsLaidOutByLastUpdate_ = bars_.getOrganizeStamp();
  if (network_.getOrganizeStamp() != networkBefore) networkLaidOutByLastUpdate_ = network_.getOrganizeStamp();
}

bool UpdatePipeline::reschedule(const ProjectViewUpdateHints& hint) {
  // Tested first, so a hint with both bits schedules once and ignores the automatic scheduling
  // setting.
  if (hint.has(Hints::ForceReschedule)) {
    LOG(INFO) << "  Forcing reschedule";
    runScheduler();
    sink_.rebuildGraph();
    sink_.hideProgressPanel();
    return true;
  }
  if (!hint.has(Hints::Reschedule)) return false;
  LOG(INFO) << "  Reschedule";
  bool rescheduled = false;
  if (autoScheduling_) {
    schedule::ProjectManager& project = project_.getProjectManager();
    // Only the classic run sets rescheduled. The trial returns false, so it causes no reorganize
    // of its own and does not stop a vouched layout from being kept.
    if (!sink_.isExperimentalSchedulerOn()) {
      runScheduler();
      rescheduled = true;
    } else if (schedule::ActivityManager* schedule = activeScheduleOrNull(project)) {
      // A trial of the graph scheduler: quietly, and without a say over
      // automatic scheduling.
      schedule::scheduleByGraph(*schedule, activeLayoutOrNull(project)->getScheduleOptions(), schedulingDate(project));
    }
  }
  // Runs even with automatic scheduling off, when the dates were not recalculated.
  sink_.rebuildGraph();
  return rescheduled;
}

void UpdatePipeline::runScheduler() {
  schedule::ProjectManager& project = project_.getProjectManager();
  schedule::ActivityManager* schedule = activeScheduleOrNull(project);
  // Without an active schedule the panel stays unshown and automatic scheduling keeps its setting.
  if (schedule == nullptr) return;
  const schedule::Instant date = schedulingDate(project);
  sink_.showProgressPanel();
  const bool experimental = sink_.isExperimentalSchedulerOn();
  // A copy, so clearing useGraphScheduler below leaves the layout's own options as they are.
  schedule::ScheduleOptions options = activeLayoutOrNull(project)->getScheduleOptions();
  bool succeeded = true;
  if (experimental) {
    schedule::scheduleByGraph(*schedule, options, date);
  } else {
    options.useGraphScheduler = 0;
    succeeded = schedule->schedule(date, options,
                                   schedule::ActivityManager::ProgressCallback(
                                       [this](std::int32_t current, std::int32_t total, const std::string& step) {
                                         reportSchedulingProgress(current, total, step);
                                       }));
  }
  sink_.hideProgressPanel();
  // Can switch automatic scheduling off but never on: a forced run that succeeds while it is off
  // leaves it off. The graph scheduler leaves succeeded true and so the setting unchanged.
  setAutoScheduling(autoScheduling_ && succeeded);
  sink_.hideProgressPanel();
}

void UpdatePipeline::organize(schedule::Organization& organization) {
  // Row layout depends on text widths, which come from the sink through this callback.
  organization.organize(project_.getProjectManager(), [this](const std::string& text, const schedule::font_t& font) {
    return sink_.measureText(text, font);
  });
}

void UpdatePipeline::organizeBoth() {
  organize(bars_);
  organize(network_);
  otherOrganizationStale_ = false;
}

void UpdatePipeline::showStatusTexts() {
  showVisibleCountStatus();
  showLayoutStatus();
  showStorepointStatus();
}

}  // namespace editing
