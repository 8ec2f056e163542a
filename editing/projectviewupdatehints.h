#pragma once
// What a change of a project asks of the views that show it: a flag word
// naming the passes to run (reschedule, reorganize, which windows to repaint)
// and, for the log and for debugging, the reason: who asked. A plain value:
// commands return it, the toolkit side carries it to the views.
//
//   ProjectViewUpdateHints hints(ProjectViewUpdateHints::AllPanesOfCurrentView, "abort mouse action due to escape key
//   down");
//   if (hints.has(ProjectViewUpdateHints::Reschedule | ProjectViewUpdateHints::ForceReschedule)) ...
//
// Bits other than the named ones mean nothing and are carried along as they
// are.

#include <string>

namespace editing {

class ProjectViewUpdateHints {
 public:
  // Recompute the schedule, when automatic scheduling is on.
  static constexpr unsigned Reschedule = 0x1;
  // Recompute the schedule whether automatic scheduling is on or not.
  static constexpr unsigned ForceReschedule = 0x2;
  // Bring the scroll bars of the chart and of the column panel in step.
  static constexpr unsigned SyncScrollBars = 0x4;
  // Lay out the rows of the organization on show again.
  static constexpr unsigned Reorganize = 0x8;
  // Lay out the rows of both organizations, bar chart and network, again.
  static constexpr unsigned ReorganizeAll = 0x10;
  // The active layout was switched.
  static constexpr unsigned SwitchLayout = 0x40;
  // Repaint the network's line gutter.
  static constexpr unsigned NetworkLineGutter = 0x80;
  // Repaint the chart.
  static constexpr unsigned Chart = 0x100;
  // Repaint the timescale.
  static constexpr unsigned Timescale = 0x200;
  // Repaint the column header and the activity table.
  static constexpr unsigned ActivityTable = 0x400;
  // Reload the side panes and the menu items that follow the selection.
  static constexpr unsigned SidePanes = 0x800;
  // Repaint every pane of the view that is current.
  static constexpr unsigned AllPanesOfCurrentView = 0x1000;
  // Scroll the focused activity of the selection into sight.
  static constexpr unsigned ScrollToSelection = 0x4000;

  // What a view does when it is told of a change without being told what
  // changed: repaint everything it shows, reload the side panes, sync the
  // scroll bars (0x1804).
  static constexpr unsigned DefaultFlags = AllPanesOfCurrentView | SidePanes | SyncScrollBars;

  // The words the program's changes send, by what they ask for.
  //
  // The default with the rows of the organization on show laid out again (0x180C).
  static constexpr unsigned Reorganized = DefaultFlags | Reorganize;
  // The default with the rows of both organizations laid out again (0x1814).
  static constexpr unsigned ReorganizedAll = DefaultFlags | ReorganizeAll;
  // Reorganized after a reschedule, when automatic scheduling is on (0x180D).
  static constexpr unsigned Rescheduled = Reorganized | Reschedule;
  // ReorganizedAll after a reschedule, when automatic scheduling is on (0x1815).
  static constexpr unsigned RescheduledAll = ReorganizedAll | Reschedule;
  // Reorganized after a forced reschedule (0x180E).
  static constexpr unsigned ForceRescheduled = Reorganized | ForceReschedule;
  // The default after a forced reschedule, which lays the rows out by itself (0x1806).
  static constexpr unsigned ForceRescheduledOnly = DefaultFlags | ForceReschedule;
  // The default for the layout just switched to (0x1844).
  static constexpr unsigned LayoutSwitched = DefaultFlags | SwitchLayout;
  // The default, then the focused activity scrolled into sight, after the
  // selection jumped to another activity (0x5804).
  static constexpr unsigned DefaultToSelection = DefaultFlags | ScrollToSelection;
  // Reorganized, then the focused activity scrolled into sight (0x580C).
  static constexpr unsigned ReorganizedToSelection = Reorganized | ScrollToSelection;
  // ReorganizedAll, then the focused activity scrolled into sight (0x5814).
  static constexpr unsigned ReorganizedAllToSelection = ReorganizedAll | ScrollToSelection;
  // ReorganizedAllToSelection with the chart repainted besides (0x5914).
  static constexpr unsigned ReorganizedAllToSelectionAndChart = ReorganizedAllToSelection | Chart;
  // The rows of the organization on show laid out again and the chart repainted (0x108).
  static constexpr unsigned ReorganizedChart = Reorganize | Chart;
  // Reorganized, repainting the chart and the activity table in place of all panes (0xD0C).
  static constexpr unsigned ReorganizedChartAndTable = Reorganize | SyncScrollBars | Chart | ActivityTable | SidePanes;
  // Every pane of the current view repainted and the side panes reloaded (0x1800).
  static constexpr unsigned AllPanesAndSidePanes = AllPanesOfCurrentView | SidePanes;
  // The chart repainted and the side panes reloaded (0x900).
  static constexpr unsigned ChartAndSidePanes = Chart | SidePanes;
  // The chart and the activity table repainted and the side panes reloaded (0xD00).
  static constexpr unsigned ChartTableAndSidePanes = Chart | ActivityTable | SidePanes;
  // The chart and the activity table repainted (0x500).
  static constexpr unsigned ChartAndTable = Chart | ActivityTable;
  // The chart and the network's line gutter repainted (0x180).
  static constexpr unsigned ChartAndLineGutter = Chart | NetworkLineGutter;
  // The chart repainted and the scroll bars synced, after a scroll (0x104).
  static constexpr unsigned ChartScrolled = Chart | SyncScrollBars;
  // The timescale repainted and the scroll bars synced, after a scroll across (0x204).
  static constexpr unsigned TimescaleScrolled = Timescale | SyncScrollBars;
  // The activity table repainted and the scroll bars synced, after its width changed (0x404).
  static constexpr unsigned TableResized = ActivityTable | SyncScrollBars;
  // The activity table and the line gutter repainted and the scroll bars synced, after a scroll of rows (0x484).
  static constexpr unsigned RowsScrolled = ActivityTable | NetworkLineGutter | SyncScrollBars;
  // The line gutter repainted and the scroll bars synced, after a scroll of rows (0x84).
  static constexpr unsigned LineGutterScrolled = NetworkLineGutter | SyncScrollBars;

  // The default hint: DefaultFlags, reason "default".
  ProjectViewUpdateHints() : ProjectViewUpdateHints(DefaultFlags, "default") {}
  ProjectViewUpdateHints(unsigned flags, std::string reason) : flags_(flags), reason_(std::move(reason)) {}

  unsigned getFlags() const { return flags_; }
  const std::string& getReason() const { return reason_; }
  // Whether any of `bits` is set: has(Reschedule | ForceReschedule) asks for
  // either.
  bool has(unsigned bits) const { return (flags_ & bits) != 0; }

  friend bool operator==(const ProjectViewUpdateHints&, const ProjectViewUpdateHints&) = default;

 private:
  unsigned flags_;
  std::string reason_;
};

}  // namespace editing
