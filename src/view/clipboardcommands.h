#pragma once
// Edit > Cut, Copy and Paste of a project window: the selected activities
// leave through the system clipboard, as a bundle for this program and as CSV
// for others, and a bundle comes back through the Paste dialog. They work on
// the document and the clipboard alone, so they need no more of the view than
// its menu context. The keys reach a focused text box instead before they
// come here (ProjectView::TryBefore).

#include <vector>

class wxCommandEvent;

namespace schedule {
class Activity;
}

namespace editing {
class ProgressGauge;
}

namespace orvanto {

class MenuContext;

class ClipboardCommands {
 public:
  explicit ClipboardCommands(MenuContext& context) : context_(context) {}
  ClipboardCommands(const ClipboardCommands&) = delete;
  ClipboardCommands& operator=(const ClipboardCommands&) = delete;

  // Edit > Paste: the activities of the clipboard go into the schedule
  // through the Paste dialog and one undoable command.
  void onEditPaste(wxCommandEvent& event);
  // Edit > Cut and Edit > Copy: the selected activities in row order, with
  // everything needed to recreate them elsewhere, go on the clipboard; Cut
  // then deletes them, in one undoable step, but only when the clipboard took them.
  void onEditCut(wxCommandEvent& event);
  void onEditCopy(wxCommandEvent& event);

 private:
  // Cut and Copy: the selected activities of the rows, in row order into
  // `sources`, onto the clipboard, with `gauge` following; true when the
  // clipboard took them.
  bool putSelectionOnClipboard(bool cut, editing::ProgressGauge& gauge,
                               std::vector<const schedule::Activity*>& sources);

  MenuContext& context_;
};

}  // namespace orvanto
