#pragma once
// The activity code pane ("acs"): one row per activity code of the active
// schedule, its check box saying whether the active layout groups by the code
// and its combo box the value the selected activities hold. Choosing or typing
// a value gives it to every selected activity in one undoable command; a name
// the code lacks becomes a new value.
//
//   auto* pane = new ActivityCodeSelector(view, frame, "panel");
//   pane->rebuild();                 // the rows, after construction
//   pane->refreshFromSelection();    // the boxes, after a selection change
//
// Rows of codes that went stay until clearControls. GUI thread only.

#include "activitymanager.h"
#include "codepanestate.h"
#include "uuid.h"
#include "view/codectrl.h"

#include <wx/panel.h>
#include <boost/signals2/connection.hpp>

#include <memory>
#include <unordered_map>

class wxStaticText;
class wxWrapSizer;

namespace schedule {
class Layout;
}

namespace orvanto {

class ProjectView;

class ActivityCodeSelector : public wxPanel {
 public:
  ActivityCodeSelector(ProjectView& view, wxWindow* parent, const wxString& name);
  ~ActivityCodeSelector() override;

  // Makes the rows of codes without one and refills every value list; a row
  // that exists keeps its check box as it is.
  void rebuild();
  // Destroys every row and the "No codes" text.
  void clearControls();
  // Every combo box shows what the selected activities hold.
  void refreshFromSelection();
  // Gives the selected activities what the combo boxes ask for and, with
  // `visibilityChanged` or a box changed, the layout the check boxes' shown
  // codes.
  void applyChanges(bool visibilityChanged);
  bool hasChanges() const;
  editing::WantedCodeState computeWantedState() const;
  // Sets the combo boxes from the selection's values by code.
  void synchronize(const editing::SelectedCodeValues& values);
  // The activity editor drops its edits and the activity table takes the
  // focus, nothing applied.
  void cancelAndFocusTable();
  // The view is going: from now on the pane does nothing.
  void setClosing();

  // The row of `code`; null when it has none.
  CodeCtrl* findRow(const schedule::Uuid& code) const;
  // The value each code's box was last set from, nil for "<unassigned>".
  const schedule::CodeAssignmentMap& getShownAssignments() const { return shown_; }
  // The room the rows take wrapped at the pane's present width.
  wxSize fittedSize() const;

 private:
  schedule::ActivityManager* schedule() const;
  const schedule::Layout* activeLayout() const;
  bool stretchesCheckBoxes() const;
  void applyVisibility();
  void onKeyDown(wxKeyEvent& event);
  void onClose(wxCloseEvent& event);
  void onSize(wxSizeEvent& event);

  wxWrapSizer* sizer_;
  std::unordered_map<schedule::Uuid, std::unique_ptr<CodeCtrl>, schedule::UuidHash> rows_;
  wxStaticText* noCodes_ = nullptr;
  ProjectView* view_;
  schedule::CodeAssignmentMap shown_;
  // The rows' height the dock pane was last fitted to.
  int fittedHeight_ = -1;
  boost::signals2::scoped_connection connection_;
};

}  // namespace orvanto
