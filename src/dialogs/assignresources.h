#pragma once
// The "Resources" dock pane of a project window: one row per resource
// assignment of the focused activity, with the resource's name, its "Total"
// and "Daily" units as a linked pair of fixed fields (the locked one is the
// stored figure, the other follows it) and "Accrue At"; under them
// "Library...", "Add...", "Delete", "Apply" and "Cancel".
//
//   auto* pane = new AssignResources(&view, frame, frame->FromDIP(wxSize(267, 185)));
//   pane->apply();   // from every refresh of the view's selection panes
//
// Edits wait in the pane (editing/assignmentedits.h) until "Apply" or the
// next refresh submits them as one undoable command. A refresh that comes
// from inside a running command does not submit inside it: during a Do the
// edits follow once it is over, during an Undo or Redo they are dropped.
// Edits whose activity or resource is gone by then are left out. The rows
// are made anew only when the focused activity or its assignments changed.
// A row's controls edit that row, whichever row is selected. GUI thread only.

#include "assignmentedits.h"

#include <wx/panel.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxChoice;
class wxView;

namespace schedule {
class Activity;
class ActivityManager;
}  // namespace schedule

namespace orvanto {

class FieldListCtrl;
class FixedFieldCtrl;
class ProjectDocument;

class AssignResources : public wxPanel {
 public:
  static constexpr wxWindowID kPaneId = 10000;
  static constexpr wxWindowID kAddId = 10001;
  static constexpr wxWindowID kDeleteId = 10005;
  static constexpr wxWindowID kApplyId = 10007;
  static constexpr wxWindowID kGridId = 10009;
  static constexpr wxWindowID kLibraryId = 10010;
  static constexpr wxWindowID kCancelId = 10015;
  static constexpr wxWindowID kTotalRadioId = 6000;
  static constexpr wxWindowID kTotalTextId = 6001;
  static constexpr wxWindowID kDailyRadioId = 6002;
  static constexpr wxWindowID kDailyTextId = 6003;
  static constexpr wxWindowID kAccrueId = 6004;

  // What a grid row carries: which assignment it shows, and whether "Add..." made it.
  struct RowData {
    editing::AssignmentEdits::Key key;
    bool added = false;
  };

  AssignResources() = default;
  AssignResources(wxView* view, wxWindow* parent, const wxSize& size);
  ~AssignResources() override;

  bool Create(wxView* view, wxWindow* parent, const wxSize& size);

  // Submits the pending edits (see above), then shows the focused activity's
  // assignments.
  void apply();
  // Submits the pending edits now; false when there were none or a typed
  // allocation reads as no number (the planner is told).
  bool applyChanges();
  // Drops the pending edits and shows the library's assignments again.
  void reload();
  // The view is going: from now on the pane does nothing.
  void setClosing() { view_ = nullptr; }

  bool isModified() const { return edits_.isModified(); }
  FieldListCtrl* getGrid() const { return grid_; }
  wxButton* getButton(wxWindowID id) const;
  // How often the rows were made anew.
  std::uint64_t getRebuildCount() const { return rebuilds_; }

 private:
  // What the rows show of the focused activity: made anew when it differs.
  struct Shown {
    schedule::Uuid activity;
    std::int32_t method = 0;
    std::vector<std::string> rows;
    bool operator==(const Shown&) const = default;
  };

  void CreateControls();
  ProjectDocument* document() const;
  schedule::ActivityManager* activeSchedule() const;
  schedule::Activity* focusedActivity() const;
  std::int32_t statusingMethod() const;
  Shown whatToShow() const;
  void rebuild(const Shown& shown);
  void addAssignmentRow(const schedule::ResourceAssignment& assignment, bool added);
  // Shows the assignment in the row's controls.
  void fillRow(const std::string& rowId, const schedule::ResourceAssignment& assignment, bool added);
  void updateButtons();
  // Submits at once outside a command, after a running Do, never inside an
  // Undo or Redo; false when nothing was submitted now.
  bool submit(editing::AssignmentEdits::Pending pending);
  bool submitNow(const editing::AssignmentEdits::Pending& pending);

  // The row of the control that sent `event`; none (logged) when the grid
  // does not hold it.
  std::optional<std::string> rowOf(const wxEvent& event) const;
  std::optional<RowData> dataOf(const std::string& rowId) const;
  FixedFieldCtrl* member(const std::string& rowId, const char* column) const;

  void onLibrary(wxCommandEvent& event);
  void onAdd(wxCommandEvent& event);
  void onDelete(wxCommandEvent& event);
  void onApply(wxCommandEvent& event);
  void onCancel(wxCommandEvent& event);
  void onTotalLocked(wxCommandEvent& event);
  void onDailyLocked(wxCommandEvent& event);
  void onTotalChanged(wxCommandEvent& event);
  void onDailyChanged(wxCommandEvent& event);
  void onAccrueChanged(wxCommandEvent& event);
  void onLocked(wxCommandEvent& event, schedule::ResourceAssignment::FixedType locked);
  void onTyped(wxCommandEvent& event, schedule::ResourceAssignment::FixedType typedInto);
  // Row controls changed since the rows were made.
  void touched();

  wxView* view_ = nullptr;
  FieldListCtrl* grid_ = nullptr;
  wxButton* library_ = nullptr;
  wxButton* add_ = nullptr;
  wxButton* delete_ = nullptr;
  wxButton* apply_ = nullptr;
  wxButton* cancel_ = nullptr;
  editing::AssignmentEdits edits_;
  std::optional<Shown> shown_;
  bool rowsTouched_ = false;
  std::uint64_t rebuilds_ = 0;

  wxDECLARE_DYNAMIC_CLASS(AssignResources);
  wxDECLARE_EVENT_TABLE();
};

}  // namespace orvanto
