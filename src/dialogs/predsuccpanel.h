#pragma once
// The predecessor and successor panes of a project window: a grid of the
// selected activity's relationships on one side (predsuccrows.h), an entry
// row below them in which the planner types an activity's ID to relate it,
// and the buttons "Relate multiple", "Go to", "Lag to" and "Delete". Every
// change is one relationship command submitted to the document; the pane
// shows its outcome when the view's update refreshes it.
//
//   auto* pane = new PredSuccPanel(host, true, frame, wxDefaultPosition, wxSize(267, 185));
//   pane->refresh();   // from the view's refresh of its selection panes
//
// A pane that submits a lag or type change from inside the grid's
// notification is busy meanwhile and skips the refresh that change's update
// asks for; a refresh never starts inside another pane's refresh. GUI thread
// only.

#include "predsuccrows.h"

#include <wx/grid.h>
#include <wx/panel.h>

#include <cstdint>
#include <optional>
#include <string>

class wxButton;

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace orvanto {

class PredSuccHost;

// The pane's grid: it never draws a rectangle round the current cell.
class PredSuccGrid : public wxGrid {
 public:
  PredSuccGrid() = default;
  PredSuccGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style);

  void DrawCellHighlight(wxDC& dc, const wxGridCellAttr* attr) override;

 private:
  // Column 0 or 1: goes to the other activity.
  void onCellLeftDClick(wxGridEvent& event);
  // Delete deletes the current row's relationship.
  void onKeyDown(wxKeyEvent& event);

  bool drawHighlight_ = false;

  wxDECLARE_DYNAMIC_CLASS(PredSuccGrid);
  wxDECLARE_EVENT_TABLE();
};

class PredSuccPanel : public wxPanel {
 public:
  // No window, no host.
  PredSuccPanel() = default;
  // The predecessor pane with `predecessors`, else the successor pane.
  PredSuccPanel(PredSuccHost* host, bool predecessors, wxWindow* parent, const wxPoint& position, const wxSize& size);

  bool Create(wxWindow* parent, const wxPoint& position, const wxSize& size);

  // Shows the relationships of the one selected activity, or nothing
  // (disabled) without exactly one, or in the successor pane of a flag.
  void refresh();

  void deleteRelationship();
  void goToActivity();
  // The current row is a relationship's, not the entry row.
  bool hasRelationshipRowSelected() const;
  // The view is going: the pane does nothing from now on.
  void forgetHost();
  // The function keys go to the main frame; every key goes on.
  void forwardFunctionKey(wxKeyEvent& event);

  PredSuccGrid* getGrid() const { return grid_; }
  bool isPredecessorPane() const { return side_ == editing::PredSuccSide::Predecessors; }
  // The rows the grid was last filled from.
  const editing::PredSuccRows& getRows() const { return rows_; }
  bool isBusy() const { return busy_; }

 private:
  void CreateControls();
  void fillGrid();
  schedule::ActivityManager* activeSchedule() const;
  const schedule::Activity* shownActivity() const;
  // The current row's relationship when it is one and not put in place by
  // retained logic, its type read from the Type cell.
  std::optional<schedule::Relationship> currentRelationship(bool logMissing) const;
  void showRefusal(const std::string& text, const std::string& caption);

  void onCellChanged(wxGridEvent& event);
  void onIdEntered(int row);
  void onLagChanged(int row);
  void onTypeChanged(int row);
  // Submits the change of a row's relationship from `before` to `after`; a
  // refused one shows the grid again from the model. True when it applied,
  // false too when the two are the same.
  bool submitRelationshipChange(const editing::RelationshipSpec& before, const editing::RelationshipSpec& after);
  void onRelateMultiple(wxCommandEvent& event);
  void onGoTo(wxCommandEvent& event);
  void onLagTo(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onClose(wxCloseEvent& event);
  void onKeyDown(wxKeyEvent& event);

  PredSuccGrid* grid_ = nullptr;
  PredSuccHost* host_ = nullptr;
  editing::PredSuccSide side_ = editing::PredSuccSide::Predecessors;
  bool busy_ = false;
  // Inside the grid's notification of an entered ID: the refresh that the
  // new relationship's update asks for comes after it.
  bool inIdEntry_ = false;
  editing::PredSuccRows rows_;

  wxDECLARE_DYNAMIC_CLASS(PredSuccPanel);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
